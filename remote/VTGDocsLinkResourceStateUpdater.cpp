#include "CPMUnknown.h"
#include "ILinkResourceStateUpdater.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "model/IVeltroStateUpdateProcessor.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
constexpr uint32 kWaitMilliseconds = 15000;

InterfacePtr<IVeltroStateUpdateProcessor> SessionProcessor()
{
    return InterfacePtr<IVeltroStateUpdateProcessor>(GetExecutionContextSession(), IID_IVELTROSTATEUPDATEPROCESSOR);
}

// Passes the Links machinery's status requests for "VTGDocs" resources on to the session's
// link-status processor. Without one, requests are not possible (1) and a cancel does nothing.
class VTGDocsLinkResourceStateUpdater final : public CPMUnknown<ILinkResourceStateUpdater>
{
public:
    explicit VTGDocsLinkResourceStateUpdater(IPMUnknown* boss) : CPMUnknown<ILinkResourceStateUpdater>(boss) {}

    // Waits up to 15 s; the value is passed on as the processor's byte.
    int32 UpdateStateSync(const UIDRef& resource, int32 value) override
    {
        InterfacePtr<IVeltroStateUpdateProcessor> processor = SessionProcessor();
        return processor ? processor->WaitForStateUpdate(resource, static_cast<uint8>(value), kWaitMilliseconds)
                         : kNotPossible;
    }
    int32 UpdateStateAsync(const UIDRef& resource) override
    {
        InterfacePtr<IVeltroStateUpdateProcessor> processor = SessionProcessor();
        if (!processor)
            return kNotPossible;
        processor->QueueStateUpdate(resource);
        return kDone;
    }
    void CancelUpdate(const UIDRef& resource) override
    {
        if (InterfacePtr<IVeltroStateUpdateProcessor> processor = SessionProcessor())
            processor->CancelStateUpdate(resource);
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTGDocsLinkResourceStateUpdater, kVTGDocsLinkResourceStateUpdaterImpl);
