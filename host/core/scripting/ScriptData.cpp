/*
 * Implements a value that holds one kind of data at a time, with fType saying which. Each typed
 * setter calls Clear first, so nothing of the former kind remains, and each getter checks fType
 * before it writes its output. A getter that meets the wrong type returns
 * kScriptDataWrongTypeError and leaves the caller's variable alone. Numbers are the exception to
 * strict matching: integers and doubles convert where the value allows it.
 */
#include "ScriptData.h"

#include <cmath>

#include "HostIDs.h"

void ScriptData::Clear()
{
    *this = ScriptData();
}

void ScriptData::SetBoolean(bool16 value)
{
    Clear();
    fType = kBoolean;
    // Any nonzero input is stored as kTrue, so stored flags can be compared directly.
    fBoolean = value ? kTrue : kFalse;
}

ErrorCode ScriptData::GetBoolean(bool16* value) const
{
    if (fType != kBoolean)
        return kScriptDataWrongTypeError;
    if (value)
        *value = fBoolean;
    return kSuccess;
}

void ScriptData::SetInt32(int32 value)
{
    Clear();
    fType = kInt32;
    fInt32 = value;
}

// A double passes if it is finite, whole and within int32 range: 3.0 gives 3, while 3.5 and
// 2147483648.0 give the type error. The range test comes before the cast because casting an
// out-of-range double is undefined. A null pointer only asks whether the value would convert.
ErrorCode ScriptData::GetInt32(int32* value) const
{
    int32 number = 0;
    if (fType == kInt32)
        number = fInt32;
    else if (fType == kDouble && std::isfinite(fDouble) && std::floor(fDouble) == fDouble &&
             fDouble >= -2147483648.0 && fDouble <= 2147483647.0)
        number = static_cast<int32>(fDouble);
    else
        return kScriptDataWrongTypeError;
    if (value)
        *value = number;
    return kSuccess;
}

void ScriptData::SetDouble(double value)
{
    Clear();
    fType = kDouble;
    fDouble = value;
}

ErrorCode ScriptData::GetDouble(double* value) const
{
    if (fType != kDouble && fType != kInt32)
        return kScriptDataWrongTypeError;
    // Every int32 fits a double exactly, so this widening loses nothing.
    if (value)
        *value = fType == kDouble ? fDouble : static_cast<double>(fInt32);
    return kSuccess;
}

void ScriptData::SetPMString(const PMString& text)
{
    Clear();
    fType = kText;
    fText = text;
}

void ScriptData::SetWideString(const WideString& text)
{
    Clear();
    fType = kText;
    fText.SetUTF16(text.GrabUTF16Buffer(), static_cast<size_t>(text.NumUTF16TextChars()));
    // Marks the text as literal, so that it is not taken for a string key to be translated.
    fText.SetTranslatable(kFalse);
}

ErrorCode ScriptData::GetPMString(PMString& text) const
{
    if (fType != kText)
        return kScriptDataWrongTypeError;
    text = fText;
    return kSuccess;
}

void ScriptData::SetList(const std::vector<ScriptData>& values)
{
    Clear();
    fType = kList;
    fList = values;
}

ErrorCode ScriptData::GetList(std::vector<ScriptData>& values) const
{
    if (fType != kList)
        return kScriptDataWrongTypeError;
    values = fList;
    return kSuccess;
}
