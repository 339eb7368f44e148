#include "hosts/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "hosts/gl/picture_atlas.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/fx/effects.h"
#include "platform/fx/flare_layer.h"
#include "platform/fx/glow.h"
#include "platform/fx/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/materials.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_target.h"
#include "platform/render/skybox.h"
#include "platform/render/visibility.h"
#include "platform/store/store.h"

namespace tf {

namespace {

// Render targets outlive the context when the world is torn down after the window closes;
// their GPU side is then simply forgotten (the driver freed it with the context).
std::shared_ptr<bool>& contextAlive() {
    static std::shared_ptr<bool> alive = std::make_shared<bool>(false);
    return alive;
}

struct TargetBuffer {
    GlFramebuffer buffer;
    std::shared_ptr<bool> alive = contextAlive();
};

vec3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

const Material& defaultMaterial() {
    static const Material m("");
    return m;
}

constexpr int kSpriteFloats = 9;  // position 3, colour 4, uv 2

// WebGL's canvas has no alpha channel (RGB8), and GL ES resolves a multisampled RGBA8 buffer
// only into a buffer of the same format: there the resolve always goes through a buffer first.
#ifdef __EMSCRIPTEN__
constexpr bool kResolveApart = true;
#else
constexpr bool kResolveApart = false;
#endif

}  // namespace

struct SceneRenderer::Lighting {
    vec3 lightDir{0, -1, 0};
    vec3 lightColor{0};
    vec3 ambientSky, ambientGround;
    vec3 skyTop, skyHorizon;
    vec3 fogColor;
    vec3 fog;  // start, end, on
};

SceneRenderer::SceneRenderer(World& world, PictureAtlas* pictures)
    : world_(world), pictures_(pictures) {}

SceneRenderer::~SceneRenderer() {
    if (auto* v = world_.system<Visibility>(); v && v->renderer() == this) v->setRenderer(nullptr);
    *contextAlive() = false;
    contextAlive() = std::make_shared<bool>(false);
    if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (spriteVbo_) glDeleteBuffers(1, &spriteVbo_);
    if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

bool SceneRenderer::isSoftwareRenderer(const std::string& name) {
    for (const char* cpu :
         {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader", "lavapipe"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

bool SceneRenderer::init(const std::string& shaderDir, std::string& error) {
    shaderDir_ = shaderDir;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    softwareRenderer_ = name && isSoftwareRenderer(name);
    if (!lit_.load(shaderDir, "lit", error) ||
        !litTextured_.load(shaderDir, "lit", error, "#define TEXTURED 1\n") ||
        !sky_.load(shaderDir, "sky", error) || !sprite_.load(shaderDir, "sprite", error))
        return false;
    *contextAlive() = true;

    const float tri[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    const GLsizei stride = kSpriteFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)(7 * sizeof(float)));
    glBindVertexArray(0);

    if (auto* v = world_.system<Visibility>()) v->setRenderer(this);
    return true;
}

GlProgram& SceneRenderer::programFor(const Material& m) {
    if (m.shader.empty() || m.shader == "lit" || m.shader == "unlit") {
        const TextureRef* main = m.textureProperty("_MainTex");
        return (main && !main->empty()) || !m.texture.empty() ? litTextured_ : lit_;
    }
    for (auto& [name, p] : extraPrograms_)
        if (name == m.shader) return *p;
    if (std::find(failedPrograms_.begin(), failedPrograms_.end(), m.shader) !=
        failedPrograms_.end())
        return lit_;
    // A material may name its own shader pair in assets/shaders (the water's); until one
    // exists, or when it fails to build, it is drawn lit (and the reason logged once).
    auto p = std::make_unique<GlProgram>();
    std::string error;
    if (!std::filesystem::exists(shaderDir_ + "/" + m.shader + ".frag") ||
        !p->load(shaderDir_, m.shader, error)) {
        world_.log().host("render: shader \"" + m.shader + "\" of material \"" + m.name() + "\" " +
                          (error.empty() ? "does not exist" : "failed: " + error) +
                          "; drawn with the lit shader");
        failedPrograms_.push_back(m.shader);
        return lit_;
    }
    extraPrograms_.emplace_back(m.shader, std::move(p));
    return *extraPrograms_.back().second;
}

GLuint SceneRenderer::targetTexture(const std::shared_ptr<RenderTarget>& target) {
    if (!target) return 0;
    if (!target->device) {
        auto* tb = new TargetBuffer;
        // Targets are drawn one at a time, each clearing its depth first: those of one size
        // share a depth buffer.
        const std::tuple<int, int, int> key{target->width(), target->height(), target->depthBits()};
        std::shared_ptr<GlDepthBuffer> depth = targetDepths_[key].lock();
        if (!depth) {
            depth = std::make_shared<GlDepthBuffer>(target->width(), target->height(),
                                                    target->depthBits());
            targetDepths_[key] = depth;
        }
        tb->buffer.ensure(target->width(), target->height(), 0, true, target->depthBits(), depth);
        target->device = std::shared_ptr<void>(tb, [](void* p) {
            auto* t = static_cast<TargetBuffer*>(p);
            if (!*t->alive) new (&t->buffer) GlFramebuffer();  // forget, the context is gone
            delete t;
        });
    }
    return static_cast<TargetBuffer*>(target->device.get())->buffer.colorTexture();
}

void SceneRenderer::bindMaterialTextures(GlProgram& p, const Material& m) {
    // Shaders learn which named textures are bound from "uHas" + name (uHas_ReflectionTex):
    // the water shows its plain colour until its first reflection exists.
    for (const char* known : {"_ReflectionTex", "_RefractionTex"})
        if (GLint loc = p.uniform(std::string("uHas") + known); loc >= 0) glUniform1f(loc, 0);
    GLint unit = 1;
    for (const auto& [name, ref] : m.textures()) {
        GLuint tex = 0;
        if (ref.target)
            tex = targetTexture(ref.target);
        else if (const PictureAtlas::Picture* pic =
                     pictures_ ? pictures_->find(ref.picture) : nullptr)
            tex = pictures_->texture(*pic, &world_.log());
        const GLint loc = p.uniform(name);
        if (loc < 0 || !tex) continue;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, tex);
        glUniform1i(loc, unit);
        if (GLint has = p.uniform("uHas" + name); has >= 0) glUniform1f(has, 1);
        ++unit;
    }
    for (const auto& [name, v] : m.vectors())
        if (GLint loc = p.uniform(name); loc >= 0) glUniform4f(loc, v.x, v.y, v.z, v.w);
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::uploadSceneMeshes() {
    // A scene's first frame uploads every mesh its renderers show, shown yet or not: nothing
    // stalls later when a stretch of scenery comes into view, and each model's arrays pass to
    // the driver before the frame's shaders are built, so the two copies never meet.
    world_.forEachObject([&](Object& o) {
        for (MeshRenderer* r : o.getComponents<MeshRenderer>())
            if (const MeshData* mesh = r->mesh(); mesh && !mesh->empty()) meshes_.get(*mesh);
    });
}

void SceneRenderer::renderFrame(glm::ivec2 screen) {
    counts_ = {};
    if (world_.scenesLoaded() != meshesUploadedFor_) {
        meshesUploadedFor_ = world_.scenesLoaded();
        uploadSceneMeshes();
    }
    auto* visibility = world_.system<Visibility>();
    const Quality* quality = world_.system<Quality>();
    const QualityPreset preset = quality ? quality->preset() : QualityPreset{};
    const float scale = std::clamp(preset.renderScale, 0.25f, 1.0f);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A software rasteriser shades and stores every sample of every pixel: four samples cost
    // it about twice the frame, for edges a little smoother.
    int wanted = preset.multisampling;
    if (softwareRenderer_ && world_.store().get(kSoftwareMultisamplingKey, 0) != 1) wanted = 0;
    const int samples = std::min(wanted, int(maxSamples));
    const glm::ivec2 size{std::max(1, int(std::lround(float(screen.x) * scale))),
                          std::max(1, int(std::lround(float(screen.y) * scale)))};
    bool direct = !sceneBufferAllowed_ || (scale >= 1.0f && samples <= 1);
    if (!direct && !scene_.ensure(size.x, size.y, samples > 1 ? samples : 0, false, 24))
        direct = true;
    const GLuint fbo = direct ? 0 : scene_.fbo();
    const glm::ivec2 surface = direct ? screen : size;
    const float k = direct ? 1.0f : float(size.x) / float(std::max(screen.x, 1));

    // Where no camera draws, the sky's horizon colour rather than black.
    const RenderSettings& rs = RenderSettings::of(world_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, surface.x, surface.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(rs.skyHorizonColor.r, rs.skyHorizonColor.g, rs.skyHorizonColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (visibility) {
        for (Camera* cam : visibility->screenCameras()) {
            Ref<Camera> ref(cam);
            visibility->setCurrentCamera(cam);
            drawCamera(*cam, fbo, surface, k, visibility->seenBy(*cam));
            if (!ref) break;
        }
        visibility->setCurrentCamera(nullptr);
    }

    if (!direct) {
        GLuint source = scene_.fbo();
        if (scene_.samples() > 1 && (scale < 1.0f || kResolveApart)) {
            // A multisampled buffer resolves only at its own size (and, in GL ES, only into a
            // buffer of its own format); scaling onto the window is a second step.
            resolve_.ensure(size.x, size.y, 0, false, 24);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo());
            glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            source = resolve_.fbo();
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                          size == screen ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
}

void SceneRenderer::renderCamera(Camera& camera) {
    auto* visibility = world_.system<Visibility>();
    if (!visibility) return;
    std::vector<MeshRenderer*> seen;
    visibility->cullFor(camera, seen);
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    ++depth_;
    if (camera.targetTexture) {
        targetTexture(camera.targetTexture);
        auto* tb = static_cast<TargetBuffer*>(camera.targetTexture->device.get());
        // A target the driver could not make (a size past its limit) draws nothing: buffer 0
        // would be the window itself.
        if (!tb->buffer.fbo()) {
            --depth_;
            return;
        }
        drawCamera(camera, tb->buffer.fbo(),
                   {camera.targetTexture->width(), camera.targetTexture->height()}, 1, seen);
    } else if (const HostServices* host = world_.host()) {
        drawCamera(camera, 0, {host->screenWidth(), host->screenHeight()}, 1, seen);
    }
    --depth_;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
}

void SceneRenderer::drawCamera(Camera& camera, GLuint fbo, glm::ivec2 surface, float scale,
                               const std::vector<MeshRenderer*>& seenList) {
    auto* visibility = world_.system<Visibility>();
    // Hooks first: they may render other cameras (and so change every piece of GL state).
    std::vector<Ref<MeshRenderer>> seen(seenList.begin(), seenList.end());
    Ref<Camera> camRef(&camera);
    if (visibility)
        for (auto& r : seen)
            if (MeshRenderer* m = r.get(); m && camRef) {
                visibility->setCurrentCamera(&camera);
                visibility->beforeRender(*m, camera);
            }
    if (!camRef) return;
    if (visibility) visibility->setCurrentCamera(&camera);

    // ---- the frame's light ----
    const RenderSettings& rs = RenderSettings::of(world_);
    const Quality* quality = world_.system<Quality>();
    Lighting light;
    if (Light* sun = Light::sun(world_)) {
        light.lightDir = glm::normalize(sun->direction());
        light.lightColor = rgb(sun->color) * sun->intensity;
    }
    light.ambientSky = rgb(rs.ambientSkyColor) * rs.ambientIntensity;
    light.ambientGround = rgb(rs.ambientGroundColor) * rs.ambientIntensity;
    light.skyTop = rgb(rs.skyTopColor);
    light.skyHorizon = rgb(rs.skyHorizonColor);
    light.fogColor = rgb(rs.fogColor);
    const bool fog = rs.fog && (!quality || quality->preset().fog);
    light.fog = {rs.fogStart, rs.fogEnd, fog ? 1.0f : 0.0f};
    // A camera's own sky (render cameras copy the one of the camera they follow): its
    // material's "_TopColor" and "_HorizonColor" replace the scene's gradient.
    if (const Skybox* sb = camera.object().getComponent<Skybox>();
        sb && sb->enabled() && !sb->material.empty())
        if (auto* mats = world_.system<Materials>()) {
            const Material& sky = mats->get(sb->material);
            light.skyTop = vec3(sky.vector("_TopColor", vec4(light.skyTop, 1)));
            light.skyHorizon = vec3(sky.vector("_HorizonColor", vec4(light.skyHorizon, 1)));
        }

    // ---- viewport and clear ----
    const Rect pr = camera.pixelRect();
    const GLint vx = GLint(std::lround(pr.x * scale)), vy = GLint(std::lround(pr.y * scale));
    const GLsizei vw = GLsizei(std::lround(pr.width * scale));
    const GLsizei vh = GLsizei(std::lround(pr.height * scale));
    if (vw <= 0 || vh <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(vx, vy, vw, vh);
    if (camera.drawsPart()) {
        // Only that part is cleared and drawn; a pixel more each side for the edge's filtering.
        const Rect& d = camera.drawRect;
        const GLint x0 = std::max(vx, vx + GLint(std::floor(d.x * float(vw))) - 1);
        const GLint y0 = std::max(vy, vy + GLint(std::floor(d.y * float(vh))) - 1);
        const GLint x1 = std::min(vx + vw, vx + GLint(std::ceil((d.x + d.width) * float(vw))) + 1);
        const GLint y1 = std::min(vy + vh, vy + GLint(std::ceil((d.y + d.height) * float(vh))) + 1);
        if (x1 <= x0 || y1 <= y0) return;
        glScissor(x0, y0, x1 - x0, y1 - y0);
    } else {
        glScissor(vx, vy, vw, vh);
    }
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    (void)surface;

    const mat4 view = camera.worldToCameraMatrix();
    const mat4 proj = camera.projectionMatrix();
    // Depth behind a plane in the target's alpha (the water's refraction): only the opaque
    // pass writes alpha then; blended passes keep it, or their own alpha would overwrite it.
    const bool alphaDepth = camera.targetTexture && camera.alphaDepthRange > 0;
    const AlphaDepth opaqueAlpha{camera.alphaDepthPlane, alphaDepth ? camera.alphaDepthRange : 0};
    const mat4 viewProj = proj * view;
    const vec3 eye = vec3(glm::inverse(view)[3]);

    switch (camera.clearFlags) {
        case CameraClear::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);  // the sky is drawn behind the opaque meshes
            break;
        case CameraClear::Color: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, alphaDepth ? 1.0f : c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }

    // ---- meshes ----
    opaque_.clear();
    transparent_.clear();
    for (auto& ref : seen) {
        MeshRenderer* r = ref.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        const MeshData* mesh = r->mesh();
        if (!mesh || mesh->empty()) continue;
        Material* mat = r->drawnMaterial();
        Item item{r, &meshes_.get(*mesh), mat, r->transform().localToWorld(), 0};
        item.distance = glm::distance(eye, vec3(item.model[3]));
        const bool blends = mat ? mat->blends() : false;
        const bool tintBlends = r->color.a < 0.999f;
        (blends || tintBlends ? transparent_ : opaque_).push_back(item);
    }
    // Opaque meshes in runs of one material and mesh, each run one instanced call: on a
    // phone's GPU (and a software one) the number of calls costs more than the overdraw
    // that drawing strictly front to back would save. The runs go nearest first and each is
    // front to back, so the depth test spares most of the pixels hidden behind the first ones
    // (the ground under the scenery, the scenery under the aircraft).
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.distance < b.distance;
    });
    runs_.clear();
    for (size_t i = 0; i < opaque_.size(); ++i) {
        if (i == 0 || opaque_[i].material != opaque_[i - 1].material ||
            opaque_[i].mesh != opaque_[i - 1].mesh)
            runs_.push_back({opaque_[i].distance, i, i});
        runs_.back().end = i + 1;
    }
    std::stable_sort(runs_.begin(), runs_.end(),
                     [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
    ordered_.clear();
    for (const Run& run : runs_)
        ordered_.insert(ordered_.end(), opaque_.begin() + long(run.begin),
                        opaque_.begin() + long(run.end));
    opaque_.swap(ordered_);
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    drawItems(opaque_, viewProj, eye, light, camera.invertCulling, opaqueAlpha);
    if (camera.clearFlags == CameraClear::Sky) drawSky(view, proj, light);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (alphaDepth) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    drawSprites(camera, view, viewProj, seenList);
    drawItems(transparent_, viewProj, eye, light, camera.invertCulling, AlphaDepth{});
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    counts_.meshes += int(opaque_.size() + transparent_.size());
}

void SceneRenderer::drawSky(const mat4& view, mat4 proj, const Lighting& light) {
    // The sky needs only each pixel's direction, which the x, y and w rows of the projection
    // decide. An oblique projection (a mirror's, clipped at the water) tilts its far plane so
    // that a pixel's far point may come before its near one and the sky would be read upside
    // down; a plain depth row gives every pixel the same ray, the right way round.
    const bool perspective = proj[3][3] == 0;
    proj[0][2] = 0;
    proj[1][2] = 0;
    proj[2][2] = perspective ? -3.0f : -2.0f;  // near 1 and far 2: any pair in front will do
    proj[3][2] = perspective ? -4.0f : -3.0f;
    const mat4 viewProj = proj * view;
    // At the far plane, behind everything opaque: only the pixels left empty are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky_.use();
    const mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(sky_.uniform("uInverseViewProj"), 1, GL_FALSE, &inv[0][0]);
    glUniform3fv(sky_.uniform("uSkyTop"), 1, &light.skyTop[0]);
    glUniform3fv(sky_.uniform("uSkyHorizon"), 1, &light.skyHorizon[0]);
    glUniform3fv(sky_.uniform("uLightDir"), 1, &light.lightDir[0]);
    glUniform3fv(sky_.uniform("uLightColor"), 1, &light.lightColor[0]);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counts_.drawCalls;
    glDepthMask(GL_TRUE);
}

void SceneRenderer::bindMaterial(GlProgram& p, const Material& mat, const Lighting& light,
                                 bool inverted) {
    const vec3 fog{light.fog.x, light.fog.y, mat.fog ? light.fog.z : 0.0f};
    glUniform3fv(p.uniform("uFog"), 1, &fog[0]);
    glUniform1f(p.uniform("uUnlit"), mat.unlit || mat.shader == "unlit" ? 1.0f : 0.0f);
    // The main texture: a render target or a picture under "_MainTex", else the material's
    // picture. Pictures live in the atlas, so their uvs are mapped into their place there.
    GLuint mainTexture = 0;
    vec4 uvRect{0, 0, 1, 1};
    const TextureRef* mainRef = mat.textureProperty("_MainTex");
    const std::string& pictureName = mainRef && !mainRef->target ? mainRef->picture : mat.texture;
    if (mainRef && mainRef->target) {
        mainTexture = targetTexture(mainRef->target);
    } else if (pictures_ && !pictureName.empty()) {
        if (const PictureAtlas::Picture* pic = pictures_->find(pictureName, &world_.log())) {
            mainTexture = pictures_->texture(*pic, &world_.log());
            // Model uvs run 0..1 with v up; the picture's place in the atlas has v down.
            uvRect = {pic->uv0.x, pic->uv1.y, pic->uv1.x - pic->uv0.x, pic->uv0.y - pic->uv1.y};
        }
    }
    glUniform1f(p.uniform("uHasTexture"), mainTexture ? 1.0f : 0.0f);
    if (mainTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, mainTexture);
    }
    glUniform4fv(p.uniform("uUvRect"), 1, &uvRect[0]);
    bindMaterialTextures(p, mat);
    glBlendFunc(GL_SRC_ALPHA, mat.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (mat.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(inverted ? GL_FRONT : GL_BACK);
    }
}

void SceneRenderer::drawItems(const std::vector<Item>& items, const mat4& viewProj, vec3 eye,
                              const Lighting& light, bool inverted, const AlphaDepth& alpha) {
    if (items.empty()) return;
    // Every instance of the pass in one upload.
    instances_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        const Material& mat = it.material ? *it.material : defaultMaterial();
        Instance& in = instances_[i];
        std::memcpy(in.model, &it.model[0][0], sizeof in.model);
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(it.model)));
        std::memcpy(in.normal, &normal[0][0], sizeof in.normal);
        const Color tint = it.renderer->color;
        in.tint[0] = mat.color.r * tint.r;
        in.tint[1] = mat.color.g * tint.g;
        in.tint[2] = mat.color.b * tint.b;
        in.tint[3] = mat.color.a * tint.a;
    }
    if (!instanceVbo_) glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);

    GlProgram* current = nullptr;
    const Material* currentMaterial = nullptr;
    for (size_t i = 0; i < items.size();) {
        const Item& it = items[i];
        const Material& mat = it.material ? *it.material : defaultMaterial();
        size_t n = 1;
        while (i + n < items.size() && items[i + n].mesh == it.mesh &&
               items[i + n].material == it.material)
            ++n;
        GlProgram& p = programFor(mat);
        if (&p != current) {
            current = &p;
            currentMaterial = nullptr;
            p.use();
            glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
            glUniform3fv(p.uniform("uLightDir"), 1, &light.lightDir[0]);
            glUniform3fv(p.uniform("uLightColor"), 1, &light.lightColor[0]);
            glUniform3fv(p.uniform("uAmbientSky"), 1, &light.ambientSky[0]);
            glUniform3fv(p.uniform("uAmbientGround"), 1, &light.ambientGround[0]);
            glUniform3fv(p.uniform("uCameraPos"), 1, &eye[0]);
            glUniform3fv(p.uniform("uFogColor"), 1, &light.fogColor[0]);
            glUniform1i(p.uniform("uTexture"), 0);
            glUniform1f(p.uniform("uTime"), float(world_.clock().time()));
            glUniform4fv(p.uniform("uAlphaPlane"), 1, &alpha.plane[0]);
            glUniform1f(p.uniform("uAlphaRange"), alpha.range);
        }
        if (&mat != currentMaterial) {
            currentMaterial = &mat;
            bindMaterial(p, mat, light, inverted);
        }
        glBindVertexArray(it.mesh->vao);
        it.mesh->bindConstants();
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const size_t base = i * sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(4 + c);
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  (void*)(base + offsetof(Instance, model) + c * 16));
            glVertexAttribDivisor(4 + c, 1);
        }
        for (GLuint c = 0; c < 3; ++c) {
            glEnableVertexAttribArray(8 + c);
            glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  (void*)(base + offsetof(Instance, normal) + c * 12));
            glVertexAttribDivisor(8 + c, 1);
        }
        glEnableVertexAttribArray(11);
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              (void*)(base + offsetof(Instance, tint)));
        glVertexAttribDivisor(11, 1);
        glDrawElementsInstanced(GL_TRIANGLES, it.mesh->indexCount, it.mesh->indexType, nullptr,
                                GLsizei(n));
        ++counts_.drawCalls;
        i += n;
    }
    glBindVertexArray(0);
}

