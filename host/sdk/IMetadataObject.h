#pragma once
#include <optional>
#include <vector>

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// A creation date as the metadata keeps it: the date and time of day (UTC), and whether each
// of the two is known.
struct MetadataDate
{
    int32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    uint8 hasDate = 0;
    uint8 hasTime = 0;
};

// The fields of a metadata object in the order the set command (75266) takes them; a field
// that is absent is left as it is. Values 1 to 3 are the host's own numbers (rating, urgency,
// colour label).
struct MetadataFields
{
    std::optional<PMString> title;
    std::optional<std::vector<PMString>> authors;
    std::optional<PMString> description;
    std::optional<int32> value1;
    std::optional<int32> value2;
    std::optional<int32> value3;
    std::optional<MetadataDate> created;
    std::optional<PMString> creatorTool;
    std::optional<PMString> copyrightNotice;
    std::optional<PMString> copyrightURL;
};

// A story's metadata object (75267 on class 75273, in the story's document): what is known of
// the document the story came from. Every field is empty (absent) until set. Saved with the
// document; changed only by command 75266.
class IMetadataObject : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IMETADATAOBJECT;

    virtual const MetadataFields& GetFields() const = 0; // 3
};
