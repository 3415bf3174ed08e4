#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HostTypes.h"
#include "WideString.h"
#include "foundation/TimeValues.h"

class JsonValue;

// One remote document or folder as the system stores, shows and links it: a plain value
// type, copied by whoever keeps it.
class VTRemoteAsset
{
public:
    enum AssetType : int32
    {
        kOther = 0,
        kFolder = 1,
        kTextDocument = 2,
        kSpreadsheet = 3,
    };

    // A creator: name, then e-mail address.
    typedef std::pair<WideString, WideString> Person;

    // Type 0 (empty), every text and list empty, no times, size 0, not trashed.
    VTRemoteAsset();
    VTRemoteAsset(const VTRemoteAsset& other);
    VTRemoteAsset& operator=(const VTRemoteAsset& other);
    // A folder: those four fields (NUL-terminated UTF-8), type 1, everything else empty.
    VTRemoteAsset(const char* provider, const char* providerID, const char* resourcePath, const char* title);
    ~VTRemoteAsset();

    // Fills every field but the size (0) and the provider ID ("VTGDocs") from a back-end
    // metadata object, read for that account; nothing of the record's earlier content stays.
    void ParseMetadata(const JsonValue& metadata, const WideString& account);
    // The canonical link URI's text: provider ID, "://", account, "@/", resource path and the
    // link query.
    std::string& GetURI(std::string& out) const;

    bool operator==(const VTRemoteAsset& other) const;
    bool operator!=(const VTRemoteAsset& other) const { return !(*this == other); }

    std::string providerID;
    std::string account;
    std::string resourcePath;
    std::string query;
    int32 type = kOther;
    WideString provider;
    WideString title;
    std::vector<Person> createdBy;
    WideString modifiedByName;
    WideString modifiedByEmail;
    TimeTicks created = kNoTime;
    TimeTicks lastModified = kNoTime;
    int64 size = 0;
    bool trashed = false;
    WideString stamp;
    std::vector<std::string> parents;
    std::string editURL;
};

// The type of a metadata "type" text, compared over the whole text without regard to case.
int32 ParseAssetType(std::string_view text);
