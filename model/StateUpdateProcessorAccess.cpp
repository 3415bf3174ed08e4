/*
 * Passes cancel and back-off requests to the execution context session's processor, which each
 * call queries again.
 */
#include "model/StateUpdateProcessorAccess.h"

#include "ISession.h"
#include "model/IVeltroStateUpdateProcessor.h"
#include "InterfacePtr.h"

// The database goes through unchanged, nil included, which is what the resume observer passes.
void CancelStateUpdatesForDatabase(IDataBase* database)
{
    InterfacePtr<IVeltroStateUpdateProcessor> processor(GetExecutionContextSession(),
                                                        IID_IVELTROSTATEUPDATEPROCESSOR);
    if (processor)
        processor->CancelStateUpdates(database);
}

void ClearStateUpdateBackOff()
{
    InterfacePtr<IVeltroStateUpdateProcessor> processor(GetExecutionContextSession(),
                                                        IID_IVELTROSTATEUPDATEPROCESSOR);
    if (processor)
        processor->ClearBackOff(nil);
}
