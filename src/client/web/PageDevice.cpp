#include "client/web/PageDevice.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace zt {

#if defined(__EMSCRIPTEN__)

bool PageDevice::canVibrate() {
    return EM_ASM_INT({ return Module["canVibrate"] && Module["canVibrate"]() ? 1 : 0; }) != 0;
}

void PageDevice::vibrate(int milliseconds) {
    EM_ASM(
        {
            if (Module["vibrate"]) Module["vibrate"]($0);
        },
        milliseconds);
}

void PageDevice::keepScreenOn(bool on) {
    EM_ASM(
        {
            if (Module["keepScreenOn"]) Module["keepScreenOn"](!!$0);
        },
        on ? 1 : 0);
}

void PageDevice::setPixelScale(float scale) {
    EM_ASM(
        {
            if (Module["setPixelScale"]) Module["setPixelScale"]($0);
        },
        static_cast<double>(scale));
}

#else

bool PageDevice::canVibrate() { return false; }
void PageDevice::vibrate(int) {}
void PageDevice::keepScreenOn(bool) {}
void PageDevice::setPixelScale(float) {}

#endif

} // namespace zt
