#pragma once
#include "CPMUnknown.h"
#include "IImportProvider.h"

namespace Host
{
// kICMLImportProviderImpl: the host's import of ICML into a new story, or into a given story
// whose text it replaces. Failures: kICMLUnreadableError (the text is no ICML of the subset),
// left as the global error.
class ICMLImportProvider final : public CPMUnknown<IImportProvider>
{
public:
    explicit ICMLImportProvider(IPMUnknown* boss) : CPMUnknown<IImportProvider>(boss) {}

    int32 GetImportKind() const override { return 1; }
    uint32 GetFileType() const override { return 0x54455854; }
    int32 Query5() const override { return 0; }
    int32 Query6() const override { return 0; }
    int32 Query7() const override { return 0; }
    int32 CountFormats() override { return 1; }
    PMString GetFormatName(int32) override { return PMString("InCopy Markup"); }
    int32 CountExtensions(int32) override { return 1; }
    PMString GetExtension(int32, int32) override { return PMString("icml"); }
    int32 CanImportFile(const IFormatType* format) override;
    // Any stream: the text decides at import.
    int32 CanImportStream(IPMStream* stream) override { return stream ? kFullImport : kCannotImport; }
    void ImportThis(IDataBase* database, IPMStream* stream, int32 uiFlags, UIDRef* imported, const UIDRef* target,
                    PMString* formatName) override;
};
} // namespace Host
