/*
 * Walks a story's hyperlink sources, picks the hyperlinks whose destination is missing or out of
 * date, and has the host update them one at a time. The collecting pass finishes before the first
 * update, so the list is fixed while the host changes the document. The update loop shows a
 * progress step per hyperlink and stops early when the user cancels.
 */
#include "workflows/HyperlinkDestinations.h"

#include <exception>

#include "CAlert.h"
#include "ErrorUtils.h"
#include "IHyperlink.h"
#include "IHyperlinkSource.h"
#include "IHyperlinkUtils.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "ProgressBars.h"
#include "StringUtils.h"
#include "UtilsBoss.h"
#include "workflows/HyperlinkFacade.h"

bool CollectHyperlinksToUpdate(UIDList& hyperlinks, const UIDRef& story)
{
    // Set before the first return, so a false answer leaves an empty list bound to the story's
    // database.
    hyperlinks = UIDList(story.GetDataBase());
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    Utils<IHyperlinkUtils> utils;
    if (!text || !utils)
        return false;
    UIDList sources(story.GetDataBase());
    if (!utils->GetHyperlinkSources(text.get(), nil, text->TotalLength(), sources))
        return false;
    for (int32 i = 0; i < sources.Length(); ++i)
    {
        InterfacePtr<IHyperlinkSource> source(sources.GetRef(i), IID_IHYPERLINKSOURCE);
        InterfacePtr<IHyperlink> hyperlink(story.GetDataBase(), source ? source->GetHyperlink() : kInvalidUID,
                                           IID_IHYPERLINK);
        if (hyperlink && hyperlink->HasDestination() &&
            (hyperlink->IsDestinationMissing() || hyperlink->IsDestinationOutOfDate()))
            hyperlinks.Append(source->GetHyperlink());
    }
    return !hyperlinks.IsEmpty();
}

namespace
{
// An unreadable name gives an empty string, so it costs only the label in the bar and not the
// update.
PMString NameOf(const IHyperlink* hyperlink)
{
    try
    {
        return hyperlink->GetName();
    }
    catch (const std::exception&)
    {
        return PMString();
    }
}
} // namespace

ErrorCode UpdateHyperlinkDestinations(const UIDRef& story)
{
    UIDList hyperlinks;
    if (!CollectHyperlinksToUpdate(hyperlinks, story))
        return kSuccess;
    PMString title("Update Hyperlink Destinations");
    title.SetTranslatable(kFalse);
    TaskProgressBar bar(title, hyperlinks.Length(), kFalse, kTrue);
    ErrorCode result = kSuccess;
    for (int32 i = 0; i < hyperlinks.Length() && result == kSuccess; ++i)
    {
        InterfacePtr<IHyperlink> hyperlink(hyperlinks.GetRef(i), IID_IHYPERLINK);
        if (hyperlink)
        {
            PMString name = NameOf(hyperlink.get());
            name.SetTranslatable(kFalse);
            PMString task("Updating hyperlink '^1'");
            StringUtils::ReplaceStringParameters(&task, name);
            task.SetTranslatable(kFalse);
            bar.DoTask(task, 1);
            const bool16 alerts = CAlert::GetShowAlerts();
            CAlert::SetShowAlerts(kFalse);
            if (Facade::IHyperlinkFacade* facade = GetHyperlinkFacade())
            {
                UIDList one(story.GetDataBase());
                // A list of one keeps a failure to this hyperlink; the error is then cleared and
                // the loop goes on.
                one.Append(hyperlinks.At(i));
                if (facade->UpdateDestinations(one, 1) != kSuccess)
                    ErrorUtils::PMClearGlobalError();
            }
            // Also called when Get gave nil, since that use was counted all the same.
            ReleaseHyperlinkFacade();
            CAlert::SetShowAlerts(alerts);
        }
        // Asked after the update, so the hyperlink just handled stays updated and a cancel on the
        // last one still gives kCancel.
        if (bar.WasCancelled(kFalse))
            result = kCancel;
    }
    return result;
}
