/*
 * Declares the converter between files and file URIs, whose two methods return false when a
 * conversion is refused.
 */
#pragma once
#include "CPMUnknown.h"
#include "IFileURIUtils.h"

namespace Host
{
class FileURIUtilsImpl final : public CPMUnknown<IFileURIUtils>
{
public:
    explicit FileURIUtilsImpl(IPMUnknown* boss) : CPMUnknown<IFileURIUtils>(boss) {}

    bool FileToURI(const IDFile& file, URI& out) override;
    bool URIToFile(const URI& uri, IDFile& out) override;
};
} // namespace Host
