/*
 * Runs the scenario commands that act for a user at the screen: making a selection, holding
 * modifier keys, answering a folder chooser and dropping something on the layout, plus two
 * listings. Run checks the words and answers kNotMine for a line that belongs elsewhere or when
 * there is no runtime. Frame and story numbers are resolved against the front document at the time
 * of the command, and the UID found goes into a selection object that is handed to the current
 * selection. Problems go back as text with kFailed, for the caller to print.
 */
#include "SelectionScenarioCommands.h"

#include <ostream>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "HostRuntime.h"
#include "IDocument.h"
#include "ISession.h"
#include "IStoryContent.h"
#include "UtilsBoss.h"
#include "model/IVeltroUtils.h"
#include "ITextModel.h"
#include "StoryScenarioCommands.h"
#include "database/Database.h"
#include "dataexchange/HeadlessDataExchange.h"
#include "selection/SelectionManagerImpl.h"
#include "session/DocumentManager.h"
#include "selection/SelectionTargets.h"
#include "ui/FolderChooser.h"
#include "ui/HostUI.h"

namespace SelectionScenarioCommands
{
const char* const kHelp = " select hold choose-folder drop (print options | folder PATH)";

using UIScenarioCommands::Outcome;

namespace
{
const char* const kSelectUsage = "select none|frame N|text STORY POS LEN|table STORY";

// A whole number word, or -1.
int32 Count(const std::string& word)
{
    // Only digits pass, so a sign, a blank or an empty word gives -1. At most 8 digits are
    // allowed, which keeps the value at 99999999 or below: atoi cannot overflow, nor can the sum
    // of two such numbers in Select.
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                   word.size() < 9
               ? std::atoi(word.c_str())
               : -1;
}

// The front document's N-th text page item (from 1, in the order they were made).
UID FrontPageItem(const std::string& word, Host::Database*& document, std::string& problem)
{
    document = Host::Runtime::Current()->Documents().Front();
    // The comma expression sets the reason and yields the result in one statement, a form used for
    // failures throughout these commands.
    if (!document)
        return (problem = "no document", kInvalidUID);
    int32 wanted = Count(word);
    // wanted counts down, and only at items of the right class. With "2" and text page items at
    // positions 3 and 7, it drops to 1 at 3 and to 0 at 7, whose UID is returned. A wanted of 0 or
    // -1 skips the loop and ends in the error.
    for (int32 i = 0, count = document->CountUIDs(); wanted >= 1 && i < count; ++i)
        if (document->GetClass(document->GetNthUID(i)) == kTextPageItemBoss && --wanted == 0)
            return document->GetNthUID(i);
    return (problem = "no frame " + word, kInvalidUID);
}

bool HasTable(Host::Database* document, UID story)
{
    InterfacePtr<IStoryContent> content(document, story, IID_ISTORYCONTENT);
    const std::vector<StoryParagraph> none;
    const std::vector<StoryParagraph>& paragraphs = content ? content->GetParagraphs() : none;
    return std::any_of(paragraphs.begin(), paragraphs.end(), [](const StoryParagraph& p) { return p.table != nullptr; });
}

// "print options": the import options kept by the front document (in its workspace) and by the
// session, as the core reads them.
Outcome PrintOptions(std::ostream& out)
{
    InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
    // Counts as done, so a scenario that runs without the core plug-in does not gather a failure
    // here.
    if (!utils)
        return (out << "import options: no core\n", Outcome::kDone);
    const auto print = [&](const std::string& holderName, const UIDRef& workspace) {
        InterfacePtr<IPMUnknown> holder(workspace, IID_IWORKSPACE);
        std::string options;
        out << "import options of " << holderName << ": "
            << (holder && utils->GetStoredOptions(options, holder.get()) && !options.empty() ? options : "none")
            << "\n";
    };
    if (Host::Database* front = Host::Runtime::Current()->Documents().Front())
    {
        InterfacePtr<IDocument> document(front, front->GetRootUID(), IID_IDOCUMENT);
        if (document)
            print("the document \"" + document->GetName().GetUTF8String() + "\"", document->GetDocWorkSpace());
    }
    ISession* session = GetExecutionContextSession();
    print("the session", session ? session->GetWorkspaceRef() : UIDRef::gNull);
    return Outcome::kDone;
}

// "print folder PATH": the folder's entries by name, with the sizes of regular files.
Outcome PrintFolder(const std::string& path, std::ostream& out)
{
    std::error_code error;
    std::vector<std::pair<std::string, std::string>> entries;
    // The error_code form of the constructor does not throw on a missing folder: it sets error and
    // leaves an empty range, so the loop is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
    {
        // Kept apart from error, so that one entry whose type or size cannot be read does not make
        // the whole folder print as none.
        std::error_code sizeError;
        // is_regular_file follows links, so links are ruled out separately and get no size.
        const bool regular = entry.is_regular_file(sizeError) && !entry.is_symlink(sizeError);
        entries.emplace_back(entry.path().filename().string(),
                             regular ? " (" + std::to_string(entry.file_size(sizeError)) + " bytes)" : "");
    }
    if (error)
        return (out << "folder \"" << path << "\": none\n", Outcome::kDone);
    // Directory order is unspecified; sorting the pairs compares names first and makes the listing
    // repeatable.
    std::sort(entries.begin(), entries.end());
    out << "folder \"" << path << "\": " << entries.size() << " entries\n";
    for (const auto& [name, size] : entries)
        out << "  " << name << size << "\n";
    return Outcome::kDone;
}

// "select frame N", "select text STORY POS LEN" (within the story's text) or "select table STORY"
// (a story holding a table): the selection becomes that one object.
Outcome Select(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    Host::SelectionManagerImpl* selection = Host::CurrentSelection();
    if (!selection)
        return (problem = "no selection", Outcome::kFailed);
    if (words.size() == 2 && words[1] == "none")
        return (selection->DeselectAll(), Outcome::kDone);
    Host::Database* document = nullptr;
    InterfacePtr<IPMUnknown> selected;
    if (words.size() == 3 && words[1] == "frame")
    {
        const UID item = FrontPageItem(words[2], document, problem);
        if (item == kInvalidUID)
            return Outcome::kFailed;
        UIDList items(document);
        items.Append(item);
        selected = Host::NewLayoutSelection(items);
    }
    else if ((words.size() == 5 && words[1] == "text") || (words.size() == 3 && words[1] == "table"))
    {
        const UID story = StoryScenarioCommands::FrontStory(words[2], document, problem);
        if (story == kInvalidUID)
            return Outcome::kFailed;
        if (words[1] == "table")
        {
            if (!HasTable(document, story))
                return (problem = "story " + words[2] + " holds no table", Outcome::kFailed);
            selected = Host::NewTableSelection(UIDRef(document, story));
        }
        else
        {
            InterfacePtr<ITextModel> text(document, story, IID_ITEXTMODEL);
            const int32 start = Count(words[3]), length = Count(words[4]);
            // The range may end exactly at the text's length. For a length of 10, 8 and 2 pass, 8
            // and 3 fail, and 10 and 0 give an empty range at the end. Words that are not numbers
            // arrive as -1 and fail here too.
            if (!text || start < 0 || length < 0 || start + length > text->GetLength())
                return (problem = "no such range in story " + words[2], Outcome::kFailed);
            selected = Host::NewTextSelection(UIDRef(document, story), start, length);
        }
    }
    else
        return (problem = kSelectUsage, Outcome::kFailed);
    if (!selected)
        return (problem = "the selection could not be made", Outcome::kFailed);
    std::vector<InterfacePtr<IPMUnknown>> objects;
    objects.push_back(std::move(selected));
    selection->Select(std::move(objects));
    out << "selected " << words[1] << " " << words[2] << "\n";
    return Outcome::kDone;
}
} // namespace

Outcome Run(const std::vector<std::string>& words, std::ostream& out, std::string& problem)
{
    if (words.empty())
        return Outcome::kNotMine;
    const std::string& command = words[0];
    Host::Runtime* runtime = Host::Runtime::Current();
    if (!runtime)
        return Outcome::kNotMine;
    // Every "select" line is taken here, so a wrong form gets the usage text. The print forms are
    // matched exactly instead, because other "print" lines belong to other commands.
    if (command == "select")
        return Select(words, out, problem);
    if (command == "print" && words.size() == 2 && words[1] == "options")
        return PrintOptions(out);
    if (command == "print" && words.size() == 3 && words[1] == "folder")
        return PrintFolder(words[2], out);
    if (command == "hold")
    {
        if (words.size() != 2 || (words[1] != "shift" && words[1] != "alt" && words[1] != "none"))
            return (problem = "hold shift|alt|none", Outcome::kFailed);
        // Both keys are set in one call, so "hold shift" also lets go of alt, and "hold none" lets
        // go of both.
        runtime->UI().SetModifierKeys(words[1] == "shift", words[1] == "alt");
        return Outcome::kDone;
    }
    if (command == "choose-folder")
    {
        if (words.size() != 2)
            return (problem = "choose-folder PATH|cancel", Outcome::kFailed);
        // The user may make the folder in the chooser.
        std::error_code error;
        if (words[1] != "cancel")
            std::filesystem::create_directories(words[1], error);
        // An empty path stands for a cancel. A folder really named cancel needs another spelling,
        // such as ./cancel.
        Host::QueueFolderChoice(words[1] == "cancel" ? std::string() : words[1]);
        return Outcome::kDone;
    }
    if (command == "drop")
    {
        const bool alt = words.size() == 4 && words[3] == "alt";
        // Three words pass, and four only when the last is alt, so text with blanks must be
        // quoted. The count is tested first, so words[1] is read only when it exists.
        if ((words.size() != 3 && !alt) || (words[1] != "file" && words[1] != "url" && words[1] != "text"))
            return (problem = "drop file PATH|url TEXT|text TEXT [alt]", Outcome::kFailed);
        Host::DragPayload payload;
        if (words[1] == "file")
            payload.files.push_back(words[2]);
        else if (words[1] == "url")
            payload.url = words[2];
        else
            payload.text = words[2];
        const ErrorCode result = Host::DropOnLayout(payload, alt);
        out << "drop " << (result == kSuccess ? "done" : "failed") << "\n";
        return Outcome::kDone;
    }
    return Outcome::kNotMine;
}
} // namespace SelectionScenarioCommands
