/*
 * Fills the level list for one world and remembers how far each world's list was scrolled. Init
 * grows the pool of buttons, gives each level a face and a callback by its state, and sets the
 * scrollbar to the kept position; Clear stores that position and hides the pool. Clear has to come
 * before Init for another world: Init hides no buttons, so those past the end of a shorter list
 * would stay in view and the old position would not be kept.
 */
#include "menu/level_selector.h"

#include <string>

#include "framework/game_manager.h"
#include "framework/localize_text.h"
#include "menu/level_option.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

namespace Fennick::Menu {

using Framework::GameManager;

LevelSelector::LevelSelector(SceneRefs refs) : _refs(refs) {
    if (_refs.levelOption != nullptr) _levelOptions.push_back(_refs.levelOption);
}

float LevelSelector::scrollPos() const { return _refs.scrollbar != nullptr ? _refs.scrollbar->Value() : 0.0f; }

void LevelSelector::Init(int worldIndex, const Framework::WorldSetting& worldSetting,
                         std::function<void(int)> onLevelSelected) {
    const auto& levels = worldSetting.Levels();
    // The template counts as the first button: with a pool of 1, a world of 12 levels makes 11
    // copies, Level1 to Level11. Without a template the pool stays empty, and the loop that fills
    // it below is bounded by its size too.
    while (_refs.levelOption != nullptr && _levelOptions.size() < levels.size()) {
        Platform::GameObject& copy =
            Platform::GameObject::Instantiate(_refs.levelOption->Owner(), *_refs.levelOptionRoot);
        copy.SetName("Level" + std::to_string(_levelOptions.size()));
        copy.SetActive(false);
        _levelOptions.push_back(copy.GetComponent<LevelOption>());
    }
    // Kept by address, so the setting must outlive its use through ShownWorld.
    _worldSetting = &worldSetting;
    int completed = 0;
    const GameManager& gm = *GameManager::Instance();
    auto& resources = Platform::Resources::Of(GetEngine());
    // A missing face is logged once by the loader; the button still works without it.
    auto sprite = [&resources](const std::string& path) { return path.empty() ? nullptr : resources.LoadSprite(path); };
    for (std::size_t i = 0; i < levels.size() && i < _levelOptions.size(); ++i) {
        const Framework::LevelSetting& level = levels[i];
        const int index = static_cast<int>(i);
        const std::string name = level.NameOrFileName();
        LevelOption& option = *_levelOptions[i];
        option.Owner().SetActive(true);
        // Completion is tested before unlocking, so a level that is both gets the completed face
        // and is counted.
        if (gm.IsLevelComplete(worldIndex, index)) {
            option.Init(sprite(worldSetting.MenuLevelSelectionButtonComplete()), level.LevelNameNeedTranslate(), name,
                        index, true, onLevelSelected);
            // The counter is the world's completion, which its challenges are not part of.
            if (!level.Challenge()) ++completed;
        } else if (gm.IsLevelUnlock(worldIndex, index)) {
            option.Init(sprite(worldSetting.MenuLevelSelectionButton()), level.LevelNameNeedTranslate(), name, index,
                        true, onLevelSelected);
        } else {
            // A locked level still answers a tap: it says how it opens.
            option.Init(sprite(worldSetting.MenuLevelSelectionButtonLock()), level.LevelNameNeedTranslate(), name,
                        index, true, [challenge = level.Challenge()](int) {
                            // A challenge opens with the world's completion, not with the level before it.
                            if (GameManager* game = GameManager::Instance())
                                game->ShowNotice(challenge ? "level_locked_challenge" : "level_locked");
                        });
        }
        // Both indexes start at 0 and are shown from 1: world 0, level 4 reads "1-5".
        option.SetNumber(std::to_string(worldIndex + 1) + "-" + std::to_string(index + 1));
    }
    // Each world's list opens where it was left while the menu is up; a first visit at its top.
    _shownWorld = worldIndex;
    if (_refs.scrollbar != nullptr) {
        const auto kept = _keptScroll.find(worldIndex);
        _refs.scrollbar->SetValue(kept != _keptScroll.end() ? kept->second : 0.0f);
    }
    if (_refs.background != nullptr) _refs.background->SetSprite(sprite(worldSetting.MenuLevelSelectionBackground()));
    if (_refs.worldName != nullptr) _refs.worldName->SetKey(worldSetting.WorldName());
    if (_refs.completenessText != nullptr)
        _refs.completenessText->SetText(std::to_string(completed) + " / " +
                                        std::to_string(worldSetting.LevelCountWithoutChallenges()));
}

// The shown world is -1 until the first Init, so a Clear before it keeps no position.
void LevelSelector::Clear() {
    if (_shownWorld >= 0) _keptScroll[_shownWorld] = scrollPos();
    for (LevelOption* option : _levelOptions) option->Owner().SetActive(false);
}

// Call it after Init, which sets the scrollbar itself and would undo an earlier value.
void LevelSelector::OverrideScrollPos(float f) {
    if (_refs.scrollbar != nullptr) _refs.scrollbar->SetValue(f);
}

}  // namespace Fennick::Menu
