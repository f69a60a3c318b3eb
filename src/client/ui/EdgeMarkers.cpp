#include "client/ui/EdgeMarkers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "client/ui/SpriteIcons.h"
#include "client/ui/UiPainter.h"
#include "client/ui/UiPalette.h"
#include "game/GameView.h"
#include "platform/app/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"

namespace zt {

namespace {

// Where a threat lies on the screen as seen from the camera: `ndc` in -1..1 across the view
// (y up) when it is on screen ahead; `ahead` false when it is level with or behind the eye.
struct Seen {
    Vec2 ndc{0.0f};
    bool ahead = false;
};

Seen see(const Camera& camera, const Vec3& point, float aspect) {
    const Transform& t = camera.transform();
    const Vec3 d = point - t.position();
    const float x = glm::dot(d, t.right()), y = glm::dot(d, t.up()), z = glm::dot(d, t.forward());
    const float tanHalf = std::tan(glm::radians(camera.projectionFieldOfView()) * 0.5f);
    Seen s;
    s.ahead = z > camera.nearClipPlane;
    // Behind the eye the projection would mirror it: the side is the point's own.
    const float depth = s.ahead ? z : 1.0f;
    s.ndc = Vec2(x / (depth * tanHalf * aspect), y / (depth * tanHalf));
    return s;
}

bool holds(const Rect& r, Vec2 p) { return p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height; }

// A place along a border moved out of the span from..to (a keep-out rectangle grown by the
// disc) to one of its ends that stays within low..high: the nearer, or once a marker has
// slid, the end on the way it went (`way`: -1 toward low, +1 toward high, 0 not yet), so
// it passes a run of neighbours rather than bouncing between them. Kept where it is when
// there is no room on that side.
float slidePast(float at, float from, float to, float low, float high, int& way) {
    const bool beforeFits = from >= low, afterFits = to <= high;
    const bool before = way != 0 ? way < 0 : beforeFits && (!afterFits || at - from <= to - at);
    if (before && beforeFits) {
        way = -1;
        return from;
    }
    if (!before && afterFits) {
        way = 1;
        return to;
    }
    return at;
}

} // namespace

std::vector<EdgeMarkers::Marker> EdgeMarkers::layout(const Camera& camera, const std::vector<Threat>& threats,
                                                     Vec2 screen, float unit, const std::vector<Rect>& keepOut) {
    std::vector<Marker> out;
    if (!(screen.x > 0.0f && screen.y > 0.0f)) return out;
    const float aspect = screen.x / screen.y;
    const float inset = kInset * unit, radius = kRadius * unit;
    const Vec2 half = screen * 0.5f;
    // The marker's centre stays kInset inside the border, however small the screen.
    const Vec2 reach(std::max(half.x - inset, 0.0f), std::max(half.y - inset, 0.0f));
    for (const Threat& threat : threats) {
        const Seen s = see(camera, threat.point, aspect);
        if (!std::isfinite(s.ndc.x) || !std::isfinite(s.ndc.y)) continue;
        if (s.ahead && std::abs(s.ndc.x) <= 1.0f && std::abs(s.ndc.y) <= 1.0f) continue; // on screen
        // On the screen, pixels: x right, y down.
        Vec2 dir(s.ndc.x * half.x, -s.ndc.y * half.y);
        const float length = glm::length(dir);
        // Straight behind the eye: point down, toward the ground behind the player.
        dir = length > 1e-6f ? dir / length : Vec2(0.0f, 1.0f);
        const float tx = std::abs(dir.x) > 1e-6f ? reach.x / std::abs(dir.x) : INFINITY;
        const float ty = std::abs(dir.y) > 1e-6f ? reach.y / std::abs(dir.y) : INFINITY;
        Vec2 centre = half + dir * std::min(tx, ty);
        const bool upright = tx <= ty; // on the left or right border
        // A slide past one rectangle may land on a neighbour (the scope above the fire
        // control): a few rounds settle it.
        int way = 0;
        for (int round = 0; round < 4; ++round) {
            bool moved = false;
            for (const Rect& k : keepOut) {
                const Rect grown{k.x - radius, k.y - radius, k.width + 2.0f * radius, k.height + 2.0f * radius};
                if (!holds(grown, centre)) continue;
                const Vec2 was = centre;
                if (upright) {
                    centre.y =
                        slidePast(centre.y, grown.y, grown.y + grown.height, half.y - reach.y, half.y + reach.y, way);
                } else {
                    centre.x =
                        slidePast(centre.x, grown.x, grown.x + grown.width, half.x - reach.x, half.x + reach.x, way);
                }
                moved = moved || centre != was;
            }
            if (!moved) break;
        }
        out.push_back(
            {threat.kind, centre, dir, Rect{centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius}});
    }
    return out;
}

void EdgeMarkers::draw(UiPainter& p, Engine& engine, Vec2 screen) {
    if (engine.time().timeScale() <= 0.0f) return;
    const std::vector<Threat>& threats = GameView(engine).threats();
    const Camera* camera = Camera::main(engine);
    if (!camera || threats.empty()) return;
    const float unit = std::max(RectLayout::scaleFactor(screen), 0.1f);
    // A slow throb, so a marker catches the eye at the edge of sight.
    const float throb = 0.75f + 0.25f * std::sin(static_cast<float>(engine.time().unscaledTime()) * 9.0f);
    // The HUD's controls and counters stay readable and in reach.
    std::vector<Rect> hud;
    for (const UiDrawItem& item : UiSystem::drawList(engine, screen)) {
        if (!item.canvas || item.canvas->renderMode == CanvasMode::World) continue;
        if (item.button || item.text) hud.push_back(item.rect);
    }
    for (const Marker& m : layout(*camera, threats, screen, unit, hud)) {
        const ImVec2 c(m.centre.x, m.centre.y);
        const float r = kRadius * unit;
        const bool human = m.kind == Threat::Kind::HumanAttacked;
        const ImU32 fill = human ? UiPalette::kDanger : UiPalette::kAccent;
        const ImU32 top = human ? UiPalette::kDangerTop : UiPalette::kAccentTop;
        ImDrawList& list = p.list();
        // The arrow's tip beyond the disc, toward the threat.
        const ImVec2 dir(m.direction.x, m.direction.y), side(-m.direction.y, m.direction.x);
        const ImVec2 tip(c.x + dir.x * r * 1.6f, c.y + dir.y * r * 1.6f);
        const ImVec2 a(c.x + dir.x * r * 0.7f + side.x * r * 0.6f, c.y + dir.y * r * 0.7f + side.y * r * 0.6f);
        const ImVec2 b(c.x + dir.x * r * 0.7f - side.x * r * 0.6f, c.y + dir.y * r * 0.7f - side.y * r * 0.6f);
        list.AddTriangleFilled(tip, a, b, UiPainter::alpha(fill, throb));
        p.disc(c, r, UiPainter::alpha(top, throb), UiPainter::alpha(fill, throb));
        list.AddCircle(c, r - 1.0f, UiPainter::alpha(UiPalette::kText, throb), 32, std::max(1.5f, 2.5f * unit));
        if (human) {
            SpriteIcons::human(p, c, r * 1.1f);
        } else {
            const std::string bang = "!";
            const ImVec2 size = p.measure(bang, r * 1.3f);
            p.text(bang, ImVec2(c.x - size.x * 0.5f, c.y - size.y * 0.5f), r * 1.3f, UiPalette::kText, 2.0f * unit);
        }
    }
}

} // namespace zt
