/*
 * Runs the game frame by frame and rebuilds one shared draw list from the scene, with helpers that
 * check or filter its items; the returned reference is to that same list, so the next build
 * changes what an earlier caller holds.
 */
#include "client/effects/EffectsFixture.h"

#include <cmath>

namespace zt::effectstest {

const DrawList& EffectsFixture::draw() {
    pass.build(engine, list);
    return list;
}

const DrawList& EffectsFixture::step() {
    frames(1);
    return draw();
}

const DrawList& EffectsFixture::stepFor(float seconds) {
    // With zero or negative seconds no frame runs, and the list from the last build comes back.
    const double until = engine.time().time() + static_cast<double>(seconds);
    while (engine.time().time() < until) step();
    return list;
}

bool EffectsFixture::finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

bool EffectsFixture::allFinite(const DrawList& l) {
    for (const auto* items : {&l.world, &l.view})
        for (const DrawItem& i : *items)
            if (!finite(i.model)) return false;
    return true;
}

std::vector<DrawItem> EffectsFixture::blendedQuads(const std::vector<DrawItem>& items) {
    std::vector<DrawItem> out;
    for (const DrawItem& i : items)
        if (i.blend && i.shape == Primitive::Quad) out.push_back(i);
    return out;
}

} // namespace zt::effectstest
