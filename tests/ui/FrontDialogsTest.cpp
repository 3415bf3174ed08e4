// Closing the dialogs a flow's step left open: front to back, up to one that is to stay.
#include "UIFixture.h"

#include "ui/HeadlessDialogs.h"
#include "ui/VTUIFrontDialogs.h"

namespace
{
Host::DialogSpec Spec(const char* name, IDialog::DialogType type = IDialog::kModeless,
                      std::vector<WidgetID> widgets = {}, int32 refusals = 0)
{
    return Host::DialogSpec{name, type, std::move(widgets), refusals};
}

class FrontDialogs : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost();
    }
    // Dialogs that a test left open are closed before the base fixture takes the rest down.
    void TearDown() override
    {
        Host::CurrentDialogs()->CloseAll();
        UITest::TearDown();
    }
    Host::HeadlessDialogImpl* Open(const char* name, IDialog::DialogType type = IDialog::kModeless,
                                   std::vector<WidgetID> widgets = {}, int32 refusals = 0)
    {
        return Host::CurrentDialogs()->Open(Spec(name, type, std::move(widgets), refusals));
    }
    // Empties the list while reading it, since the next dialog can be seen only once the front one
    // is removed. Call it last; in the table it also gives the next row a clean start. The bound
    // of 10 keeps a dialog that does not go away from looping forever.
    std::string OpenNames() const
    {
        std::string names;
        for (int32 i = 0; i < 10 && Host::CurrentDialogs()->IsDialogOpen(); ++i)
        {
            auto* front = static_cast<Host::HeadlessDialogImpl*>(Host::CurrentDialogs()->GetFrontDialog());
            names += front->fSpec.name + " ";
            Host::CurrentDialogs()->Remove(front);
        }
        return names;
    }
};

TEST_F(FrontDialogs, DialogsCloseFromTheFrontUpToOneThatStays)
{
    struct Case
    {
        const char* what;
        std::vector<Host::DialogSpec> open; // back to front
        const char* left;                   // front to back
    };
    // With a, kept and c open, c closes first, then the kept-open type ends the pass. The dialog a
    // stays behind it, although alone it would close, which gives "kept a ".
    const Case cases[] = {
        {"none open", {}, ""},
        {"all close", {Spec("a"), Spec("b")}, ""},
        {"a kept-open type stops", {Spec("a"), Spec("kept", IDialog::kKeptOpen), Spec("c")}, "kept a "},
        {"the keep-open widget stops", {Spec("a"), Spec("w", IDialog::kModeless, {WidgetID(7), WidgetID(1555)})}, "w a "},
        {"other widgets do not", {Spec("a"), Spec("w", IDialog::kModeless, {WidgetID(1554)})}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const Host::DialogSpec& spec : c.open)
            Host::CurrentDialogs()->Open(spec);
        CloseFrontDialogs();
        EXPECT_EQ(OpenNames(), c.left);
    }
}

TEST_F(FrontDialogs, ADialogThatRefusesToCloseIsAskedOnce)
{
    Open("behind");
    // Refuses more than once, so that repeated asking would show in the counter.
    Host::HeadlessDialogImpl* busy = Open("busy", IDialog::kModeless, {}, 5);
    CloseFrontDialogs();
    EXPECT_EQ(busy->fCloseRequests, 1);
    // A refusal ends the pass, so the dialog behind stays open too.
    EXPECT_EQ(OpenNames(), "busy behind ");
}
} // namespace
