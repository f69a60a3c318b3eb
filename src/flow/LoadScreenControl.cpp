#include "flow/LoadScreenControl.h"

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/ui/Slider.h"

namespace zt {

void LoadScreenControl::Describe(Fields<LoadScreenControl>& f) {
    f.field("loadingScreenObj", &LoadScreenControl::loadingScreenObj)
        .field("slider", &LoadScreenControl::slider)
        .method("LoadScreenExample", &LoadScreenControl::LoadScreenExample);
}

void LoadScreenControl::LoadScreenExample(std::int32_t LVL) { StartRoutine(CarregaTela(LVL)); }

Routine LoadScreenControl::CarregaTela(std::int32_t lvl) {
    if (GameObject* screen = loadingScreenObj.get()) screen->SetActive(true);
    async = engine().scenes().LoadSceneAsync(lvl);
    if (!async) {
        // No such scene (the scene manager reports it): the game stays here, so the loading
        // screen must not stay up over it.
        if (GameObject* screen = loadingScreenObj.get()) screen->SetActive(false);
        co_return;
    }
    async->allowSceneActivation = true;
    for (;;) {
        if (async->isDone()) co_return;
        const float progress = async->progress();
        if (Slider* bar = slider.get()) bar->setValue(progress);
        // A load holds at 0.9 until it activates: that is the moment to show a full bar.
        if (progress == 0.9f) {
            if (Slider* bar = slider.get()) bar->setValue(1.0f);
            async->allowSceneActivation = true;
        }
        co_await NextFrame{};
    }
}

} // namespace zt
