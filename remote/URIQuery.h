#pragma once
#include <string_view>

#include "HostTypes.h"
#include "WideString.h"

// Where a parameter sits in a query text: the whole parameter (key, '=' and value), or length 0
// when there is none.
struct QueryParameterSpan
{
    int32 start = 0;
    int32 length = 0;
};

// Parameters are separated by ';' or '&'. A parameter matches when it starts with the key and
// the key is followed by '=' or by the end of the text. The key is ASCII.
QueryParameterSpan FindQueryParameter(const WideString& query, std::string_view key);

// out := the matching parameter's value (empty for none or a bare key); true when it exists.
bool GetQueryParameter(WideString& out, const WideString& query, std::string_view key);

// One level of percent-decoding, in place: '%' and two upper-case hexadecimal digits become the
// one code point of that value; anything else stays, and a decoded character is not looked at
// again.
void PercentDecode(WideString& text);
