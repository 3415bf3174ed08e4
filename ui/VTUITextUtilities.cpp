#include "ui/VTUITextUtilities.h"

#include <algorithm>
#include <string_view>

#include "StringUtils.h"
#include "UnicodeClass.h"
#include "remote/PercentDecoding.h"

void SetKeyWithParameter(PMString& text, const char* key)
{
    text.SetKey(key, PMString::kTranslateDuringCall);
    text.SetTranslatable(kFalse);
}

void SetKeyWithParameter(PMString& text, const char* key, const PMString& p1, const PMString& p2, const PMString& p3)
{
    SetKeyWithParameter(text, key);
    StringUtils::ReplaceStringParameters(&text, p1, p2, p3);
}

bool IsIgnoredCodePoint(UTF32TextChar codePoint)
{
    return codePoint < 32 || codePoint == 127 ||
           UnicodeClass::IsIgnoredCharacter(codePoint, UnicodeClass::kIgnoredCharacterDetail);
}

AString PercentDecodeToAString(const WideString& text, int32 length)
{
    const size_t count = std::min(static_cast<size_t>(std::max<int32>(length, 0)), text.Units().size());
    const std::u16string_view units(text.Units().data(), count);
    WideString decoded;
    for (size_t at = 0; at < units.size();)
    {
        const EscapedCharacter character = ReadEscapedCharacter(units, at, EscapeDigits::kEitherCase);
        if (character.width == 1)
            decoded.AppendUTF16(&units[at], 1);
        else if (!IsIgnoredCodePoint(character.value))
            decoded.AppendW(character.value);
        at += character.width;
    }
    return AString(decoded.GetUTF8String());
}
