/*
 * Turns the words after the program name into a filled CommandLineOptions, or into one error
 * message. parseCommandLine walks the words once and checks each value as it meets it, through the
 * small parsers placed before it. How options combine is tested after the last word, so `--scene 3
 * --screenshot a.png` works in either order. The usage text is separate and has to be kept in step
 * with the parser by hand.
 */
#include "headless/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/ads/AdSettings.h"
#include "platform/core/OneLine.h"

namespace zt {

namespace {
// "A-B" with first level <= A <= B <= last level; a single level "A" means "A-A".
bool parseLevels(const std::string& t, int& first, int& last) {
    // Two characters at most, all digits, so std::stoi can neither throw nor overflow. Odd input
    // fails here too: "-5" has an empty first part, and "1-2-3" leaves "2-3" after the first dash,
    // which is too long.
    const auto readLevel = [](const std::string& part, int& out) {
        if (part.empty() || part.size() > 2) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        out = std::stoi(part);
        return out >= SceneIndex::kFirstLevel && out <= SceneIndex::kLastLevel;
    };
    const std::size_t dash = t.find('-');
    if (dash == std::string::npos) {
        if (!readLevel(t, first)) return false;
        last = first;
        return true;
    }
    return readLevel(t.substr(0, dash), first) && readLevel(t.substr(dash + 1), last) && first <= last;
}

// Returns the word after the option at `i` and moves `i` onto it, so the caller's loop then steps
// past the value. An empty value is refused like a missing one, which lets the later checks read
// an empty string field as an option not given. A word that begins with a dash is taken as a
// value: `--seconds -1` gets as far as the range check.
Result<std::string> valueOf(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size() || args[i + 1].empty()) return Status::Error(args[i] + " needs a value (see --help)");
    return args[++i];
}

// A value given on the command line as a message shows it: in double quotes, on one line
// (control characters and quotes as escapes), and cut short past 60 bytes.
std::string quoted(const std::string& text) {
    constexpr std::size_t kMost = 60;
    std::string out = "\"";
    // The limit counts bytes of the input, so escapes can make the result longer than 60. A text
    // of exactly 60 bytes gets no dots.
    for (std::size_t i = 0; i < text.size() && i < kMost; ++i) {
        AppendEscaped(out, static_cast<unsigned char>(text[i]), true);
    }
    if (text.size() > kMost) out += "...";
    return out + "\"";
}

// "WxH" (or "WXH"), each part decimal digits, within the sizes a window can take.
bool parseSize(const std::string& t, int& width, int& height) {
    const std::size_t x = t.find_first_of("xX");
    if (x == std::string::npos) return false;
    const auto part = [](const std::string& digits, int least, int most, int& out) {
        // Four digits hold the largest limit, 7680, and keep std::stoi from overflowing. The digit
        // test turns away signs, spaces and a second x, as in "800x60x2".
        if (digits.empty() || digits.size() > 4) return false;
        for (char c : digits)
            if (c < '0' || c > '9') return false;
        out = std::stoi(digits);
        return out >= least && out <= most;
    };
    return part(t.substr(0, x), 320, 7680, width) && part(t.substr(x + 1), 240, 4320, height);
}

// Decimal digits only, from 1 to `most`.
bool parseCount(const std::string& t, long long most, long long& out) {
    // Nine digits fit a long long with room to spare, so std::stoll cannot throw. Leading zeros
    // count towards the nine: "007" is 7, but 1 written with ten digits is refused.
    if (t.empty() || t.size() > 9) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    out = std::stoll(t);
    return out >= 1 && out <= most;
}
} // namespace

std::string oneLine(const std::string& message) { return OneLine(message); }

