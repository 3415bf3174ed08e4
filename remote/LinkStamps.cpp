/*
 * Splits link stamps into base text and fingerprint and decides whether two stamps mean the same
 * content. Both comparisons go through SplitFingerprint, which treats a malformed fingerprint as
 * ordinary stamp text, so no stamp is rejected.
 */
#include "remote/LinkStamps.h"

#include <string_view>

namespace
{
constexpr std::string_view kFingerprintMarker = "#fp=";
constexpr size_t kFirstPartDigits = 16;

bool IsTabCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsLowerHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool IsFirstPartTab(const std::string& tab)
{
    return tab == "docx1" || tab == "sheet1";
}

bool FindFingerprint(const std::string& stamp, FingerprintParts& parts)
{
    // The last marker counts, so an earlier "#fp=" stays in the base. A marker at position 0 is
    // refused because it would leave the base empty.
    const size_t marker = stamp.rfind(kFingerprintMarker);
    if (marker == std::string::npos || marker == 0)
        return false;
    const size_t tabStart = marker + kFingerprintMarker.size();
    const size_t colon = stamp.find(':', tabStart);
    if (colon == std::string::npos || colon == tabStart || colon + 1 >= stamp.size())
        return false;
    if (stamp[tabStart] < 'a' || stamp[tabStart] > 'z')
        return false;
    for (size_t i = tabStart; i < colon; ++i)
        if (!IsTabCharacter(stamp[i]))
            return false;
    for (size_t i = colon + 1; i < stamp.size(); ++i)
        if (!IsLowerHexDigit(stamp[i]))
            return false;
    parts.tab.assign(stamp, tabStart, colon - tabStart);
    parts.hex.assign(stamp, colon + 1, std::string::npos);
    if (IsFirstPartTab(parts.tab) && parts.hex.size() != kFirstPartDigits)
        return false;
    parts.base.assign(stamp, 0, marker);
    return true;
}
} // namespace

FingerprintParts SplitFingerprint(const std::string& stamp)
{
    FingerprintParts parts;
    // The search can fail after it has filled the tab and digits, as with "sheet1" and a digit
    // count other than 16, so both are cleared here.
    if (!FindFingerprint(stamp, parts))
    {
        parts.base = stamp;
        parts.tab.clear();
        parts.hex.clear();
    }
    return parts;
}

bool AreLinkStampsEquivalentUTF8(const std::string& a, const std::string& b)
{
    const FingerprintParts first = SplitFingerprint(a);
    const FingerprintParts second = SplitFingerprint(b);
    // "v7#fp=sheet1:0123456789abcdef" equals the same text starting with "v8", since only the
    // digits count. With "sheet2" in both, "v7" is compared with "v8" and they differ.
    if (first.tab == second.tab && IsFirstPartTab(first.tab))
        return first.hex == second.hex;
    return first.base == second.base;
}

bool AreLinkStampsEquivalent(const WideString& a, const WideString& b)
{
    if (a == b)
        return true;
    return AreLinkStampsEquivalentUTF8(a.GetUTF8String(), b.GetUTF8String());
}
