/*
 * Looks up the interpreter's C functions by name in a loaded library and keeps them in one table,
 * gPython, through which the rest of the bridge calls them.
 */
#include "bridge/PythonApi.h"

namespace RiloInternal
{
PythonApi gPython;

bool ResolvePythonEntryPoints(Platform::LibraryHandle library)
{
    // Filled on the side and copied to gPython after the last name is found, so a half-filled
    // table is not published.
    PythonApi resolved;
#define RILO_RESOLVE_TYPED(name)                                                                             \
    resolved.name = reinterpret_cast<decltype(resolved.name)>(Platform::FindLibrarySymbol(library, #name));  \
    if (!resolved.name)                                                                                      \
        return false;
#define RILO_RESOLVE_UNTYPED(name)                                                                           \
    resolved.name = Platform::FindLibrarySymbol(library, #name);                                             \
    if (!resolved.name)                                                                                      \
        return false;
    // Expands to one lookup per listed name, in list order; the first name not found returns false
    // from this function.
    RILO_PYTHON_ENTRY_POINTS(RILO_RESOLVE_TYPED, RILO_RESOLVE_UNTYPED)
#undef RILO_RESOLVE_TYPED
#undef RILO_RESOLVE_UNTYPED
    gPython = resolved;
    return true;
}

void ForgetPythonEntryPoints()
{
    gPython = PythonApi();
}
} // namespace RiloInternal

// The table holds nothing but pointers, so its size gives their number. A name added to the list
// without raising the count stops the build.
static_assert(sizeof(RiloInternal::PythonApi) == RiloInternal::kPythonEntryPointCount * sizeof(void*),
              "one pointer per entry point");
