#pragma once
#include <vector>

#include "HostTypes.h"
#include "PMString.h"
#include "WideString.h"

// A value exchanged with a script: nothing (a script that returned nothing), a boolean, a whole
// or real number, a text or a list of values. Reading a value as another kind fails with
// kScriptDataWrongTypeError and leaves the output alone.
class HOST_API ScriptData
{
public:
    enum DataType : int32
    {
        kNothing = 0,
        kBoolean,
        kInt32,
        kDouble,
        kText,
        kList,
    };

    ScriptData() = default;

    DataType GetType() const { return fType; }
    bool16 IsEmpty() const { return fType == kNothing ? kTrue : kFalse; }
    void Clear();

    void SetBoolean(bool16 value);
    ErrorCode GetBoolean(bool16* value) const;
    void SetInt32(int32 value);
    // A real number that is whole and fits is read as one too.
    ErrorCode GetInt32(int32* value) const;
    void SetDouble(double value);
    ErrorCode GetDouble(double* value) const;
    void SetPMString(const PMString& text);
    void SetWideString(const WideString& text);
    ErrorCode GetPMString(PMString& text) const;
    void SetList(const std::vector<ScriptData>& values);
    ErrorCode GetList(std::vector<ScriptData>& values) const;

private:
    DataType fType = kNothing;
    bool16 fBoolean = kFalse;
    int32 fInt32 = 0;
    double fDouble = 0;
    PMString fText;
    std::vector<ScriptData> fList;
};
