#pragma once
#include "PMString.h"

// The plug-in shell's calls into the back-end bridge, in one place.

// Hands over the back end's folder; nothing is started.
void HandOverBackEndHome(const PMString& home);
// The host application's name, version and build texts, which the bridge quotes in every
// request.
void HandOverApplicationInfo(const PMString& name, const PMString& version, const PMString& build);
// Pending back-end events are delivered; the interpreter ends once no request is active.
void RequestBackEndShutdownAtUnload();
