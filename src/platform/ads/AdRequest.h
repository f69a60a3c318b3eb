#pragma once

namespace zt {

// What goes with an ad network load. The game always sends the default request and adds
// nothing to it, so it carries no targeting.
struct AdRequest {
    static AdRequest Default() { return AdRequest{}; }
};

} // namespace zt
