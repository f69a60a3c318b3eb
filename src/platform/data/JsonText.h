#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace zt {

// Reads a data file as JSON with // and /* */ comments allowed. Errors name the file and
// the line and column where the text went wrong.
Result<nlohmann::json> parseJsonText(const std::string& text, const std::string& fileForMessages);
Result<nlohmann::json> readJsonFile(const std::string& path, const std::string& fileForMessages);

// A name that may become part of a file path: letters, digits, '_', '-', '.', ' ' and no
// leading '.', so a scene or template name can never climb out of the data folder.
bool isSafeDataName(const std::string& name);

} // namespace zt
