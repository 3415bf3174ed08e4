// The selection suite's part for "nothing selected": its object is the context's default object
// (the front document's workspace, else the session workspace's root), so it places into that
// database and reads and stores the import options held there. It has no story.
#include "IDataBase.h"
#include "URI.h"
#include "model/VeltroRegistrations.h"
#include "workflows/StorylessSuitePart.h"

namespace
{
class VeltroSuiteDefaultCSB final : public StorylessSuitePart
{
public:
    explicit VeltroSuiteDefaultCSB(IPMUnknown* boss) : StorylessSuitePart(boss) {}

    ErrorCode ImportRemoteDocument(const URI& uri, bool16 createLink, bool16 replaceSelectedItem, int32 uiFlags,
                                   bool16 convertQuotes, bool16 applyCJKGrid) const override
    {
        return ImportIntoDataBase(::GetDataBase(this), uri, createLink, replaceSelectedItem, uiFlags, convertQuotes,
                                  applyCJKGrid);
    }
    bool16 GetOptions(std::string& options) const override
    {
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        return utils && utils->GetStoredOptions(options, this) ? kTrue : kFalse;
    }
    bool16 IsDefaultContext() const override { return kTrue; }
    ErrorCode StoreOptions(const std::string& options) const override
    {
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        return utils ? utils->StoreOptions(::GetUIDRef(this), options, kFalse) : kSuiteNotSupported;
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VeltroSuiteDefaultCSB, kVeltroSuiteDefaultCSBImpl);
