/*
 * Turns one line of scenario text into an action on the running host and prints the result. A line
 * is split into words, kept values are put into them, and the words are offered to the command
 * sets in table order; the built-in commands are tried when no set takes the line. The built-ins
 * work through the current runtime and act on its documents, session workspace and idle loop. A
 * refused command goes through one place that prints the reason and adds to the failure count.
 */
#include "ScenarioRunner.h"

#include <cerrno>
#include <cstdlib>
#include <ostream>

#include "ErrorUtils.h"
#include "HostRuntime.h"
#include "ICommandProcessor.h"
#include "IK2ServiceProvider.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "database/Database.h"
#include "idle/IdleLoop.h"
#include "objects/Boss.h"
#include "objects/IDText.h"
#include "objects/ObjectModel.h"
#include "platform/Clock.h"
#include "plugins/PlugInManager.h"
#include "resources/HostSymbols.h"
#include "services/ServiceRegistry.h"
#include "session/DocumentManager.h"
#include "StoryScenarioCommands.h"
#include "SelectionScenarioCommands.h"
#include "CompanionScenarioCommands.h"
#include "UIScenarioCommands.h"

namespace
{
using Host::IDText;

std::string Named(IDKey key)
{
    const std::string name = Host::HostSymbols::NameOf(key);
    return name.empty() ? IDText(key.number) : IDText(key.number) + " " + name;
}

// A runtime must be current whenever a command or a listing runs, since the result is dereferenced
// at once.
Host::Runtime& Runtime()
{
    return *Host::Runtime::Current();
}

std::string DocumentName(Host::Database* document)
{
    return "\"" + document->GetName().GetUTF8String() + "\"";
}

// The plug-in facing command sets: each is asked in turn until one takes the line, and "help"
// lists theirs in the same order.
struct CommandSet
{
    UIScenarioCommands::Outcome (*run)(const std::vector<std::string>& words, std::ostream& out,
                                       std::string& problem);
    // The address of the set's text, not the text itself, so the table is built from constants
    // alone and "help" reads the string when asked.
    const char* const* help;
};

// Order matters: the first set that takes a line hides it from the sets below and from the
// built-in commands. A new set needs a row here to be run and to appear in "help".
const CommandSet kCommandSets[] = {
    {UIScenarioCommands::Run, &UIScenarioCommands::kHelp},
    {StoryScenarioCommands::Run, &StoryScenarioCommands::kHelp},
    {SelectionScenarioCommands::Run, &SelectionScenarioCommands::kHelp},
    {CompanionScenarioCommands::Run, &CompanionScenarioCommands::kHelp},
};
} // namespace

