#pragma once
#include "UnicodeSavvyString.h"

// The host's user-visible string. Besides its text it carries whether the host may still
// translate it through the string tables when it is shown.
class HOST_API PMString : public UnicodeSavvyString
{
public:
    PMString() = default;
    // Platform text (UTF-8 here); translatable like every new string.
    explicit PMString(const char* text);
    PMString(const UTF16TextChar* units, size_t count);

    bool16 GetTranslatable() const { return fTranslatable; }
    void SetTranslatable(bool16 translatable) { fTranslatable = translatable ? kTrue : kFalse; }

    // 0 when equal; otherwise the sign of the first difference (case-insensitive when the
    // flag is false, by simple case folding of ASCII letters).
    int32 Compare(bool16 caseSensitive, const PMString& other) const;
    bool operator==(const PMString& other) const { return fUnits == other.fUnits; }
    bool operator!=(const PMString& other) const { return fUnits != other.fUnits; }

private:
    bool16 fTranslatable = kTrue;
};
