#pragma once
#include <cstdint>
#include <string>

#include "flow/SceneIndex.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

class AudioSource;
class Engine;

// Build indices and scene names the menu screens load.
namespace MenuScenes = SceneIndex;

// A button click: one shot of `clip` on `source`; nothing without a source.
void playClick(const Ref<AudioSource>& source, const AudioClipRef& clip);

// The level an end screen's play-again (offset 0) or next-level (offset 1) button loads.
struct LevelTarget {
    std::int32_t buildIndex = MenuScenes::kFirstLevel;
    // The stored last level was used (so the screen records it).
    bool fromStore = false;
};
// The stored last level plus `offset` when the store has one and that index is a scene of
// the build; level 1 otherwise (no store, no key, or a damaged value: not a decimal number,
// or naming no scene).
LevelTarget lastPlayedTarget(Engine& engine, std::int32_t offset);

// The level number written in a caption: decimal digits only, within int32. False for
// anything else (empty, spaces, signs, letters, too large).
bool parseLevelNumber(const std::string& text, std::int32_t& out);

} // namespace zt
