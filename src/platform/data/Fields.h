#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/data/FieldContext.h"

namespace zt {

using Json = nlohmann::json;

// How a field of type M is read from a scene file, and how a copy's reference is made to
// point into the copied tree. Specialise it for a new field type next to that type:
//   template <> struct FieldReader<AudioClipRef> { static Status read(AudioClipRef&, const Json&, FieldContext&); };
template <class M, class = void>
struct FieldReader; // no reader: a compile error names the member type

template <>
struct FieldReader<bool> {
    static Status read(bool& out, const Json& j, FieldContext& ctx) {
        if (!j.is_boolean()) return ctx.error("expected true or false");
        out = j.get<bool>();
        return Status::Ok();
    }
};

template <class I>
struct FieldReader<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static Status read(I& out, const Json& j, FieldContext& ctx) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                const auto v = j.get<std::uint64_t>();
                if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return ctx.error("number out of range");
                out = static_cast<I>(v);
                return Status::Ok();
            }
            const auto v = j.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))) {
                return ctx.error("number out of range");
            }
            out = static_cast<I>(v);
            return Status::Ok();
        }
        return ctx.error("expected a whole number");
    }
};

template <class F>
struct FieldReader<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static Status read(F& out, const Json& j, FieldContext& ctx) {
        if (!j.is_number()) return ctx.error("expected a number");
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<F>::max())) {
            return ctx.error("number out of range");
        }
        out = static_cast<F>(v);
        return Status::Ok();
    }
};

template <>
struct FieldReader<std::string> {
    static Status read(std::string& out, const Json& j, FieldContext& ctx) {
        if (!j.is_string()) return ctx.error("expected a text in double quotes");
        out = j.get<std::string>();
        return Status::Ok();
    }
};

template <>
struct FieldReader<Vec3> {
    static Status read(Vec3& out, const Json& j, FieldContext& ctx) {
        if (!j.is_array() || j.size() != 3) return ctx.error("expected [x, y, z]");
        for (std::size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number()) return ctx.error("expected [x, y, z] of numbers");
            const double v = j[i].get<double>();
            if (!std::isfinite(v) || std::abs(v) > 1e30) return ctx.error("number out of range");
            out[static_cast<int>(i)] = static_cast<float>(v);
        }
        return Status::Ok();
    }
};

// A rotation is written as Euler degrees [x, y, z].
template <>
struct FieldReader<Quat> {
    static Status read(Quat& out, const Json& j, FieldContext& ctx) {
        Vec3 e{0.0f};
        if (Status s = FieldReader<Vec3>::read(e, j, ctx); !s.ok()) return s;
        out = eulerDegrees(e);
        return Status::Ok();
    }
};

// Object references: a path ("A/B", "." or "./Child"), {"template": "name"}, or null.
template <>
struct FieldReader<Ref<GameObject>> {
    static Status read(Ref<GameObject>& out, const Json& j, FieldContext& ctx);
};

// Component references: the first component of that type on the object at the path.
template <class T>
struct FieldReader<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static Status read(Ref<T>& out, const Json& j, FieldContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return Status::Ok();
        }
        if (j.is_object() && j.contains("template")) {
            if (!j["template"].is_string()) return ctx.error("\"template\" must be a template name");
            auto t = ctx.templateObject(j["template"].get<std::string>());
            if (!t) return t.status();
            return assign(out, *t.value(), ctx.where());
        }
        if (!j.is_string()) return ctx.error("expected an object path or null");
        ctx.deferObject(j.get<std::string>(), &assignFound, &out);
        return Status::Ok();
    }

private:
    static Status assign(Ref<T>& out, GameObject& o, const std::string& where) {
        T* c = o.GetComponent<T>();
        if (!c) return Status::Error(where + ": object \"" + o.path() + "\" has no component of the needed type");
        out = Ref<T>(c);
        return Status::Ok();
    }
    static Status assignFound(void* reference, GameObject& o, const std::string& where) {
        return assign(*static_cast<Ref<T>*>(reference), o, where);
    }
};

template <class M>
struct FieldReader<std::vector<M>> {
    static Status read(std::vector<M>& out, const Json& j, FieldContext& ctx) {
        if (!j.is_array()) return ctx.error("expected a list [ ... ]");
        out.clear();
        out.resize(j.size()); // element addresses stay put: deferred references point at them
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (Status s = FieldReader<M>::read(out[i], j[i], ctx); !s.ok()) return s;
        }
        return Status::Ok();
    }
};

