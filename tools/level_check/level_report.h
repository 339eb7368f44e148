// The level checker: loads a level scene headless, runs its camera from the start to the end
// marker at the scroll speed, and reports what a designer needs to balance it — the seconds
// of play, the longest stretch with no enemy on screen, each vehicle's firepower per cannon
// set, the enemies and the stars on offer — and every scene rule the level breaks.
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
    std::vector<std::string> broken;  // scene rules the level breaks, one line each

    bool ok() const { return broken.empty(); }
    nlohmann::json toJson() const;
    std::string summary() const;
};

// Checks one scene file (index as its number). Never throws; a scene that fails to load is
// reported as broken with the loader's message.
LevelReport checkLevel(const std::string& sceneFile, int index);

}  // namespace tf
