/*
 * Keeps a story's script labels as UTF-8 pairs and stores them with it. GetLabel and SetLabel
 * convert between PMString and the map, while ReadWrite moves the pairs through XferText and
 * replaces the labels once all have been read.
 */
#include "text/ScriptLabelsImpl.h"

#include <algorithm>

#include "IPMStream.h"
#include "scripting/ScriptObjects.h"

namespace Host
{
namespace
{
PMString FromUTF8(const std::string& text)
{
    PMString out(text.c_str());
    // A label is plain text, so it must not be marked as a key for translation.
    out.SetTranslatable(kFalse);
    return out;
}

// A UTF-8 text as length and bytes; false (and nothing read) when the stream fails.
bool XferText(IPMStream* stream, std::string& text)
{
    int32 length = static_cast<int32>(text.size());
    stream->XferInt32(length);
    if (!stream->IsReading())
    {
        if (length > 0)
            stream->XferByte(reinterpret_cast<uint8*>(text.data()), length);
        return true;
    }
    if (length < 0 || stream->GetStreamState() != IPMStream::kStreamStateGood)
        return false;
    // In pieces, so that a damaged length asks for no more memory than the stream holds.
    std::string read;
    uint8 chunk[1024];
    // A length of 2500 arrives as 1024, 1024 and 452 bytes.
    for (int32 left = length; left > 0;)
    {
        const int32 piece = std::min<int32>(left, static_cast<int32>(sizeof chunk));
        if (stream->XferByte(chunk, piece) != piece)
            return false;
        read.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(piece));
        left -= piece;
    }
    // Assigned after the last piece, so a short read leaves the caller's text alone.
    text = std::move(read);
    return true;
}
} // namespace

int32 ScriptLabelsImpl::GetScriptingID(const ScriptInfo::EngineContext& context) const
{
    return ScriptingIDOf(this, context);
}

PMString ScriptLabelsImpl::GetLabel(const PMString& key) const
{
    const auto found = fLabels.find(key.GetUTF8String());
    return found == fLabels.end() ? PMString() : FromUTF8(found->second);
}

bool16 ScriptLabelsImpl::SetLabel(const PMString& key, const PMString& value)
{
    const std::string name = key.GetUTF8String();
    const std::string text = value.GetUTF8String();
    const auto found = fLabels.find(name);
    // Clearing an absent label or setting the value it already has counts as success, without
    // marking the story as changed.
    if (text.empty() ? found == fLabels.end() : found != fLabels.end() && found->second == text)
        return kTrue;
    PreDirty();
    // An empty value removes the label. The iterator is valid here, because the test above has
    // already returned for an absent one.
    if (text.empty())
        fLabels.erase(found);
    else
        fLabels[name] = text;
    return kTrue;
}

void ScriptLabelsImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    int32 count = static_cast<int32>(fLabels.size());
    stream->XferInt32(count);
    if (!stream->IsReading())
    {
        for (auto& [key, value] : fLabels)
        {
            // XferText takes a string it may change, and map keys are const, so a copy is passed.
            std::string name = key;
            XferText(stream, name);
            XferText(stream, value);
        }
        return;
    }
    std::map<std::string, std::string> read;
    for (int32 i = 0; i < count; ++i)
    {
        std::string key, value;
        if (!XferText(stream, key) || !XferText(stream, value))
            return;
        read[key] = value;
    }
    // A negative count skips the loop; without this test the empty map would wipe the labels.
    if (count >= 0)
        fLabels = std::move(read);
}

ScriptInfo::EngineContext ScriptContextUtilsImpl::GetDefaultEngineContext() const
{
    // Names the host's own script manager class as client, which QueryExportPreparation does not
    // accept as the export's.
    return ScriptInfo::EngineContext{kScriptManagerBoss};
}
} // namespace Host
