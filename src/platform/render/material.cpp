/*
 * Keeps a material's named vectors and textures in two separate maps, so one name can stand in
 * both. Every setter ends in touch(), even when the new value equals the old.
 */
#include "platform/render/material.h"

namespace tf {

void Material::setVector(std::string_view name, vec4 v) {
    auto it = vectors_.find(name);
    if (it == vectors_.end())
        vectors_.emplace(std::string(name), v);
    else
        it->second = v;
    touch();
}

vec4 Material::vector(std::string_view name, vec4 fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

bool Material::hasVector(std::string_view name) const {
    return vectors_.find(name) != vectors_.end();
}

void Material::setTexture(std::string_view name, TextureRef t) {
    auto it = textures_.find(name);
    if (it == textures_.end())
        textures_.emplace(std::string(name), std::move(t));
    else
        it->second = std::move(t);
    touch();
}

// Wraps the target in a fresh TextureRef and leaves storing and touch() to the other overload.
void Material::setTexture(std::string_view name, std::shared_ptr<RenderTarget> target) {
    TextureRef t;
    t.target = std::move(target);
    setTexture(name, std::move(t));
}

// The result points at the stored entry, so a later setTexture with that name changes what it
// shows.
const TextureRef* Material::textureProperty(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace tf
