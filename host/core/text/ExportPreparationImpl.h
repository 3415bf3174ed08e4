#pragma once
#include "CPMUnknown.h"
#include "IDocumentUtils.h"
#include "IExportPreparation.h"
#include "IScriptEngine.h"

namespace Host
{
class ObjectModel;

// The host's export preparation: stories and nested stories carry 620, 46598 and 46650; the
// document utilities (46628) hand out an object's preparation for requests of the export's
// scripting client (kExportScriptManagerBoss), whose engine (30472) speaks version 8.

class ExportPreparationImpl final : public CPMUnknown<IExportPreparation>
{
public:
    explicit ExportPreparationImpl(IPMUnknown* boss) : CPMUnknown<IExportPreparation>(boss) {}
};

class ExportPreparationClassImpl final : public CPMUnknown<IExportPreparationClass>
{
public:
    explicit ExportPreparationClassImpl(IPMUnknown* boss) : CPMUnknown<IExportPreparationClass>(boss) {}
};

// Not persistent: a story read again is prepared again. Prepared means: the text model's three
// change counters as they were at the preparation.
class ExportPreparationObjectImpl final : public CPMUnknown<IExportPreparationObject>
{
public:
    explicit ExportPreparationObjectImpl(IPMUnknown* boss) : CPMUnknown<IExportPreparationObject>(boss) {}

    void Prepare(IPMUnknown* object, int32 depth) override;
    IPMUnknown* QueryPrepared() const override;

private:
    // The counters now; false without a text model.
    bool Counters(int32 (&out)[3]) const;

    bool fPrepared = false;
    int32 fCounters[3] = {0, 0, 0};
};

class DocumentUtilsImpl final : public CPMUnknown<IDocumentUtils>
{
public:
    explicit DocumentUtilsImpl(IPMUnknown* boss) : CPMUnknown<IDocumentUtils>(boss) {}

    IPMUnknown* QueryExportPreparation(const ScriptInfo::RequestContext& context, IPMUnknown* object) override;
};

class ScriptEngineImpl final : public CPMUnknown<IScriptEngine>
{
public:
    explicit ScriptEngineImpl(IPMUnknown* boss) : CPMUnknown<IScriptEngine>(boss) {}

    ScriptInfo::EngineContext GetEngineContext() const override;
    int32 GetVersion() const override { return 8; }
};

// These, the owned items and notes: their implementations, the note, nested-story and export
// script manager classes, and the interfaces on the story classes (the nested story's included)
// and the utilities object. The story classes must be defined first.
void RegisterHostStoryExportObjects(ObjectModel& model);
} // namespace Host
