#pragma once
// The interpreter's C interface as this bridge uses it. The interpreter library is loaded
// at run time and never linked, so every call goes through the pointers resolved here.
// Include this header first: the interpreter's headers set the platform's feature macros.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "platform/LibraryLoader.h"

namespace RiloInternal
{
// Every entry point the bridge needs, in the order they are resolved. Those marked NOT
// CALLED must exist in the library (a library without them is not the one we expect) but
// the bridge never calls them; they are kept untyped.
#define RILO_PYTHON_ENTRY_POINTS(CALLED, NOT_CALLED)                                                         \
    CALLED(Py_IsInitialized)                                                                                 \
    CALLED(Py_PreInitialize)                                                                                 \
    CALLED(PyPreConfig_InitPythonConfig)                                                                     \
    NOT_CALLED(Py_ExitStatusException)                                                                       \
    NOT_CALLED(Py_Initialize)                                                                                \
    CALLED(Py_Finalize)                                                                                      \
    CALLED(Py_DecRef)                                                                                        \
    CALLED(PyImport_ImportModule)                                                                            \
    NOT_CALLED(PyEval_InitThreads)                                                                           \
    CALLED(PyEval_ReleaseThread)                                                                             \
    CALLED(PyErr_Clear)                                                                                      \
    CALLED(PyErr_Fetch)                                                                                      \
    CALLED(PyErr_NormalizeException)                                                                         \
    CALLED(PyModule_GetDict)                                                                                 \
    CALLED(PyDict_GetItemString)                                                                             \
    CALLED(PyObject_Str)                                                                                     \
    CALLED(PyCallable_Check)                                                                                 \
    CALLED(_PyObject_CallMethod_SizeT)                                                                       \
    CALLED(_PyObject_CallFunction_SizeT)                                                                     \
    CALLED(PyUnicode_FromString)                                                                             \
    CALLED(PyUnicode_Join)                                                                                   \
    CALLED(PyUnicode_AsUTF8AndSize)                                                                          \
    CALLED(PyGILState_GetThisThreadState)                                                                    \
    CALLED(PyGILState_Ensure)                                                                                \
    CALLED(PyGILState_Release)                                                                               \
    NOT_CALLED(PyList_Size)                                                                                  \
    NOT_CALLED(PyList_GetItem)                                                                               \
    NOT_CALLED(PyMapping_GetItemString)                                                                      \
    CALLED(PyConfig_InitIsolatedConfig)                                                                      \
    NOT_CALLED(PyConfig_InitPythonConfig)                                                                    \
    CALLED(PyConfig_SetString)                                                                               \
    CALLED(Py_InitializeFromConfig)                                                                          \
    CALLED(PyConfig_SetWideStringList)                                                                       \
    CALLED(PyStatus_Exception)                                                                               \
    CALLED(PyConfig_Clear)                                                                                   \
    NOT_CALLED(Py_GetProgramName)                                                                            \
    NOT_CALLED(Py_GetProgramFullPath)                                                                        \
    CALLED(Py_GetVersion)                                                                                    \
    NOT_CALLED(Py_GetPlatform)                                                                               \
    NOT_CALLED(Py_GetPythonHome)                                                                             \
    NOT_CALLED(Py_GetPrefix)                                                                                 \
    NOT_CALLED(Py_GetExecPrefix)                                                                             \
    NOT_CALLED(Py_GetPath)

struct PythonApi
{
#define RILO_TYPED_POINTER(name) decltype(&::name) name = nullptr;
#define RILO_UNTYPED_POINTER(name) void* name = nullptr;
    RILO_PYTHON_ENTRY_POINTS(RILO_TYPED_POINTER, RILO_UNTYPED_POINTER)
#undef RILO_TYPED_POINTER
#undef RILO_UNTYPED_POINTER
};

constexpr int kPythonEntryPointCount = 43;

// The resolved entry points of the loaded library. Filled and cleared only while no
// request is active (under the interpreter-host mutex), read by workers without a lock.
extern PythonApi gPython;

// Fills gPython from the library; false at the first missing name (gPython is then
// cleared and the loader's error names the symbol).
bool ResolvePythonEntryPoints(Platform::LibraryHandle library);
void ForgetPythonEntryPoints();

// The text describing the pending exception (from the run-time heap, freed with free), or
// null. Clears the pending exception. Call with the interpreter lock held.
char* FormatPythonException(const char* message);
} // namespace RiloInternal
