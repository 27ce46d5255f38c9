// A disk that fills up: while this lives, no file of the process may grow past the limit, and a
// write past it fails (EFBIG) as a write to a full disk fails, instead of stopping the process.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace Fennick::Testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_before);
        _signal = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = _before;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_before);
        ::signal(SIGXFSZ, _signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _before{};
    sighandler_t _signal{};
};

}  // namespace Fennick::Testing
