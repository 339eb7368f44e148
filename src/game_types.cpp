#include "game_types.h"

#include "platform/data/registry.h"

namespace tf {

void registerGameComponents() {
    // Game kinds join here as they are built, one line each:
    //   registry().add<GamePlay>("GamePlay");
    (void)registry();
}

}  // namespace tf
