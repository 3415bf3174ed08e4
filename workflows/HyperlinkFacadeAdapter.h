/*
 * Lets callers use the host's hyperlink facade through one interface although its layout differs
 * by host version. A caller acquires a use, calls operations on the view and drops the use; these
 * steps share the host pointer and the use count. The operations read the pointer at each call, so
 * they reach the host only between Acquire and Drop and otherwise answer kFailure. The template
 * parameter fixes the layout at compile time, and the factory picks the instance at run time.
 */
#pragma once
#include <memory>

#include "IPMUnknown.h"
#include "workflows/HyperlinkFacade.h"

// The forwarding of the core's facade view to one host layout T: each operation calls T's
// operation of the same name (the layout puts it at its version's slot) and answers what it
// answers; kFailure while no host facade is held.

// Gives the host's facade with a reference, or nil.
using HyperlinkFacadeQuery = IPMUnknown* (*)();

// The use of the host's facade, layout apart.
class HyperlinkFacadeUse
{
public:
    // Virtual because the factory hands out the adapter as a unique_ptr to this base; the facade
    // view's own destructor is protected and cannot be used for deletion.
    virtual ~HyperlinkFacadeUse() = default;
    // False when no host facade could be had (the use counts all the same).
    virtual bool Acquire() = 0;
    virtual void Drop() = 0;
    // The pointer belongs to the adapter and carries no reference of its own, so the caller must
    // not delete it.
    virtual Facade::IHyperlinkFacade* View() = 0;
    virtual int32 GetUseCount() const = 0;
};

