#include "client/render/GpuTimer.h"

#include <cctype>
#include <string>

#include "client/web/GlApi.h"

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
#if !defined(ZEDTOWN_GLES)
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
#if !defined(ZEDTOWN_GLES)
    glBeginQuery(GL_TIME_ELAPSED, queries_[static_cast<std::size_t>(next_)]);
    open_ = true;
#endif
}

void GpuTimer::end() {
    if (!open_) return;
#if !defined(ZEDTOWN_GLES)
    glEndQuery(GL_TIME_ELAPSED);
#endif
    open_ = false;
    pending_[static_cast<std::size_t>(next_)] = true;
    next_ = (next_ + 1) % kInFlight;
}

// Reads back, oldest first, every query whose result is in, without waiting for any.
void GpuTimer::collect() {
#if !defined(ZEDTOWN_GLES)
    for (int k = 0; k < kInFlight; ++k) {
        const auto i = static_cast<std::size_t>((next_ + k) % kInFlight);
        if (!pending_[i]) continue;
        GLint ready = 0;
        glGetQueryObjectiv(queries_[i], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) break; // later ones cannot be in before it
        GLuint64 ns = 0;
        glGetQueryObjectui64v(queries_[i], GL_QUERY_RESULT, &ns);
        pending_[i] = false;
        // Over a second is no frame's time: Mesa's software driver gives a timestamp for the
        // first query of a context.
        const double ms = static_cast<double>(ns) / 1.0e6;
        if (ms < kMostMs) last_ = ms;
    }
#endif
}

} // namespace zt
