/*
 * Forwards each call unchanged to the bridge and keeps no state here, so callers need not include
 * the bridge's headers.
 */
#include "model/BackEndHandOver.h"

#include "bridge/ApplicationInfo.h"
#include "bridge/BackEndBridge.h"

void HandOverBackEndHome(const PMString& home)
{
    SetBackEndHome(home);
}

void HandOverApplicationInfo(const PMString& name, const PMString& version, const PMString& build)
{
    Rilo::SetApplicationInfo(name, version, build);
}

void RequestBackEndShutdownAtUnload()
{
    RequestBackEndShutdown();
}
