/*
 * Fills the shared registry with the game's component classes, pairing each class with the text
 * name that scene data uses for it. Everything happens in one function made of independent calls,
 * with no state kept here. It has to run before a scene naming these kinds is loaded, because
 * until then the registry has no entry for them.
 */
#include "game_types.h"

#include "ads/admanager.h"
#include "enemies/base_enemy.h"
#include "enemies/enable_enemy_group.h"
#include "enemies/enemy_group_counter.h"
#include "enemies/fly_enemy.h"
#include "enemies/fly_enemy_bomb.h"
#include "enemies/land_enemy.h"
#include "enemies/move_cam.h"
#include "enemies/move_forward.h"
#include "enemies/multi_cannon_land_enemy.h"
#include "enemies/respawn_controller.h"
#include "enemies/rotate_animation.h"
#include "enemies/rotate_self.h"
#include "enemies/simple_fly_enemy.h"
#include "enemies/static_enemy.h"
#include "enemies/target_enemy.h"
#include "level/bonus.h"
#include "level/game_camera.h"
#include "level/game_play.h"
#include "level/loading_menu.h"
#include "menus/change_button_text_color.h"
#include "menus/fonts_size_management.h"
#include "menus/help_menu.h"
#include "menus/level_button.h"
#include "menus/levels_menu.h"
#include "menus/main_menu.h"
#include "menus/settings_menu.h"
#include "menus/title_screen.h"
#include "menus/upgrade_menu.h"
#include "menus/vehicles_menu.h"
#include "platform/data/registry.h"
#include "vehicles/air_controller.h"
#include "vehicles/base_controller.h"
#include "vehicles/land_controller.h"
#include "vehicles/life_bar.h"
#include "water/render_reflection.h"
#include "water/render_refraction.h"
#include "water/water_specular.h"
#include "weapons/base_bullet.h"
#include "weapons/bomb.h"
#include "weapons/cannon.h"
#include "weapons/cannon_holder.h"
#include "weapons/homing_missile.h"
#include "weapons/straight_bullet.h"

namespace tf {

// The template argument and the string are separate: renaming a class in C++ leaves its scene name
// alone, while editing the string changes which scene entries match. A new kind needs both its
// header above and a line here.
void registerGameComponents() {
    // Game kinds join here as they are built, one line each:
    //   registry().add<GamePlay>("GamePlay");
    registry().add<GameCamera>("GameCamera");
    registry().add<GamePlay>("GamePlay");
    registry().add<LoadingMenu>("LoadingMenu");
    registry().add<Bonus>("Bonus");
    // The lower-case first letter belongs to the name. The string has to match the scene data
    // letter for letter, so tidying the spelling would cut existing scenes off from this kind.
    registry().add<fontsSizeManagement>("fontsSizeManagement");
    // A general kind gets an entry of its own beside the more specific ones, since each name
    // stands only for the class on its line and registering one enemy kind adds no name for
    // another.
    registry().add<BaseEnemy>("BaseEnemy");
    registry().add<EnableEnemyGroup>("EnableEnemyGroup");
    registry().add<EnemyGroupCounter>("EnemyGroupCounter");
    // Registered in the same way as the other enemies, so that test fixtures and draft levels can
    // name it; keeping it out of finished levels is up to the level data, not this list.
    registry().add<TargetEnemy>("TargetEnemy");
    registry().add<SimpleFlyEnemy>("SimpleFlyEnemy");
    registry().add<FlyEnemy>("FlyEnemy");
    registry().add<FlyEnemyBomb>("FlyEnemyBomb");
    registry().add<StaticEnemy>("StaticEnemy");
    registry().add<LandEnemy>("LandEnemy");
    registry().add<MultiCannonLandEnemy>("MultiCannonLandEnemy");
    registry().add<BaseController>("BaseController");
    registry().add<AirController>("AirController");
    registry().add<LandController>("LandController");
    registry().add<LifeBar>("LifeBar");
    registry().add<Cannon>("Cannon");
    registry().add<CannonHolder>("CannonHolder");
    registry().add<BaseBullet>("BaseBullet");
    registry().add<StraightBullet>("StraightBullet");
    registry().add<HomingMissile>("HomingMissile");
    registry().add<Bomb>("Bomb");
    registry().add<RotateAnimation>("RotateAnimation");
    registry().add<RotateSelf>("RotateSelf");
    registry().add<MoveForward>("MoveForward");
    registry().add<MoveCam>("MoveCam");
    registry().add<RespawnController>("RespawnController");
    // Only the first letter is a capital, in the class and in the string alike.
    registry().add<Admanager>("Admanager");
    registry().add<TitleScreen>("TitleScreen");
    registry().add<RenderReflection>("RenderReflection");
    registry().add<RenderRefraction>("RenderRefraction");
    registry().add<WaterSpecular>("WaterSpecular");
    registry().add<MainMenu>("MainMenu");
    registry().add<ChangeButtonTextColor>("ChangeButtonTextColor");
    registry().add<LevelsMenu>("LevelsMenu");
    registry().add<LevelButton>("LevelButton");
    registry().add<VehiclesMenu>("VehiclesMenu");
    registry().add<UpgradeMenu>("UpgradeMenu");
    registry().add<SettingsMenu>("SettingsMenu");
    registry().add<HelpMenu>("HelpMenu");
    (void)registry();
}

}  // namespace tf
