/*
 * Answers which place, merge-file and import-options menu items are enabled and carries out the
 * last two. The state functions query only the suite passed to them, so the caller gets it first
 * with QueryContextSuite and keeps it alive meanwhile. Carrying out an action is a chain of early
 * returns: ask the user, stop if nothing was chosen, then change something. No state is held
 * between calls.
 */
#include "ui/VTUIPlaceActions.h"

#include <string>

#include "FolderChooser.h"
#include "HostUIIDs.h"
#include "IActiveContext.h"
#include "IDFile.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ISelectionManager.h"
#include "InterfacePtr.h"
#include "model/IVeltroSuite.h"
#include "model/IVeltroUtils.h"
#include "ui/VTUICoreAccess.h"

namespace
{
constexpr const char* kImportOptionsTitleKey = "13EDmEIO";
constexpr const char* kDocumentImportOptionsTitleKey = "13EDmBIO";
constexpr const char* kDefaultDocumentImportOptionsTitleKey = "13EDmDIO";
constexpr const char* kDefaultImportOptionsTitleKey = "13EDmNIO";
constexpr const char* kChooseFolderTitle = "Choose a Folder";
constexpr const char* kOptionsDialogMethod = "getDialogSelection";

int16 Enabled(bool enabled)
{
    return enabled ? kEnabledAction : kDisabled_Unselected;
}

// The open document of the file the widget stands for. Widgets stand for files only in the
// host's Links panel, which the stand-in does not have yet: none is found.
IDocument* FindOpenDocumentForFile(const IPMUnknown* widget)
{
    (void)widget;
    return nil;
}
} // namespace

// The reference that QueryInterface adds goes to the caller, who must release it, as the
// InterfacePtr in DumpMergeFilesIntoChosenFolder does. The selection manager's own reference ends
// here.
IVeltroSuite* QueryContextSuite(const IActiveContext* context)
{
    InterfacePtr<ISelectionManager> selection(context, IID_ISELECTIONMANAGER);
    return selection ? static_cast<IVeltroSuite*>(selection->QueryInterface(IID_IVELTROSUITE)) : nil;
}

int16 PlaceActionState(bool versionMismatch, const IVeltroSuite* suite)
{
    return Enabled(!versionMismatch && suite && suite->CanImport());
}

int16 DumpMergeFilesActionState(bool versionMismatch, const IVeltroSuite* suite)
{
    return Enabled(!versionMismatch && suite && suite->CanDumpMergeFiles());
}

// The general title goes in first, so a nil suite still leaves a text. A suite in the default
// context with a document gives "13EDmDIO", without one "13EDmNIO". A version mismatch keeps that
// title but disables the item.
int16 ImportOptionsActionState(bool versionMismatch, const IVeltroSuite* suite, const IActiveContext* context,
                               const IPMUnknown* widget, PMString& title)
{
    title.SetKey(kImportOptionsTitleKey);
    const bool found = !versionMismatch && FindOpenDocumentForFile(widget);
    const bool defaults = suite && suite->IsDefaultContext();
    if (found)
        title.SetKey(kDocumentImportOptionsTitleKey);
    else if (defaults)
        title.SetKey(context && context->GetContextDocument() ? kDefaultDocumentImportOptionsTitleKey
                                                              : kDefaultImportOptionsTitleKey);
    return Enabled(!versionMismatch && (found || defaults));
}

void DumpMergeFilesIntoChosenFolder(const IActiveContext* context)
{
    IDFile folder;
    PMString title(kChooseFolderTitle);
    // The title is finished text, not a string key, so the host must not look it up.
    title.SetTranslatable(kFalse);
    if (!ChooseFolder(title, folder))
        return;
    // The chooser may have let other work run: the selection is asked for again.
    InterfacePtr<IVeltroSuite> suite(QueryContextSuite(context));
    if (suite)
        (void)suite->DumpMergeFiles(folder); // its outcome is the global error
}

// Reading and storing test found and suite in the same order, so edited options return to the
// place they were read from.
void EditImportOptions(const IVeltroSuite* suite, const IActiveContext* context, const IPMUnknown* widget)
{
    InterfacePtr<IVeltroUtils> utils(QueryVeltroUtils());
    if (!utils)
        return;
    IDocument* contextDocument = context ? context->GetContextDocument() : nil;
    IDocument* found = FindOpenDocumentForFile(widget);
    std::string options;
    std::string documentInfo;
    if (found)
        utils->GetStoredOptions(options, found);
    else if (suite)
        suite->GetOptions(options);
    // Covers a source that holds no options as well as having no source, so the script starts from
    // the defaults.
    if (options.empty())
        utils->GetDefaultOptions(options, contextDocument);
    // A false result ends here with nothing stored, and the earlier options stay in force.
    if (!utils->RunOptionsScriptAgent(options, documentInfo, contextDocument, nil, kOptionsDialogMethod))
        return;
    // Outcomes go to the global error.
    if (found)
        (void)utils->StoreOptions(::GetUIDRef(found), options, kFalse);
    else if (suite)
        (void)suite->StoreOptions(options);
}
