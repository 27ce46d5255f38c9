// Every position is kept as a compact key from which its board is decoded, so a move is played on
// a copy of its parent's board: no undo. Placements are enumerated as the placement preview snaps a release: pointer
// points on every cell centre and grid line reach every snapped centre, one placement per card pattern and covered set.
// Identical cards count as one, and of the placements of one position only one per effect (the card, the objects it
// covers with their cell types, the stairs beside) is played.
#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "board/placement.h"
#include "board/stair_rule.h"
#include "game_data/level_save.h"
#include "game_data/world_setting.h"

namespace Fennick::Level {

namespace {

using Clock = std::chrono::steady_clock;
using Rune::RuneType;

// One character per slot, in slot order: types 1, 0, 2 give "102". Cards with equal keys are
// interchangeable; a card that matches another only after a turn has a different key.
std::string CardKey(const Rune::RuneCardRecord& record) {
    std::string key;
    for (RuneType t : record.RuneTypes) key.push_back(static_cast<char>('0' + static_cast<int>(t)));
    return key;
}

// One placement of a card, the same on every position of the level.
struct Candidate {
    int angle = 0;
    Vec2 centre{};
    std::size_t pattern = 0;  // index into the card's turned patterns
    std::array<Int2, Rune::RuneCardRecord::RUNE_CARD_SIZE> cells{};
    std::size_t count = 0;
    PlacedCard placed;  // the same cells with their runes, as the turn takes them
    // The covered cells' orthogonal neighbours on the map, each once, sorted: where the stairs
    // beside can stand.
    std::vector<Int2> around;
    // On a map of at most 128 cells, as bits by cell index: the covered cells of a growing rune,
    // of a shrinking one, and the neighbours (around).
    std::array<std::uint64_t, 2> growing{};
    std::array<std::uint64_t, 2> shrinking{};
    std::array<std::uint64_t, 2> near{};
    // The covered cells with their types, sorted: the placement's identity and effect order.
    std::vector<std::tuple<int, int, int>> covered;

