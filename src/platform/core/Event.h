#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace zt {

using SubscriptionId = std::uint64_t;

// An ordered list of callbacks. Delivery walks a snapshot taken when it starts: a handler
// subscribed during a delivery is not called for it, one removed during it is not called
// after its removal. A handler bound to an owner is dropped once the owner is destroyed.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) { return add(RefBase{}, false, std::move(handler)); }
    SubscriptionId Subscribe(const Object& owner, Handler handler) {
        return add(RefBase{&owner}, true, std::move(handler));
    }
    void Unsubscribe(SubscriptionId id) {
        auto it = std::find_if(subs_.begin(), subs_.end(), [id](const Sub& s) { return s.id == id; });
        if (it != subs_.end()) it->removed = true;
        if (depth_ == 0) compact();
    }
    void Clear() {
        for (Sub& s : subs_) s.removed = true;
        if (depth_ == 0) compact();
    }
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(subs_.begin(), subs_.end(), [](const Sub& s) { return live(s); }));
    }

    void Invoke(Args... args) {
        // Indices stay valid during delivery: entries are only appended or flagged.
        const std::size_t count = subs_.size();
        ++depth_;
        for (std::size_t i = 0; i < count; ++i) {
            if (!live(subs_[i])) continue;
            Handler h = subs_[i].handler; // a handler may unsubscribe itself
            h(args...);
        }
        --depth_;
        if (depth_ == 0) compact();
    }

private:
    struct Sub {
        SubscriptionId id;
        RefBase owner;
        bool owned;
        bool removed;
        Handler handler;
    };
    static bool live(const Sub& s) { return !s.removed && (!s.owned || s.owner.resolve() != nullptr); }

    SubscriptionId add(RefBase owner, bool owned, Handler handler) {
        const SubscriptionId id = ++nextId_;
        subs_.push_back(Sub{id, owner, owned, false, std::move(handler)});
        return id;
    }
    void compact() {
        subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [](const Sub& s) { return !live(s); }), subs_.end());
    }

    std::vector<Sub> subs_;
    SubscriptionId nextId_ = 0;
    int depth_ = 0;
};

} // namespace zt
