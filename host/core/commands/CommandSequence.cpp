/*
 * Answers interface queries for a sequence, adding a reference for the caller and offering the
 * abortable interface only when fAbortable is set.
 */
#include "commands/CommandSequence.h"

namespace Host
{
IPMUnknown* CommandSequence::QueryInterface(PMIID interfaceID) const
{
    if (interfaceID == IID_ICOMMANDSEQUENCE || interfaceID == IID_IOWNER ||
        (fAbortable && interfaceID == IID_IABORTABLECMDSEQ))
    {
        AddRef();
        return const_cast<CommandSequence*>(this);
    }
    return nullptr;
}
} // namespace Host