    std::span<const Int2> Cells() const { return {cells.data(), count}; }
};

struct CardPlan {
    std::string key;
    std::vector<Rune::TurnedPattern> patterns;  // by angle tried
    std::vector<Candidate> candidates;
    // The candidates as bits, words of them per map cell: those covering the cell, those with the
    // cell beside a covered one; and those never played (a cell off the map, or past the last).
    // Empty on a map too large for it, where each candidate is tested on its own.
    std::size_t words = 0;
    std::vector<std::uint64_t> covering;  // cell * words + word
    std::vector<std::uint64_t> beside;
    std::vector<std::uint64_t> never;
};

// The bits of the index, at most this many words per card and list.
constexpr std::size_t MaxIndexWords = 16384;

void IndexCandidates(CardPlan& plan, Int2 size) {
    const std::size_t cells = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
    const std::size_t words = (plan.candidates.size() + 63) / 64;
    if (words == 0 || cells * words > MaxIndexWords) return;
    plan.words = words;
    plan.covering.assign(cells * words, 0);
    plan.beside.assign(cells * words, 0);
    plan.never.assign(words, 0);
    for (std::size_t k = words * 64; k-- > plan.candidates.size();) plan.never[k / 64] |= 1ull << (k % 64);
    for (std::size_t k = 0; k < plan.candidates.size(); ++k) {
        const Candidate& c = plan.candidates[k];
        const std::uint64_t bit = 1ull << (k % 64);
        for (const Int2 cell : c.Cells()) {
            if (cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y) {
                plan.never[k / 64] |= bit;
                continue;
            }
            plan.covering[static_cast<std::size_t>(cell.y * size.x + cell.x) * words + k / 64] |= bit;
        }
        for (const Int2 n : c.around) plan.beside[static_cast<std::size_t>(n.y * size.x + n.x) * words + k / 64] |= bit;
    }
}

CardPlan PlanCard(const Rune::RuneCardRecord& record, Int2 size, bool unturned) {
    CardPlan plan;
    plan.key = CardKey(record);
    const Vec2 map{static_cast<float>(size.x), static_cast<float>(size.y)};
    std::set<std::vector<std::tuple<int, int, int>>> seen;
    for (int angle = 0; angle < (unturned ? 90 : 360); angle += 90) {
        plan.patterns.push_back(Rune::TurnPattern(record, angle));
        const Rune::TurnedPattern& pattern = plan.patterns.back();
        for (const Vec2 centre : Rune::SnappedCentres(pattern, map)) {
            Candidate c;
            c.angle = angle;
            c.centre = centre;
            c.pattern = plan.patterns.size() - 1;
            c.cells = Rune::CoveredCells(pattern, c.centre);
            c.count = pattern.count;
            c.placed.cells = c.cells;
            c.placed.types = pattern.types;
            c.placed.count = pattern.count;
            for (std::size_t k = 0; k < c.count; ++k)
                c.covered.emplace_back(c.cells[k].x, c.cells[k].y, static_cast<int>(pattern.types[k]));
            std::sort(c.covered.begin(), c.covered.end());
            if (!seen.insert(c.covered).second) continue;
            for (std::size_t k = 0; k < c.count; ++k)
                for (const Int2 d : {Int2{-1, 0}, Int2{1, 0}, Int2{0, -1}, Int2{0, 1}}) {
                    const Int2 n{c.cells[k].x + d.x, c.cells[k].y + d.y};
                    if (n.x >= 0 && n.y >= 0 && n.x < size.x && n.y < size.y) c.around.push_back(n);
                }
            std::sort(c.around.begin(), c.around.end(),
                      [](Int2 a, Int2 b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
            c.around.erase(std::unique(c.around.begin(), c.around.end()), c.around.end());
            plan.candidates.push_back(std::move(c));
        }
    }
    if (size.x * size.y <= 128)
        for (Candidate& c : plan.candidates) {
            for (std::size_t k = 0; k < c.count; ++k) {
                const Int2 cell = c.cells[k];
                if (cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y) continue;
                const auto i = static_cast<std::size_t>(cell.y * size.x + cell.x);
                auto& bits = c.placed.types[k] == RuneType::Positive ? c.growing : c.shrinking;
                bits[i / 64] |= 1ull << (i % 64);
            }
            for (const Int2 n : c.around) {
                const auto i = static_cast<std::size_t>(n.y * size.x + n.x);
                c.near[i / 64] |= 1ull << (i % 64);
            }
        }
    IndexCandidates(plan, size);
    return plan;
}

// A quick hash of a key: eight bytes at a time, multiplied and folded.
std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 0xbf58476d1ce4e5b9ull;
        h ^= h >> 31;
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, bytes + i, size - i);
    h = (h ^ rest) * 0x94d049bb133111ebull;
    return h ^ (h >> 29);
}

}  // namespace

// Positions are kept as fixed-size keys in chunks of one size: each cell's object, stage and exploded mark
// in a byte (two when the world has many objects), then the count of cards left of each distinct
// pattern, then the card played last when the hand's order is kept. The key is the position: its
// board is decoded from it when it is expanded. An open-addressing table of node indexes finds a
// key again.
struct Solver::Search {
    struct Node {
        std::uint32_t parent = 0;
        std::uint16_t candidate = 0;  // the move from the parent, into its card's candidates
        std::uint8_t card = 0;
        std::int8_t lastCard = -1;
    };
    struct Placement {
        int card = 0;
        std::uint16_t candidate = 0;
    };

    Search(Position start, const TurnRule& r, SolveOptions o) : rule(r), options(o) {
        cards = std::move(start.cards);
        const Int2 size = start.board.Size();
        for (const auto& record : cards) plans.push_back(PlanCard(record, size, options.unturned));
        // The placements' neighbours stay where they are from here on (the plans are made).
        for (CardPlan& plan : plans)
            for (Candidate& c : plan.candidates) c.placed.beside = c.around;
        for (std::size_t c = 0; c < plans.size(); ++c) {
            std::size_t cls = 0;
            while (cls < c && plans[cls].key != plans[c].key) ++cls;
            cardClass.push_back(cls == c ? classCount++ : cardClass[cls]);
        }
        wideCells = start.board.World().LevelObjs().size() >= 31;
        cellCount = start.board.Cells().size();
        keyBytes = cellCount * (wideCells ? 2 : 1) + classCount + (options.inOrder ? 1 : 0);
        if (!wideCells) {
            // A random word per key byte and value: a key's hash is theirs combined, so that a move
            // updates its parent's hash by the bytes it changed.
            std::uint64_t seed = 0x2545f4914f6cdd1dull;
            byteHashes.resize(keyBytes * 256);
            for (std::uint64_t& word : byteHashes) {
                std::uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
                z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
                z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
                word = z ^ (z >> 31);
            }
        }
        parentBoard = start.board;
        childBoard = start.board;
        startUsed = start.used;
        startUsed.resize(cards.size(), false);
        scratchKey.resize(keyBytes);
        cellScratch.resize(cellCount);
        steps.boardOnly = true;
        riverCells.assign(cellCount, 0);
        if (rule.river) {
            for (std::size_t i = 0; i < cellCount; ++i) {
                const int tile = start.board.Cells()[i].tile;
                riverCells[i] = tile >= 0 && rule.river->IsRiver(tile) ? 1 : 0;
            }
            // The tiles stay: a flow step looks at the river's cells alone, in its order.
            std::vector<Int2> flowOrder;
            for (int x = 0; x < size.x; ++x)
                for (int y = 0; y < size.y; ++y)
                    if (riverCells[static_cast<std::size_t>(y * size.x + x)]) flowOrder.push_back({x, y});
            steps.riverCells = std::move(flowOrder);
        }
        // The start is node 0; its used cards are the position's own.
        Node root;
        root.lastCard = static_cast<std::int8_t>(start.lastCard);
        nodes.push_back(root);
        Encode(start.board, startUsed, start.lastCard, scratchKey.data());
        AddKey(scratchKey.data());
        slots.assign(1024, Slot{});
        Insert(0, Hash(scratchKey.data()));
        maxStates = StateLimit(options.limits, BytesPerState());
        result.stateLimit = maxStates;
        result.states = 1;
    }

