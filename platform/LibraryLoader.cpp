#include "platform/LibraryLoader.h"

#include <dlfcn.h>

namespace Platform
{
namespace
{
thread_local LibraryError tLastError;

void KeepLoaderError(uint32_t number)
{
    const char* text = dlerror();
    tLastError.number = number;
    tLastError.text = text ? text : "";
}
} // namespace

LibraryHandle LoadLibraryAt(const char* path)
{
    if (!path)
        return nullptr;
    dlerror();
    // Global binding: the C extensions of an interpreter resolve its symbols this way.
    // Never unmapped: modules that the library loaded itself stay bound to its code.
    void* library = dlopen(path, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    if (!library)
        KeepLoaderError(kLibraryNotFoundError);
    return library;
}

void* FindLibrarySymbol(LibraryHandle library, const char* name)
{
    if (!library || !name)
        return nullptr;
    dlerror();
    void* symbol = dlsym(library, name);
    if (!symbol)
        KeepLoaderError(kLibrarySymbolNotFoundError);
    return symbol;
}

void FreeLibrary(LibraryHandle library)
{
    if (library)
        dlclose(library);
}

bool PinLibraryContaining(const void* address)
{
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname || !info.dli_fname[0])
        return false;
    // The handle is never closed: its reference and the no-delete mark are the pin.
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

LibraryError LastLibraryError()
{
    return tLastError;
}
} // namespace Platform
