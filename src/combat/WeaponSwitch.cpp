#include "combat/WeaponSwitch.h"

#include "flow/SaveKeys.h"
#include "game/WeaponRows.h"
#include "platform/app/Input.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/store/Prefs.h"

namespace zt {

namespace {
constexpr const char* kNotOwned = "N";

// The named ownership fields, each holding the flag of that weapon's row.
struct NamedFlag {
    const char* weapon;
    std::string WeaponSwitch::*field;
};
constexpr NamedFlag kNamedFlags[] = {
    {WeaponKeys::kShotgun870, &WeaponSwitch::shotgun870ID},
    {WeaponKeys::kAk47, &WeaponSwitch::ak47ID},
    {WeaponKeys::kM4, &WeaponSwitch::m4ID},
    {WeaponKeys::kL96, &WeaponSwitch::l96ID},
};

std::string* namedFlag(WeaponSwitch& holder, const char* weapon) {
    for (const NamedFlag& n : kNamedFlags) {
        if (std::string(weapon) == n.weapon) return &(holder.*n.field);
    }
    return nullptr;
}
} // namespace

void WeaponSwitch::Describe(Fields<WeaponSwitch>& f) {
    f.field("selectedWeapon", &WeaponSwitch::selectedWeapon)
        .field("shotgun870ID", &WeaponSwitch::shotgun870ID)
        .field("ak47ID", &WeaponSwitch::ak47ID)
        .field("m4ID", &WeaponSwitch::m4ID)
        .field("l96ID", &WeaponSwitch::l96ID)
        .method("ChangeWeaponButton", &WeaponSwitch::ChangeWeaponButton);
}

std::vector<GameObject*> WeaponSwitch::weapons() const {
    std::vector<GameObject*> out;
    // A removed weapon stays among the children until the frame ends: it no longer counts.
    for (Transform* child : transform().children()) {
        if (!child->gameObject().isDestroyed()) out.push_back(&child->gameObject());
    }
    return out;
}

GameObject* WeaponSwitch::findWeapon(const std::string& name) const {
    // Weapons other than the selected one may be inactive, and a look-up by name finds
    // active objects only: the holder's own children are searched first.
    for (GameObject* w : weapons()) {
        if (w->name() == name) return w;
    }
    return engine().Find(name);
}

void WeaponSwitch::Awake() {
    // The weapons that are bought, in the order of the weapon table; the others are always
    // kept.
    PrefStore* store = Prefs::of(engine());
    for (const WeaponRow& row : WeaponRows::rows()) {
        if (!row.sold()) continue;
        std::string* field = namedFlag(*this, row.key);
        std::string read = field ? *field : kNotOwned;
        const bool stored = store && store->HasKey(row.ownedKey);
        if (stored) read = store->GetString(row.ownedKey);
        if (field) *field = read;
        if (!stored || read == kNotOwned) {
            if (GameObject* weapon = findWeapon(row.key)) engine().Destroy(*weapon);
        }
    }
}

void WeaponSwitch::Start() { SelectWeapon(); }

void WeaponSwitch::SelectWeapon() {
    std::int32_t i = 0;
    for (GameObject* w : weapons()) {
        w->SetActive(i == selectedWeapon);
        ++i;
    }
}

void WeaponSwitch::ChangeWeaponButton() {
    const auto count = static_cast<std::int32_t>(weapons().size());
    const std::int32_t last = count - 1;

    if (selectedWeapon < last)
        ++selectedWeapon;
    else
        selectedWeapon = 0;
    SelectWeapon();
    const std::int32_t applied = selectedWeapon;

    // The wheel counts only during a press of the control.
    if (Input::GetAxis(engine(), Input::kMouseScrollWheel) > 0.0f) {
        if (selectedWeapon < last)
            ++selectedWeapon;
        else
            selectedWeapon = 0;
    }
    if (Input::GetAxis(engine(), Input::kMouseScrollWheel) < 0.0f) {
        if (selectedWeapon > 0)
            --selectedWeapon;
        else
            selectedWeapon = last;
    }
    if (selectedWeapon != applied) SelectWeapon();
}

} // namespace zt
