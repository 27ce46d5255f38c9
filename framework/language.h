// The five languages of the game; the numeric value is what the save file stores.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Fennick::Framework {

enum class Language : int { Chinese = 0, English = 1, Japanese = 2, Spanish = 3, Korean = 4 };

inline constexpr std::array<std::string_view, 5> LanguageNames{"Chinese", "English", "Japanese", "Spanish", "Korean"};

inline constexpr std::string_view LanguageName(Language l) { return LanguageNames[static_cast<std::size_t>(l)]; }

// Exact, case-sensitive match against the enumerator names.
inline std::optional<Language> ParseLanguageName(std::string_view name) {
    for (std::size_t i = 0; i < LanguageNames.size(); ++i)
        if (LanguageNames[i] == name) return static_cast<Language>(i);
    return std::nullopt;
}

inline std::optional<Language> LanguageFromValue(long long value) {
    if (value < 0 || value >= static_cast<long long>(LanguageNames.size())) return std::nullopt;
    return static_cast<Language>(value);
}

}  // namespace Fennick::Framework
