#pragma once

#include <string_view>

namespace lumora {

// The language of every lookup for the whole run.
inline constexpr std::string_view kLang = "zh-Hant";

// The text of `id` in `lang` ("en", "zh-Hant" or "zh-Hans"); "" (and one log line) for a pair
// the table does not hold. There is no fallback to another language or to the id.
std::string_view lookup_text(std::string_view id, std::string_view lang);

}  // namespace lumora
