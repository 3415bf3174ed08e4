#pragma once
#include <vector>

#include "CPMUnknown.h"
#include "IPDFDefaultStyle.h"
#include "IPDFExportStyleList.h"

namespace Host
{
// The session's PDF export styles: the host's built-in presets, then those added in this run.
class PDFExportStyleListImpl final : public CPMUnknown<IPDFExportStyleList>
{
public:
    explicit PDFExportStyleListImpl(IPMUnknown* boss);

    int32 GetNumStyles() const override { return static_cast<int32>(fNames.size()); }
    int32 GetStyleIndexByName(const PMString& name) const override;
    ErrorCode GetNthStyleName(int32 index, PMString* name) const override;
    int32 AddStyle(const PMString& name) override;

private:
    std::vector<PMString> fNames;
};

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
