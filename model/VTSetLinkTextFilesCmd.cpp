/*
 * Switches one document's text-import preference. Do goes from the target database to the document
 * at its root, then to the document's workspace, where the preference lives; a step that finds
 * nothing ends it without a change. DoNotify then reports under the host's own preference
 * interface.
 */
#include "Command.h"
#include "IBoolData.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ITextImportPreferences.h"
#include "InterfacePtr.h"
#include "model/CommandSubjects.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"

namespace
{
// Sets whether its target document links placed text files (bool data).
class VTSetLinkTextFilesCmd final : public Command
{
public:
    explicit VTSetLinkTextFilesCmd(IPMUnknown* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override
    {
        IDataBase* target = GetTarget();
        if (!DBUtils::IsValidDataBase(target))
            return;
        // A database whose root object is not a document gives no IDocument, and the command ends
        // here.
        InterfacePtr<IDocument> document(target, target->GetRootUID(), IID_IDOCUMENT);
        if (!document)
            return;
        InterfacePtr<ITextImportPreferences> preferences(document->GetDocWorkSpace(),
                                                         IID_ITEXTIMPORTPREFERENCES);
        if (!preferences)
            return;
        InterfacePtr<IBoolData> link(this, IID_IBOOLDATA);
        // Missing bool data counts as kFalse and so turns linking off.
        preferences->SetLinkPlacedTextFiles(link ? link->Get() : kFalse);
    }
    void DoNotify() override
    {
        InterfacePtr<ISubject> subject(QueryTargetSubject(this));
        if (subject)
            subject->ModelChange(kVTSetLinkTextFilesCmdBoss, IID_ITEXTIMPORTPREFERENCES,
                                 static_cast<ICommand*>(this), nil);
    }
    PMString* CreateName() override { return new PMString("1399cLTF", PMString::kTranslateDuringCall); }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTSetLinkTextFilesCmd, kVTSetLinkTextFilesCmdImpl);
