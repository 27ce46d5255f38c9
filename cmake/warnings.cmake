# Warnings are errors in project code; third-party headers come in as system includes.
function(runegrove_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wimplicit-fallthrough
    -Wno-missing-field-initializers
    # With optimization, g++ 12 reports these inside inlined standard-library code (vector
    # iterators, string concatenation, unique_ptr, coroutine frames) where there is no fault:
    # a release build printed some 280 of them, which buried any warning worth reading.
    $<$<NOT:$<CONFIG:Debug>>:-Wno-null-dereference -Wno-restrict -Wno-mismatched-new-delete>)
endfunction()
