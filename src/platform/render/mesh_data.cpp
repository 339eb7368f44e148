#include "platform/render/mesh_data.h"

namespace tf {

void MeshData::append(const MeshData& o) {
    const bool wasEmpty = positions.empty();
    const auto base = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), o.positions.begin(), o.positions.end());
    normals.insert(normals.end(), o.normals.begin(), o.normals.end());
    colors.insert(colors.end(), o.colors.begin(), o.colors.end());
    uvs.insert(uvs.end(), o.uvs.begin(), o.uvs.end());
    indices.reserve(indices.size() + o.indices.size());
    for (uint32_t i : o.indices) indices.push_back(base + i);
    // The box takes in the new points only: a model is merged a part at a time, and counting
    // every point again at each part would cost the square of its size. The same points in
    // the same order as a recount, so the same box.
    if (wasEmpty) {
        recomputeBounds();
        return;
    }
    for (const vec3& p : o.positions) bounds.encapsulate(p);
}

void MeshData::recomputeBounds() {
    if (positions.empty()) {
        bounds = Bounds{};
        return;
    }
    bounds.min = bounds.max = positions.front();
    for (const vec3& p : positions) bounds.encapsulate(p);
}

}  // namespace tf
