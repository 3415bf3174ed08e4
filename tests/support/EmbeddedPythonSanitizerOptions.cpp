// Sanitizer defaults for the test programs that run the embedded interpreter. The
// interpreter library is built without frame pointers: only the slow unwinder follows
// allocation stacks through it, and deep enough to reach the interpreter's entry points
// that the leak suppressions name.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0:malloc_context_size=100";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" VELTRO_LSAN_SUPPRESSIONS;
}