    // A node, its key and its share of the table (kept between a quarter and half full).
    std::size_t BytesPerState() const { return sizeof(Node) + keyBytes + 4 * sizeof(Slot); }

    void Encode(const Board& board, const std::vector<bool>& used, int lastCard, std::uint8_t* out) const {
        if (wideCells) {
            for (const Board::Cell& cell : board.Cells()) {
                *out++ = static_cast<std::uint8_t>(cell.obj + 1);
                *out++ = static_cast<std::uint8_t>(cell.stage | (cell.exploded ? 4 : 0));
            }
        } else {
            for (const Board::Cell& cell : board.Cells())
                *out++ = static_cast<std::uint8_t>((cell.obj + 1) | (cell.stage << 5) | (cell.exploded ? 0x80 : 0));
        }
        std::uint8_t* hand = out;
        std::fill(hand, hand + classCount, std::uint8_t{0});
        for (std::size_t c = 0; c < cards.size(); ++c)
            if (!used[c]) ++hand[cardClass[c]];
        // In order, the same map with a different last card is another position.
        if (options.inOrder) hand[classCount] = static_cast<std::uint8_t>(lastCard + 1);
    }

    void Decode(const std::uint8_t* key, Board& board) {
        for (std::size_t i = 0; i < cellCount; ++i) {
            Board::Cell& cell = cellScratch[i];
            if (wideCells) {
                cell.obj = static_cast<std::int16_t>(key[2 * i] - 1);
                cell.stage = static_cast<std::int8_t>(key[2 * i + 1] & 3);
                cell.exploded = (key[2 * i + 1] & 4) != 0;
            } else {
                cell.obj = static_cast<std::int16_t>((key[i] & 0x1f) - 1);
                cell.stage = static_cast<std::int8_t>((key[i] >> 5) & 3);
                cell.exploded = (key[i] & 0x80) != 0;
            }
        }
        board.SetObjects(cellScratch);
    }

