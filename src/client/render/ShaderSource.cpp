/*
 * Supplies the GLSL text for the world, scenery and sky programs as string constants. The bodies
 * carry no #version line, so version() has to go in front of each before it is compiled. The
 * vertex shaders do the colour work, fog included, and hand the result on in vColor; the one
 * fragment body copies it to the screen. The attribute locations written in the text must agree
 * with WorldAttribute.
 */
#include "client/render/ShaderSource.h"

namespace zt {

// The newline at the end closes the directive, so a body can follow directly. GLSL allows only
// blanks and comments before #version.
const char* ShaderSource::version() {
#if defined(ZEDTOWN_GLES)
    return "#version 300 es\n";
#else
    return "#version 330 core\n";
#endif
}

// Slots 2 to 5 take the columns of the model matrix, one vec4 each. With aLit at 0 the colour
// skips the light but still gets fog. For a wall with uGroundShade 0.4 and world.y 0.7, foot is
// halfway between 0.6 and 1, so the light is scaled by 0.8; a face pointing straight up keeps all
// of it.
const char* ShaderSource::worldVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aLit;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uGroundShade;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of a rotation times a scale: each column over its squared
    // length. Exact for the shapes drawn here, which are never sheared.
    vec3 c0 = aModel0.xyz;
    vec3 c1 = aModel1.xyz;
    vec3 c2 = aModel2.xyz;
    vec3 n = c0 * (aNormal.x / max(dot(c0, c0), 1e-12)) + c1 * (aNormal.y / max(dot(c1, c1), 1e-12)) +
             c2 * (aNormal.z / max(dot(c2, c2), 1e-12));
    n *= inversesqrt(max(dot(n, n), 1e-12));
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    // Sides darken toward their foot: sets buildings and people on the ground.
    float foot = mix(1.0 - uGroundShade, 1.0, clamp(world.y / 1.4, 0.0, 1.0));
    float shade = mix(foot, 1.0, max(n.y, 0.0));
    vec3 light = (ambient + uSunColor * max(dot(n, uToSun), 0.0)) * shade;
    vec3 color = mix(aColor.rgb, aColor.rgb * light, aLit);
    // Fog per vertex: large faces come tessellated, so it varies smoothly enough over them,
    // and the pixels only copy a colour (what a software rasteriser can afford).
    float d = length(world.xyz - uEye) * uFogDensity;
    vColor = vec4(mix(color, uFogColor, 1.0 - exp(-d * d)), aColor.a);
    gl_Position = uViewProj * world;
}
)";
}

// Positions are already in world space, so there is no model matrix. The fog formula must stay the
// same as in worldVertex(), or merged and instanced shapes at one distance would fade differently.
const char* ShaderSource::sceneryVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 vColor;
void main() {
    float d = length(aPosition - uEye) * uFogDensity;
    vColor = vec4(mix(aColor.rgb, uFogColor, 1.0 - exp(-d * d)), aColor.a);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
}

// GLSL ES gives fragment shaders no default float precision, so the precision line is needed
// there; desktop GLSL accepts it too.
const char* ShaderSource::worldFragment() {
    return R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";
}

// The dome is centred on uEye, so it moves with the viewer. At up = 0 the colour is wholly
// uFogColor; from 0.08 upward only the uHaze share is left, and that ends at 0.4.
const char* ShaderSource::skyVertex() {
    return R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uRadius;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uHaze;
out vec4 vColor;
void main() {
    float up = clamp(aDirection.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uSky, pow(up, 0.6));
    c += uSunColor * 0.35 * pow(max(dot(aDirection, uToSun), 0.0), 8.0);
    // At the horizon the sky melts into the fog that the far ground fades into; thick
    // air hides more of it.
    float low = 1.0 - smoothstep(0.0, 0.08, up);
    c = mix(c, uFogColor, max(low, uHaze * (1.0 - smoothstep(0.0, 0.4, up))));
    vColor = vec4(c, 1.0);
    gl_Position = uViewProj * vec4(uEye + aDirection * uRadius, 1.0);
}
)";
}

// The sky's colour is worked out per vertex too: the same pass-through as the world's.
const char* ShaderSource::skyFragment() { return worldFragment(); }

} // namespace zt
