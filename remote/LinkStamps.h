#pragma once
#include <string>

#include "WideString.h"

// A link stamp is the back end's opaque version text, possibly ending in a fingerprint of the
// linked part of a document: "#fp=", the part's name, ':' and lower-case hexadecimal digits.
struct FingerprintParts
{
    std::string base; // the stamp before its fingerprint; the whole stamp without one
    std::string tab;  // the linked part's name; empty without a fingerprint
    std::string hex;  // the fingerprint's digits; empty without a fingerprint
};

FingerprintParts SplitFingerprint(const std::string& stamp);

// Links to a first sheet or document tab ("sheet1", "docx1") compare by fingerprint alone, every
// other stamp by what comes before its fingerprint.
bool AreLinkStampsEquivalentUTF8(const std::string& a, const std::string& b);
bool AreLinkStampsEquivalent(const WideString& a, const WideString& b);
