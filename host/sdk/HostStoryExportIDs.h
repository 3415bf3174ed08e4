#pragma once
#include "IDType.h"

// The host's IDs of the pieces a story's export asks (links of objects, link utilities, the
// export preparation of a story's chain and its nested stories), picked as in HostIDs.h from
// the range 0x7F0000-0x7FFFFF (0x7F0700-0x7F073F).

constexpr ImplementationID kLinksOfObjectImpl{0x7F0700};
constexpr ImplementationID kLinkUtilsImpl{0x7F0701};

// The scripting client whose engine the export preparation runs in.
constexpr ClassID kExportScriptManagerBoss{111631};
// A note: an item in a story's text that owns a nested story (kNestedStoryBoss).
constexpr ClassID kNoteBoss{10245};
constexpr ClassID kNestedStoryBoss{0x7F0710};
// The strand of a story's text model that holds the items owned by the text (533).
constexpr ClassID kOwnedItemStrandBoss{520};
constexpr PMIID IID_IOWNEDITEMS{533};

constexpr ImplementationID kOwnedItemsImpl{0x7F0702};
constexpr ImplementationID kNoteImpl{0x7F0703};
constexpr ImplementationID kExportPreparationImpl{0x7F0704};
constexpr ImplementationID kExportPreparationClassImpl{0x7F0705};
constexpr ImplementationID kExportPreparationObjectImpl{0x7F0706};
constexpr ImplementationID kDocumentUtilsImpl{0x7F0707};
constexpr ImplementationID kScriptEngineImpl{0x7F0708};
