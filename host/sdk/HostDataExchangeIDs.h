#pragma once
#include "IDType.h"

// The host's IDs of its headless data exchange, picked as in HostIDs.h (0x7F0580-0x7F059F).

constexpr PMIID IID_IPMDATAOBJECT{0x7F0580};
constexpr ClassID kHeadlessDataObjectBoss{0x7F0581};
constexpr ClassID kSysFileDEHandlerBoss{0x7F0582};
constexpr ImplementationID kHeadlessDataObjectImpl{0x7F0583};
constexpr ImplementationID kSysFileDEHandlerImpl{0x7F0584};
constexpr ImplementationID kFileListImpl{0x7F0585};
constexpr ImplementationID kDataExchangeControllerImpl{0x7F0586};
constexpr ImplementationID kCDataExchangeHandlerProviderImpl{0x7F0587};
// Providers of this service carry an IDataExchangeHandler for their flavor.
constexpr ServiceID kDataExchangeHandlerService{0x7F0588};
constexpr PMIID IID_IDRAGDROPCONTROLLER{0x7F0589};
constexpr PMIID IID_IDATAOBJECTITERATOR{0x7F058A};
constexpr PMIID IID_IDRAGDROPTARGET{0x7F058B};
constexpr ClassID kHeadlessDragControllerBoss{0x7F058C};
constexpr ImplementationID kHeadlessDragControllerImpl{0x7F058D};
constexpr ImplementationID kHeadlessDataObjectIteratorImpl{0x7F058E};
// The layout's drop target: the front document's layout.
constexpr ClassID kLayoutDropTargetBoss{0x7F058F};
constexpr ImplementationID kLayoutDropTargetImpl{0x7F0590};
