/*
 * Fills the places ^1 to ^7 in a text with the given parameters, in a single pass, so a "^2"
 * inside an inserted parameter is not replaced again.
 */
#include "StringUtils.h"

namespace StringUtils
{
void ReplaceStringParameters(PMString* text, const PMString& p1, const PMString& p2, const PMString& p3,
                             const PMString& p4, const PMString& p5, const PMString& p6, const PMString& p7)
{
    if (!text)
        return;
    const PMString* parameters[] = {&p1, &p2, &p3, &p4, &p5, &p6, &p7};
    const std::u16string& units = text->Units();
    std::u16string result;
    result.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i)
    {
        // "^2 of ^1" with "9" and "3" becomes "3 of 9". A "^8" or a final "^" is copied as it
        // stands.
        if (units[i] == u'^' && i + 1 < units.size() && units[i + 1] >= u'1' && units[i + 1] <= u'7')
        {
            result += parameters[units[i + 1] - u'1']->Units();
            ++i;
            continue;
        }
        result += units[i];
    }
    text->SetUTF16(result.data(), result.size());
}
} // namespace StringUtils
