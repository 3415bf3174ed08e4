#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IPMStream;

// An iterator over the stored data of one implementation (or class), through which the host
// converts data written by another version of a plug-in. Not an IPMUnknown: whoever gets one
// deletes it.
class IContentIterator
{
public:
    virtual ~IContentIterator() = default;
    virtual ImplementationID GetImplementation() const = 0;
    // The format version of the data (the version given to the read iterator; writing: the
    // current one, 0).
    virtual int32 GetVersion() const = 0;
    // The stream the data is read from or written to.
    virtual IPMStream* GetStream() const = 0;
};

// A plug-in's registration of the stored data it lets the host convert, found through the
// service kContentIteratorRegisterService.
class IContentIteratorRegister : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ICONTENTITERATORREGISTER;

    virtual int32 CountImplementations() const = 0;                       // 3
    virtual ImplementationID GetNthImplementation(int32 index) const = 0; // 4
    // New iterators (the caller deletes them), or nil for an implementation not registered.
    virtual IContentIterator* NewImplementationReadIterator(ImplementationID implementation, int32 version,
                                                            IPMStream* stream) = 0; // 5
    virtual IContentIterator* NewImplementationWriteIterator(ImplementationID implementation,
                                                             IPMStream* stream) = 0; // 6
    virtual int32 CountClasses() const = 0;                                          // 7
    virtual ClassID GetNthClass(int32 index) const = 0;                              // 8
    virtual IContentIterator* NewClassReadIterator(ClassID objectClass, int32 version,
                                                   IPMStream* stream) = 0;                       // 9
    virtual IContentIterator* NewClassWriteIterator(ClassID objectClass, IPMStream* stream) = 0; // 10
};
