// The shared materials of a world, by name. Definitions come from assets/models/materials.json:
//   {"materials": {"water": {"color": "#3a7bd5cc", "shader": "water", "transparent": true,
//                            "vectors": {"_LightDir": [0, -1, 0, 0]}, "textures": {...}}}}
// A material is made from its definition the first time a renderer names it and then lives as
// long as the world, so what the game writes on it stays for every renderer that shares it; a
// renderer that needs properties of its own (a water surface's pictures) draws with its own
// copy (MeshRenderer::materialInstance). A name with no definition gets a plain white lit material
// and one warning.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/system.h"
#include "platform/render/material.h"

namespace tf {

class World;

class Materials : public System {
  public:
    explicit Materials(World& world) : world_(world) {}

    // The material of that name; "" is the default material.
    Material& get(std::string_view name);
    Material* find(std::string_view name) const;
    // Parses a definitions file's text into `out` (by name). On failure returns false with
    // "FILE: /pointer: problem" and leaves `out` as it was.
    static bool parseDefinitions(const std::string& text, const std::string& fileName,
                                 std::map<std::string, Material, std::less<>>& out,
                                 std::string& error);

  private:
    void loadDefinitions();

    World& world_;
    bool loaded_ = false;
    std::map<std::string, Material, std::less<>> definitions_;
    std::map<std::string, std::unique_ptr<Material>, std::less<>> live_;
};

}  // namespace tf
