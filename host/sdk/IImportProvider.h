#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "UIDRef.h"

class IFormatType;
class IPMStream;

// A provider the import facility consults: by CanImportFile for files, by CanImportStream for
// streams; the first that answers kFullImport imports. ImportThis reports through the global
// error (0 = success) and sets the imported item to what it made, or UIDRef::gNull.
class IImportProvider : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IIMPORTPROVIDER;
    enum ImportAbility : int32
    {
        kCannotImport = 0,
        kFullImport = 2,
    };

    virtual int32 GetImportKind() const = 0;                                  // 3
    virtual uint32 GetFileType() const = 0;                                   // 4
    virtual int32 Query5() const = 0;                                         // 5
    virtual int32 Query6() const = 0;                                         // 6
    virtual int32 Query7() const = 0;                                         // 7
    virtual int32 CountFormats() = 0;                                         // 8
    virtual PMString GetFormatName(int32 format) = 0;                         // 9
    virtual int32 CountExtensions(int32 format) = 0;                          // 10
    virtual PMString GetExtension(int32 format, int32 index) = 0;             // 11
    virtual int32 CanImportFile(const IFormatType* format) = 0;               // 12
    virtual int32 CanImportStream(IPMStream* stream) = 0;                     // 13
    // A nil target, a nil database or UID 0 makes a new story.
    virtual void ImportThis(IDataBase* database, IPMStream* stream, int32 uiFlags, UIDRef* imported,
                            const UIDRef* target, PMString* formatName) = 0; // 14
};
