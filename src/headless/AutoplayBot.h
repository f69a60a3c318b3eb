#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace zt {

class GameRuntime;

// The autoplay bot: plays a run of levels from wherever the game stands (normally the main
// menu just started) as a player would. It moves between screens by pressing their buttons
// by name, plays each level with an AutoplayShooter, buys weapons in the shop between levels
// when the gold shown covers them, and writes one line per level and a summary.
//
// Exit codes of run(): 0 every level asked for was played (won or lost), 1 the bot could
// not get into a level or out of one (the reason is written to `err`).
class AutoplayBot {
public:
    struct Settings {
        int firstLevel = 1;
        int lastLevel = 14;
        // A level still going after this much game time is counted lost.
        double levelLimitSeconds = 15.0 * 60.0;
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
    };

    AutoplayBot(GameRuntime& game, std::ostream& out, std::ostream& err, Settings settings)
        : game_(game), out_(out), err_(err), settings_(settings) {}

    int run();

    const std::vector<LevelResult>& results() const { return results_; }
    // "level 3: won, 74.2 game s, gold 21, shots 9, hits 7, wall 0.21 s" (and a note).
    static std::string describe(const LevelResult& r);

    // The shop's prices as its captions show them, slots 1 to 4 in carousel order.
    static constexpr std::int32_t kPrices[4] = {1000, 2000, 3000, 4000};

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

    GameRuntime& game_;
    std::ostream& out_;
    std::ostream& err_;
    Settings settings_;
    std::vector<LevelResult> results_;
    std::string lastGold_;
    bool bought_[4] = {false, false, false, false};
    int lastPlayed_ = 0;
    bool lastWon_ = false;
};

} // namespace zt
