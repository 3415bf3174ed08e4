/*
 * Changes and streams the link-placed-text flag.
 */
#include "prefs/TextImportPreferencesImpl.h"

#include "IPMStream.h"

namespace Host
{
void TextImportPreferencesImpl::SetLinkPlacedTextFiles(bool16 link)
{
    // PreDirty has to come before the flag changes.
    PreDirty();
    fLink = link ? kTrue : kFalse;
}

void TextImportPreferencesImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    bool16 link = fLink;
    stream->XferBool(link);
    // A failed read, or any value but kTrue, gives kFalse.
    if (stream->IsReading())
        fLink = stream->GetStreamState() == IPMStream::kStreamStateGood && link == kTrue ? kTrue : kFalse;
}
} // namespace Host
