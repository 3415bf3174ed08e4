#pragma once
// The import test that every concrete part of the selection suite shares: a selection object can
// take a placed document when it carries the host's import facility and that facility can work.
#include "IImportFacility.h"
#include "InterfacePtr.h"

// False when the object is nil or has no import facility.
inline bool16 SelectionCanImport(const IPMUnknown* selectionObject)
{
    if (!selectionObject)
        return kFalse;
    InterfacePtr<IImportFacility> facility(selectionObject, IID_IIMPORTFACILITY);
    return facility && facility->CanWork() ? kTrue : kFalse;
}
