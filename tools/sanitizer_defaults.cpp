// The options every program built with the sanitizers starts with, however
// it is started (ctest, a test program run by hand, a program a test
// launches, a fuzz target). ASAN_OPTIONS and UBSAN_OPTIONS still override
// them one by one.
//
// intercept_tls_get_addr=0: the runtimes of GCC 12 and clang 14 take some
// dynamic-TLS blocks for ones with a glibc header and read bogus bounds from
// them, and LeakSanitizer's tracer then dies at exit with signal 11, failing
// a test whose assertions passed. Leaks are still found without it.

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
