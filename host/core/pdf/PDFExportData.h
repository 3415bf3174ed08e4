/*
 * In-memory holders for the values a PDF export works with. The output file and pages are set on
 * the command's boss, and PDFExportCmd reads them back through their interfaces when it runs. The
 * two preference classes can also take over the values of another object with the same interface.
 */
#pragma once
#include "CPMUnknown.h"
#include "IOutputFileData.h"
#include "IPDFExportPrefs.h"
#include "IPDFPagesData.h"
#include "IPDFSessionPrefs.h"
#include "IUIFlagData.h"

// The data of PDF export styles and of the PDF export command (9477). Not persistent.
namespace Host
{
class PDFExportPrefsImpl final : public CPMUnknown<IPDFExportPrefs>
{
public:
    explicit PDFExportPrefsImpl(IPMUnknown* boss) : CPMUnknown<IPDFExportPrefs>(boss) {}
    void CopyPrefs(const IPDFExportPrefs* other) override;
    PMString GetDescription(bool16 full) const override;
    void SetDescription(const PMString& description) override { fDescription = description; }
    bool16 GetViewAfterExport() const override { return fView; }
    // Any non-zero value is stored as kTrue, so 2 reads back as kTrue.
    void SetViewAfterExport(int32 view) override { fView = view ? kTrue : kFalse; }

private:
    PMString fDescription;
    bool16 fView = kTrue;
};

class PDFSessionPrefsImpl final : public CPMUnknown<IPDFSessionPrefs>
{
public:
    explicit PDFSessionPrefsImpl(IPMUnknown* boss);
    void CopyPrefs(const IPDFSessionPrefs* other) override;
    PMString GetProducer() const override { return fProducer; }

private:
    // Has no setter: the constructor composes it and CopyPrefs may replace it.
    PMString fProducer;
};

class PDFPagesDataImpl final : public CPMUnknown<IPDFPagesData>
{
public:
    // Starts on a null database, which is why PDFExportCmd tests GetDataBase() before it uses the
    // result.
    explicit PDFPagesDataImpl(IPMUnknown* boss) : CPMUnknown<IPDFPagesData>(boss), fPages(nullptr) {}
    const UIDList& GetPages() const override { return fPages; }
    // The second argument is ignored.
    void SetPages(const UIDList& pages, int32) override { fPages = pages; }

private:
    UIDList fPages;
};

class OutputFileDataImpl final : public CPMUnknown<IOutputFileData>
{
public:
    explicit OutputFileDataImpl(IPMUnknown* boss) : CPMUnknown<IOutputFileData>(boss) {}
    void SetFile(const IDFile& file) override { fFile = file; }
    const IDFile& GetFile() const override { return fFile; }

private:
    IDFile fFile;
};

class UIFlagDataImpl final : public CPMUnknown<IUIFlagData>
{
public:
    explicit UIFlagDataImpl(IPMUnknown* boss) : CPMUnknown<IUIFlagData>(boss) {}
    void SetFlag(int32 flag) override { fFlag = flag; }
    int32 GetFlag() const override { return fFlag; }

private:
    int32 fFlag = 1;
};
} // namespace Host
