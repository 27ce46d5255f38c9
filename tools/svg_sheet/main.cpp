// Renders SVG files through SDL2_image into one contact-sheet PNG, to see art as the game draws it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Options {
    int cell = 128;
    int columns = 8;
    int scale = 1;  // upscales the whole sheet, to inspect small cells
    // 0xRRGGBB, read by FillCell only while checker is false, which takes a --bg with a colour.
    std::uint32_t background = 0x6b8f5e;
    bool checker = true;
    std::string out;
    std::vector<std::string> inputs;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: runegrove-svg-sheet [--cell PX] [--cols N] [--bg RRGGBB|none] OUT.png PATH...\n"
                 "  PATH is an .svg file or a folder searched recursively; cells are numbered in the\n"
                 "  sheet and listed on standard output.\n");
}

// Options may stand anywhere among the paths. An option that lacks its value, such as a final
// --cell, fails its own branch and is refused by the "--" branch like an unknown one.
bool ParseOptions(int argc, char** argv, Options& o) {
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--cell" && hasValue) {
            o.cell = std::atoi(argv[++i]);
        } else if (a == "--cols" && hasValue) {
            o.columns = std::atoi(argv[++i]);
        } else if (a == "--bg" && hasValue) {
            const std::string v = argv[++i];
            if (v == "none") {
                o.checker = true;
                o.background = 0;
            } else {
                o.checker = false;
                o.background = static_cast<std::uint32_t>(std::strtoul(v.c_str(), nullptr, 16));
            }
        } else if (a.starts_with("--")) {
            return false;
        } else {
            rest.push_back(a);
        }
    }
    // atoi gives 0 for text that is no number, so these ranges refuse that too. Two paths are the
    // least: the output first, then one input.
    if (rest.size() < 2 || o.cell < 8 || o.cell > 2048 || o.columns < 1) return false;
    o.out = rest.front();
    o.inputs.assign(rest.begin() + 1, rest.end());
    return true;
}

// Inputs keep their command-line order, and a file named twice gets two cells. The extension match
// is case-sensitive. A named .svg is not checked for existence here; it shows up later as a FAILED
// line.
std::vector<fs::path> CollectSvgs(const std::vector<std::string>& inputs) {
    std::vector<fs::path> files;
    for (const auto& in : inputs) {
        const fs::path p(in);
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            std::vector<fs::path> found;
            for (const auto& e : fs::recursive_directory_iterator(p, ec)) {
                if (e.is_regular_file() && e.path().extension() == ".svg") found.push_back(e.path());
            }
            // Directory iteration has no specified order; sorting within each folder keeps the
            // cell numbers the same from run to run.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (p.extension() == ".svg") {
            files.push_back(p);
        }
    }
    return files;
}

// 3x5 digits, one row per 3 bits, top row first.
constexpr std::array<std::uint16_t, 10> kDigits = {
    0b111'101'101'101'111, 0b010'110'010'010'111, 0b111'001'111'100'111, 0b111'001'111'001'111, 0b101'101'111'001'001,
    0b111'100'111'001'111, 0b111'100'111'101'111, 0b111'001'010'010'010, 0b111'101'111'101'111, 0b111'101'111'001'111};

// Each digit takes 4 units of px, 3 for the dots and 1 for the space after it, so "12" gets a box
// 2*4*2+2 = 18 pixels wide and 6*2+2 = 14 high. number must not be negative: a minus sign would
// index outside kDigits.
void DrawNumber(SDL_Renderer* r, int number, int x, int y) {
    const std::string s = std::to_string(number);
    const int px = 2;
    SDL_Rect back{x, y, static_cast<int>(s.size()) * 4 * px + px, 6 * px + px};
    // The alpha of 170 lets the picture show through the label only because main sets blend mode
    // on the renderer.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 170);
    SDL_RenderFillRect(r, &back);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    for (std::size_t c = 0; c < s.size(); ++c) {
        const std::uint16_t bits = kDigits[static_cast<std::size_t>(s[c] - '0')];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Bit 14 is the top left dot and bit 0 the bottom right: row 1, column 2 reads bit
                // 14 - 5 = 9.
                if ((bits >> (14 - (row * 3 + col))) & 1u) {
                    SDL_Rect dot{x + px + (static_cast<int>(c) * 4 + col) * px, y + px + row * px, px, px};
                    SDL_RenderFillRect(r, &dot);
                }
            }
        }
    }
}

