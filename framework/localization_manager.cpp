/*
 * Turns the text of a language table into a map from key to value, and looks keys up in the map of
 * the current language. AddLanguage stores a table after ParseTable has accepted all of it, so a
 * refused one leaves no partial entries.
 */
#include "framework/localization_manager.h"

#include <algorithm>

#include "platform/log.h"

namespace Fennick::Framework {

bool LocalizationManager::ParseTable(const std::string& text, Table& out, std::string& error) {
    out.clear();
    std::size_t start = 0;
    // The bound includes text.size(), so text that ends in a line feed gets one last empty line,
    // which holds no '=' and adds nothing. For "a=b", end is 3, start becomes 4 and the loop
    // stops.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        // "a=b=c" and blank lines are skipped without an error, while "a=" gives key "a" an empty
        // value.
        if (std::count(line.begin(), line.end(), '=') == 1) {
            const std::size_t eq = line.find('=');
            std::string key(line.substr(0, eq));
            if (out.contains(key)) {
                error = "key '" + key + "' appears twice";
                out.clear();
                return false;
            }
            out.emplace(std::move(key), std::string(line.substr(eq + 1)));
        }
        start = end + 1;
    }
    return true;
}

bool LocalizationManager::AddLanguage(Language language, const std::string& table) {
    if (_localizedTexts.contains(language)) {
        Platform::Log::Error("localization: {} already has a table; the second is refused", LanguageName(language));
        return false;
    }
    Table parsed;
    std::string error;
    if (!ParseTable(table, parsed, error)) {
        Platform::Log::Error("localization: the {} table is refused: {}", LanguageName(language), error);
        return false;
    }
    _localizedTexts.emplace(language, std::move(parsed));
    return true;
}

std::string LocalizationManager::GetLocalizedText(const std::string& key) const {
    auto table = _localizedTexts.find(_language);
    if (table == _localizedTexts.end()) return std::string(KeyNotFound);
    auto it = table->second.find(key);
    if (it == table->second.end()) return std::string(KeyNotFound);
    return it->second;
}

}  // namespace Fennick::Framework
