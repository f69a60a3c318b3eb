#include "headless/AutoplayBot.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>

#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include "flow/SceneIndex.h"
#include "game/GameRuntime.h"
#include "game/ObjectNames.h"
#include "headless/AutoplayShooter.h"
#include "headless/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace zt {

namespace {

// The screens the bot passes through.
using SceneIndex::kLevelSelection;
using SceneIndex::kLoseScreen;
using SceneIndex::kMainMenu;
using SceneIndex::kOptions;
using SceneIndex::kShop;
using SceneIndex::kWinScreen;
constexpr int kSpareScreen = SceneIndex::kVictory;

// How long a screen may take to give way to the next after a press (a loading screen).
constexpr double kScreenChangeSeconds = 30.0;
// How long the shop takes to show a purchase in its gold label.
constexpr double kShopSettleSeconds = 0.25;
// At a person's pace and idle the bot stays this long on an end screen before it presses on,
// as a person reads it (a later end of the same level, still on its way, loads its screen
// again meanwhile; the next level's start would call it off).
constexpr double kEndScreenSeconds = 3.0;
// How often, in frames, the bot reads the gold label during a level.
constexpr long long kGoldReadFrames = 15;

constexpr std::int32_t kNoGold = std::numeric_limits<std::int32_t>::min();

std::int32_t parseNumber(const std::string& text) {
    if (text.empty()) return kNoGold;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        return kNoGold;
    }
    return static_cast<std::int32_t>(v);
}

std::string labelText(const Engine& engine, const std::string& name) {
    const Text* t = UiSystem::findText(engine, name);
    return t ? t->text : std::string();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The process's peak resident size so far, in KiB; -1 when the system does not say.
long long peakResidentKb() {
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return -1;
    return static_cast<long long>(usage.ru_maxrss); // KiB on Linux
}

// The resident size now, in KiB, from /proc/self/statm (its second number, in pages);
// -1 where there is no such file.
long long residentKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    unsigned long long size = 0;
    unsigned long long resident = 0;
    const int read = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    const long page = ::sysconf(_SC_PAGESIZE);
    if (read != 2 || page <= 0) return -1;
    return static_cast<long long>(resident * static_cast<unsigned long long>(page) / 1024ull);
}

// Bytes the allocator has handed out and not had back, in KiB; -1 where it does not say
// (also under a sanitizer, whose own allocator leaves the C library's count at nothing).
long long heapInUseKb() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks > 0 ? static_cast<long long>(info.uordblks / 1024) : -1;
#else
    return -1;
#endif
}

// Drops the oldest entries once there are twice `most`: at least the latest `most` stay, at
// a cost of one entry moved per entry added.
template <class T>
void keepLatest(std::vector<T>& v, std::size_t most) {
    if (v.size() > 2 * most) v.erase(v.begin(), v.end() - static_cast<std::ptrdiff_t>(most));
}

std::string megabytes(long long kb) {
    if (kb < 0) return "?";
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << static_cast<double>(kb) / 1024.0;
    return s.str();
}

} // namespace

std::string AutoplayBot::describe(const LevelResult& r) {
    std::ostringstream s;
    s << std::fixed << "level " << r.level << ": " << (r.won ? "won" : "lost") << ", " << std::setprecision(1)
      << r.gameSeconds << " game s, gold " << (r.gold.empty() ? "?" : r.gold) << ", shots " << r.shots << ", hits "
      << r.hits << ", wall " << std::setprecision(2) << r.wallSeconds << " s";
    if (r.humansSaved >= 0) s << ", saved " << r.humansSaved << " of " << r.humansAtStart << " humans";
    if (r.timedOut) s << " (still going after " << std::setprecision(0) << r.gameSeconds << " game s: counted lost)";
    s << "; " << FrameProfile::perFrame(r.phases, r.frames);
    return s.str();
}

std::string AutoplayBot::describe(const RoundResult& r, int firstLevel, int lastLevel) {
    std::ostringstream s;
    s << std::fixed << "round " << r.round << ": levels " << firstLevel << "-" << lastLevel << ": " << r.played
      << " played, " << r.won << " won, " << (r.played - r.won) << " lost, " << std::setprecision(1) << r.gameSeconds
      << " game s, wall " << std::setprecision(2) << r.wallSeconds << " s, peak " << megabytes(r.peakKb)
      << " MB, resident " << megabytes(r.residentKb) << " MB";
    if (r.heapKb >= 0) s << ", heap " << megabytes(r.heapKb) << " MB";
    s << "; " << FrameProfile::perFrame(r.phases, r.frames);
    return s.str();
}

