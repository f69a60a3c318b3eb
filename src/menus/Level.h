#pragma once
#include <cstdint>
#include <string>

#include "platform/data/Fields.h"

namespace zt {

// One row of the level list, authored in the level selection scene. The authored values
// are the row's state while it is locked; building the list only ever turns a row on.
struct Level {
    std::string levelText;         // the level's number: the button caption and the suffix
                                   // of its unlock key and of its scene's name
    bool habilitado = false;       // the button can be pressed
    std::int32_t desbloqueado = 0; // 1 when the level is unlocked
    bool txtAtivo = false;         // the button's caption label is shown
};

// A row in a scene file: { "levelText": "2", "habilitado": false, "desbloqueado": 0,
// "txtAtivo": true }; a key left out keeps its default.
template <>
struct FieldReader<Level> {
    static Status read(Level& out, const Json& j, FieldContext& ctx);
};

} // namespace zt
