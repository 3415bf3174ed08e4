#pragma once
#include "HostIDs.h"
#include "IDFile.h"
#include "IPMUnknown.h"
#include "URI.h"

// Between local files and "file" URIs, on the utilities object.
class IFileURIUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IFILEURIUTILS;

    // "file://" and the absolute path, every byte but letters, digits, "-._~" and '/' escaped
    // as '%' and two upper-case hexadecimal digits. False for an empty path.
    virtual bool FileToURI(const IDFile& file, URI& out) = 0; // 3
    // The path of a "file" URI without authority (or with "localhost"), escapes decoded. False
    // for any other URI.
    virtual bool URIToFile(const URI& uri, IDFile& out) = 0; // 4
};
