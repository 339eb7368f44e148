// A material: how a surface is shaded. Materials are shared by name: every renderer that names
// one draws with the same object, so a change (the water's reflection texture, a fading effect)
// is seen by all of them. A renderer's own tint lives on the renderer, never here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/math.h"
#include "platform/render/render_target.h"

namespace tf {

// A texture a material reads: a picture asset by name, or an off-screen render target.
struct TextureRef {
    std::string picture;
    std::shared_ptr<RenderTarget> target;
    bool empty() const { return picture.empty() && !target; }
};

class Material {
  public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Multiplies the vertex colours (and the texture, when there is one).
    Color color;
    // A picture asset drawn over the mesh by its uvs; empty: vertex colours only.
    std::string texture;
    // The shader program the host picks: "lit" (default), "unlit", "water", "sky", ...
    std::string shader = "lit";
    bool transparent = false;  // alpha-blended, drawn after the opaque meshes, back to front
    bool additive = false;     // adds its colour (glows, muzzle flashes); implies transparent
    bool unlit = false;        // vertex colour × colour, no light or fog
    bool doubleSided = false;  // no back-face culling
    bool fog = true;           // takes the distance fog

    // Named properties that shaders read ("_LightDir", "_ReflectionTex", "_RefractionTex").
    void setVector(std::string_view name, vec4 v);
    // Returns `fallback` when the material has no such vector.
    vec4 vector(std::string_view name, vec4 fallback = vec4(0)) const;
    bool hasVector(std::string_view name) const;
    void setTexture(std::string_view name, TextureRef t);
    void setTexture(std::string_view name, std::shared_ptr<RenderTarget> target);
    // None when the material has no such texture.
    const TextureRef* textureProperty(std::string_view name) const;
    const std::map<std::string, vec4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, TextureRef, std::less<>>& textures() const { return textures_; }

    bool blends() const { return transparent || additive; }
    // Grows on every property change, so hosts can skip re-uploading uniforms.
    uint64_t version() const { return version_; }
    void touch() { ++version_; }

  private:
    std::string name_;
    std::map<std::string, vec4, std::less<>> vectors_;
    std::map<std::string, TextureRef, std::less<>> textures_;
    uint64_t version_ = 0;
};

}  // namespace tf
