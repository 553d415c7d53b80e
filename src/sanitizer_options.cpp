// Built into every program of a sanitizer build (-DTALPI_SANITIZE=ON).
//
// GCC 12's sanitizer runtime (Debian 12) takes a dynamic TLS block whose
// address lies 16 bytes past a page boundary for one with the header that
// glibc dropped in 2.25, and reads a bogus address range from the two words
// before it.  LeakSanitizer then scans that range at exit and its tracer dies
// with "Tracer caught signal 11" after the tests have passed.  Where the
// blocks land depends on the heap, so a fuller machine may never show it.
// Not intercepting __tls_get_addr turns that guess off; leak checking stays
// on (tests/sanitizer/leak_check_test.cpp plants a leak to show it).  Newer
// runtimes (LLVM 17 on, and the GCC releases built from it) ask the
// allocator instead of guessing, and this can go with them.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
