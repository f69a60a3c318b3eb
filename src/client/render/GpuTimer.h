#pragma once
#include <array>
#include <optional>

namespace zt {

// How long the GPU took over a frame's drawing, read from timer queries a few frames later
// so that nothing waits for it: the automatic render scale's view of the GPU's share of a
// frame without stalling the pipeline with glFinish. Needs GL timer queries (desktop GL 3.3
// has them, WebGL 2 where the browser offers EXT_disjoint_timer_query_webgl2); where there
// are none supported() is false and the caller measures otherwise (GameWindow::render).
// Nor on a software rasteriser: its "GPU" is the CPU's other cores, whose work follows the
// game's instead of running beside it, so the frame costs the sum; and Mesa's llvmpipe ends
// a query's time when the drawing is handed over, before any of it is rasterised (0.02 ms
// for a frame that rasterises 10 ms). Owns GL objects: made and dropped with the context's
// other resources.
class GpuTimer {
public:
    GpuTimer();
    // Whether the GL_RENDERER string `renderer` names a software rasteriser.
    static bool softwareRenderer(const char* renderer);
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    bool supported() const { return supported_; }
    // Whether the context draws with a software rasteriser (softwareRenderer of its name).
    bool software() const { return software_; }
    // Brackets one frame's drawing. Frames may be left untimed (begin without end is not).
    void begin();
    void end();
    // The GPU time of the latest frame whose result has come back, in milliseconds.
    std::optional<double> lastMs() const { return last_; }

private:
    // Queries in flight: results come back within a frame or two; four never wait.
    static constexpr int kInFlight = 4;
    static constexpr double kMostMs = 1000.0;
    void collect();
    static std::optional<double> resultNs(unsigned query); // nothing until it is in
    static bool clockWentAstray();

    std::array<unsigned, kInFlight> queries_{};
    std::array<bool, kInFlight> pending_{};
    int next_ = 0;
    bool software_ = false;
    bool open_ = false;
    bool supported_ = false;
    std::optional<double> last_;
};

} // namespace zt
