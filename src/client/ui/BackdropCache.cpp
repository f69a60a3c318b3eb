/*
 * Keeps the backdrop in a texture attached to a framebuffer. Each blit checks the sizes of the
 * last painting, repaints through ImGui's OpenGL renderer if they differ, then copies the pixels
 * to the bound draw framebuffer. The stored sizes and GL names together tell whether the painting
 * is still good.
 */
#include "client/ui/BackdropCache.h"

#include <cstdint>

#include <backends/imgui_impl_opengl3.h>

#include "client/ui/MenuBackdrop.h"
#include "client/ui/UiPainter.h"
#include "client/web/GlApi.h"

namespace zt {

BackdropCache::~BackdropCache() { release(); }

void BackdropCache::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    // Zero marks the names as gone, so a second release does nothing and the next blit paints
    // again.
    framebuffer_ = colour_ = 0;
    width_ = height_ = 0;
}

ImTextureID BackdropCache::texture() const {
    return colour_ ? reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(colour_)) : nullptr;
}

bool BackdropCache::paint(Vec2 window, int width, int height, const UiFonts& fonts) {
    // A change of window units alone keeps the texture and only repaints it.
    if (width != width_ || height != height_ || !framebuffer_) {
        release();
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The sizes are stored only after this check, so a failed attempt leaves no usable state
        // and the next blit tries again.
        if (!complete) {
            release();
            return false;
        }
        width_ = width;
        height_ = height;
    }
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRect(ImVec2(0.0f, 0.0f), ImVec2(window.x, window.y));
    // ImGui's plain shapes sample a white texel of the font atlas, so the list needs that texture
    // even where no text is drawn.
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    UiPainter painter(list, fonts);
    MenuBackdrop::draw(painter, Rect{0.0f, 0.0f, window.x, window.y});

    ImDrawList* lists[] = {&list};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = list.VtxBuffer.Size;
    data.TotalIdxCount = list.IdxBuffer.Size;
    data.DisplayPos = ImVec2(0.0f, 0.0f);
    data.DisplaySize = ImVec2(window.x, window.y);
    // The list is in window units and the texture in pixels: a window 1280 wide on 2560 pixels
    // gives a scale of 2. The divisions rely on blit having refused an empty window.
    data.FramebufferScale = ImVec2(static_cast<float>(width) / window.x, static_cast<float>(height) / window.y);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    painted_ = window;
    return true;
}

bool BackdropCache::blit(Vec2 window, int width, int height, const UiFonts& fonts) {
    // Written as a negated test so that a NaN size is refused too.
    if (!(window.x > 0.0f) || !(window.y > 0.0f) || width <= 0 || height <= 0) return false;
    // The window is compared as well as the pixels, since the same 2560 pixels may stand for 1280
    // or 2560 units after a change of display scale.
    if ((width != width_ || height != height_ || window != painted_ || !framebuffer_) && !paint(window, width, height, fonts)) {
        return false;
    }
    // Read after any painting, which binds framebuffers itself. The two targets are kept apart
    // because they may differ.
    GLint read = 0, draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    // A copy is cut by the scissor like any drawing.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Both rectangles have the same size, so each pixel is copied as it is and nearest filtering
    // loses nothing.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    return true;
}

} // namespace zt
