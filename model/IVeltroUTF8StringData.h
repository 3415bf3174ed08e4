#pragma once
#include <string>

#include "IPMUnknown.h"
#include "model/VeltroID.h"

// A UTF-8 text (the back end's document information of a download), byte for byte.
class IVeltroUTF8StringData : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROUTF8STRINGDATA;

    // Exactly those bytes, zero bytes included.
    virtual void Set(const char* bytes, size_t length) = 0; // 3
    virtual const std::string& Get() const = 0;             // 4
};
