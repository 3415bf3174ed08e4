#include <vector>

#include "Command.h"
#include "IDataBase.h"
#include "IInt16ListData.h"
#include "IPMPersist.h"
#include "IPMStream.h"
#include "IStoryLinkObject.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// Offsets of the three stored counters in the story's serialised modification record (which
// begins with its implementation ID).
constexpr size_t kCounterOffsets[3] = {8, 12, 16};
constexpr size_t kSmallestRecord = 20;

void PutInt32(std::vector<uint8>& bytes, size_t offset, int32 value)
{
    const uint32 bits = static_cast<uint32>(value);
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8>(bits >> (8 * i));
}

// Rewrites the story's modification record from three flags (int16 list data): a set flag
// stores -1 (modified), a clear one the text model's current counter; then marks the story's
// link object modified when any flag is set.
class VTSetStoryModificationStateCmd final : public Command
{
public:
    explicit VTSetStoryModificationStateCmd(IPMUnknown* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override
    {
        const UIDList* items = GetItemList();
        if (!items || items->IsEmpty())
            return;
        const UIDRef story = items->GetRef(0);
        IDataBase* database = story.GetDataBase();
        if (!DBUtils::IsValidDataBase(database) || !story.GetUID().IsValid() ||
            !database->IsValidUID(story.GetUID()))
            return;
        InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
        if (!text)
            return;
        int16 flags[3] = {0, 0, 0};
        InterfacePtr<IInt16ListData> list(this, IID_IINT16LISTDATA);
        if (list)
            for (size_t i = 0; i < 3 && i < list->Get().size(); ++i)
                flags[i] = list->Get()[i];
        const int32 current[3] = {text->GetTextChangeCount(), text->GetFormatChangeCount(),
                                  text->GetOtherChangeCount()};

        InterfacePtr<IPMPersist> persist(story, IID_IPMPERSIST);
        const ImplementationID record =
            persist ? persist->GetImplementation(IID_ISTORYMODIFICATIONRECORD) : kInvalidImpl;
        std::vector<uint8> bytes;
        if (record.IsValid())
        {
            InterfacePtr<IPMStream> writer(StreamUtil::CreateVectorStreamWrite(&bytes));
            if (!writer || persist->ReadWrite(writer, record) != kSuccess)
                bytes.clear();
        }
        // Too little data holds no counters to rewrite: the stored record stays as it is.
        if (bytes.size() >= kSmallestRecord)
        {
            for (size_t i = 0; i < 3; ++i)
                PutInt32(bytes, kCounterOffsets[i], flags[i] != 0 ? -1 : current[i]);
            InterfacePtr<IPMStream> reader(StreamUtil::CreatePointerStreamRead(bytes.data(), bytes.size()));
            ImplementationID stored;
            if (reader)
                reader->XferImplementationID(stored);
            if (reader && stored.IsValid() && InterfacePtr<IPMUnknown>(story, IID_ISTORYMODIFICATIONRECORD))
            {
                reader->Seek(0, IPMStream::kSeekFromStart);
                persist->ReadWrite(reader, stored);
            }
        }

        InterfacePtr<IStoryLinkObject> link(story, IID_ISTORYLINKOBJECT);
        if (link)
            link->SetLocallyModified(flags[0] != 0 || flags[1] != 0 || flags[2] != 0 ? kTrue : kFalse);
    }
    PMString* CreateName() override
    {
        auto* name = new PMString("Set Linked Story Modification State");
        name->SetTranslatable(kFalse);
        return name;
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTSetStoryModificationStateCmd, kVTSetStoryModificationStateCmdImpl);
