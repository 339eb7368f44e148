#include "hosts/gl/gl_mesh_cache.h"

#include "platform/render/mesh_data.h"

namespace tf {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, e] : entries_) {
        glDeleteBuffers(5, e.buffers);
        glDeleteVertexArrays(1, &e.vao);
    }
}

void GlMeshCache::Entry::bindConstants() const {
    if (!hasNormals) glVertexAttrib3f(1, 0, 1, 0);
    // A mesh without colours is white, so the material's colour shows as it is.
    if (!hasColors) glVertexAttrib4f(2, 1, 1, 1, 1);
    if (!hasUvs) glVertexAttrib2f(3, 0, 0);
}

const GlMeshCache::Entry& GlMeshCache::get(const MeshData& m) {
    auto it = entries_.find(&m);
    if (it != entries_.end()) return it->second;
    Entry e;
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(5, e.buffers);
    glBindVertexArray(e.vao);
    const size_t n = m.positions.size();
    auto attribute = [&](GLuint slot, GLuint buffer, const void* data, size_t count, int width) {
        if (count != n || n == 0) {
            glDisableVertexAttribArray(slot);
            return false;
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(float) * size_t(width)), data,
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, width, GL_FLOAT, GL_FALSE, 0, nullptr);
        return true;
    };
    attribute(0, e.buffers[0], m.positions.data(), m.positions.size(), 3);
    e.hasNormals = attribute(1, e.buffers[1], m.normals.data(), m.normals.size(), 3);
    e.hasColors = attribute(2, e.buffers[2], m.colors.data(), m.colors.size(), 4);
    e.hasUvs = attribute(3, e.buffers[3], m.uvs.data(), m.uvs.size(), 2);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.buffers[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    e.indexCount = GLsizei(m.indices.size());
    glBindVertexArray(0);
    return entries_.emplace(&m, e).first->second;
}

}  // namespace tf
