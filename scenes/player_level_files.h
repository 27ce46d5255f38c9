// The player's own levels on disk, for the menu's "My levels" screen and `runegrove --code`: the
// level files of each world's player level folder (the persistent data folder joined with the
// world's level path, where the editor saves too), their codes, received codes and files, and a
// stepped solver proof.
#pragma once

#include <string>

#include "menu/player_level_shelf.h"
#include "platform/engine.h"

namespace Fennick::Framework {
class GameManager;
}

namespace Fennick::Scenes {

class PlayerLevelFiles final : public Menu::PlayerLevelShelf {
public:
    // Reads the folders and the catalogue through the game manager of engine.
    explicit PlayerLevelFiles(Platform::Engine& engine) : _engine(engine) {}

    std::vector<Menu::PlayerLevelFile> List() const override;
    std::string Code(const Framework::PlayerLevel& level) const override;
    bool Receive(const std::string& text, const std::string& fallbackTitle, int preferredWorld,
                 Framework::PlayerLevel& out, std::string& error) const override;
    bool Store(const Framework::PlayerLevel& level, std::string& path, std::string& error) override;
    bool Remove(const std::string& path) override;
    std::unique_ptr<Menu::LevelProof> Prove(const Framework::PlayerLevel& level) const override;

private:
    Framework::GameManager& Game() const;
    Platform::Engine& _engine;
};

// The file name a title is stored under: what could leave the folder or hide the file goes.
std::string PlayerLevelFileName(const std::string& title);

// `runegrove --code CODE`: decodes the code and starts its level (not stored). False, with the
// reason, when the code is refused; nothing starts then.
bool PlayLevelCode(Platform::Engine& engine, const std::string& code, std::string& error);

}  // namespace Fennick::Scenes