int AutoplayBot::scene() const { return game_.engine().scenes().GetActiveScene().buildIndex; }

void AutoplayBot::frame() { game_.tick(ScriptRunner::kFrame); }

bool AutoplayBot::waitForSceneChange(int from, double seconds) {
    Engine& engine = game_.engine();
    const double start = engine.time().time();
    // While the game is paused its clock stands still: the frames bound the wait then.
    const auto maxFrames = static_cast<long long>(seconds * 60.0 * 2.0);
    for (long long n = 0; scene() == from; ++n) {
        if (engine.time().time() - start >= seconds || n >= maxFrames) return false;
        frame();
    }
    return true;
}

bool AutoplayBot::clickThrough(const std::string& name, std::string& why) {
    const int from = scene();
    Button* button = UiSystem::findButton(game_.engine(), name);
    if (!button) {
        why = "scene " + std::to_string(from) + " has no button \"" + name + "\"";
        return false;
    }
    if (!button->Click()) {
        why = "the button \"" + name + "\" in scene " + std::to_string(from) + " cannot be pressed";
        return false;
    }
    if (!waitForSceneChange(from, kScreenChangeSeconds)) {
        why = "pressing \"" + name + "\" in scene " + std::to_string(from) + " led nowhere";
        return false;
    }
    return true;
}

bool AutoplayBot::reachLevel(int level, std::string& why) {
    // Each press moves one screen on; a handful is the longest way to any level.
    for (int step = 0; step < 8; ++step) {
        const int s = scene();
        if (s == level) return true;
        std::string button;
        // Starting over at level 1 (the next round of a soak), a player goes back to the
        // main menu and presses play.
        if (s == kWinScreen) {
            if (lastWon_ && level == lastPlayed_ + 1) {
                button = ObjectNames::kNextButton;
            } else {
                button = level == 1 ? ObjectNames::kMenuButton : ObjectNames::kLevelsButton;
            }
        } else if (s == kLoseScreen) {
            button = level == 1 ? ObjectNames::kMenuButton : ObjectNames::kLevelsButton;
        } else if (s == kMainMenu) {
            button = level == 1 && UiSystem::findButton(game_.engine(), ObjectNames::kPlayButton)
                         ? ObjectNames::kPlayButton
                         : ObjectNames::kLevelsButton;
        } else if (s == kLevelSelection) {
            button = ObjectNames::kLevelButton + std::to_string(level);
        } else if (s == kShop || s == kSpareScreen || s == kOptions) {
            button = ObjectNames::kBackButton;
        } else {
            why = "the game stands in scene " + std::to_string(s) + ", from where the bot knows no way to it";
            return false;
        }
        if (!clickThrough(button, why)) {
            if (s == kLevelSelection && UiSystem::findButton(game_.engine(), button)) {
                why += " (the level is not open yet in this save)";
            }
            return false;
        }
    }
    why = "eight screens went by without reaching it";
    return false;
}

