#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    int firstLevel = 1;                // --levels A-B: the levels the bot plays, A to B
    int lastLevel = 14;
    bool levelsGiven = false;
    std::string screenshot;            // --screenshot FILE: render one frame to a PNG and exit
    std::optional<int> scene;          // --scene N: with --screenshot, the scene to load first
};

// Parses the arguments after the program name. A bad flag or value is one clear message.
Result<CommandLineOptions> parseCommandLine(const std::vector<std::string>& args);

std::string usageText();

} // namespace zt
