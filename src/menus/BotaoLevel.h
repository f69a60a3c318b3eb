#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;
class Text;

// On the level button template, and so on every copy the level list makes of it.
class BotaoLevel : public ComponentOf<BotaoLevel> {
public:
    static void Describe(Fields<BotaoLevel>& f);

    Ref<Text> levelTxtbtn;            // the caption showing the level number
    std::int32_t desbloqueadoBtn = 0; // the row's `desbloqueado`, copied when the list is built
};

} // namespace zt
