/*
 * Gives the scene-file registry one entry per menu component, pairing the C++ type with the string
 * that names it.
 */
#include "menus/MenuComponents.h"

#include "menus/BotaoLevel.h"
#include "menus/LevelSummary.h"
#include "menus/Level_Manager.h"
#include "menus/LoseController.h"
#include "menus/MainMenu.h"
#include "menus/Options.h"
#include "menus/ShopScript.h"
#include "menus/Victory_Controller.h"
#include "menus/WinController.h"
#include "platform/data/ComponentRegistry.h"

namespace zt {

void registerMenuComponents(ComponentRegistry& r) {
    // The string is what scene files refer to, so a class renamed in C++ must keep its string
    // unless the scenes change with it.
    r.add<MainMenu>("MainMenu");
    r.add<Options>("Options");
    r.add<Level_Manager>("Level_Manager");
    r.add<BotaoLevel>("BotaoLevel");
    r.add<ShopScript>("ShopScript");
    r.add<WinController>("WinController");
    r.add<LoseController>("LoseController");
    r.add<Victory_Controller>("Victory_Controller");
    r.add<LevelSummary>("LevelSummary");
}

} // namespace zt
