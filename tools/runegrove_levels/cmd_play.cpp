// play --world W FILE MOVE...: plays a level file in the real level scene of the headless
// backend. Each move CARD:ANGLE:X,Y turns the card by taps to ANGLE, then drags it and releases
// it over the world point (X, Y) through the card's own handlers; only the pointer's conversion
// to a world point is bypassed. Prints the outcome as one JSON object.
#include <ostream>
#include <string>
#include <vector>

#include "platform/json.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/played_level.h"

namespace Fennick::Tools {

using Level::GameEndStatus;

int RunPlay(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() < 3 || args[0] != "--world") {
        context.err << "usage: runegrove-levels play --world W FILE MOVE...\n";
        return ExitUsage;
    }
    if (args.size() - 3 > MaxPlayMoves) {
        context.err << "play takes at most " << MaxPlayMoves << " moves, " << args.size() - 3 << " were given\n";
        return ExitUsage;
    }
    std::vector<CardMove> moves;
    for (std::size_t i = 3; i < args.size(); ++i) {
        std::string error;
        auto move = Level::ParseCardMove(args[i], error);
        if (!move) {
            context.err << "move " << args[i] << ": " << error << "\n";
            return ExitUsage;
        }
        moves.push_back(*move);
    }

    PlayedLevel level(context.contentRoot);
    if (const int status = level.Start(context, args[1], args[2]); status != ExitOk) return status;
    for (const CardMove& move : moves) {
        if (static_cast<std::size_t>(move.card) >= level.CardCount()) {
            context.err << "move " << move.Text() << ": there is no card " << move.card << " (the hand has "
                        << level.CardCount() << ")\n";
            return ExitUsage;
        }
    }

    Platform::Json played = Platform::Json::array();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const bool decided = level.Status() != GameEndStatus::None;
        const bool ok = !decided && level.Play(moves[i]);
        played.push_back(Platform::Json{{"move", args[i + 3]}, {"played", ok}, {"status", StatusName(level.Status())}});
    }
    Platform::Json out = Platform::Json::object();
    out["moves"] = std::move(played);
    out["status"] = StatusName(level.Status());
    out["route"] = level.RouteJson();
    out["objects"] = level.ObjectsJson();
    context.out << Platform::DumpCompact(out) << "\n";
    return ExitOk;
}

}  // namespace Fennick::Tools
