/*
 * Writes a ScriptData as script text and creates request handlers for an engine context.
 * ToScriptText collects UTF-8 in one string through Append, which calls itself for lists, and
 * converts the result to a WideString at the end.
 */
#include "scripting/ScriptDataConverterImpl.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "IObjectModel.h"
#include "InterfacePtr.h"

namespace Host
{
namespace
{
// Whole numbers print without a decimal point, others with up to six decimals and no trailing
// zeros: 4.0 gives "4" and 2.5 goes from "2.500000" to "2.5".
std::string Number(double value)
{
    // Below 1e15 a whole double is exact and fits a long long, so the cast is well defined;
    // infinities and NaN must not reach it.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string out = text;
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

// Adds to out rather than replacing it, which lets list elements write straight into their
// parent's text. The getters' results can be ignored because each case has already matched the
// type.
void Append(std::string& out, const ScriptData& value, int32 options)
{
    switch (value.GetType())
    {
    case ScriptData::kBoolean:
    {
        bool16 flag = kFalse;
        value.GetBoolean(&flag);
        out += flag ? "true" : "false";
        break;
    }
    case ScriptData::kInt32:
    {
        int32 number = 0;
        value.GetInt32(&number);
        out += std::to_string(number);
        break;
    }
    case ScriptData::kDouble:
    {
        double number = 0;
        value.GetDouble(&number);
        out += Number(number);
        break;
    }
    case ScriptData::kText:
    {
        PMString text;
        value.GetPMString(text);
        const std::string utf8 = text.GetUTF8String();
        // Without kQuoteTexts the text goes out as it is, also inside lists, since the options are
        // handed down.
        if (!(options & IScriptDataConverter::kQuoteTexts))
        {
            out += utf8;
            break;
        }
        out += '"';
        for (const char c : utf8)
        {
            // A quote or backslash gets a backslash before it, so that it cannot end the quoted
            // text early: a"b becomes "a\"b".
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
        break;
    }
    case ScriptData::kList:
    {
        std::vector<ScriptData> items;
        value.GetList(items);
        out += '[';
        for (size_t i = 0; i < items.size(); ++i)
        {
            if (i > 0)
                out += ", ";
            Append(out, items[i], options);
        }
        out += ']';
        break;
    }
    // Adds no characters, so a lone empty value gives an empty text.
    case ScriptData::kNothing:
        break;
    }
}
} // namespace

WideString ScriptDataConverterImpl::ToScriptText(const ScriptData& value, int32 options) const
{
    std::string text;
    Append(text, value, options);
    return WideString(text.c_str());
}

IScriptRequestHandler* MakeScriptRequestHandler(const ScriptInfo::EngineContext& context)
{
    auto* handler = static_cast<IScriptRequestHandler*>(::CreateObject(kScriptRequestHandlerBoss,
                                                                       IID_ISCRIPTREQUESTHANDLER));
    // The cast also yields null for a null handler, so a failed creation skips this step and is
    // returned as null.
    if (auto* impl = dynamic_cast<ScriptRequestHandlerImpl*>(handler))
        impl->SetEngineContext(context);
    return handler;
}
} // namespace Host
