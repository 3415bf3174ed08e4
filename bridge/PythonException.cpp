/*
 * Turns the interpreter's pending exception into heap text. The exception is taken out of the
 * interpreter and normalized, then formatted with its traceback by the "traceback" module; if a
 * step of that fails, the shorter "message: value" form is tried. Scoped owners hold the
 * references, so the early returns give them back too. The calls go through gPython, which must be
 * resolved beforehand.
 */
#include "bridge/PythonApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace RiloInternal
{
namespace
{
// Owns one interpreter reference for the length of a scope.
class PyReference
{
public:
    explicit PyReference(PyObject* object = nullptr) : fObject(object) {}
    // Py_DecRef accepts null, so an owner without an object needs no test.
    ~PyReference() { gPython.Py_DecRef(fObject); }
    PyReference(const PyReference&) = delete;
    PyReference& operator=(const PyReference&) = delete;
    PyObject* Get() const { return fObject; }
    // For calls that fill or replace the reference in place; this class does not release the
    // object that was there before.
    PyObject** Slot() { return &fObject; }
    explicit operator bool() const { return fObject != nullptr; }

private:
    PyObject* fObject;
};

char* FormatHeapText(const char* format, const char* first, const char* second)
{
    // The 32 spare bytes cover the terminator and what the formats add themselves: four characters
    // for the traceback form, two for the value form.
    const size_t size = std::strlen(first) + std::strlen(second) + 32;
    char* text = static_cast<char*>(std::malloc(size));
    if (text)
        std::snprintf(text, size, format, first, second);
    return text;
}

char* FormatTraceback(const char* message, PyObject* type, PyObject* value, PyObject* traceback)
{
    PyReference module(gPython.PyImport_ImportModule("traceback"));
    if (!module)
        return nullptr;
    // An exception raised outside any frame has no traceback: it is formatted alone.
    PyReference lines(traceback
                          ? gPython._PyObject_CallMethod_SizeT(module.Get(), "format_exception", "OOO", type,
                                                               value, traceback)
                          : gPython._PyObject_CallMethod_SizeT(module.Get(), "format_exception", "O", value));
    if (!lines)
        return nullptr;
    PyReference separator(gPython.PyUnicode_FromString("\n"));
    if (!separator)
        return nullptr;
    PyReference joined(gPython.PyUnicode_Join(separator.Get(), lines.Get()));
    if (!joined)
        return nullptr;
    PyReference text(gPython.PyObject_Str(joined.Get()));
    if (!text)
        return nullptr;
    // These bytes belong to the text object and go with it, so they are copied into the heap text
    // before the owner's scope ends.
    const char* utf8 = gPython.PyUnicode_AsUTF8AndSize(text.Get(), nullptr);
    if (!utf8)
        return nullptr;
    return FormatHeapText(" %s.\n\n%s", message, utf8);
}

char* FormatValueOnly(const char* message, PyObject* value)
{
    if (!value)
        return nullptr;
    PyReference text(gPython.PyObject_Str(value));
    if (!text)
        return nullptr;
    const char* utf8 = gPython.PyUnicode_AsUTF8AndSize(text.Get(), nullptr);
    if (!utf8)
        return nullptr;
    return FormatHeapText("%s: %s", message, utf8);
}
} // namespace

char* FormatPythonException(const char* message)
{
    PyReference type, value, traceback;
    // Fetching clears the pending exception and hands its references to the three owners. With
    // nothing pending all three stay null, both formatters are passed by and the result is null.
    gPython.PyErr_Fetch(type.Slot(), value.Slot(), traceback.Slot());
    gPython.PyErr_NormalizeException(type.Slot(), value.Slot(), traceback.Slot());

    char* text = type ? FormatTraceback(message, type.Get(), value.Get(), traceback.Get()) : nullptr;
    if (!text)
    {
        // Whatever failed while formatting must not stay pending over the value's text.
        gPython.PyErr_Clear();
        text = FormatValueOnly(message, value.Get());
    }
    // The fallback can raise an exception of its own, which must not stay pending for the caller's
    // next interpreter call.
    gPython.PyErr_Clear();
    return text;
}
} // namespace RiloInternal
