#pragma once
#include <new>

#include "CContentIteratorRegister.h"

// Lets the host convert one persistent implementation's stored data between versions, by its
// schema (a plug-in resource). Both plug-ins have one for their own stored data. It sits on its
// own boss and forwards the IPMUnknown operations there.
class ArSchemaIteratorRegister : public CContentIteratorRegister
{
public:
    ArSchemaIteratorRegister(IPMUnknown* boss, ImplementationID implementation)
        : fBoss(boss), fImplementation(implementation)
    {
    }

    IPMUnknown* QueryInterface(PMIID interfaceID) const override
    {
        return fBoss ? fBoss->QueryInterface(interfaceID) : nil;
    }
    void AddRef() const override
    {
        if (fBoss)
            fBoss->AddRef();
    }
    void Release() const override
    {
        if (fBoss)
            fBoss->Release();
    }

    int32 CountImplementations() const override { return 1; }
    ImplementationID GetNthImplementation(int32 index) const override
    {
        return index == 0 ? fImplementation : kInvalidImpl;
    }
    // The one implementation it reports is the one its iterators are for.
    IContentIterator* NewImplementationReadIterator(ImplementationID, int32 version,
                                                    IPMStream* stream) override
    {
        return NewSchemaReadIterator(fImplementation, version, stream);
    }
    IContentIterator* NewImplementationWriteIterator(ImplementationID, IPMStream* stream) override
    {
        return new (std::nothrow) SchemaBasedWriteIterator(stream, fImplementation);
    }

private:
    IPMUnknown* fBoss;
    ImplementationID fImplementation;
};