void SceneRenderer::drawSprites(Camera& camera, const mat4& view, const mat4& viewProj,
                                const std::vector<MeshRenderer*>& seen) {
    const mat4 camToWorld = glm::inverse(view);
    const vec3 right = glm::normalize(vec3(camToWorld[0]));
    const vec3 up = glm::normalize(vec3(camToWorld[1]));
    std::vector<float>& v = spriteScratch_;
    // Thousands of particles a frame: vertices are written in place, six per quad.
    auto quad = [&](vec3 centre, vec3 ax, vec3 ay, vec4 c) {
        const size_t at = v.size();
        v.resize(at + 6 * kSpriteFloats);
        float* out = v.data() + at;
        const vec3 corners[6] = {centre - ax - ay, centre + ax - ay, centre + ax + ay,
                                 centre - ax - ay, centre + ax + ay, centre - ax + ay};
        const float us[6] = {-1, 1, 1, -1, 1, -1}, ws[6] = {-1, -1, 1, -1, 1, 1};
        for (int k = 0; k < 6; ++k, out += kSpriteFloats) {
            out[0] = corners[k].x;
            out[1] = corners[k].y;
            out[2] = corners[k].z;
            out[3] = c.x;
            out[4] = c.y;
            out[5] = c.z;
            out[6] = c.w;
            out[7] = us[k];
            out[8] = ws[k];
        }
    };
    auto flush = [&](bool additive, float softness) {
        if (v.empty()) return;
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(sprite_.uniform("uSoftness"), softness);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size() / kSpriteFloats));
        ++counts_.drawCalls;
        v.clear();
    };

    sprite_.use();
    glUniformMatrix4fv(sprite_.uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glDisable(GL_CULL_FACE);

    // Blob shadows: a soft dark disc on the ground (y = 0) under each vehicle, fading as it
    // climbs. Vehicles are the player's and the enemies' objects.
    const Quality* quality = world_.system<Quality>();
    if (!quality || quality->preset().shadows != ShadowQuality::None) {
        v.clear();
        for (MeshRenderer* r : seen) {
            if (!r || !r->castShadows || !r->isActiveAndEnabled()) continue;
            const Object& root = *const_cast<Object&>(r->object()).root();
            if (!root.compareTag("Player") && !root.compareTag("Enemy")) continue;
            const Bounds b = r->bounds();
            const float height = b.min.y;
            if (height < -0.5f || height > 40) continue;
            const float radius = std::max(b.extents().x, b.extents().z) * 1.3f;
            const float alpha = 0.38f * (1.0f - height / 40.0f);
            quad({b.center().x, 0.02f, b.center().z}, {radius, 0, 0}, {0, 0, radius},
                 {0.05f, 0.06f, 0.1f, alpha});
        }
        flush(false, 1.0f);
    }

    auto* effects = world_.system<Effects>();
    if (!effects) return;
    std::vector<float>& additive = additiveScratch_;
    additive.clear();
    for (ParticleSystem* ps : effects->particleSystems()) {
        if (!ps || !ps->isActiveAndEnabled()) continue;
        if (!camera.cullingMask.contains(ps->object().layer())) continue;
        const bool add = ps->blend == ParticleBlend::Additive;
        // Only this system's quads move to the additive pass: the alpha-blended quads of the
        // systems before it stay where they are.
        const auto first = static_cast<std::ptrdiff_t>(v.size());
        for (const Particle& p : ps->particles()) {
            const float h = p.size * 0.5f;
            quad(p.position, right * h, up * h, p.color.toVec4());
        }
        counts_.particles += int(ps->particleCount());
        if (add) {
            additive.insert(additive.end(), v.begin() + first, v.end());
            v.resize(static_cast<size_t>(first));
        }
    }
    flush(false, 0.45f);
    v.swap(additive);
    flush(true, 0.45f);
    // Glows shine in what a camera draws to the screen, and in a texture only when its camera
    // carries a FlareLayer.
    if (camera.targetTexture && !camera.object().getComponent<FlareLayer>()) {
        glBindVertexArray(0);
        return;
    }
    for (Glow* g : effects->glows()) {
        if (!g || !g->isOn() || !camera.cullingMask.contains(g->object().layer())) continue;
        const float h = g->size * 0.5f;
        const Color c = g->color;
        quad(g->position(), right * h, up * h,
             {c.r, c.g, c.b, c.a * std::min(g->brightness, 4.0f)});
    }
    flush(true, 1.0f);
    glBindVertexArray(0);
}

}  // namespace tf
