#pragma once
#include "IContentIteratorRegister.h"

// The host's iterators over stored data that follow the data's schema (a plug-in resource).
// Decision: this host converts nothing between versions; its schema-based iterators pass the
// stream through as it is, so a reader sees exactly the stored bytes.
class HOST_API SchemaBasedReadIterator final : public IContentIterator
{
public:
    SchemaBasedReadIterator(ImplementationID implementation, int32 version, IPMStream* stream);
    ImplementationID GetImplementation() const override { return fImplementation; }
    int32 GetVersion() const override { return fVersion; }
    IPMStream* GetStream() const override { return fStream; }

private:
    ImplementationID fImplementation;
    int32 fVersion;
    IPMStream* fStream;
};

class HOST_API SchemaBasedWriteIterator final : public IContentIterator
{
public:
    // The implementation is the one the register reports; the host fills it in.
    explicit SchemaBasedWriteIterator(IPMStream* stream, ImplementationID implementation = kInvalidImpl);
    ImplementationID GetImplementation() const override { return fImplementation; }
    int32 GetVersion() const override { return 0; }
    IPMStream* GetStream() const override { return fStream; }

private:
    ImplementationID fImplementation;
    IPMStream* fStream;
};

// Base of the plug-ins' registers. The class-based operations register nothing; a derived
// class reports its implementations and makes their iterators. The IPMUnknown operations are
// the derived class's: a register sits on its own boss and forwards them there.
class HOST_API CContentIteratorRegister : public IContentIteratorRegister
{
public:
    int32 CountClasses() const override { return 0; }
    ClassID GetNthClass(int32) const override { return kInvalidClass; }
    IContentIterator* NewClassReadIterator(ClassID, int32, IPMStream*) override { return nil; }
    IContentIterator* NewClassWriteIterator(ClassID, IPMStream*) override { return nil; }

protected:
    static IContentIterator* NewSchemaReadIterator(ImplementationID implementation, int32 version,
                                                   IPMStream* stream);
};
