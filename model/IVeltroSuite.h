#pragma once
#include <string>

#include "IPMUnknown.h"
#include "WideString.h"
#include "model/VeltroID.h"

class IDFile;
class IVeltroUserData;
class URI;

// The story workflows applied to the current selection. The abstract part answers on the
// selection as a whole and fans each call out over the concrete parts (layout, text, table and
// defaults) that the host has for it; a concrete part answers for its own kind of selection and
// forwards to IVeltroUtils. No part keeps state. Queries a part does not support answer false,
// operations it does not support answer 1. Main thread only.
class IVeltroSuite : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROSUITE;

    virtual bool16 CanImport() const = 0; // 3
    [[nodiscard]] virtual ErrorCode ImportRemoteDocument(const URI& uri, bool16 createLink, bool16 replaceSelectedItem,
                                                         int32 uiFlags, bool16 convertQuotes,
                                                         bool16 applyCJKGrid) const = 0; // 4
    virtual bool16 CanExportStoryAsNewDocument() const = 0;                              // 5
    [[nodiscard]] virtual ErrorCode ExportStoryAsNewDocument(URI* newURI, const IVeltroUserData* userData,
                                                             const WideString& name, const WideString& folder,
                                                             bool16 createLink, int32 uiFlags) const = 0; // 6
    // The name is left as it was when no part proposes one.
    virtual bool16 GetDefaultDocumentName(WideString* name, const IVeltroUserData* userData) const = 0; // 7
    virtual bool16 CanUpdateOriginal() const = 0;                                                       // 8
    [[nodiscard]] virtual ErrorCode UpdateOriginal(int32 uiFlags) const = 0;                            // 9
    virtual bool16 CanDumpMergeFiles() const = 0;                                                       // 10
    [[nodiscard]] virtual ErrorCode DumpMergeFiles(const IDFile& folder) const = 0;                     // 11
    // UTF-8 options of the default context; false for any other selection.
    virtual bool16 GetOptions(std::string& options) const = 0;                      // 12
    virtual bool16 IsDefaultContext() const = 0;                                    // 13
    [[nodiscard]] virtual ErrorCode StoreOptions(const std::string& options) const = 0; // 14
    virtual bool16 HasLinkedEditableStory() const = 0;                              // 15
    [[nodiscard]] virtual ErrorCode ExportCompanionPDFs(int32 uiFlags) const = 0;   // 16
    virtual bool16 HasCompanionPDF() const = 0;                                     // 17
    [[nodiscard]] virtual ErrorCode OpenCompanionPDFs() const = 0;                  // 18
};
