/*
 * Copies preference values and turns the preset's name into an index. The name is what is stored;
 * the index is looked up in the session's export styles at each call, so it follows changes to
 * that list.
 */
#include "model/VeltroPreferences.h"

#include "IPDFDefaultStyle.h"
#include "IPDFExportStyleList.h"
#include "InterfacePtr.h"
#include "PreferenceUtils.h"
#include "model/VeltroRegistrations.h"

void VeltroPreferences::CopyFrom(const IVeltroPreferences* other)
{
    if (!other)
        return;
    fPDFAfterLinkUpdate = other->GetPDFAfterLinkUpdate();
    fPDFAfterUpload = other->GetPDFAfterUpload();
    fPDFPresetName = other->GetPDFPresetName();
    fPDFAllPages = other->GetPDFAllPages();
    fOpenPDFAfterUpload = other->GetOpenPDFAfterUpload();
    fAllowUpload = other->GetAllowUpload();
}

bool16 VeltroPreferences::SetPDFPresetName(const PMString& name)
{
    fPDFPresetName = name;
    return fPDFPresetName.Translate();
}

int32 VeltroPreferences::GetPDFPresetIndex() const
{
    InterfacePtr<IPDFExportStyleList> styles(QuerySessionPreferences<IPDFExportStyleList>());
    // With a name set, a missing style list gives -1. Without one, the default style is used and
    // the result is at least 0, also when the lookup gives a negative index.
    if (!fPDFPresetName.IsEmpty())
        return styles ? styles->GetStyleIndexByName(fPDFPresetName) : -1;
    if (!styles)
        return 0;
    InterfacePtr<IPDFDefaultStyle> defaultStyle(styles, IID_IPDFDEFAULTSTYLE);
    const int32 index = defaultStyle ? styles->GetStyleIndexByName(defaultStyle->GetDefaultStyleName()) : 0;
    return index < 0 ? 0 : index;
}

VT_REGISTER_IMPLEMENTATION(VeltroPreferences, kVeltroPreferencesImpl);
