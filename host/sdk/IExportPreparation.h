#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// An object's part in the host's export (620): objects that carry it take part in exports.
class IExportPreparation : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IEXPORTPREPARATION;
};

// Objects of a class that is prepared before an export (46598): stories and nested stories.
class IExportPreparationClass : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IEXPORTPREPARATIONCLASS;
};

// An object's export preparation (46650): what the export reads of the object's text is made
// ready and kept until the text changes.
class IExportPreparationObject : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IEXPORTPREPARATIONOBJECT;

    // Prepares the object at that depth (1: its own text; anything below 1 prepares nothing).
    // An object other than the one carrying the interface is left alone.
    virtual void Prepare(IPMUnknown* object, int32 depth) = 0; // 3
    // The prepared object, with a reference; nil when it was never prepared or its text changed
    // since (any of the text model's counters moved).
    virtual IPMUnknown* QueryPrepared() const = 0; // 4
};
