#include "platform/render/mesh_renderer.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/render/materials.h"
#include "platform/render/mesh_data.h"
#include "platform/render/model_library.h"
#include "platform/render/visibility.h"

namespace tf {

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::describe(Fields& f) {
    f.pubModel("model", model.name_);
    f.pub("material", material);
    f.pub("color", color);
    f.pub("castShadows", castShadows);
    f.pub("receiveShadows", receiveShadows);
    f.priv("isVisible", isVisible_);
}

void MeshRenderer::onCreate() {
    // A copy of a renderer that was seen starts unseen: its own first sighting must raise
    // onVisible like any other.
    isVisible_ = false;
    if (auto* v = world().system<Visibility>()) v->add(*this);
    // The model is read now, with the scene, instead of in the first frame that culls it; a
    // broken one is still reported by that frame, once, as before.
    if (!model.empty()) models().get(model.str());
}

void MeshRenderer::keepVisibilityCurrent() {
    if (watched_) return;
    // Listed already: the answer of the latest cull is worked out now, as it would be if asked.
    if (listedBy_) {
        listedBy_->answer(*this);
        listedBy_->watch(*this);
    } else {
        watched_ = true;  // add() lists it as watched
    }
}

bool MeshRenderer::visibilityAsked() const {
    return listedBy_->answer(*const_cast<MeshRenderer*>(this));
}

const MeshData* MeshRenderer::mesh() const {
    ModelLibrary& lib = models();
    if (resolvedGeneration_ != lib.generation() || resolvedModel_ != model.str()) {
        resolvedModel_ = model.str();
        resolvedGeneration_ = lib.generation();
        mesh_ = model.empty() ? nullptr : lib.get(model.str(), &world().log());
    }
    return mesh_;
}

Material* MeshRenderer::sharedMaterial() const {
    if (!material_ || resolvedMaterial_ != material) {
        auto* lib = world().system<Materials>();
        if (!lib) return nullptr;
        resolvedMaterial_ = material;
        material_ = &lib->get(material);
    }
    return material_;
}

Material* MeshRenderer::materialInstance() {
    if (instance_ && instanceOf_ == material) return instance_.get();
    Material* shared = sharedMaterial();
    if (!shared) return nullptr;
    instance_ = std::make_unique<Material>(*shared);
    instanceOf_ = material;
    return instance_.get();
}

Material* MeshRenderer::drawnMaterial() const {
    if (instance_ && instanceOf_ == material) return instance_.get();
    return sharedMaterial();
}

Bounds MeshRenderer::localBounds() const {
    const MeshData* m = mesh();
    return m ? m->bounds : Bounds{};
}

Bounds MeshRenderer::bounds() const {
    const MeshData* m = mesh();
    return boundsAt(m, object().transform().worldVersion());
}

const Bounds& MeshRenderer::recomputeBounds(const MeshData* m, uint64_t pose) const {
    const Transform& t = object().transform();
    boundsPose_ = pose;
    boundsMesh_ = m;
    boundsGeneration_ = resolvedGeneration_;
    const Bounds local = m ? m->bounds : Bounds{};
    const mat4 toWorld = t.localToWorld();
    // The box around a transformed box: the centre moves, the extents go through |M|.
    const vec3 c = vec3(toWorld * vec4(local.center(), 1));
    const vec3 e = local.extents();
    vec3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = std::abs(toWorld[0][i]) * e.x + std::abs(toWorld[1][i]) * e.y +
               std::abs(toWorld[2][i]) * e.z;
    worldBounds_ = Bounds{c - r, c + r};
    return worldBounds_;
}

}  // namespace tf
