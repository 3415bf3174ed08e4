// The selection suite's part for a table selection: a place goes into the table's database;
// the story workflows do not apply to a table.
#include "ITableTarget.h"
#include "URI.h"
#include "model/VeltroRegistrations.h"
#include "workflows/StorylessSuitePart.h"

namespace
{
class VeltroSuiteTableCSB final : public StorylessSuitePart
{
public:
    explicit VeltroSuiteTableCSB(IPMUnknown* boss) : StorylessSuitePart(boss) {}

    ErrorCode ImportRemoteDocument(const URI& uri, bool16 createLink, bool16 replaceSelectedItem, int32 uiFlags,
                                   bool16 convertQuotes, bool16 applyCJKGrid) const override
    {
        InterfacePtr<ITableTarget> target(this, IID_ITABLETARGET);
        return ImportIntoDataBase(target ? target->GetModel().GetDataBase() : nil, uri, createLink,
                                  replaceSelectedItem, uiFlags, convertQuotes, applyCJKGrid);
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VeltroSuiteTableCSB, kVeltroSuiteTableCSBImpl);
