/*
 * Implements the parts of the PDF preference objects that need more than a plain getter or setter:
 * copying from another object, shortening a description and composing the producer name.
 */
#include "pdf/PDFExportData.h"

#include "HostRuntime.h"

namespace Host
{
void PDFExportPrefsImpl::CopyPrefs(const IPDFExportPrefs* other)
{
    if (!other)
        return;
    // Asks for the full text; kFalse would copy the first line alone.
    fDescription = other->GetDescription(kTrue);
    fView = other->GetViewAfterExport();
}

PMString PDFExportPrefsImpl::GetDescription(bool16 full) const
{
    if (full)
        return fDescription;
    const std::string text = fDescription.GetUTF8String();
    // "Press\nCoated" gives "Press"; without a line break find returns npos and substr takes the
    // whole text.
    PMString first(text.substr(0, text.find('\n')).c_str());
    first.SetTranslatable(kFalse);
    return first;
}

PDFSessionPrefsImpl::PDFSessionPrefsImpl(IPMUnknown* boss) : CPMUnknown<IPDFSessionPrefs>(boss)
{
    Runtime* runtime = Runtime::Current();
    // Without a current Runtime, default options supply both parts of the name.
    const RuntimeOptions options = runtime ? runtime->Options() : RuntimeOptions();
    fProducer = PMString((options.applicationName.GetUTF8String() + " " + options.versionText.GetUTF8String()).c_str());
    fProducer.SetTranslatable(kFalse);
}

void PDFSessionPrefsImpl::CopyPrefs(const IPDFSessionPrefs* other)
{
    if (other)
        fProducer = other->GetProducer();
}
} // namespace Host
