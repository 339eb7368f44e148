// Meshes on the GPU, uploaded the first time a renderer draws them (or when a scene's first
// frame uploads them all ahead) and kept for the run. Keyed by the mesh's address: the model
// library never frees or moves a mesh it handed out (a reload retires old meshes but keeps
// them alive), so an address names one mesh for good. Once uploaded, a library model's arrays
// are given back to the library (ModelLibrary::releaseArrays), so each vertex is held once,
// by the driver; a mesh released by an earlier window is read again for this one.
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
        GLenum indexType = GL_UNSIGNED_INT;  // or GL_UNSIGNED_SHORT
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
    // Whether an upload gives the library's arrays back (on by default).
    void setReleaseAfterUpload(bool on) { releaseAfterUpload_ = on; }

  private:
    std::unordered_map<const MeshData*, Entry> entries_;
    bool releaseAfterUpload_ = true;
};

}  // namespace tf
