/*
 * Binds the sprite name and colour to their scene-file keys.
 */
#include "platform/ui/SpriteRenderer.h"

namespace zt {

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f) {
    f.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
}

} // namespace zt
