// Threads in the browser build: a page that is not cross-origin isolated cannot have any, and
// without them emscripten's C library refuses every new thread. Here a thread runs its work to the
// end as it starts, on the page's own thread, and joining it finds it done: what the game hands a
// thread (a hint's search) then takes the frame it was asked in instead of failing.
#include <pthread.h>

namespace {
// What a started thread's handle points at: never read, only told apart from no thread.
struct FinishedThread {
    int unused = 0;
} finished;
}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*start)(void*), void* argument) {
    *thread = reinterpret_cast<pthread_t>(&finished);
    start(argument);
    return 0;
}

extern "C" int pthread_join(pthread_t, void** result) {
    if (result != nullptr) *result = nullptr;
    return 0;
}

extern "C" int pthread_detach(pthread_t) { return 0; }
