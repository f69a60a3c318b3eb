/*
 * Fires the pistol at one kind of target after another and checks the flat marks drawn round the
 * crosshair: the four strokes of a hit mark, and the ring that fills during a reload. A press goes
 * through PlayerControls, draw() rebuilds the shared list, and marks() picks its quads by depth
 * alone, so strokes and ring segments come back from the same call. After step() or stepFor() the
 * list is already built; after a bare Shoot() or frames() it is stale until draw() runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "client/effects/EffectsFixture.h"
#include "client/effects/HitMarkerBuilder.h"
#include "client/effects/ReloadRingBuilder.h"
#include "client/effects/ViewCentre.h"
#include "combat/Gun.h"
#include "combat/PlayerControls.h"
#include "combat/Target.h"
#include "combat/WeaponSwitch.h"
#include "game/WeaponRows.h"
#include "platform/physics/BoxCollider.h"

namespace zt::effectstest {
namespace {

// The player's hands with the pistol, and what a shot may meet ten metres ahead, one at a
// time: the marks round the crosshair are what the list holds at the marks' depth.
class CrosshairMarksTest : public EffectsFixture {
protected:
    CrosshairMarksTest() {
        GameObject& holderObject = engine.CreateObject("WeaponHolder", &camera->gameObject());
        holderObject.AddComponent<WeaponSwitch>();
        pistol = &weapon(WeaponKeys::kPistol, &holderObject);
        controls = &engine.CreateObject("Controls").AddComponent<PlayerControls>();
        stepFor(0.2f);
    }

    // The blended quads at the marks' depth, in the eye's space.
    static std::vector<DrawItem> marks(const DrawList& l) {
        std::vector<DrawItem> out;
        // Depth in the eye's space tells these quads from other blended ones in the view list, so
        // strokes and ring segments have to lie at kDepth to be found here.
        for (const DrawItem& i : blendedQuads(l.view))
            if (std::abs(centre(i).z - ViewCentre::kDepth) < 1e-4f) out.push_back(i);
        return out;
    }
    // Where an item's centre is on the screen, in shares of the view's height from the middle.
    float onScreen(float eye) const {
        // The divisor is the height the view covers at the marks' depth: at a 90 degree field it
        // is twice kDepth, so an offset of half kDepth gives 0.25. Using the projection's own
        // field keeps results comparable when the scope narrows it.
        return eye / (2.0f * ViewCentre::kDepth * std::tan(glm::radians(camera->projectionFieldOfView()) * 0.5f));
    }

    Gun* pistol = nullptr;
    PlayerControls* controls = nullptr;
};

TEST_F(CrosshairMarksTest, AHitOnAZombieOrABarrelIsMarkedAHeadDistinctlyAndNothingElse) {
    enum class Thing { Body, Head, Barrel, Wall, Van, Human, Sky };
    const struct {
        Thing at;
        GameView::Weapon::Mark mark;
    } cases[] = {
        {Thing::Body, GameView::Weapon::Mark::Body},   {Thing::Head, GameView::Weapon::Mark::Head}, {Thing::Barrel, GameView::Weapon::Mark::Body},
        {Thing::Wall, GameView::Weapon::Mark::None},   {Thing::Van, GameView::Weapon::Mark::None},  {Thing::Human, GameView::Weapon::Mark::None},
        {Thing::Sky, GameView::Weapon::Mark::None},
    };
    // Kept past the loop for the size comparison at the end. Body and Barrel both write bodyReach,
    // so the barrel's value is the one compared.
    float bodyReach = 0.0f, headReach = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.at));
        GameObject* made = nullptr;
        const GameObject* aim = nullptr;
        switch (c.at) {
            case Thing::Body:
            case Thing::Head: {
                const ZombieParts z = zombie({0, 0, 10}, 1.0e6f);
                made = z.body;
                aim = c.at == Thing::Head ? z.head : z.body;
                break;
            }
            case Thing::Barrel: made = &barrel({0, 0, 10}).gameObject(); break;
            case Thing::Wall: made = &wall({0, 1, 10}, {4, 4, 1}); break;
            case Thing::Van:
                made = &engine.CreateObject("Furgao");
                made->setTag("Furgao");
                made->transform().localPosition = Vec3{0.0f, 1.0f, 10.0f};
                made->AddComponent<BoxCollider>().size = Vec3{2.0f, 2.0f, 4.0f};
                // The van can be damaged and still expects no mark, so having a Target is not
                // enough to earn one.
                made->AddComponent<Target>().health = 1.0e6f;
                break;
            case Thing::Human: made = &human({0, 0, 10}, 1.0e6f).gameObject(); break;
            case Thing::Sky: break;
        }
        if (made)
            aimAt(aim ? *aim : *made);
        else
            aimAlong(Vec3{0.0f, 1.0f, 0.0f});
        step();
        controls->Shoot();
        // No frame runs between the press and this build, so the mark has to be there at once.
        const std::vector<DrawItem> shown = marks(draw());
        EXPECT_EQ(pass.hitMarker().shown(), c.mark);
        if (c.mark == GameView::Weapon::Mark::None) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 4u) << "one stroke on each diagonal";
            const Color expected = c.mark == GameView::Weapon::Mark::Head ? HitMarkerBuilder::kHeadColor : HitMarkerBuilder::kBodyColor;
            float reach = 0.0f;
            for (const DrawItem& s : shown) {
                EXPECT_FALSE(s.lit);
                EXPECT_FLOAT_EQ(s.color.r, expected.r);
                EXPECT_FLOAT_EQ(s.color.g, expected.g);
                // Round the middle, one in each quarter, clear of the crosshair's centre.
                const Vec3 at = centre(s);
                EXPECT_NEAR(std::abs(at.x), std::abs(at.y), 1e-5f);
                EXPECT_GT(std::abs(onScreen(at.x)), 0.01f);
                // With |x| equal to |y|, the centre lies |x| times root two from the middle, and
                // half the stroke's length reaches its outer end: a centre at 0.03 and a length of
                // 0.02 give 0.042 + 0.01 = 0.052.
                reach = std::max(reach, std::abs(onScreen(at.x)) * std::sqrt(2.0f) + onScreen(width(s)) * 0.5f);
            }
            (c.mark == GameView::Weapon::Mark::Head ? headReach : bodyReach) = reach;
        }
        if (made) engine.Destroy(*made);
        // Half a second outlasts the mark, so the next case starts with none left over.
        stepFor(0.5f);
        EXPECT_TRUE(marks(list).empty()) << "gone after its time";
    }
    EXPECT_GT(headReach, bodyReach * 1.2f) << "a head's mark is larger";
}

// Shown whole for its time however the frames between were drawn, then gone; the same size
// on the screen with the scope's narrow view.
TEST_F(CrosshairMarksTest, TheMarkLastsItsTimeInUnscaledSecondsAndKeepsItsScreenSize) {
    const ZombieParts z = zombie({0, 0, 10}, 1.0e6f);
    aimAt(*z.body);
    step();
    controls->Shoot();
    frames(10); // 0.17 s undrawn
    std::vector<DrawItem> shown = marks(draw());
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_FLOAT_EQ(pass.hitMarker().strength(), 1.0f);
    const float across = onScreen(centre(shown[0]).x);

    engine.time().setTimeScale(0.0f); // paused: the mark still goes in its own time
    // Fourteen frames since the shot, about 0.23 s, fall inside the fade; four more make 0.3 s,
    // when the mark is gone. Frames are counted because stepFor() waits on game time, which a
    // scale of zero holds still.
    frames(4);
    shown = marks(draw());
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_GT(pass.hitMarker().strength(), 0.0f);
    EXPECT_LT(pass.hitMarker().strength(), 1.0f) << "fading";
    frames(4);
    EXPECT_TRUE(marks(draw()).empty());
    engine.time().setTimeScale(1.0f);

    camera->fieldOfView = 15.0f;
    step();
    controls->Shoot();
    shown = marks(draw());
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NEAR(onScreen(centre(shown[0]).x), across, 1e-4f);
}

TEST_F(CrosshairMarksTest, TheReloadRingFillsClockwiseFromTheTopUntilTheMagazineIsFull) {
    // A negative value means no ring is shown.
    EXPECT_LT(pass.reloadRing().shown(), 0.0f);
    pistol->currentAmmo = 0;
    controls->Shoot(); // starts the reload: 0.75 s to the full magazine
    const auto bright = [](const std::vector<DrawItem>& items) {
        std::vector<DrawItem> out;
        for (const DrawItem& i : items)
            if (i.color.r == ReloadRingBuilder::kDoneColor.r && i.color.g == ReloadRingBuilder::kDoneColor.g) out.push_back(i);
        return out;
    };
    std::vector<DrawItem> ring = marks(draw());
    ASSERT_EQ(ring.size(), static_cast<std::size_t>(ReloadRingBuilder::kSegments));
    EXPECT_TRUE(bright(ring).empty()) << "nothing done yet";
    for (const DrawItem& s : ring) {
        const Vec3 at = centre(s);
        EXPECT_NEAR(onScreen(std::hypot(at.x, at.y)), ReloadRingBuilder::kRadius, 1e-4f) << "on the ring";
    }

    // Half of the 0.75 s reload. The clock can run up to a frame past it, and 1/60 s is about
    // 0.022 of the reload, which the 0.03 tolerance below covers.
    stepFor(0.375f);
    const std::vector<DrawItem> done = bright(marks(list));
    EXPECT_NEAR(static_cast<float>(done.size()), ReloadRingBuilder::kSegments * 0.5f, 1.5f) << "half way";
    for (const DrawItem& s : done) EXPECT_GT(centre(s).x, 0.0f) << "the right half first: clockwise from the top";
    EXPECT_NEAR(pass.reloadRing().shown(), 0.5f, 0.03f);

    // 0.375 s and 0.45 s add up to 0.825 s, past the end of the reload.
    stepFor(0.45f);
    EXPECT_FALSE(pistol->isReloading);
    EXPECT_TRUE(marks(list).empty()) << "gone with the full magazine";
    EXPECT_LT(pass.reloadRing().shown(), 0.0f);
}

} // namespace
} // namespace zt::effectstest
