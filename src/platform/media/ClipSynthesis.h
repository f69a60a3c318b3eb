#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/media/AudioClip.h"

namespace zt {

// The game's sounds, made by code so the game ships no audio files. Each is short and
// recognisable: shots, the reload, the zombie's scream, explosions, the van's horn, the
// train, the button click, the end jingles and two music loops (menu and suspense).
namespace ClipSynthesis {

inline constexpr int kSampleRate = 22050;

// The names of the clips below, in the order they are made.
const std::vector<std::string>& names();

// Made once per process on first use and shared from then on (the clips are immutable).
const std::vector<std::shared_ptr<const AudioClip>>& gameClips();

} // namespace ClipSynthesis

} // namespace zt
