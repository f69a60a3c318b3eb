#include "RecordingComponent.h"

#include "platform/core/GameObject.h"

namespace zt::coretest {

void RecordingComponent::note(const std::string& what) const {
    if (log) log->push_back(gameObject().name() + "." + what);
}

Routine RecordingComponent::EveryFrame() {
    for (;;) {
        note("Routine");
        co_await NextFrame{};
    }
}

void RecordingComponent::handle(const std::string& handler) {
    note(handler);
    if (auto it = on.find(handler); it != on.end() && it->second) {
        // Copy: the action may replace the actions of this very component.
        Action action = it->second;
        action(*this);
    }
}

} // namespace zt::coretest
