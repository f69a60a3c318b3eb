/*
 * Writes the end screen's labels once, at Start, from the score keeper's tally; the texts are a
 * snapshot, so a tally that changes later needs another Show.
 */
#include "menus/LevelSummary.h"

#include "flow/LevelTally.h"
#include "flow/ScoreManager.h"
#include "platform/data/Fields.h"
#include "platform/ui/Text.h"

namespace zt {

namespace {
// A label reference that resolves to nothing is skipped, so the other labels are still written.
void write(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}
} // namespace

void LevelSummary::Describe(Fields<LevelSummary>& f) {
    f.field("kills", &LevelSummary::kills)
        .field("headShots", &LevelSummary::headShots)
        .field("humansSaved", &LevelSummary::humansSaved)
        .field("goldEarned", &LevelSummary::goldEarned)
        .field("time", &LevelSummary::time);
}

std::string LevelSummary::line(const char* caption, std::int32_t value, const char* unit) {
    std::string out = std::string(caption) + " " + std::to_string(value);
    if (unit) out += std::string(" ") + unit;
    return out;
}

void LevelSummary::Show(const LevelTally* tally) {
    // Null is tested before `decided` is read, and each `?:` below evaluates only its chosen side,
    // so a null tally is not dereferenced.
    const bool shown = tally && tally->decided;
    write(kills, shown ? line(kKills, tally->kills) : "");
    write(headShots, shown ? line(kHeadShots, tally->headShots) : "");
    write(humansSaved, shown ? line(kHumansSaved, tally->humansSaved) : "");
    write(goldEarned, shown ? line(kGoldEarned, tally->goldEarned) : "");
    write(time, shown ? line(kTime, tally->wholeSeconds(), "s") : "");
}

// The tally is borrowed for this call only; no pointer to it is kept.
void LevelSummary::Start() {
    const ScoreManager* score = ScoreManager::instance.get();
    Show(score ? &score->tally : nullptr);
}

} // namespace zt
