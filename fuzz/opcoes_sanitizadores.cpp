// Built into every program of the sanitizer build (see fuzz/CMakeLists.txt): the options its
// sanitizers start with, so that the tests of that build run under ctest with no environment set.
// LSAN_OPTIONS, ASAN_OPTIONS and UBSAN_OPTIONS still add to them or override them.
//
// The leak suppressions name memory that system libraries keep for the life of the process and never
// free, which LeakSanitizer reports at exit: fontconfig's font cache and configuration (loaded on the
// first text drawn), what Qt's platform and font plugins allocate once, without a pointer kept
// where LeakSanitizer looks, and the Wayland client library's objects that Qt's Wayland platform
// leaves at exit (the window test under weston). None of it is this project's code; a leak in it still fails the run.

extern "C" const char *__asan_default_options()
{
    // Not strict_string_checks: libxkbcommon hands strndup() strings that end at the length given,
    // not at a zero byte, which that check reports although strndup reads no further.
    return "detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1";
}

extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libwayland-client.so\n";
}
