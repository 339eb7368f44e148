// The state of a level. Vehicles and enemies act only in Playing; Intro and Paused run at time
// scale 0; GameOver is final for the scene (the results, or a transition to another scene).
#pragma once

#include <cstdint>
#include <span>

namespace tf {

enum class GameState : int32_t { Intro = 0, Playing = 1, Paused = 2, GameOver = 3 };

std::span<const char* const> enumNames(GameState);
const char* gameStateName(GameState state);

}  // namespace tf
