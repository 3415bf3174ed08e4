/*
 * Carries out the calls that the selection's parts share once they have found their stories, by
 * turning a story reference into what the metadata, link and utility functions need.
 */
#include "workflows/SuitePartCalls.h"

#include "IDataBase.h"
#include "IDocument.h"
#include "ITextModel.h"
#include "URI.h"
#include "workflows/StoryLinks.h"
#include "workflows/StoryMetadata.h"

ErrorCode DumpMergeFilesOfStories(const std::vector<UIDRef>& stories, const IDFile& folder)
{
    for (const UIDRef& story : stories)
        if (const ErrorCode code = DumpMergeFiles(story, folder); code != kSuccess)
            return code;
    return kSuccess;
}

ErrorCode ExportStoryOfSelection(const UIDRef& story, URI* newURI, const IVeltroUserData* userData,
                                 const WideString& name, const WideString& folder, bool16 createLink, int32 uiFlags)
{
    IDataBase* database = story.GetDataBase();
    // A nil database leads to a nil document, so the one test below covers it.
    InterfacePtr<IDocument> document(database, database ? database->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
    if (!document || !model || !utils)
        return kSuiteNotSupported;
    return utils->ExportStoryAsNewDocument(newURI, document.get(), story,
                                           const_cast<IVeltroUserData*>(userData), name, folder, createLink, uiFlags);
}

UIDRef FirstLinkOfStory(const UIDRef& story)
{
    UIDList links(story.GetDataBase());
    // The tests run left to right: links are collected only for a valid story, and the first one
    // is read only after the collection answered true.
    if (!story.GetDataBase() || story.GetUID() == kInvalidUID || !CollectStoryLinks(story, &links))
        return UIDRef();
    return links.GetRef(0);
}
