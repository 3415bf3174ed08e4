/*
 * Converts between file paths and file URIs. FileToURI makes the path absolute and percent-escapes
 * its bytes; URIToFile takes a URI with no host or "localhost" and an absolute path, and undoes
 * the escapes.
 */
#include "files/FileURIUtilsImpl.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace Host
{
namespace
{
// The slash is kept because it must remain the separator between the path's parts.
bool IsKeptByte(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

bool FileURIUtilsImpl::FileToURI(const IDFile& file, URI& out)
{
    // Reset first, so the early failures below leave an empty URI.
    out = URI();
    if (file.IsEmpty())
        return false;
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(file.GetUTF8Path(), error);
    if (error)
        return false;
    static const char kHexDigits[] = "0123456789ABCDEF";
    std::string text = "file://";
    // Escapes work on bytes, not characters: a space becomes %20 and a two-byte UTF-8 character
    // becomes two escapes. The unsigned type keeps byte >> 4 within 0 to 15, a valid index into
    // the digits.
    for (const unsigned char byte : path.string())
    {
        if (IsKeptByte(byte))
            text += static_cast<char>(byte);
        else
        {
            text += '%';
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0x0F];
        }
    }
    WideString wide;
    wide.SetUTF8(text.data(), text.size());
    return out.SetURI(wide);
}

bool FileURIUtilsImpl::URIToFile(const URI& uri, IDFile& out)
{
    const std::string scheme = uri.GetComponent(URI::kScheme).GetUTF8String();
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "FILE" matches as well.
    if (scheme.size() != 4 || (scheme[0] | 0x20) != 'f' || (scheme[1] | 0x20) != 'i' ||
        (scheme[2] | 0x20) != 'l' || (scheme[3] | 0x20) != 'e')
        return false;
    const std::string authority = uri.GetComponent(URI::kAuthority).GetUTF8String();
    if (!authority.empty() && authority != "localhost")
        return false;
    const std::string escaped = uri.GetComponent(URI::kPath).GetUTF8String();
    if (escaped.empty() || escaped[0] != '/')
        return false;
    std::string path;
    for (size_t i = 0; i < escaped.size(); ++i)
    {
        // An escape needs two hex digits: "%2F" gives 2 * 16 + 15 = 47, a slash. A malformed one,
        // such as "%zz" or a "%4" at the end, is copied as it stands.
        if (escaped[i] == '%' && i + 2 < escaped.size() && HexValue(escaped[i + 1]) >= 0 &&
            HexValue(escaped[i + 2]) >= 0)
        {
            path += static_cast<char>(HexValue(escaped[i + 1]) * 16 + HexValue(escaped[i + 2]));
            i += 2;
        }
        else
            path += escaped[i];
    }
    // A NUL would cut the path short where the system reads it.
    if (path.find('\0') != std::string::npos)
        return false;
    // Assigned only after the last check, so a refused URI leaves the caller's file untouched.
    out = IDFile(path);
    return true;
}
} // namespace Host
