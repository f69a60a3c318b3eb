/*
 * Draws what AdProviders reports: strips for the visible banners and a full-screen card for the ad
 * being shown. draw() rebuilds banners_ and cardShown_ from nothing on each call, and
 * wantsPointer() answers from them, so its answer describes the latest draw(). layout() and
 * bannerRect() work out the rectangles without drawing. A press on the card's buttons is passed
 * back to AdProviders only after its ImGui window has ended.
 */
#include "client/ui/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "client/ui/GameButton.h"
#include "client/ui/SpriteIcons.h"
#include "client/ui/UiFonts.h"
#include "client/ui/UiPainter.h"
#include "client/ui/UiPalette.h"
#include "platform/ads/AdProviders.h"
#include "platform/ui/RectLayout.h"

namespace zt {
namespace {

constexpr const char* kRewardedPlacement = "rewardedVideo";
constexpr ImGuiWindowFlags kLayerFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;

// The floor keeps text and buttons from shrinking towards nothing on a tiny screen; the card
// itself is still bounded by the screen's size in layout().
float unitOf(const UiScreen& screen) { return std::max(screen.scale(), 0.25f); }

// A plain video counts as rewarded when its placement has the rewarded name. The captions, the
// countdown's wording and skippable() all rest on this test, so they cannot disagree.
bool rewarded(const ShowingAd& ad) {
    return ad.kind == AdKind::RewardedVideo || (ad.kind == AdKind::Video && ad.name == kRewardedPlacement);
}

std::string kindCaption(const ShowingAd& ad) {
    switch (ad.kind) {
    case AdKind::Video: return rewarded(ad) ? "REWARDED VIDEO" : "VIDEO AD";
    case AdKind::Interstitial: return "ADVERTISEMENT";
    case AdKind::RewardedVideo: return "REWARDED VIDEO";
    case AdKind::Banner: return "AD";
    }
    return "AD";
}

} // namespace

// Interstitials and rewarded videos have to run until they can be closed.
bool AdOverlay::skippable(const ShowingAd& ad) { return ad.kind == AdKind::Video && !rewarded(ad); }

AdOverlay::Layout AdOverlay::layout(const ShowingAd& ad, const UiScreen& on) {
    const Vec2 screen = on.size;
    const float u = unitOf(on);
    Layout l;
    l.screen = Rect{0.0f, 0.0f, std::max(screen.x, 0.0f), std::max(screen.y, 0.0f)};
    // At unit 1 on a 1280 by 720 screen the caps win over the shares: 960 against 1152 and 600
    // against 633.6, so the card sits at (160, 60).
    const float w = std::min(l.screen.width * 0.9f, 960.0f * u), h = std::min(l.screen.height * 0.88f, 600.0f * u);
    l.card = Rect{(l.screen.width - w) * 0.5f, (l.screen.height - h) * 0.5f, w, h};
    const float pad = 24.0f * u, header = 56.0f * u, buttonH = 64.0f * u;
    // The media area takes what the header, the button row and two pads leave: 600 - 56 - 64 - 48
    // = 432 units high on a full-size card. On a very low card it ends at 0 rather than negative.
    l.media = Rect{l.card.x + pad, l.card.y + header, w - 2.0f * pad, std::max(h - header - buttonH - 2.0f * pad, 0.0f)};
    const float buttonY = l.card.y + h - pad - buttonH;
    // On a narrow screen the two share the card's width rather than shrink in height.
    const float half = std::max((w - 3.0f * pad) * 0.5f, 0.0f);
    // half is the card's width less three pads, split in two. A card 360 wide at unit 1 gives (360
    // - 72) / 2 = 144 for each button, with one pad still between them; a full-size card keeps 220
    // and 240.
    const float skipW = std::min(220.0f * u, half), closeW = std::min(240.0f * u, half);
    l.skip = Rect{l.card.x + pad, buttonY, skipW, buttonH};
    l.close = Rect{l.card.x + w - pad - closeW, buttonY, closeW, buttonH};
    l.skippable = skippable(ad);
    // Written as a negated test so that a NaN time counts as run out and the ad can still be
    // closed.
    l.closable = !(ad.secondsLeft > 0.0);
    return l;
}

Rect AdOverlay::bannerRect(AdSize size, AdPosition position, const UiScreen& on) {
    const Vec2 screen = on.size;
    const float u = unitOf(on);
    // Banner sizes are in reference units: 320 by 50 at unit 1.5 becomes 480 by 75, and at the
    // bottom of a 1280 by 720 screen it lies at (400, 645). A negative size counts as 0, and the
    // strip never grows beyond the screen.
    const float w = std::min(static_cast<float>(std::max(size.width, 0)) * u, std::max(screen.x, 0.0f));
    const float h = std::min(static_cast<float>(std::max(size.height, 0)) * u, std::max(screen.y, 0.0f));
    const float left = 0.0f, middle = (screen.x - w) * 0.5f, right = screen.x - w;
    const float top = 0.0f, centre = (screen.y - h) * 0.5f, bottom = screen.y - h;
    switch (position) {
    case AdPosition::Top: return {middle, top, w, h};
    case AdPosition::Bottom: return {middle, bottom, w, h};
    case AdPosition::TopLeft: return {left, top, w, h};
    case AdPosition::TopRight: return {right, top, w, h};
    case AdPosition::BottomLeft: return {left, bottom, w, h};
    case AdPosition::BottomRight: return {right, bottom, w, h};
    case AdPosition::Center: return {middle, centre, w, h};
    }
    // A position that matches no case is placed as Top.
    return {middle, top, w, h};
}

bool AdOverlay::wantsPointer(Vec2 point) const {
    // The card's window covers the whole screen, so it claims each point, also those outside the
    // card.
    if (cardShown_) return true;
    for (const Rect& r : banners_) {
        if (r.contains(point)) return true;
    }
    return false;
}

void AdOverlay::drawBanner(const BannerView& banner, const Rect& strip, const UiFonts& fonts, int index) {
    ImGui::SetNextWindowPos(UiPainter::min(strip));
    ImGui::SetNextWindowSize(ImVec2(std::max(strip.width, 1.0f), std::max(strip.height, 1.0f)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    // ImGui tells windows apart by name, so each strip drawn in a frame needs a number of its own.
    const std::string id = "##banner" + std::to_string(index);
    if (ImGui::Begin(id.c_str(), nullptr, kLayerFlags)) {
        UiPainter p(*ImGui::GetWindowDrawList(), fonts);
        const float h = strip.height;
        p.box(strip, IM_COL32(250, 246, 236, 250), IM_COL32(222, 214, 200, 250), h * 0.12f);
        p.list().AddRect(UiPainter::min(strip), UiPainter::max(strip), IM_COL32(0, 0, 0, 60), h * 0.12f);
        // The strip's parts are measured in shares of its height, so they scale with it. At 50
        // high the tag is 45 by 30, placed 8 in and 10 down, and the words start at 8 + 45 + 12.5
        // = 65.5.
        const Rect tag{strip.x + h * 0.16f, strip.y + h * 0.2f, h * 0.9f, h * 0.6f};
        p.box(tag, IM_COL32(255, 196, 40, 255), IM_COL32(236, 160, 20, 255), h * 0.1f);
        p.textIn("AD", tag, h * 0.38f, IM_COL32(40, 30, 10, 255), TextAlignment::Center);
        const Rect words{tag.x + tag.width + h * 0.25f, strip.y, strip.width - tag.width - h * 0.6f, h * 0.62f};
        p.textIn("Sponsored", words, h * 0.36f, IM_COL32(40, 44, 52, 255), TextAlignment::BottomLeft);
        const Rect unit{words.x, strip.y + h * 0.6f, words.width, h * 0.34f};
        p.textIn(banner.unitId(), unit, h * 0.22f, IM_COL32(110, 114, 120, 255), TextAlignment::TopLeft);
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
}

void AdOverlay::draw(AdProviders* ads, const UiScreen& screen, const UiFonts& fonts) {
    // Reset before the null test, so that without providers no card or strip of an earlier frame
    // goes on claiming the pointer.
    cardShown_ = false;
    banners_.clear();
    if (!ads) return;
    // Banners at one place share one strip.
    int index = 0;
    for (const auto& banner : ads->visibleBanners()) {
        const Rect strip = bannerRect(banner->size(), banner->position(), screen);
        // Whole rectangles are compared and the first banner listed keeps the strip; one whose
        // rectangle differs is drawn even at the same position.
        if (std::find(banners_.begin(), banners_.end(), strip) != banners_.end()) continue;
        banners_.push_back(strip);
        drawBanner(*banner, strip, fonts, index++);
    }

    const ShowingAd* ad = ads->showing();
    if (!ad) return;
    const Layout l = layout(*ad, screen);
    const float u = unitOf(screen);
    cardShown_ = true;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(std::max(l.screen.width, 1.0f), std::max(l.screen.height, 1.0f)));
    // Over every window drawn before it, this frame and the next.
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    bool skip = false, close = false;
    if (ImGui::Begin("##ad", nullptr, kLayerFlags)) {
        UiPainter p(*ImGui::GetWindowDrawList(), fonts);
        ImDrawList& list = p.list();
        list.AddRectFilled(UiPainter::min(l.screen), UiPainter::max(l.screen), IM_COL32(4, 6, 10, 236));
        const float rounding = 18.0f * u;
        p.shadow(UiPainter::min(l.card), UiPainter::max(l.card), rounding, 14.0f * u);
        p.box(l.card, IM_COL32(30, 36, 48, 255), IM_COL32(18, 22, 30, 255), rounding);
        list.AddRect(UiPainter::min(l.card), UiPainter::max(l.card), UiPalette::kPanelEdge, rounding, 0, std::max(1.0f, u));

        const float header = l.media.y - l.card.y;
        const Rect caption{l.card.x + 24.0f * u, l.card.y, l.card.width * 0.6f, header};
        p.textIn(kindCaption(*ad), caption, 22.0f * u, UiPalette::kTextDim, TextAlignment::Left);
        // The countdown, top right.
        const int left = static_cast<int>(std::ceil(std::max(ad->secondsLeft, 0.0)));
        const std::string counter = l.closable ? "Ready" : (rewarded(*ad) ? "Reward in " : "Ends in ") + std::to_string(left);
        const ImVec2 counterSize = p.measure(counter, 22.0f * u);
        // The pill grows to the left with its text: its right edge stays 24 units inside the card,
        // with 14 units of room on each side of the words.
        const Rect pill{l.card.x + l.card.width - 24.0f * u - counterSize.x - 28.0f * u, l.card.y + header * 0.18f,
                        counterSize.x + 28.0f * u, header * 0.64f};
        p.box(pill, IM_COL32(0, 0, 0, 120), IM_COL32(0, 0, 0, 120), pill.height * 0.5f);
        p.textIn(counter, pill, 22.0f * u, l.closable ? UiPalette::kOn : UiPalette::kGold, TextAlignment::Center);

        // The "video": a warm poster with a play mark and the placement it came from.
        const Rect& m = l.media;
        p.box(m, IM_COL32(70, 36, 98, 255), IM_COL32(226, 110, 44, 255), 12.0f * u);
        list.AddRectFilledMultiColor(ImVec2(m.x, m.y + m.height * 0.5f), UiPainter::max(m), IM_COL32(0, 0, 0, 0),
                                     IM_COL32(0, 0, 0, 0), IM_COL32(0, 0, 0, 70), IM_COL32(0, 0, 0, 70));
        const ImVec2 mc(m.x + m.width * 0.5f, m.y + m.height * 0.42f);
        const float disc = std::min(m.width, m.height) * 0.16f;
        list.AddCircleFilled(mc, disc, IM_COL32(0, 0, 0, 90), 48);
        list.AddCircle(mc, disc, IM_COL32(255, 255, 255, 200), 48, 3.0f * u);
        SpriteIcons::play(p, ImVec2(mc.x + disc * 0.08f, mc.y), disc * 1.1f, IM_COL32(255, 255, 255, 235));
        const Rect title{m.x, mc.y + disc * 1.25f, m.width, 48.0f * u};
        p.textIn(rewarded(*ad) ? "Watch to the end for your reward" : "Simulated ad", title, 30.0f * u, UiPalette::kText,
                 TextAlignment::Top, 2.0f * u);
        const Rect source{m.x, title.y + 44.0f * u, m.width, 30.0f * u};
        p.textIn(ad->name, source, 18.0f * u, IM_COL32(255, 255, 255, 170), TextAlignment::Top, 1.0f * u);
        // How far the video has run.
        const double length = ad->length > 0.0 ? ad->length : 1.0;
        // A length of 30 with 12 seconds left gives 1 - 12 / 30 = 0.6. A length of 0 or less was
        // replaced by 1 to keep the division valid, and the clamp holds the bar within its groove
        // when more time is left than the length.
        const float done = static_cast<float>(std::clamp(1.0 - std::max(ad->secondsLeft, 0.0) / length, 0.0, 1.0));
        const Rect bar{m.x + 16.0f * u, m.y + m.height - 22.0f * u, m.width - 32.0f * u, 6.0f * u};
        list.AddRectFilled(UiPainter::min(bar), UiPainter::max(bar), IM_COL32(0, 0, 0, 110), bar.height * 0.5f);
        list.AddRectFilled(UiPainter::min(bar), ImVec2(bar.x + bar.width * done, bar.y + bar.height), UiPalette::kGold, bar.height * 0.5f);

        // Skipping is offered only until the ad can be closed, so the two buttons never show
        // together and at most one press comes out of a frame.
        if (l.skippable && !l.closable) skip = GameButton::draw("##skip", l.skip, "SKIP", GameButton::Tone::Secondary, fonts);
        if (l.closable) close = GameButton::draw("##close", l.close, "CLOSE", GameButton::Tone::Primary, fonts);
        else {
            const Rect wait{l.close.x - 120.0f * u, l.close.y, l.close.width + 120.0f * u, l.close.height};
            p.textIn(rewarded(*ad) ? "Keep watching..." : "Please wait...", wait, 22.0f * u, UiPalette::kTextDim,
                     TextAlignment::Right);
        }
    }
    ImGui::End();
    // Matches the two pushes made for the card; drawBanner() pops its own three.
    ImGui::PopStyleVar(2);
    // Left until the window has ended and `ad` is no longer read, since these calls end the
    // showing that `ad` points to.
    if (close) ads->finishShowing();
    else if (skip) ads->skipShowing();
}

} // namespace zt
