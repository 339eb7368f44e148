// The 32 named layers and the layer collision matrix, read from assets/layers.json:
//   {"layers": {"0": "Default", "8": "Player", ...},
//    "ignoreCollisions": [["Bonus", "Player"], ...]}
// Every pair of layers touches unless the file lists it. The built-in names (Default 0,
// TransparentFX 1, Ignore Raycast 2, Water 4, UI 5) are always there.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/data/fields.h"

namespace tf {

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    Layers();
    // Reads the file; on failure returns false with "FILE: problem" and keeps the built-ins.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, const std::string& fileName, std::string& error);

    // -1 when no layer has the name.
    int byName(std::string_view name) const;
    const std::string& name(int layer) const;
    LayerMask mask(std::initializer_list<std::string_view> names) const;
    bool collides(int a, int b) const;
    // The layers `a` collides with, one bit each; none for a layer out of range.
    uint32_t collidesWith(int a) const { return a < 0 || a >= kCount ? 0 : matrix_[size_t(a)]; }
    void setCollides(int a, int b, bool on);
    // Every layer but "Ignore Raycast": what queries see unless told otherwise.
    static LayerMask defaultRaycastMask() { return LayerMask{~(1u << kIgnoreRaycast)}; }

  private:
    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> matrix_;
};

// The layers of the process: loaded once at start-up, read by loaders and physics.
Layers& layers();

}  // namespace tf
