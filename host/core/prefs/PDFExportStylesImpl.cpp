/*
 * Reads a text file of named styles and serves them as the session's export style list and default
 * style name. ReadPDFStyleFile does the parsing; the list's constructor turns each definition into
 * a style object through Add, while the default style reads the same file again for its name
 * alone. Both read only at construction, so later edits to the file are not picked up.
 */
#include "prefs/PDFExportStylesImpl.h"

#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "HostRuntime.h"
#include "IObjectModel.h"
#include "IStringData.h"

namespace Host
{
namespace
{
constexpr off_t kMaxStyleFileBytes = 1 << 20;
constexpr const char* kStyleFileName = "PDF Export Styles.txt";

PMString Untranslatable(const std::string& text)
{
    PMString name(text.c_str());
    name.SetTranslatable(kFalse);
    return name;
}

// Turns a backslash followed by "n" into a line break and keeps any other backslash as it is. A
// backslash at the very end is copied too, as there is no next character to test.
std::string Unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')
            out += '\n', ++i;
        else
            out += text[i];
    }
    return out;
}
} // namespace

PDFStyleFile ReadPDFStyleFile(const std::string& path)
{
    PDFStyleFile file;
    // lstat does not follow links, so a symbolic link is refused like a folder or a pipe. A file
    // of exactly 1048576 bytes is still read.
    struct stat info = {};
    if (path.empty() || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > kMaxStyleFileBytes)
        return file;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
    {
        // The file is opened in binary mode, so a line ended by CR LF still carries its CR here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // Without a tab, find gives npos and substr takes the whole line as the name.
        const size_t tab = line.find('\t');
        std::string name = line.substr(0, tab);
        const bool isDefault = !name.empty() && name[0] == '*';
        if (isDefault)
            name.erase(0, 1);
        // An empty name counts as taken, which drops a line that holds only "*" or starts with a
        // tab.
        bool taken = name.empty();
        for (const PDFStyleDefinition& style : file.styles)
            taken = taken || style.name == name;
        // A repeated name is dropped together with its star: the lines "B", "A", "*A" give the
        // styles B and A with B as the default.
        if (taken)
            continue;
        file.styles.push_back({name, tab == std::string::npos ? std::string() : Unescaped(line.substr(tab + 1))});
        // The first starred style wins; later stars are removed from the name but have no other
        // effect.
        if (isDefault && file.defaultName.empty())
            file.defaultName = name;
    }
    if (file.defaultName.empty() && !file.styles.empty())
        file.defaultName = file.styles.front().name;
    return file;
}

// Empty when there is no runtime or no settings folder, which ReadPDFStyleFile answers with no
// styles.
std::string SessionPDFStyleFilePath()
{
    Runtime* runtime = Runtime::Current();
    const std::string folder = runtime ? runtime->SettingsFolder() : std::string();
    return folder.empty() ? std::string() : folder + "/" + kStyleFileName;
}

PDFExportStyleListImpl::PDFExportStyleListImpl(IPMUnknown* boss) : CPMUnknown<IPDFExportStyleList>(boss)
{
    for (const PDFStyleDefinition& style : ReadPDFStyleFile(SessionPDFStyleFilePath()).styles)
        Add(Untranslatable(style.name), Untranslatable(style.description));
}

// Does not look for duplicates; both callers have ruled them out.
void PDFExportStyleListImpl::Add(const PMString& name, const PMString& description)
{
    Style style{name, InterfacePtr<IPDFExportPrefs>(static_cast<IPDFExportPrefs*>(
                          ::CreateObject(kPDFExportStyleBoss, IID_IPDFEXPORTPREFS)))};
    // If the style object cannot be created, the style is still listed by name and QueryNthStyle
    // gives nil for it.
    if (style.settings)
    {
        style.settings->SetDescription(description);
        InterfacePtr<IStringData> styleName(style.settings, IID_ISTRINGDATA);
        if (styleName)
            styleName->Set(name);
    }
    fStyles.push_back(std::move(style));
}

int32 PDFExportStyleListImpl::GetStyleIndexByName(const PMString& name) const
{
    for (size_t i = 0; i < fStyles.size(); ++i)
        if (fStyles[i].name == name)
            return static_cast<int32>(i);
    return -1;
}

ErrorCode PDFExportStyleListImpl::GetNthStyleName(int32 index, PMString* name) const
{
    if (index < 0 || index >= GetNumStyles())
    {
        if (name)
            name->Clear();
        return kFailure;
    }
    if (name)
        *name = fStyles[static_cast<size_t>(index)].name;
    return kSuccess;
}

// Returns the index of the new last style, or -1 for an empty or existing name.
int32 PDFExportStyleListImpl::AddStyle(const PMString& name)
{
    if (name.IsEmpty() || GetStyleIndexByName(name) >= 0)
        return -1;
    PMString stored = name;
    stored.SetTranslatable(kFalse);
    Add(stored, PMString());
    return GetNumStyles() - 1;
}

// Adds a reference for the caller, who has to release it; the list keeps its own.
IPDFExportPrefs* PDFExportStyleListImpl::QueryNthStyle(int32 index) const
{
    if (index < 0 || index >= GetNumStyles())
        return nil;
    IPDFExportPrefs* settings = fStyles[static_cast<size_t>(index)].settings.get();
    if (settings)
        settings->AddRef();
    return settings;
}

PDFDefaultStyleImpl::PDFDefaultStyleImpl(IPMUnknown* boss)
    : CPMUnknown<IPDFDefaultStyle>(boss), fName(Untranslatable(ReadPDFStyleFile(SessionPDFStyleFilePath()).defaultName))
{
}
} // namespace Host
