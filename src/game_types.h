// Registers every component kind of the game with the registry (scene names and factories).
#pragma once

namespace tf {
void registerGameComponents();
}
