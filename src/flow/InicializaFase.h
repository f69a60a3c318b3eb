#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;
class GameObject;

// The level bootstrap, carried by each level scene: before the level's first frame it
// hides the pause panel, hands the level's counts to the score keeper, reloads the gold,
// marks the game as started and redraws the display.
class InicializaFase : public ComponentOf<InicializaFase> {
public:
    static void Describe(Fields<InicializaFase>& f);

    // Scene values, overwritten from the level table when `fase` is 1 to 14.
    std::int32_t m_zombiesLeft = 0;
    std::int32_t m_humanLeft = 0;
    // The level number, set in the scene (expected to equal the scene's level).
    std::int32_t fase = 0;
    // Found as "PausePanel" before the first frame; a scene value is overwritten.
    Ref<GameObject> pausePanel;

    void Start() override;
};

} // namespace zt
