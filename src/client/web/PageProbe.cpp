#include "client/web/PageProbe.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "client/ui/AdOverlay.h"
#include "platform/ads/AdProviders.h"
#include "platform/app/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace zt {
namespace {

nlohmann::json rectOf(const Rect& r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); }

// Where a player looks to hit a zombie or a human: a zombie's head when it has one, else
// the middle of the body.
Vec3 aimPoint(const GameObject& zombie) {
    for (const Transform* child : zombie.transform().children()) {
        const GameObject& part = child->gameObject();
        if (!part.activeInHierarchy() || part.tag() != "ZombieHead") continue;
        if (const Collider* head = part.GetComponent<Collider>()) return head->worldCenter();
    }
    if (const Collider* body = zombie.GetComponent<Collider>()) return body->worldCenter();
    return zombie.transform().position();
}

// Where each living object of `tag` is on the screen.
nlohmann::json onScreen(Engine& engine, const Camera* camera, const char* tag, Vec2 screenSize) {
    nlohmann::json points = nlohmann::json::array();
    if (!camera) return points;
    for (const GameObject* object : engine.FindGameObjectsWithTag(tag)) {
        const Vec3 v = camera->WorldToViewportPoint(aimPoint(*object));
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) continue;
        const float x = v.x * screenSize.x, y = (1.0f - v.y) * screenSize.y;
        const bool inView = v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
        points.push_back({{"x", x}, {"y", y}, {"inView", inView}});
    }
    return points;
}

} // namespace

std::string PageProbe::snapshot(Engine& engine, Vec2 screenSize) {
    nlohmann::json out;
    const Scene scene = engine.scenes().GetActiveScene();
    out["scene"] = {{"index", scene.buildIndex}, {"name", scene.name}};
    out["screen"] = nlohmann::json::array({screenSize.x, screenSize.y});
    out["time"] = engine.time().unscaledTime();

    nlohmann::json texts = nlohmann::json::array(), buttons = nlohmann::json::array();
    for (const UiDrawItem& item : UiSystem::drawList(engine, screenSize)) {
        if (item.canvas && item.canvas->renderMode == CanvasMode::World) continue;
        const std::string name = item.object ? item.object->name() : std::string();
        if (item.text) texts.push_back({{"name", name}, {"text", item.text->text}, {"rect", rectOf(item.rect)}});
        if (item.button) buttons.push_back({{"name", name}, {"pressable", item.button->pressable()}, {"rect", rectOf(item.rect)}});
    }
    // The ad over the screen, when there is one, takes every press: its Skip and Close are
    // the buttons a player can reach then.
    if (const AdProviders* ads = engine.module<AdProviders>(); ads && ads->showing()) {
        const AdOverlay::Layout card = AdOverlay::layout(*ads->showing(), screenSize);
        if (card.skippable && !card.closable) buttons.push_back({{"name", "AdSkip"}, {"pressable", true}, {"rect", rectOf(card.skip)}});
        if (card.closable) buttons.push_back({{"name", "AdClose"}, {"pressable", true}, {"rect", rectOf(card.close)}});
    }
    out["texts"] = std::move(texts);
    out["buttons"] = std::move(buttons);

    const Camera* camera = Camera::main(engine);
    if (camera) out["fieldOfView"] = camera->projectionFieldOfView();
    out["zombies"] = onScreen(engine, camera, "Zombie", screenSize);
    out["humans"] = onScreen(engine, camera, "Human", screenSize);
    // Labels are the game's own text; a stray byte must not cost the whole answer.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace zt
