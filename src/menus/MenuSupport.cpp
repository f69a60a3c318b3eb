#include "menus/MenuSupport.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "flow/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/store/Prefs.h"

namespace zt {

void playClick(const Ref<AudioSource>& source, const AudioClipRef& clip) {
    if (AudioSource* s = source.get()) s->PlayOneShot(clip);
}

LevelTarget lastPlayedTarget(Engine& engine, std::int32_t offset) {
    LevelTarget target;
    const PrefStore* store = Prefs::of(engine);
    if (!store || !store->HasKey(SaveKeys::kLastLevel)) return target;
    // A damaged value that is no decimal number at all reads 0 through GetInt, which would
    // name the main menu: it is told apart by its text.
    const std::int32_t stored = store->GetInt(SaveKeys::kLastLevel);
    if (store->GetString(SaveKeys::kLastLevel) != std::to_string(stored)) return target;
    // 64-bit: a damaged value at the int32 limit plus one names no scene, it does not wrap.
    const std::int64_t wanted = static_cast<std::int64_t>(stored) + offset;
    if (wanted < 0 || wanted > INT32_MAX || !engine.scenes().entry(static_cast<int>(wanted))) return target;
    target.buildIndex = static_cast<std::int32_t>(wanted);
    target.fromStore = true;
    return target;
}

bool parseLevelNumber(const std::string& text, std::int32_t& out) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

} // namespace zt
