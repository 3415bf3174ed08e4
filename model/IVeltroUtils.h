#pragma once
#include "IPMUnknown.h"
#include "PMString.h"
#include "model/VeltroID.h"

class IVeltroRemoteService;
class URI;
class RLRemoteServiceStatus;

// The core's utilities on the host's utilities object, in slot order. These are its first
// nine operations; the others follow them.
class IVeltroUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IVELTROUTILS;

    virtual int32 CountRemoteServices() = 0;                           // 3
    virtual IVeltroRemoteService* QueryRemoteService(int32 index) = 0; // 4
    virtual IVeltroRemoteService* QueryRemoteServiceForText(const PMString& text,
                                                            RLRemoteServiceStatus& status,
                                                            URI* uri) = 0;            // 5
    virtual IVeltroRemoteService* QueryRemoteServiceForURI(const URI& uri) = 0;       // 6
    virtual IVeltroRemoteService* QueryRemoteServiceByID(const ClassID& service) = 0; // 7
    virtual const PMString& GetRemoteServiceName(const ClassID& service) = 0;         // 8
    virtual ClassID FindRemoteServiceID(const PMString& name) = 0;                    // 9
    virtual ClassID GetDefaultRemoteServiceID() = 0;                                  // 10
    // Hands an application message (257, 258, 3597) to every remote service.
    virtual void BroadcastAppMessage(int32 message) = 0; // 11
};
