// Sanitizer defaults for the test programs that run the embedded interpreter. The
// interpreter library is built without frame pointers: only the slow unwinder follows
// allocation stacks through it, and deep enough to reach the interpreter's entry points
// that the leak suppressions name.
// The sanitizers of clang 14 guess the bounds of a dynamically loaded library's thread-local
// block from a header that this glibc does not write: a block that happens to start 16 bytes
// into a page gets bounds read from the allocator's chunk header, and the leak check at exit
// then faults scanning them. The only such block here is the core plug-in's one-byte flag, so
// those blocks go unscanned.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0:malloc_context_size=100:intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" VELTRO_LSAN_SUPPRESSIONS;
}
