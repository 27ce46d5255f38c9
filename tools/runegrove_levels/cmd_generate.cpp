// generate --world W --cards N [--size WxH] [--seed S] [--count K] [--min-difficulty D] [--out DIR]:
// K levels of world W won in exactly N cards and not in fewer, needing both the order and the
// turning of the cards, unlike every level of the world in the catalogue and unlike each other.
// Each is written as DIR/gen-W-S-I.txt with its shortest win beside it (.solution.txt, as check
// reads it), and one line per level says its file and its difficulty. The same arguments write
// the same files. Fewer levels than asked: exit ExitGaveUp.
#include <charconv>
#include <ostream>

#include "game_data/level_save.h"
#include "generator/level_generator.h"
#include "generator/level_likeness.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

int RunGenerate(ToolContext& context, const std::vector<std::string>& args) {
    const char* usage =
        "usage: runegrove-levels generate --world W --cards N [--size WxH] [--seed S] [--count K] "
        "[--min-difficulty D] [--out DIR]\n";
    Generator::GenerateOptions options;
    options.cards = 0;
    std::string w;
    std::string outDir = ".";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            context.err << usage;
            return ExitUsage;
        }
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--world") {
            w = v;
        } else if (a == "--cards") {
            ok = ParseNumber(v, options.cards) && options.cards >= 1 && options.cards <= 8;
        } else if (a == "--size") {
            const std::size_t x = v.find('x');
            ok = x != std::string::npos && ParseNumber(v.substr(0, x), options.size.x) &&
                 ParseNumber(v.substr(x + 1), options.size.y) && options.size.x >= 3 && options.size.y >= 3 &&
                 options.size.x <= 9 && options.size.y <= 9;
        } else if (a == "--seed") {
            ok = ParseNumber(v, options.seed);
        } else if (a == "--count") {
            ok = ParseNumber(v, options.count) && options.count >= 1 && options.count <= 1000;
        } else if (a == "--min-difficulty") {
            ok = ParseNumber(v, options.minDifficulty) && options.minDifficulty >= 0;
        } else if (a == "--out") {
            outDir = v;
        } else {
            ok = false;
        }
        if (!ok) {
            context.err << "bad " << a << " " << v
                        << " (cards 1 to 8, size WxH from 3x3 to 9x9, count 1 to 1000, numbers from 0)\n"
                        << usage;
            return ExitUsage;
        }
    }
    if (w.empty() || options.cards == 0) {
        context.err << usage;
        return ExitUsage;
    }
    ContentStorage content(context.contentRoot);
    Framework::Catalogue catalogue;
    if (!LoadCatalogueWithRules(context, content.storage, catalogue)) return ExitRefused;
    const Framework::WorldSetting* world = FindWorld(context, catalogue, w);
    if (world == nullptr) return ExitUsage;
    if (!CheckOutputFolder(context, Platform::Storage::Join(outDir, "level.txt"))) return ExitFileError;
    for (const Framework::LevelSetting& setting : world->Levels()) {
        const auto text =
            content.storage.ReadText(Platform::Storage::Join(context.contentRoot, setting.LevelText().path));
        Level::LevelSave save;
        Level::JsonProblem problem;
        if (text && Level::ReadLevelSave(*text, save, problem))
            options.avoid.insert(Generator::LikenessKey(save, *world));
    }
    std::size_t worldIndex = 0;
    while (&catalogue.worldSettings.Settings()[worldIndex] != world) ++worldIndex;

    const auto levels = Generator::GenerateLevels(*world, options);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const std::string name =
            "gen-" + std::to_string(worldIndex) + "-" + std::to_string(options.seed) + "-" + std::to_string(k + 1);
        const std::string file = Platform::Storage::Join(outDir, name + ".txt");
        if (!WriteLevelAndSolution(file, levels[k].save, levels[k].solution, levels[k].difficulty.Text())) {
            context.err << file << ": cannot be written\n";
            return ExitFileError;
        }
        context.out << file << ": wins in " << levels[k].solution.size()
                    << " cards; difficulty: " << levels[k].difficulty.states << " states; "
                    << levels[k].difficulty.Text() << "\n";
    }
    if (static_cast<int>(levels.size()) < options.count) {
        context.out << "gave up: " << levels.size() << " of " << options.count << " levels after "
                    << options.maxAttempts << " candidates\n";
        return ExitGaveUp;
    }
    return ExitOk;
}

}  // namespace Fennick::Tools
