/*
 * Recognises, reads and parses small JSON shortcut files in separate steps, so that a caller can
 * stop at the first refusal: a check of kind, size and extension, a bounded read into memory, then
 * a parse that picks out two members. The functions share no state; results travel through the
 * callers' out parameters, and a refusal is a plain false.
 */
#include "remote/ShortcutFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "AFile.h"
#include "FileUtils.h"
#include "PMString.h"
#include "foundation/JsonValue.h"

namespace
{
struct FileCloser
{
    // A unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace

bool IsShortcutFileExtension(const IDFile& file)
{
    const PMString extension = FileUtils::GetExtension(file);
    return extension.IsEmpty() || extension.Compare(kTrue, PMString("gdoc")) == 0 ||
           extension.Compare(kTrue, PMString("gsheet")) == 0;
}

bool IsAcceptableShortcutFile(const IDFile& file, uint64& size)
{
    const adobe::afl::AFile hostFile(file);
    if (hostFile.GetAttribute(adobe::afl::AFile::kAttributeIsFolder) ||
        hostFile.GetAttribute(adobe::afl::AFile::kAttributeIsLinkToFolder))
        return false;
    std::error_code error;
    const std::uintmax_t length = std::filesystem::file_size(file.GetUTF8Path(), error);
    if (error || length >= kShortcutFileSizeLimit)
        return false;
    // Set before the extension is tested, so the caller can find a size here even when the result
    // is false.
    size = length;
    return IsShortcutFileExtension(file);
}

bool ReadShortcutFileBytes(const IDFile& file, std::string& bytes)
{
    bytes.clear();
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.GetUTF8Path().c_str(), "rb"));
    if (!stream)
        return false;
    // One byte more than a shortcut file may hold: a file that grew since it was measured is
    // not taken.
    char buffer[kShortcutFileSizeLimit];
    const size_t length = std::fread(buffer, 1, sizeof buffer, stream.get());
    if (length < kSmallestReadShortcutFile || length >= kShortcutFileSizeLimit)
        return false;
    bytes.assign(buffer, length);
    return true;
}

bool ParseShortcutFileText(std::string_view bytes, ShortcutFileFields& fields)
{
    // Cleared first, so that a refused text leaves no values from an earlier parse.
    fields = ShortcutFileFields();
    JsonValue shortcut;
    if (bytes.empty() || !shortcut.ParseUtf8(bytes) || shortcut.GetKind() != kJsonObject)
        return false;
    const JsonValue& url = shortcut.FindMember("url");
    if (url.GetKind() != kJsonString)
        return false;
    fields.url.assign(url.GetString());
    const JsonValue& email = shortcut.FindMember("email");
    // The email is optional: a missing or non-string one still gives true, and hasEmail tells it
    // from an empty text.
    if (email.GetKind() == kJsonString)
    {
        fields.email.assign(email.GetString());
        fields.hasEmail = true;
    }
    return true;
}
