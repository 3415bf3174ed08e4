#include "model/BackEndHandOver.h"

void HandOverBackEndHome(const PMString&)
{
}

void HandOverApplicationInfo(const PMString&, const PMString&, const PMString&)
{
}

void RequestBackEndShutdownAtUnload()
{
}
