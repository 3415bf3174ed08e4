/*
 * Takes a drop of files, a URL or text from a plain payload to the handler that imports it.
 * DropOnLayout wraps the payload in a data object held by a drag controller, asks the flavor
 * helper whether the layout target accepts it, then has the helper process the drop. The drag
 * controller finds a handler by flavor through the session's exchange controller, clears it and
 * lets it import the data. Files go to the host's own handler, which fills the file list on its
 * boss. RegisterHostDataExchangeObjects must run first, since these objects are created by class
 * ID.
 */
#include "dataexchange/HeadlessDataExchange.h"

#include "ErrorUtils.h"

#include <algorithm>

#include "IObjectModel.h"
#include "IPMStream.h"
#include "ImplementationRegistration.h"
#include "HostRuntime.h"
#include "ISession.h"
#include "CDragDropTargetFlavorHelper.h"
#include "CmdUtils.h"
#include "database/Database.h"
#include "objects/Boss.h"
#include "session/DocumentManager.h"
#include "ui/HostUI.h"
#include "objects/ObjectModel.h"
#include "services/ServiceRegistry.h"
#include "streams/MemoryStream.h"

namespace Host
{
namespace
{
// Kept in static storage because the model is given the address of each entry.
const ImplementationRegistration kHostDataExchangeImplementations[] = {
    MakeImplementationRegistration<HeadlessDataObjectImpl>(kHeadlessDataObjectImpl),
    MakeImplementationRegistration<SysFileDEHandlerImpl>(kSysFileDEHandlerImpl),
    MakeImplementationRegistration<FileListImpl>(kFileListImpl),
    MakeImplementationRegistration<DataExchangeControllerImpl>(kDataExchangeControllerImpl),
    MakeImplementationRegistration<HeadlessDragControllerImpl>(kHeadlessDragControllerImpl),
    MakeImplementationRegistration<HeadlessDataObjectIteratorImpl>(kHeadlessDataObjectIteratorImpl),
    MakeImplementationRegistration<DataExchangeHandlerProvider>(kCDataExchangeHandlerProviderImpl),
    MakeImplementationRegistration<LayoutDropTargetImpl>(kLayoutDropTargetImpl),
};

// The one positive answer used here; a default DataExchangeResponse serves as the refusal.
constexpr DataExchangeResponse kCanDo{1, 0, 0, 0};

// The reference is released on return, so the pointer is good only while the handler's boss lives.
// The cast relies on that boss having FileListImpl as its IID_IFILELIST.
FileListImpl* FileListOf(const IPMUnknown* handler)
{
    InterfacePtr<IFileList> list(handler, IID_IFILELIST);
    return static_cast<FileListImpl*>(list.get());
}
} // namespace

DataExchangeResponse HeadlessDataObjectImpl::GetFlavorResponse(PMFlavor flavor) const
{
    // An empty list of files counts as absent, but a URL or text that is set counts as present
    // even when it is empty.
    const bool present = (flavor == kDesktopExternalFlavor && !fPayload.files.empty()) ||
                         (flavor == kURLExternalFlavor && fPayload.url) ||
                         (flavor == kTEXTExternalFlavor && fPayload.text);
    return present ? kCanDo : DataExchangeResponse();
}

// Files are written as one path a line, each ended by a newline: "/a" and "/b" become the six
// bytes "/a\n/b\n", the form ImportExternalData splits again. A flavor the payload lacks gives
// nil.
IPMStream* HeadlessDataObjectImpl::QueryStream(PMFlavor flavor)
{
    std::string bytes;
    if (flavor == kDesktopExternalFlavor && !fPayload.files.empty())
        for (const std::string& file : fPayload.files)
            bytes += file + "\n";
    else if (flavor == kURLExternalFlavor && fPayload.url)
        bytes = *fPayload.url;
    else if (flavor == kTEXTExternalFlavor && fPayload.text)
        bytes = *fPayload.text;
    else
        return nil;
    // Counted until ReleaseStream, so a reader must give the stream back there and not release it
    // directly.
    ++fStreamsOut;
    return MemoryStream::NewReadCopy(bytes.data(), bytes.size());
}

void HeadlessDataObjectImpl::ReleaseStream(IPMStream* stream)
{
    if (!stream)
        return;
    // What was read shows where the stream was left: a reader that only measured it put it back.
    fBytesRead += stream->Tell();
    --fStreamsOut;
    stream->Release();
}

void SysFileDEHandlerImpl::Clear()
{
    if (FileListImpl* list = FileListOf(this))
        list->fFiles.clear();
}

bool16 SysFileDEHandlerImpl::IsEmpty() const
{
    const FileListImpl* list = FileListOf(this);
    // A handler without a file list counts as empty.
    return !list || list->fFiles.empty() ? kTrue : kFalse;
}

// Judges by the flavor alone; no stream is opened.
DataExchangeResponse SysFileDEHandlerImpl::CanConvertExternalFlavor(IPMDataObject* data) const
{
    return data && data->HasDesktopFlavor() ? kCanDo : DataExchangeResponse();
}

// Adds the paths to the list without clearing it, so a caller that wants only this drag's files
// calls Clear first, as InternalizeDrag does.
ErrorCode SysFileDEHandlerImpl::ImportExternalData(IPMDataObject* data)
{
    FileListImpl* list = FileListOf(this);
    // Missing data, a missing list and data without files all end as nil here, and so as one
    // failure.
    IPMStream* stream = data && list ? data->QueryStream(kDesktopExternalFlavor) : nil;
    if (!stream)
        return kFailure;
    std::string paths(static_cast<size_t>(stream->GetLength()), '\0');
    const int32 read = stream->XferByte(reinterpret_cast<uint8*>(paths.data()), static_cast<int32>(paths.size()));
    // Cut to what was really read. A negative count becomes 0, since as a size_t it would be
    // enormous.
    paths.resize(static_cast<size_t>(std::max<int32>(read, 0)));
    // Returned through the data object, which notes how far it was read and counts it as back.
    data->ReleaseStream(stream);
    for (size_t start = 0; start < paths.size();)
    {
        // For "/a\n/b\n" the ends are 2 and 5 and the starts 0 and 3; the next start, 6, is the
        // size, so the last newline adds no empty path. Without a last newline, find gives npos
        // and substr takes the rest.
        const size_t end = paths.find('\n', start);
        list->fFiles.emplace_back(paths.substr(start, end - start));
        start = end == std::string::npos ? paths.size() : end + 1;
    }
    return kSuccess;
}

// The caller owns the reference it gets. The response is reset first, so when no handler is found
// it reads as a refusal.
IDataExchangeHandler* DataExchangeControllerImpl::QueryHandler(PMFlavor flavor, DataExchangeResponse* response) const
{
    if (response)
        *response = DataExchangeResponse();
    IDataExchangeHandler* handler = nil;
    // Created anew at each call, so the files one caller imports do not show up in another's
    // handler. It is chosen before the registry is asked, so a plug-in's handler for this flavor
    // is not reached.
    if (flavor == kPMSysFileFlavor)
        handler = static_cast<IDataExchangeHandler*>(::CreateObject(kSysFileDEHandlerBoss, IID_IDATAEXCHANGEHANDLER));
    else if (Runtime* runtime = Runtime::Current())
    {
        // The plug-ins' handlers, in registration order; the first of the flavor serves it.
        ServiceRegistry& services = runtime->Services();
        for (int32 i = 0; i < services.Count(kDataExchangeHandlerService) && !handler; ++i)
            if (Boss* provider = services.Nth(kDataExchangeHandlerService, i))
            {
                // QueryInterface adds a reference: it passes to the caller on a match and is given
                // back otherwise.
                auto* candidate = static_cast<IDataExchangeHandler*>(provider->QueryInterface(IID_IDATAEXCHANGEHANDLER));
                if (candidate && candidate->GetFlavor() == flavor)
                    handler = candidate;
                else if (candidate)
                    candidate->Release();
            }
    }
    if (handler && response)
        *response = kCanDo;
    return handler;
}

namespace
{
// Goes through the interface on the session rather than calling the controller class, and gives
// nil when the session lacks it.
IDataExchangeHandler* QuerySessionHandler(PMFlavor flavor)
{
    InterfacePtr<IDataExchangeController> exchange(GetExecutionContextSession(), IID_IDATAEXCHANGECONTROLLER);
    return exchange ? exchange->QueryHandler(flavor, nullptr) : nil;
}
} // namespace

DataExchangeResponse HeadlessDragControllerImpl::CanInternalizeFlavor(PMFlavor flavor) const
{
    // Used for this question only; fHandler is left alone until the drop itself.
    InterfacePtr<IDataExchangeHandler> handler(QuerySessionHandler(flavor));
    if (!handler || !fData)
        return DataExchangeResponse();
    // A browser hands a dragged URL over only at the drop, so a URL is judged by its flavor: a
    // handler that converts URLs takes every drag of one. Files and texts are at hand, and the
    // handler tests them itself.
    const DataExchangeResponse url = fData->GetFlavorResponse(kURLExternalFlavor);
    // When the data has a URL but the handler does not take URLs, the handler's own test below
    // still decides, as the drag may also carry files or text.
    if (url.CanDo() && handler->IsExternalFlavor(kURLExternalFlavor))
        return url;
    return handler->CanConvertExternalFlavor(fData.get());
}

// Gives the handler that the last InternalizeDrag filled, with a reference the caller must
// release, or nil before any drag was internalized.
IDataExchangeHandler* HeadlessDragControllerImpl::QueryDataExchangeHandler() const
{
    if (fHandler)
        fHandler->AddRef();
    return fHandler.get();
}

ErrorCode HeadlessDragControllerImpl::InternalizeDrag(int32, PMFlavor flavor)
{
    // Kept in the member because the imported data lives in the handler, and
    // QueryDataExchangeHandler hands it out after this method returns.
    fHandler = InterfacePtr<IDataExchangeHandler>(QuerySessionHandler(flavor));
    if (!fHandler || !fData)
        return kFailure;
    // A plug-in's handler comes from a registered provider and may hold what an earlier drag left
    // in it.
    fHandler->Clear();
    const ErrorCode result = fHandler->ImportExternalData(fData.get());
    // The handler's own error, when it gave one, is the drag's.
    const ErrorCode pending = ErrorUtils::PMGetGlobalErrorCode();
    // The pending error counts only when the import failed: kFailure with a pending error returns
    // that error, kFailure with none stays kFailure, and kSuccess stays kSuccess whatever is
    // pending.
    return result != kSuccess && pending != kSuccess ? pending : result;
}

// Reaches the data through the drag controller on the same boss. Only the three external flavors
// are passed on to it; others are refused here.
DataExchangeResponse HeadlessDataObjectIteratorImpl::FlavorResponse(PMFlavor flavor) const
{
    InterfacePtr<IDragDropController> controller(this, IID_IDRAGDROPCONTROLLER);
    const auto* drag = static_cast<const HeadlessDragControllerImpl*>(controller.get());
    const bool external = flavor == kDesktopExternalFlavor || flavor == kURLExternalFlavor || flavor == kTEXTExternalFlavor;
    return drag && drag->fData && external ? drag->fData->GetFlavorResponse(flavor) : DataExchangeResponse();
}

// The target is whichever document is in front at the time of the call, so it can change between
// two calls.
IDataBase* LayoutDropTargetImpl::GetTargetDataBase() const
{
    Runtime* runtime = Runtime::Current();
    return runtime ? static_cast<IDataBase*>(runtime->Documents().Front()) : nullptr;
}

ErrorCode DropOnLayout(const DragPayload& payload, bool altHeld)
{
    Runtime* runtime = Runtime::Current();
    InterfacePtr<IDragDropTarget> target(
        static_cast<IDragDropTarget*>(::CreateObject(kLayoutDropTargetBoss, IID_IDRAGDROPTARGET)));
    InterfacePtr<IDragDropTargetFlavorHelper> helper(target.get(), IID_IDRAGDROPTARGETFLAVORHELPER);
    InterfacePtr<IDragDropController> drag = NewDrag(payload);
    InterfacePtr<IDataObjectIterator> data(drag.get(), IID_IDATAOBJECTITERATOR);
    // The order of the tests matters: the helper is called only once it and the drag are known to
    // exist. A refusal is printed only when there is a runtime to print it.
    if (!runtime || !helper || !drag || !helper->CouldAcceptTypes(target.get(), data.get(), nil, drag.get()).Accepts())
    {
        if (runtime)
            runtime->UI().Print("drop refused");
        return kFailure;
    }
    // Set before the helper runs, so code that asks for the modifier keys during the drop sees Alt
    // as the caller gave it, and cleared afterwards so it does not carry over to later work.
    runtime->UI().SetModifierKeys(false, altHeld);
    auto* controller = static_cast<HeadlessDragControllerImpl*>(drag.get());
    // Opened before the helper runs, so the drop's commands fall within one sequence, and stored
    // in the controller for the code that processes the drop.
    controller->fSequence = CmdUtils::BeginCommandSequence();
    const ErrorCode result = helper->ProcessDragDropCommand(target.get(), drag.get(), DragDrop::kDropCommand);
    (void)CmdUtils::EndCommandSequence(controller->fSequence);
    // The sequence has ended, so the controller must not go on pointing to it.
    controller->fSequence = nil;
    runtime->UI().SetModifierKeys(false, false);
    return result;
}

InterfacePtr<IDragDropController> NewDrag(const DragPayload& payload)
{
    InterfacePtr<IDragDropController> controller(
        static_cast<IDragDropController*>(::CreateObject(kHeadlessDragControllerBoss, IID_IDRAGDROPCONTROLLER)));
    // The cast holds because the class defined below gives this interface to
    // HeadlessDragControllerImpl. The drag then keeps its data object alive.
    if (controller)
        static_cast<HeadlessDragControllerImpl*>(controller.get())->fData = NewDataObject(payload);
    return controller;
}

InterfacePtr<IPMDataObject> NewDataObject(const DragPayload& payload)
{
    InterfacePtr<IPMDataObject> data(static_cast<IPMDataObject*>(::CreateObject(kHeadlessDataObjectBoss, IID_IPMDATAOBJECT)));
    // The payload is copied, so the caller's own may end before the drag does.
    if (data)
        static_cast<HeadlessDataObjectImpl*>(data.get())->fPayload = payload;
    return data;
}

// Registers the implementations before defining the classes that name their IDs.
void RegisterHostDataExchangeObjects(ObjectModel& model)
{
    for (const ImplementationRegistration& node : kHostDataExchangeImplementations)
        model.RegisterImplementation(kHostPluginID, &node, nullptr);
    model.DefineClass(ClassDefinition{kHeadlessDataObjectBoss, kInvalidClass, kHostPluginID, "kHeadlessDataObjectBoss",
                                      {{IID_IPMDATAOBJECT, kHeadlessDataObjectImpl, kHostPluginID}}},
                      nullptr);
    // The handler and its file list must share one boss, since FileListOf asks the handler for the
    // list.
    model.DefineClass(ClassDefinition{kSysFileDEHandlerBoss, kInvalidClass, kHostPluginID, "kSysFileDEHandlerBoss",
                                      {{IID_IDATAEXCHANGEHANDLER, kSysFileDEHandlerImpl, kHostPluginID},
                                       {IID_IFILELIST, kFileListImpl, kHostPluginID}}},
                      nullptr);
    // These two belong on one boss: DropOnLayout asks the drag for its iterator, and the iterator
    // asks for the controller to reach the data.
    model.DefineClass(ClassDefinition{kHeadlessDragControllerBoss, kInvalidClass, kHostPluginID,
                                      "kHeadlessDragControllerBoss",
                                      {{IID_IDRAGDROPCONTROLLER, kHeadlessDragControllerImpl, kHostPluginID},
                                       {IID_IDATAOBJECTITERATOR, kHeadlessDataObjectIteratorImpl, kHostPluginID}}},
                      nullptr);
    model.DefineClass(ClassDefinition{kLayoutDropTargetBoss, kInvalidClass, kHostPluginID, "kLayoutDropTargetBoss",
                                      {{IID_IDRAGDROPTARGET, kLayoutDropTargetImpl, kHostPluginID}}},
                      nullptr);
    // Added to the session's existing class, which is where QuerySessionHandler looks for it.
    model.AddInterfaces(kSessionBoss, kHostPluginID,
                        {{IID_IDATAEXCHANGECONTROLLER, kDataExchangeControllerImpl, kHostPluginID}}, nullptr);
}
} // namespace Host
