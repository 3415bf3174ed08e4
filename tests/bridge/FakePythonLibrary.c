/* Libraries that look like the interpreter. Without FAKE_PYTHON_VERSION one of the names
   the bridge needs (one it never calls) is missing; with it every name is there but the
   version is another one, whose configuration the bridge must not touch. */
#define STUB(name) \
    void name(void) {}

#ifdef FAKE_PYTHON_VERSION
const char* Py_GetVersion(void) { return FAKE_PYTHON_VERSION " (fake)"; }
int Py_IsInitialized(void) { return 0; }
void Py_GetExecPrefix(void) {}
#else
STUB(Py_IsInitialized)
STUB(Py_GetVersion)
#endif

STUB(Py_PreInitialize)
STUB(PyPreConfig_InitPythonConfig)
STUB(Py_ExitStatusException)
STUB(Py_Initialize)
STUB(Py_Finalize)
STUB(Py_DecRef)
STUB(PyImport_ImportModule)
STUB(PyEval_InitThreads)
STUB(PyEval_ReleaseThread)
STUB(PyErr_Clear)
STUB(PyErr_Fetch)
STUB(PyErr_NormalizeException)
STUB(PyModule_GetDict)
STUB(PyDict_GetItemString)
STUB(PyObject_Str)
STUB(PyCallable_Check)
STUB(_PyObject_CallMethod_SizeT)
STUB(_PyObject_CallFunction_SizeT)
STUB(PyUnicode_FromString)
STUB(PyUnicode_Join)
STUB(PyUnicode_AsUTF8AndSize)
STUB(PyGILState_GetThisThreadState)
STUB(PyGILState_Ensure)
STUB(PyGILState_Release)
STUB(PyList_Size)
STUB(PyList_GetItem)
STUB(PyMapping_GetItemString)
STUB(PyConfig_InitIsolatedConfig)
STUB(PyConfig_InitPythonConfig)
STUB(PyConfig_SetString)
STUB(Py_InitializeFromConfig)
STUB(PyConfig_SetWideStringList)
STUB(PyStatus_Exception)
STUB(PyConfig_Clear)
STUB(Py_GetProgramName)
STUB(Py_GetProgramFullPath)
STUB(Py_GetPlatform)
STUB(Py_GetPythonHome)
STUB(Py_GetPrefix)
/* Py_GetExecPrefix is missing (the other-version library has it, above). */
STUB(Py_GetPath)
