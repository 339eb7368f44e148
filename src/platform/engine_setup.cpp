#include "platform/engine_setup.h"

#include "platform/ads/ads.h"
#include "platform/anim/animation.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/tweens.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_source.h"
#include "platform/core/world.h"
#include "platform/data/registry.h"
#include "platform/fx/effects.h"
#include "platform/fx/flare_layer.h"
#include "platform/fx/glow.h"
#include "platform/fx/particle_system.h"
#include "platform/paths/path.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/path_followers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/materials.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/skybox.h"
#include "platform/render/visibility.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_focus.h"

namespace tf {

void registerEngineComponents() {
    Registry& r = registry();
    // One line per engine component kind, e.g. r.add<BoxCollider>("BoxCollider");
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<Animation>("Animation");
    r.add<Rigidbody>("Rigidbody");
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<Path>("Path");
    r.add<PathFollower>("PathFollower");
    r.add<SoundSource>("SoundSource");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<Glow>("Glow");
    r.add<FlareLayer>("FlareLayer");
    r.add<Camera>("Camera");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Light>("Light");
    r.add<Skybox>("Skybox");
    r.add<RenderSettings>("RenderSettings");
    (void)r;
}

void installEngineSystems(World& world) {
    // One line per system, in frame order, e.g. world.addSystem<PhysicsWorld>(world);
    // Touches become clicks before anything animates, so a click's tween or clip starts in
    // the same frame; tweens and clips come before the path followers and effects.
    world.addSystem<PointerInput>(world);
    // Physics steps inside the fixed steps, before anything of the frame's update runs.
    world.addSystem<PhysicsWorld>(world);
    world.addSystem<Tweens>(world);
    world.addSystem<ClipPlayer>(world);
    world.addSystem<PathFollowers>();
    world.addSystem<Ads>(world);
    world.addSystem<Effects>(world);
    world.addSystem<Audio>(world);
    world.addSystem<Materials>(world);
    world.addSystem<Quality>(world);
    // Culling comes last: it sees where everything ended up this frame.
    world.addSystem<Visibility>(world);
    // The keyboard's and gamepad's focus: no frame work of its own.
    world.addSystem<UiFocus>(world);
    (void)world;
}

}  // namespace tf
