// Draws the 3D scene with OpenGL: every camera that draws to the screen, in its order, into a
// scene buffer at the quality preset's render scale and multisampling, then resolved onto the
// window; and cameras asked to render on request into their target textures.
//
// One camera's drawing: the before-render hooks of everything it will draw (first, all of
// them: a hook may itself render another camera, the water's mirror, and that must finish
// before this camera's state is set up), the clear (sky gradient, colour, depth or nothing),
// opaque meshes in runs of one material and mesh, nearest run first and each front to back,
// blob shadows, transparent meshes back to front, then particles and glows as camera-facing
// quads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "hosts/gl/gl.h"
#include "hosts/gl/gl_framebuffer.h"
#include "hosts/gl/gl_mesh_cache.h"
#include "hosts/gl/gl_program.h"
#include "platform/math/math.h"
#include "platform/render/camera_renderer.h"

namespace tf {

class World;
class Camera;
class Material;
class MeshRenderer;
class PictureAtlas;

class SceneRenderer : public CameraRenderer {
  public:
    struct Counts {
        int meshes = 0;
        int particles = 0;
        int drawCalls = 0;
    };

    SceneRenderer(World& world, PictureAtlas* pictures);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(const std::string& shaderDir, std::string& error);
    // Draws the frame's screen cameras onto the window's buffer (screen pixels).
    void renderFrame(glm::ivec2 screen);
    void renderCamera(Camera& camera) override;

    const Counts& counts() const { return counts_; }
    // False draws the scene straight into the window at full resolution and without
    // multisampling, whatever the quality preset asks: on a software rasteriser every extra
    // pass (the scene buffer, its resolve, the scaling blit) costs more than the pixels a
    // smaller buffer saves.
    void setSceneBufferAllowed(bool allowed) { sceneBufferAllowed_ = allowed; }
    // Whether the driver rasterises on the CPU (Mesa's llvmpipe and the like): then the scene
    // is drawn without multisampling unless the saved setting "softwareMultisampling" is 1.
    bool softwareRenderer() const { return softwareRenderer_; }
    static bool isSoftwareRenderer(const std::string& rendererName);
    static constexpr const char* kSoftwareMultisamplingKey = "softwareMultisampling";

  private:
    void uploadSceneMeshes();
    bool softwareRenderer_ = false;
    struct Item {
        MeshRenderer* renderer;
        const GlMeshCache::Entry* mesh;
        Material* material;
        mat4 model;
        float distance;
    };
    struct Lighting;
    // What the opaque pass writes into alpha: the depth behind a plane (range above 0) or the
    // surfaces' own alpha.
    struct AlphaDepth {
        vec4 plane{0, 1, 0, 0};
        float range = 0;
    };

    void drawCamera(Camera& camera, GLuint fbo, glm::ivec2 surface, float scale,
                    const std::vector<MeshRenderer*>& seen);
    void drawSky(const mat4& view, mat4 proj, const Lighting& light);
    // Draws in the order given; consecutive items of one mesh and material go in one
    // instanced call (the opaque list is sorted so that they are consecutive).
    void drawItems(const std::vector<Item>& items, const mat4& viewProj, vec3 eye,
                   const Lighting& light, bool inverted, const AlphaDepth& alpha);
    void bindMaterial(GlProgram& p, const Material& m, const Lighting& light, bool inverted);
    void drawSprites(Camera& camera, const mat4& view, const mat4& viewProj,
                     const std::vector<MeshRenderer*>& seen);
    GlProgram& programFor(const Material& m);
    void bindMaterialTextures(GlProgram& p, const Material& m);
    GLuint targetTexture(const std::shared_ptr<class RenderTarget>& target);

    World& world_;
    PictureAtlas* pictures_;
    std::string shaderDir_;
    // The lit shader in two variants: a software rasteriser runs a texture read under a
    // branch for every pixel even when the branch is never taken, so meshes without a
    // picture (nearly all) are drawn by a variant that has none.
    GlProgram lit_, litTextured_, sky_, sprite_;
    std::vector<std::pair<std::string, std::unique_ptr<GlProgram>>> extraPrograms_;
    std::vector<std::string> failedPrograms_;
    GlMeshCache meshes_;
    int meshesUploadedFor_ = 0;  // the scenesLoaded() whose meshes were all uploaded
    GlFramebuffer scene_, resolve_;
    // The render targets' shared depth buffers, by width, height and depth bits.
    std::map<std::tuple<int, int, int>, std::weak_ptr<GlDepthBuffer>> targetDepths_;
    GLuint skyVao_ = 0, skyVbo_ = 0, spriteVao_ = 0, spriteVbo_ = 0;
    std::vector<float> spriteScratch_, additiveScratch_;
    std::vector<Item> opaque_, transparent_, ordered_;
    // A run of opaque items of one material and mesh: [begin, end) of the sorted list.
    struct Run {
        float nearest;
        size_t begin, end;
    };
    std::vector<Run> runs_;
    struct Instance {
        float model[16];
        float normal[9];
        float tint[4];
    };
    std::vector<Instance> instances_;
    GLuint instanceVbo_ = 0;
    Counts counts_;
    int depth_ = 0;  // nesting of renders on request
    bool sceneBufferAllowed_ = true;
};

}  // namespace tf
