#include <gtest/gtest.h>

#include <string>

#include "combat/AmmoDisplay.h"
#include "combat/CombatFixture.h"
#include "combat/Gun.h"
#include "combat/PlayerControls.h"
#include "combat/WeaponSwitch.h"
#include "platform/app/Input.h"
#include "platform/ui/Text.h"

namespace zt::combattest {
namespace {

// The level's display of the weapon in hand, made before the player's weapons (as the HUD
// comes before the player in the level files), so its refresh must follow the frame's
// updates to show a press in the frame it was made.
class AmmoDisplayTest : public CombatFixture {
protected:
    AmmoDisplayTest() {
        GameObject& label = engine.CreateObject("txtAmmo");
        ammo = &label.AddComponent<Text>();
        name = &engine.CreateObject("txtWeapon").AddComponent<Text>();
        display = &label.AddComponent<AmmoDisplay>();
        display->ammoLabel = ammo;
        display->weaponLabel = name;
        store->SetString("643567462", "S");
        GameObject& h = engine.CreateObject("WeaponHolder");
        pistol = &weapon("Pistol", &h);
        ak = &weapon("AK-47", &h);
        ak->gameObject().SetActive(false);
        holder = &h.AddComponent<WeaponSwitch>();
        controls = &engine.CreateObject("Controls").AddComponent<PlayerControls>();
        aimAlong(kUp);
        frames(1);
    }
    Text* ammo = nullptr;
    Text* name = nullptr;
    AmmoDisplay* display = nullptr;
    Gun* pistol = nullptr;
    Gun* ak = nullptr;
    WeaponSwitch* holder = nullptr;
    PlayerControls* controls = nullptr;
};

TEST_F(AmmoDisplayTest, ShowsTheCartridgesLeftAndTheNameOfTheWeaponInHand) {
    EXPECT_EQ(ammo->text, "9") << "the full pistol from the first frame, before the pistol's own Start";
    EXPECT_EQ(name->text, "PISTOL");

    // The frame's updates take the press: the display shows it after them, in that frame.
    input->press(Input::Action::Fire);
    frames(1);
    EXPECT_EQ(pistol->currentAmmo, 8);
    EXPECT_EQ(ammo->text, "8");

    const struct {
        std::int32_t magazine;
        const char* shown;
    } cases[] = {{5, "5"}, {0, "0"}, {-3, "0"}, {-1, "0"}}; // below 0: a press took it there
    for (const auto& c : cases) {
        pistol->currentAmmo = c.magazine;
        frames(1);
        EXPECT_EQ(ammo->text, c.shown) << c.magazine;
    }

    input->press(Input::Action::ChangeWeapon);
    frames(1);
    EXPECT_EQ(name->text, "AK-47");
    EXPECT_EQ(ammo->text, "100") << "shown full in the frame it is taken up, before its own first frame";

    ak->gameObject().SetActive(false); // no weapon in hand
    frames(1);
    EXPECT_EQ(ammo->text, "");
    EXPECT_EQ(name->text, "");
}

} // namespace
} // namespace zt::combattest
