#pragma once
#include <string>

#include "platform/store/PrefCipher.h"

namespace zt {

// The per-install secret of a store that has no key setting: 32 random bytes in a file only its
// owner may read (mode 0600). A new file is written whole under a temporary name and then linked
// into place, so no reader ever sees part of a key, and of two processes making it at once
// both end up with the one that landed.
class PrefKeyFile {
public:
    enum class State {
        Read,    // an existing key
        Made,    // there was none; a new one was written
        Damaged, // a file that is not a key (wrong size); left where it is
        Failed,  // the file could not be read or made; left where it is
    };
    struct Outcome {
        State state = State::Failed;
        PrefCipher::Secret secret{};
        std::string problem; // to follow the file's name in a sentence
    };
    static Outcome ReadOrMake(const std::string& path);
};

} // namespace zt
