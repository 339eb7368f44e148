#include "platform/engine_setup.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/ads/ads.h"
#include "platform/anim/animation.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/tweens.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_source.h"
#include "platform/core/world.h"
#include "platform/data/asset_check.h"
#include "platform/data/assets.h"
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
#include "platform/render/model_library.h"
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

namespace {

// A picture or sound name is a plain file name in its folder: nothing reaches outside it.
bool plainName(const std::string& name) {
    if (name.size() > 100) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

bool assetFileExists(const std::string& relative) {
    // Asked for every renderer and button of a scene: each file is looked for once per
    // assets folder.
    static std::map<std::string, bool> known;
    const std::string path = (assetsRoot() / relative).string();
    auto it = known.find(path);
    if (it == known.end()) {
        std::error_code ec;
        it = known.emplace(path, std::filesystem::is_regular_file(path, ec)).first;
    }
    return it->second;
}

// Models are built as the loader asks, so a broken model file fails the scene as a missing
// one does; pictures and sounds are checked by their source files.
std::optional<std::string> checkAssetName(AssetKind kind, const std::string& name) {
    switch (kind) {
        case AssetKind::None:
            return std::nullopt;
        case AssetKind::Model: {
            if (name.front() != '#' && !assetFileExists("models/" + name + ".json"))
                return "no model \"" + name + "\" (models/" + name + ".json)";
            std::string error;
            if (models().get(name, nullptr, &error)) return std::nullopt;
            return error;
        }
        case AssetKind::Picture:
            if (plainName(name) && assetFileExists("pictures/" + name + ".svg"))
                return std::nullopt;
            return "no picture \"" + name + "\" (pictures/" + name + ".svg)";
        case AssetKind::Sound:
            if (plainName(name) && (assetFileExists("sounds/" + name + ".json") ||
                                    assetFileExists("music/" + name + ".json")))
                return std::nullopt;
            return "no sound \"" + name + "\" (sounds/" + name + ".json or music/" + name +
                   ".json)";
    }
    return std::nullopt;
}

}  // namespace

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
    world.setAssetCheck(checkAssetName);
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
