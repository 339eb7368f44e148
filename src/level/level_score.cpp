/*
 * Keeps a level's running totals and turns them into the saved result. Each change updates its
 * counter first and then goes through report, so the log carries the new total, not the amount
 * added. forfeitEarned empties the earned stars that saveWin stores, so a win has to be saved
 * without forfeiting first.
 */
#include "level/level_score.h"

#include <string>

#include "enemies/base_enemy.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "progress/progress_rules.h"

namespace tf {

void LevelScore::describe(Fields& f) {
    f.priv("earnedStars", earnedStars_);
    f.priv("lostStars", lostStars_);
    f.priv("destroyedEnemies", destroyedEnemies_);
    f.priv("lifeBonus", lifeBonus_);
    f.priv("speedBonus", speedBonus_);
}

void LevelScore::report(World& world, const char* name, int value) {
    if (world.events().enabled())
        world.events().emit("counter", {{"name", name}, {"value", value}});
}

void LevelScore::AddEarnedStars(World& world, int value) {
    earnedStars_ += value;
    report(world, "earnedStars", earnedStars_);
}

void LevelScore::AddLostStars(World& world, int value) {
    lostStars_ += value;
    report(world, "lostStars", lostStars_);
}

void LevelScore::AddDestroyedEnemy(World& world) {
    destroyedEnemies_ += 1;
    report(world, "destroyedEnemies", destroyedEnemies_);
}

void LevelScore::IncreaseSpeedBonus(World& world) {
    speedBonus_ += 1;
    report(world, "speedBonus", speedBonus_);
}

void LevelScore::IncreaseLifeBonus(World& world) {
    lifeBonus_ += 1;
    report(world, "lifeBonus", lifeBonus_);
}

// Adds to the total on each call, so a second call books the same enemies again. The log gets one
// event with the final sum, and none when no enemy is left.
void LevelScore::bookEnemiesLeft(World& world) {
    bool booked = false;
    for (const BaseEnemy* enemy : world.findComponents<BaseEnemy>()) {
        lostStars_ += enemy->starsReward;
        booked = true;
    }
    if (booked) report(world, "lostStars", lostStars_);
}

void LevelScore::forfeitEarned(World& world) {
    // Has to come before the reset: 12 earned and 5 lost become 0 and 17, while the other order
    // would leave 0 and 5.
    lostStars_ += earnedStars_;
    earnedStars_ = 0;
    report(world, "lostStars", lostStars_);
    report(world, "earnedStars", earnedStars_);
}

void LevelScore::saveWin(World& world) const {
    const WinRecord record = recordWin(world.store(), world.sceneIndex(), earnedStars_);
    // The store is already written here; without a log only the event is skipped.
    if (!world.events().enabled()) return;
    nlohmann::json written = nlohmann::json::object();
    if (record.completed) written[std::string(kCompleted)] = *record.completed;
    written[std::string(kStars)] = record.stars;
    written[std::string(kStarsEarned)] = record.starsEarned;
    world.events().emit("progress saved", written);
}

}  // namespace tf
