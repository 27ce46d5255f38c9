// Opens a web address with the desktop's opener (xdg-open), started with an argument vector
// through posix_spawnp: no shell ever sees the address. Only http and https addresses are opened.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace Fennick::Platform {

// An absolute http or https address with a host and no spaces or control characters.
bool IsOpenableUrl(const std::string& url);

class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;
    ~UrlOpener();

    // False, with a logged warning, when the address is refused or the opener cannot start.
    bool Open(const std::string& url);
    // Collects openers that have finished, so none is left as a zombie.
    void Reap();
    std::size_t Running() const { return _children.size(); }
    // Waits for every opener started (tests).
    void WaitAll();

private:
    std::string _program;
    std::vector<pid_t> _children;
};

}  // namespace Fennick::Platform
