#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "client/effects/EffectsFixture.h"
#include "combat/Gun.h"
#include "combat/PlayerControls.h"
#include "combat/Scope.h"
#include "combat/WeaponSwitch.h"
#include "game/WeaponRows.h"
#include "flow/SaveKeys.h"

namespace zt::effectstest {
namespace {

// The player's hands as a level has them: a weapon holder under the camera with the pistol
// and the AK-47 (owned), the controls and the scope with its overlay.
class WeaponViewBuilderTest : public EffectsFixture {
protected:
    WeaponViewBuilderTest() {
        store->SetString(SaveKeys::kAk47Owned, SaveKeys::kOwnedValue);
        GameObject& holderObject = engine.CreateObject("WeaponHolder", &camera->gameObject());
        holderObject.transform().localPosition = Vec3{0.25f, -0.25f, 0.5f};
        holder = &holderObject.AddComponent<WeaponSwitch>();
        pistol = &weapon(WeaponKeys::kPistol, &holderObject);
        ak = &weapon(WeaponKeys::kAk47, &holderObject);
        controls = &engine.CreateObject("Controls").AddComponent<PlayerControls>();
        overlay = &engine.CreateObject("ScopeOverlay");
        overlay->SetActive(false);
        scope = &engine.CreateObject("Scope").AddComponent<Scope>();
        scope->scopeOverlay = overlay;
        scope->mainCamera = camera;
        stepFor(0.5f);
    }

    // The weapon's shape: its pieces' shapes and sizes (in tenths of a millimetre), in
    // order, without where they are.
    static std::vector<long> outline(const std::vector<DrawItem>& items) {
        std::vector<long> out;
        for (const DrawItem& i : items) {
            if (i.blend) continue;
            out.push_back(static_cast<long>(i.shape));
            out.push_back(std::lround(width(i) * 1e4f));
            out.push_back(std::lround(height(i) * 1e4f));
        }
        return out;
    }
    // The average height of the weapon's solid pieces in the eye's space.
    static float meanHeight(const std::vector<DrawItem>& items) {
        float sum = 0.0f;
        int n = 0;
        for (const DrawItem& i : items) {
            if (i.blend) continue;
            sum += centre(i).y;
            ++n;
        }
        return n ? sum / static_cast<float>(n) : 0.0f;
    }

    WeaponSwitch* holder = nullptr;
    Gun* pistol = nullptr;
    Gun* ak = nullptr;
    PlayerControls* controls = nullptr;
    GameObject* overlay = nullptr;
    Scope* scope = nullptr;
};

TEST_F(WeaponViewBuilderTest, TheActiveWeaponIsHeldAtTheBottomRightOfTheView) {
    EffectsPass first;
    DrawList once;
    first.build(engine, once);
    EXPECT_FLOAT_EQ(first.weapon().pose().swap, 0.0f) << "a level opens with the weapon in the hands";

    ASSERT_EQ(controls->activeGun(), pistol);
    EXPECT_TRUE(list.world.empty()) << "the weapon is drawn in the eye's space only";
    ASSERT_GE(list.view.size(), 5u);
    EXPECT_TRUE(pass.weapon().shown());
    EXPECT_EQ(pass.weapon().kind(), WeaponKind::Pistol);
    for (const DrawItem& i : list.view) {
        EXPECT_TRUE(i.lit);
        EXPECT_FALSE(i.blend);
        EXPECT_TRUE(i.shape == Primitive::Box || i.shape == Primitive::Cylinder);
        const Vec3 c = centre(i);
        EXPECT_GT(c.x, 0.05f);
        EXPECT_LT(c.y, -0.05f);
        EXPECT_GT(c.z, 0.3f) << "in front of the camera's near plane";
    }
}

TEST_F(WeaponViewBuilderTest, EachOfTheFiveWeaponsHasAModelOfItsOwn) {
    std::vector<std::vector<float>> seen;
    for (const WeaponRow& row : WeaponRows::rows()) {
        SCOPED_TRACE(row.key);
        const WeaponModel& m = WeaponModel::forTag(row.key);
        std::vector<float> shape;
        for (const WeaponPart& p : m.parts) {
            shape.push_back(static_cast<float>(p.shape));
            shape.push_back(p.size.z);
        }
        EXPECT_EQ(m.kind, row.look) << "the models stand in the order of the looks";
        EXPECT_GE(m.parts.size(), 5u);
        EXPECT_GT(m.muzzle.z, 0.1f);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), shape), 0);
        seen.push_back(shape);
    }
    EXPECT_EQ(WeaponModel::forTag("Untagged").kind, WeaponKind::Pistol);
}

TEST_F(WeaponViewBuilderTest, ChangingWeaponLowersTheOldOneAndRaisesTheNew) {
    const std::vector<long> pistolShape = outline(list.view);
    const float rest = meanHeight(list.view);
    controls->ChangeWeaponButton();
    ASSERT_EQ(controls->activeGun(), ak);
    stepFor(0.1f);
    EXPECT_EQ(outline(list.view), pistolShape) << "the old weapon goes down first";
    EXPECT_LT(meanHeight(list.view), rest - 0.05f);
    const float lowered = meanHeight(list.view);
    stepFor(0.1f);
    EXPECT_NE(outline(list.view), pistolShape);
    EXPECT_EQ(pass.weapon().kind(), WeaponKind::Ak47);
    stepFor(0.3f);
    EXPECT_FLOAT_EQ(pass.weapon().pose().swap, 0.0f);
    EXPECT_GT(meanHeight(list.view), lowered + 0.1f) << "the new one is up in the hands";
}

