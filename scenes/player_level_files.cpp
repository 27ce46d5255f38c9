/*
 * Keeps the player's levels as text files, one folder per world, and converts them to and from
 * codes that can be shared. Listing, storing and removing work on the disk, while Code and Receive
 * only convert between text and a level in memory. What Receive fills in can be handed to Prove or
 * Store as it is. Worlds, folders and the save lock come from the game manager, looked up when a
 * call needs it, so that manager has to exist by then.
 */
#include "scenes/player_level_files.h"

#include <algorithm>

#include "framework/game_manager.h"
#include "game_data/content_path.h"
#include "level_model/level_code.h"
#include "level_model/level_validation.h"
#include "platform/log.h"
#include "solver/solver.h"

namespace Fennick::Scenes {

namespace {

using Menu::LevelProof;
using Platform::Storage;

constexpr std::string_view LevelExtension = ".txt";
// Ends with LevelExtension too, so a test for ".txt" alone also matches solution files.
constexpr std::string_view SolutionExtension = ".solution.txt";

// The player's levels prove within what a phone can spare: a level beyond it shows "not proven".
constexpr Level::SolveLimits ProofLimits{60'000, 20.0};

// Spreads one solver search over many calls: the caller passes each Step the seconds it can spare
// and reads the state reached so far. Searching means that more steps are needed; the other states
// are final.
class SolverProof final : public LevelProof {
public:
    SolverProof(const Level::LevelSave& level, const Framework::WorldSetting& world)
        : _solver(Level::Position::Start(level, world), Level::RuleOf(world),
                  Level::SolveOptions{false, false, ProofLimits}) {}

    State Step(double seconds) override {
        // A finished search is not run again, so extra steps are harmless and return the same
        // final state.
        if (!_solver.Done()) _solver.RunFor(std::chrono::duration<double>(seconds));
        return Current();
    }
    State Current() const override {
        switch (_solver.Result().outcome) {
            case Level::SolveOutcome::Solved:
                return State::Solvable;
            case Level::SolveOutcome::NoSolution:
                return State::NoSolution;
            case Level::SolveOutcome::GaveUp:
            // A cancelled search has proved nothing either way, so it counts as given up and not
            // as NoSolution.
            case Level::SolveOutcome::Cancelled:
                return State::GaveUp;
            case Level::SolveOutcome::Searching:
                break;
        }
        return State::Searching;
    }
    int Cards() const override { return static_cast<int>(_solver.Result().moves.size()); }
    std::size_t States() const override { return _solver.Result().states; }

private:
    Level::Solver _solver;
};

}  // namespace

// Works in an order that matters: separators and control characters become dashes, double dots
// collapse, then leading dots and spaces and trailing spaces go. "../a/b" becomes "..-a-b", then
// ".-a-b", and ends as "-a-b". Different titles can end up with the same name; Store resolves that
// with numbers.
std::string PlayerLevelFileName(const std::string& title) {
    std::string name;
    for (const char ch : title) {
        const auto c = static_cast<unsigned char>(ch);
        // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative,
        // compare below 0x20 and turn into dashes.
        name += (c < 0x20 || c == 0x7f || c == '/' || c == '\\') ? '-' : ch;
    }
    while (name.find("..") != std::string::npos) name.replace(name.find(".."), 2, ".");
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(name.begin());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // A title such as "..." has nothing left by now, and the file still needs a name.
    if (name.empty()) name = "level";
    // Never a stored solution's name.
    if (name.ends_with(".solution")) name += "-1";
    return name;
}

// Throws instead of returning null, so callers use the result unchecked. The lookup happens per
// call, which lets a PlayerLevelFiles be constructed before the game manager exists.
Framework::GameManager& PlayerLevelFiles::Game() const {
    auto* gm = Framework::GameManager::Instance();
    if (gm == nullptr) throw std::logic_error("the player's levels need the game manager: load the base scene first");
    return *gm;
}

// Returns the files grouped by world in catalogue order, sorted by title within each world. A file
// that cannot be read or is not valid stays in the list with its problem set, so check that before
// using its level.
std::vector<Menu::PlayerLevelFile> PlayerLevelFiles::List() const {
    auto& game = Game();
    auto& storage = _engine.GetStorage();
    const auto& worlds = game.WorldSettings().Settings();
    std::vector<Menu::PlayerLevelFile> files;
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        const std::string folder = game.PlayerLevelFolder(static_cast<int>(w));
        std::vector<std::string> names = storage.Files().List(folder);
        // By title: "Fox 2" after "Fox".
        const auto stem = [](const std::string& n) {
            // Comparing whole names would put "Fox 2.txt" before "Fox.txt", because a space sorts
            // before a dot. The 4 is the length of ".txt".
            return n.ends_with(LevelExtension) ? n.substr(0, n.size() - 4) : n;
        };
        std::sort(names.begin(), names.end(),
                  [&](const std::string& a, const std::string& b) { return stem(a) < stem(b); });
        for (const std::string& name : names) {
            if (!name.ends_with(LevelExtension) || name.ends_with(SolutionExtension)) continue;
            const std::string path = Storage::Join(folder, name);
            if (storage.Kind(path) != Platform::FileKind::Regular) continue;
            Menu::PlayerLevelFile file;
            file.path = path;
            file.level.world = static_cast<int>(w);
            file.level.title = name.substr(0, name.size() - LevelExtension.size());
            std::string error;
            const auto text = storage.ReadText(path, Level::MaxLevelTextBytes, error);
            if (!text) {
                file.problem = path + ": " + (error.empty() ? "the file cannot be read" : error);
            } else if (!Level::ReadValidLevel(*text, name, worlds[w], file.level.level, error)) {
                file.problem = error;
            }
            files.push_back(std::move(file));
        }
    }
    return files;
}

std::string PlayerLevelFiles::Code(const Framework::PlayerLevel& level) const {
    std::string title = level.title;
    if (title.size() > Level::MaxLevelTitleBytes) title.resize(Level::MaxLevelTitleBytes);
    return Level::EncodeLevelCode(level.world, title, level.level);
}

// Accepts either a code, which names its own world, or a level file's text, which is tried against
// the worlds in turn. out is written only on success.
bool PlayerLevelFiles::Receive(const std::string& text, const std::string& fallbackTitle, int preferredWorld,
                               Framework::PlayerLevel& out, std::string& error) const {
    const auto& worlds = Game().WorldSettings();
    const auto first =
        std::find_if(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\n' && c != '\r' && c != '\t'; });
    // A level file's text: a JSON object; anything else is read as a code.
    if (first == text.end() || *first != '{') {
        Level::LevelCode code;
        if (!Level::DecodeLevelCode(text, worlds, -1, code, error)) return false;
        out = {code.world, code.title.empty() ? fallbackTitle : code.title, std::move(code.level)};
        return true;
    }
    const auto& settings = worlds.Settings();
    std::string firstError;
    // Tries the preferred world first, then the others in order. With three worlds and 1
    // preferred, k = 0 to 3 gives 1, 0, 1 (skipped) and 2. A preferred world out of range is
    // passed over, and the rest are still tried.
    for (std::size_t k = 0; k <= settings.size(); ++k) {
        const int w = k == 0 ? preferredWorld : static_cast<int>(k) - 1;
        if (w < 0 || static_cast<std::size_t>(w) >= settings.size() || (k > 0 && w == preferredWorld)) continue;
        Level::LevelSave level;
        std::string why;
        if (Level::ReadValidLevel(text, fallbackTitle, settings[static_cast<std::size_t>(w)], level, why)) {
            out = {w, fallbackTitle, std::move(level)};
            return true;
        }
        // Keeps the earliest reason, which is the preferred world's when that world was tried.
        if (firstError.empty()) firstError = why;
    }
    error = firstError;
    return false;
}

bool PlayerLevelFiles::Store(const Framework::PlayerLevel& level, std::string& path, std::string& error) {
    // The copy that holds the save folder's lock owns the level folders too, as in the editor.
    if (!Game().HoldsSaveLock()) {
        error = Game().GetLocalizationText("save_in_use");
        return false;
    }
    auto& storage = _engine.GetStorage();
    const std::string folder = Game().PlayerLevelFolder(level.world);
    const std::string base = PlayerLevelFileName(level.title);
    const std::string text = Level::WriteLevelSave(level.level);
    // Tries "Fox", "Fox 2" and so on up to "Fox 999", stopping at the first name that is free or
    // already holds the same text. A file with other contents is never overwritten.
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? base : base + " " + std::to_string(n);
        const std::string candidate = Storage::Join(folder, name + std::string(LevelExtension));
        if (storage.Kind(candidate) != Platform::FileKind::Missing) {
            // The same level received again is not stored twice.
            if (storage.ReadText(candidate) == text) {
                path = candidate;
                return true;
            }
            continue;
        }
        if (!storage.WriteTextAtomic(candidate, text, &error)) return false;
        path = candidate;
        Platform::Log::Info("menu: stored a level as {}", candidate);
        return true;
    }
    error = "no free name for " + base;
    return false;
}

// The reason for a failure goes to the log only; the caller just gets false.
bool PlayerLevelFiles::Remove(const std::string& path) {
    if (!Game().HoldsSaveLock()) {
        Platform::Log::Warn("menu: {} is left as it is: another copy of the game holds the save folder", path);
        return false;
    }
    const bool removed = _engine.GetStorage().Files().RemoveFile(path);
    if (!removed) Platform::Log::Warn("menu: cannot remove {}", path);
    return removed;
}

std::unique_ptr<LevelProof> PlayerLevelFiles::Prove(const Framework::PlayerLevel& level) const {
    const auto& worlds = Game().WorldSettings().Settings();
    // at() throws std::out_of_range for a world outside the catalogue; a negative one becomes a
    // huge index and throws as well.
    return std::make_unique<SolverProof>(level.level, worlds.at(static_cast<std::size_t>(level.world)));
}

// Reports a missing game manager through error, where Game() would throw. The level is loaded only
// after the whole code has been decoded.
bool PlayLevelCode(Platform::Engine& engine, const std::string& code, std::string& error) {
    (void)engine;
    auto* gm = Framework::GameManager::Instance();
    if (gm == nullptr) {
        error = "the game has not started";
        return false;
    }
    Level::LevelCode decoded;
    if (!Level::DecodeLevelCode(code, gm->WorldSettings(), -1, decoded, error)) return false;
    gm->LoadPlayerLevel({decoded.world, decoded.title, std::move(decoded.level)});
    return true;
}

}  // namespace Fennick::Scenes
