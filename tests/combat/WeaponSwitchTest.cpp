/*
 * Checks which weapons WeaponSwitch keeps and how presses move between them. Ownership is read
 * from the store when the component is added, so a test fills the store first, then calls
 * holder(), then runs a frame before it presses. Removed weapons leave the list, so selectedWeapon
 * is an index into what remains and not into the full set of five. The last test follows a Gun's
 * magazine and reload while it is put away.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "combat/CombatFixture.h"
#include "combat/Gun.h"
#include "combat/WeaponSwitch.h"

namespace zt::combattest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// In child order, which is also the order in which presses step through the weapons.
constexpr const char* kAll[] = {"Pistol", "870_Shotgun", "AK-47", "M4_Carbine", "L96_Sniper_Rifle"};

class WeaponSwitchTest : public CombatFixture {
protected:
    // The holder with the five weapons as children, the pistol first and active, the others
    // inactive (as a scene holds them), made after the store is set up.
    WeaponSwitch& holder() {
        GameObject& h = engine.CreateObject("WeaponHolder");
        for (const char* key : kAll) {
            Gun& g = weapon(key, &h);
            if (std::string(key) != "Pistol") g.gameObject().SetActive(false);
        }
        return h.AddComponent<WeaponSwitch>();
    }
    std::vector<std::string> names(const WeaponSwitch& ws) const {
        std::vector<std::string> out;
        for (GameObject* w : ws.weapons())
            out.push_back(w->name());
        return out;
    }
    // Joins the names with "+", so two weapons active at once would show up as a wrong name and
    // none active as an empty one.
    std::string active(const WeaponSwitch& ws) const {
        std::string out;
        for (GameObject* w : ws.weapons()) {
            if (w->activeSelf()) out += (out.empty() ? "" : "+") + w->name();
        }
        return out;
    }
};

// "S" keeps a weapon, an absent key or "N" removes it, any other text keeps it.
TEST_F(WeaponSwitchTest, OwnershipKeysDecideWhichExtraWeaponsStay) {
    struct Case {
        std::optional<std::string> value;
        bool kept;
    };
    const Case cases[] = {{std::string("S"), true},
                          {std::nullopt, false},
                          {std::string("N"), false},
                          {std::string("yes"), true},
                          {std::string(""), true}};
    const char* keys[] = {"690120067", "643567462", "873098821", "896346251"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? "\"" + *c.value + "\"" : "absent");
        // Removes the previous case's texts; without it the absent case would still find "S".
        store->DeleteAll();
        for (const char* key : keys) {
            if (c.value) store->SetString(key, *c.value);
        }
        WeaponSwitch& ws = holder();
        if (c.kept) {
            EXPECT_THAT(names(ws), ElementsAreArray(kAll));
            // The field holds the stored text as it was read, while an absent key reads as "N".
            EXPECT_EQ(ws.ak47ID, *c.value);
        } else {
            EXPECT_THAT(names(ws), ElementsAre("Pistol"));
            EXPECT_EQ(ws.ak47ID, "N");
        }
        engine.Destroy(ws.gameObject());
        frames(1);
    }
}

TEST_F(WeaponSwitchTest, EachKeyIsReadForItsOwnWeapon) {
    store->SetString("643567462", "S"); // AK-47
    store->SetString("896346251", "S"); // L96
    store->SetString("873098821", "N"); // M4
    WeaponSwitch& ws = holder();
    // The shotgun's key is never written, so it goes just as the M4 with its "N" does, and the
    // three that stay keep their order.
    EXPECT_THAT(names(ws), ElementsAre("Pistol", "AK-47", "L96_Sniper_Rifle"));
    EXPECT_EQ(ws.shotgun870ID, "N");
    EXPECT_EQ(ws.m4ID, "N");
    EXPECT_EQ(ws.l96ID, "S");
    frames(1);
    EXPECT_EQ(active(ws), "Pistol");
}

TEST_F(WeaponSwitchTest, WithNothingBoughtEveryPressKeepsThePistol) {
    WeaponSwitch& ws = holder();
    frames(1);
    // With one weapon the next index wraps from 0 straight back to 0.
    for (int press = 0; press < 3; ++press) {
        ws.ChangeWeaponButton();
        EXPECT_EQ(ws.selectedWeapon, 0);
        EXPECT_EQ(active(ws), "Pistol");
    }
}

TEST_F(WeaponSwitchTest, WithEverythingBoughtPressesCycleInChildOrderAndWrap) {
    for (const char* key : {"690120067", "643567462", "873098821", "896346251"})
        store->SetString(key, "S");
    WeaponSwitch& ws = holder();
    frames(1);
    std::vector<std::string> seen;
    for (int press = 0; press < 6; ++press) {
        ws.ChangeWeaponButton();
        seen.push_back(active(ws));
    }
    // Five weapons and six presses: the fifth press returns to the pistol and the sixth starts the
    // round again.
    EXPECT_THAT(seen, ElementsAre("870_Shotgun", "AK-47", "M4_Carbine", "L96_Sniper_Rifle", "Pistol", "870_Shotgun"));
}

// The wheel is read only during a press: up moves once more forward, down undoes the
// press's own step (the selection is applied twice and ends where it started).
TEST_F(WeaponSwitchTest, TheScrollAxisMovesTheSelectionOnceMoreEitherWay) {
    store->SetString("643567462", "S");
    store->SetString("896346251", "S");
    struct Case {
        float wheel;
        std::int32_t from, to;
    };
    // Three weapons are held, at 0 to 2. From 2 a press wraps to 0, and wheel up moves on to 1.
    // From 2 with wheel down, the press goes to 0 and the wheel wraps back to 2.
    for (const Case& c : {Case{0.0f, 2, 0}, Case{1.0f, 2, 1}, Case{1.0f, 0, 2}, Case{-1.0f, 2, 2}, Case{-1.0f, 0, 0},
                          Case{-1.0f, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.wheel) + " from " + std::to_string(c.from));
        WeaponSwitch& ws = holder();
        ws.selectedWeapon = c.from;
        frames(1);
        input->setAxis(Input::kMouseScrollWheel, c.wheel);
        ws.ChangeWeaponButton();
        EXPECT_EQ(ws.selectedWeapon, c.to);
        EXPECT_EQ(active(ws), names(ws)[static_cast<std::size_t>(c.to)]);
        // The axis keeps its value until it is set again, so it is returned to rest before the
        // next holder starts.
        input->setAxis(Input::kMouseScrollWheel, 0.0f);
        engine.Destroy(ws.gameObject());
        frames(1);
    }
}

TEST_F(WeaponSwitchTest, MovingTheWheelWithoutAPressChangesNothing) {
    store->SetString("643567462", "S");
    WeaponSwitch& ws = holder();
    frames(1);
    input->setAxis(Input::kMouseScrollWheel, 1.0f);
    frames(5);
    EXPECT_EQ(ws.selectedWeapon, 0);
    EXPECT_EQ(active(ws), "Pistol");
}

// A weapon put away keeps its magazine and running total, and its reload stops with it.
TEST_F(WeaponSwitchTest, AWeaponPutAwayKeepsItsMagazineButLosesItsReload) {
    store->SetString("643567462", "S");
    WeaponSwitch& ws = holder();
    frames(1);
    Gun& pistol = *ws.weapons()[0]->GetComponent<Gun>();
    pistol.Shoot();
    pistol.Shoot();
    // Two weapons are held, so two presses go to the AK-47 and back. The pistol still has 9 - 2 =
    // 7.
    ws.ChangeWeaponButton();
    ws.ChangeWeaponButton();
    EXPECT_EQ(pistol.currentAmmo, 7);

    pistol.currentAmmo = 0;
    pistol.Shoot(); // starts a reload
    ws.ChangeWeaponButton();
    // The pistol is inactive during this second, so its reload cannot finish, and it comes back
    // with 0.
    run(1.0f);
    ws.ChangeWeaponButton();
    EXPECT_EQ(pistol.currentAmmo, 0);
}

} // namespace
} // namespace zt::combattest
