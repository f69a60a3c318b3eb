#pragma once

namespace zt {

class Engine;

// What the player asks of a level, from whatever control: the window's keys, mouse, touch
// and controllers, and the autoplay bot. Each is a press of the Input service, which the
// level's controls take in press order at their next frame, as they take the HUD's.
class PlayerCommands {
public:
    explicit PlayerCommands(Engine& engine) : engine_(engine) {}

    void fire();
    void changeWeapon();
    void scope();
    void pause();
    // Makes the weapon at `index` (0 the pistol) of the holder's weapons active, by pressing
    // weapon change as often as it takes; an index past the weapons owned changes nothing.
    void selectWeapon(int index);
    // Weapon change only moves forward: back one is once round less than the whole ring.
    void previousWeapon();

private:
    void changeWeapon(int presses);

    Engine& engine_;
};

} // namespace zt
