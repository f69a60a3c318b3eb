#pragma once

namespace zt {

// On a page, every WebGL call that reads state back the browser keeps only on its GPU side
// (the scissor box, the blend factors and equations) is a round trip that first waits for
// the GPU process to run all the frame's drawing so far. The screens' GL code (ImGui's
// backend) reads those each frame to put them back afterwards: that wait was most of a
// frame. The cache answers those reads from the page's own copy, kept up to date by the
// calls that set them, so drawing never waits to be read back.
//
// keep() fits it to the current context and takes that context's state once (after the
// context is made, and again when a lost one comes back with its state reset). Outside a
// browser it does nothing.
class GlStateCache {
public:
    static void keep();
};

} // namespace zt
