// runegrove-levels: the designers' level tool.
#include <iostream>

#include "tools/runegrove_levels/commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Fennick::Tools::RunLevelsTool(args, std::cout, std::cerr);
}
