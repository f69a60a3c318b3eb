#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flow/SceneIndex.h"
#include "platform/core/Result.h"

namespace zt {

// What the player or a test asked for on the command line.
struct CommandLineOptions {
    bool help = false;
    bool headless = false;
    bool dev = false;
    std::optional<double> seconds;     // --seconds S
    std::string script;                // --script FILE
    std::string saveDir;               // --data-dir DIR (progress); empty: the user's data folder
    std::string assetsDir;             // --assets DIR (scenes, templates); empty: the built-in folder
    std::optional<std::uint64_t> seed; // --seed N
    std::string ads;                   // --ads SETTING
    bool autoplay = false;             // --autoplay: the bot plays
    int firstLevel = SceneIndex::kFirstLevel; // --levels A-B: the levels the bot plays, A to B
    int lastLevel = SceneIndex::kLastLevel;
    bool levelsGiven = false;
    int rounds = 1;                    // --rounds N: with --autoplay, play the levels N times in a row
    long long levelCount = 0;          // --level-count N: with --autoplay, N levels in all (0: rounds decide)
    bool roundsGiven = false;
    bool human = false;                // --human: with --autoplay, the bot plays at a person's pace
    bool idle = false;                 // --idle: with --autoplay, the bot shoots nothing: each level runs until lost
    std::string screenshot;            // --screenshot FILE: render one frame to a PNG and exit
    std::optional<int> scene;          // --scene N: with --screenshot, the scene to load first
    int width = 1280;                  // --size WxH: the window's (and its screenshots') size
    int height = 720;
    bool sizeGiven = false;
};

// Parses the arguments after the program name. A bad flag or value is one clear message.
Result<CommandLineOptions> parseCommandLine(const std::vector<std::string>& args);

std::string usageText();

// A message as one line of standard error: line breaks and other control characters that a
// file name or a value brought in are written as escapes (\n, \x1b).
std::string oneLine(const std::string& message);

} // namespace zt
