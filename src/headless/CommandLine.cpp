#include "headless/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace zt {

namespace {
// "A-B" with 1 <= A <= B <= 14; a single level "A" means "A-A".
bool parseLevels(const std::string& t, int& first, int& last) {
    const auto readLevel = [](const std::string& part, int& out) {
        if (part.empty() || part.size() > 2) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        out = std::stoi(part);
        return out >= 1 && out <= 14;
    };
    const std::size_t dash = t.find('-');
    if (dash == std::string::npos) {
        if (!readLevel(t, first)) return false;
        last = first;
        return true;
    }
    return readLevel(t.substr(0, dash), first) && readLevel(t.substr(dash + 1), last) && first <= last;
}

Result<std::string> valueOf(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size() || args[i + 1].empty()) return Status::Error(args[i] + " needs a value (see --help)");
    return args[++i];
}
} // namespace

std::string usageText() {
    return "usage: zedtown [options]\n"
           "\n"
           "  --headless            run without a window (tests, benchmarks, the bot)\n"
           "  --seconds S           with --headless: run the main menu for S seconds of game time, then exit\n"
           "  --script FILE         with --headless: play a scripted session (docs/scripted-sessions.md)\n"
           "  --autoplay            with --headless: the bot plays the levels, from the main menu on\n"
           "  --levels A-B          with --autoplay: play levels A to B (1 to 14, A <= B; default 1-14)\n"
           "  --screenshot FILE     render one frame of the window to a PNG file, then exit\n"
           "  --scene N             with --screenshot: load scene N first (build index 0 to 999)\n"
           "  --seconds S           with --screenshot: run S seconds of game time before the frame\n"
           "  --data-dir DIR        keep progress in DIR instead of $XDG_DATA_HOME/zedtown\n"
           "  --assets DIR          read scenes and templates from DIR (default: the game's data folder)\n"
           "  --seed N              seed the game's random numbers (a whole number >= 0)\n"
           "  --ads SETTING         simulated ads: ready, none, finish, skip or fail\n"
           "  --dev                 development view\n"
           "  --help                this text\n"
           "\n"
           "environment: ZEDTOWN_STORE_KEY sets the secret that enciphers the progress file\n"
           "             (otherwise a per-install key file is kept next to it)\n";
}

Result<CommandLineOptions> parseCommandLine(const std::vector<std::string>& args) {
    CommandLineOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--seconds") {
            auto v = valueOf(args, i);
            if (!v) return v.status();
            char* end = nullptr;
            errno = 0;
            const double s = std::strtod(v.value().c_str(), &end);
            if (errno != 0 || !end || *end != '\0' || !std::isfinite(s) || s < 0.0 || s > 1e7) {
                return Status::Error("--seconds needs a number of seconds from 0 to 10000000, not \"" + v.value() + "\"");
            }
            o.seconds = s;
        } else if (a == "--script") {
            auto v = valueOf(args, i);
            if (!v) return v.status();
            o.script = v.value();
        } else if (a == "--data-dir") {
            auto v = valueOf(args, i);
            if (!v) return v.status();
            o.saveDir = v.value();
        } else if (a == "--assets") {
            auto v = valueOf(args, i);
            if (!v) return v.status();
            o.assetsDir = v.value();
        } else if (a == "--seed") {
            auto v = valueOf(args, i);
            if (!v) return v.status();
            const std::string& t = v.value();
            bool digits = !t.empty() && t.size() <= 20;
            for (char c : t) digits = digits && c >= '0' && c <= '9';
            errno = 0;
            const unsigned long long n = digits ? std::strtoull(t.c_str(), nullptr, 10) : 0;
            if (!digits || errno == ERANGE) return Status::Error("--seed needs a whole number >= 0, not \"" + t + "\"");
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            auto v = valueOf(args, i);
            if (!v) return v.status();
            if (!parseLevels(v.value(), o.firstLevel, o.lastLevel)) {
                return Status::Error("--levels needs A-B with levels from 1 to 14 and A <= B (for example 1-14), not \"" +
                                     v.value() + "\"");
            }
            o.levelsGiven = true;
        } else if (a == "--screenshot") {
            auto v = valueOf(args, i);
            if (!v) return v.status();
            o.screenshot = v.value();
        } else if (a == "--scene") {
            auto v = valueOf(args, i);
            if (!v) return v.status();
            const std::string& t = v.value();
            bool digits = !t.empty() && t.size() <= 3;
            for (char c : t) digits = digits && c >= '0' && c <= '9';
            if (!digits) return Status::Error("--scene needs a scene number from 0 to 999, not \"" + t + "\"");
            o.scene = std::stoi(t);
        } else if (a == "--ads") {
            auto v = valueOf(args, i);
            if (!v) return v.status();
            o.ads = v.value();
        } else {
            return Status::Error("unknown option \"" + a + "\" (see --help)");
        }
    }
    if (!o.help) {
        if (o.seconds && !o.headless && o.screenshot.empty()) {
            return Status::Error("--seconds works with --headless or --screenshot only");
        }
        if (!o.screenshot.empty() && o.headless) return Status::Error("--screenshot needs the window: leave out --headless");
        if (o.scene && o.screenshot.empty()) return Status::Error("--scene works with --screenshot only");
        if (!o.script.empty() && !o.headless) return Status::Error("--script works with --headless only");
        if (o.seconds && !o.script.empty()) return Status::Error("use either --seconds or --script, not both");
        if (o.autoplay && !o.headless) return Status::Error("--autoplay works with --headless only");
        if (o.autoplay && (o.seconds || !o.script.empty())) {
            return Status::Error("--autoplay plays on its own: leave out --seconds and --script");
        }
        if (o.levelsGiven && !o.autoplay) return Status::Error("--levels works with --autoplay only");
    }
    return o;
}

} // namespace zt
