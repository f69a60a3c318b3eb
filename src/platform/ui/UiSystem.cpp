/*
 * Builds the ordered list of widgets to draw and routes presses through that same list.
 * rootCanvases() chooses and sorts the canvases, and drawList() walks each one's tree, handing
 * rectangles down from parent to child. buttonAt() reads the list backwards, so what is drawn last
 * is asked first. Each call builds the list afresh. The name searches and sprites() go through the
 * engine's component lists instead.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cstdint>
#include <typeindex>
#include <typeinfo>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace zt {
namespace {

bool live(const GameObject& o) { return !o.isDestroyed() && !o.isTemplate() && o.activeInHierarchy(); }

// The object's place in a depth-first walk of the scene: its root's creation order, then
// the child index at each level. Comparing these orders objects as the hierarchy does.
std::vector<std::uint64_t> hierarchyKey(const GameObject& o) {
    std::vector<std::uint64_t> key;
    const Transform* t = &o.transform();
    while (const Transform* parent = t->parent()) {
        const auto& siblings = parent->children();
        const auto it = std::find(siblings.begin(), siblings.end(), t);
        key.push_back(static_cast<std::uint64_t>(it - siblings.begin()));
        t = parent;
    }
    key.push_back(t->gameObject().creationOrder());
    // Collected from the object upwards, so it is turned round: child 0 of child 2 of a root with
    // creation order 7 gives {0, 2, 7}, then {7, 2, 0}. A parent's key is a prefix of its child's
    // and so sorts before it.
    std::reverse(key.begin(), key.end());
    return key;
}

// A name without a slash is compared with the object's own name. One with a slash must be the
// whole path or a tail of it that starts after a slash: "Panel/Ok" matches "Hud/Panel/Ok" but not
// "Hud/SidePanel/Ok".
bool matchesName(const GameObject& o, const std::string& name) {
    if (name.find('/') == std::string::npos) return o.name() == name;
    const std::string p = o.path();
    if (p == name) return true;
    return p.size() > name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0 &&
           p[p.size() - name.size() - 1] == '/';
}

// The first T of the first live object of that name or path that has one.
template <class T> T* findWithComponent(const Engine& engine, const std::string& name) {
    for (T* c : engine.ComponentsOfType<T>()) {
        // Only the object's state is tested, so a disabled component on an active object is found
        // as well.
        if (live(c->gameObject()) && matchesName(c->gameObject(), name)) return c;
    }
    return nullptr;
}

// Rectangles are placed top-down as the walk descends, each from its parent's.
// `flow`: the parent's flow, which places this object instead of its own layout.
void walk(const Canvas& canvas, const GameObject& o, const Rect& parentRect, float scale, LayoutShape shape,
          const FlowLayout* flow, bool isRoot, std::vector<UiDrawItem>& out) {
    // The object's own flag is enough: the walk never goes below an inactive object, and
    // rootCanvases() has checked everything above the root.
    if (!o.activeSelf()) return;
    UiDrawItem item;
    const RectLayout* layout = nullptr;
    const FlowLayout* ownFlow = nullptr;
    // By exact class, not dynamic_cast: this runs for every widget every frame.
    for (const auto& owned : o.components()) {
        const Component* c = owned.get();
        if (c->isDestroyed()) continue;
        const std::type_index t = c->type();
        if (t == typeid(Canvas)) {
            // Returning in the middle of the loop is enough, since the item is added to the list
            // only after it.
            if (!c->enabled) return; // hides everything below it
        } else if (t == typeid(RectLayout)) {
            // The first layout counts whether enabled or not, as in RectLayout::placeIn().
            if (!layout) layout = static_cast<const RectLayout*>(c);
        } else if (t == typeid(FlowLayout)) {
            if (!ownFlow && c->enabled) ownFlow = static_cast<const FlowLayout*>(c);
        } else if (t == typeid(Image)) {
            if (!item.image && c->enabled) item.image = static_cast<const Image*>(c);
        } else if (t == typeid(Slider)) {
            if (!item.slider && c->enabled) item.slider = static_cast<const Slider*>(c);
        } else if (t == typeid(Text)) {
            if (!item.text && c->enabled) item.text = static_cast<const Text*>(c);
        } else if (t == typeid(Button)) {
            // Taken even when disabled, unlike the other widgets, so buttonAt() has to ask
            // pressable() itself.
            if (!item.button) item.button = static_cast<const Button*>(c);
        }
    }
    // The root canvas's own layout is not used: it is the whole surface.
    Rect rect = parentRect;
    // The same precedence as RectLayout::placeIn(). If the two differed, rectOf() would report
    // another place than the one drawn. For the root, `parentRect` is already its own rectangle.
    if (!isRoot && flow) rect = flow->placeChild(o, parentRect, scale);
    else if (!isRoot && layout) rect = layout->place(parentRect, scale, shape);
    // An object with nothing to draw gets no item, but its rectangle still places its children.
    if (item.image || item.slider || item.text || item.button) {
        item.canvas = &canvas;
        item.object = &o;
        item.rect = rect;
        item.scale = scale;
        out.push_back(item);
    }
    for (const Transform* child : o.transform().children())
        walk(canvas, child->gameObject(), rect, scale, shape, ownFlow, false, out);
}

} // namespace

std::vector<const Canvas*> UiSystem::rootCanvases(const Engine& engine) {
    struct Entry {
        const Canvas* canvas;
        std::vector<std::uint64_t> key;
    };
    std::vector<Entry> roots;
    const GameObject* last = nullptr;
    for (const Canvas* c : engine.ComponentsOfType<Canvas>()) {
        const GameObject& o = c->gameObject();
        // Compares with the previous entry only, so it relies on one object's canvases being
        // neighbours in the engine's list. `last` is set before the checks below, so a disabled
        // first canvas is not replaced by a second one on the same object.
        if (&o == last) continue; // an object's first canvas is the one that counts
        last = &o;
        // The rootOf() test drops nested canvases, which the walk reaches through their root;
        // listing them here would draw their widgets twice.
        if (!live(o) || !c->enabled || Canvas::rootOf(o) != c || !Canvas::chainEnabled(o)) continue;
        roots.push_back(Entry{c, hierarchyKey(o)});
    }
    // Lower sortOrder comes first and is therefore drawn underneath. The hierarchy keys are built
    // once per canvas beforehand, not in each comparison.
    std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.key < b.key;
    });
    std::vector<const Canvas*> out;
    out.reserve(roots.size());
    for (const Entry& e : roots)
        out.push_back(e.canvas);
    return out;
}

std::vector<UiDrawItem> UiSystem::drawList(const Engine& engine, const UiScreen& screen) {
    std::vector<UiDrawItem> items;
    for (const Canvas* canvas : rootCanvases(engine)) {
        const GameObject& root = canvas->gameObject();
        // Must match the shape rectOf() uses for a world canvas, or the list and rectOf() would
        // place its widgets differently.
        const LayoutShape shape = canvas->renderMode == CanvasMode::World ? LayoutShape::Wide : screen.shape();
        walk(*canvas, root, RectLayout::rectOf(root, screen), RectLayout::scaleOf(root, screen), shape, nullptr, true,
             items);
    }
    return items;
}

Button* UiSystem::buttonAt(const Engine& engine, Vec2 point, const UiScreen& screen) {
    const std::vector<UiDrawItem> items = drawList(engine, screen);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Rectangles under a world canvas are in that canvas's own pixels, so a screen point
        // cannot be compared with them.
        if (it->canvas->renderMode != CanvasMode::Screen || !it->rect.contains(point)) continue;
        // The button is tested before the image, so a pressable button with a blocking image on
        // the same object still takes the press. One that is not pressable lets the walk go on to
        // items beneath, unless its own image blocks.
        if (it->button && it->button->pressable()) return it->object->GetComponent<Button>();
        if (it->image && it->image->blocksClicks) return nullptr;
    }
    return nullptr;
}

bool UiSystem::clickAt(const Engine& engine, Vec2 point, const UiScreen& screen) {
    Button* b = buttonAt(engine, point, screen);
    // Finding a button is not enough: Click() has the last word on whether the press was taken.
    return b && b->Click();
}

Button* UiSystem::findButton(const Engine& engine, const std::string& objectName) {
    return findWithComponent<Button>(engine, objectName);
}

Text* UiSystem::findText(const Engine& engine, const std::string& objectName) {
    return findWithComponent<Text>(engine, objectName);
}

std::vector<const SpriteRenderer*> UiSystem::sprites(const Engine& engine) {
    std::vector<const SpriteRenderer*> out;
    for (const SpriteRenderer* s : engine.ComponentsOfType<SpriteRenderer>()) {
        if (live(s->gameObject()) && s->enabled && !s->sprite.empty()) out.push_back(s);
    }
    return out;
}

} // namespace zt
