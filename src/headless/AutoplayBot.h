#pragma once
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "flow/SceneIndex.h"
#include "game/WeaponRows.h"
#include "platform/core/FrameProfile.h"

namespace zt {

class GameRuntime;

// The autoplay bot: plays a run of levels from wherever the game stands (normally the main
// menu just started) as a player would. It moves between screens by pressing their buttons
// by name, plays each level with an AutoplayShooter, buys weapons in the shop between levels
// when the gold shown covers them, and writes one line per level and a summary.
//
// A soak plays the run of levels several rounds in a row on one game and one store: from
// the end screen of the run's last level the bot goes back to its first level through the
// menus, as a player starting over would, and after each round it writes a line with the
// process's peak and resident memory. Level and round lines end with the engine's frame
// profile over their frames: the mean frame and its phases (FrameProfile::perFrame).
//
// Exit codes of run(): 0 every level asked for was played (won or lost), 1 the bot could
// not get into a level or out of one (the reason is written to `err`).
class AutoplayBot {
public:
    // How the bot plays a level: shooting at once (the instant pace), at a person's pace, or
    // not at all, the level left to itself until it is lost (idle).
    enum class Play { Instant, Human, Idle };

    struct Settings {
        int firstLevel = SceneIndex::kFirstLevel;
        int lastLevel = SceneIndex::kLastLevel;
        // A level still going after this much game time is counted lost.
        double levelLimitSeconds = 15.0 * 60.0;
        // How many times the run firstLevel..lastLevel is played in a row.
        int rounds = 1;
        // Above 0: the levels played in all, going round the run as often as that takes
        // (the last round may stop part way); `rounds` is then not used.
        long long levelCount = 0;
        Play play = Play::Instant;
        // At a person's pace: the seed of the spread of the presses.
        std::uint64_t seed = 0;
    };

    struct LevelResult {
        int level = 0;
        bool won = false;
        bool timedOut = false;
        double gameSeconds = 0.0; // from the level's first frame to its end screen
        double wallSeconds = 0.0;
        std::string gold;         // the gold label as last shown in the level
        std::int32_t shots = 0;   // presses of fire
        std::int32_t hits = 0;    // presses that felled the zombie aimed at
        std::int32_t held = 0;    // looks at a zombie that ended in no press: a human in the way
        std::string weapon;       // the weapon the bot fought with
        // At a person's pace and idle (else -1): the humans shown when the level began and
        // those still alive at its end (none for a level lost).
        std::int32_t humansAtStart = -1;
        std::int32_t humansSaved = -1;
        float fastestTurn = 0.0f; // degrees per second, at a person's pace
        FramePhases phases;       // the engine's time over the level's frames, phase by phase
        std::uint64_t frames = 0; // frames ticked from its first to its end screen
    };

    // What one round left behind: its levels and the process's memory at its end.
    struct RoundResult {
        int round = 0;
        int played = 0;
        int won = 0;
        double gameSeconds = 0.0;
        double wallSeconds = 0.0;
        long long peakKb = -1;     // getrusage's ru_maxrss so far; -1 when unknown
        long long residentKb = -1; // resident set size now (/proc/self/statm); -1 when unknown
        long long heapKb = -1;     // allocated and not freed (the C library's count); -1 when unknown
        FramePhases phases;        // the engine's time over the round's frames, menus included
        std::uint64_t frames = 0;
    };

    AutoplayBot(GameRuntime& game, std::ostream& out, std::ostream& err, Settings settings)
        : game_(game), out_(out), err_(err), settings_(settings) {}

    int run();

    // The levels played, in order. A long soak keeps only the latest (at least kKeptResults),
    // so that the bot's own memory stays flat.
    const std::vector<LevelResult>& results() const { return results_; }
    // One entry per round begun, also for a single round; a long soak keeps only the latest
    // (at least kKeptRounds), and the summary still compares with the first.
    const std::vector<RoundResult>& rounds() const { return rounds_; }
    static constexpr std::size_t kKeptResults = 1000;
    static constexpr std::size_t kKeptRounds = 1000;
    // "level 3: won, 74.2 game s, gold 21, shots 9, hits 7, wall 0.21 s" (and a note); at a
    // person's pace and idle also ", saved 6 of 8 humans".
    static std::string describe(const LevelResult& r);
    // "round 2: levels 1-14: 14 played, 14 won, 0 lost, 43.0 game s, wall 0.20 s, peak 15.4 MB,
    // resident 15.6 MB, heap 1.3 MB".
    static std::string describe(const RoundResult& r, int firstLevel, int lastLevel);


private:
    int scene() const;
    void frame();
    // Runs frames until the active scene is no longer `from`; false after `seconds` of game
    // time (or as many frames while the game is paused) without a change.
    bool waitForSceneChange(int from, double seconds);
    // Presses the button of that name and waits for the screen to change.
    bool clickThrough(const std::string& button, std::string& why);
    bool reachLevel(int level, std::string& why);
    bool playLevel(int level, LevelResult& result, std::string& why);
    bool leaveLevel(int level, std::string& why);
    // From the win screen: to the shop and back to the main menu when the gold covers a
    // weapon not bought yet. False only when the way there or back failed.
    bool shopIfAffordable(std::string& why);
    std::int32_t shownGold() const;
    void endRound(RoundResult& round);
    std::string summary(double wallSeconds) const;

    GameRuntime& game_;
    std::ostream& out_;
    std::ostream& err_;
    Settings settings_;
    // Every level played, for the summary: the kept results are only the latest.
    struct Totals {
        long long played = 0;
        long long won = 0;
        double gameSeconds = 0.0;
        long long shots = 0;
        long long hits = 0;
        long long humansAtStart = 0;
        long long humansSaved = 0;
    };
    Totals totals_;
    std::vector<LevelResult> results_;
    std::vector<RoundResult> rounds_;
    RoundResult firstRound_;
    int roundsBegun_ = 0;
    long long peakSeenKb_ = -1;
    // The engine's profile totals as the round in play began.
    FramePhases roundPhasesStart_;
    std::uint64_t roundFramesStart_ = 0;
    std::string lastGold_;
    std::string lastHumans_;
    // The shop's slots the bot has bought (the weapons for sale, in carousel order).
    bool bought_[WeaponRows::soldCount()] = {};
    int lastPlayed_ = 0;
    bool lastWon_ = false;
};

} // namespace zt
