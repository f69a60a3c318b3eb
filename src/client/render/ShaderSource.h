#pragma once

namespace zt {

// The world's shaders. Each body is written in the common subset of GLSL 3.30 and GLSL
// ES 3.00; only the #version line differs between the desktop and the GLES/WebGL2 build.
struct ShaderSource {
    static const char* version();

    // Unit shapes drawn instanced (model matrix, colour and lit flag per instance) and the
    // merged scenery (the same inputs with the model matrix left at the identity): sun,
    // hemisphere ambient, a darkening toward the ground and the fog, all per vertex.
    static const char* worldVertex();
    // Every world program's pixels: the colour worked out per vertex, nothing more (what a
    // software rasteriser can afford over a whole screen).
    static const char* worldFragment();
    // The merged scenery, lit when it was merged, and the development view's lines: a
    // world-space position and colour, fogged per vertex.
    static const char* sceneryVertex();

    // The sky: a dome round the eye coloured per vertex, a gradient from the fog at the
    // horizon up to the zenith with the sun's glow, drawn after the world where nothing
    // covers it.
    static const char* skyVertex();
    static const char* skyFragment();
};

// Attribute slots of the world program.
enum WorldAttribute : unsigned {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrModel0 = 2, // 2..5: the model matrix's columns
    kAttrColor = 6,
    kAttrLit = 7,
};

} // namespace zt
