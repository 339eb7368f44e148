// Multisampling is left off where the driver rasterises on the CPU: the renderer names that
// say so, and some that do not.
#include <gtest/gtest.h>

#include "hosts/gl/scene_renderer.h"

namespace tf {
namespace {

TEST(SoftwareRenderer, TheDriversThatRasteriseOnTheCpuAreKnownByName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    for (const Case& c : {
             Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
             Case{"softpipe", true},
             Case{"Mesa DRI swrast", true},
             Case{"Software Rasterizer", true},
             Case{"Google SwiftShader", true},
             Case{"lavapipe", true},
             Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
             Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
             Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
             Case{"", false},
         })
        EXPECT_EQ(SceneRenderer::isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace tf
