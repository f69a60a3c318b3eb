#pragma once
#include <imgui.h>

namespace zt {

// The game's colours: dusk over a town gone quiet. Dark, slightly blue translucent panels
// carry everything; a warm amber marks what the player is meant to press next; gold,
// people and zombies each keep one colour wherever they are counted.
struct UiPalette {
    static constexpr ImU32 kPanel = IM_COL32(16, 20, 27, 226);
    static constexpr ImU32 kPanelEdge = IM_COL32(255, 255, 255, 34);
    static constexpr ImU32 kPlate = IM_COL32(10, 13, 18, 212);
    static constexpr ImU32 kDim = IM_COL32(6, 8, 12, 150);

    static constexpr ImU32 kAccent = IM_COL32(240, 134, 36, 255);
    static constexpr ImU32 kAccentTop = IM_COL32(255, 178, 72, 255);
    static constexpr ImU32 kAccentEdge = IM_COL32(255, 214, 150, 110);

    static constexpr ImU32 kSteel = IM_COL32(40, 49, 62, 238);
    static constexpr ImU32 kSteelTop = IM_COL32(62, 74, 92, 238);
    static constexpr ImU32 kSteelEdge = IM_COL32(150, 170, 196, 70);

    static constexpr ImU32 kDanger = IM_COL32(170, 44, 36, 240);
    static constexpr ImU32 kDangerTop = IM_COL32(204, 70, 56, 240);

    static constexpr ImU32 kReward = IM_COL32(46, 140, 72, 245);
    static constexpr ImU32 kRewardTop = IM_COL32(84, 190, 104, 245);

    static constexpr ImU32 kLocked = IM_COL32(34, 38, 45, 215);
    static constexpr ImU32 kLockedTop = IM_COL32(44, 49, 58, 215);

    static constexpr ImU32 kText = IM_COL32(246, 242, 232, 255);
    static constexpr ImU32 kTextDim = IM_COL32(140, 146, 156, 255);
    static constexpr ImU32 kShadow = IM_COL32(0, 0, 0, 170);

    static constexpr ImU32 kGold = IM_COL32(255, 201, 60, 255);
    static constexpr ImU32 kHuman = IM_COL32(110, 196, 255, 255);
    static constexpr ImU32 kZombie = IM_COL32(126, 212, 72, 255);
    static constexpr ImU32 kBlood = IM_COL32(196, 24, 30, 255);
    static constexpr ImU32 kOn = IM_COL32(92, 200, 96, 255);
    static constexpr ImU32 kOff = IM_COL32(84, 90, 100, 255);
};

} // namespace zt
