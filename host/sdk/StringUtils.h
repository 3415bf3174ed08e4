#pragma once
#include "PMString.h"

namespace StringUtils
{
// Replaces each "^1" ... "^7" of the text by that parameter, in one pass from the start, so a
// parameter's own "^n" stays as it is. A caret before any other character stays.
HOST_API void ReplaceStringParameters(PMString* text, const PMString& p1 = kNullString,
                                      const PMString& p2 = kNullString, const PMString& p3 = kNullString,
                                      const PMString& p4 = kNullString, const PMString& p5 = kNullString,
                                      const PMString& p6 = kNullString, const PMString& p7 = kNullString);
} // namespace StringUtils
