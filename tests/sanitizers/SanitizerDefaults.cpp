// Built into the program and every test program when HUEBERRY_SANITIZE is on: the sanitizers'
// options and the findings they are to pass over, so that a plain `ctest` run needs no settings.
// Only findings inside third-party libraries are passed over, each with the reason.

extern "C" {

const char* __asan_default_options()
{
    // Stop at the first error, with the whole stack.
    return "halt_on_error=1:detect_stack_use_after_return=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __lsan_default_suppressions()
{
    // D-Bus keeps the message buffers of the session-bus connection that Qt's platform theme
    // opens for the life of the process; it never frees them by design.
    // SDL keeps a thread's last error message in thread-local storage that it frees only for the
    // threads it made itself; the message of a device that could not be opened from the speech
    // thread stays behind when that thread ends.
    // Fontconfig keeps its caches of the fonts it has found until the process ends.
    return "leak:libdbus-1.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libfontconfig.so\n";
}

} // extern "C"