// The level range comes from SceneIndex, but the other limits and the default size are typed into
// the text. Change them together with the checks in parseCommandLine and parseSize and the
// defaults in CommandLineOptions.
std::string usageText() {
    const std::string first = std::to_string(SceneIndex::kFirstLevel), last = std::to_string(SceneIndex::kLastLevel);
    return "usage: zedtown [options]\n"
           "\n"
           "  --headless            run without a window (tests, benchmarks, the bot)\n"
           "  --seconds S           with --headless: run the main menu for S seconds of game time, then exit\n"
           "  --script FILE         play a scripted session (docs/scripted-sessions.md); with --headless no\n"
           "                        window opens, otherwise it plays in a hidden window and may take screenshots\n"
           "  --autoplay            with --headless: the bot plays the levels, from the main menu on\n"
           "  --levels A-B          with --autoplay: play levels A to B (" + first + " to " + last +
           ", A <= B; default " + first + "-" + last + ")\n"
           "  --rounds N            with --autoplay: play those levels N times in a row (1 to 100000)\n"
           "  --level-count N       with --autoplay: play N levels in all, going round those levels (1 to 1000000)\n"
           "  --human               with --autoplay: play at a person's pace (turns at most 180 degrees a second,\n"
           "                        reacts after 0.25 s, aims with a spread that --seed decides)\n"
           "  --idle                with --autoplay: shoot nothing, each level runs until it is lost\n"
           "  --screenshot FILE     render one frame of the window to a PNG file, then exit\n"
           "  --scene N             with --screenshot: load scene N first (build index 0 to 999)\n"
           "  --seconds S           with --screenshot: run S seconds of game time before the frame\n"
           "  --size WxH            the window's size in pixels, 320x240 to 7680x4320 (default 1280x720)\n"
           "  --data-dir DIR        keep progress in DIR instead of $XDG_DATA_HOME/zedtown\n"
           "  --assets DIR          read the game's data (build.json, scenes, templates, animators) from DIR\n"
           "                        (default: $ZEDTOWN_ASSETS, else ../share/zedtown beside the program\n"
           "                        when it holds build.json, else the data folder of the source tree)\n"
           "  --seed N              seed the game's random numbers (a whole number >= 0)\n"
           "  --ads SETTING         simulated ads: ready, none, finish, skip or fail\n"
           "  --dev                 development view\n"
           "  --help                this text\n"
           "\n"
           "environment: ZEDTOWN_STORE_KEY sets the secret that enciphers the progress file\n"
           "             (otherwise a per-install key file is kept next to it)\n";
}

