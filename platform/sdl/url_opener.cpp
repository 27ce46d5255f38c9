/*
 * Hands a web address to the desktop's opener program, or to the browser when built with
 * Emscripten. Open first collects finished children, checks the address with IsOpenableUrl, then
 * spawns the program and keeps its pid in _children until Reap or WaitAll has collected it.
 */
#include "platform/sdl/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// In the browser the address opens in a new tab, which cannot reach back into the game's page.
EM_JS(void, rg_open_url, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
#endif

extern char** environ;

namespace Fennick::Platform {

namespace {
// The prefix must be given in lower case, since only s is lowered.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsOpenableUrl(const std::string& url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;  // no host
    // The cast keeps bytes above 0x7f from turning negative where char is signed; they pass the
    // test.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// Openers still running are left to run, not waited for.
UrlOpener::~UrlOpener() { Reap(); }

bool UrlOpener::Open(const std::string& url) {
    Reap();
    if (!IsOpenableUrl(url)) {
        Log::Warn("app: refusing to open '{}': only http and https addresses are opened", url);
        return false;
    }
#ifdef __EMSCRIPTEN__
    rg_open_url(url.c_str());
    return true;
#else
    std::string program = _program;
    // argv takes writable char pointers, so both strings are copied first.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not in errno. Success means started, not that a
    // page was shown.
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warn("app: cannot start {} to open '{}': {}", _program, url, std::strerror(rc));
        return false;
    }
    _children.push_back(pid);
    return true;
#endif
}

void UrlOpener::Reap() {
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, so its pid is dropped too.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void UrlOpener::WaitAll() {
    for (pid_t pid : _children) {
        int status = 0;
        // A signal can interrupt the wait, which is then begun again.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    _children.clear();
}

}  // namespace Fennick::Platform
