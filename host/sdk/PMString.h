#pragma once
#include "UnicodeSavvyString.h"

class IPMStream;

// The host's user-visible string. Besides its text it carries whether the host may still
// translate it through the string tables when it is shown.
class HOST_API PMString : public UnicodeSavvyString
{
public:
    enum TranslateDuringCall : int32
    {
        kDontTranslateDuringCall = 0,
        kTranslateDuringCall = 1,
    };

    PMString() = default;
    // Platform text (UTF-8 here); translatable like every new string.
    explicit PMString(const char* text);
    // A string key: translated at once with kTranslateDuringCall (and then marked not
    // translatable), else kept as the key for the host to translate when it is shown.
    PMString(const char* key, TranslateDuringCall translate);
    PMString(const UTF16TextChar* units, size_t count);

    bool16 GetTranslatable() const { return fTranslatable; }
    void SetTranslatable(bool16 translatable) { fTranslatable = translatable ? kTrue : kFalse; }

    // Replaces the text by a string key, translated at once or not as SetKey's argument says.
    void SetKey(const char* key, TranslateDuringCall translate = kDontTranslateDuringCall);
    // Looks the text up as a key in the string tables of the loaded plug-ins and the host. A
    // key that is found is replaced by its text (kTrue); a missing key translates to itself
    // (kFalse, text unchanged). The translatable flag is left as it is.
    bool16 Translate();

    // 0 when equal; otherwise the sign of the first difference (case-insensitive when the
    // flag is false, by simple case folding of ASCII letters).
    int32 Compare(bool16 caseSensitive, const PMString& other) const;
    // Decimal text of a whole number (a '-' before a negative one).
    void AppendNumber(int32 value);
    void AppendNumber(int64 value);
    // A real number with that many digits after the point (0 to 15, rounded half away from
    // zero). With the first flag, zeros ending the fraction are dropped; with the second, the
    // point too when no digit follows it ("72.0000000" with (7, 1, 1) is "72").
    void AppendNumber(double value, int32 decimals, bool16 dropTrailingZeros, bool16 dropBarePoint);

    bool operator==(const PMString& other) const { return fUnits == other.fUnits; }
    bool operator!=(const PMString& other) const { return fUnits != other.fUnits; }

    // The host stream form: a 32-bit count of UTF-16 units, then the units, little-endian. A
    // negative count, or one the stream cannot deliver, fails the stream and leaves the string
    // empty; reading never allocates more than the stream holds.
    void ReadWrite(IPMStream* stream);

private:
    bool16 fTranslatable = kTrue;
};

extern HOST_API const PMString kNullString;