template <class T> class HyperlinkFacadeAdapter final : public Facade::IHyperlinkFacade, public HyperlinkFacadeUse
{
public:
    explicit HyperlinkFacadeAdapter(HyperlinkFacadeQuery query) : fQuery(query) {}
    ~HyperlinkFacadeAdapter() override
    {
        if (fFacade)
            fFacade->Release();
    }
    // A copy would hold the same host pointer without a reference of its own and release it a
    // second time.
    HyperlinkFacadeAdapter(const HyperlinkFacadeAdapter&) = delete;
    HyperlinkFacadeAdapter& operator=(const HyperlinkFacadeAdapter&) = delete;

    // The first use takes the reference that the query gives, and a later one adds its own. With a
    // host facade present, two Acquires and two Drops run as follows: count 1 from the query,
    // count 2 after AddRef, count 1 after a Release with the pointer kept, count 0 after the last
    // Release with the pointer cleared.
    bool Acquire() override
    {
        if (fFacade)
            fFacade->AddRef();
        else
            fFacade = static_cast<T*>(fQuery());
        // Counted even when the query gave nil, so every Acquire is matched by one Drop.
        ++fUseCount;
        return fFacade != nullptr;
    }
    void Drop() override
    {
        if (fUseCount <= 0)
            return;
        if (fFacade)
            fFacade->Release();
        // The pointer is cleared only after the last use, so calls made later get kFailure instead
        // of reaching a released facade.
        if (--fUseCount == 0)
            fFacade = nullptr;
    }
    Facade::IHyperlinkFacade* View() override { return this; }
    int32 GetUseCount() const override { return fUseCount; }

    // This and the operations below pass their arguments on in the same order. kFailure can come
    // from the host or from the lack of a facade, and the caller cannot tell which.
    ErrorCode CreateHyperlink(Facade::Value16 source, Facade::Value16 destination, void* name, int16 a, int16 b,
                              int16 c, int32 d, int32 e, int32 f, int32 g, void* out) override
    {
        return fFacade ? fFacade->CreateHyperlink(source, destination, name, a, b, c, d, e, f, g, out) : kFailure;
    }
    ErrorCode SetHyperlinkName(Facade::Value16 hyperlink, int64 a, int64 b) override
    {
        return fFacade ? fFacade->SetHyperlinkName(hyperlink, a, b) : kFailure;
    }
    ErrorCode RefreshHyperlinks(UIDList items) override
    {
        return fFacade ? fFacade->RefreshHyperlinks(items) : kFailure;
    }
    ErrorCode SetSourceHidden(UIDList sources) override
    {
        return fFacade ? fFacade->SetSourceHidden(sources) : kFailure;
    }
    ErrorCode SetSourceAppearance(Facade::Value16 source, int64 a, int64 b, void* c, void* d, int32 e,
                                  int16 f) override
    {
        return fFacade ? fFacade->SetSourceAppearance(source, a, b, c, d, e, f) : kFailure;
    }
    ErrorCode UpdateDestinations(UIDList hyperlinks, uint16 findMissing) override
    {
        return fFacade ? fFacade->UpdateDestinations(hyperlinks, findMissing) : kFailure;
    }
    ErrorCode DeleteHyperlinks(UIDList hyperlinks) override
    {
        return fFacade ? fFacade->DeleteHyperlinks(hyperlinks) : kFailure;
    }
    ErrorCode CreateTextAnchor(Facade::Value16 story, int64 a, int64 b, void* c, void* d, int32 e) override
    {
        return fFacade ? fFacade->CreateTextAnchor(story, a, b, c, d, e) : kFailure;
    }
    ErrorCode SetHyperlinkVisible(Facade::Value16 hyperlink, int64 a, int64 b, int16 c) override
    {
        return fFacade ? fFacade->SetHyperlinkVisible(hyperlink, a, b, c) : kFailure;
    }
    ErrorCode CreatePageDestination(Facade::Value16 page, int64 a, int64 b, int16 c, void* d, int32 e,
                                    Facade::Block32 f, int32 g) override
    {
        return fFacade ? fFacade->CreatePageDestination(page, a, b, c, d, e, f, g) : kFailure;
    }
    ErrorCode EditPageDestination(Facade::Value16 destination, int64 a, int64 b, void* c, int32 d,
                                  Facade::Block32 e, int32 f) override
    {
        return fFacade ? fFacade->EditPageDestination(destination, a, b, c, d, e, f) : kFailure;
    }
    ErrorCode CreatePageItemSource(Facade::Value16 item, int64 a, Facade::Value16 b, int16 c, void* d, int16 e,
                                   int32 f, int16 g, Facade::Block32 h) override
    {
        return fFacade ? fFacade->CreatePageItemSource(item, a, b, c, d, e, f, g, h) : kFailure;
    }
    ErrorCode CreateURLDestination(Facade::Value16 document, int64 a, int64 b, void* c, int16 d, int16 e,
                                   int32 f) override
    {
        return fFacade ? fFacade->CreateURLDestination(document, a, b, c, d, e, f) : kFailure;
    }
    ErrorCode SetDestination(Facade::Value16 hyperlink, int64 a, Facade::Value16 destination, int16 b, int32 c,
                             int16 d, void* e) override
    {
        return fFacade ? fFacade->SetDestination(hyperlink, a, destination, b, c, d, e) : kFailure;
    }
    ErrorCode SetDestinationProperties(int64 a, int64 b, int64 c, int64 d, int64 e) override
    {
        return fFacade ? fFacade->SetDestinationProperties(a, b, c, d, e) : kFailure;
    }
    ErrorCode SetHyperlinkAppearance(Facade::Value16 hyperlink, int64 a, int64 b, int32 c, void* d, void* e,
                                     int16 f) override
    {
        return fFacade ? fFacade->SetHyperlinkAppearance(hyperlink, a, b, c, d, e, f) : kFailure;
    }

private:
    // Its result is cast to T without a run-time check, so T must be the layout the running host
    // really has.
    HyperlinkFacadeQuery fQuery;
    T* fFacade = nullptr;
    int32 fUseCount = 0;
};

// The adapter of the layout of that minor version (0: 21.0, 1: 21.1, other: 21.2).
std::unique_ptr<HyperlinkFacadeUse> MakeHyperlinkFacadeAdapter(int32 minorVersion, HyperlinkFacadeQuery query);
