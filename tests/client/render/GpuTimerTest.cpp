#include "client/render/GpuTimer.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Only a software rasteriser's name turns the timer off: a GPU's own timer is what keeps
// the automatic scale from waiting on it.
TEST(GpuTimerTest, SoftwareRasterisersAreKnownByTheirRendererName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"LLVMPIPE (LLVM 15.0.6, 128 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"Adreno (TM) 640", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GpuTimer::softwareRenderer(c.renderer), c.software) << (c.renderer ? c.renderer : "(none)");
    }
}

} // namespace
} // namespace zt
