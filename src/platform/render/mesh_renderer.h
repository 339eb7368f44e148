// Draws a model with a shared material at its object's pose. Host-independent: it knows what to
// draw and where; the host knows how.
//
// The tint (`color`) multiplies the material's colour for this renderer only: tweens flash one
// enemy red without touching the material that a hundred others share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace tf {

struct MeshData;
class Material;
class Visibility;

// A renderer's model name. It reads as a string; every write from code is counted, so that
// the cull, which does not look at renderers that stand still out of view, learns that a box
// may have changed without a move.
class ModelName {
  public:
    ModelName() = default;
    ModelName& operator=(std::string name) {
        name_ = std::move(name);
        ++writes_;
        return *this;
    }
    operator const std::string&() const { return name_; }
    const std::string& str() const { return name_; }
    bool empty() const { return name_.empty(); }
    bool operator==(const std::string& other) const { return name_ == other; }
    static uint64_t writes() { return writes_; }

  private:
    friend class MeshRenderer;
    std::string name_;  // the scene loader and copies write it through the fields
    inline static uint64_t writes_ = 0;
};

class MeshRenderer : public Component {
  public:
    ModelName model;       // a model name (assets/models/NAME.json) or a built-in "#box"
    std::string material;  // a shared material name; "" is the default material
    Color color;           // the tint
    bool castShadows = true;
    bool receiveShadows = true;

    MeshRenderer();
    ~MeshRenderer() override;

    void describe(Fields& f) override;
    void onCreate() override;

    // None when the model is missing or broken (reported once in the log).
    const MeshData* mesh() const;
    Material* sharedMaterial() const;
    // This renderer's own copy of its material, made from the shared one on first use: what is
    // written on it (a water surface's pictures) stays with this renderer, and from then on the
    // renderer draws with it. It goes with the renderer, and is made afresh after the renderer
    // names another material. None where the shared one is none.
    Material* materialInstance();
    // What the renderer draws with: its own copy when it has one, else the shared material.
    Material* drawnMaterial() const;
    // The model's bounds in model space, and the box around them in the world.
    Bounds localBounds() const;
    Bounds bounds() const;
    // True when some camera that draws to the screen saw this renderer in the latest cull.
    // A cull that works out only what is asked (Visibility::setOnDemand) answers an unwatched
    // renderer here, when asked, and watches it from then on.
    bool isVisible() const { return watched_ || !listedBy_ ? isVisible_ : visibilityAsked(); }
    // Says that this renderer's visibility is read every frame (an enemy that wakes when it is
    // seen): a cull that works out only what is asked still culls this one every frame.
    void keepVisibilityCurrent();

  private:
    friend class Visibility;

    // The cull asks every renderer every frame; these answer its common case, nothing changed,
    // without a call. True while mesh() would return the kept model: same name, same library
    // generation.
    bool meshKept(uint64_t libraryGeneration) const {
        return resolvedGeneration_ == libraryGeneration && resolvedModel_ == model.str();
    }
    // bounds() for the model mesh() returned just now, at the world pose `pose` (the
    // transform's worldVersion()); the kept box itself, so that the cull reads it in place.
    const Bounds& boundsAt(const MeshData* mesh, uint64_t pose) const {
        if (boundsPose_ == pose && boundsMesh_ == mesh && boundsGeneration_ == resolvedGeneration_)
            return worldBounds_;
        return recomputeBounds(mesh, pose);
    }
    const Bounds& recomputeBounds(const MeshData* mesh, uint64_t pose) const;
    bool visibilityAsked() const;

    bool isVisible_ = false;
    bool watched_ = false;  // culled every frame, also by a cull that works out only what is asked
    Visibility* listedBy_ = nullptr;  // the system that lists it (add)
    // The cull's notes (visibility.h): the order it was listed in, how many culls in a row
    // found its box unchanged, and whether it has been set aside as standing still.
    uint64_t listOrder_ = 0;
    uint64_t stillPose_ = 0;
    const MeshData* stillMesh_ = nullptr;
    uint32_t stillCulls_ = 0;
    uint64_t visitedIn_ = 0;  // the cull that last looked at it
    bool settled_ = false;
    // What the cull reads of every renderer every frame lies together, from here ...
    // The resolved model, kept until the name or the library changes.
    mutable std::string resolvedModel_;
    mutable uint64_t resolvedGeneration_ = 0;
    mutable const MeshData* mesh_ = nullptr;
    // The world box, kept while the model and the world pose stay (every renderer is culled
    // every frame; most of them stand still).
    mutable uint64_t boundsPose_ = 0;  // 0: never computed
    mutable const MeshData* boundsMesh_ = nullptr;
    mutable uint64_t boundsGeneration_ = 0;
    mutable Bounds worldBounds_{};
    // ... to here.
    mutable std::string resolvedMaterial_;
    mutable Material* material_ = nullptr;
    std::unique_ptr<Material> instance_;  // the own copy, of the material named instanceOf_
    std::string instanceOf_;
};

}  // namespace tf
