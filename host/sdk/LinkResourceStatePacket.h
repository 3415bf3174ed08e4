#pragma once
#include "HostTypes.h"
#include "URI.h"
#include "WideString.h"

class IDataBase;

// What a link resource is and what it should become: the values as taken from the resource,
// then changed by whoever asks for the change. LinkResourceChanged and the change flags compare
// the two.
class LinkResourceStatePacket
{
public:
    struct Values
    {
        URI uri;
        int32 state = 0;
        WideString stamp;
        uint64 modificationTime = 0;
        uint64 size = 0;
    };

    LinkResourceStatePacket(int32 operation, bool16 flag, IDataBase* database, UID resource, const Values& current)
        : fOperation(operation), fFlag(flag), fDataBase(database), fResource(resource), fOld(current), fNew(current)
    {
    }

    int32 GetOperation() const { return fOperation; }
    bool16 GetFlag() const { return fFlag; }
    IDataBase* GetDataBase() const { return fDataBase; }
    UID GetResource() const { return fResource; }
    const Values& GetNew() const { return fNew; }
    Values& New() { return fNew; }

    // In this order: URI, state, stamp, modification time, size.
    bool16 URIChanged() const { return fOld.uri != fNew.uri; }
    bool16 StateChanged() const { return fOld.state != fNew.state; }
    bool16 StampChanged() const { return fOld.stamp != fNew.stamp; }
    bool16 ModificationTimeChanged() const { return fOld.modificationTime != fNew.modificationTime; }
    bool16 SizeChanged() const { return fOld.size != fNew.size; }
    bool16 LinkResourceChanged() const
    {
        return URIChanged() || StateChanged() || StampChanged() || ModificationTimeChanged() || SizeChanged();
    }

private:
    int32 fOperation;
    bool16 fFlag;
    IDataBase* fDataBase;
    UID fResource;
    Values fOld;
    Values fNew;
};
