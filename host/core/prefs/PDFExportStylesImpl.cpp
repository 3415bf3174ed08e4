#include "prefs/PDFExportStylesImpl.h"

namespace Host
{
namespace
{
const char* const kBuiltInStyles[] = {"[High Quality Print]", "[PDF/X-1a:2001]", "[PDF/X-3:2002]",
                                      "[PDF/X-4:2008]",       "[Press Quality]", "[Smallest File Size]"};
const char* const kDefaultStyle = "[High Quality Print]";

PMString Untranslatable(const char* text)
{
    PMString name(text);
    name.SetTranslatable(kFalse);
    return name;
}
} // namespace

PDFExportStyleListImpl::PDFExportStyleListImpl(IPMUnknown* boss) : CPMUnknown<IPDFExportStyleList>(boss)
{
    for (const char* name : kBuiltInStyles)
        fNames.push_back(Untranslatable(name));
}

int32 PDFExportStyleListImpl::GetStyleIndexByName(const PMString& name) const
{
    for (size_t i = 0; i < fNames.size(); ++i)
        if (fNames[i] == name)
            return static_cast<int32>(i);
    return -1;
}

ErrorCode PDFExportStyleListImpl::GetNthStyleName(int32 index, PMString* name) const
{
    if (index < 0 || index >= GetNumStyles())
    {
        if (name)
            name->Clear();
        return kFailure;
    }
    if (name)
        *name = fNames[static_cast<size_t>(index)];
    return kSuccess;
}

int32 PDFExportStyleListImpl::AddStyle(const PMString& name)
{
    if (name.IsEmpty() || GetStyleIndexByName(name) >= 0)
        return -1;
    PMString stored = name;
    stored.SetTranslatable(kFalse);
    fNames.push_back(stored);
    return GetNumStyles() - 1;
}

PDFDefaultStyleImpl::PDFDefaultStyleImpl(IPMUnknown* boss)
    : CPMUnknown<IPDFDefaultStyle>(boss), fName(Untranslatable(kDefaultStyle))
{
}
} // namespace Host
