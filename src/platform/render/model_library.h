// Models by name: "tree" is assets/models/tree.json, built into a MeshData once and kept for the
// run. The file format is in docs/render.md: a list of primitives (box, cylinder, cone, sphere,
// capsule, wedge, plane), each with its pose, size, colour and shading.
//
// A part can also be another model, placed like a primitive ({"shape": "model", "model":
// "wheel", "position": ...}): a tank's six wheels are one wheel model.
//
// Names starting with '#' are built in and need no file: "#box" (1 unit cube), "#sphere"
// (diameter 1), "#cylinder", "#cone", "#capsule", "#wedge", "#plane" (10 by 10, facing up) and
// "#quad" (1 by 1, facing -z, for sprites and screens).
//
// A broken file fails once, with one message (file, JSON pointer, problem) written to the log
// that asked first; later asks get none without a new message, so a scene full of renderers of
// one broken model does not flood the log.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/mesh_data.h"
#include "platform/render/primitives.h"

namespace tf {

class Log;

class ModelLibrary {
  public:
    // The mesh, or none when the file is missing or broken. `error` (when given) receives the
    // message on every failing call; `log` only on the first.
    const MeshData* get(std::string_view name, Log* log = nullptr, std::string* error = nullptr);
    // Builds a mesh from the text of a model file. On failure returns false with
    // "FILE: /pointer: problem".
    // `include` resolves the parts that are other models; without one such parts are errors.
    using IncludeFn = std::function<const MeshData*(std::string_view name, std::string& error)>;
    // `detail` Positions builds the positions and bounds only (MeshDetail).
    static bool parse(const std::string& text, const std::string& fileName, MeshData& out,
                      std::string& error, const IncludeFn& include = {},
                      MeshDetail detail = MeshDetail::Full);
    // A mesh made in code under a name (tests, generated meshes). Replaces one of that name.
    void add(std::string name, MeshData mesh);
    // A window uploads a model once and then needs its arrays no more. releaseArrays empties
    // them (the bounds stay) when the library can read them again, from the model's file or
    // its built-in shape, and says whether it did; readArrays reads them anew into `out`, for
    // a second window of the process or a model that includes the mesh. Meshes added in code
    // keep their arrays.
    bool releaseArrays(const MeshData* mesh);
    bool readArrays(const MeshData* mesh, MeshData& out);
    // Forgets everything loaded (tests that rewrite files). Meshes handed out stay valid
    // until the library is destroyed; renderers notice the new generation and ask again.
    void reload();
    uint64_t generation() const { return generation_; }
    // What the meshes built from now on hold: everything (the default), or, in a process that
    // draws nothing (headless), only their positions and bounds. A model file is still read
    // and checked whole, so a broken one fails with the same message either way. A change
    // forgets what was built, as reload does.
    void setDetail(MeshDetail detail);
    MeshDetail detail() const { return detail_; }

  private:
    struct Entry {
        std::unique_ptr<MeshData> mesh;  // none: failed
        std::string error;
        bool reported = false;
    };
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::unique_ptr<MeshData>> retired_;
    std::set<std::string, std::less<>> loading_;  // models being read: an include loop fails
    // The name of each mesh read from a file or built in, which releaseArrays may empty.
    std::unordered_map<const MeshData*, std::string> rereadable_;
    // Builds a model from its built-in shape or its file, in `detail`; false with the message.
    bool build(std::string_view name, MeshDetail detail, MeshData& out, std::string& error);
    // An included model's mesh, its arrays read again when they were released (`scratch`
    // holds them for the parse).
    const MeshData* included(std::string_view name, std::string& error,
                             std::deque<MeshData>& scratch);
    uint64_t generation_ = 1;
    MeshDetail detail_ = MeshDetail::Full;
};

// The models of the process.
ModelLibrary& models();

}  // namespace tf
