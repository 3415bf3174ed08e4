/*
 * Turns a plug-in's JSON resource file into a PlugInResources structure, or into one message
 * saying what is wrong with it. ReadResourceFile loads the text, ParseResources parses the JSON,
 * and Parse walks the sections with small readers that each check one value. Those readers throw
 * Malformed with the place of the error, and ParseResources turns that into a false result, so a
 * caller deals only with a bool and a text. IDs may be given as numbers or as host symbols.
 */
#include "resources/ResourceFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "UnicodeSavvyString.h"
#include "resources/HostSymbols.h"

namespace Host
{
namespace
{
using Json = nlohmann::json;

// Carries an error message from any depth of the readers up to ParseResources; it does not leave
// this translation unit.
class Malformed
{
public:
    explicit Malformed(std::string what) : fWhat(std::move(what)) {}
    const std::string& What() const { return fWhat; }

private:
    std::string fWhat;
};

// Wording for error messages. Action and error codes are read through ReadNumber too and fall
// under the plain "ID".
const char* KindName(IDKind kind)
{
    switch (kind)
    {
    case IDKind::kPlugIn:
        return "plug-in ID";
    case IDKind::kImplementation:
        return "implementation ID";
    case IDKind::kClass:
        return "class ID";
    case IDKind::kInterface:
        return "interface ID";
    case IDKind::kResource:
        return "resource ID";
    default:
        return "ID";
    }
}

// Accepts a JSON number, a host symbol of the given kind, or digits in a text: "0x1F" gives 31 and
// "010" gives 10. Anything else throws, with where at the front of the message.
uint32 ReadNumber(const Json& value, IDKind kind, const std::string& where)
{
    if (value.is_number_unsigned())
    {
        const uint64 number = value.get<uint64>();
        // A number beyond 32 bits is not cut down; it leaves this branch and reaches the last
        // throw, as does a negative one.
        if (number <= 0xFFFFFFFFull)
            return static_cast<uint32>(number);
    }
    else if (value.is_string())
    {
        const std::string text = value.get<std::string>();
        uint32 number = 0;
        // A symbol of another kind is not found here and then fails as a number, so a class name
        // given for an interface is refused.
        if (HostSymbols::Find(kind, text, number))
            return number;
        // Decimal unless "0x" leads: a leading zero is no octal mark here.
        const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
        const std::string digits = hex ? text.substr(2) : text;
        // strtoull would skip leading blanks and accept a sign, turning "-1" into a huge number;
        // asking for a digit first shuts both out.
        if (!digits.empty() && std::isxdigit(static_cast<unsigned char>(digits[0])) &&
            (hex || std::isdigit(static_cast<unsigned char>(digits[0]))))
        {
            // strtoull reports overflow only through errno and does not reset it on success, so it
            // has to be cleared beforehand.
            errno = 0;
            char* end = nullptr;
            const unsigned long long parsed = std::strtoull(digits.c_str(), &end, hex ? 16 : 10);
            // end must be at the closing zero: "12a" parses as 12 but stops at the "a" and is
            // refused.
            if (errno == 0 && end && *end == '\0' && parsed <= 0xFFFFFFFFull)
                return static_cast<uint32>(parsed);
        }
        throw Malformed(where + ": \"" + text + "\" is no " + KindName(kind));
    }
    throw Malformed(where + ": a " + std::string(KindName(kind)) + " must be a number or a text");
}

// The ID type supplies its own kind, so the symbol lookup and the type returned cannot disagree.
template <class ID> ID ReadID(const Json& value, const std::string& where)
{
    return ID(ReadNumber(value, ID::kKind, where));
}

// For required members. The test has to come first, because operator[] on a const JSON object must
// not be given a missing key.
const Json& Member(const Json& object, const char* name, const std::string& where)
{
    if (!object.is_object() || !object.contains(name))
        throw Malformed(where + ": \"" + name + "\" is missing");
    return object[name];
}

std::string ReadText(const Json& value, const std::string& where)
{
    if (!value.is_string())
        throw Malformed(where + " must be a text");
    return value.get<std::string>();
}

// For optional lists: a missing one reads as empty, while one of the wrong type is an error.
const Json& ReadArray(const Json& object, const char* name, const std::string& where)
{
    // Static because a reference to it is returned; a local value would be gone by the time the
    // caller loops over it.
    static const Json empty = Json::array();
    if (!object.contains(name))
        return empty;
    const Json& value = object[name];
    if (!value.is_array())
        throw Malformed(where + ": \"" + name + "\" must be a list");
    return value;
}

std::vector<InterfaceBinding> ReadBindings(const Json& list, const std::string& where)
{
    if (!list.is_array())
        throw Malformed(where + ": \"interfaces\" must be a list");
    std::vector<InterfaceBinding> bindings;
    for (size_t i = 0; i < list.size(); ++i)
    {
        // Places are built up from the outside in, which gives messages such as: class 2 interface
        // 0: "implementation" is missing.
        const std::string here = where + " interface " + std::to_string(i);
        const Json& entry = list[i];
        InterfaceBinding binding;
        binding.interfaceID = ReadID<PMIID>(Member(entry, "interface", here), here + " \"interface\"");
        binding.implementation =
            ReadID<ImplementationID>(Member(entry, "implementation", here), here + " \"implementation\"");
        bindings.push_back(binding);
    }
    return bindings;
}

// Fills resources section by section and stops at the first error, leaving the earlier sections
// filled. Members it does not know are ignored.
void Parse(const Json& root, PlugInResources& resources)
{
    if (!root.is_object())
        throw Malformed("the file must hold one object");
    // The format may be left out, but if present it has to be the whole number 1; the text "1" and
    // the fraction 1.0 are both refused.
    if (root.contains("format") &&
        !(root["format"].is_number_unsigned() && root["format"].get<uint64>() == 1))
        throw Malformed("\"format\" must be 1");
    // Read before the classes, as each class definition takes the plug-in's ID as its owner.
    const Json& plugin = Member(root, "plugin", "the file");
    resources.id = ReadID<PluginID>(Member(plugin, "id", "\"plugin\""), "\"plugin\" \"id\"");
    if (!resources.id.IsValid())
        throw Malformed("\"plugin\" \"id\" must not be 0");
    resources.name = ReadText(Member(plugin, "name", "\"plugin\""), "\"plugin\" \"name\"");
    resources.version = ReadText(Member(plugin, "version", "\"plugin\""), "\"plugin\" \"version\"");
    if (resources.name.empty() || resources.name.find('/') != std::string::npos)
        throw Malformed("\"plugin\" \"name\" must be a non-empty name without '/'");

    const Json& classes = ReadArray(root, "classes", "the file");
    for (size_t i = 0; i < classes.size(); ++i)
    {
        const std::string here = "class " + std::to_string(i);
        const Json& entry = classes[i];
        ClassDefinition definition;
        definition.id = ReadID<ClassID>(Member(entry, "id", here), here + " \"id\"");
        definition.owner = resources.id;
        if (entry.contains("name"))
            definition.name = ReadText(entry["name"], here + " \"name\"");
        if (entry.contains("parent"))
            definition.parent = ReadID<ClassID>(entry["parent"], here + " \"parent\"");
        // The member is required even for a class that adds nothing of its own, though the list
        // may be empty. The name and the parent may be left out.
        definition.interfaces = ReadBindings(Member(entry, "interfaces", here), here);
        resources.classes.push_back(definition);
    }

    const Json& addIns = ReadArray(root, "addIns", "the file");
    for (size_t i = 0; i < addIns.size(); ++i)
    {
        const std::string here = "add-in " + std::to_string(i);
        const Json& entry = addIns[i];
        AddIn addIn;
        addIn.target = ReadID<ClassID>(Member(entry, "class", here), here + " \"class\"");
        addIn.interfaces = ReadBindings(Member(entry, "interfaces", here), here);
        resources.addIns.push_back(addIn);
    }

    if (root.contains("strings"))
    {
        const Json& strings = root["strings"];
        if (!strings.is_object())
            throw Malformed("\"strings\" must be an object of languages");
        for (const auto& [language, table] : strings.items())
        {
            if (!table.is_object())
                throw Malformed("\"strings\" \"" + language + "\" must be an object of keys");
            // The table is created on this access, so a language without any keys still gets an
            // empty one.
            StringTables::Table& texts = resources.strings[language];
            for (const auto& [key, text] : table.items())
            {
                UnicodeSavvyString k, t;
                k.SetCString(key.c_str());
                t.SetCString(ReadText(text, "string \"" + key + "\"").c_str());
                // Keys and texts are both stored as the units of a UnicodeSavvyString, not as the
                // bytes of the file.
                texts[k.Units()] = t.Units();
            }
        }
    }

    const Json& errorTables = ReadArray(root, "errorStringTables", "the file");
    for (size_t i = 0; i < errorTables.size(); ++i)
    {
        const std::string here = "error-string table " + std::to_string(i);
        const Json& table = errorTables[i];
        const RsrcID id = ReadID<RsrcID>(Member(table, "id", here), here + " \"id\"");
        // Two tables with the same ID are merged into one, and a code given twice keeps its last
        // key.
        auto& entries = resources.errorTables[id];
        const Json& list = ReadArray(table, "entries", here);
        for (size_t e = 0; e < list.size(); ++e)
        {
            const std::string entryPlace = here + " entry " + std::to_string(e);
            const uint32 code =
                ReadNumber(Member(list[e], "code", entryPlace), IDKind::kError, entryPlace + " \"code\"");
            entries[static_cast<ErrorCode>(code)] =
                ReadText(Member(list[e], "key", entryPlace), entryPlace + " \"key\"");
        }
    }

    const Json& actions = ReadArray(root, "actions", "the file");
    for (size_t i = 0; i < actions.size(); ++i)
    {
        const std::string here = "action " + std::to_string(i);
        const Json& entry = actions[i];
        ActionDefinition action;
        action.id = ActionID(ReadNumber(Member(entry, "id", here), IDKind::kAction, here + " \"id\""));
        action.component = ReadID<ClassID>(Member(entry, "component", here), here + " \"component\"");
        action.title = ReadText(Member(entry, "title", here), here + " \"title\"");
        action.menu = ReadText(Member(entry, "menu", here), here + " \"menu\"");
        if (entry.contains("name"))
            action.name = ReadText(entry["name"], here + " \"name\"");
        resources.actions.push_back(action);
    }

    // A plain list of implementation IDs, unlike the other lists, whose entries are objects.
    const Json& preferences = ReadArray(root, "preferences", "the file");
    for (size_t i = 0; i < preferences.size(); ++i)
        resources.preferences.push_back(
            ReadID<ImplementationID>(preferences[i], "preference " + std::to_string(i)));
}
} // namespace

bool ParseResources(const std::string& text, PlugInResources& resources, std::string& problem)
{
    // Starts from an empty structure, so nothing of an earlier parse mixes in. After a failure it
    // may be partly filled and should not be used.
    resources = PlugInResources();
    // The last argument turns off exceptions, so bad syntax comes back as a discarded value.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded())
    {
        problem = "it is not valid JSON";
        return false;
    }
    try
    {
        Parse(root, resources);
    }
    catch (const Malformed& malformed)
    {
        problem = malformed.What();
        return false;
    }
    catch (const Json::exception& error)
    {
        // Covers errors raised by the JSON library itself while the values are being read.
        problem = error.what();
        return false;
    }
    return true;
}

// Wraps the reason from ParseResources with the path; problem is written only on failure.
bool ReadResourceFile(const std::string& path, PlugInResources& resources, std::string& problem)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        problem = "the resource file \"" + path + "\" cannot be opened: " + std::strerror(errno);
        return false;
    }
    // The whole file is taken into memory. An empty file gives an empty text, which is then
    // reported as invalid JSON.
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    if (!ParseResources(text.str(), resources, reason))
    {
        problem = "the resource file \"" + path + "\" is malformed: " + reason;
        return false;
    }
    return true;
}
} // namespace Host
