#pragma once
#include <optional>
#include <string>
#include <vector>

#include "CPMUnknown.h"
#include "CServiceProvider.h"
#include "IDataObjectIterator.h"
#include "IDragDropController.h"
#include "IDragDropTarget.h"
#include "IDataExchangeController.h"
#include "IDataExchangeHandler.h"
#include "IFileList.h"
#include "IPMDataObject.h"
#include "InterfacePtr.h"

namespace Host
{
class ObjectModel;

// What a drag carries: desktop files, a URL, a text (each flavor present or not).
struct DragPayload
{
    std::vector<std::string> files;
    std::optional<std::string> url;
    std::optional<std::string> text;
};

// A data object over a payload. The desktop flavor's stream holds the files' paths, one a line;
// the URL and text flavors' streams their UTF-8 bytes.
class HeadlessDataObjectImpl final : public CPMUnknown<IPMDataObject>
{
public:
    explicit HeadlessDataObjectImpl(IPMUnknown* boss) : CPMUnknown<IPMDataObject>(boss) {}
    bool16 HasDesktopFlavor() const override { return fPayload.files.empty() ? kFalse : kTrue; }
    DataExchangeResponse GetFlavorResponse(PMFlavor flavor) const override;
    IPMStream* QueryStream(PMFlavor flavor) override;
    void ReleaseStream(IPMStream* stream) override;

    DragPayload fPayload;
    int32 fStreamsOut = 0;
    // Bytes of the payload streams that were read.
    int64 fBytesRead = 0;
};

// The host's handler of its own file flavor: imports the desktop files of a data object into
// its file list.
class SysFileDEHandlerImpl final : public CPMUnknown<IDataExchangeHandler>
{
public:
    explicit SysFileDEHandlerImpl(IPMUnknown* boss) : CPMUnknown<IDataExchangeHandler>(boss) {}
    int32 GetScrapKind() const override { return 0; }
    void Clear() override;
    bool16 IsEmpty() const override;
    PMFlavor GetFlavor() const override { return kPMSysFileFlavor; }
    DataExchangeResponse CanConvertExternalFlavor(IPMDataObject* data) const override;
    bool16 IsExternalFlavor(PMFlavor flavor) const override { return flavor == kDesktopExternalFlavor; }
    void GetExternalFlavors(PMFlavorList& flavors) const override { flavors.push_back(kDesktopExternalFlavor); }
    int32 GetExportFlavorCount() const override { return 0; }
    bool16 CanPaste() const override { return kTrue; }
    bool16 CanCopy() const override { return kTrue; }
    bool16 CanDrop() const override { return kTrue; }
    ErrorCode ImportExternalData(IPMDataObject* data) override;
};

class FileListImpl final : public CPMUnknown<IFileList>
{
public:
    explicit FileListImpl(IPMUnknown* boss) : CPMUnknown<IFileList>(boss) {}
    const IDFile& GetNthFile(int32 index) const override { return fFiles[static_cast<size_t>(index)]; }
    int32 Length() const override { return static_cast<int32>(fFiles.size()); }

    std::vector<IDFile> fFiles;
};

class DataExchangeControllerImpl final : public CPMUnknown<IDataExchangeController>
{
public:
    explicit DataExchangeControllerImpl(IPMUnknown* boss) : CPMUnknown<IDataExchangeController>(boss) {}
    IDataExchangeHandler* QueryHandler(PMFlavor flavor, DataExchangeResponse* response) const override;
};

// A drag of one data object: the controller and its data-object iterator.
class HeadlessDragControllerImpl final : public CPMUnknown<IDragDropController>
{
public:
    explicit HeadlessDragControllerImpl(IPMUnknown* boss) : CPMUnknown<IDragDropController>(boss) {}
    DataExchangeResponse CanInternalizeFlavor(PMFlavor flavor) const override;
    ICommandSequence* GetDropSequence() const override { return fSequence; }
    IPMUnknown* QueryDragSource() const override { return nil; }
    IDataExchangeHandler* QueryDataExchangeHandler() const override;
    ErrorCode InternalizeDrag(int32 reserved, PMFlavor flavor) override;

    InterfacePtr<IPMDataObject> fData;
    InterfacePtr<IDataExchangeHandler> fHandler;
    ICommandSequence* fSequence = nil;
};

class HeadlessDataObjectIteratorImpl final : public CPMUnknown<IDataObjectIterator>
{
public:
    explicit HeadlessDataObjectIteratorImpl(IPMUnknown* boss) : CPMUnknown<IDataObjectIterator>(boss) {}
    // A headless drag carries external flavors only.
    DataExchangeResponse FlavorResponse(PMFlavor flavor) const override;
};

// For a plug-in's handler boss: the service of data-exchange handlers.
class DataExchangeHandlerProvider final : public CServiceProvider
{
public:
    explicit DataExchangeHandlerProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
    ServiceID GetServiceID() override { return kDataExchangeHandlerService; }
};

// The front document's layout as a drop target.
class LayoutDropTargetImpl final : public CPMUnknown<IDragDropTarget>
{
public:
    explicit LayoutDropTargetImpl(IPMUnknown* boss) : CPMUnknown<IDragDropTarget>(boss) {}
    IDataBase* GetTargetDataBase() const override;
    bool16 IsDropAllowed() const override { return GetTargetDataBase() ? kTrue : kFalse; }
};

// Drops the payload on the front document's layout, Alt held or not: the target's flavor
// helper is asked whether it takes the drag and, when it does, processes the drop inside one
// command sequence. The drop's error (1 when the target takes nothing).
ErrorCode DropOnLayout(const DragPayload& payload, bool altHeld);

// A new drag of the payload, with its controller; empty without a running host.
InterfacePtr<IDragDropController> NewDrag(const DragPayload& payload);

// A new data object over the payload; empty without a running host.
InterfacePtr<IPMDataObject> NewDataObject(const DragPayload& payload);

void RegisterHostDataExchangeObjects(ObjectModel& model);
} // namespace Host
