/*
 * Stores persistent text, calling PreDirty first so the old value can still be saved.
 */
#include "data/StringDataImpl.h"

namespace Host
{
void PersistStringDataImpl::Set(const PMString& text)
{
    PreDirty();
    fText = text;
}

void PersistStringDataImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    fText.ReadWrite(stream);
}
} // namespace Host
