/*
 * Saves and loads the persistent data of one boss object. Both methods go from this interface back
 * to its Boss and use the current Runtime's object model; GetImplementation tells which
 * implementation to store for an interface, and ReadWrite transfers that implementation's ID
 * followed by its data.
 */
#include "persistence/PMPersistImpl.h"

#include <algorithm>

#include "IPMStream.h"

#include "HostRuntime.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"

namespace Host
{
namespace
{
const ObjectModel* Model()
{
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Objects() : nullptr;
}
} // namespace

ImplementationID PMPersistImpl::GetImplementation(PMIID interfaceID) const
{
    const Boss* boss = Boss::FromInterface(this);
    const ObjectModel* model = Model();
    if (!boss || !model)
        return kInvalidImpl;
    const ImplementationID implementation = model->ResolveImplementation(boss->GetClass(), interfaceID);
    const RegisteredImplementation* registered = model->FindImplementation(implementation);
    // An implementation without a readWrite function has nothing to store, so it gives
    // kInvalidImpl just as an unregistered one does.
    return registered && registered->node->readWrite ? implementation : kInvalidImpl;
}

ErrorCode PMPersistImpl::ReadWrite(IPMStream* stream, ImplementationID implementation)
{
    Boss* boss = Boss::FromInterface(this);
    const ObjectModel* model = Model();
    if (!stream || !boss || !model || !implementation.IsValid())
        return kFailure;
    // Searches from implementation back to interface, because Materialize takes an interface ID.
    const std::vector<InterfaceBinding> bindings = model->AllInterfaces(boss->GetClass());
    const auto binding =
        std::find_if(bindings.begin(), bindings.end(),
                     [&](const InterfaceBinding& b) { return b.implementation == implementation; });
    if (binding == bindings.end())
        return kFailure;
    const Boss::Instance* instance = boss->Materialize(binding->interfaceID);
    if (!instance || !instance->node->readWrite)
        return kFailure;
    ImplementationID stored = implementation;
    // The ID leads the data. When reading, stored receives the stream's ID and is compared below,
    // so data of another implementation is not read into this object.
    stream->XferImplementationID(stored);
    if (stream->IsReading())
    {
        if (stored != implementation || stream->GetStreamState() != IPMStream::kStreamStateGood)
            return kFailure;
        // Comes before readWrite, while the object still holds its old values.
        HostPersistence::PreDirty(boss, instance->object, implementation, kTrue);
    }
    instance->node->readWrite(instance->object, stream, implementation);
    return stream->GetStreamState() == IPMStream::kStreamStateGood ? kSuccess : kFailure;
}
} // namespace Host