// After a copy, a reference into the copied tree must point at the copy.
template <class M>
struct RefRemap {
    static constexpr bool kActive = false;
    static void apply(M&, const CopyMap&) {}
};
template <class T>
struct RefRemap<Ref<T>> {
    static constexpr bool kActive = true;
    static void apply(Ref<T>& r, const CopyMap& map) {
        Object* o = r.resolve();
        if (!o) return;
        auto it = map.find(o);
        if (it != map.end()) r = Ref<T>(static_cast<T*>(it->second));
    }
};
template <class M>
struct RefRemap<std::vector<M>> {
    static constexpr bool kActive = RefRemap<M>::kActive;
    static void apply(std::vector<M>& v, const CopyMap& map) {
        for (M& m : v) RefRemap<M>::apply(m, map);
    }
};

template <class T>
class Fields;

// A few bytes that keep one trivially copyable value (a pointer to a member, a function
// pointer) for the function that knows its type: copied in and out whole, so the value is
// never read as another type.
class BoundValue {
public:
    template <class V>
    void set(const V& value) {
        static_assert(std::is_trivially_copyable_v<V> && sizeof(V) <= kBytes, "BoundValue: a value it cannot keep");
        std::memcpy(bytes_, &value, sizeof(V));
    }
    template <class V>
    V get() const {
        static_assert(std::is_trivially_copyable_v<V> && sizeof(V) <= kBytes, "BoundValue: a value it cannot keep");
        V value{};
        std::memcpy(&value, bytes_, sizeof(V));
        return value;
    }

private:
    // A pointer to a member function is the largest kept (two words on common ABIs).
    static constexpr std::size_t kBytes = sizeof(void (Component::*)()) > 2 * sizeof(void (*)())
                                              ? sizeof(void (Component::*)())
                                              : 2 * sizeof(void (*)());
    alignas(void*) unsigned char bytes_[kBytes] = {};
};

// One field a scene file may set on a component class, made by Fields<T>: plain functions
// made for its class and member, which find the member through the value they keep.
class FieldBinding {
public:
    std::string name;

    Status read(Component& c, const Json& j, FieldContext& ctx) const { return read_(*this, c, j, ctx); }
    // After a copy: a reference the field holds into the copied tree points at the copy
    // (nothing for plain values).
    void remap(Component& c, const CopyMap& map) const {
        if (remap_) remap_(*this, c, map);
    }
    // Whether the field's value can be read as a number (read-only: sessions and tools look
    // at it), and that value.
    bool hasNumber() const { return number_ != nullptr; }
    double number(const Component& c) const { return number_(*this, c); }

private:
    template <class T>
    friend class Fields;
    using ReadFn = Status (*)(const FieldBinding&, Component&, const Json&, FieldContext&);
    using RemapFn = void (*)(const FieldBinding&, Component&, const CopyMap&);
    using NumberFn = double (*)(const FieldBinding&, const Component&);

    FieldBinding(const char* fieldName, ReadFn reader) : name(fieldName), read_(reader) {}

    ReadFn read_;
    RemapFn remap_ = nullptr;
    NumberFn number_ = nullptr;
    BoundValue target_; // the member pointer, or the class's own functions
};

// An operation that a scene may bind to a control or an event ("onClick" of a button),
// with at most one argument written in the scene.
class MethodBinding {
public:
    std::string name;
    // Checks the scene's argument when the file loads, so a bad call is reported there.
    Status (*check)(const Json& argument, FieldContext& ctx);

    void call(Component& c, const Json& argument) const { call_(*this, c, argument); }

private:
    template <class T>
    friend class Fields;
    using CallFn = void (*)(const MethodBinding&, Component&, const Json&);

    MethodBinding(const char* methodName, Status (*checker)(const Json&, FieldContext&), CallFn caller)
        : name(methodName), check(checker), call_(caller) {}

    static Status checkNoArgument(const Json& j, FieldContext& ctx) {
        return j.is_null() ? Status::Ok() : ctx.error("this operation takes no argument");
    }
    template <class Arg>
    static Status checkArgument(const Json& j, FieldContext& ctx) {
        Arg probe{};
        return FieldReader<Arg>::read(probe, j, ctx);
    }

    CallFn call_;
    BoundValue fn_; // the member function
};

