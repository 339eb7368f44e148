// A triangle mesh ready to upload: one vertex array per attribute, indices in threes, and the
// model-space bounds. Front faces are counter-clockwise on screen (OpenGL's default front face);
// in this left-handed world that means cross(c - a, b - a) points out of the surface. Vertices
// are not shared between faces of a primitive: a flat-shaded face carries its own normal, a
// smooth-shaded one the surface's normal at each corner.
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
    // The arrays were given back once a window had uploaded them (ModelLibrary::releaseArrays):
    // the mesh keeps its bounds and is still drawn; its arrays are read again when needed.
    bool released = false;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty() && !released; }
    // Appends another mesh (its indices shifted) and grows the bounds by its points: bounds
    // that were current stay current (a mesh built by hand calls recomputeBounds first).
    void append(const MeshData& other);
    void recomputeBounds();
};

}  // namespace tf
