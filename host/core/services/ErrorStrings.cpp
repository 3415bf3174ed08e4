/*
 * Turns an error code into text. Lookup asks the registered error-string services in registry
 * order and falls back to the fixed host table when none of them owns the code. Success and
 * unknown codes both come out as an empty string, so an empty result does not mean that the
 * operation succeeded.
 */
#include "services/ErrorStrings.h"

#include "HostIDs.h"
#include "HostRuntime.h"
#include "IErrorStringService.h"
#include "InterfacePtr.h"
#include "objects/Boss.h"
#include "services/ServiceRegistry.h"

namespace Host
{
PMString ErrorStrings::HostText(ErrorCode code)
{
    switch (code)
    {
    case kFailure:
        return PMString("The operation failed.");
    case kCancel:
        return PMString("The operation was cancelled.");
    case kStreamMissingInterfacesError:
        return PMString("The data to import lacks what the import needs.");
    case kCommandNotCreatedError:
        return PMString("The command could not be created.");
    case kICMLImportNoStoryError:
        return PMString("The import made no story.");
    case kICMLHostExceptionError:
        return PMString("An unexpected error stopped the import or export.");
    case kICMLExportStoppedError:
        return PMString("The export stopped.");
    case kDataBaseFileUnreadableError:
        return PMString("The file cannot be read.");
    case kDataBaseFileDamagedError:
        return PMString("The file is damaged and cannot be opened.");
    case kDataBaseFileWriteError:
        return PMString("The file cannot be written.");
    case kDataBaseWrongKindError:
        return PMString("The file holds no document.");
    case kDataBaseNotAFileError:
        return PMString("The path names a folder, a device or another special file, not a file.");
    // Empty text tells the caller that the host has no wording for this code.
    default:
        return PMString();
    }
}

PMString ErrorStrings::Lookup(ErrorCode code)
{
    if (code == kSuccess)
        return PMString();
    // Without a runtime there are no services to ask, yet host codes still get their text from the
    // table below.
    if (Runtime* runtime = Runtime::Current())
    {
        ServiceRegistry& services = runtime->Services();
        for (int32 i = 0, n = services.Count(kErrorStringService); i < n; ++i)
        {
            InterfacePtr<IErrorStringService> service(services.Nth(kErrorStringService, i),
                                                      IID_IERRORSTRINGSERVICE);
            // The first owner ends the search even if its string is empty, so the host table
            // cannot fill in for a service that claims a code but lacks the text.
            if (service && service->IsErrorCodeOwner(code))
                return service->GetErrorString(code);
        }
    }
    return HostText(code);
}
} // namespace Host
