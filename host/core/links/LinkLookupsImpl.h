#pragma once
#include "CPMUnknown.h"
#include "ILinkUtils.h"
#include "ILinksOfObject.h"

namespace Host
{
class ObjectModel;

// kLinksOfObjectImpl (35906, on stories and hyperlinks): the links of the document whose
// object is this one, in the link manager's order.
class LinksOfObjectImpl final : public CPMUnknown<ILinksOfObject>
{
public:
    explicit LinksOfObjectImpl(IPMUnknown* boss) : CPMUnknown<ILinksOfObject>(boss) {}

    // Nothing for a nil list; the list is emptied when the object is in no document.
    void GetLinks(UIDList* links) const override;
};

// kLinkUtilsImpl (35917, on the utilities object).
class LinkUtilsImpl final : public CPMUnknown<ILinkUtils>
{
public:
    explicit LinkUtilsImpl(IPMUnknown* boss) : CPMUnknown<ILinkUtils>(boss) {}

    // The file of the resource's "file" URI (IFileURIUtils::URIToFile); false for a nil link
    // or file, a link without resource and any other URI.
    bool16 GetLinkFile(const ILink* link, IDFile* file) const override;
};

// Both, bound to the story classes, the hyperlink class and the utilities object; after the
// hyperlink model's registration.
void RegisterHostLinkLookups(ObjectModel& model);
} // namespace Host
