#pragma once
#include <string>

#include "HostTypes.h"
#include "workflows/XmlTokenizer.h"

// Small text operations of the ICML rewriting: escaping what goes into the export's markup and
// reading the numbers at the end of its object names ("u1a3", "Row7").

enum XMLEscapeMode : int32
{
    kEscapeAttributeValue = 0,
    kEscapeElementText = 1,
};

// Control bytes (below 0x20) ending the text are dropped, any other becomes a blank; '<' and
// '&' are escaped in both modes; in attribute values also '"', '%', '\'', ':' (as "\%3a") and
// '>'. Every other byte, multi-byte UTF-8 included, stays as it is.
void EscapeXMLText(std::string& text, int32 mode);

// The value of the hexadecimal (either case) or decimal digits that end the text, in 32-bit
// arithmetic (longer runs wrap); 0 for an empty text or one that does not end in a digit.
uint32 ParseHexSuffix(XmlByteSpan text);
uint32 ParseDecimalSuffix(XmlByteSpan text);
