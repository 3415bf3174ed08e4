/*
 * Keeps a companion PDF's ID and URL on a story as two script labels, and moves them between
 * stories. Reading goes through the story's script interface, writing through the host's script
 * utilities. The ID decides whether a record exists: without it nothing is copied or cleared.
 */
#include "workflows/CompanionPDFLabels.h"

#include <utility>
#include <vector>

#include "IScript.h"
#include "IScriptContextUtils.h"
#include "IScriptUtils.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

const char* const kCompanionPDFIDLabel = "1399PDFID";
const char* const kCompanionPDFURLLabel = "1399PDFURL";

namespace
{
PMString Untranslatable(const std::string& text)
{
    PMString out(text.c_str());
    out.SetTranslatable(kFalse);
    return out;
}
} // namespace

std::string ReadCompanionPDFLabel(const UIDRef& story, const char* key)
{
    InterfacePtr<IScript> script(story, IID_ISCRIPT);
    return script ? script->GetLabel(Untranslatable(key)).GetUTF8String() : std::string();
}

bool WriteCompanionPDFLabels(const UIDRef& story, const std::string& companionID, const std::string& url)
{
    InterfacePtr<IScriptUtils> scripting(static_cast<IScriptUtils*>(UtilsBoss::QueryUtils(IID_ISCRIPTUTILS)));
    InterfacePtr<IScriptContextUtils> contexts(
        static_cast<IScriptContextUtils*>(UtilsBoss::QueryUtils(IID_ISCRIPTCONTEXTUTILS)));
    // Asking for the script interface makes a story that is no script object fail here, before a
    // request is made.
    InterfacePtr<IPMUnknown> object(story, IID_ISCRIPT);
    if (!scripting || !contexts || !object)
        return false;
    const std::vector<std::pair<PMString, PMString>> labels = {
        {Untranslatable(kCompanionPDFIDLabel), Untranslatable(companionID)},
        {Untranslatable(kCompanionPDFURLLabel), Untranslatable(url)}};
    return scripting->SetScriptLabels(contexts->GetDefaultEngineContext(), object.get(), labels) == kSuccess;
}

void CopyCompanionPDFLabels(const UIDRef& destination, const UIDRef& source, bool clear)
{
    const std::string id = ReadCompanionPDFLabel(source, kCompanionPDFIDLabel);
    // Returning here also skips the clearing, so a source with a URL but no ID keeps that URL.
    if (id.empty())
        return;
    // The URL is read from the source while its labels still exist; clearing has to stay after
    // this step.
    if (!destination.IsNull())
        static_cast<void>(
            WriteCompanionPDFLabels(destination, id, ReadCompanionPDFLabel(source, kCompanionPDFURLLabel)));
    if (clear)
        static_cast<void>(WriteCompanionPDFLabels(source, std::string(), std::string()));
}
