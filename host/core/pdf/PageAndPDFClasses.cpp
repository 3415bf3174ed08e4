/*
 * Enters the host's page, PDF export and script label implementations into the object model, then
 * defines classes that use them and extends classes that exist already. The document, workspace
 * and utils classes must be defined before RegisterHostPageAndPDFObjects runs, because
 * AddInterfaces refuses an undefined class and the results are not examined here.
 */
#include "pdf/PageAndPDFClasses.h"

#include "HostIDs.h"
#include "ImplementationRegistration.h"
#include "data/StringDataImpl.h"
#include "layout/Pages.h"
#include "objects/ObjectModel.h"
#include "pdf/PDFExportCmd.h"
#include "pdf/PDFExportData.h"
#include "text/ScriptLabelsImpl.h"

namespace Host
{
namespace
{
// The model keeps pointers to these nodes, so the table has static storage; a local array would
// leave them dangling.
const ImplementationRegistration kPageAndPDFImplementations[] = {
    MakePersistentImplementationRegistration<PageListImpl>(kPageListImpl),
    MakeImplementationRegistration<PageImpl>(kPageImpl),
    MakeImplementationRegistration<PageOfItemUtilsImpl>(kPageOfItemUtilsImpl),
    MakeImplementationRegistration<PDFExportPrefsImpl>(kPDFExportPrefsImpl),
    MakeImplementationRegistration<PDFSessionPrefsImpl>(kPDFSessionPrefsImpl),
    MakeImplementationRegistration<PDFPagesDataImpl>(kPDFPagesDataImpl),
    MakeImplementationRegistration<OutputFileDataImpl>(kOutputFileDataImpl),
    MakeImplementationRegistration<UIFlagDataImpl>(kUIFlagDataImpl),
    MakeImplementationRegistration<PDFExportCmd>(kPDFExportCmdImpl),
    MakePersistentImplementationRegistration<ScriptLabelsImpl>(kScriptLabelsImpl),
    MakeImplementationRegistration<ScriptContextUtilsImpl>(kScriptContextUtilsImpl),
};

// These classes have no parent, so lookups end at their own bindings. The contributor in each
// binding is replaced by the owner when DefineClass stores it.
ClassDefinition HostClass(ClassID id, const char* name, std::vector<InterfaceBinding> interfaces)
{
    return ClassDefinition{id, kInvalidClass, kHostPluginID, name, std::move(interfaces)};
}
} // namespace

void RegisterHostPageAndPDFObjects(ObjectModel& model)
{
    for (const ImplementationRegistration& node : kPageAndPDFImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);
    // kPMPersistImpl, like kStringDataImpl below, is not in the table above: the model checks that
    // a binding's IDs are valid and unused on the class, not that the implementation is
    // registered.
    model.DefineClass(HostClass(kPageBoss, "kPageBoss",
                                {{IID_IPAGE, kPageImpl, kHostPluginID}, {IID_IPMPERSIST, kPMPersistImpl, kHostPluginID}}),
                      nullptr);
    model.DefineClass(HostClass(kPDFExportStyleBoss, "kPDFExportStyleBoss",
                                {{IID_IPDFEXPORTPREFS, kPDFExportPrefsImpl, kHostPluginID},
                                 {IID_ISTRINGDATA, kStringDataImpl, kHostPluginID}}),
                      nullptr);
    // PDFExportCmd::Do reads the output file, pages and session preferences through these
    // bindings; without either of the first two it ends in kFailure.
    model.DefineClass(HostClass(kPDFExportCmdBoss, "kPDFExportCmdBoss",
                                {{IID_ICOMMAND, kPDFExportCmdImpl, kHostPluginID},
                                 {IID_IOUTPUTFILEDATA, kOutputFileDataImpl, kHostPluginID},
                                 {IID_IUIFLAGDATA, kUIFlagDataImpl, kHostPluginID},
                                 {IID_IPDFEXPORTPREFS, kPDFExportPrefsImpl, kHostPluginID},
                                 {IID_IPDFSESSIONPREFS, kPDFSessionPrefsImpl, kHostPluginID},
                                 {IID_IPDFPAGESDATA, kPDFPagesDataImpl, kHostPluginID}}),
                      nullptr);
    model.AddInterfaces(kDocBoss, kHostPluginID, {{IID_IPAGELIST, kPageListImpl, kHostPluginID}}, nullptr);
    // kPDFExportPrefsImpl is bound here as on the two classes above: the check for a repeated
    // implementation covers one class at a time.
    model.AddInterfaces(kWorkspaceBoss, kHostPluginID,
                        {{IID_IPDFEXPORTPREFS, kPDFExportPrefsImpl, kHostPluginID},
                         {IID_IPDFSESSIONPREFS, kPDFSessionPrefsImpl, kHostPluginID}},
                        nullptr);
    model.AddInterfaces(kUtilsBoss, kHostPluginID,
                        {{IID_IPAGEOFITEMUTILS, kPageOfItemUtilsImpl, kHostPluginID},
                         {IID_ISCRIPTCONTEXTUTILS, kScriptContextUtilsImpl, kHostPluginID},
                         {IID_ISCRIPTENGINECONTEXT, kScriptContextUtilsImpl, kHostPluginID}},
                        nullptr);
}
} // namespace Host
