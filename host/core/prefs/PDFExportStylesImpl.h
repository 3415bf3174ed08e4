#pragma once
#include <string>
#include <vector>

#include "CPMUnknown.h"
#include "IPDFDefaultStyle.h"
#include "IPDFExportPrefs.h"
#include "IPDFExportStyleList.h"
#include "InterfacePtr.h"

namespace Host
{
// The styles of a styles file: UTF-8 lines "NAME<TAB>DESCRIPTION" (the description may be
// left out, "\n" in it is a line break); blank lines and lines beginning "#" are skipped, and
// so is a name already given. A name marked with a leading "*" is the default style (else the
// first). A missing or unreadable file (not a regular file, larger than 1 MB) gives no styles.
struct PDFStyleDefinition
{
    std::string name;
    std::string description;
};
struct PDFStyleFile
{
    std::vector<PDFStyleDefinition> styles;
    std::string defaultName;
};
PDFStyleFile ReadPDFStyleFile(const std::string& path);
// The session's styles file: "PDF Export Styles.txt" in the host's settings folder.
std::string SessionPDFStyleFilePath();

// kPDFExportStyleListImpl: the session's PDF export styles, each an object (kPDFExportStyleBoss).
class PDFExportStyleListImpl final : public CPMUnknown<IPDFExportStyleList>
{
public:
    explicit PDFExportStyleListImpl(IPMUnknown* boss);

    int32 GetNumStyles() const override { return static_cast<int32>(fStyles.size()); }
    int32 GetStyleIndexByName(const PMString& name) const override;
    ErrorCode GetNthStyleName(int32 index, PMString* name) const override;
    int32 AddStyle(const PMString& name) override;
    IPDFExportPrefs* QueryNthStyle(int32 index) const override;

private:
    struct Style
    {
        PMString name;
        InterfacePtr<IPDFExportPrefs> settings;
    };
    void Add(const PMString& name, const PMString& description);
    std::vector<Style> fStyles;
};

// kPDFDefaultStyleImpl: the styles file's default.
class PDFDefaultStyleImpl final : public CPMUnknown<IPDFDefaultStyle>
{
public:
    explicit PDFDefaultStyleImpl(IPMUnknown* boss);

    PMString GetDefaultStyleName() const override { return fName; }
    void SetDefaultStyleName(const PMString& name) override { fName = name; }

private:
    PMString fName;
};
} // namespace Host
