// A tank or boat with one turret that drives a fixed path. It waits, its path hidden and its
// ripples stopped, until its main part comes on screen while the level is played and its path
// has not started; then it shows its path, starts driving and wakes up. From then on it aims and
// fires like a turret (the turret's fire distance, and from the ground levels on a line of
// sight taken from its turret part), and it stays awake when it merely leaves the screen. Once
// the view's lower edge has passed it by more than 1.2 units it is missed: hidden, its stars
// lost. An enemy whose path ends on screen stays there, aiming and firing, until it is passed.
//
// With `debugging` set it writes a line when it is missed and, each frame its sight is blocked,
// the name of what blocks it.
#pragma once

#include "enemies/static_enemy.h"
#include "enemies/surface_route.h"

namespace tf {

class LandEnemy : public StaticEnemy {
  public:
    bool debugging = false;

    void describe(Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

  protected:
    void ExplodeEnemy() override;
    void HideEnemy(bool killed) override;

    void EnableRippleEffects();
    void DisableRippleEffects();

  private:
    bool isEnemyMissed() const;
    bool isPlayerVisible();

    SurfaceRoute route_;
};

}  // namespace tf
