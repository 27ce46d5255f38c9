# The browser build (the web preset): emscripten's compiler with the libraries scripts/web-libs
# builds from Debian's sources. Emscripten's libc++ has the coroutine support and the number
# parsing the game needs only under other names: platform/web/compat supplies the standard ones.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/platform/web/compat)
# The release warnings switch off some of g++ only, unknown to clang.
# Coroutines hand over control with tail calls. Only those: clang 14 turns an ordinary call in tail
# position that passes a struct by value into a tail call that hands over a pointer into the
# caller's freed frame (a sprite's colour arrived as zeros).
add_compile_options(-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)
add_link_options(-fwasm-exceptions -mtail-call)
# The desktop builds (g++, and clang in the fuzz preset) hold every warning as an error; here a
# warning only this compiler gives stays a warning, so it cannot stop the browser build.
function(runegrove_warnings target)
  _runegrove_warnings(${target})
  target_compile_options(${target} PRIVATE -Wno-error)
endfunction()