    const std::uint8_t* KeyOf(std::size_t node) const {
        return keys[node / KeysPerChunk].get() + (node % KeysPerChunk) * keyBytes;
    }
    // The keys are kept in chunks, so that they are never copied to grow.
    void AddKey(const std::uint8_t* key) {
        const std::size_t node = nodes.size() - 1;
        if (node % KeysPerChunk == 0)
            keys.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(KeysPerChunk * keyBytes));
        std::memcpy(keys.back().get() + (node % KeysPerChunk) * keyBytes, key, keyBytes);
    }
    std::uint64_t Hash(const std::uint8_t* key) const {
        if (byteHashes.empty()) return HashBytes(key, keyBytes);
        std::uint64_t h = 0;
        for (std::size_t i = 0; i < keyBytes; ++i) h ^= byteHashes[i * 256 + key[i]];
        return h;
    }
    std::uint64_t ByteHash(std::size_t i, std::uint8_t value) const { return byteHashes[i * 256 + value]; }
    // Key byte i (below the cells' count) as value, the hash following.
    void Patch(std::uint8_t* key, std::uint64_t& hash, std::size_t i, std::uint8_t value) const {
        if (key[i] == value) return;
        hash ^= ByteHash(i, key[i]) ^ ByteHash(i, value);
        key[i] = value;
    }
    static std::uint8_t CellByte(const Board::Cell& cell) {
        return static_cast<std::uint8_t>((cell.obj + 1) | (cell.stage << 5) | (cell.exploded ? 0x80 : 0));
    }
    // The key and hash of the child from its parent's: the cells the turn changed (its steps
    // list them all when the parent's exploded objects all stand at the explode stage), the
    // card spent, the card played last.
    void ChildKey(const Placement& p, std::uint8_t* out, std::uint64_t& hash) const {
        std::memcpy(out, KeyOf(next), keyBytes);
        hash = parentHash;
        const int width = childBoard.Size().x;
        const auto& cells = childBoard.Cells();
        const auto patch = [&](Int2 c) {
            const auto i = static_cast<std::size_t>(c.y * width + c.x);
            Patch(out, hash, i, CellByte(cells[i]));
        };
        for (const auto& change : steps.pattern) patch(change.cell);
        for (const auto& flow : steps.flows)
            for (const CellMove& m : flow) {
                patch(m.from);
                patch(m.to);
            }
        for (const Int2 c : steps.exploding) patch(c);
        for (const ExplosionHit& h : steps.hits) patch(h.cell);
        for (const auto& stair : steps.stairs) patch(stair.cell);
        const std::size_t hand = cellCount + cardClass[static_cast<std::size_t>(p.card)];
        Patch(out, hash, hand, static_cast<std::uint8_t>(out[hand] - 1));
        if (options.inOrder) Patch(out, hash, cellCount + classCount, static_cast<std::uint8_t>(p.card + 1));
    }
    static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    // The node index holding key, or none; slot: where it is or would go. A slot's tag (the
    // hash's high half) spares most key comparisons.
    std::optional<std::uint32_t> Find(const std::uint8_t* key, std::uint64_t hash, std::size_t& slot) const {
        const std::size_t mask = slots.size() - 1;
        const std::uint32_t tag = Tag(hash);
        for (slot = hash & mask; slots[slot].node != 0; slot = (slot + 1) & mask) {
            if (slots[slot].tag != tag) continue;
            const std::uint32_t node = slots[slot].node - 1;
            if (std::memcmp(key, KeyOf(node), keyBytes) == 0) return node;
        }
        return std::nullopt;
    }
    void Insert(std::uint32_t node, std::uint64_t hash) {
        if (2 * (nodes.size() + 1) > slots.size()) {
            std::vector<Slot> old(2 * slots.size());
            old.swap(slots);
            const std::size_t mask = slots.size() - 1;
            for (const Slot& entry : old) {
                if (entry.node == 0) continue;
                std::size_t at = Hash(KeyOf(entry.node - 1)) & mask;
                while (slots[at].node != 0) at = (at + 1) & mask;
                slots[at] = entry;
            }
        }
        std::size_t slot = 0;
        if (!Find(KeyOf(node), hash, slot)) slots[slot] = {node + 1, Tag(hash)};
    }

    // The cards used on the way to a node.
    void UsedAt(std::size_t node, std::vector<bool>& used) const {
        used = startUsed;
        for (std::size_t i = node; i > 0; i = nodes[i].parent) used[nodes[i].card] = true;
    }

    // The placement's effect: its card's pattern, the covered objects with their runes, the
    // stairs beside. Of the placements of one position only one per effect is played.
    void EffectOf(const Placement& p, std::vector<std::uint8_t>& out) {
        const Candidate& candidate = plans[static_cast<std::size_t>(p.card)].candidates[p.candidate];
        out.clear();
        out.push_back(static_cast<std::uint8_t>(cardClass[static_cast<std::size_t>(p.card)]));
        const int width = parentBoard.Size().x;
        for (const auto& [x, y, type] : candidate.covered) {
            if (!parentBoard.HasObj({x, y})) continue;
            const int index = y * width + x;
            out.push_back(static_cast<std::uint8_t>(index & 0xff));
            out.push_back(static_cast<std::uint8_t>(index >> 8));
            out.push_back(static_cast<std::uint8_t>(type));
        }
        out.push_back(0xff);
        for (const Int2 n : candidate.around) {
            if (!parentBoard.Is(n, Obj::LevelObjType::Stair)) continue;
            const int index = n.y * width + n.x;
            out.push_back(static_cast<std::uint8_t>(index & 0xff));
            out.push_back(static_cast<std::uint8_t>(index >> 8));
        }
    }
    // The same effect on a map of at most 128 cells, as bits: the card's pattern, the objects covered
    // by a growing and by a shrinking rune, the stairs beside. False when an earlier placement of
    // this node had it.
    bool NewSmallEffect(const Placement& p) {
        const Candidate& c = plans[static_cast<std::size_t>(p.card)].candidates[p.candidate];
        const SmallEffect effect{cardClass[static_cast<std::size_t>(p.card)],
                                 c.growing[0] & objectBits[0],
                                 c.growing[1] & objectBits[1],
                                 c.shrinking[0] & objectBits[0],
                                 c.shrinking[1] & objectBits[1],
                                 c.near[0] & stairBits[0],
                                 c.near[1] & stairBits[1]};
        std::uint64_t hash = 0x9e3779b97f4a7c15ull;
        for (const std::uint64_t w : effect) {
            hash = (hash ^ w) * 0xbf58476d1ce4e5b9ull;
            hash ^= hash >> 31;
        }
        const std::size_t mask = effectSlots.size() - 1;
        std::size_t at = hash & mask;
        for (; effectSlots[at] != 0; at = (at + 1) & mask)
            if (smallEffects[effectSlots[at] - 1] == effect) return false;
        smallEffects.push_back(effect);
        effectSlots[at] = static_cast<std::uint32_t>(smallEffects.size());
        return true;
    }
    // False when an earlier placement of this node had the same effect.
    bool NewEffect(const std::vector<std::uint8_t>& effect) {
        const std::uint64_t hash = HashBytes(effect.data(), effect.size());
        const std::size_t mask = effectSlots.size() - 1;
        std::size_t at = hash & mask;
        for (; effectSlots[at] != 0; at = (at + 1) & mask) {
            const std::size_t begin = effectStarts[effectSlots[at] - 1];
            const std::size_t end = effectStarts[effectSlots[at]];
            if (end - begin == effect.size() &&
                std::equal(effect.begin(), effect.end(), effectBytes.begin() + static_cast<long>(begin)))
                return false;
        }
        effectBytes.insert(effectBytes.end(), effect.begin(), effect.end());
        effectStarts.push_back(effectBytes.size());
        effectSlots[at] = static_cast<std::uint32_t>(effectStarts.size() - 1);
        return true;
    }

