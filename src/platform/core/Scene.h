#pragma once
#include <string>

namespace zt {

enum class LoadSceneMode { Single, Additive };

// One entry of the build list: data/build.json maps build indices to scene files.
struct SceneEntry {
    int buildIndex = -1;
    std::string name;
    std::string file; // relative to the data folder
};

// The running scene as the game sees it.
struct Scene {
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return buildIndex >= 0; }
};

// Progress of an asynchronous load. Progress rises to 0.9 while the scene loads; the
// scene then activates at the start of the next frame if activation is allowed, and the
// operation is done.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    int steps_ = 0;
    int buildIndex_ = -1;
};

} // namespace zt
