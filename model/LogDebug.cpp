#include "model/LogDebug.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "HostTypes.h"
#include "UnicodeSavvyString.h"
#include "platform/DebugOutput.h"

namespace
{
// Writes into a fixed buffer, cutting what does not fit; the text stays terminated.
class BoundedText
{
public:
    BoundedText(char* buffer, size_t capacity) : fBuffer(buffer), fCapacity(capacity) { fBuffer[0] = '\0'; }

    void Append(const char* text, size_t length)
    {
        const size_t room = fCapacity - 1 - fLength;
        const size_t take = length < room ? length : room;
        std::memcpy(fBuffer + fLength, text, take);
        fLength += take;
        fBuffer[fLength] = '\0';
    }
    void Append(const char* text) { Append(text, std::strlen(text)); }
    bool Full() const { return fLength + 1 >= fCapacity; }
    size_t Length() const { return fLength; }

private:
    char* fBuffer;
    size_t fCapacity;
    size_t fLength = 0;
};

// One conversion, formatted on its own (the value was taken from the arguments by its type).
template <class Value> void AppendFormatted(BoundedText& out, const std::string& directive, Value value)
{
    char piece[512];
    const int needed = std::snprintf(piece, sizeof piece, directive.c_str(), value);
    if (needed < 0)
        return;
    if (static_cast<size_t>(needed) < sizeof piece)
    {
        out.Append(piece, static_cast<size_t>(needed));
        return;
    }
    std::string large(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(&large[0], large.size(), directive.c_str(), value);
    out.Append(large.c_str(), static_cast<size_t>(needed));
}

void AppendUTF16(BoundedText& out, const UTF16TextChar* text, int precision)
{
    if (!text)
    {
        out.Append("(null)");
        return;
    }
    size_t length = 0;
    while (text[length] && (precision < 0 || length < static_cast<size_t>(precision)))
        ++length;
    UnicodeSavvyString units(text, length);
    const std::string utf8 = units.GetUTF8String();
    out.Append(utf8.c_str(), utf8.size());
}

// printf's format with %S as UTF-16 text. Every conversion takes its argument by the type its
// length modifier and conversion say.
void Format(BoundedText& out, const char* format, va_list arguments)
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
        int precision = -1;
        if (*p == '*')
        {
            directive += std::to_string(va_arg(arguments, int));
            ++p;
        }
        else
            while (*p >= '0' && *p <= '9')
                directive += *p++;
        if (*p == '.')
        {
            directive += *p++;
            if (*p == '*')
            {
                precision = va_arg(arguments, int);
                directive += std::to_string(precision < 0 ? 0 : precision);
                ++p;
            }
            else
            {
                precision = 0;
                while (*p >= '0' && *p <= '9')
                {
                    precision = precision * 10 + (*p - '0');
                    directive += *p++;
                }
            }
        }
        std::string length;
        while (*p && std::strchr("hlLqjzt", *p))
            length += *p++;
        const char conversion = *p;
        if (!conversion)
        {
            out.Append(start);
            return;
        }
        ++p;
        directive += length;
        directive += conversion;
        switch (conversion)
        {
        case 'd':
        case 'i':
            if (length == "ll" || length == "q" || length == "j")
                AppendFormatted(out, directive, va_arg(arguments, long long));
            else if (length == "l" || length == "z" || length == "t")
                AppendFormatted(out, directive, va_arg(arguments, long));
            else
                AppendFormatted(out, directive, va_arg(arguments, int));
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (length == "ll" || length == "q" || length == "j")
                AppendFormatted(out, directive, va_arg(arguments, unsigned long long));
            else if (length == "l" || length == "z" || length == "t")
                AppendFormatted(out, directive, va_arg(arguments, unsigned long));
            else
                AppendFormatted(out, directive, va_arg(arguments, unsigned int));
            break;
        case 'c':
            AppendFormatted(out, directive, va_arg(arguments, int));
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
                AppendFormatted(out, directive, va_arg(arguments, long double));
            else
                AppendFormatted(out, directive, va_arg(arguments, double));
            break;
        case 's':
        {
            const char* text = va_arg(arguments, const char*);
            AppendFormatted(out, directive, text ? text : "(null)");
            break;
        }
        case 'S':
            AppendUTF16(out, va_arg(arguments, const UTF16TextChar*), precision);
            break;
        case 'p':
            AppendFormatted(out, directive, va_arg(arguments, void*));
            break;
        case 'n':
            (void)va_arg(arguments, void*);
            break;
        default:
            out.Append(start, static_cast<size_t>(p - start));
            break;
        }
    }
}
} // namespace

void LogDebugV(const char* format, va_list arguments)
{
    if (!format)
        return;
    char* buffer = new (std::nothrow) char[kLogDebugBufferSize];
    if (!buffer)
        return;
    BoundedText out(buffer, kLogDebugBufferSize);
    out.Append(kLogDebugPrefix);
    va_list copy;
    va_copy(copy, arguments);
    Format(out, format, copy);
    va_end(copy);
    Platform::OutputDebugText(buffer);
    delete[] buffer;
}

void LogDebug(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogDebugV(format, arguments);
    va_end(arguments);
}