bool ScenarioRunner::Split(const std::string& line, std::vector<std::string>& words)
{
    // Old contents are dropped first. When a quote is not closed, the words before it stay in the
    // list, so callers must go by the result.
    words.clear();
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // A # starts a comment only where a word would begin: "echo a #b" gives echo and a, while
        // "echo a#b" keeps a#b whole.
        if (i >= line.size() || line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"')
        {
            // The text between the quotes is taken as it stands, with no escapes, so a quoted word
            // cannot hold a quote. Two quotes with nothing between them give an empty word.
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
                return false;
            // With the opening quote at 5 and the closing one at 9, this takes the 3 characters
            // from 6 to 8, and the scan goes on at 10.
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        }
        else
        {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

bool ScenarioRunner::Fail(const std::string& reason)
{
    // Counting here and returning false lets a command leave with return Fail(...) and keeps
    // Failures() in step with the error lines.
    ++fFailures;
    fOut << "error: " << reason << "\n";
    return false;
}

bool ScenarioRunner::Run(const std::string& line)
{
    std::vector<std::string> words;
    if (!Split(line, words))
        return Fail("a quote is not closed");
    // A blank or comment line succeeds without doing anything; past this test words[0] exists.
    if (words.empty())
        return true;
    UIScenarioCommands::SubstituteKeptValues(words);
    const std::string& command = words[0];
    const size_t arguments = words.size() - 1;
    Host::DocumentManager& documents = Runtime().Documents();
    std::string uiProblem;
    UIScenarioCommands::Outcome outcome = UIScenarioCommands::Outcome::kNotMine;
    for (const CommandSet& set : kCommandSets)
    {
        outcome = set.run(words, fOut, uiProblem);
        if (outcome != UIScenarioCommands::Outcome::kNotMine)
            break;
    }
    // kDone counts as success even where the set printed that the action itself failed, as "drop"
    // and "place" do; only kFailed adds to the failure count.
    switch (outcome)
    {
    case UIScenarioCommands::Outcome::kDone:
        return true;
    case UIScenarioCommands::Outcome::kFailed:
        return Fail(uiProblem);
    case UIScenarioCommands::Outcome::kNotMine:
        break;
    }

    if (command == "quit")
    {
        fFinished = true;
        return true;
    }
    if (command == "echo")
    {
        for (size_t i = 1; i < words.size(); ++i)
            fOut << (i > 1 ? " " : "") << words[i];
        fOut << "\n";
        return true;
    }
    if (command == "new" && arguments <= 1)
    {
        PMString name;
        if (arguments == 1)
            name.SetCString(words[1].c_str());
        Host::Database* document = documents.NewDocument(name);
        fOut << "document " << DocumentName(document) << " made\n";
        return true;
    }
    if (command == "open" && arguments == 1)
    {
        ErrorCode error = kSuccess;
        std::string problem;
        Host::Database* document = documents.OpenDocument(IDFile(words[1]), error, problem);
        if (!document)
            return Fail("cannot open the document: " + problem);
        fOut << "document " << DocumentName(document) << " opened from \"" << words[1] << "\" ("
             << document->CountUIDs() << " objects)\n";
        return true;
    }
    if (command == "save" && arguments <= 1)
    {
        Host::Database* document = documents.Front();
        if (!document)
            return Fail("no document to save");
        const IDFile file(arguments == 1 ? words[1] : std::string());
        ErrorCode error = kSuccess;
        std::string problem;
        // Without an argument a null file is passed, so no new path is given; the path printed
        // below is read back from the document after the save.
        if (!documents.SaveDocument(document, arguments == 1 ? &file : nullptr, error, problem))
            return Fail("cannot save the document: " + problem);
        fOut << "document " << DocumentName(document) << " saved to \""
             << document->GetSysFile()->GetUTF8Path() << "\"\n";
        return true;
    }
    if (command == "close" && arguments <= 1)
    {
        Host::Database* document = arguments == 1 ? documents.Find(words[1]) : documents.Front();
        if (!document)
            return Fail(arguments == 1 ? "no document \"" + words[1] + "\"" : "no document to close");
        // Taken before the close, because the document pointer is not to be used afterwards.
        const std::string name = DocumentName(document);
        documents.CloseDocument(document);
        fOut << "document " << name << " closed\n";
        return true;
    }
    if (command == "front" && arguments == 1)
    {
        Host::Database* document = documents.Find(words[1]);
        if (!document)
            return Fail("no document \"" + words[1] + "\"");
        documents.SetFront(document);
        fOut << "document " << DocumentName(document) << " is in front\n";
        return true;
    }
    if ((command == "suspend" || command == "resume") && arguments == 0)
    {
        Runtime().SetApplicationSuspended(command == "suspend");
        fOut << "application " << (command == "suspend" ? "suspended (257)" : "resumed (258)") << "\n";
        return true;
    }
    if (command == "idle" && arguments == 1)
    {
        // strtoull sets errno on overflow but does not clear it, so an older error would make a
        // good number fail.
        errno = 0;
        char* end = nullptr;
        const unsigned long long milliseconds = std::strtoull(words[1].c_str(), &end, 10);
        // *end catches trailing characters, as in "10ms". The minus sign is tested separately
        // because strtoull accepts it and wraps the value. The limit is 24 * 60 * 60 * 1000 =
        // 86400000, which is itself allowed.
        if (errno || !end || *end || words[1][0] == '-' || milliseconds > 86400000ull)
            return Fail("idle needs a number of milliseconds up to a day");
        Runtime().Idle().RunFor(milliseconds);
        fOut << "idled " << milliseconds << " ms\n";
        return true;
    }
    if ((command == "undo" || command == "redo") && arguments == 0)
    {
        // With no front document, undo and redo act on the session workspace.
        IDataBase* database =
            documents.Front() ? static_cast<IDataBase*>(documents.Front()) : Runtime().Workspace();
        InterfacePtr<ICommandProcessor> processor(Runtime().Session()->QueryCommandProcessor());
        const ErrorCode result = command == "undo" ? processor->Undo(database) : processor->Redo(database);
        if (result != kSuccess)
            return Fail("nothing to " + command);
        fOut << command << " done\n";
        return true;
    }
    if (command == "print" && arguments == 1)
        return Print(words[1]);
    if (command == "help")
    {
        // The set texts follow without separators, so each brings its own blanks and line breaks.
        fOut << "commands: new open save close front suspend resume idle undo redo print echo quit ";
        for (const CommandSet& set : kCommandSets)
            fOut << *set.help;
        fOut << "\n";
        return true;
    }
    // Quotes the line as it was written, not the words after substitution. Built-in commands with
    // a wrong argument count, such as "new a b", also land here.
    return Fail("not understood: " + line);
}

bool ScenarioRunner::Print(const std::string& what)
{
    if (what == "plugins")
        PrintPlugIns();
    else if (what == "registrations")
        PrintRegistrations();
    else if (what == "classes")
        PrintClasses();
    else if (what == "services")
        PrintServices();
    else if (what == "documents")
        PrintDocuments();
    else if (what == "workspace")
        PrintWorkspace();
    else if (what == "idle")
        PrintIdle();
    else if (what == "all")
    {
        PrintPlugIns();
        PrintRegistrations();
        PrintClasses();
        PrintServices();
        PrintWorkspace();
        PrintDocuments();
        PrintIdle();
    }
    else
        return Fail(
            "print what? (plugins, registrations, classes, services, documents, workspace, idle, all)");
    return true;
}

void ScenarioRunner::PrintPlugIns()
{
    const auto& plugIns = Runtime().PlugIns().PlugIns();
    fOut << "plug-ins: " << plugIns.size() << "\n";
    // The states are tested from strongest to weakest: a record that is both loaded and unloaded
    // shows as unloaded, and declined wins over both. The path is left out when empty.
    for (const Host::PlugInRecord& record : plugIns)
        fOut << "  " << IDText(record.id.Get()) << " \"" << record.name.GetUTF8String() << "\" "
             << record.version.GetUTF8String() << " "
             << (record.declined   ? "declined"
                 : record.unloaded ? "unloaded"
                 : record.loaded   ? "loaded"
                                   : "registered")
             << (record.libraryPath.empty() ? std::string() : " from \"" + record.libraryPath + "\"") << "\n";
}

void ScenarioRunner::PrintRegistrations()
{
    Host::ObjectModel& model = Runtime().Objects();
    // Goes by plug-in, in the order of the records, so a plug-in that registered nothing still
    // gets a line with 0.
    for (const Host::PlugInRecord& record : Runtime().PlugIns().PlugIns())
    {
        const std::vector<ImplementationID> ids = model.ImplementationsOf(record.id);
        fOut << "registrations of " << IDText(record.id.Get()) << ": " << ids.size() << ", "
             << model.CountPersistentImplementations(record.id) << " persistent\n";
        for (const ImplementationID id : ids)
        {
            const Host::RegisteredImplementation* registered = model.FindImplementation(id);
            fOut << "  " << IDText(id.Get()) << " size " << registered->node->size()
                 << (registered->node->readWrite ? " persistent" : "") << "\n";
        }
    }
}

void ScenarioRunner::PrintClasses()
{
    Host::ObjectModel& model = Runtime().Objects();
    for (const ClassID id : model.ClassesInOrder())
    {
        const Host::ClassDefinition* definition = model.FindClass(id);
        fOut << "class " << IDText(id.Get()) << " " << definition->name << " ("
             << IDText(definition->owner.Get()) << ")\n";
        // A contributor other than the class's owner means that another plug-in put the interface
        // on the class, and its id is shown.
        for (const Host::InterfaceBinding& binding : definition->interfaces)
            fOut << "  " << Named(IDKey(binding.interfaceID)) << " -> "
                 << Named(IDKey(binding.implementation))
                 << (binding.contributor != definition->owner
                         ? " (added by " + IDText(binding.contributor.Get()) + ")"
                         : std::string())
                 << "\n";
    }
}

void ScenarioRunner::PrintServices()
{
    const auto& entries = Runtime().Services().Entries();
    fOut << "services: " << entries.size() << "\n";
    for (const auto& entry : entries)
        fOut << "  " << Named(IDKey(entry.service)) << " by class " << IDText(entry.providerClass.Get())
             << "\n";
}

void ScenarioRunner::PrintDocuments()
{
    const auto& open = Runtime().Documents().Documents();
    fOut << "documents: " << open.size() << "\n";
    for (Host::Database* document : open)
    {
        InterfacePtr<ICommandProcessor> processor(Runtime().Session()->QueryCommandProcessor());
        fOut << "  " << DocumentName(document)
             << (document == Runtime().Documents().Front() ? " (front)" : "") << ": " << document->CountUIDs()
             << " objects, " << (document->IsModified() ? "modified" : "unmodified") << ", "
             << processor->CountUndoSteps(document) << " undo steps"
             << (document->GetSysFile() ? ", file \"" + document->GetSysFile()->GetUTF8Path() + "\""
                                        : std::string())
             << "\n";
    }
}

void ScenarioRunner::PrintWorkspace()
{
    Host::Database* workspace = Runtime().Workspace();
    fOut << "session workspace: " << workspace->CountUIDs() << " objects, "
         << (workspace->IsModified() ? "modified" : "unmodified")
         << (workspace->GetSysFile() ? ", file \"" + workspace->GetSysFile()->GetUTF8Path() + "\""
                                     : std::string())
         << "\n";
    // The interfaces are those of the root object's class, looked up in the object model; without
    // a root object the list is left out.
    if (Host::Boss* root = workspace->FindBoss(workspace->GetRootUID()))
        for (const Host::InterfaceBinding& binding : Runtime().Objects().AllInterfaces(root->GetClass()))
            fOut << "  " << Named(IDKey(binding.interfaceID)) << "\n";
}

void ScenarioRunner::PrintIdle()
{
    // Read once, so all tasks are measured against the same moment.
    const uint64 now = Platform::GetTickCount64();
    const auto tasks = Runtime().Idle().Tasks();
    fOut << "idle tasks: " << tasks.size() << (Platform::IsClockDriven() ? " (driven clock)" : "") << "\n";
    // The difference is unsigned, so an overdue task must not be subtracted: due 900 at now 1000
    // would wrap to a huge number, and 0 is shown instead. Due 1500 shows 500.
    for (const auto& task : tasks)
        fOut << "  " << task.name << " due in " << (task.due > now ? task.due - now : 0) << " ms\n";
}
