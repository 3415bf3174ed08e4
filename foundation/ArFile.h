#pragma once
#include <cstddef>
#include <string>

#include "HostTypes.h"
#include "foundation/ArObject.h"
#include "foundation/FileRef.h"

class PMString;

// A file or folder path that callers keep on their stack; empty when constructed.
class ArFile : public ArObject
{
public:
    ArFile() = default;
    ~ArFile() override = default;

    // Walks the relative text from the object's path. A missing last component counts as
    // success, the path then naming it.
    FileError AppendRelativePath(const UTF16TextChar* text, size_t length);
    FileError AppendRelativePathUtf8(const char* text);

    // The whole path, or its parent folder, not translatable.
    void GetPath(PMString& out, bool16 whole) const;

    // The user's application-support folder followed by the maker's and the product's
    // folders (either name may be null), creating the folders that are missing.
    FileError MakeAppSupportFolder(const char* makerName, const char* productName);

    // The path text resolved against the base's path.
    FileError InitWithPath(const std::u16string& path, const ArFile& base);

    FileRef& GetFileRef() { return fRef; }
    const FileRef& GetFileRef() const { return fRef; }

private:
    FileError AppendFolder(const char* name);

    FileRef fRef;
};