    // Where a move of the node being expanded can change its route's verdict (see ReachOf): an
    // object covered there, a stair beside the card there. With the explosions an object beside a
    // reached cell counts too (a covered plant that explodes hits it). Every move counts where
    // the river carries an object through the reach, or an object is about to explode anyway.
    void MarkTouching() {
        const std::vector<Board::Cell>& cells = parentBoard.Cells();
        const int width = parentBoard.Size().x;
        const int height = parentBoard.Size().y;
        touchAll = false;
        if (rule.river) {
            bool carried = false;
            bool reached = false;
            for (std::size_t i = 0; i < cellCount; ++i) {
                if (!riverCells[i]) continue;
                carried = carried || cells[i].obj >= 0;
                reached = reached || reach.matters[i] != 0;
            }
            touchAll = carried && reached;
        }
        if (rule.explosion) {
            for (const Board::Cell& cell : cells)
                if (cell.obj >= 0 && cell.stage == rule.explosion->explodeStage && !cell.exploded &&
                    (cell.type == static_cast<std::int8_t>(Obj::LevelObjType::Plant) ||
                     cell.type == static_cast<std::int8_t>(Obj::LevelObjType::Block)))
                    touchAll = true;
        }
        coverCells.clear();
        besideCells.clear();
        touchCover.assign(cellCount, 0);
        if (touchAll) return;
        const auto cover = [&](std::size_t i) {
            if (cells[i].obj >= 0 && !std::exchange(touchCover[i], 1)) coverCells.push_back(i);
        };
        for (std::size_t i = 0; i < cellCount; ++i) {
            if (reach.matters[i] == 0) continue;
            cover(i);
            if (cells[i].type == static_cast<std::int8_t>(Obj::LevelObjType::Stair)) besideCells.push_back(i);
            if (!rule.explosion) continue;
            const int x = static_cast<int>(i) % width;
            const int y = static_cast<int>(i) / width;
            if (x > 0) cover(i - 1);
            if (x + 1 < width) cover(i + 1);
            if (y > 0) cover(i - static_cast<std::size_t>(width));
            if (y + 1 < height) cover(i + static_cast<std::size_t>(width));
        }
        std::sort(coverCells.begin(), coverCells.end());
    }
    bool Touches(const Candidate& candidate) const {
        if (touchAll) return true;
        const Int2 size = parentBoard.Size();
        for (const Int2 c : candidate.Cells())
            if (parentBoard.Inside(c) && touchCover[static_cast<std::size_t>(c.y * size.x + c.x)]) return true;
        for (const Int2 n : candidate.around)
            if (std::find(besideCells.begin(), besideCells.end(), static_cast<std::size_t>(n.y * size.x + n.x)) !=
                besideCells.end())
                return true;
        return false;
    }

