#pragma once
#include <string>

#include "HostTypes.h"

// The host's 8-bit text (UTF-8 on this platform): paths and names as the file layer takes them.
class HOST_API AString
{
public:
    AString() = default;
    AString(const char* bytes, size_t length) : fText(bytes ? std::string(bytes, length) : std::string()) {}
    explicit AString(const std::string& text) : fText(text) {}

    const std::string& Text() const { return fText; }
    const char* c_str() const { return fText.c_str(); }
    size_t size() const { return fText.size(); }
    bool empty() const { return fText.empty(); }

private:
    std::string fText;
};
