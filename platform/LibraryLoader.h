#pragma once
#include <cstdint>
#include <string>

// Run-time loading of shared libraries. Symbols of a library loaded here are bound at once
// and made global, so that the extension modules the library itself loads later resolve
// against it. Freeing drops the handle but leaves the code mapped: those modules stay
// loaded, bound to it, and a later load finds the same library again.
namespace Platform
{
typedef void* LibraryHandle;

// Null on failure; the reason is then kept for this thread (LastLibraryError).
LibraryHandle LoadLibraryAt(const char* path);
// Null when the library has no such symbol; the reason is kept as above.
void* FindLibrarySymbol(LibraryHandle library, const char* name);
// Drops this process's reference; null is ignored.
void FreeLibrary(LibraryHandle library);
// Keeps the loaded library that holds the address mapped for the rest of the process,
// however often it is closed later: for code that must outlive its library's unload (a
// thread still running in it). Must run before the unload starts: once the library's own
// destructors run, its unmapping is settled. False when the address is in no loaded object
// or the loader refuses; the main program, never unloaded, needs no pin.
bool PinLibraryContaining(const void* address);

// The numbers the system gives for the two failures.
constexpr uint32_t kLibraryNotFoundError = 126;
constexpr uint32_t kLibrarySymbolNotFoundError = 127;

struct LibraryError
{
    uint32_t number = 0; // 0 when nothing failed on this thread yet
    std::string text;    // the loader's own text; empty when it gave none
};
// The last failure of LoadLibraryAt or FindLibrarySymbol on the calling thread.
LibraryError LastLibraryError();
} // namespace Platform
