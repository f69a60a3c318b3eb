#pragma once
#include <string>

namespace zt {

// The folder the game reads its data from (build.json, scenes/, templates/, animators/).
// The first that applies wins:
//   1. --assets DIR
//   2. the ZEDTOWN_ASSETS setting
//   3. share/zedtown beside the executable's folder (bin/../share/zedtown) when it holds
//      build.json: an installed or unpacked copy runs from anywhere
//   4. the data folder of the source tree the game was built from
// The answer is an absolute path, so every load message names the folder actually read.
class AssetFolder {
public:
    struct Choices {
        std::string option;      // --assets DIR; empty when not given
        std::string environment; // ZEDTOWN_ASSETS; empty when not set
        std::string executable;  // the running program's file; empty when unknown
        std::string sourceTree;  // the source tree's data folder
    };

    static std::string choose(const Choices& choices);
    // This run's choices: the option, the environment, /proc/self/exe and the built-in tree.
    static Choices ofThisRun(const std::string& option);
    static std::string find(const std::string& option) { return choose(ofThisRun(option)); }
    // bin/../share/zedtown for an executable at `executable`; empty when that is empty.
    static std::string installedFor(const std::string& executable);
};

} // namespace zt
