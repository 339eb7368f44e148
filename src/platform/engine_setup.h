// Start-up of the engine's own parts: the component kinds it offers scenes, and the systems
// that take part in the frame, in their order.
#pragma once

namespace tf {

class World;

void registerEngineComponents();
// Adds the engine's systems to a world. Order matters: physics steps before the tweens,
// clips, paths and effects update, and culling comes last.
void installEngineSystems(World& world);

}  // namespace tf
