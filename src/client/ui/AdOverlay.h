#pragma once
#include <vector>

#include "platform/ads/AdSimulation.h"
#include "platform/ads/BannerView.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiScreen.h"

namespace zt {

class AdProviders;
class UiFonts;

// The simulated ads as the player sees them: a full-screen card for the ad on screen, with
// its countdown, a Skip button for videos that may be skipped and a Close button once the
// countdown has run out; and each banner as a strip at its place. While the card is up it
// takes every press (the game below gets none). Draw inside an ImGui frame.
class AdOverlay {
public:
    // Where the card's parts are, for a screen of `screenSize` window units.
    struct Layout {
        Rect screen;
        Rect card;
        Rect media;
        Rect skip;
        Rect close;
        bool skippable = false; // the Skip button is offered
        bool closable = false;  // the countdown has run out: Close is offered
    };
    static Layout layout(const ShowingAd& ad, const UiScreen& screen);
    // Videos of the service's own placements may be skipped, except the rewarded one;
    // interstitials and rewarded videos are sat through until Close.
    static bool skippable(const ShowingAd& ad);
    // A banner's strip: its size in density-independent pixels scaled like the screens'
    // layout, at its position on the screen.
    static Rect bannerRect(AdSize size, AdPosition position, const UiScreen& screen);

    // Draws what the providers show now (nothing without them) and acts on the player's
    // Skip and Close. Banners first, then the card over everything drawn before it.
    void draw(AdProviders* ads, const UiScreen& screen, const UiFonts& fonts);

    // Whether a press at `point` lands on the ad layer as last drawn: anywhere while the
    // card is up, on a banner's strip otherwise.
    bool wantsPointer(Vec2 point) const;
    bool cardShown() const { return cardShown_; }

private:
    void drawBanner(const BannerView& banner, const Rect& strip, const UiFonts& fonts, int index);
    bool cardShown_ = false;
    std::vector<Rect> banners_;
};

} // namespace zt
