// Frame times of the window client on a player's kind of machine: the first level (five
// zombies, the town) and the last (ten zombies, no shared scenery) at 1280x720, 600 frames
// each of 1/60 s of game time, every frame ended with glFinish so the GPU's work is in it.
// Each level twice: the world drawn at the screen's full size (auto:0), and with the
// automatic render scale the players have by default (auto:1), which lowers the world's
// scale (to half at most) while frames run over 1/60 s; and the first level once more at a
// fixed half scale (scale:50), which shows what the lowest scale buys on this machine; then
// the levels between with the automatic scale, so every level's frames are seen as played.
//
// Reported per level: the frame's median and 99th percentile (tick + drawing + glFinish),
// and the medians of its parts: the game's tick, the CPU side of drawing (the calls until
// they return), and the wait in glFinish for the driver. The tick's mean split into the
// engine's phases (phase_*_us: loads, starts, fixed steps with the physics in them,
// updates, routines, frees). Draw calls per frame: the GL draw
// calls made through libepoxy (the world, the effects) and, apart, the UI's ImGui draw
// commands; the triangles of each. The process's CPU time per frame (all its threads, the driver's included) is
// the cost least moved by other programs on the same cores; per frame too (median), and for
// the slow frames (the 99th percentile and over) over their wall time: a software driver's
// rasteriser threads keep 1.6 to 1.7 of two cores busy in a usual frame, so a slow frame near
// 1 core had its work done on one (its threads shared a core, or another program took the
// other: RasterThreads), while one near the usual share had more work to do. With the
// automatic scale: the scale the frames were drawn at (median, lowest), and the GPU's time
// the timer queries gave it (median). How often the merged scenery was built again during
// the frames.
//
// Run under a virtual X server, on two cores like a modest laptop:
//   xvfb-run -a -s "-screen 0 1920x1080x24" taskset -c 0,1 build/.../ClientFrames
#include <benchmark/benchmark.h>

#if defined(ZEDTOWN_CLIENT)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <time.h>
#include <unistd.h>

#include "PhaseCounters.h"
#include "client/GameWindow.h"
#include "client/Renderer.h"
#include "client/render/RasterThreads.h"
#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// libepoxy's GL entry points are function pointers: each draw call is counted on its way
// to the driver's own function (looked up through SDL, never epoxy's resolving stubs, which
// would put themselves back in place of the counter).
std::uint64_t glDraws = 0;
std::uint64_t glTriangles = 0; // submitted by those calls (indices or vertices / 3, times instances)
PFNGLDRAWARRAYSPROC realDrawArrays = nullptr;
PFNGLDRAWELEMENTSPROC realDrawElements = nullptr;
PFNGLDRAWARRAYSINSTANCEDPROC realDrawArraysInstanced = nullptr;
PFNGLDRAWELEMENTSINSTANCEDPROC realDrawElementsInstanced = nullptr;
PFNGLDRAWELEMENTSBASEVERTEXPROC realDrawElementsBaseVertex = nullptr;

void GLAPIENTRY countDrawArrays(GLenum m, GLint f, GLsizei c) {
    ++glDraws;
    if (m == GL_TRIANGLES) glTriangles += static_cast<std::uint64_t>(c) / 3;
    realDrawArrays(m, f, c);
}
void GLAPIENTRY countDrawElements(GLenum m, GLsizei c, GLenum t, const void* i) {
    ++glDraws;
    if (m == GL_TRIANGLES) glTriangles += static_cast<std::uint64_t>(c) / 3;
    realDrawElements(m, c, t, i);
}
void GLAPIENTRY countDrawArraysInstanced(GLenum m, GLint f, GLsizei c, GLsizei n) {
    ++glDraws;
    if (m == GL_TRIANGLES) glTriangles += static_cast<std::uint64_t>(c) / 3 * static_cast<std::uint64_t>(n);
    realDrawArraysInstanced(m, f, c, n);
}
void GLAPIENTRY countDrawElementsInstanced(GLenum m, GLsizei c, GLenum t, const void* i, GLsizei n) {
    ++glDraws;
    if (m == GL_TRIANGLES) glTriangles += static_cast<std::uint64_t>(c) / 3 * static_cast<std::uint64_t>(n);
    realDrawElementsInstanced(m, c, t, i, n);
}
void GLAPIENTRY countDrawElementsBaseVertex(GLenum m, GLsizei c, GLenum t, const void* i, GLint b) {
    ++glDraws;
    realDrawElementsBaseVertex(m, c, t, i, b);
}

