#pragma once
#include "IDType.h"

// The host's IDs of its users and UI colours and of the script conversion of values that the
// plug-ins know only by name, picked as in HostIDs.h (0x7F0620-0x7F063F).

// The script manager of the scripting client 111628, whose request handler's engine context
// the script utilities turn into a converter of values to script text.
constexpr ClassID kValueScriptManagerBoss{111628};
constexpr ClassID kScriptRequestHandlerBoss{0x7F0620};
constexpr ClassID kScriptDataConverterBoss{0x7F0621};

constexpr PMIID IID_ISCRIPTREQUESTHANDLER{0x7F0628};
constexpr PMIID IID_ISCRIPTDATACONVERTER{0x7F0629};

constexpr ImplementationID kUserPreferencesImpl{0x7F0630};
constexpr ImplementationID kUIColorListImpl{0x7F0631};
constexpr ImplementationID kDocumentUserListImpl{0x7F0632};
constexpr ImplementationID kScriptRequestHandlerImpl{0x7F0633};
constexpr ImplementationID kScriptDataConverterImpl{0x7F0634};