// A check of a whole component once a file's fields are read (Fields::check): the class's
// own function, called through one made for its class.
class ComponentCheck {
public:
    explicit operator bool() const { return run_ != nullptr; }
    Status operator()(const Component& c, const GameObject& owner, FieldContext& ctx) const {
        return run_(*this, c, owner, ctx);
    }

private:
    template <class T>
    friend class Fields;
    Status (*run_)(const ComponentCheck&, const Component&, const GameObject&, FieldContext&) = nullptr;
    BoundValue fn_;
};

// The binding table a component class declares once:
//   static void Describe(Fields<Target>& f) {
//       f.field("health", &Target::health).field("healthBar", &Target::healthBar);
//   }
template <class T>
class Fields {
public:
    template <class M>
    Fields& field(const char* name, M T::*member) {
        FieldBinding b(name, &readMember<M>);
        b.target_.set(member);
        if constexpr (RefRemap<M>::kActive) b.remap_ = &remapMember<M>;
        if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) b.number_ = &memberNumber<M>;
        bindings.push_back(std::move(b));
        return *this;
    }
    // A field read by the class's own function (a derived setting, a value with a unit).
    // With `number`, the field's value can be read back as a number.
    using CustomRead = Status (*)(T&, const Json&, FieldContext&);
    using CustomNumber = double (*)(const T&);
    Fields& custom(const char* name, CustomRead read, CustomNumber number = nullptr) {
        FieldBinding b(name, &readCustom);
        b.target_.set(Custom{read, number});
        if (number) b.number_ = &customNumber;
        bindings.push_back(std::move(b));
        return *this;
    }

    // A check of the whole component once the file's fields are read, with the object that
    // carries it (its name and tag as the file gives them): a component the file sets up so
    // that it cannot work is reported with the file, as a bad field is.
    using CheckFn = Status (*)(const T&, const GameObject&, FieldContext&);
    Fields& check(CheckFn fn) {
        checker.run_ = &runCheck;
        checker.fn_.set(fn);
        return *this;
    }

    // An operation scenes may call: no argument, or one argument of a field type.
    Fields& method(const char* name, void (T::*fn)()) {
        MethodBinding m(name, &MethodBinding::checkNoArgument, &callMethod);
        m.fn_.set(fn);
        methods.push_back(std::move(m));
        return *this;
    }
    template <class A>
    Fields& method(const char* name, void (T::*fn)(A)) {
        using Arg = std::remove_cv_t<std::remove_reference_t<A>>;
        MethodBinding m(name, &MethodBinding::checkArgument<Arg>, &callMethodWith<A>);
        m.fn_.set(fn);
        methods.push_back(std::move(m));
        return *this;
    }

    std::vector<FieldBinding> bindings;
    std::vector<MethodBinding> methods;
    ComponentCheck checker; // may be empty

private:
    struct Custom {
        CustomRead read;
        CustomNumber number;
    };

    template <class M>
    static Status readMember(const FieldBinding& b, Component& c, const Json& j, FieldContext& ctx) {
        return FieldReader<M>::read(static_cast<T&>(c).*b.target_.get<M T::*>(), j, ctx);
    }
    template <class M>
    static void remapMember(const FieldBinding& b, Component& c, const CopyMap& map) {
        RefRemap<M>::apply(static_cast<T&>(c).*b.target_.get<M T::*>(), map);
    }
    template <class M>
    static double memberNumber(const FieldBinding& b, const Component& c) {
        return static_cast<double>(static_cast<const T&>(c).*b.target_.get<M T::*>());
    }
    static Status readCustom(const FieldBinding& b, Component& c, const Json& j, FieldContext& ctx) {
        return b.target_.get<Custom>().read(static_cast<T&>(c), j, ctx);
    }
    static double customNumber(const FieldBinding& b, const Component& c) {
        return b.target_.get<Custom>().number(static_cast<const T&>(c));
    }
    static Status runCheck(const ComponentCheck& check, const Component& c, const GameObject& owner, FieldContext& ctx) {
        return check.fn_.get<CheckFn>()(static_cast<const T&>(c), owner, ctx);
    }
    static void callMethod(const MethodBinding& m, Component& c, const Json&) {
        (static_cast<T&>(c).*m.fn_.get<void (T::*)()>())();
    }
    template <class A>
    static void callMethodWith(const MethodBinding& m, Component& c, const Json& j) {
        using Arg = std::remove_cv_t<std::remove_reference_t<A>>;
        Arg value{};
        FieldContext quiet(c.engine(), nullptr, "");
        if (FieldReader<Arg>::read(value, j, quiet).ok()) (static_cast<T&>(c).*m.fn_.get<void (T::*)(A)>())(value);
    }
};

} // namespace zt
