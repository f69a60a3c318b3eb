#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

// The built-in sounds, by name: the clips the game gives it (made by code, so no audio file
// ships; docs/audio.md lists the game's). It holds what it is given and nothing else.
class ClipBank : public EngineModule {
public:

    // The clip of that name; an empty ref when there is none (plays nothing).
    AudioClipRef find(const std::string& name) const;
    bool contains(const std::string& name) const { return clips_.count(name) != 0; }
    // Adds a clip or replaces the one of the same name.
    void add(std::shared_ptr<const AudioClip> clip);
    // Sorted.
    std::vector<std::string> names() const;
    // Makes the first clip, by name, whose maker has yet to run (AudioClip); false when
    // every clip is made.
    bool makeNext() const;

    // A clip by name through the engine's bank, as the game loads its clips at creation:
    // empty when there is no bank or no such clip.
    static AudioClipRef Load(const Engine& engine, const std::string& name);

private:
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

} // namespace zt
