/*
 * Renders the icon with OpenGL and hands it back as plain RGB rows. open() builds a chain in which
 * each part needs the one before: SDL video, window, context, ImGui, its renderer. The destructor
 * takes the chain down in reverse from ImGui on. In between, draw() may be called repeatedly with
 * different sizes, since each call makes and frees its own framebuffer and shares only the context
 * and the ImGui state.
 */
#include "IconCanvas.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include "client/ui/AppIcon.h"
#include "client/ui/UiFonts.h"
#include "client/ui/UiPainter.h"

namespace zt {

Result<std::unique_ptr<IconCanvas>> IconCanvas::open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Status::Error(std::string("no video device: ") + SDL_GetError());
    // From here on an early return destroys c, and the destructor frees just the parts that were
    // reached.
    std::unique_ptr<IconCanvas> c(new IconCanvas());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    c->window_ = SDL_CreateWindow("zedtown icons", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!c->window_) return Status::Error(std::string("cannot open a window to draw in: ") + SDL_GetError());
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (!c->context_) return Status::Error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(c->window_, c->context_);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    c->imgui_ = true;
    // Otherwise ImGui would keep its window settings in an imgui.ini in the working folder.
    ImGui::GetIO().IniFilename = nullptr;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) return Status::Error("ImGui's OpenGL renderer did not start");
    return c;
}

IconCanvas::~IconCanvas() {
    // The renderer deletes its GL objects here, so the context must still exist at this point.
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up until the program ends: quitting it unloads the GL driver,
    // and the few allocations a driver keeps until exit would then show up as leaks of an
    // unknown library in the sanitizer build, where they cannot be told apart from ours.
}

Result<RgbImage> IconCanvas::draw(int size) {
    if (size < 16 || size > 4096)
        return Status::Error("an icon is 16 to 4096 pixels square, not " + std::to_string(size));
    GLuint colour = 0, framebuffer = 0;
    // The picture gets storage of its own size, so the 64 by 64 window does not bound it. A
    // renderbuffer is enough because the pixels are read back and not sampled as a texture.
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size, size);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    RgbImage image;
    if (complete) {
        ImGuiIO& io = ImGui::GetIO();
        // No platform backend feeds ImGui here, so size, scale and time step are set by hand
        // before NewFrame. At scale 1 one ImGui unit is one pixel.
        io.DisplaySize = ImVec2(static_cast<float>(size), static_cast<float>(size));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        const UiFonts fonts; // the icon has no text
        UiPainter painter(*ImGui::GetBackgroundDrawList(), fonts);
        AppIcon::draw(painter, Rect{0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)});
        ImGui::Render();
        glViewport(0, 0, size, size);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glFinish();

        std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
        // The default alignment of 4 would pad rows whose length is not a multiple of 4. At 17
        // pixels a row is 51 bytes, and padding it to 52 would run past the end of bottomUp.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size, size, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        image.width = image.height = size;
        image.rgb.resize(bottomUp.size());
        const std::size_t stride = static_cast<std::size_t>(size) * 3;
        for (std::size_t y = 0; y < static_cast<std::size_t>(size); ++y) {
            // OpenGL's first row is the bottom one, RgbImage's the top one. At size 192 the stride
            // is 576, so output row 0 is copied from row 191, at byte 110016.
            std::copy_n(bottomUp.begin() +
                            static_cast<std::ptrdiff_t>((static_cast<std::size_t>(size) - 1 - y) * stride),
                        stride, image.rgb.begin() + static_cast<std::ptrdiff_t>(y * stride));
        }
    }
    // Reached with or without a complete framebuffer, so both objects are freed before the error
    // is returned.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    if (!complete) return Status::Error("the OpenGL driver gave no framebuffer of " + std::to_string(size) + " pixels");
    return image;
}

} // namespace zt