TEST_F(WeaponViewBuilderTest, TheScopeHidesTheWeapon) {
    controls->ScopeButton();
    EXPECT_TRUE(draw().view.empty()) << "at the press, before the view narrows";
    stepFor(0.3f);
    EXPECT_TRUE(list.view.empty());
    controls->ScopeButton();
    EXPECT_FALSE(draw().view.empty());
}

TEST_F(WeaponViewBuilderTest, NoActiveWeaponNoHands) {
    pistol->gameObject().SetActive(false);
    EXPECT_TRUE(step().view.empty());
    pistol->gameObject().SetActive(true);
    EXPECT_FALSE(step().view.empty());
    holder->gameObject().SetActive(false);
    EXPECT_TRUE(step().view.empty());
}

TEST_F(WeaponViewBuilderTest, AShotKicksTheWeaponAndFlashesAtTheBarrel) {
    const float restZ = centre(list.view[0]).z;
    controls->Shoot();
    const DrawList& l = draw();
    EXPECT_FLOAT_EQ(pass.weapon().pose().recoil, 1.0f);
    EXPECT_LT(centre(l.view[0]).z, restZ - 0.01f) << "kicked back toward the eye";
    const std::vector<DrawItem> flash = blendedQuads(l.view);
    ASSERT_GE(flash.size(), 2u);
    float front = 0.0f;
    for (const DrawItem& i : l.view)
        if (!i.blend) front = std::max(front, centre(i).z);
    for (const DrawItem& f : flash) {
        EXPECT_FALSE(f.lit);
        EXPECT_GT(centre(f).z, front) << "past the barrel's tip";
        EXPECT_GT(glm::dot(facing(f), Vec3{0.0f, 0.0f, -1.0f}), 0.999f) << "facing the eye";
    }
    stepFor(0.1f);
    EXPECT_TRUE(blendedQuads(list.view).empty());
    stepFor(0.5f);
    EXPECT_LT(pass.weapon().pose().recoil, 0.01f);
    EXPECT_NEAR(centre(list.view[0]).z, restZ, 0.005f);
    EXPECT_EQ(pass.weapon().shots(), 1u);
}

// Whatever the frame rate, and whether or not the frames between were drawn (a session
// draws only its screenshots), a frame drawn up to 50 ms after a shot shows the whole flash;
// one drawn 80 ms after it shows none.
TEST_F(WeaponViewBuilderTest, TheFlashShowsWholeForFiftyMillisecondsAfterTheShot) {
    const struct {
        float frame; // seconds of each frame
        bool drawEach;
    } cases[] = {{1.0f / 60.0f, true}, {1.0f / 144.0f, true}, {1.0f / 30.0f, true}, {1.0f / 60.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << (c.drawEach ? " drawn" : " undrawn"));
        stepFor(1.0f);
        if (pistol->currentAmmo <= 1) pistol->currentAmmo = 9;
        engine.Tick(c.frame);
        controls->Shoot();
        const double shot = engine.time().unscaledTime();
        if (c.drawEach) draw();
        // The player must see it for 50 ms, whatever the builder's own figure is.
        while (engine.time().unscaledTime() - shot + c.frame <= 0.05 + 1e-6) {
            engine.Tick(c.frame);
            if (!c.drawEach) continue;
            draw();
            EXPECT_FLOAT_EQ(pass.weapon().pose().flash, 1.0f) << engine.time().unscaledTime() - shot;
            EXPECT_FALSE(blendedQuads(list.view).empty());
        }
        draw();
        EXPECT_FLOAT_EQ(pass.weapon().pose().flash, 1.0f);
        EXPECT_FALSE(blendedQuads(list.view).empty()) << "the last frame within 50 ms";
        while (engine.time().unscaledTime() - shot < 0.08) engine.Tick(c.frame);
        draw();
        EXPECT_TRUE(blendedQuads(list.view).empty()) << "out after its fade";
    }
    // A shot long before the next drawn frame neither flashes nor kicks.
    controls->Shoot();
    frames(30);
    draw();
    EXPECT_TRUE(blendedQuads(list.view).empty());
    EXPECT_LT(pass.weapon().pose().recoil, 0.01f);
}

TEST_F(WeaponViewBuilderTest, AReloadLowersTheWeaponForItsLengthAndBringsItBack) {
    const struct {
        float reloadTime;
    } cases[] = {{1.0f}, {2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reloadTime);
        pistol->reloadTime = c.reloadTime;
        // Fired dry, then left to settle.
        while (pistol->currentAmmo > 0) {
            controls->Shoot();
            step();
        }
        stepFor(0.5f);
        const float rest = meanHeight(list.view);
        const std::uint32_t shots = pass.weapon().shots();
        controls->Shoot(); // an empty magazine: the press starts a reload
        ASSERT_TRUE(pistol->isReloading);
        stepFor(c.reloadTime * 0.5f);
        EXPECT_GT(pass.weapon().pose().reload, 0.99f);
        EXPECT_LT(meanHeight(list.view), rest - 0.05f);
        EXPECT_EQ(pass.weapon().shots(), shots) << "a reload is not a shot";
        stepFor(c.reloadTime * 0.5f + 0.05f);
        EXPECT_EQ(pass.weapon().shots(), shots);
        EXPECT_FALSE(pistol->isReloading);
        EXPECT_FLOAT_EQ(pass.weapon().pose().reload, 0.0f);
        EXPECT_NEAR(meanHeight(list.view), rest, 0.01f);
    }
}

TEST_F(WeaponViewBuilderTest, EverythingStaysFiniteWithABrokenCameraRotation) {
    camera->transform().localRotation = Quat{0.0f, 0.0f, 0.0f, 0.0f};
    controls->Shoot();
    EXPECT_FALSE(step().view.empty());
    EXPECT_TRUE(allFinite(list));
}

} // namespace
} // namespace zt::effectstest
