/*
 * Turns parsed object descriptions into trees of template objects. buildList and buildOne send
 * each description through buildObject, which creates or copies an object, places it, adds its
 * components and then calls itself for the children. Top-level objects go into roots_, which
 * serves both path lookup and cleanup. References queued in ctx_ are resolved after the last
 * object exists, so a path may point forward in the file. roots_ is kept after success and built_
 * is not reset, so a second build on the same builder would start from the first one's state.
 */
#include "platform/data/ObjectBuilder.h"

#include "platform/data/TemplateLibrary.h"

namespace zt {

namespace {
// Far beyond any scene the game ships (a level builds under 200 objects, a few levels deep),
// and low enough that no file can exhaust the stack (each level of children is a call of the
// builder, and the engine walks trees the same way) or the memory (a template that copies a
// template that copies another grows as a power of the file's size).
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxObjects = 20000;

// Counts the root and everything below it: a root with two childless children gives 3. The list of
// open nodes stands in for recursion, so a deep tree costs no call stack.
std::size_t treeSize(const GameObject& root) {
    std::size_t count = 0;
    std::vector<const Transform*> open{&root.transform()};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        ++count;
        for (const Transform* c : t->children())
            open.push_back(c);
    }
    return count;
}

// buildObject refuses a key that is not listed here. A key added here also needs code that reads
// it, or it is accepted and ignored; the error text in buildObject repeats these names by hand.
const char* const kObjectKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "components", "children", "template"};

bool isObjectKey(const std::string& k) {
    for (const char* known : kObjectKeys) {
        if (k == known) return true;
    }
    return false;
}

// Empty parts are kept: "a//b" gives "a", "", "b", and "a/" gives "a", "". An empty path gives one
// empty part, so the result has at least one entry.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Looks at direct children only; when several share the name, the first one wins.
GameObject* childNamed(GameObject& o, const std::string& name) {
    for (Transform* c : o.transform().children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
    }
    return nullptr;
}
} // namespace

// file_ must take its copy before ctx_ moves the string away; the members are declared in that
// order in the class.
ObjectBuilder::ObjectBuilder(Engine& engine, const ComponentRegistry& registry, TemplateLibrary* templates, std::string file)
    : engine_(engine), registry_(registry), templates_(templates), file_(file), ctx_(engine, templates, std::move(file)) {}

Result<std::vector<GameObject*>> ObjectBuilder::buildList(const Json& objects) {
    if (!objects.is_array()) return ctx_.error("\"objects\" must be a list of objects");
    for (const Json& j : objects) {
        GameObject* o = nullptr;
        if (Status s = buildObject(j, nullptr, "", 0, o); !s.ok()) {
            discard();
            return s;
        }
    }
    if (Status s = resolveDeferred(); !s.ok()) {
        discard();
        return s;
    }
    return roots_;
}

Result<GameObject*> ObjectBuilder::buildOne(const Json& object) {
    GameObject* o = nullptr;
    if (Status s = buildObject(object, nullptr, "", 0, o); !s.ok()) {
        discard();
        return s;
    }
    if (Status s = resolveDeferred(); !s.ok()) {
        discard();
        return s;
    }
    return o;
}

// Leaves cleanup to buildList and buildOne: on an error the half-built object stays where it is
// until they call discard(). A null parent makes the object a root.
Status ObjectBuilder::buildObject(const Json& j, GameObject* parent, const std::string& parentPath, int depth,
                                  GameObject*& out) {
    ctx_.at(parentPath, "", "");
    // Top-level objects have depth 0, so one at depth 64 is still built and one at 65 is refused,
    // before anything is created for it.
    if (depth > kMaxDepth) return ctx_.error("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    if (!j.is_object()) return ctx_.error("expected an object { \"name\": ... }");
    std::string name = "Object";
    if (j.contains("name")) {
        if (!j["name"].is_string() || j["name"].get<std::string>().empty()) {
            return ctx_.error("\"name\" must be a non-empty text");
        }
        name = j["name"].get<std::string>();
    }
    GameObject* o = nullptr;
    if (j.contains("template")) {
        if (!j["template"].is_string()) return ctx_.error("\"template\" must be a template name");
        const std::string tname = j["template"].get<std::string>();
        // Errors about the template name the object that asked for it.
        const std::string shown = j.contains("name") ? name : tname;
        ctx_.at(parentPath.empty() ? shown : parentPath + "/" + shown, "", "");
        if (!templates_) return ctx_.error("templates cannot be used here");
        auto t = templates_->get(tname);
        if (!t) return ctx_.error(t.message());
        o = &engine_.CopyAsTemplate(*t.value(), parent);
        // A copy without its own "name" keeps the name of the template's root, and the path used
        // for messages and children follows it.
        if (!j.contains("name")) name = o->name();
        o->setName(name);
    } else {
        o = &engine_.CreateTemplate(name, parent);
    }
    // Recorded before the checks below can fail, so that discard() finds the object.
    if (!parent) roots_.push_back(o);
    out = o;
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.at(path, "", "");
    // A template copy counts with its whole tree, while children described in this file count
    // themselves when they are built. A template of 30 objects given two plain childless
    // "children" adds 30, then 1 and 1.
    built_ += j.contains("template") ? treeSize(*o) : 1;
    if (built_ > kMaxObjects) {
        return ctx_.error("the file makes more than " + std::to_string(kMaxObjects) + " objects");
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!isObjectKey(it.key())) {
            return ctx_.error("unknown key \"" + it.key() + "\" (an object has name, tag, active, position, rotation, "
                              "scale, components, children or template)");
        }
    }
    // Placement comes before components, so a component's check sees the owner with its tag and
    // transform set and with the components listed earlier. Children described here do not exist
    // yet at that point.
    if (Status s = applyPlacement(j, *o, path); !s.ok()) return s;
    if (j.contains("components")) {
        const Json& cs = j["components"];
        if (!cs.is_array()) return ctx_.error("\"components\" must be a list");
        for (const Json& c : cs) {
            if (Status s = readComponent(c, *o, path); !s.ok()) return s;
        }
    }
    if (j.contains("children")) {
        const Json& kids = j["children"];
        if (!kids.is_array()) return ctx_.error("\"children\" must be a list");
        // These are added beside the children a template copy brought along; nothing matches them
        // by name to the copied ones.
        for (const Json& k : kids) {
            GameObject* child = nullptr;
            if (Status s = buildObject(k, o, path, depth + 1, child); !s.ok()) return s;
        }
    }
    return Status::Ok();
}

