#include "client/web/GlStateCache.h"

#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

namespace {

// The calls that set the cached state are wrapped once per context object; the copy is
// taken from the context itself each time keep() runs. A call with a value WebGL refuses
// (an error, the state unchanged) leaves the copy unchanged too.
EM_JS(void, zedtownKeepGlState, (), {
    var gl = GLctx;
    if (!gl) return;
    var SCISSOR_BOX = 0x0C10;
    var BLEND_SRC_RGB = 0x80C9, BLEND_DST_RGB = 0x80C8, BLEND_SRC_ALPHA = 0x80CB, BLEND_DST_ALPHA = 0x80CA;
    var BLEND_EQUATION_RGB = 0x8009, BLEND_EQUATION_ALPHA = 0x883D;
    var factors = [0, 1, 0x300, 0x301, 0x302, 0x303, 0x304, 0x305, 0x306, 0x307, 0x308,
                   0x8001, 0x8002, 0x8003, 0x8004];
    var equations = [0x8006, 0x800A, 0x800B, 0x8007, 0x8008];
    var isFactor = function(f) { return factors.indexOf(f) >= 0; };
    var isEquation = function(e) { return equations.indexOf(e) >= 0; };
    var own = gl.zedtownState;
    if (!own) {
        own = gl.zedtownState = { values: {} };
        var get = gl.getParameter.bind(gl);
        own.get = get;
        var wrap = function(name, after) {
            var call = gl[name].bind(gl);
            gl[name] = function(a, b, c, d) {
                call(a, b, c, d);
                after(a, b, c, d);
            };
        };
        var v = own.values;
        wrap('scissor', function(x, y, w, h) {
            if (w >= 0 && h >= 0) v[SCISSOR_BOX] = [x | 0, y | 0, w | 0, h | 0];
        });
        wrap('blendFunc', function(s, d) {
            if (!isFactor(s) || !isFactor(d)) return;
            v[BLEND_SRC_RGB] = v[BLEND_SRC_ALPHA] = s;
            v[BLEND_DST_RGB] = v[BLEND_DST_ALPHA] = d;
        });
        wrap('blendFuncSeparate', function(sr, dr, sa, da) {
            if (!isFactor(sr) || !isFactor(dr) || !isFactor(sa) || !isFactor(da)) return;
            v[BLEND_SRC_RGB] = sr;
            v[BLEND_DST_RGB] = dr;
            v[BLEND_SRC_ALPHA] = sa;
            v[BLEND_DST_ALPHA] = da;
        });
        wrap('blendEquation', function(m) {
            if (isEquation(m)) v[BLEND_EQUATION_RGB] = v[BLEND_EQUATION_ALPHA] = m;
        });
        wrap('blendEquationSeparate', function(r, a) {
            if (!isEquation(r) || !isEquation(a)) return;
            v[BLEND_EQUATION_RGB] = r;
            v[BLEND_EQUATION_ALPHA] = a;
        });
        gl.getParameter = function(name) {
            var kept = v[name];
            // A box is handed out as WebGL hands it: a new array the caller may keep.
            if (kept === undefined) return get(name);
            return typeof kept === 'number' ? kept : new Int32Array(kept);
        };
    }
    var values = own.values;
    var box = own.get(SCISSOR_BOX);
    values[SCISSOR_BOX] = box ? Array.prototype.slice.call(box) : undefined;
    [BLEND_SRC_RGB, BLEND_DST_RGB, BLEND_SRC_ALPHA, BLEND_DST_ALPHA, BLEND_EQUATION_RGB, BLEND_EQUATION_ALPHA]
        .forEach(function(name) {
            var now = own.get(name);
            values[name] = typeof now === 'number' ? now : undefined;
        });
});

} // namespace

namespace zt {

void GlStateCache::keep() { zedtownKeepGlState(); }

} // namespace zt

#else

namespace zt {

void GlStateCache::keep() {}

} // namespace zt

#endif
