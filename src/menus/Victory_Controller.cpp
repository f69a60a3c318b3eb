/*
 * Registers the victory screen's audio fields and button handler by name; a press plays the click
 * first, then asks the engine's scenes for the main menu.
 */
#include "menus/Victory_Controller.h"

#include "menus/MenuSupport.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"

namespace zt {

void Victory_Controller::Describe(Fields<Victory_Controller>& f) {
    f.field("audioClick", &Victory_Controller::audioClick)
        .field("audiosource", &Victory_Controller::audiosource)
        .method("btnBack", &Victory_Controller::btnBack);
}

void Victory_Controller::btnBack() {
    playClick(audiosource, audioClick);
    engine().scenes().LoadScene(MenuScenes::kMainMenu);
}

} // namespace zt