// A key that is absent leaves the object's value alone, so a template copy keeps what the template
// set. The position in ctx_ is moved before each value is read, so that an error names the right
// field.
Status ObjectBuilder::applyPlacement(const Json& j, GameObject& o, const std::string& path) {
    if (j.contains("tag")) {
        ctx_.at(path, "", "tag");
        if (!j["tag"].is_string()) return ctx_.error("expected a text");
        o.setTag(j["tag"].get<std::string>());
    }
    if (j.contains("active")) {
        ctx_.at(path, "", "active");
        if (!j["active"].is_boolean()) return ctx_.error("expected true or false");
        o.SetActive(j["active"].get<bool>());
    }
    if (j.contains("position")) {
        ctx_.at(path, "", "position");
        if (Status s = FieldReader<Vec3>::read(o.transform().localPosition, j["position"], ctx_); !s.ok()) return s;
    }
    if (j.contains("rotation")) {
        ctx_.at(path, "", "rotation");
        if (Status s = FieldReader<Quat>::read(o.transform().localRotation, j["rotation"], ctx_); !s.ok()) return s;
    }
    if (j.contains("scale")) {
        ctx_.at(path, "", "scale");
        if (Status s = FieldReader<Vec3>::read(o.transform().localScale, j["scale"], ctx_); !s.ok()) return s;
    }
    return Status::Ok();
}

Status ObjectBuilder::readComponent(const Json& j, GameObject& owner, const std::string& path) {
    ctx_.at(path, "", "");
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        return ctx_.error("a component is written as { \"type\": \"Name\", fields... }");
    }
    const std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = registry_.find(typeName);
    if (!type) return ctx_.error("unknown component \"" + typeName + "\"");
    // The component is filled while still detached and joins the owner only after its check
    // passes; on an early return the unique_ptr frees it.
    std::unique_ptr<Component> c = type->make();
    // Field readers receive the component, the value and ctx_, so the owner reaches them through
    // ctx_.
    ctx_.currentObject = &owner;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        ctx_.at(path, typeName, key);
        // Handled here for every component type, so a field binding of the same name would not be
        // reached.
        if (key == "enabled") {
            if (!it->is_boolean()) return ctx_.error("expected true or false");
            c->enabled = it->get<bool>();
            continue;
        }
        const FieldBinding* f = type->field(key);
        if (!f) {
            ctx_.at(path, typeName, "");
            return ctx_.error("unknown field \"" + key + "\"");
        }
        if (Status s = f->read(*c, *it, ctx_); !s.ok()) return s;
    }
    // Runs once all fields are read, whatever order the keys came in, but queued references are
    // still unresolved.
    if (type->check) {
        ctx_.at(path, typeName, "");
        if (Status s = type->check(*c, owner, ctx_); !s.ok()) return s;
    }
    owner.AddComponent(std::move(c));
    return Status::Ok();
}

// A path starts at a root's name, or at `from` when its first part is "." or "..". "Menu/Play"
// finds the root Menu, then its child Play; "../Door" from Hall/Lamp goes up to Hall, then to its
// child Door. Gives null for an empty path or a step that leads nowhere.
GameObject* ObjectBuilder::resolvePath(const std::string& path, GameObject* from) const {
    if (path.empty()) return nullptr;
    const std::vector<std::string> parts = splitPath(path);
    GameObject* at = nullptr;
    std::size_t i = 0;
    if (parts[0] == "." || parts[0] == "..") {
        at = from;
    } else {
        for (GameObject* r : roots_) {
            if (r->name() == parts[0]) {
                at = r;
                break;
            }
        }
        // The root used up the first part. In a relative path i stays 0, so the loop below handles
        // the leading "." or ".." itself.
        i = 1;
    }
    for (; at && i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "." || p.empty()) continue;
        if (p == "..") {
            Transform* up = at->transform().parent();
            // Going above a root gives null, which ends the loop.
            at = up ? &up->gameObject() : nullptr;
        } else {
            at = childNamed(*at, p);
        }
    }
    return at;
}

Status ObjectBuilder::resolveDeferred() {
    for (FieldContext::Deferred& d : ctx_.deferred()) {
        GameObject* target = resolvePath(d.path, d.from);
        // Uses the position stored with the reference, because ctx_ has moved on since the field
        // was read.
        if (!target) return Status::Error(d.where + ": no object at path \"" + d.path + "\"");
        if (Status s = d.assign(d.reference, *target, d.where); !s.ok()) return s;
    }
    ctx_.deferred().clear();
    return Status::Ok();
}

void ObjectBuilder::discard() {
    // Destroying the roots is meant to take the trees under them too. The queue is emptied as
    // well, since its entries point at these objects.
    for (GameObject* r : roots_) engine_.Destroy(*r);
    roots_.clear();
    ctx_.deferred().clear();
}

} // namespace zt