void FillCell(SDL_Renderer* r, const Options& o, int x, int y) {
    if (!o.checker) {
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(o.background >> 16), static_cast<Uint8>(o.background >> 8),
                               static_cast<Uint8>(o.background), 255);
        SDL_Rect all{x, y, o.cell, o.cell};
        SDL_RenderFillRect(r, &all);
        return;
    }
    // Eight squares a side, but none under 8 pixels: a cell of 128 gives 16, a cell of 40 gives 8
    // and so five squares.
    const int step = std::max(8, o.cell / 8);
    for (int cy = 0; cy < o.cell; cy += step) {
        for (int cx = 0; cx < o.cell; cx += step) {
            const bool dark = ((cx / step) + (cy / step)) % 2 == 0;
            SDL_SetRenderDrawColor(r, dark ? 150 : 200, dark ? 150 : 200, dark ? 150 : 200, 255);
            // The last square is cut at the cell's edge: with a cell of 100 the step is 12, and
            // the square at 96 is 4 wide. Otherwise it would paint over the gap and the next cell.
            SDL_Rect sq{x + cx, y + cy, std::min(step, o.cell - cx), std::min(step, o.cell - cy)};
            SDL_RenderFillRect(r, &sq);
        }
    }
}

// Keeps the picture's own proportions inside the square cell, as a sprite drawn at that size would.
SDL_Surface* LoadFitted(const fs::path& file, int cell) {
    // The file is loaded twice: once at its natural size just to learn the proportions, then
    // rasterised straight at the fitted size, so no pixels are rescaled. The caller frees the
    // returned surface; null means the load failed.
    SDL_RWops* probe = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!probe) return nullptr;
    SDL_Surface* natural = IMG_LoadSVG_RW(probe);
    SDL_RWclose(probe);
    int w = cell;
    int h = cell;
    // When the probe gives no picture, w and h stay at the full cell and the second load decides
    // the outcome.
    if (natural) {
        if (natural->w > natural->h) {
            // A 200x100 picture in a cell of 128 becomes 128x64. The floor of 1 matters for very
            // thin pictures: 128 * 1 / 1000 would round down to 0.
            h = std::max(1, cell * natural->h / natural->w);
        } else if (natural->h > natural->w) {
            w = std::max(1, cell * natural->w / natural->h);
        }
        SDL_FreeSurface(natural);
    }
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        Usage();
        return 2;
    }
    const std::vector<fs::path> files = CollectSvgs(o.inputs);
    if (files.empty()) {
        std::fprintf(stderr, "svg_sheet: no .svg files found\n");
        return 1;
    }
    const int count = static_cast<int>(files.size());
    // Fewer files than columns narrow the sheet, so three files with eight columns make a sheet
    // three cells wide. count is at least 1 here, which keeps the division below valid.
    const int cols = std::min(o.columns, count);
    // Rounds up, so a part-filled last row counts: 10 files in 8 columns give 17 / 8 = 2 rows.
    const int rows = (count + cols - 1) / cols;
    const int gap = 4;
    // A gap follows each cell and one more leads: 8 columns of 128 make 8 * 132 + 4 = 1060 pixels.
    const int width = cols * (o.cell + gap) + gap;
    const int height = rows * (o.cell + gap) + gap;

    // No subsystem is asked for: the software renderer draws into a surface in memory and needs no
    // window.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "svg_sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = sheet ? SDL_CreateSoftwareRenderer(sheet) : nullptr;
    if (!r) {
        std::fprintf(stderr, "svg_sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 40, 36, 44, 255);
    SDL_RenderClear(r);

    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const int x = gap + (i % cols) * (o.cell + gap);
        const int y = gap + (i / cols) * (o.cell + gap);
        FillCell(r, o, x, y);
        SDL_Surface* s = LoadFitted(files[static_cast<std::size_t>(i)], o.cell);
        // A file that fails keeps its bare backdrop and gets no number; the rest are still drawn,
        // and the exit status reports it.
        if (!s) {
            std::printf("%3d FAILED %s: %s\n", i, files[static_cast<std::size_t>(i)].c_str(), SDL_GetError());
            ++failures;
            continue;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            // Centres the picture on its shorter side: 128x64 in a cell of 128 starts 32 pixels
            // down.
            SDL_Rect dst{x + (o.cell - s->w) / 2, y + (o.cell - s->h) / 2, s->w, s->h};
            SDL_RenderCopy(r, t, nullptr, &dst);
            SDL_DestroyTexture(t);
        }
        std::printf("%3d %dx%d %s\n", i, s->w, s->h, files[static_cast<std::size_t>(i)].c_str());
        SDL_FreeSurface(s);
        // Drawn after the picture so that the number lies on top of it.
        DrawNumber(r, i, x, y);
    }
    // Flushes any drawing still queued in the renderer, so it has to come before the sheet is
    // saved.
    SDL_RenderPresent(r);
    const int saved = IMG_SavePNG(sheet, o.out.c_str());
    if (saved != 0) std::fprintf(stderr, "svg_sheet: cannot write %s: %s\n", o.out.c_str(), SDL_GetError());
    // The renderer draws into sheet, so it goes first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(sheet);
    SDL_Quit();
    return (saved != 0 || failures > 0) ? 1 : 0;
}
