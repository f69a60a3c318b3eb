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

GpuTimer::GpuTimer() : software_(softwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) {
#if defined(__EMSCRIPTEN__)
    // Offered by some browsers on some GPUs; the page's GL library turns it on when it is.
    supported_ = emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                                   "EXT_disjoint_timer_query_webgl2") == EM_TRUE;
#elif !defined(ZEDTOWN_GLES)
    supported_ = (epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query")) && !software_;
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
        const std::optional<double> ns = resultNs(queries_[i]);
        if (!ns) break; // later ones cannot be in before it
        pending_[i] = false;
        if (clockWentAstray()) {
            pending_.fill(false);
            return;
        }
        // Over a second is no frame's time: Mesa's software driver gives a timestamp for the
        // first query of a context.
        const double ms = *ns / 1.0e6;
        if (ms < kMostMs) last_ = ms;
    }
}

// WebGL's results are 32 bits, desktop GL's 64.
std::optional<double> GpuTimer::resultNs(unsigned query) {
    GLuint ready = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready) return std::nullopt;
#if defined(ZEDTOWN_GLES)
    GLuint ns = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &ns);
#else
    GLuint64 ns = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &ns);
#endif
    return static_cast<double>(ns);
}

// The GPU's clock went astray (its frequency changed, say) while queries ran: the result just
// read and the ones still out mean nothing. Only WebGL's timer tells of it.
bool GpuTimer::clockWentAstray() {
#if defined(ZEDTOWN_GLES)
    GLint disjoint = 0;
    glGetIntegerv(kGpuDisjoint, &disjoint);
    return disjoint != 0;
#else
    return false;
#endif
}

} // namespace zt
