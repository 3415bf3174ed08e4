#pragma once
// What the concrete parts of the selection suite share: the import test on their selection
// object, their door to the core's utilities, and the place and merge-file calls that differ
// between parts only in where the database or the stories come from.
#include <vector>

#include "IImportFacility.h"
#include "InterfacePtr.h"
#include "UIDRef.h"
#include "UtilsBoss.h"
#include "WideString.h"
#include "model/IVeltroUtils.h"
#include "workflows/LinkedStoryPlace.h"

class IDFile;
class URI;

// The answer of a part to an operation it does not support.
constexpr ErrorCode kSuiteNotSupported = 1;

// A selection object can take a placed document when it carries the host's import facility and
// that facility can work. False when the object is nil or has no import facility.
inline bool16 SelectionCanImport(const IPMUnknown* selectionObject)
{
    if (!selectionObject)
        return kFalse;
    InterfacePtr<IImportFacility> facility(selectionObject, IID_IIMPORTFACILITY);
    return facility && facility->CanWork() ? kTrue : kFalse;
}

// The core's utilities, with a reference; nil before the core is loaded.
inline IVeltroUtils* QuerySuiteUtils()
{
    return static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS));
}

// The place into a database, its code unchanged; 1 without the utilities. A place that
// replaces the selected story (replacedStory, the story the host's import goes into; null when
// none) first keeps a linked story's text as its local snapshot for the merge, and places
// nothing when that fails.
inline ErrorCode ImportIntoDataBase(IDataBase* database, const URI& uri, bool16 createLink, bool16 replaceSelectedItem,
                                    int32 uiFlags, bool16 convertQuotes, bool16 applyCJKGrid,
                                    const UIDRef& replacedStory = UIDRef::gNull)
{
    InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
    if (!utils)
        return kSuiteNotSupported;
    if (replaceSelectedItem && !replacedStory.IsNull())
        if (const ErrorCode prepared = PrepareLinkedStoryForPlace(replacedStory, uri); prepared != kSuccess)
            return prepared;
    return utils->ImportRemoteDocument(uri, UIDRef(database, kInvalidUID), createLink, replaceSelectedItem, uiFlags,
                                       convertQuotes, applyCJKGrid);
}

// The merge files of each story in turn into the folder, stopping at the first non-zero code;
// 0 for no story.
ErrorCode DumpMergeFilesOfStories(const std::vector<UIDRef>& stories, const IDFile& folder);

class IVeltroUserData;

// The story as a new remote document: the document is the root of the story's database, the
// story its text model there. 1 when either is missing or without the utilities; otherwise
// the utilities' code. A nil URI takes the new document's URI nowhere.
ErrorCode ExportStoryOfSelection(const UIDRef& story, URI* newURI, const IVeltroUserData* userData,
                                 const WideString& name, const WideString& folder, bool16 createLink, int32 uiFlags);

// The first link of the story; an invalid reference for a story without links or no story.
UIDRef FirstLinkOfStory(const UIDRef& story);
