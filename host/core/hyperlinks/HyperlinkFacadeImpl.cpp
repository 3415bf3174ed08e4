/*
 * Provides the hyperlink facade in one of three interface layouts, chosen by the runtime's minor
 * version when the object is created. FacadeCommon implements the shared operations once, as a
 * template over the layout, and the three final classes add what their layout has beyond that.
 * Updating and refreshing reach the hyperlinks through UpdateAll; the remaining operations return
 * kFailure. Creation and destruction both pass through an IPMUnknown pointer, so Destroy needs the
 * common base FacadeObject to find the real object.
 */
#include "hyperlinks/HyperlinkFacadeImpl.h"

#include <algorithm>
#include <new>

#include "HostHyperlinkIDs.h"
#include "HostRuntime.h"
#include "IDataBase.h"
#include "IHyperlinkFacade.h"
#include "IHyperlinkSource.h"
#include "InterfacePtr.h"
#include "hyperlinks/HyperlinkObjects.h"

namespace Host
{
namespace
{
using Facade::Block32;
using Facade::Value16;

// Null when the object has no hyperlink interface or is implemented by another class; UpdateAll
// counts that as a failure.
HyperlinkImpl* HyperlinkOf(IDataBase* database, UID uid)
{
    InterfacePtr<IHyperlink> hyperlink(database, uid, IID_IHYPERLINK);
    return dynamic_cast<HyperlinkImpl*>(hyperlink.get());
}

// One failure does not stop the loop: the other hyperlinks are still updated and the result is
// kFailure. An empty list succeeds.
ErrorCode UpdateAll(const UIDList& hyperlinks, bool findMissing)
{
    ErrorCode result = kSuccess;
    for (int32 i = 0; i < hyperlinks.Length(); ++i)
    {
        HyperlinkImpl* hyperlink = HyperlinkOf(hyperlinks.GetDataBase(), hyperlinks.At(i));
        if (!hyperlink || !hyperlink->UpdateDestination(findMissing))
            result = kFailure;
    }
    return result;
}

// Sources stand for their hyperlinks.
ErrorCode RefreshAll(const UIDList& items)
{
    UIDList hyperlinks(items.GetDataBase());
    for (int32 i = 0; i < items.Length(); ++i)
    {
        InterfacePtr<IHyperlinkSource> source(items.GetDataBase(), items.At(i), IID_IHYPERLINKSOURCE);
        // An item without a source interface is taken to be a hyperlink itself. With source 12
        // belonging to hyperlink 7, the items {12, 9} become {7, 9}. Missing destinations are not
        // searched for on this path.
        hyperlinks.Append(source ? source->GetHyperlink() : items.At(i));
    }
    return UpdateAll(hyperlinks, false);
}

// What the object model deletes, whatever the layout.
class FacadeObject
{
public:
    // Virtual so that Destroy can delete any of the layouts through this type, and so that
    // dynamic_cast can reach it.
    virtual ~FacadeObject() = default;
};

// The operations every layout has, by name.
template <class Layout> class FacadeCommon : public CPMUnknown<Layout>, public FacadeObject
{
public:
    explicit FacadeCommon(IPMUnknown* boss) : CPMUnknown<Layout>(boss) {}

    ErrorCode UpdateDestinations(UIDList hyperlinks, uint16 findMissing) override
    {
        return UpdateAll(hyperlinks, findMissing != 0);
    }
    ErrorCode RefreshHyperlinks(UIDList items) override { return RefreshAll(items); }

    // This and the following operations change nothing and tell the caller so with kFailure. They
    // must still be overridden, as the layout's slots have to be filled before the class can be
    // instantiated.
    ErrorCode CreateHyperlink(Value16, Value16, void*, int16, int16, int16, int32, int32, int32, int32,
                              void*) override
    {
        return kFailure;
    }
    ErrorCode SetSourceHidden(UIDList) override { return kFailure; }
    ErrorCode SetSourceAppearance(Value16, int64, int64, void*, void*, int32, int16) override { return kFailure; }
    ErrorCode SetHyperlinkAppearance(Value16, int64, int64, int32, void*, void*, int16) override
    {
        return kFailure;
    }
    ErrorCode SetHyperlinkName(Value16, int64, int64) override { return kFailure; }
    ErrorCode SetHyperlinkVisible(Value16, int64, int64, int16) override { return kFailure; }
    ErrorCode DeleteHyperlinks(UIDList) override { return kFailure; }
    ErrorCode CreateURLDestination(Value16, int64, int64, void*, int16, int16, int32) override { return kFailure; }
    ErrorCode CreateTextAnchor(Value16, int64, int64, void*, void*, int32) override { return kFailure; }
    ErrorCode SetDestination(Value16, int64, Value16, int16, int32, int16, void*) override { return kFailure; }
    ErrorCode CreatePageDestination(Value16, int64, int64, int16, void*, int32, Block32, int32) override
    {
        return kFailure;
    }
    ErrorCode EditPageDestination(Value16, int64, int64, void*, int32, Block32, int32) override { return kFailure; }
    ErrorCode CreatePageItemSource(Value16, int64, Value16, int16, void*, int16, int32, int16, Block32) override
    {
        return kFailure;
    }
    ErrorCode SetDestinationProperties(int64, int64, int64, int64, int64) override { return kFailure; }
};

class Facade21_0 final : public FacadeCommon<Facade::IHyperlinkFacade_21_0>
{
public:
    using FacadeCommon::FacadeCommon;
};

class Facade21_1 final : public FacadeCommon<Facade::IHyperlinkFacade_21_1>
{
public:
    using FacadeCommon::FacadeCommon;
    ErrorCode ConvertSources(UIDList) override { return kFailure; }
};

class Facade21_2 final : public FacadeCommon<Facade::IHyperlinkFacade_21_2>
{
public:
    using FacadeCommon::FacadeCommon;
    ErrorCode ValidateHyperlinks(UIDList) override { return kFailure; }
};

// The casts name the layout base, because the caller uses the object through that interface and
// not through FacadeObject. A failed allocation gives null instead of an exception.
IPMUnknown* CreateForVersion(IPMUnknown* boss, int32 minorVersion)
{
    switch (minorVersion)
    {
    case 0:
        return static_cast<Facade::IHyperlinkFacade_21_0*>(new (std::nothrow) Facade21_0(boss));
    case 1:
        return static_cast<Facade::IHyperlinkFacade_21_1*>(new (std::nothrow) Facade21_1(boss));
    // Takes 2 and every value without a case of its own.
    default:
        return static_cast<Facade::IHyperlinkFacade_21_2*>(new (std::nothrow) Facade21_2(boss));
    }
}

IPMUnknown* Create(IPMUnknown* boss)
{
    Runtime* runtime = Runtime::Current();
    // Without a runtime the newest of the three layouts is used.
    return CreateForVersion(boss, runtime ? runtime->Options().minorVersion : 2);
}

void Destroy(IPMUnknown* object)
{
    // A cross-cast from the interface side of the object to its FacadeObject side, which works
    // without knowing the layout. Null is harmless here, since deleting null does nothing.
    delete dynamic_cast<FacadeObject*>(object);
}

// The size is asked for without naming a version, so it is the largest of the three and is enough
// for whichever one Create picks.
uint32 Size()
{
    return static_cast<uint32>(std::max({sizeof(Facade21_0), sizeof(Facade21_1), sizeof(Facade21_2)}));
}

} // namespace

ImplementationRegistration MakeHyperlinkFacadeRegistration()
{
    return ImplementationRegistration{kHyperlinkFacadeImpl, &Create, &Destroy, &Size, nil, nil, nil, nil};
}

} // namespace Host
