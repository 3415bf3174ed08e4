#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IActiveContext;

// The session's preferences are interfaces of the session workspace; a document's are those of
// its workspace.
// The interface on the session workspace, with a reference added; nil when it has none.
HOST_API IPMUnknown* QuerySessionPreferences(PMIID interfaceID);
// The interface on the workspace of the context: its document's workspace when it has a
// document, else the session workspace (also for a nil context).
HOST_API IPMUnknown* QueryPreferences(PMIID interfaceID, const IActiveContext* context);

template <class T> T* QuerySessionPreferences()
{
    return static_cast<T*>(QuerySessionPreferences(T::kDefaultIID));
}
template <class T> T* QueryPreferences(const IActiveContext* context)
{
    return static_cast<T*>(QueryPreferences(T::kDefaultIID, context));
}
