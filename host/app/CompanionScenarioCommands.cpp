/*
 * Matches a scenario line, already split into words, against four commands and runs the one that
 * fits. Run checks the word count and the leading words, so the handlers index their words without
 * testing again, and it answers kNotMine for anything else. A handler returns kFailed with a
 * problem text when it cannot get as far as running its command. Once the core has been called, an
 * error from it is printed as part of the output and the outcome is still kDone, so a scenario can
 * show an expected failure.
 */
#include "CompanionScenarioCommands.h"

#include <ostream>

#include "CmdUtils.h"
#include "HostRuntime.h"
#include "ICommand.h"
#include "IDocument.h"
#include "InterfacePtr.h"
#include "PreferenceUtils.h"
#include "StoryScenarioCommands.h"
#include "UIDList.h"
#include "UtilsBoss.h"
#include "database/Database.h"
#include "model/IVeltroPreferences.h"
#include "model/IVeltroUtils.h"
#include "objects/IDText.h"
#include "pdf/PDFExportCmd.h"
#include "session/DocumentManager.h"
#include "text/ScriptLabelsImpl.h"

namespace CompanionScenarioCommands
{
namespace
{
using UIScenarioCommands::Outcome;

// Codes from 0 to 255 are printed as plain decimals, so 3 gives "3". Larger ones, from 256 up, are
// treated as IDs and go through IDText, as do negative ones after conversion to unsigned.
std::string CodeText(ErrorCode code)
{
    return code >= 0 && code < 256 ? std::to_string(code) : Host::IDText(static_cast<uint32>(code));
}

// FrontStory turns the story number into a UID and sets the database it belongs to; both are
// needed for the list handed to the utilities.
Outcome Companion(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    Host::Database* document = nullptr;
    const UID story = StoryScenarioCommands::FrontStory(words[2], document, problem);
    if (story == kInvalidUID)
        return Outcome::kFailed;
    InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
    if (!utils)
        return (problem = "the core plug-in's utilities are missing", Outcome::kFailed);
    UIDList stories(document);
    stories.Append(story);
    // Run lets only "export" and "open" through, so everything that is not "export" here is
    // "open".
    const ErrorCode result =
        words[1] == "export" ? utils->ExportCompanionPDFs(stories, 0) : utils->OpenCompanionPDFs(stories);
    out << "companion " << words[1] << " of story " << words[2] << ": "
        << (result == kSuccess ? std::string("done") : "failed (" + CodeText(result) + ")") << "\n";
    return Outcome::kDone;
}

// Changes a preference the way the command expects: copy the stored set into the command's own
// interface, alter one value there, then process the command on the workspace. The stored
// interface is only read here.
Outcome Prefs(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    UIDRef workspace;
    if (words[1] == "doc")
    {
        Host::Database* front = Host::Runtime::Current()->Documents().Front();
        // With no front document the UID is kInvalidUID, which avoids calling GetRootUID through a
        // null pointer; the test below then reports the missing document.
        InterfacePtr<IDocument> document(front, front ? front->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
        if (!document)
            return (problem = "no document", Outcome::kFailed);
        workspace = document->GetDocWorkSpace();
    }
    else
    {
        Host::Database* session = Host::Runtime::Current()->Workspace();
        workspace = UIDRef(session, session ? session->GetRootUID() : kInvalidUID);
    }
    InterfacePtr<IVeltroPreferences> stored(workspace, IID_IVELTROPREFERENCES);
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kVTSetPreferencesCmdBoss));
    InterfacePtr<IVeltroPreferences> values(command, IID_IVELTROPREFERENCES);
    if (!stored || !values)
        return (problem = "the core's preferences are missing", Outcome::kFailed);
    // Must come before the setters, which it would otherwise overwrite. Without it the command
    // would carry unset values for the preferences not named on this line.
    values->CopyFrom(stored);
    const std::string& key = words[2];
    // Only the exact word "on" switches a preference on; any other word means off. pdf-preset
    // ignores this and takes the word itself as the name.
    const bool16 on = words[3] == "on" ? kTrue : kFalse;
    if (key == "pdf-preset")
        values->SetPDFPresetName(PMString(words[3].c_str()));
    else if (key == "pdf-all-pages")
        values->SetPDFAllPages(on);
    else if (key == "open-pdf")
        values->SetOpenPDFAfterUpload(on);
    else if (key == "pdf-after-upload")
        values->SetPDFAfterUpload(on);
    else if (key == "pdf-after-link-update")
        values->SetPDFAfterLinkUpdate(on);
    else if (key == "allow-upload")
        values->SetAllowUpload(on);
    else
        return (problem = "no preference " + key, Outcome::kFailed);
    // Reached only with a known key, so a misspelt one changes nothing. The item list tells the
    // command which workspace to write to, the document's or the session's.
    command->SetItemList(UIDList(workspace));
    const ErrorCode result = CmdUtils::ProcessCommand(command);
    out << "prefs " << words[1] << " " << key << " " << words[3] << ": "
        << (result == kSuccess ? std::string("set") : "failed (" + CodeText(result) + ")") << "\n";
    return Outcome::kDone;
}

// Shows an export that failed as well, with its code after the page count, followed by whatever
// pages were recorded.
void PrintPDF(std::ostream& out)
{
    const Host::PDFExportRecord* record = Host::LastPDFExport();
    if (!record)
    {
        out << "pdf: none exported\n";
        return;
    }
    out << "pdf \"" << record->title << "\": " << record->pages.size() << " page"
        << (record->pages.size() == 1 ? "" : "s");
    if (record->result != kSuccess)
        out << ", failed (" << CodeText(record->result) << ")";
    out << "\n";
    for (size_t i = 0; i < record->pages.size(); ++i)
    {
        const Host::PDFPageRecord& page = record->pages[i];
        // The first number is the position within the export, counted from 1, and the second is
        // the one stored in the record; the two can differ. Only the first and last lines are
        // quoted, which keeps the output short.
        out << "  page " << i + 1 << " (page " << page.page << "): " << page.lines.size() << " lines";
        if (!page.lines.empty())
            out << ", \"" << page.lines.front() << "\" to \"" << page.lines.back() << "\"";
        out << "\n";
    }
}

Outcome PrintLabels(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    Host::Database* document = nullptr;
    const UID story = StoryScenarioCommands::FrontStory(words[2], document, problem);
    if (story == kInvalidUID)
        return Outcome::kFailed;
    InterfacePtr<IScript> script(document, story, IID_ISCRIPT);
    // Labels() belongs to the host's own class and not to IScript, hence the cast. A story without
    // a script interface, or with another implementation, gives null and is reported as having 0
    // labels.
    const auto* labels = dynamic_cast<const Host::ScriptLabelsImpl*>(script.get());
    const size_t count = labels ? labels->Labels().size() : 0;
    out << "labels of story " << words[2] << ": " << count << "\n";
    for (size_t i = 0; labels && i < count; ++i)
    {
        auto it = std::next(labels->Labels().begin(), static_cast<std::ptrdiff_t>(i));
        // The value passes through MaskKeptValues first, so the printed text need not equal the
        // stored one.
        out << "  " << it->first << " = \"" << UIScenarioCommands::MaskKeptValues(it->second) << "\"\n";
    }
    return Outcome::kDone;
}
} // namespace

