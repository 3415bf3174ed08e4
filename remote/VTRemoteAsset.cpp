/*
 * Makes, copies, compares and links the record of a remote document or folder. The members own
 * their data, so the default copies are full ones, and the link text is put together from four of
 * them on each request, so it follows later changes.
 */
#include "remote/VTRemoteAsset.h"

#include <cstring>

#include "remote/LinkURI.h"

VTRemoteAsset::VTRemoteAsset() = default;

VTRemoteAsset::VTRemoteAsset(const VTRemoteAsset& other) = default;

VTRemoteAsset& VTRemoteAsset::operator=(const VTRemoteAsset& other) = default;

VTRemoteAsset::VTRemoteAsset(const char* providerText, const char* providerIDText,
                             const char* resourcePathText, const char* titleText)
    : providerID(providerIDText ? providerIDText : ""),
      resourcePath(resourcePathText ? resourcePathText : ""), type(kFolder)
{
    // Null texts count as empty here and in the initializers above; std::strlen must not be given
    // null.
    provider.SetUTF8(providerText ? providerText : "", providerText ? std::strlen(providerText) : 0);
    title.SetUTF8(titleText ? titleText : "", titleText ? std::strlen(titleText) : 0);
}

VTRemoteAsset::~VTRemoteAsset() = default;

bool VTRemoteAsset::operator==(const VTRemoteAsset& other) const
{
    // Compares every field, so a newly added one must be listed here too, while the defaulted
    // copies pick it up by themselves.
    return providerID == other.providerID && account == other.account && resourcePath == other.resourcePath &&
           query == other.query && type == other.type && provider == other.provider && title == other.title &&
           createdBy == other.createdBy && modifiedByName == other.modifiedByName &&
           modifiedByEmail == other.modifiedByEmail && created == other.created &&
           lastModified == other.lastModified && size == other.size && trashed == other.trashed &&
           stamp == other.stamp && parents == other.parents && editURL == other.editURL;
}

std::string& VTRemoteAsset::GetURI(std::string& out) const
{
    out = BuildLinkURIText(providerID, account, resourcePath, query);
    return out;
}
