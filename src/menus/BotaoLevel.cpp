/*
 * Exposes the caption reference and the unlock number as named fields of the button component.
 */
#include "menus/BotaoLevel.h"

#include "platform/data/Fields.h"
#include "platform/ui/Text.h"

namespace zt {

void BotaoLevel::Describe(Fields<BotaoLevel>& f) {
    f.field("levelTxtbtn", &BotaoLevel::levelTxtbtn).field("desbloqueadoBtn", &BotaoLevel::desbloqueadoBtn);
}

} // namespace zt
