/*
 * Turns the JSON metadata of one remote document into the fields of a VTRemoteAsset. ParseMetadata
 * reads the members one after another through small helpers that convert text and times, and
 * checks the JSON kind of the nested ones before it walks them. Lists are cleared before they are
 * filled, so a record can be parsed into again without keeping old entries. The link query is
 * built from values parsed earlier in the same call.
 */
#include <string_view>

#include "foundation/JsonValue.h"
#include "remote/LinkQuery.h"
#include "remote/LinkURI.h"
#include "remote/VTRemoteAsset.h"

namespace
{
WideString WideText(const JsonValue& value)
{
    WideString text;
    const std::string_view bytes = value.GetString();
    text.SetUTF8(bytes.data(), bytes.size());
    return text;
}

std::string Utf8Text(const JsonValue& value)
{
    return std::string(value.GetString());
}

TimeTicks IsoTime(const JsonValue& value)
{
    // ParseIsoTime takes a C string, and a string_view need not end in a zero, so the text is
    // copied first.
    return ParseIsoTime(Utf8Text(value).c_str());
}

// lowerCase must already be in lower case: only text is folded, and only A to Z, so "DOCX" matches
// "docx", but a capital in lowerCase would match nothing.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerCase[i])
            return false;
    }
    return true;
}
} // namespace

int32 ParseAssetType(std::string_view text)
{
    if (EqualsIgnoringCase(text, "folder"))
        return VTRemoteAsset::kFolder;
    if (EqualsIgnoringCase(text, "document") || EqualsIgnoringCase(text, "docx"))
        return VTRemoteAsset::kTextDocument;
    if (EqualsIgnoringCase(text, "spreadsheet"))
        return VTRemoteAsset::kSpreadsheet;
    return VTRemoteAsset::kOther;
}

void VTRemoteAsset::ParseMetadata(const JsonValue& metadata, const WideString& fromAccount)
{
    provider = WideText(metadata.FindMember("provider"));
    providerID = kVTGDocsScheme;
    account = fromAccount.GetUTF8String();
    resourcePath = Utf8Text(metadata.FindMember("uri"));
    editURL = Utf8Text(metadata.FindMember("editURL"));
    type = ParseAssetType(metadata.FindMember("type").GetString());
    const JsonValue& titleValue = metadata.FindMember("title");
    title = WideText(titleValue);

    createdBy.clear();
    const JsonValue& creators = metadata.FindMember("createdBy");
    if (creators.GetKind() == kJsonArray)
        for (const JsonValue& creator : creators)
            if (creator.GetKind() == kJsonObject)
                createdBy.emplace_back(WideText(creator.FindMember("name")),
                                       WideText(creator.FindMember("email")));

    created = IsoTime(metadata.FindMember("created"));
    const JsonValue& modifier = metadata.FindMember("modifiedBy");
    if (modifier.GetKind() == kJsonObject)
    {
        modifiedByName = WideText(modifier.FindMember("name"));
        modifiedByEmail = WideText(modifier.FindMember("email"));
    }
    else
    {
        // A record that is filled again must not keep the previous modifier.
        modifiedByName.Clear();
        modifiedByEmail.Clear();
    }
    lastModified = IsoTime(metadata.FindMember("lastModified"));

    const JsonValue& stampValue = metadata.FindMember("stamp");
    // A stamp that isn't a string, say the number 7, is passed over for the revision.
    stamp = WideText(stampValue.GetKind() == kJsonString ? stampValue : metadata.FindMember("revision"));
    size = 0;
    trashed = metadata.FindMember("trashed").IsTrue();
    // Uses editURL and trashed as just parsed, so it has to follow both assignments.
    BuildLinkQuery(query, titleValue.GetString(), editURL, trashed);

    parents.clear();
    const JsonValue& folders = metadata.FindMember("folder");
    if (folders.GetKind() == kJsonArray)
        for (const JsonValue& folder : folders)
            if (folder.GetKind() == kJsonString)
                parents.emplace_back(folder.GetString());
}
