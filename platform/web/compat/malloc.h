// The browser's memory only grows: there is nothing to hand back, so a trim does nothing.
#pragma once
#pragma clang system_header

#include_next <malloc.h>

#include <stddef.h>

static inline int malloc_trim(size_t pad) {
    (void)pad;
    return 0;
}
