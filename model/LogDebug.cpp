#include "model/LogDebug.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "HostTypes.h"
#include "UnicodeSavvyString.h"
#include "platform/DebugOutput.h"

namespace
{
// A conversion cannot show more than the line holds: a larger width or precision is taken as
// this much, so that neither printf nor this code builds what would be cut.
constexpr int kWidestConversion = kLogDebugBufferSize;

// Writes into a fixed buffer, cutting what does not fit; the text stays terminated.
class BoundedText
{
public:
    BoundedText(char* buffer, size_t capacity) : fBuffer(buffer), fCapacity(capacity) { fBuffer[0] = '\0'; }

    void Append(const char* text, size_t length)
    {
        const size_t take = length < Room() - 1 ? length : Room() - 1;
        std::memcpy(fBuffer + fLength, text, take);
        fLength += take;
        fBuffer[fLength] = '\0';
    }
    void Append(const char* text) { Append(text, std::strlen(text)); }
    bool Full() const { return fLength + 1 >= fCapacity; }
    // Where the next text goes, and the bytes left there, the terminator's included.
    char* End() { return fBuffer + fLength; }
    size_t Room() const { return fCapacity - fLength; }
    // After length bytes were written (terminated) at End(): keeps what fitted.
    void Took(size_t length) { fLength += length < Room() - 1 ? length : Room() - 1; }

private:
    char* fBuffer;
    size_t fCapacity;
    size_t fLength = 0;
};

// One conversion, formatted straight into the line (the value was taken from the arguments by
// its type). False when it cannot be formatted.
template <class Value> bool AppendFormatted(BoundedText& out, const std::string& directive, Value value)
{
    const int written = std::snprintf(out.End(), out.Room(), directive.c_str(), value);
    if (written < 0)
        return false;
    out.Took(static_cast<size_t>(written));
    return true;
}

void AppendUTF16(BoundedText& out, const UTF16TextChar* text, int precision)
{
    if (!text)
    {
        out.Append("(null)");
        return;
    }
    // Each unit gives at least one byte: one more than the room keeps a last pair whole.
    const size_t most = precision >= 0 ? static_cast<size_t>(precision) : out.Room() + 1;
    size_t length = 0;
    while (length < most && length <= out.Room() && text[length])
        ++length;
    UnicodeSavvyString units(text, length);
    const std::string utf8 = units.GetUTF8String();
    out.Append(utf8.c_str(), utf8.size());
}

// A width or precision written in the format, taken up to kWidestConversion.
int ReadNumber(const char*& p)
{
    int number = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (number < kWidestConversion)
            number = number * 10 + (*p - '0');
    return number < kWidestConversion ? number : kWidestConversion;
}

// printf's format with %S as UTF-16 text. Every conversion takes its argument by the type its
// length modifier and conversion say. False when a conversion cannot be formatted.
bool Format(BoundedText& out, const char* format, va_list arguments)
{
    const char* p = format;
    while (*p && !out.Full())
    {
        if (*p != '%')
        {
            const char* start = p;
            while (*p && *p != '%')
                ++p;
            out.Append(start, static_cast<size_t>(p - start));
            continue;
        }
        const char* start = p++;
        if (*p == '%')
        {
            out.Append("%", 1);
            ++p;
            continue;
        }
        std::string directive(1, '%');
        while (*p && std::strchr("-+ #0'", *p))
            directive += *p++;
        int width = 0;
        if (*p == '*')
        {
            ++p;
            const int given = va_arg(arguments, int);
            // A negative width from the arguments justifies left.
            if (given < 0)
                directive += '-';
            width = given == INT_MIN || -given >= kWidestConversion || given >= kWidestConversion
                        ? kWidestConversion
                        : (given < 0 ? -given : given);
        }
        else
            width = ReadNumber(p);
        if (width > 0)
            directive += std::to_string(width);
        int precision = -1;
        if (*p == '.')
        {
            ++p;
            if (*p == '*')
            {
                ++p;
                // A negative precision is as if there were none.
                const int given = va_arg(arguments, int);
                precision = given < kWidestConversion ? given : kWidestConversion;
            }
            else
                precision = ReadNumber(p);
            if (precision >= 0)
                directive += "." + std::to_string(precision);
        }
        std::string length;
        while (*p && std::strchr("hlLqjzt", *p))
            length += *p++;
        const char conversion = *p;
        if (!conversion)
        {
            out.Append(start);
            return true;
        }
        ++p;
        directive += length;
        directive += conversion;
        bool formatted = true;
        switch (conversion)
        {
        case 'd':
        case 'i':
            if (length == "ll" || length == "q" || length == "j")
                formatted = AppendFormatted(out, directive, va_arg(arguments, long long));
            else if (length == "l" || length == "z" || length == "t")
                formatted = AppendFormatted(out, directive, va_arg(arguments, long));
            else
                formatted = AppendFormatted(out, directive, va_arg(arguments, int));
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (length == "ll" || length == "q" || length == "j")
                formatted = AppendFormatted(out, directive, va_arg(arguments, unsigned long long));
            else if (length == "l" || length == "z" || length == "t")
                formatted = AppendFormatted(out, directive, va_arg(arguments, unsigned long));
            else
                formatted = AppendFormatted(out, directive, va_arg(arguments, unsigned int));
            break;
        case 'c':
            formatted = AppendFormatted(out, directive, va_arg(arguments, int));
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (length == "L")
                formatted = AppendFormatted(out, directive, va_arg(arguments, long double));
            else
                formatted = AppendFormatted(out, directive, va_arg(arguments, double));
            break;
        case 's':
            if (length == "l")
            {
                const wchar_t* text = va_arg(arguments, const wchar_t*);
                formatted = AppendFormatted(out, directive, text ? text : L"(null)");
            }
            else
            {
                const char* text = va_arg(arguments, const char*);
                formatted = AppendFormatted(out, directive, text ? text : "(null)");
            }
            break;
        case 'S':
            AppendUTF16(out, va_arg(arguments, const UTF16TextChar*), precision);
            break;
        case 'p':
            formatted = AppendFormatted(out, directive, va_arg(arguments, void*));
            break;
        case 'n':
            (void)va_arg(arguments, void*);
            break;
        default:
            out.Append(start, static_cast<size_t>(p - start));
            break;
        }
        if (!formatted)
            return false;
    }
    return true;
}
} // namespace

void LogDebugV(const char* format, va_list arguments)
{
    if (!format)
        return;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kLogDebugBufferSize]);
    if (!buffer)
        return;
    BoundedText out(buffer.get(), kLogDebugBufferSize);
    out.Append(kLogDebugPrefix);
    va_list copy;
    va_copy(copy, arguments);
    bool formatted = false;
    try
    {
        formatted = Format(out, format, copy);
    }
    catch (...)
    {
        // No memory for a conversion: the message is dropped.
    }
    va_end(copy);
    if (formatted)
        Platform::OutputDebugText(buffer.get());
}

void LogDebug(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogDebugV(format, arguments);
    va_end(arguments);
}
