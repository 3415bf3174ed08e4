#include <new>

#include "CContentIteratorRegister.h"
#include "IPMStream.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// Lets the host convert the session registry's stored data between versions, by its schema
// (a plug-in resource). It sits on its own boss and forwards the IPMUnknown operations there.
class VTIteratorRegister final : public CContentIteratorRegister
{
public:
    explicit VTIteratorRegister(IPMUnknown* boss) : fBoss(boss) {}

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
        return index == 0 ? kVTPersistSessionManagerImpl : kInvalidImpl;
    }
    // The one implementation it reports is the one its iterators are for.
    IContentIterator* NewImplementationReadIterator(ImplementationID, int32 version,
                                                    IPMStream* stream) override
    {
        return NewSchemaReadIterator(kVTPersistSessionManagerImpl, version, stream);
    }
    IContentIterator* NewImplementationWriteIterator(ImplementationID, IPMStream* stream) override
    {
        return new (std::nothrow) SchemaBasedWriteIterator(stream, kVTPersistSessionManagerImpl);
    }

private:
    IPMUnknown* fBoss;
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTIteratorRegister, kVTIteratorRegisterImpl);
