#pragma once

namespace zt {

// An offscreen colour and depth target the world is drawn into at a reduced scale, then
// stretched onto the screen (the UI is drawn after, at the screen's own size). Needs a
// current GL context for its whole life.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds a target of `width` x `height` pixels for drawing, made (or remade when the size
    // changed) first. False, with the screen's framebuffer left bound, when it cannot be.
    bool bind(int width, int height);
    // Stretches what was drawn over `screenWidth` x `screenHeight` pixels of `screen` (a
    // framebuffer name), filtered, and leaves `screen` bound.
    void present(unsigned screen, int screenWidth, int screenHeight);

private:
    void release();

    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool broken_ = false; // the driver refused this size: not tried again until it changes
};

} // namespace zt
