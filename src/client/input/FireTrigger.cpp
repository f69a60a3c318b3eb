#include "client/input/FireTrigger.h"

#include <cmath>

#include "game/WeaponRows.h"

namespace zt {

void FireTrigger::hold(Source source) {
    if (holders_ == 0) pressDue_ = true;
    holders_ |= source;
}

void FireTrigger::release(Source source) { holders_ &= ~static_cast<unsigned>(source); }

float FireTrigger::repeatSeconds(const std::string& weaponTag) {
    // Paced to each weapon's sound and weight: the rifles' rounds, the pump's stroke, the
    // bolt of the sniper rifle.
    const WeaponRow* row = WeaponRows::row(weaponTag);
    return row ? row->paceSeconds : 0.0f;
}

int FireTrigger::update(float seconds, const Weapon& weapon) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    const float pace = repeatSeconds(weapon.tag);
    if (pressDue_) {
        // A tap released before this frame still fires once.
        pressDue_ = false;
        wait_ = pace;
        return weapon.tag.empty() ? 0 : 1;
    }
    if (!held() || weapon.tag.empty() || !(pace > 0.0f)) return 0;
    wait_ -= seconds;
    if (weapon.reloading) {
        // Fire again the moment the magazine is full.
        if (wait_ < 0.0f) wait_ = 0.0f;
        return 0;
    }
    if (wait_ > 0.0f) return 0;
    // A long frame fires once, not a burst to catch up.
    wait_ = wait_ + pace > 0.0f ? wait_ + pace : pace;
    return 1;
}

} // namespace zt
