#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace zt {

template <class T> class Fields;
class GameObject;

// The weapon holder: its children are the weapon objects, in the order they are cycled
// (the pistol first), and exactly one of them is active: the weapon that fires.
//
// On creation it removes every extra weapon the player has not bought: a weapon whose
// ownership key is absent from the store, or holds "N", goes; any other text keeps it.
// Each press of the weapon-change control moves to the next child, wrapping; the mouse
// wheel, read only during that press, moves the selection once more either way.
class WeaponSwitch : public ComponentOf<WeaponSwitch> {
public:
    static void Describe(Fields<WeaponSwitch>& f);

    std::int32_t selectedWeapon = 0; // index among the holder's children
    // Ownership flags as read from the store; "N" until read.
    std::string shotgun870ID = "N";
    std::string ak47ID = "N";
    std::string m4ID = "N";
    std::string l96ID = "N";

    // The weapon-change action.
    void ChangeWeaponButton();

    // The holder's weapons now, in child order (removed ones left out).
    std::vector<GameObject*> weapons() const;

    void Awake() override;
    void Start() override;

private:
    void SelectWeapon();
    // The weapon object of that name: a child of the holder (active or not), else any
    // active object of that name.
    GameObject* findWeapon(const std::string& name) const;
};

} // namespace zt
