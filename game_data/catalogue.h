// The whole authored catalogue and how it is read from content/catalogue/: the game setting, the
// world list, and one file per world holding its levels. Read once, never changed while the game
// runs. Every problem is refused with a message naming the file and the field.
#pragma once

#include <memory>
#include <string>

#include "game_data/game_setting.h"
#include "game_data/world_rule_registry.h"
#include "game_data/world_settings.h"
#include "platform/asset_registry.h"
#include "platform/storage.h"

namespace Fennick::Framework {

struct Catalogue {
    GameSetting gameSetting;
    WorldSettings worldSettings;
};

// Where the two entry files lie, under the content root.
inline constexpr const char* GameSettingFile = "catalogue/game_setting.json";
inline constexpr const char* WorldSettingsFile = "catalogue/world_settings.json";

// Run-long asset key under which the game's catalogue is kept in engine.Assets(), for parts that
// need a value of it before the game manager exists (the level objects' pulse length).
inline constexpr const char* CatalogueAssetKey = "catalogue";
const Catalogue* FindCatalogue(const Platform::AssetRegistry& assets);
void SetCatalogue(Platform::AssetRegistry& assets, std::shared_ptr<const Catalogue> catalogue);

// Reads entry files and the world files they name from storage's data folder (the content root).
// rules null: the rule objects are not built (tools that only read levels); otherwise every world
// must name a registered rule.
bool LoadCatalogue(const Platform::Storage& storage, const WorldRuleRegistry* rules, Catalogue& out,
                   std::string& error);

// The readers behind LoadCatalogue, one text each; file names the text in messages.
class CatalogueReader {
public:
    static bool ReadGameSetting(const std::string& text, const std::string& file, GameSetting& out, std::string& error);
    // The world list's world file paths, in play order.
    static bool ReadWorldList(const std::string& text, const std::string& file, std::vector<ContentPath>& out,
                              std::string& error);
    static bool ReadWorldSetting(const std::string& text, const std::string& file, const WorldRuleRegistry* rules,
                                 WorldSetting& out, std::string& error);
    static void AddWorld(WorldSettings& worlds, WorldSetting world) { worlds._settings.push_back(std::move(world)); }
};

}  // namespace Fennick::Framework