// Stops at the first bad word. An option given twice keeps its last value, since its branch just
// assigns again. `--help` does not end the walk, so an unknown option after it is still an error.
Result<CommandLineOptions> parseCommandLine(const std::vector<std::string>& args) {
    CommandLineOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // `a` stays bound to the option's own word while valueOf moves `i` on, so the code below
        // can still name the option.
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--seconds") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            char* end = nullptr;
            // strtod sets errno on a range error but never clears it, so a stale value would fail
            // a good number.
            errno = 0;
            const double s = std::strtod(v.value().c_str(), &end);
            // `*end` catches text after the number, as in "5s", and text with no number at all,
            // where strtod leaves `end` at the start. strtod also reads "nan", and isfinite has to
            // refuse it because both comparisons are false for NaN.
            if (errno != 0 || !end || *end != '\0' || !std::isfinite(s) || s < 0.0 || s > 1e7) {
                return Status::Error("--seconds needs a number of seconds from 0 to 10000000, not " + quoted(v.value()));
            }
            o.seconds = s;
        } else if (a == "--script") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            o.script = v.value();
        } else if (a == "--data-dir") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            o.saveDir = v.value();
        } else if (a == "--assets") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            o.assetsDir = v.value();
        } else if (a == "--seed") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            const std::string& t = v.value();
            // The largest 64-bit value, 18446744073709551615, has 20 digits, so length alone does
            // not decide: 99999999999999999999 passes here and is caught by ERANGE below. The
            // digit test matters because strtoull would accept "-1" and wrap it to a huge number.
            bool digits = !t.empty() && t.size() <= 20;
            for (char c : t) digits = digits && c >= '0' && c <= '9';
            errno = 0;
            const unsigned long long n = digits ? std::strtoull(t.c_str(), nullptr, 10) : 0;
            if (!digits || errno == ERANGE) return Status::Error("--seed needs a whole number >= 0, not " + quoted(t));
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--human") {
            o.human = true;
        } else if (a == "--idle") {
            o.idle = true;
        } else if (a == "--levels") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            if (!parseLevels(v.value(), o.firstLevel, o.lastLevel)) {
                const std::string first = std::to_string(SceneIndex::kFirstLevel);
                const std::string last = std::to_string(SceneIndex::kLastLevel);
                return Status::Error("--levels needs A-B with levels from " + first + " to " + last +
                                     " and A <= B (for example " + first + "-" + last + "), not " + quoted(v.value()));
            }
            // The default range can also be typed out, so the values alone cannot tell whether
            // `--levels` was there; the check after the loop needs this flag.
            o.levelsGiven = true;
        } else if (a == "--rounds" || a == "--level-count") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            const bool rounds = a == "--rounds";
            const long long most = rounds ? 100000 : 1000000;
            long long n = 0;
            if (!parseCount(v.value(), most, n)) {
                return Status::Error(a + " needs a whole number from 1 to " + std::to_string(most) + ", not " +
                                     quoted(v.value()));
            }
            if (rounds) {
                o.rounds = static_cast<int>(n);
                // The default is 1 round, so without this flag `--rounds 1` would look like no
                // option. levelCount needs none: parseCount refuses 0, which leaves 0 to mean not
                // given.
                o.roundsGiven = true;
            } else {
                o.levelCount = n;
            }
        } else if (a == "--screenshot") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            o.screenshot = v.value();
        } else if (a == "--scene") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            const std::string& t = v.value();
            // Three digits cap the number at 999, so no range test follows and std::stoi cannot
            // overflow. Scene 0 is a valid choice, and the optional field keeps it apart from no
            // scene given.
            bool digits = !t.empty() && t.size() <= 3;
            for (char c : t) digits = digits && c >= '0' && c <= '9';
            if (!digits) return Status::Error("--scene needs a scene number from 0 to 999, not " + quoted(t));
            o.scene = std::stoi(t);
        } else if (a == "--size") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            if (!parseSize(v.value(), o.width, o.height)) {
                return Status::Error("--size needs WIDTHxHEIGHT from 320x240 to 7680x4320 (for example 1920x1080), not " +
                                     quoted(v.value()));
            }
            o.sizeGiven = true;
        } else if (a == "--ads") {
            auto v = valueOf(args, i);
            ZT_TRY(v);
            // Checked here, so a bad word is a bad command line like any other.
            if (!applyAdSettingWord(v.value()).ok()) {
                return Status::Error(std::string("--ads needs one of ") + kAdSettingWords + ", not " + quoted(v.value()));
            }
            o.ads = v.value();
        } else {
            // Words are matched whole, so `--seed=5` and a bare file name end here too.
            return Status::Error("unknown option " + quoted(a) + " (see --help)");
        }
    }
    // With `--help` the combinations are not judged, so `--help --scene 3` still comes back as a
    // request for help. Otherwise the first test that fails gives the message.
    if (!o.help) {
        // `o.seconds` tests whether the option was given, not its value, so `--seconds 0` counts.
        if (o.seconds && !o.headless && o.screenshot.empty()) {
            return Status::Error("--seconds works with --headless or --screenshot only");
        }
        if (!o.screenshot.empty() && o.headless) return Status::Error("--screenshot needs the window: leave out --headless");
        if (o.scene && o.screenshot.empty()) return Status::Error("--scene works with --screenshot only");
        if (!o.script.empty() && !o.screenshot.empty()) {
            return Status::Error("use either --screenshot or --script (its screenshot command), not both");
        }
        if (o.sizeGiven && o.headless) return Status::Error("--size sets the window: leave out --headless");
        // Both can be set here only under --headless: without it, the checks above demand a
        // screenshot for --seconds and refuse a screenshot beside --script.
        if (o.seconds && !o.script.empty()) return Status::Error("use either --seconds or --script, not both");
        if (o.autoplay && !o.headless) return Status::Error("--autoplay works with --headless only");
        // --screenshot needs no mention: --autoplay has to be headless by now, and headless with a
        // screenshot was refused earlier.
        if (o.autoplay && (o.seconds || !o.script.empty())) {
            return Status::Error("--autoplay plays on its own: leave out --seconds and --script");
        }
        if (o.levelsGiven && !o.autoplay) return Status::Error("--levels works with --autoplay only");
        if (o.human && !o.autoplay) return Status::Error("--human works with --autoplay only");
        if (o.idle && !o.autoplay) return Status::Error("--idle works with --autoplay only");
        if (o.human && o.idle) return Status::Error("use either --human or --idle, not both");
        if (o.roundsGiven && !o.autoplay) return Status::Error("--rounds works with --autoplay only");
        if (o.levelCount > 0 && !o.autoplay) return Status::Error("--level-count works with --autoplay only");
        if (o.roundsGiven && o.levelCount > 0) {
            return Status::Error("use either --rounds or --level-count, not both");
        }
    }
    return o;
}

} // namespace zt
