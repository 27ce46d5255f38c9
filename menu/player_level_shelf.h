// What the menu's "My levels" screen needs of the player's level files, the codes and the solver,
// which live in layers the menu does not reach: the scene builder hands the screen an
// implementation (scenes/player_level_files.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/player_levels.h"

namespace Fennick::Menu {

// One file of a world's player level folder.
struct PlayerLevelFile {
    std::string path;
    Framework::PlayerLevel level;  // world and title (the file's name) always; the record when readable
    std::string problem;           // why the file is refused; empty when it is a valid level
};

// A stepped search for a shortest win.
class LevelProof {
public:
    enum class State { Searching, Solvable, NoSolution, GaveUp };
    virtual ~LevelProof() = default;
    // Searches for at most the given seconds; the state after it.
    virtual State Step(double seconds) = 0;
    virtual State Current() const = 0;
    virtual int Cards() const = 0;           // of the shortest win, once Solvable
    virtual std::size_t States() const = 0;  // positions reached so far
};

class PlayerLevelShelf {
public:
    virtual ~PlayerLevelShelf() = default;
    // Every level file of the player's level folders, world by world, by name.
    virtual std::vector<PlayerLevelFile> List() const = 0;
    virtual std::string Code(const Framework::PlayerLevel& level) const = 0;
    // A code (or a link holding one) or a level file's text (the world: the first of preferredWorld and
    // the others that takes it); false and the reason shown to the player when it is refused.
    virtual bool Receive(const std::string& text, const std::string& fallbackTitle, int preferredWorld,
                         Framework::PlayerLevel& out, std::string& error) const = 0;
    // Writes the level into its world's folder under a free name made from its title; the path.
    virtual bool Store(const Framework::PlayerLevel& level, std::string& path, std::string& error) = 0;
    virtual bool Remove(const std::string& path) = 0;
    virtual std::unique_ptr<LevelProof> Prove(const Framework::PlayerLevel& level) const = 0;
};

}  // namespace Fennick::Menu
