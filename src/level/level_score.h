// The level's score: the five counters of what happened in it, what is booked at its end, and
// the save of a win.
//
// The counters start at 0 and only grow; every report is taken in every state (a shot still in
// flight after the end pays its stars), and each change goes to the event log as a "counter".
// At the end every enemy still in the scene is booked as missed, and a lost level moves what
// it won into what it lost. Only a win writes to the store, once, when the level ends.
//
// GamePlay owns one and shows its counters in the state dump under their own names.
#pragma once

#include <cstdint>

namespace tf {

class Fields;
class World;

class LevelScore {
  public:
    // The counters, in the order the state dump lists them.
    void describe(Fields& f);

    void AddEarnedStars(World& world, int value);
    void AddLostStars(World& world, int value);
    void AddDestroyedEnemy(World& world);
    void IncreaseSpeedBonus(World& world);
    void IncreaseLifeBonus(World& world);

    // Every enemy still in the scene counts as missed, also those destroyed or missed in the
    // last 3 s whose objects have not been removed yet: the results book them once more on
    // purpose.
    void bookEnemiesLeft(World& world);
    // A lost level earns nothing: what was won counts as lost.
    void forfeitEarned(World& world);
    // Raises "completed" to the scene's level and adds the stars earned to the saved totals.
    void saveWin(World& world) const;

    int32_t earnedStars() const { return earnedStars_; }
    int32_t lostStars() const { return lostStars_; }
    int32_t destroyedEnemies() const { return destroyedEnemies_; }
    int32_t lifeBonus() const { return lifeBonus_; }
    int32_t speedBonus() const { return speedBonus_; }

  private:
    static void report(World& world, const char* name, int value);

    int32_t earnedStars_ = 0;
    int32_t lostStars_ = 0;
    int32_t destroyedEnemies_ = 0;
    int32_t lifeBonus_ = 0;
    int32_t speedBonus_ = 0;
};

}  // namespace tf
