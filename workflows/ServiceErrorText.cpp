/*
 * Builds the readable parts of a service error: the code's digits, a reason taken from the first
 * source that has text, and that reason without its trailing code mark.
 */
#include "workflows/ServiceErrorText.h"

#include "ErrorUtils.h"

PMString StatusCodeDigits(int32 statusCode)
{
    PMString digits;
    digits.AppendNumber(statusCode == -1 ? 0 : statusCode);
    digits.SetTranslatable(kFalse);
    return digits;
}

PMString ServiceFailureReason(const PMString& statusMessage, int32 statusCode, const char* fallbackKey)
{
    PMString reason(statusMessage);
    reason.Translate();
    if (reason.IsEmpty() && statusCode >= 256)
    {
        PMString text = ErrorUtils::PMGetErrorString(statusCode);
        text.Translate();
        if (!text.IsEmpty())
        {
            reason.AppendW('"');
            reason.Append(text);
            reason.AppendW('"');
        }
    }
    // Reached with an empty reason when the code is below 256 or its error string is empty too.
    if (reason.IsEmpty())
        reason = PMString(fallbackKey, PMString::kTranslateDuringCall);
    reason.SetTranslatable(kFalse);
    return reason;
}

// With "Not found [404]" and 404, the bracket is at 10 and its end at 14; the blank at 9 goes too,
// so six units are removed and "Not found" stays.
void TrimCodeSuffix(PMString& reason, int32 statusCode)
{
    const std::u16string& units = reason.Units();
    const size_t open = units.rfind(u'[');
    if (open == std::u16string::npos)
        return;
    const PMString codeDigits = StatusCodeDigits(statusCode);
    const std::u16string& digits = codeDigits.Units();
    // Only the start is compared, so further text may stand between the digits and the closing
    // bracket.
    if (units.compare(open + 1, digits.size(), digits) != 0)
        return;
    const size_t close = units.find(u']', open + 1 + digits.size());
    if (close == std::u16string::npos)
        return;
    const size_t start = open > 0 && units[open - 1] == u' ' ? open - 1 : open;
    reason.Remove(static_cast<int32>(start), static_cast<int32>(close + 1 - start));
}
