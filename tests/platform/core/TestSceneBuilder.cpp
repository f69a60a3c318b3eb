/*
 * Counts a build of the entry's index before looking up its function, so an index without one is
 * counted too and yields no roots.
 */
#include "TestSceneBuilder.h"

namespace zt::coretest {

int TestSceneBuilder::buildCount(int buildIndex) const {
    auto it = builds_.find(buildIndex);
    return it == builds_.end() ? 0 : it->second;
}

Result<TestSceneBuilder::Roots> TestSceneBuilder::build(Engine& engine, const SceneEntry& entry) {
    ++builds_[entry.buildIndex];
    auto it = scenes_.find(entry.buildIndex);
    if (it == scenes_.end()) return Roots{}; // a scene with nothing in it
    return it->second(engine);
}

} // namespace zt::coretest
