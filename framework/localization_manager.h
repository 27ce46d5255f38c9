// The language tables of all languages and the current language.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/language.h"

namespace Fennick::Framework {

class LocalizationManager {
public:
    static constexpr std::string_view KeyNotFound = "Key not found";

    // Parses a table and records it under the language. A table with a key twice, or a language
    // that already has a table, is refused with a logged error and records nothing.
    bool AddLanguage(Language language, const std::string& table);
    void SetLanguage(Language language) { _language = language; }
    bool HasLanguage(Language language) const { return _localizedTexts.contains(language); }

    // The value in the current language's table, or "Key not found".
    std::string GetLocalizedText(const std::string& key) const;

    using Table = std::map<std::string, std::string>;
    // Lines end at line feeds only; a line that cuts into exactly two pieces at '=' is an entry,
    // taken as it stands (no trimming). Fails on a duplicate key, naming it in error.
    static bool ParseTable(const std::string& text, Table& out, std::string& error);

private:
    Language _language = Language::Chinese;
    std::map<Language, Table> _localizedTexts;
};

}  // namespace Fennick::Framework
