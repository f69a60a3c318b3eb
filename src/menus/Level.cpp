/*
 * Turns one JSON object into a level row, handing each known key's value to the reader for its
 * type and stopping at the first unknown key or bad value.
 */
#include "menus/Level.h"

#include <utility>

namespace zt {

Status FieldReader<Level>::read(Level& out, const Json& j, FieldContext& ctx) {
    if (!j.is_object()) {
        return ctx.error("expected a level row { \"levelText\": ..., \"habilitado\": ..., \"desbloqueado\": ..., "
                         "\"txtAtivo\": ... }");
    }
    // Filled apart from `out`, so a failure halfway leaves the caller's row untouched; on success
    // `out` is replaced whole.
    Level row;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        Status s = Status::Ok();
        if (key == "levelText") s = FieldReader<std::string>::read(row.levelText, it.value(), ctx);
        else if (key == "habilitado") s = FieldReader<bool>::read(row.habilitado, it.value(), ctx);
        else if (key == "desbloqueado") s = FieldReader<std::int32_t>::read(row.desbloqueado, it.value(), ctx);
        else if (key == "txtAtivo") s = FieldReader<bool>::read(row.txtAtivo, it.value(), ctx);
        else return ctx.error("unknown key \"" + key + "\" in a level row");
        // The value's reader is not passed the key, so its message gets it here.
        if (!s.ok()) return Status::Error(s.message() + " (key \"" + key + "\" of a level row)");
    }
    out = std::move(row);
    return Status::Ok();
}

} // namespace zt
