// The level checker: loads a level scene headless, runs its camera from the start to the end
// marker at the scroll speed, and reports what a designer needs to balance it — the seconds
// of play, the longest stretch with no enemy on screen, each vehicle's firepower per cannon
// set, the enemies and the stars on offer, the enemy life met in each 30 s of play — and
// every scene rule the level breaks. The pacing rules of a finished level (enough enemies, no
// long empty stretch, rising difficulty) are reported apart, as `unbalanced`: a placeholder
// level keeps the scene rules without being a finished level.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tf {

struct LevelReport {
    int index = 0;
    std::string name;
    double playSeconds = 0;          // first touch to the camera's stop at the end marker
    double longestEmptySeconds = 0;  // longest stretch without an enemy on screen
    int enemies = 0;
    int starsOnOffer = 0;
    // firepower[v][u]: vehicle template v, cannon set u (power × muzzles × rows ÷ fireRate).
    std::vector<std::vector<double>> firepower;
    std::vector<float> vehicleLife;  // each vehicle template's life
    // difficulty[i]: the life of the enemies first on screen in the i-th 30 s of play.
    std::vector<double> difficulty;
    int neverOnScreen = 0;                // enemies the scroll never brings into view
    std::vector<std::string> broken;      // scene rules the level breaks, one line each
    std::vector<std::string> unbalanced;  // pacing rules of a finished level it misses

    bool ok() const { return broken.empty(); }
    bool balanced() const { return unbalanced.empty(); }
    nlohmann::json toJson() const;
    std::string summary() const;
};

// Checks one scene file (index as its number). Never throws; a scene that fails to load is
// reported as broken with the loader's message.
LevelReport checkLevel(const std::string& sceneFile, int index);

}  // namespace tf
