#pragma once
#include <memory>
#include <vector>

#include "platform/media/AudioClip.h"

namespace zt {

class ClipBank;

// The game's sounds, made by code so the game ships no audio files. Each is short and
// recognisable: the weapons' shots (under their rows' clip names), the reload, the zombie's
// scream, explosions, the van's horn, the train, the button click, the end jingles and two
// music loops (menu and suspense). docs/audio.md lists them.
class GameClips {
public:
    // Listed once per process on first use and shared from then on (the clips are
    // immutable); each clip's sound is made the first time it is played or measured.
    static const std::vector<std::shared_ptr<const AudioClip>>& all();
    // Gives the bank every clip of the game.
    static void addTo(ClipBank& bank);
    // A bank holding every clip of the game (the running game's, a test's).
    static std::unique_ptr<ClipBank> makeBank();
};

} // namespace zt
