#include "hosts/gl/gl_mesh_cache.h"

#include <glm/gtc/packing.hpp>
#include <vector>

#include "platform/render/mesh_data.h"
#include "platform/render/model_library.h"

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

namespace {

// Half floats keep 11 bits of mantissa: colours in 0..1 land within 1/2048 of their value, unit
// normals within 1/2048 of their length (under one level of the lit colour), and uvs within
// 1/2048 of a face or a picture (under a texel of any picture the models show).
std::vector<uint16_t> halves(const float* values, size_t count) {
    std::vector<uint16_t> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = glm::packHalf1x16(values[i]);
    return out;
}

}  // namespace

const GlMeshCache::Entry& GlMeshCache::get(const MeshData& mesh) {
    auto it = entries_.find(&mesh);
    if (it != entries_.end()) return it->second;
    // A mesh whose arrays an earlier window gave back is read again for this one.
    MeshData again;
    const bool reread = mesh.released && models().readArrays(&mesh, again);
    const MeshData& m = reread ? again : mesh;
    Entry e;
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(5, e.buffers);
    glBindVertexArray(e.vao);
    const size_t n = m.positions.size();
    // The driver keeps its own copy of every buffer for the run, so only positions stay full
    // floats (a level's far end sits hundreds of units out, where a half float steps by a
    // quarter unit); normals, colours and uvs go as half floats and indices as 16 bits when
    // the mesh allows: about 42 bytes a vertex instead of 72.
    auto attribute = [&](GLuint slot, GLuint buffer, const float* data, size_t count, int width,
                         bool half) {
        if (count != n || n == 0) {
            glDisableVertexAttribArray(slot);
            return false;
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const size_t values = count * size_t(width);
        if (half) {
            const std::vector<uint16_t> h = halves(data, values);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(values * sizeof(uint16_t)), h.data(),
                         GL_STATIC_DRAW);
        } else {
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(values * sizeof(float)), data, GL_STATIC_DRAW);
        }
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, width, half ? GL_HALF_FLOAT : GL_FLOAT, GL_FALSE, 0, nullptr);
        return true;
    };
    auto floats = [](const auto& v) { return reinterpret_cast<const float*>(v.data()); };
    attribute(0, e.buffers[0], floats(m.positions), m.positions.size(), 3, false);
    e.hasNormals = attribute(1, e.buffers[1], floats(m.normals), m.normals.size(), 3, true);
    e.hasColors = attribute(2, e.buffers[2], floats(m.colors), m.colors.size(), 4, true);
    e.hasUvs = attribute(3, e.buffers[3], floats(m.uvs), m.uvs.size(), 2, true);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.buffers[4]);
    if (n <= 65536) {
        const std::vector<uint16_t> shortIndices(m.indices.begin(), m.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shortIndices.size() * sizeof(uint16_t)),
                     shortIndices.data(), GL_STATIC_DRAW);
        e.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        e.indexType = GL_UNSIGNED_INT;
    }
    e.indexCount = GLsizei(m.indices.size());
    glBindVertexArray(0);
    // Uploaded, the arrays are the driver's to keep: the library's copy goes when it can
    // read the model again.
    if (releaseAfterUpload_) models().releaseArrays(&mesh);
    return entries_.emplace(&mesh, e).first->second;
}

}  // namespace tf
