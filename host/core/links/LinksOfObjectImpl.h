#pragma once
#include "CPMUnknown.h"
#include "ILinksOfObject.h"

namespace Host
{
// kLinksOfObjectImpl: holds nothing; asks the document's link manager.
class LinksOfObjectImpl final : public CPMUnknown<ILinksOfObject>
{
public:
    explicit LinksOfObjectImpl(IPMUnknown* boss) : CPMUnknown<ILinksOfObject>(boss) {}
    void GetLinks(UIDList* links) const override;
};
} // namespace Host
