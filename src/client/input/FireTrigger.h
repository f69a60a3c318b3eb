#pragma once
#include <string>

namespace zt {

// The fire control as the player holds it. The game fires once per press of fire; the
// client turns a held trigger (mouse button, key, finger on the fire button, controller
// trigger) into presses: one at once, then more at the active weapon's own pace for as
// long as it is held.
//
// A held trigger never presses while the weapon reloads: every press on an empty weapon
// starts one more reload, so holding fire through a reload would stack them. The first
// press of a hold is always made (a tap is a tap, whatever the weapon is doing); held on an
// empty weapon that is not reloading, the repeat press starts its reload, and firing goes
// on as soon as the magazine is full again.
//
// Several devices may hold it at once; it is held while any of them holds it.
class FireTrigger {
public:
    enum Source : unsigned { Mouse = 1u, Key = 2u, Touch = 4u, Gamepad = 8u };

    // What the frame's active weapon is doing.
    struct Weapon {
        std::string tag; // its weapon key ("Pistol", "AK-47", ...); empty: no weapon
        bool reloading = false;
    };

    void hold(Source source);
    void release(Source source);
    void releaseAll() { holders_ = 0; }
    bool held() const { return holders_ != 0; }
    bool heldBy(Source source) const { return (holders_ & source) != 0; }

    // Presses of fire due this frame (0 or 1), given `seconds` of real time since the last
    // call and the active weapon.
    int update(float seconds, const Weapon& weapon);

    // Seconds between presses while held: the pace of the weapon's row. A key without a row
    // has no pace (0): a hold gives its first press only, as that weapon never fires anyway.
    static float repeatSeconds(const std::string& weaponTag);

private:
    unsigned holders_ = 0;
    bool pressDue_ = false; // a hold began since the last update
    float wait_ = 0.0f;     // seconds before the next repeat press
};

} // namespace zt