template <class F>
bool lookUp(F& out, const char* name) {
    out = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return out != nullptr;
}

bool countDrawCalls() {
    if (!lookUp(realDrawArrays, "glDrawArrays") || !lookUp(realDrawElements, "glDrawElements") ||
        !lookUp(realDrawArraysInstanced, "glDrawArraysInstanced") ||
        !lookUp(realDrawElementsInstanced, "glDrawElementsInstanced") ||
        !lookUp(realDrawElementsBaseVertex, "glDrawElementsBaseVertex")) {
        return false;
    }
    epoxy_glDrawArrays = countDrawArrays;
    epoxy_glDrawElements = countDrawElements;
    epoxy_glDrawArraysInstanced = countDrawArraysInstanced;
    epoxy_glDrawElementsInstanced = countDrawElementsInstanced;
    epoxy_glDrawElementsBaseVertex = countDrawElementsBaseVertex;
    return true;
}

// The triangles ImGui drew last frame.
std::uint64_t uiTriangles() {
    const ImDrawData* data = ImGui::GetDrawData();
    return data ? static_cast<std::uint64_t>(data->TotalIdxCount) / 3 : 0;
}

// ImGui's back end draws through its own loader: one draw call per command.
std::uint64_t uiDraws() {
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return 0;
    std::uint64_t n = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) {
        for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) n += cmd.UserCallback ? 0 : 1;
    }
    return n;
}

// The CPU time of the whole process, every thread (the game's and the driver's rasteriser
// threads): what a frame costs, barely moved by other programs sharing the cores.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// The cores the process kept busy over the frames of `wall` at least `from` ms long: their
// CPU time (all threads) over their wall time.
double coresBusy(const std::vector<double>& wall, const std::vector<double>& cpu, double from) {
    double w = 0.0, c = 0.0;
    for (std::size_t i = 0; i < wall.size() && i < cpu.size(); ++i) {
        if (wall[i] < from) continue;
        w += wall[i];
        c += cpu[i];
    }
    return w > 0.0 ? c / w : 0.0;
}

void LevelFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool automatic = state.range(1) != 0;
    const float fixedScale = static_cast<float>(state.range(2)) / 100.0f;
    zt::RasterThreads::suggest(); // as the game does first, before the store's writer may start
    const auto saveDir = std::filesystem::temp_directory_path() / ("zedtown-frames-" + std::to_string(::getpid()));
    zt::RuntimeSettings settings;
    settings.assetsDir = zt::GameRuntime::defaultAssetsDir();
    settings.saveDir = saveDir.string();
    settings.storeKey = "client-frames-bench";
    auto game = zt::GameRuntime::create(settings);
    if (!game || !game.value()->start().ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    zt::GameWindow::Settings ws;
    ws.visible = false;
    auto window = zt::GameWindow::open(*game.value(), ws);
    if (!window) {
        state.SkipWithError(window.message().c_str());
        return;
    }
    zt::GameWindow& w = *window.value();
    SDL_GL_SetSwapInterval(0); // the frame's own cost, not the display's refresh
    w.playerSettings().renderScale = fixedScale;
    w.playerSettings().autoRenderScale = automatic;
    w.applySettings();
    if (!game.value()->engine().scenes().LoadScene(level)) {
        state.SkipWithError("no such level");
        return;
    }
    // Warm-up: the level loads, meshes and shaders reach the GPU, and every GL entry point
    // drawn with is resolved before the counters go in.
    for (int i = 0; i < 30; ++i) {
        game.value()->tick(1.0f / 60.0f);
        w.render();
        glFinish();
        w.present();
    }
    const bool counting = countDrawCalls();

    std::vector<double> gpuTimes; // what the GPU's timer told the automatic scale
    std::vector<double> frame, frameCpu, tick, draw, finish, worldCalls, uiCalls, worldTriangles, uiTris, scales, drawnScales, chunksDrawn, trianglesDrawn;
    const double cpuBefore = processCpuMs();
    const std::uint64_t buildsBefore = w.renderer().stats().staticBuilds;
    zt::bench::PhaseSpans phases; // the game tick's share of the frames, phase by phase
    phases.begin(game.value()->engine());
    for (auto _ : state) {
        glDraws = 0;
        glTriangles = 0;
        scales.push_back(w.renderer().scale());
        const double cpu0 = processCpuMs();
        const auto t0 = Clock::now();
        game.value()->tick(1.0f / 60.0f);
        const auto t1 = Clock::now();
        w.render();
        const auto t2 = Clock::now();
        glFinish();
        const auto t3 = Clock::now();
        frameCpu.push_back(processCpuMs() - cpu0);
        if (const std::optional<double> gpu = w.renderer().gpuMs(); automatic && gpu) gpuTimes.push_back(*gpu);
        const std::uint64_t ui = uiDraws();
        worldTriangles.push_back(static_cast<double>(glTriangles));
        uiTris.push_back(static_cast<double>(uiTriangles()));
        drawnScales.push_back(static_cast<double>(w.renderer().stats().scale));
        chunksDrawn.push_back(static_cast<double>(w.renderer().stats().sceneryChunksDrawn));
        trianglesDrawn.push_back(static_cast<double>(w.renderer().stats().sceneryTrianglesDrawn));
        w.present();
        state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
        frame.push_back(ms(t3 - t0));
        tick.push_back(ms(t1 - t0));
        draw.push_back(ms(t2 - t1));
        finish.push_back(ms(t3 - t2));
        worldCalls.push_back(static_cast<double>(glDraws));
        uiCalls.push_back(static_cast<double>(ui));
    }
    phases.end(game.value()->engine());
    phases.addCounters(state);
    state.counters["process_cpu_per_frame_ms"] = (processCpuMs() - cpuBefore) / static_cast<double>(std::max<std::size_t>(1, frame.size()));
    state.counters["frame_median_ms"] = percentile(frame, 0.5);
    state.counters["frame_p99_ms"] = percentile(frame, 0.99);
    state.counters["frame_cpu_median_ms"] = percentile(frameCpu, 0.5);
    state.counters["slow_frames_cores"] = coresBusy(frame, frameCpu, percentile(frame, 0.99));
    state.counters["frames_cores"] = coresBusy(frame, frameCpu, 0.0);
    state.counters["tick_median_ms"] = percentile(tick, 0.5);
    state.counters["draw_cpu_median_ms"] = percentile(draw, 0.5);
    state.counters["glFinish_median_ms"] = percentile(finish, 0.5);
    if (counting) {
        state.counters["gl_draws_median"] = percentile(worldCalls, 0.5);
        state.counters["gl_draws_max"] = percentile(worldCalls, 1.0);
        state.counters["gl_triangles_median"] = percentile(worldTriangles, 0.5);
    }
    state.counters["ui_draws_median"] = percentile(uiCalls, 0.5);
    state.counters["ui_triangles_median"] = percentile(uiTris, 0.5);
    state.counters["scale_median"] = percentile(scales, 0.5);
    if (!gpuTimes.empty()) state.counters["gpu_timer_median_ms"] = percentile(gpuTimes, 0.5);
    state.counters["scenery_chunks"] = static_cast<double>(w.renderer().stats().sceneryChunks);
    state.counters["scenery_chunks_drawn_median"] = percentile(chunksDrawn, 0.5);
    state.counters["scenery_triangles"] = static_cast<double>(w.renderer().stats().sceneryTriangles);
    state.counters["scenery_triangles_drawn_median"] = percentile(trianglesDrawn, 0.5);
    state.counters["scale_min"] = percentile(drawnScales, 0.0);
    state.counters["scenery_rebuilds"] = static_cast<double>(w.renderer().stats().staticBuilds - buildsBefore);
    window.value().reset();
    game.value().reset();
    std::filesystem::remove_all(saveDir);
}

} // namespace

BENCHMARK(LevelFrames)
    ->ArgNames({"level", "auto", "scale"})
    ->ArgsProduct({{1, 14}, {0, 1}, {100}})
    ->Args({1, 0, 50})
    ->ArgsProduct({{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {1}, {100}})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

#else

namespace {
void LevelFrames(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SkipWithError("this build has no window (SDL2, SDL2_mixer, epoxy or imgui missing)");
}
} // namespace
BENCHMARK(LevelFrames)->Iterations(1);

#endif

BENCHMARK_MAIN();
