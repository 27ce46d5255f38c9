// The commands of runegrove-levels. Each command lives in a source file of its own (cmd_*.cpp)
// and is listed once in commands.cpp; adding one is a new file, a line there and one in the
// CMakeLists.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Fennick::Tools {

struct ToolContext {
    std::string contentRoot;  // the content folder the catalogue is read from
    std::ostream& out;
    std::ostream& err;
};

// Exit statuses, one per kind of failure, the same in every command.
inline constexpr int ExitOk = 0;
inline constexpr int ExitRefused = 1;    // a file was read and refused, or check found a fault
inline constexpr int ExitUsage = 2;      // bad command line: unknown option or world, a malformed move or number
inline constexpr int ExitGaveUp = 3;     // solve met a limit before it found a solution or saw there is none
inline constexpr int ExitFileError = 4;  // a file named on the command line cannot be read or written

struct Command {
    const char* name;
    const char* usage;    // arguments after the name
    const char* summary;  // one line
    int (*run)(ToolContext& context, const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

// The whole tool: args without the program name. Options before the command: --content DIR
// (default: $RUNEGROVE_CONTENT, else the installed content beside the program, else ./content),
// --help, --version.
int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int RunFormat(ToolContext& context, const std::vector<std::string>& args);
int RunValidate(ToolContext& context, const std::vector<std::string>& args);
int RunPlay(ToolContext& context, const std::vector<std::string>& args);
int RunUids(ToolContext& context, const std::vector<std::string>& args);
int RunSolve(ToolContext& context, const std::vector<std::string>& args);
int RunCheck(ToolContext& context, const std::vector<std::string>& args);
int RunRender(ToolContext& context, const std::vector<std::string>& args);
int RunCode(ToolContext& context, const std::vector<std::string>& args);
int RunDecode(ToolContext& context, const std::vector<std::string>& args);
int RunGenerate(ToolContext& context, const std::vector<std::string>& args);
int RunDaily(ToolContext& context, const std::vector<std::string>& args);

}  // namespace Fennick::Tools
