#include "platform/ads/AdSimulation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ads/SimulatedBannerView.h"

namespace zt {

namespace {
// Real time is summed frame by frame; a delay of 0.5 s at 1/60 s frames must not miss its
// frame by a rounding error.
constexpr double kClockEpsilon = 1e-9;
} // namespace

Status AdSimulation::setSettings(const AdSettings& settings) {
    if (Status s = settings.check(); !s.ok()) return s;
    settings_ = settings;
    return Status::Ok();
}

void AdSimulation::beginFrame(double realDt) {
    ++frame_;
    const double dt = std::isfinite(realDt) && realDt > 0.0 ? realDt : 0.0;
    clock_ += dt;
    // The countdown of an ad that opened at an earlier frame start.
    if (!line_.empty() && line_.front().opened) {
        ShowingAd& ad = line_.front().ad;
        ad.secondsLeft = std::max(0.0, ad.secondsLeft - dt);
    }
    deliverDueReports();
    advanceLine();
}

void AdSimulation::deliverDueReports() {
    std::vector<std::function<void()>> due;
    auto keep = std::stable_partition(pending_.begin(), pending_.end(), [this](const Pending& p) {
        return !(p.dueFrame <= frame_ && p.dueClock <= clock_ + kClockEpsilon);
    });
    for (auto it = keep; it != pending_.end(); ++it) due.push_back(std::move(it->deliver));
    pending_.erase(keep, pending_.end());
    // Reports posted from here on go to pending_ and wait for a later frame start.
    for (auto& report : due) {
        if (report) report();
    }
}

ShowResult AdSimulation::resultOf(const ShowingAd& ad) const {
    return settings_.resultFor(ad.kind == AdKind::Video, ad.name);
}

void AdSimulation::advanceLine() {
    while (!line_.empty()) {
        // Handlers may ask for more ads while this one opens or ends; they join the back of
        // the line, which leaves this reference good.
        InLine& front = line_.front();
        if (!front.opened) {
            if (front.askedInFrame >= frame_) break; // asked for during this frame start
            if (resultOf(front.ad) == ShowResult::Failed) {
                front.ending = ShowResult::Failed;
            } else {
                front.opened = true;
                front.ad.length = settings_.showSeconds;
                front.ad.secondsLeft = settings_.showSeconds;
                if (front.onOpen) front.onOpen();
            }
        }
        if (!front.ending && settings_.autoResolve && front.ad.secondsLeft <= kClockEpsilon) {
            front.ending = resultOf(front.ad);
        }
        if (!front.ending) break;
        InLine done = std::move(front);
        line_.pop_front();
        if (done.onEnd) done.onEnd(*done.ending);
    }
}

void AdSimulation::postAfterLoadDelay(std::function<void()> report) {
    const auto frames = static_cast<std::uint64_t>(std::max(1, settings_.loadDelayFrames));
    pending_.push_back(Pending{frame_ + frames, clock_ + settings_.loadDelaySeconds, std::move(report)});
}

void AdSimulation::postNextFrame(std::function<void()> report) {
    pending_.push_back(Pending{frame_ + 1, 0.0, std::move(report)});
}

void AdSimulation::show(ShowRequest request) {
    InLine entry;
    entry.ad.kind = request.kind;
    entry.ad.name = std::move(request.name);
    entry.askedInFrame = frame_;
    entry.onOpen = std::move(request.onOpen);
    entry.onEnd = std::move(request.onEnd);
    line_.push_back(std::move(entry));
}

const ShowingAd* AdSimulation::showing() const {
    if (line_.empty() || !line_.front().opened) return nullptr;
    return &line_.front().ad;
}

void AdSimulation::endShowing(ShowResult result) {
    if (line_.empty() || !line_.front().opened || line_.front().ending) return;
    line_.front().ending = result;
}

void AdSimulation::addBanner(std::shared_ptr<SimulatedBannerView> banner) {
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [](const std::shared_ptr<SimulatedBannerView>& b) { return b->isDestroyed(); }),
                   banners_.end());
    banners_.push_back(std::move(banner));
}

std::vector<std::shared_ptr<const BannerView>> AdSimulation::visibleBanners() const {
    std::vector<std::shared_ptr<const BannerView>> out;
    for (const auto& b : banners_) {
        if (b->IsVisible()) out.push_back(b);
    }
    return out;
}

void AdSimulation::record(AdCall::What what, AdKind kind, std::string name, bool accepted) {
    if (calls_.size() == kCallHistory) calls_.pop_front();
    calls_.push_back(AdCall{what, kind, std::move(name), accepted, frame_});
}

} // namespace zt
