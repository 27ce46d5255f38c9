/*
 * Turns the catalogue's JSON texts into a GameSetting and a list of WorldSetting values, checking
 * them on the way. LoadCatalogue reads the game setting, then the world list, then the listed
 * world files in order, and stops at the first failure. Each reader parses its text, lets
 * JsonFields copy fields into a local object, and puts its own checks into the same JsonProblem,
 * which Finish turns into the error text. Reads do nothing once a problem is recorded, so fields
 * are read in a row without a test after each. Results move to the caller last, so a failure
 * leaves out untouched.
 */
#include "game_data/catalogue.h"

#include "game_data/json_fields.h"
#include "game_data/level_obj_type.h"

namespace Fennick::Framework {

namespace {

using Level::Json;
using Level::JsonFields;
using Level::JsonProblem;

// Catalogue files are a handful of levels deep; anything deeper is not ours.
constexpr int MaxCatalogueDepth = 32;
// 4 shifted left by 20 bits is 4 * 1,048,576 = 4,194,304 bytes. A text of exactly that size still
// passes, since Parse refuses only larger ones.
constexpr std::size_t MaxCatalogueBytes = 4u << 20;

// The size is tested before the parser runs, so an oversized text costs no parsing. Both failures
// write error themselves, so callers just return false and need no JsonProblem yet.
bool Parse(const std::string& text, const std::string& file, Json& json, std::string& error) {
    if (text.size() > MaxCatalogueBytes) {
        error = file + ": the file is larger than " + std::to_string(MaxCatalogueBytes) + " bytes";
        return false;
    }
    std::string why;
    if (!Platform::ParseJson(text, json, why, MaxCatalogueDepth)) {
        error = file + ": not valid JSON: " + Level::ParserMessage(why);
        return false;
    }
    return true;
}

bool IsWebAddress(const std::string& address) {
    // With a start position of 0, rfind can only match at index 0, so this is a prefix test that
    // does not search the rest of the string.
    const bool https = address.rfind("https://", 0) == 0;
    const bool http = address.rfind("http://", 0) == 0;
    if (!https && !http) return false;
    const std::size_t host = https ? 8 : 7;
    if (address.size() <= host) return false;
    // No spaces or control characters: one address, nothing an opener could read as an option.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

// Ends each reader. With no problem recorded, error is left as it was; otherwise it becomes the
// file name, the field path and the reason, joined by colons.
bool Finish(const JsonProblem& problem, const std::string& file, std::string& error) {
    if (problem.Ok()) return true;
    error = file + ": " + problem.Message();
    return false;
}

// Fills one object entry. The type goes through a plain int so that its range can be checked
// before it becomes an enum value; starting from out.Type means a missing "Type" keeps the
// default.
void ReadLevelObjSetting(const Json& value, const std::string& path, Level::Obj::LevelObjSetting& out,
                         JsonProblem& problem) {
    JsonFields f(value, path, problem);
    int type = static_cast<int>(out.Type);
    f.Int("Type", type);
    // Ok is asked first because a "Type" of the wrong kind has already recorded its problem and
    // left type unchanged. A new object type must also be added to the list in this message.
    if (f.Ok() && (type < 0 || type >= Level::Obj::LevelObjTypeCount)) {
        problem.Set(f.PathOf("Type"),
                    std::to_string(type) +
                        " is not an object type (0 Plant, 1 Block, 2 StartPoint, 3 EndPoint, 4 Stair, 5 Trap)");
        return;
    }
    out.Type = static_cast<Level::Obj::LevelObjType>(type);
    f.StringList("L0", out.L0);
    f.StringList("L1", out.L1);
    f.StringList("L2", out.L2);
}

}  // namespace

const Catalogue* FindCatalogue(const Platform::AssetRegistry& assets) {
    return assets.Find<Catalogue>(CatalogueAssetKey);
}

// FindCatalogue looks under the same key and type, so the two functions must be changed together.
void SetCatalogue(Platform::AssetRegistry& assets, std::shared_ptr<const Catalogue> catalogue) {
    // Kept read-only: only FindCatalogue reads it back, as const.
    assets.Set<Catalogue>(CatalogueAssetKey, std::const_pointer_cast<Catalogue>(std::move(catalogue)));
}

// Missing keys are accepted here: a text without them gives empty names, a duration of 0 and no
// page address. Only wrong kinds of value and the two checks below refuse it.
bool CatalogueReader::ReadGameSetting(const std::string& text, const std::string& file, GameSetting& out,
                                      std::string& error) {
    Json json;
    if (!Parse(text, file, json, error)) return false;
    JsonProblem problem;
    GameSetting s;
    JsonFields f(json, "", problem);
    f.String("_menuSceneName", s._menuSceneName);
    f.String("_levelSceneName", s._levelSceneName);
    f.String("_levelEditorSceneName", s._levelEditorSceneName);
    f.Float("_levelObjectScaleDuration", s._levelObjectScaleDuration);
    // Zero passes, which is also what a missing key leaves.
    if (f.Ok() && s._levelObjectScaleDuration < 0.0f)
        problem.Set("_levelObjectScaleDuration", "a duration cannot be negative");
    f.String("_socialPageUrl", s._socialPageUrl);
    // Only a web page: the address goes to the desktop's opener, which would run a file or any
    // other scheme as well.
    if (f.Ok() && !s._socialPageUrl.empty() && !IsWebAddress(s._socialPageUrl))
        problem.Set("_socialPageUrl", "\"" + s._socialPageUrl + "\" is not an http:// or https:// address");
    if (!Finish(problem, file, error)) return false;
    out = std::move(s);
    return true;
}

bool CatalogueReader::ReadWorldList(const std::string& text, const std::string& file, std::vector<ContentPath>& out,
                                    std::string& error) {
    Json json;
    if (!Parse(text, file, json, error)) return false;
    JsonProblem problem;
    std::vector<ContentPath> worlds;
    JsonFields f(json, "", problem);
    f.StringList("_settings", worlds);
    // An absent key and an empty array both leave worlds empty and are refused here alike.
    if (problem.Ok() && worlds.empty()) problem.Set("_settings", "names no world; the game needs at least one");
    // The loop condition includes problem.Ok(), so it ends at the first bad path, and the message
    // names its index, such as _settings[1]. An empty string is refused too, because
    // StaysInContent takes no empty path.
    for (std::size_t i = 0; problem.Ok() && i < worlds.size(); ++i)
        if (!Level::StaysInContent(worlds[i]))
            problem.Set(Level::IndexPath("_settings", i),
                        "\"" + worlds[i] + "\" is not a path inside the content folder");
    if (!Finish(problem, file, error)) return false;
    out = std::move(worlds);
    return true;
}

// Reads the plain fields first, then the "Menu" and "In Level" groups, and makes the world's rule
// last, once everything else has been accepted. All the nested JsonFields report to the one
// problem, so a fault deep in a level stops the whole read.
bool CatalogueReader::ReadWorldSetting(const std::string& text, const std::string& file, const WorldRuleRegistry* rules,
                                       WorldSetting& out, std::string& error) {
    Json json;
    if (!Parse(text, file, json, error)) return false;
    JsonProblem problem;
    WorldSetting w;
    w._sourceFile = file;
    JsonFields f(json, "", problem);
    f.Bool("_defaultUnlock", w._defaultUnlock);
    f.Bool("_defaultComplete", w._defaultComplete);
    f.Int("_unlockNextWorldRequiredLevelCount", w._unlockNextWorldRequiredLevelCount);
    f.Int("_unlockLevelCount", w._unlockLevelCount);
    f.String("_worldName", w._worldName);
    f.ColorValue("_worldColor", w._worldColor);
    f.String("_levelSavePath", w._levelSavePath);
    // The editor writes and cleans this folder: it must be one of the content's own.
    if (problem.Ok() && !w._levelSavePath.empty() && !Level::StaysInContent(w._levelSavePath))
        problem.Set("_levelSavePath", "\"" + w._levelSavePath + "\" is not a relative path inside the content folder");
    f.String("_storyVideoNameKey", w._storyVideoNameKey);
    f.String("_worldLockedDescriptionKey", w._worldLockedDescriptionKey);
    f.String("_storyVideoLockedDescriptionKey", w._storyVideoLockedDescriptionKey);

    // Menu. The first picture's former key still fills it where the new key is absent.
    if (const Json* menuJson = f.Object("Menu")) {
        JsonFields menu(*menuJson, "Menu", problem);
        menu.String("_menuBackground", w._menuWorldSelectionBackground);
        // Must stay after the former key: both write the same field, so the later read wins when a
        // file holds both. Swapped, the former key would override the new one.
        menu.String("_menuWorldSelectionBackground", w._menuWorldSelectionBackground);
        menu.String("_menuWorldSelectionBackgroundLock", w._menuWorldSelectionBackgroundLock);
        menu.String("_menuLevelSelectionBackground", w._menuLevelSelectionBackground);
        menu.String("_menuLevelSelectionButton", w._menuLevelSelectionButton);
        menu.String("_menuLevelSelectionButtonComplete", w._menuLevelSelectionButtonComplete);
        menu.String("_menuLevelSelectionButtonLock", w._menuLevelSelectionButtonLock);
        menu.String("_menuStoryLock", w._menuStoryLock);
        menu.String("_menuStoryUnlocked", w._menuStoryUnlocked);
    }

    // Leaving out this group is not refused here, but it adds no object entries, which the count
    // check further down relies on.
    if (const Json* levelJson = f.Object("In Level")) {
        JsonFields in(*levelJson, "In Level", problem);
        in.StringList("_tiles", w._tiles);
        if (const Json* objs = in.Array("_levelObjs")) {
            const std::string path = in.PathOf("_levelObjs");
            for (std::size_t i = 0; problem.Ok() && i < objs->size(); ++i) {
                Level::Obj::LevelObjSetting setting;
                ReadLevelObjSetting((*objs)[i], Level::IndexPath(path, i), setting, problem);
                // Also runs for an entry that failed to read. That does no harm: the loop then
                // stops, and w is dropped when Finish returns false.
                w._levelObjs.push_back(std::move(setting));
            }
        }
        in.StringList("_backgrounds", w._backgrounds);
        in.StringList("_backgroundObjs", w._backgroundObjs);
        in.String("_backgroundObjAnimatorController", w._backgroundObjAnimatorController);
        if (const Json* rule = in.Object("_worldSystem")) {
            const std::string path = in.PathOf("_worldSystem");
            JsonFields r(*rule, path, problem);
            r.String("$type", w._worldSystemType);
            // Keeps the rule's whole object, "$type" included, because the factory is handed it
            // only after the rest of the file has been read.
            w._worldSystemJson = *rule;
        }
        if (const Json* levels = in.Array("_levels")) {
            const std::string path = in.PathOf("_levels");
            for (std::size_t i = 0; problem.Ok() && i < levels->size(); ++i) {
                // Paths grow with the nesting: for i = 2 this is In Level._levels[2], and the
                // group below adds .Level, so a message leads straight to the field.
                const std::string levelPath = Level::IndexPath(path, i);
                LevelSetting level;
                JsonFields entry((*levels)[i], levelPath, problem);
                if (const Json* group = entry.Object("Level")) {
                    JsonFields g(*group, entry.PathOf("Level"), problem);
                    g.Int("_uid", level._uid);
                    g.String("_levelName", level._levelName);
                    g.Bool("_levelNameNeedTranslate", level._levelNameNeedTranslate);
                    g.String("_levelText", level._levelText.path);
                    g.Bool("_defaultUnlock", level._defaultUnlock);
                    g.Bool("_challenge", level._challenge);
                    // An empty path is let through here, as it means no reference, unlike in the
                    // world list, where each entry has to name a file.
                    const auto& levelFile = level._levelText.path;
                    if (g.Ok() && !levelFile.empty() && !Level::StaysInContent(levelFile))
                        problem.Set(g.PathOf("_levelText"),
                                    "\"" + levelFile + "\" is not a path inside the content folder");
                }
                if (const Json* group = entry.Object("Tutorial")) {
                    JsonFields g(*group, entry.PathOf("Tutorial"), problem);
                    g.String("_staticTutorialUI", level._staticTutorialUI);
                    g.StringList("_tutorialUI", level._tutorialUI);
                }
                // Each array entry gives one level, even one with neither group, so a level's
                // index in w matches its place in the file.
                w._levels.push_back(std::move(level));
            }
        }
        in.String("_growSound", w._growSound);
        in.String("_shrinkSound", w._shrinkSound);
        in.String("_backgroundMusic", w._backgroundMusic);
        in.String("_loseSound", w._loseSound);
        in.String("_storyVideo", w._storyVideo);
    }

    if (problem.Ok() && w._levelObjs.size() < 2)
        problem.Set("In Level._levelObjs", "holds " + std::to_string(w._levelObjs.size()) +
                                               " entries; the first two must be the start point and the end point");
    // Without a registry the rule's name and JSON are still stored in w, but no rule is made and a
    // missing or unknown name goes unreported.
    if (problem.Ok() && rules != nullptr) {
        const std::string path = "In Level._worldSystem";
        if (w._worldSystemType.empty()) {
            problem.Set(path + ".$type", "missing; every world names its rule");
        } else if (const auto* factory = rules->Find(w._worldSystemType)) {
            // The factory reports faults in its own fields through the same problem, under the
            // path given. The next line covers a factory that returns nothing and records nothing,
            // so a world read with a registry is never accepted without its rule.
            w._worldSystem = (*factory)(w._worldSystemJson, path, problem);
            if (problem.Ok() && !w._worldSystem) problem.Set(path, "the rule could not be made");
        } else {
            problem.Set(path + ".$type", "no world rule is named \"" + w._worldSystemType + "\"");
        }
    }
    if (!Finish(problem, file, error)) return false;
    out = std::move(w);
    return true;
}

bool LoadCatalogue(const Platform::Storage& storage, const WorldRuleRegistry* rules, Catalogue& out,
                   std::string& error) {
    // Opens the file under the data folder but reports it by its relative name, the same name the
    // readers put in their messages.
    auto read = [&](const std::string& file, std::string& text) {
        auto content = storage.ReadText(Platform::Storage::Join(storage.DataPath(), file));
        if (!content) {
            error = file + ": the file cannot be read (missing or not readable)";
            return false;
        }
        text = std::move(*content);
        return true;
    };
    Catalogue catalogue;
    std::string text;
    // The order of the || matters: the reader runs only if the file was read, so it never sees an
    // old or empty text, and error keeps the reason of whichever step failed.
    if (!read(GameSettingFile, text) ||
        !CatalogueReader::ReadGameSetting(text, GameSettingFile, catalogue.gameSetting, error))
        return false;
    std::vector<ContentPath> worldFiles;
    if (!read(WorldSettingsFile, text) || !CatalogueReader::ReadWorldList(text, WorldSettingsFile, worldFiles, error))
        return false;
    // Worlds are added in list order, so a world's index is its place in the list. Each pass
    // starts with a new WorldSetting, so a key missing in one file cannot take its value from the
    // world before.
    for (const ContentPath& file : worldFiles) {
        WorldSetting world;
        if (!read(file, text) || !CatalogueReader::ReadWorldSetting(text, file, rules, world, error)) return false;
        CatalogueReader::AddWorld(catalogue.worldSettings, std::move(world));
    }
    // Reached only when all files were accepted; one bad world file refuses the whole catalogue.
    out = std::move(catalogue);
    return true;
}

}  // namespace Fennick::Framework
