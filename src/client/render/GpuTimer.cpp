#include "client/render/GpuTimer.h"

#include <cctype>
#include <string>

#include "client/web/GlApi.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

namespace {

#if defined(ZEDTOWN_GLES)
// WebGL 2's timer extension (EXT_disjoint_timer_query_webgl2) times with the core query
// calls and these two names; results are 32 bits of nanoseconds there (over 4 s).
constexpr GLenum kTimeElapsed = 0x88BF;  // GL_TIME_ELAPSED_EXT
constexpr GLenum kGpuDisjoint = 0x8FBB;  // GL_GPU_DISJOINT_EXT
#else
constexpr GLenum kTimeElapsed = GL_TIME_ELAPSED;
#endif

} // namespace

namespace zt {

bool GpuTimer::softwareRenderer(const char* renderer) {
    if (!renderer) return false;
    std::string lower(renderer);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swiftshader", "software"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

GpuTimer::GpuTimer() {
#if defined(__EMSCRIPTEN__)
    // Offered by some browsers on some GPUs; the page's GL library turns it on when it is.
    supported_ = emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                                   "EXT_disjoint_timer_query_webgl2") == EM_TRUE;
#elif !defined(ZEDTOWN_GLES)
    supported_ = (epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query")) &&
                 !softwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
#endif
    if (supported_) glGenQueries(kInFlight, queries_.data());
}

GpuTimer::~GpuTimer() {
    if (supported_) glDeleteQueries(kInFlight, queries_.data());
}

void GpuTimer::begin() {
    if (!supported_ || open_) return;
    collect();
    // Every query still out: this frame goes untimed rather than wait for one.
    if (pending_[static_cast<std::size_t>(next_)]) return;
    glBeginQuery(kTimeElapsed, queries_[static_cast<std::size_t>(next_)]);
    open_ = true;
}

void GpuTimer::end() {
    if (!open_) return;
    glEndQuery(kTimeElapsed);
    open_ = false;
    pending_[static_cast<std::size_t>(next_)] = true;
    next_ = (next_ + 1) % kInFlight;
}

// Reads back, oldest first, every query whose result is in, without waiting for any.
void GpuTimer::collect() {
    for (int k = 0; k < kInFlight; ++k) {
        const auto i = static_cast<std::size_t>((next_ + k) % kInFlight);
        if (!pending_[i]) continue;
#if defined(ZEDTOWN_GLES)
        GLuint ready = 0;
        glGetQueryObjectuiv(queries_[i], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) break; // later ones cannot be in before it
        GLuint ns = 0;
        glGetQueryObjectuiv(queries_[i], GL_QUERY_RESULT, &ns);
        pending_[i] = false;
        // The GPU's clock went astray (its frequency changed, say) while queries ran: this
        // result and the ones still out mean nothing.
        GLint disjoint = 0;
        glGetIntegerv(kGpuDisjoint, &disjoint);
        if (disjoint) {
            pending_.fill(false);
            return;
        }
#else
        GLint ready = 0;
        glGetQueryObjectiv(queries_[i], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) break; // later ones cannot be in before it
        GLuint64 ns = 0;
        glGetQueryObjectui64v(queries_[i], GL_QUERY_RESULT, &ns);
        pending_[i] = false;
#endif
        // Over a second is no frame's time: Mesa's software driver gives a timestamp for the
        // first query of a context.
        const double ms = static_cast<double>(ns) / 1.0e6;
        if (ms < kMostMs) last_ = ms;
    }
}

} // namespace zt
