#pragma once
#include "HostTypes.h"

// The host's classes of Unicode characters.
namespace UnicodeClass
{
// The detail value of the class of characters that text handling ignores: the default
// ignorable code points (soft hyphen, zero-width and joiner characters, bidirectional marks
// and embeddings, invisible operators, variation selectors, the byte-order mark, Hangul
// fillers, tags). Other detail values ask about no class and answer false.
constexpr int32 kIgnoredCharacterDetail = 12;

HOST_API bool16 IsIgnoredCharacter(UTF32TextChar codePoint, int32 detail);
} // namespace UnicodeClass
