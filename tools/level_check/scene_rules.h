// The scene rules a level keeps beyond the camera and its markers (docs/scenes.md): every
// enemy is tagged and layered so that shots and missiles find it, every model is found, the
// bounds catch the shots that leave the view, and the end trigger lies where a vehicle held
// back by the top bound still reaches it. Each appends one line per fault to `broken`.
#pragma once

#include <string>
#include <vector>

namespace tf {

class GameCamera;
class World;

// Enemies and models, right after the load.
void checkEnemies(World& world, std::vector<std::string>& broken);
void checkModels(World& world, std::vector<std::string>& broken);
// The bound boxes about the vehicle's plane at height `planeY`.
void checkBounds(const GameCamera& camera, float planeY, std::vector<std::string>& broken);
// Once the scroll has stopped for good: the end trigger inside the final view, short of the
// top bound; `lowerEdge` is the view's lower edge on the vehicle's plane.
void checkEndTrigger(World& world, const GameCamera& camera, float lowerEdge,
                     std::vector<std::string>& broken);

}  // namespace tf
