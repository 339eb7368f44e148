#include "platform/engine_setup.h"

#include "platform/core/world.h"
#include "platform/data/registry.h"

namespace tf {

void registerEngineComponents() {
    Registry& r = registry();
    // One line per engine component kind, e.g. r.add<BoxCollider>("BoxCollider");
    (void)r;
}

void installEngineSystems(World& world) {
    // One line per system, in frame order, e.g. world.addSystem<PhysicsWorld>(world);
    (void)world;
}

}  // namespace tf
