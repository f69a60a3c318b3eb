/*
 * Keeps a framebuffer with colour and depth renderbuffers between frames and rebuilds them only
 * when the size changes. Each frame calls bind, draws, then calls present, which relies on that
 * bind having succeeded because it reads the stored framebuffer and size.
 */
#include "client/render/SceneTarget.h"

#include "client/web/GlApi.h"

namespace zt {

SceneTarget::~SceneTarget() { release(); }

void SceneTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // With the names zeroed, a second release, such as the destructor's after a failed bind,
    // deletes nothing.
    framebuffer_ = colour_ = depth_ = 0;
}

bool SceneTarget::bind(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        // Building binds the new framebuffer, so the caller's is noted here and put back before
        // the result is judged.
        GLint screen = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
        release();
        // Stored before the outcome is known, so a refused size matches on the next call and skips
        // the rebuild.
        width_ = width;
        height_ = height;
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        broken_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
        if (broken_) release();
    }
    if (broken_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void SceneTarget::present(unsigned screen, int screenWidth, int screenHeight) {
    // A copy is cut by the scissor like any drawing.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    // Resets the read binding as well, which the copy left on this target.
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

} // namespace zt
