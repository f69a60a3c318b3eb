#pragma once

namespace zt {

// The one listener of the game: a master volume over every sound and a pause that holds
// every playing sound where it is (sounds started while paused wait too). The game's
// sound setting switches both: on = volume 1, not paused; off = volume 0, paused.
struct AudioListener {
    float volume = 1.0f; // 0..1
    bool pause = false;

    friend bool operator==(const AudioListener&, const AudioListener&) = default;
};

} // namespace zt
