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
