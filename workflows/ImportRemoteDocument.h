#pragma once
#include "HostTypes.h"
#include "URI.h"

class IDataBase;

// Places the remote document of the link URI into the document of the database through the
// host's import facility, inside a command sequence "Import", with the document's setting that
// links placed text files held at createLink for the import. Returns the global error the
// import left; 1 (and that global error) without a database or a working facility.
[[nodiscard]] ErrorCode ImportRemoteDocumentInto(const URI& uri, IDataBase* database, bool16 createLink,
                                                 bool16 replaceSelectedItem, int32 uiFlags, bool16 convertQuotes,
                                                 bool16 applyCJKGrid);
