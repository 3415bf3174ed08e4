// Sanitizer defaults for the test programs that run the embedded interpreter. The
// interpreter library is built without frame pointers: only the slow unwinder follows
// allocation stacks through it, and the leak suppressions need those stacks.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" VELTRO_LSAN_SUPPRESSIONS;
}
