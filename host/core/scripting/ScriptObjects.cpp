/*
 * Derives the scripting identity of host objects. The script manager takes its engine context from
 * its own class and passes it to the request handlers it creates, while script objects get their
 * number from ScriptingIDOf.
 */
#include "scripting/ScriptObjects.h"

#include "IDataBase.h"

#include "database/Database.h"
#include "objects/Boss.h"
#include "scripting/ScriptDataConverterImpl.h"

namespace Host
{
ScriptInfo::EngineContext ScriptManagerImpl::GetEngineContext() const
{
    return ScriptInfo::EngineContext{::GetClass(this)};
}

// Each call creates another handler, whose reference passes to the caller.
IScriptRequestHandler* ScriptManagerImpl::QueryRequestHandler() const
{
    return MakeScriptRequestHandler(GetEngineContext());
}

int32 ScriptObjectImpl::GetScriptingID(const ScriptInfo::EngineContext& context) const
{
    return ScriptingIDOf(this, context);
}

int32 ScriptingIDOf(const IPMUnknown* object, const ScriptInfo::EngineContext& context)
{
    const Boss* boss = Boss::FromInterface(object);
    Database* database = boss ? boss->GetDataBase() : nullptr;
    // Returns 0 when there is no valid ID to give. The open check must come before the database is
    // asked for its root or kind.
    if (!context.IsValid() || !database || !Database::IsOpen(database))
        return 0;
    // The root of a document database stands for the document and uses the database's serial,
    // because UIDs are unique only within one database.
    if (boss->GetUID() == database->GetRootUID() &&
        database->GetDataBaseKind() == IDataBase::kDocumentDataBase)
        return database->GetScriptingSerial();
    return static_cast<int32>(boss->GetUID().Get());
}
} // namespace Host
