// Meshes on the GPU, uploaded the first time a renderer draws them and kept for the run.
// Keyed by the mesh's address: the model library never frees or moves a mesh it handed out
// (a reload retires old meshes but keeps them alive), so an address names one mesh for good.
#pragma once

#include <unordered_map>

#include "hosts/gl/gl.h"

namespace tf {

struct MeshData;

class GlMeshCache {
  public:
    struct Entry {
        GLuint vao = 0;
        GLuint buffers[5] = {};  // positions, normals, colours, uvs, indices
        GLsizei indexCount = 0;
        // Missing attributes read a constant, which is context state and not the VAO's:
        // whoever draws sets it (see bindConstants).
        bool hasNormals = false, hasColors = false, hasUvs = false;
        void bindConstants() const;
    };

    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    const Entry& get(const MeshData& mesh);
    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<const MeshData*, Entry> entries_;
};

}  // namespace tf
