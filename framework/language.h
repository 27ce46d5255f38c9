// The five languages of the game; the numeric value is what the save file stores.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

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

// The language of a system locale ("zh_CN", "ko-KR", "es_ES.UTF-8", "en"), by its language part;
// none for a language the game is not written in.
inline std::optional<Language> LanguageForLocale(std::string_view locale) {
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    constexpr std::array<std::pair<std::string_view, Language>, 5> codes{{{"zh", Language::Chinese},
                                                                          {"en", Language::English},
                                                                          {"ja", Language::Japanese},
                                                                          {"es", Language::Spanish},
                                                                          {"ko", Language::Korean}}};
    for (const auto& [c, language] : codes)
        if (code == c) return language;
    return std::nullopt;
}

inline std::optional<Language> LanguageFromValue(long long value) {
    if (value < 0 || value >= static_cast<long long>(LanguageNames.size())) return std::nullopt;
    return static_cast<Language>(value);
}

}  // namespace Fennick::Framework
