/*
 * Finds the pages on which the given stories and page items lie and has the host export them as
 * PDF. PagesOfItems makes the page list, then ExportStoryFramesToPDF fills the command's data
 * interfaces from the arguments and the session's preferences. The settings must all be in place
 * before the command is processed, since that call does the export.
 */
#include "workflows/ExportStoryFramesToPDF.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "ICommand.h"
#include "IDataBase.h"
#include "IFrameList.h"
#include "IOutputFileData.h"
#include "IPDFExportPrefs.h"
#include "IPDFPagesData.h"
#include "IPDFSessionPrefs.h"
#include "IPage.h"
#include "IPageItemUtils.h"
#include "IPageList.h"
#include "IPageOfItemUtils.h"
#include "ITextModel.h"
#include "IUIFlagData.h"
#include "InterfacePtr.h"
#include "PreferenceUtils.h"
#include "UIDList.h"
#include "UtilsBoss.h"

namespace
{
// Takes a UID only if it opens as a page and is not yet listed, so items that give no page drop
// out. Frames on pages 7, 7 and 8 leave 7 and 8.
void KeepPage(IDataBase* database, UID page, UIDList& pages)
{
    InterfacePtr<IPage> isPage(database, page, IID_IPAGE);
    if (isPage && !pages.Contains(page))
        pages.Append(page);
}

UIDList PagesOfItems(const UIDList& items, const IPageList* list, bool allPages)
{
    IDataBase* database = items.GetDataBase();
    UIDList pages(database);
    // The page list is already in document order, so this path needs no sorting; without a page
    // list the result is empty.
    if (allPages)
    {
        for (int32 i = 0, count = list ? list->GetPageCount() : 0; i < count; ++i)
            pages.Append(list->GetNthPageUID(i));
        return pages;
    }
    InterfacePtr<IPageItemUtils> frames(static_cast<IPageItemUtils*>(UtilsBoss::QueryUtils(IID_IPAGEITEMUTILS)));
    InterfacePtr<IPageOfItemUtils> places(
        static_cast<IPageOfItemUtils*>(UtilsBoss::QueryUtils(IID_IPAGEOFITEMUTILS)));
    if (!frames || !places)
        return pages;
    for (int32 i = 0; i < items.Length(); ++i)
    {
        // Having a text model is what marks an item as a story; anything else is treated as a page
        // item and asked for its own page.
        InterfacePtr<ITextModel> story(items.GetRef(i), IID_ITEXTMODEL);
        if (!story)
        {
            KeepPage(database, places->GetPageOfItem(items.GetRef(i), 0), pages);
            continue;
        }
        InterfacePtr<IFrameList> thread(items.GetRef(i), IID_IFRAMELIST);
        for (int32 n = 0, count = thread ? thread->GetFrameCount() : 0; n < count; ++n)
        {
            // A frame of the thread is not itself the page item, so it is first mapped to the item
            // that shows it, and that item is asked for its page.
            const UID pageItem = frames->GetPageItemOfFrame(UIDRef(database, thread->GetNthFrameUID(n)));
            KeepPage(database, places->GetPageOfItem(UIDRef(database, pageItem), 0), pages);
        }
    }
    // So far the pages stand in the order of the items and their frames: a thread running from
    // page 5 back to page 2 gives 5, 2 until sorted.
    if (list)
        list->SortPages(pages, 1);
    return pages;
}
} // namespace

ErrorCode ExportStoryFramesToPDF(const IDFile& file, const UIDList& items, const IPDFExportPrefs* preset,
                                 bool allPages)
{
    IDataBase* database = items.GetDataBase();
    InterfacePtr<IPageList> list(database, database ? database->GetRootUID() : kInvalidUID, IID_IPAGELIST);
    const UIDList pages = PagesOfItems(items, list.get(), allPages);

    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kPDFExportCmdBoss));
    InterfacePtr<IOutputFileData> output(command, IID_IOUTPUTFILEDATA);
    InterfacePtr<IUIFlagData> ui(command, IID_IUIFLAGDATA);
    InterfacePtr<IPDFExportPrefs> settings(command, IID_IPDFEXPORTPREFS);
    InterfacePtr<IPDFSessionPrefs> sessionSettings(command, IID_IPDFSESSIONPREFS);
    InterfacePtr<IPDFPagesData> pagesData(command, IID_IPDFPAGESDATA);
    // Tested together before the first setting, so a command that lacks one of its parts is never
    // processed.
    if (!command || !output || !ui || !settings || !sessionSettings || !pagesData)
        return kFailure;
    output->SetFile(file);
    ui->SetFlag(0);
    InterfacePtr<IPDFExportPrefs> sessionExport(QuerySessionPreferences<IPDFExportPrefs>());
    settings->CopyPrefs(preset ? preset : sessionExport.get());
    // Must follow CopyPrefs, which would otherwise overwrite the 0 with the value of the preset or
    // the session.
    settings->SetViewAfterExport(0);
    InterfacePtr<IPDFSessionPrefs> session(QuerySessionPreferences<IPDFSessionPrefs>());
    sessionSettings->CopyPrefs(session.get());
    pagesData->SetPages(pages, 0);
    // The code is kept before the global error is cleared, as it is then the caller's only sign of
    // a failure.
    const ErrorCode result = CmdUtils::ProcessCommand(command);
    ErrorUtils::PMClearGlobalError();
    return result;
}