// The size is tested first in each condition, which keeps the indexing within the vector. The
// counts are exact: "print pdf" with a third word is kNotMine, not an error reported from here.
Outcome Run(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    if (words.size() == 3 && words[0] == "companion" && (words[1] == "export" || words[1] == "open"))
        return Companion(words, out, problem);
    if (words.size() == 4 && words[0] == "prefs" && (words[1] == "doc" || words[1] == "session"))
        return Prefs(words, out, problem);
    if (words.size() == 2 && words[0] == "print" && words[1] == "pdf")
        return (PrintPDF(out), Outcome::kDone);
    if (words.size() == 3 && words[0] == "print" && words[1] == "labels")
        return PrintLabels(words, out, problem);
    return Outcome::kNotMine;
}

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what lets other files link to this one. The keys listed must be kept in step with
// the chain in Prefs.
const char* const kHelp = "  companion export|open N    the N-th story's companion PDF: export and upload, or open\n"
                          "  prefs doc|session KEY V    a core preference: pdf-preset NAME, pdf-all-pages,\n"
                          "                             open-pdf, pdf-after-upload, pdf-after-link-update,\n"
                          "                             allow-upload (on|off)\n"
                          "  print pdf                  what the last PDF export wrote, page by page\n"
                          "  print labels N             the N-th story's script labels\n";
} // namespace CompanionScenarioCommands
