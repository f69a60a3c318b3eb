#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Result.h"
#include "platform/core/SceneManager.h"

namespace zt::coretest {

// A scene builder for runtime tests: each build index maps to a function that stages the
// scene's roots with engine.CreateTemplate (children with CreateObject under them) and hands
// them back, or fails. A failing function must leave nothing staged behind, as the loader does.
class TestSceneBuilder : public SceneBuilder {
public:
    using Roots = std::vector<GameObject*>;
    using BuildFn = std::function<Result<Roots>(Engine&)>;

    void set(int buildIndex, BuildFn fn) { scenes_[buildIndex] = std::move(fn); }
    // How many builds each index has had, failed ones included.
    int buildCount(int buildIndex) const;

    Result<Roots> build(Engine& engine, const SceneEntry& entry) override;

private:
    std::map<int, BuildFn> scenes_;
    std::map<int, int> builds_;
};

} // namespace zt::coretest
