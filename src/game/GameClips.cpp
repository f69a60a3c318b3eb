#include "game/GameClips.h"

#include <functional>

#include "combat/Gun.h"
#include "flow/HumanLossCue.h"
#include "game/WeaponRows.h"
#include "platform/media/ClipBank.h"
#include "platform/media/ClipSynthesis.h"

namespace zt {

namespace {

using namespace ClipSynthesis;

// A weapon's shot is made under the clip name of its row.
std::string shotClipOf(const char* weaponKey) { return WeaponRows::row(weaponKey)->shotClip; }

// A shot: a crack of noise, a body of filtered noise and a falling thump.
AudioClip gunshot(const std::string& name, double seconds, double crackBright, double bodyDecay, double thumpFrom,
                  double thumpTo, std::uint32_t seed) {
    Buffer b(seconds);
    b.add(NoiseBurst{0.0, 0.012, 1.0f, 1.0, hit(0.0, 0.004), seed});
    b.add(NoiseBurst{0.0, seconds, 0.9f, crackBright, hit(bodyDecay, 0.05), seed * 7u + 3u});
    b.add(Tone{0.0, seconds * 0.8, thumpFrom, thumpTo, 0.8f, Wave::Sine, hit(bodyDecay * 1.3, 0.03)});
    return b.finish(name, 0.95f);
}

AudioClip sniper(const std::string& name) {
    Buffer b(1.3);
    b.add(NoiseBurst{0.0, 0.01, 1.0f, 1.0, hit(0.0, 0.003), 91u});
    b.add(NoiseBurst{0.0, 0.5, 1.0f, 0.8, hit(28.0, 0.05), 92u});
    b.add(Tone{0.0, 0.9, 95.0, 32.0, 0.9f, Wave::Sine, hit(5.0, 0.1)});
    // The shot's echo off the town, twice.
    b.add(NoiseBurst{0.28, 0.5, 0.35f, 0.25, hit(9.0, 0.1), 93u});
    b.add(NoiseBurst{0.62, 0.6, 0.15f, 0.15, hit(7.0, 0.2), 94u});
    return b.finish(name, 0.95f);
}

AudioClip reload(const std::string& name) {
    Buffer b(0.95);
    // Magazine out, magazine in, slide racked: three metallic clicks.
    const double clicks[] = {0.03, 0.42, 0.74};
    std::uint32_t seed = 11u;
    for (double at : clicks) {
        b.add(NoiseBurst{at, 0.03, 0.7f, 0.9, hit(160.0, 0.005), seed++});
        b.add(Tone{at, 0.12, 2400.0, 2300.0, 0.3f, Wave::Sine, hit(45.0)});
        b.add(Tone{at, 0.1, 1650.0, 1600.0, 0.22f, Wave::Triangle, hit(60.0)});
    }
    b.add(NoiseBurst{0.55, 0.17, 0.18f, 0.2, note(0.0, 0.05, 0.04), 19u});
    return b.finish(name, 0.9f);
}

AudioClip scream(const std::string& name) {
    Buffer b(1.4);
    const Envelope shape{0.08, 0.4, 0.45};
    b.add(Tone{0.0, 1.4, 175.0, 105.0, 0.55f, Wave::Saw, shape, 7.0, 0.07});
    b.add(Tone{0.0, 1.4, 262.0, 158.0, 0.3f, Wave::Saw, shape, 5.5, 0.09});
    b.add(NoiseBurst{0.0, 1.4, 0.3f, 0.25, shape, 23u});
    return b.finish(name, 0.9f);
}

AudioClip headShot(const std::string& name) {
    Buffer b(0.4);
    b.add(Tone{0.0, 0.05, 1300.0, 900.0, 0.35f, Wave::Triangle, hit(50.0, 0.01)});
    b.add(NoiseBurst{0.0, 0.4, 0.9f, 0.22, hit(13.0, 0.05), 31u});
    b.add(Tone{0.0, 0.3, 95.0, 45.0, 0.7f, Wave::Sine, hit(12.0)});
    return b.finish(name, 0.9f);
}

AudioClip explosion(const std::string& name) {
    Buffer b(2.2);
    b.add(NoiseBurst{0.0, 0.15, 1.0f, 0.6, hit(18.0, 0.02), 41u});
    b.add(NoiseBurst{0.0, 2.2, 1.0f, 0.06, Envelope{0.01, 2.2, 0.3}, 42u});
    b.add(Tone{0.0, 1.6, 62.0, 28.0, 0.9f, Wave::Sine, Envelope{0.005, 2.6, 0.2}});
    return b.finish(name, 0.95f);
}

AudioClip vanHorn(const std::string& name) {
    Buffer b(0.9);
    // Honk, honk: two tones a third apart.
    for (double at : {0.0, 0.42}) {
        const double len = at == 0.0 ? 0.3 : 0.45;
        b.add(Tone{at, len, 392.0, 392.0, 0.4f, Wave::Square, note(0.0, 0.06, 0.015)});
        b.add(Tone{at, len, 494.0, 494.0, 0.4f, Wave::Square, note(0.0, 0.06, 0.015)});
    }
    return b.finish(name, 0.8f);
}

AudioClip train(const std::string& name) {
    Buffer b(3.0);
    for (double f : {311.1, 370.0, 466.2}) b.add(Tone{0.0, 1.7, f, f * 0.985, 0.25f, Wave::Square, note(0.0, 0.35, 0.12)});
    std::uint32_t seed = 51u;
    for (double at = 0.0; at < 2.9; at += 0.25) {
        b.add(NoiseBurst{at, 0.2, 0.3f, 0.3, hit(18.0, 0.03), seed++});
    }
    return b.finish(name, 0.85f);
}

AudioClip click(const std::string& name) {
    Buffer b(0.06);
    b.add(NoiseBurst{0.0, 0.004, 0.6f, 1.0, hit(0.0, 0.002), 61u});
    b.add(Tone{0.0, 0.06, 1800.0, 1500.0, 0.6f, Wave::Sine, hit(110.0, 0.01)});
    return b.finish(name, 0.7f);
}

AudioClip winJingle(const std::string& name) {
    Buffer b(1.4);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) {
        const double at = 0.15 * i;
        const double len = i == 3 ? 1.4 - at : 0.2;
        b.add(Tone{at, len, notes[i], notes[i], 0.45f, Wave::Triangle, note(i == 3 ? 2.5 : 6.0)});
        b.add(Tone{at, len, notes[i] * 2.0, notes[i] * 2.0, 0.12f, Wave::Sine, note(i == 3 ? 3.0 : 8.0)});
    }
    return b.finish(name, 0.8f);
}

AudioClip loseJingle(const std::string& name) {
    Buffer b(1.7);
    const double notes[] = {392.0, 370.0, 349.2, 329.6};
    for (int i = 0; i < 4; ++i) {
        const double at = 0.3 * i;
        const double len = i == 3 ? 1.7 - at : 0.32;
        const double end = i == 3 ? notes[i] * 0.94 : notes[i]; // the last note sags
        b.add(Tone{at, len, notes[i], end, 0.4f, Wave::Square, note(i == 3 ? 1.5 : 3.0, 0.08)});
    }
    return b.finish(name, 0.75f);
}

// A person lost: a short alarm, two falling bell tones over a dull thud, unlike every
// shot and both jingles, so it reads at once through the din of a level.
AudioClip humanLost(const std::string& name) {
    Buffer b(0.75);
    b.add(Tone{0.0, 0.3, 880.0, 740.0, 0.45f, Wave::Triangle, note(6.0, 0.04, 0.005)});
    b.add(Tone{0.0, 0.3, 1760.0, 1480.0, 0.12f, Wave::Sine, note(9.0, 0.04, 0.005)});
    b.add(Tone{0.28, 0.47, 587.33, 440.0, 0.5f, Wave::Triangle, note(3.5, 0.1, 0.005)});
    b.add(Tone{0.28, 0.47, 1174.66, 880.0, 0.12f, Wave::Sine, note(5.0, 0.1, 0.005)});
    b.add(Tone{0.0, 0.25, 90.0, 45.0, 0.5f, Wave::Sine, hit(14.0)});
    return b.finish(name, 0.85f);
}

// Four seconds at 120 beats a minute, A minor: a bass note per beat pair, an arpeggio in
// eighths and a soft kick on the beat. It loops seamlessly: every note ends in the bar.
AudioClip menuMusic(const std::string& name) {
    Buffer b(4.0);
    struct Chord {
        double bass;
        double arp[4];
    };
    const Chord chords[] = {
        {110.0, {440.0, 523.25, 659.25, 523.25}}, // Am
        {110.0, {440.0, 523.25, 659.25, 783.99}}, // Am
        {87.31, {349.23, 440.0, 523.25, 440.0}},  // F
        {98.0, {392.0, 493.88, 587.33, 493.88}},  // G
    };
    for (int c = 0; c < 4; ++c) {
        const double bar = c * 1.0;
        b.add(Tone{bar, 0.95, chords[c].bass, chords[c].bass, 0.45f, Wave::Triangle, note(1.2, 0.1)});
        for (int k = 0; k < 4; ++k) {
            const double f = chords[c].arp[k];
            b.add(Tone{bar + 0.25 * k, 0.24, f, f, 0.25f, Wave::Triangle, note(7.0, 0.04)});
        }
        for (int beat = 0; beat < 2; ++beat) {
            b.add(Tone{bar + 0.5 * beat, 0.18, 120.0, 50.0, 0.35f, Wave::Sine, hit(16.0)});
        }
    }
    return b.finish(name, 0.55f);
}

// Six seconds of dread: a low drone beating against a near note, a slow heartbeat and a
// thin high tone that wavers between two neighbours. The drones fit whole cycles into
// the loop, so the seam cannot click.
AudioClip levelMusic(const std::string& name) {
    Buffer b(6.0);
    const Envelope steady{0.0, 0.0, 0.0};
    b.add(Tone{0.0, 6.0, 55.0, 55.0, 0.3f, Wave::Sine, steady});
    b.add(Tone{0.0, 6.0, 350.0 / 6.0, 350.0 / 6.0, 0.22f, Wave::Triangle, steady});
    for (double beat = 0.0; beat < 6.0; beat += 1.5) {
        b.add(Tone{beat, 0.25, 75.0, 40.0, 0.6f, Wave::Sine, hit(16.0)});
        b.add(Tone{beat + 0.28, 0.25, 68.0, 38.0, 0.45f, Wave::Sine, hit(18.0)});
    }
    b.add(Tone{0.0, 3.0, 659.25, 659.25, 0.08f, Wave::Sine, note(0.0, 0.8, 0.8), 0.3, 0.01});
    b.add(Tone{3.0, 3.0, 698.46, 698.46, 0.08f, Wave::Sine, note(0.0, 0.8, 0.8), 0.3, 0.01});
    return b.finish(name, 0.5f);
}

// Each clip by its name and what makes it.
struct Maker {
    std::string name;
    std::function<AudioClip(const std::string&)> make;
};

std::vector<Maker> makers() {
    return {
        {shotClipOf(WeaponKeys::kPistol), [](const std::string& n) { return gunshot(n, 0.35, 0.6, 18.0, 170.0, 55.0, 71u); }},
        {shotClipOf(WeaponKeys::kShotgun870), [](const std::string& n) { return gunshot(n, 0.65, 0.35, 8.0, 115.0, 38.0, 72u); }},
        {shotClipOf(WeaponKeys::kAk47), [](const std::string& n) { return gunshot(n, 0.3, 0.5, 22.0, 220.0, 70.0, 73u); }},
        {shotClipOf(WeaponKeys::kM4), [](const std::string& n) { return gunshot(n, 0.26, 0.75, 27.0, 260.0, 90.0, 74u); }},
        {shotClipOf(WeaponKeys::kL96), sniper},
        {Gun::kReloadClip, reload},
        {"zombie_scream", scream},
        {"head_shot", headShot},
        {"explosion", explosion},
        {"van_horn", vanHorn},
        {"train", train},
        {"click", click},
        {"win_jingle", winJingle},
        {"lose_jingle", loseJingle},
        {HumanLossCue::kClip, humanLost},
        {"menu_music", menuMusic},
        {"level_music", levelMusic},
    };
}

} // namespace

const std::vector<std::shared_ptr<const AudioClip>>& GameClips::all() {
    static const std::vector<std::shared_ptr<const AudioClip>> clips = [] {
        std::vector<std::shared_ptr<const AudioClip>> out;
        // Each is made when first played (or measured): the game starts without waiting
        // for sounds it may not play for a while.
        for (auto& m : makers()) {
            out.push_back(std::make_shared<const AudioClip>(m.name, [m] { return m.make(m.name); }));
        }
        return out;
    }();
    return clips;
}

void GameClips::addTo(ClipBank& bank) {
    for (const auto& clip : all()) bank.add(clip);
}

std::unique_ptr<ClipBank> GameClips::makeBank() {
    auto bank = std::make_unique<ClipBank>();
    addTo(*bank);
    return bank;
}

} // namespace zt