    // The node's placements, in card and candidate order: those that can be played, and while
    // scanning only those that can change the route.
    void CollectPlacements(std::size_t c) {
        const CardPlan& plan = plans[c];
        if (plan.words == 0) {
            for (std::size_t k = 0; k < plan.candidates.size(); ++k)
                if (Rune::CanPlaceOn(parentBoard, plan.candidates[k].Cells()) &&
                    (!scanning || Touches(plan.candidates[k])))
                    placements.push_back({static_cast<int>(c), static_cast<std::uint16_t>(k)});
            return;
        }
        const std::size_t words = plan.words;
        blockedBits.assign(plan.never.begin(), plan.never.end());
        for (const std::size_t i : blockedCells)
            for (std::size_t w = 0; w < words; ++w) blockedBits[w] |= plan.covering[i * words + w];
        const bool filter = scanning && !touchAll;
        if (filter) {
            touchBits.assign(words, 0);
            for (const std::size_t i : coverCells)
                for (std::size_t w = 0; w < words; ++w) touchBits[w] |= plan.covering[i * words + w];
            for (const std::size_t i : besideCells)
                for (std::size_t w = 0; w < words; ++w) touchBits[w] |= plan.beside[i * words + w];
        }
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t bits = ~blockedBits[w] & (filter ? touchBits[w] : ~0ull);
            for (; bits != 0; bits &= bits - 1) {
                const auto k = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                placements.push_back({static_cast<int>(c), static_cast<std::uint16_t>(k)});
            }
        }
    }

    void BeginNode() {
        const Node& node = nodes[next];
        Decode(KeyOf(next), parentBoard);
        UsedAt(next, parentUsed);
        ReachOf(parentBoard, steps.routeWork, reach);
        patchKeys = !byteHashes.empty();
        if (patchKeys) parentHash = Hash(KeyOf(next));
        if (patchKeys && rule.explosion)
            for (const Board::Cell& cell : parentBoard.Cells())
                if (cell.exploded && cell.stage != rule.explosion->explodeStage) patchKeys = false;
        // Cells that do not take a card: no tile, or an object other than a plant.
        blockedCells.clear();
        const std::vector<Board::Cell>& cells = parentBoard.Cells();
        for (std::size_t i = 0; i < cellCount; ++i)
            if (cells[i].tile < 0 ||
                (cells[i].obj >= 0 && cells[i].type != static_cast<std::int8_t>(Obj::LevelObjType::Plant)))
                blockedCells.push_back(i);
        if (scanning) MarkTouching();
        placements.clear();
        placementIndex = 0;
        classTried.assign(classCount, 0);
        for (std::size_t c = 0; c < cards.size(); ++c) {
            if (parentUsed[c] || (options.inOrder && static_cast<int>(c) <= node.lastCard)) continue;
            if (std::exchange(classTried[cardClass[c]], 1)) continue;  // an identical card is tried already
            CollectPlacements(c);
        }
        std::size_t tableSize = 16;
        while (tableSize < 2 * placements.size()) tableSize *= 2;
        effectSlots.assign(tableSize, 0);
        effectBytes.clear();
        effectStarts.assign(1, 0);
        smallEffects.clear();
        if (cellCount <= 128) {
            objectBits = {};
            stairBits = {};
            for (std::size_t i = 0; i < cellCount; ++i) {
                if (cells[i].obj < 0) continue;
                objectBits[i / 64] |= 1ull << (i % 64);
                if (cells[i].type == static_cast<std::int8_t>(Obj::LevelObjType::Stair))
                    stairBits[i / 64] |= 1ull << (i % 64);
            }
        }
        expanding = true;
    }

    CardMove MoveOf(std::size_t node) const {
        const Candidate& candidate = plans[nodes[node].card].candidates[nodes[node].candidate];
        return CardMove{nodes[node].card, candidate.angle, candidate.centre};
    }

    std::vector<CardMove> PathTo(std::size_t index) const {
        std::vector<CardMove> path;
        for (std::size_t i = index; i > 0; i = nodes[i].parent) path.push_back(MoveOf(i));
        std::reverse(path.begin(), path.end());
        return path;
    }

    void End(SolveOutcome outcome) { result.outcome = outcome; }
    // Measured from the first Step, so pauses between later calls count too.
    bool OutOfTime() const {
        return std::chrono::duration<double>(Clock::now() - startTime).count() > options.limits.maxSeconds;
    }

    // One placement of the node being expanded.
    void TryNext() {
        const Placement p = placements[placementIndex++];
        if (cellCount <= 128) {
            if (!NewSmallEffect(p)) return;
        } else {
            EffectOf(p, effectScratch);
            if (!NewEffect(effectScratch)) return;
        }
        const auto card = static_cast<std::size_t>(p.card);
        const Candidate& candidate = plans[card].candidates[p.candidate];
        const CardMove move{p.card, candidate.angle, candidate.centre};
        childBoard = parentBoard;
        ++result.played;
        PlayTurn(childBoard, rule, candidate.placed, steps, &reach);
        const GameEndStatus status = steps.status;
        if (status == GameEndStatus::Win) {
            if (next == 0) {
                // Every winning first move is counted.
                ++result.firstMoveWins;
                if (result.moves.empty()) result.moves = {move};
                return;
            }
            result.moves = PathTo(next);
            result.moves.push_back(move);
            End(SolveOutcome::Solved);
            return;
        }
        if (scanning || status != GameEndStatus::None) return;
        std::uint64_t hash = 0;
        if (patchKeys) {
            ChildKey(p, scratchKey.data(), hash);
        } else {
            parentUsed[card] = true;
            Encode(childBoard, parentUsed, p.card, scratchKey.data());
            parentUsed[card] = false;
            hash = Hash(scratchKey.data());
        }
        std::size_t slot = 0;
        if (Find(scratchKey.data(), hash, slot)) return;
        if (result.states >= maxStates) {
            End(SolveOutcome::GaveUp);
            return;
        }
        Node child;
        child.parent = static_cast<std::uint32_t>(next);
        child.candidate = p.candidate;
        child.card = static_cast<std::uint8_t>(p.card);
        child.lastCard = static_cast<std::int8_t>(p.card);
        nodes.push_back(child);
        AddKey(scratchKey.data());
        Insert(static_cast<std::uint32_t>(nodes.size() - 1), hash);
        ++result.states;
    }

    bool Step(std::size_t maxMoves) {
        if (result.outcome != SolveOutcome::Searching) return true;
        if (!started) {
            started = true;
            startTime = Clock::now();
        }
        try {
            Expand(maxMoves);
        } catch (const std::bad_alloc&) {
            // The machine had less memory than the limits allow: the search gives up and gives
            // back what it holds.
            End(SolveOutcome::GaveUp);
            result.moves.clear();
            Release();
        }
        // A limit met while the first moves were tried still leaves a winning first move.
        if (result.outcome == SolveOutcome::GaveUp && next == 0 && !result.moves.empty()) End(SolveOutcome::Solved);
        if (result.outcome != SolveOutcome::Solved && result.outcome != SolveOutcome::Searching) result.moves.clear();
        return result.outcome != SolveOutcome::Searching;
    }

    void Release() {
        std::vector<Node>().swap(nodes);
        std::vector<std::unique_ptr<std::uint8_t[]>>().swap(keys);
        std::vector<Slot>().swap(slots);
        std::vector<Placement>().swap(placements);
        std::vector<std::uint32_t>().swap(effectSlots);
        std::vector<std::uint8_t>().swap(effectBytes);
    }

    void Expand(std::size_t maxMoves) {
        for (std::size_t done = 0; done < maxMoves && result.outcome == SolveOutcome::Searching;) {
            if (done % 256 == 0 && OutOfTime()) {
                End(SolveOutcome::GaveUp);
                break;
            }
            // A scan that has played four times the moves of the whole search before it gives up: the layer
            // is most likely not the last, and its expansion finds any win of it as well.
            if (scanning && layerBegin > 0 && result.played - scanFrom > 4 * scanFrom + ScanSlack) {
                scanning = false;
                expanding = false;
                next = layerBegin;
            }
            if (!expanding) {
                if (next == layerEnd) {
                    if (scanning) {
                        // No move of this layer wins: now the positions after it are kept.
                        scanning = false;
                        next = layerBegin;
                    } else {
                        layerBegin = next;
                        layerEnd = nodes.size();
                        scanning = options.findWinFirst;
                        scanFrom = result.played;
                    }
                }
                if (next >= nodes.size()) {
                    End(SolveOutcome::NoSolution);
                    break;
                }
                BeginNode();
                // A scan tries few moves of a node: the node counts as one, so that a step stays short.
                if (scanning) ++done;
            }
            if (placementIndex < placements.size()) {
                TryNext();
                ++done;
                continue;
            }
            expanding = false;
            if (next == 0 && !result.moves.empty()) {
                End(SolveOutcome::Solved);
                break;
            }
            ++next;
        }
    }

    TurnRule rule;
    TurnSteps steps;  // of the move played last, its storage kept
    SolveOptions options;
    std::vector<Rune::RuneCardRecord> cards;
    std::vector<CardPlan> plans;
    std::vector<std::size_t> cardClass;  // by card: its pattern's index among the distinct ones
    std::size_t classCount = 0;
    bool wideCells = false;
    std::size_t cellCount = 0;
    std::size_t keyBytes = 0;
    std::vector<bool> startUsed;

    std::vector<Node> nodes;
    static constexpr std::size_t KeysPerChunk = 4096;
    std::vector<std::unique_ptr<std::uint8_t[]>> keys;  // keyBytes per node, KeysPerChunk a chunk
    struct Slot {
        std::uint32_t node = 0;  // node index + 1, 0 for none
        std::uint32_t tag = 0;
    };
    std::vector<Slot> slots;    // a power of two of them
    std::size_t maxStates = 1;  // the limits' bound on the positions kept, for this level
    SolveResult result;

    std::size_t next = 0;  // the node being expanded
    bool expanding = false;
    // The layer of positions being expanded (equally many moves from the start): [begin, end).
    std::size_t layerBegin = 0;
    std::size_t layerEnd = 0;
    // Its moves that can win are being tried, before its positions are expanded and kept.
    bool scanning = false;
    std::size_t scanFrom = 0;  // the moves played when the scan began
    static constexpr std::size_t ScanSlack = 65536;
    std::vector<char> riverCells;  // by cell: a river tile
    std::vector<std::size_t> blockedCells;
    bool touchAll = false;
    std::vector<char> touchCover;          // by cell
    std::vector<std::size_t> coverCells;   // where touchCover is set
    std::vector<std::size_t> besideCells;  // the stairs of the reach
    std::vector<std::uint64_t> blockedBits;
    std::vector<std::uint64_t> touchBits;
    std::vector<char> classTried;
    Board parentBoard;  // the node being expanded, decoded
    Board childBoard;   // a move played on its copy
    std::vector<bool> parentUsed;
    RouteReach reach;  // of the node being expanded
    std::vector<Placement> placements;
    std::size_t placementIndex = 0;
    std::vector<std::uint32_t> effectSlots;  // effect i + 1 (into effectStarts), 0 for none
    std::vector<std::uint8_t> effectBytes;
    std::vector<std::size_t> effectStarts;  // effect i: effectBytes[starts[i], starts[i + 1])
    std::vector<std::uint8_t> effectScratch;
    using SmallEffect = std::array<std::uint64_t, 7>;
    std::vector<SmallEffect> smallEffects;  // of the node being expanded, on a small map
    std::array<std::uint64_t, 2> objectBits{};
    std::array<std::uint64_t, 2> stairBits{};
    std::vector<std::uint8_t> scratchKey;
    std::vector<std::uint64_t> byteHashes;  // by key byte and value, on a byte a cell
    std::uint64_t parentHash = 0;           // of the node being expanded
    bool patchKeys = false;                 // its children's keys follow from its own
    std::vector<Board::Cell> cellScratch;
    bool started = false;
    Clock::time_point startTime;
};

