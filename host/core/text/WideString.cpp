/*
 * Builds wide strings on the base class's UTF-16 units, compares them by unit value without
 * locale, and streams the units through a shared helper.
 */
#include "WideString.h"

#include "text/StringStreamForm.h"

WideString::WideString(const char* text)
{
    SetCString(text);
}

WideString::WideString(const UTF16TextChar* units, size_t count) : UnicodeSavvyString(units, count) {}

int32 WideString::compare(const WideString& other) const
{
    return fUnits.compare(other.fUnits) < 0 ? -1 : (fUnits == other.fUnits ? 0 : 1);
}

void WideString::ReadWrite(IPMStream* stream)
{
    Host::ReadWriteUTF16Units(fUnits, stream);
}
