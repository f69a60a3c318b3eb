/*
 * Creates one simulation shared by both providers and forwards settings and frame time to it.
 */
#include "platform/ads/AdProviders.h"

namespace zt {

AdProviders::AdProviders(const Time& clock)
    : clock_(clock), sim_(std::make_shared<AdSimulation>()), videoAds_(*sim_), network_(sim_) {}

Status AdProviders::applySettingWord(std::string_view word) {
    // Builds on the current settings, which stay as they were if the word is unknown.
    auto next = applyAdSettingWord(word, sim_->settings());
    if (!next.ok()) return next.status();
    return sim_->setSettings(next.value());
}

void AdProviders::beginFrame() { sim_->beginFrame(static_cast<double>(clock_.unscaledDeltaTime())); }

} // namespace zt
