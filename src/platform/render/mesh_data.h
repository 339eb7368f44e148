// A triangle mesh ready to upload: one vertex array per attribute, indices in threes,
// counter-clockwise seen from the front (the outside) in the left-handed world, and the
// model-space bounds. Flat-shaded parts have their own vertices per face (one normal and one
// colour per face); smooth-shaded parts share vertices and average normals.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace tf {

struct MeshData {
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec4> colors;  // linear 0..1, alpha in w
    std::vector<vec2> uvs;     // 0..1 over each face or around each part
    std::vector<uint32_t> indices;
    Bounds bounds;  // model space; empty meshes have zero bounds at the origin

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    // Appends another mesh (its indices shifted) and grows the bounds.
    void append(const MeshData& other);
    void recomputeBounds();
};

}  // namespace tf
