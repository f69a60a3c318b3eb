#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zt {

template <class T>
class Fields;
class GameObject;
class Slider;
class AsyncOperation;

// Loads a scene behind a loading screen whose bar follows the load's progress.
class LoadScreenControl : public ComponentOf<LoadScreenControl> {
public:
    static void Describe(Fields<LoadScreenControl>& f);

    Ref<GameObject> loadingScreenObj;
    Ref<Slider> slider;
    std::shared_ptr<AsyncOperation> async; // the load in progress; null when none started

    // Bound to a control by the scene: loads build index LVL behind the loading screen.
    void LoadScreenExample(std::int32_t LVL);

private:
    Routine CarregaTela(std::int32_t lvl);
};

} // namespace zt
