#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;
class LevelTally;
class Text;

// The end screens' account of the level just played, from the score keeper's tally once
// that level is decided: each label shows its caption and number ("KILLS 7", "TIME 84 s").
// With no level decided (a screen opened by itself, no score keeper) the labels are
// emptied: the screen shows no figures rather than made-up ones.
class LevelSummary : public ComponentOf<LevelSummary> {
public:
    static void Describe(Fields<LevelSummary>& f);

    static constexpr const char* kKills = "KILLS";
    static constexpr const char* kHeadShots = "HEAD SHOTS";
    static constexpr const char* kHumansSaved = "HUMANS SAVED";
    static constexpr const char* kGoldEarned = "GOLD EARNED";
    static constexpr const char* kTime = "TIME";

    Ref<Text> kills;
    Ref<Text> headShots;
    Ref<Text> humansSaved;
    Ref<Text> goldEarned;
    Ref<Text> time; // whole game seconds

    // Writes the labels from `tally` (null or undecided: empties them).
    void Show(const LevelTally* tally);
    // "CAPTION N", with `unit` after the number when there is one.
    static std::string line(const char* caption, std::int32_t value, const char* unit = nullptr);

    void Start() override;
};

} // namespace zt
