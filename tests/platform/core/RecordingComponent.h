#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace zt::coretest {

// Every handler call of the recording components, as "ObjectName.Handler", in call order.
using CallLog = std::vector<std::string>;

// Logs each handler it receives and then runs the test's action for that handler, if any:
//   rec.on["Update"] = [&](RecordingComponent& self) { self.engine().Destroy(other); };
// Copies (Instantiate) log into the same list and carry the same actions.
class RecordingComponent : public ComponentOf<RecordingComponent> {
public:
    using Action = std::function<void(RecordingComponent&)>;

    RecordingComponent() = default;
    explicit RecordingComponent(CallLog& sharedLog) : log(&sharedLog) {}

    CallLog* log = nullptr;
    std::map<std::string, Action> on;

    void Awake() override { handle("Awake"); }
    void Start() override { handle("Start"); }
    void FixedUpdate() override { handle("FixedUpdate"); }
    void Update() override { handle("Update"); }
    void OnDestroy() override { handle("OnDestroy"); }

    // Logs "ObjectName.what" from a routine or an action.
    void note(const std::string& what) const;
    // Logs "ObjectName.Routine" every frame, one entry per resumption, until stopped.
    Routine EveryFrame();
    // Logs "ObjectName.Ping": a method for delayed calls.
    void Ping() { note("Ping"); }

private:
    void handle(const std::string& handler);
};

// An engine service that logs its frame hooks, so the tests see where they fall.
class RecordingModule : public EngineModule {
public:
    explicit RecordingModule(CallLog& sharedLog) : log_(sharedLog) {}
    void beginFrame() override { log_.push_back("Module.beginFrame"); }
    void fixedStep(float /*dt*/) override { log_.push_back("Module.fixedStep"); }
    void afterFixedStep() override { log_.push_back("Module.afterFixedStep"); }
    void endFrame() override { log_.push_back("Module.endFrame"); }

private:
    CallLog& log_;
};

} // namespace zt::coretest