bool AutoplayBot::playLevel(int level, LevelResult& result, std::string& why) {
    Engine& engine = game_.engine();
    const bool human = settings_.play == Play::Human;
    const bool idle = settings_.play == Play::Idle;
    AutoplayShooter shooter = human ? AutoplayShooter(engine, AutoplayShooter::Pace::Human, settings_.seed,
                                                      static_cast<std::uint64_t>(level))
                                    : AutoplayShooter(engine);
    result.level = level;
    if (!shooter.hasView()) {
        why = "the level has no main camera to aim with";
        return false;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    const double start = engine.time().time();
    const auto maxFrames = static_cast<long long>(settings_.levelLimitSeconds * 60.0 * 2.0);
    std::int32_t hitsSeen = 0;
    const FramePhases phasesBefore = engine.profile().total();
    const std::uint64_t framesBefore = engine.profile().frames();
    lastGold_ = labelText(engine, ObjectNames::kGoldLabel);
    lastHumans_.clear();
    std::string humansAtStart;
    for (long long n = 0; scene() == level; ++n) {
        if (engine.time().time() - start >= settings_.levelLimitSeconds || n >= maxFrames) {
            result.timedOut = true;
            break;
        }
        if (!idle) shooter.beforeFrame();
        frame();
        if (!idle) shooter.afterFrame();
        if (scene() == level && (n % kGoldReadFrames == 0 || shooter.hits() != hitsSeen)) {
            hitsSeen = shooter.hits();
            if (std::string g = labelText(engine, ObjectNames::kGoldLabel); !g.empty()) lastGold_ = g;
            if (std::string h = labelText(engine, ObjectNames::kHumansLeftLabel); !h.empty()) lastHumans_ = h;
            if (humansAtStart.empty()) humansAtStart = lastHumans_;
        }
    }
    result.gameSeconds = engine.time().time() - start;
    result.wallSeconds = secondsSince(wallStart);
    result.phases = engine.profile().total() - phasesBefore;
    result.frames = engine.profile().frames() - framesBefore;
    result.gold = lastGold_;
    result.shots = shooter.shots();
    result.hits = shooter.hits();
    result.held = shooter.heldShots();
    result.weapon = shooter.weapon();
    result.fastestTurn = shooter.fastestTurn();
    const int end = scene();
    if (!result.timedOut && end != kWinScreen && end != kLoseScreen) {
        why = "it ended in scene " + std::to_string(end) + ", neither the win nor the lose screen";
        return false;
    }
    result.won = !result.timedOut && end == kWinScreen;
    if (settings_.play != Play::Instant) {
        // What the humans label showed: at the start, and the last time the level was read.
        result.humansAtStart = std::max(parseNumber(humansAtStart), 0);
        result.humansSaved = result.won || result.timedOut ? std::max(parseNumber(lastHumans_), 0) : 0;
    }
    return true;
}

bool AutoplayBot::leaveLevel(int level, std::string& why) {
    // A player who gives up pauses and goes back to the menu, when the pause offers it.
    if (Button* pause = UiSystem::findButton(game_.engine(), ObjectNames::kPauseButton)) (void)pause->Click();
    frame();
    if (UiSystem::findButton(game_.engine(), ObjectNames::kMenuButton))
        return clickThrough(ObjectNames::kMenuButton, why);
    why = "no button leads out of level " + std::to_string(level) + " after its time limit";
    return false;
}

std::int32_t AutoplayBot::shownGold() const { return parseNumber(lastGold_); }

bool AutoplayBot::shopIfAffordable(std::string& why) {
    const std::int32_t gold = shownGold();
    if (gold == kNoGold) return true;
    bool affordable = false;
    constexpr int kSlots = static_cast<int>(WeaponRows::soldCount());
    // The prices the shop's captions show: the rows of the weapons for sale.
    const auto price = [](int i) { return WeaponRows::soldRow(static_cast<std::size_t>(i) + 1)->price; };
    for (int i = 0; i < kSlots; ++i) affordable = affordable || (!bought_[i] && gold >= price(i));
    if (!affordable) return true;
    if (!clickThrough(ObjectNames::kMenuButton, why) || !clickThrough(ObjectNames::kShopButton, why)) return false;

    Engine& engine = game_.engine();
    const auto settle = [this] {
        for (int f = 0; f < static_cast<int>(kShopSettleSeconds * 60.0); ++f) frame();
    };
    settle();
    // The carousel opens on slot 1; the next-button walks it in order.
    for (int i = 0; i < kSlots; ++i) {
        const std::int32_t before = parseNumber(labelText(engine, ObjectNames::kGoldLabel));
        if (!bought_[i] && before != kNoGold && before >= price(i)) {
            if (Button* buy = UiSystem::findButton(engine, ObjectNames::kBuyButton)) (void)buy->Click();
            settle();
            const std::int32_t after = parseNumber(labelText(engine, ObjectNames::kGoldLabel));
            // A weapon the save already holds is not charged again: the label stays.
            bought_[i] = true;
            if (after != kNoGold && after < before) {
                out_ << "shop: bought the weapon of slot " << (i + 1) << " for " << (before - after) << " gold\n";
            }
        }
        if (i < kSlots - 1) {
            if (Button* next = UiSystem::findButton(engine, ObjectNames::kShopNextButton)) (void)next->Click();
            settle();
        }
    }
    return clickThrough(ObjectNames::kBackButton, why);
}

void AutoplayBot::endRound(RoundResult& round) {
    const FrameProfile& profile = game_.engine().profile();
    round.phases = profile.total() - roundPhasesStart_;
    round.frames = profile.frames() - roundFramesStart_;
    round.residentKb = residentKb();
    // The kernel brings the peak up to date lazily: a read just after growth can show it
    // below the resident size read next, or below what an earlier round saw.
    peakSeenKb_ = std::max({peakSeenKb_, peakResidentKb(), round.residentKb});
    round.peakKb = peakSeenKb_;
    round.heapKb = heapInUseKb();
}

std::string AutoplayBot::summary(double wallSeconds) const {
    const Totals& t = totals_;
    std::ostringstream s;
    s << std::fixed << "autoplay: levels " << settings_.firstLevel << "-" << settings_.lastLevel;
    if (roundsBegun_ > 1) s << " in " << roundsBegun_ << " rounds";
    s << ": " << t.played << " played, " << t.won << " won, " << (t.played - t.won) << " lost, " << std::setprecision(1)
      << t.gameSeconds << " game s, shots " << t.shots << ", hits " << t.hits << ", wall " << std::setprecision(2)
      << wallSeconds << " s";
    if (settings_.play != Play::Instant) s << ", saved " << t.humansSaved << " of " << t.humansAtStart << " humans";
    if (roundsBegun_ > 1 && !rounds_.empty()) {
        // Peak memory is what a leak shows in: after the first round it should stand still.
        const RoundResult& first = firstRound_;
        const RoundResult& last = rounds_.back();
        s << "\nautoplay: memory: peak " << megabytes(first.peakKb) << " MB after round 1, " << megabytes(last.peakKb)
          << " MB after round " << last.round << "; resident " << megabytes(first.residentKb) << " MB after round 1, "
          << megabytes(last.residentKb) << " MB after round " << last.round;
        if (first.heapKb >= 0 && last.heapKb >= 0) {
            s << "; heap " << megabytes(first.heapKb) << " MB after round 1, " << megabytes(last.heapKb)
              << " MB after round " << last.round;
        }
    }
    return s.str();
}

int AutoplayBot::run() {
    const auto wallStart = std::chrono::steady_clock::now();
    const int span = settings_.lastLevel - settings_.firstLevel + 1;
    const long long total =
        settings_.levelCount > 0 ? settings_.levelCount : static_cast<long long>(std::max(settings_.rounds, 1)) * span;
    // Round lines only when there is more than one round: a single run reads as before.
    const bool soak = total > span;
    int status = 0;
    auto roundStart = std::chrono::steady_clock::now();
    for (long long i = 0; i < total; ++i) {
        const int level = settings_.firstLevel + static_cast<int>(i % span);
        if (i % span == 0) {
            RoundResult round;
            round.round = ++roundsBegun_;
            rounds_.push_back(round);
            keepLatest(rounds_, kKeptRounds);
            roundStart = std::chrono::steady_clock::now();
            roundPhasesStart_ = game_.engine().profile().total();
            roundFramesStart_ = game_.engine().profile().frames();
        }
        RoundResult& round = rounds_.back();
        std::string why;
        if (!reachLevel(level, why)) {
            err_ << "autoplay: level " << level << " cannot be played: " << why << "\n";
            status = 1;
            break;
        }
        LevelResult result;
        if (!playLevel(level, result, why)) {
            err_ << "autoplay: level " << level << " cannot be played: " << why << "\n";
            status = 1;
            break;
        }
        results_.push_back(result);
        keepLatest(results_, kKeptResults);
        ++totals_.played;
        totals_.won += result.won ? 1 : 0;
        totals_.gameSeconds += result.gameSeconds;
        totals_.shots += result.shots;
        totals_.hits += result.hits;
        totals_.humansAtStart += std::max(result.humansAtStart, 0);
        totals_.humansSaved += std::max(result.humansSaved, 0);
        out_ << describe(result) << "\n" << std::flush;
        lastPlayed_ = level;
        lastWon_ = result.won;
        ++round.played;
        round.won += result.won ? 1 : 0;
        round.gameSeconds += result.gameSeconds;
        const bool lastOfAll = i + 1 == total;
        if (level == settings_.lastLevel || lastOfAll) {
            round.wallSeconds = secondsSince(roundStart);
            endRound(round);
            if (round.round == 1) firstRound_ = round;
            if (soak) out_ << describe(round, settings_.firstLevel, settings_.lastLevel) << "\n" << std::flush;
        }
        if (lastOfAll) break;
        if (settings_.play != Play::Instant && !result.timedOut) {
            for (int f = 0; f < static_cast<int>(kEndScreenSeconds * 60.0); ++f) frame();
        }
        const bool onward = result.timedOut ? leaveLevel(level, why) : !result.won || shopIfAffordable(why);
        if (!onward) {
            err_ << "autoplay: after level " << level << ": " << why << "\n";
            status = 1;
            break;
        }
    }
    if (!rounds_.empty() && rounds_.back().peakKb < 0) {
        endRound(rounds_.back());
        if (rounds_.back().round == 1) firstRound_ = rounds_.back();
    }
    out_ << summary(secondsSince(wallStart)) << "\n" << std::flush;
    return status;
}

} // namespace zt
