/*
 * Supplies provider defaults: an empty name and a one-entry ID list.
 */
#include "CServiceProvider.h"

void CServiceProvider::GetName(PMString* name)
{
    if (name)
        name->Clear();
}

void CServiceProvider::GetServiceIDs(std::vector<ServiceID>& serviceIDs)
{
    serviceIDs.push_back(GetServiceID());
}
