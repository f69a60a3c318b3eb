#pragma once
#include <array>
#include <vector>

#include "client/DrawItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace zt {

class EffectsScene;
class Image;
class ViewBasis;

// The images of world-space canvases (the health bars over zombies and humans), drawn in
// the world as unlit quads turned toward the camera around the canvas's position, sized by
// the canvas's units per pixel and its object's scale. A filled image gets the fill over
// its part of the rectangle and a dark backing over the rest, laid round the fill rather
// than under it; a plain one is a quad in its colour. Far off, a canvas is drawn taller (see
// kLeastRise). Only images whose canvas chain is enabled are listed by the scene, so a bar
// shows while its target's canvas is on and goes with it.
class HealthBarBuilder {
public:
    static constexpr Color kBacking{0.06f, 0.06f, 0.06f, 1.0f};
    // The backing's border around the fill, as a share of the rectangle's smaller side.
    static constexpr float kBorder = 0.1f;
    // The least height of a canvas as a share of its distance ahead of the camera (about
    // two and a half pixels of a 720-pixel-high view at 60 degrees): a far bar is drawn
    // taller, so its fill still covers whole pixels.
    static constexpr float kLeastRise = 0.004f;
    // Metres between stacked quads of one canvas, toward the camera, against depth fighting.
    static constexpr float kLayerGap = 0.003f;

    void build(const EffectsScene& scene, const ViewBasis& view, std::vector<DrawItem>& world) const;

    // The pieces of `r` left round `hole` (a part of it): up to four rectangles that, with
    // the hole, cover `r` once; the unused ones are empty. An empty hole leaves `r` whole.
    static std::array<Rect, 4> backingAround(const Rect& r, const Rect& hole);

    // The fill's colour: the image's own, or from red (empty) through yellow to green
    // (full) when the image is left white.
    static Color fillColour(const Image& image, float fill);
};

} // namespace zt
