/*
 * Decodes one code point by handling ASCII directly and feeding anything else byte by byte to the
 * automaton in Utf8Dfa until it accepts or rejects.
 */
#include "foundation/Utf8Decoder.h"

#include "foundation/Utf8Dfa.h"

int32 DecodeUtf8(const uint8* bytes, size_t length, size_t* bytesUsed)
{
    // Both change only on success, so input that ends in mid-sequence leaves the loop with the
    // same 0 and -1 as a rejected byte.
    size_t used = 0;
    int32 result = -1;
    if (bytes && length > 0)
    {
        if (bytes[0] < 0x80)
        {
            used = 1;
            result = bytes[0];
        }
        else
        {
            uint32 state = Utf8Dfa::kAccept;
            uint32 codePoint = 0;
            // A sequence is at most four bytes, so the automaton settles within four steps.
            for (size_t i = 0; i < length; ++i)
            {
                state = Utf8Dfa::Step(state, codePoint, bytes[i]);
                if (state == Utf8Dfa::kAccept)
                {
                    used = i + 1;
                    result = static_cast<int32>(codePoint);
                    break;
                }
                if (state == Utf8Dfa::kReject)
                    break;
            }
        }
    }
    if (bytesUsed)
        *bytesUsed = used;
    return result;
}
