// A rename that never replaces, for the browser's in-memory file system, which has no such flag:
// the page runs one thread and no other program shares its files, so nothing can come between
// the look for the target and the rename.
#pragma once
#pragma clang system_header

#include_next <fcntl.h>

#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
#endif

static inline int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    if (fromDir != AT_FDCWD || toDir != AT_FDCWD) {
        errno = ENOSYS;
        return -1;
    }
    if ((flags & RENAME_NOREPLACE) != 0 && access(to, F_OK) == 0) {
        errno = EEXIST;
        return -1;
    }
    return rename(from, to);
}