Solver::Solver(Position start, const TurnRule& rule, SolveOptions options)
    : _search(std::make_unique<Search>(std::move(start), rule, options)) {}

// Defined here, where Search is a complete type, as unique_ptr needs in order to delete it.
Solver::~Solver() = default;

bool Solver::Step(std::size_t maxMoves) { return _search->Step(maxMoves); }

// Runs at least one slice, even for a time of zero. False means that time ran out; the search
// keeps its state and the next call goes on from there.
bool Solver::RunFor(std::chrono::duration<double> time) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(time);
    // Small slices keep the overrun past the end short.
    while (!Step(64))
        if (Clock::now() >= end) return false;
    return true;
}

void Solver::Cancel() {
    // A finished search keeps its outcome and moves.
    if (_search->result.outcome != SolveOutcome::Searching) return;
    // Cleared here because Step returns early once there is an outcome and would not reach its own
    // clearing.
    _search->result.moves.clear();
    _search->End(SolveOutcome::Cancelled);
}

bool Solver::Done() const { return _search->result.outcome != SolveOutcome::Searching; }

const SolveResult& Solver::Result() const { return _search->result; }

std::size_t StateLimit(const SolveLimits& limits, std::size_t bytesPerState) {
    const std::size_t byMemory = limits.maxBytes / std::max<std::size_t>(bytesPerState, 1);
    return std::max<std::size_t>(std::min(limits.maxStates, byMemory), 1);
}

SolveResult Solve(Position start, const TurnRule& rule, SolveOptions options) {
    try {
        Solver solver(std::move(start), rule, options);
        while (!solver.Step(4096)) {
        }
        return solver.Result();
    } catch (const std::bad_alloc&) {
        // Not even the start of the search fitted.
        SolveResult result;
        result.outcome = SolveOutcome::GaveUp;
        return result;
    }
}

SolveResult Solve(const LevelSave& save, const Framework::WorldSetting& world, SolveOptions options) {
    return Solve(Position::Start(save, world), RuleOf(world), options);
}

Hint NextHint(const Position& position, const TurnRule& rule, SolveLimits limits) {
    SolveOptions options;
    options.limits = limits;
    options.findWinFirst = true;
    const SolveResult result = Solve(position, rule, options);
    Hint hint;
    hint.outcome = result.outcome;
    if (result.outcome == SolveOutcome::Solved) hint.move = result.moves.front();
    return hint;
}

}  // namespace Fennick::Level
