/*
 * Derives a link's names, comparisons and read stream from its URI and from data stored on its
 * resource. Only the stream methods share state: the kept stream, the tick of its last hand-out
 * and the callback flag. CreateReadStream asks IsCachedStreamCurrent, replaces the stream if it is
 * not, and notes the tick; from then on the session's idle callback may drop the stream through
 * IsCachedStreamStale. A tick of 0 means that nothing was handed out, so the stream and the tick
 * are cleared together.
 */
#include "remote/VTGDocsLinkResourceHandler.h"

#include "ILinkResource.h"
#include "ISession.h"
#include "ISessionCallbacks.h"
#include "IStringData.h"
#include "foundation/OpenWithShell.h"
#include "IUIDData.h"
#include "StringUtils.h"
#include "IURIData.h"
#include "UtilsBoss.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "model/IVeltroRemoteAssetData.h"
#include "model/IVeltroUtils.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"
#include "platform/Clock.h"
#include "remote/LinkStamps.h"
#include "remote/LinkURI.h"
#include "remote/RemoteAssetReadStream.h"
#include "remote/VTRemoteAsset.h"

namespace
{
// A code point of Unicode's private use area, which keeps it apart from the ordinary punctuation a
// title may contain.
constexpr UTF16TextChar kFolderPathSeparator = 0xE00B;
constexpr const char* kFolderSeparatorText = " \xE2\x80\xBA ";

PMString PMStringOfWide(const WideString& text)
{
    return PMString(text.GrabUTF16Buffer(), static_cast<size_t>(text.NumUTF16TextChars()));
}

// The folder path the rebase stored on the resource; empty when none.
WideString StoredFolderPath(const UIDRef& resource)
{
    InterfacePtr<IStringData> path(resource, IID_IVTFOLDERPATHDATA);
    if (!path)
        return WideString();
    const PMString& text = path->Get();
    return WideString(text.GrabUTF16Buffer(), static_cast<size_t>(text.NumUTF16TextChars()));
}
} // namespace

WideString LastFolderPathElement(const WideString& folderPath)
{
    const std::u16string& units = folderPath.Units();
    // Without a separator the whole path is the element. After a trailing separator the element is
    // empty, since substr accepts a start equal to the length.
    const size_t last = units.rfind(kFolderPathSeparator);
    const std::u16string element = last == std::u16string::npos ? units : units.substr(last + 1);
    return WideString(element.data(), element.size());
}

WideString LongFolderPathName(const WideString& folderPath)
{
    const WideString separator(kFolderSeparatorText);
    std::u16string name;
    for (const UTF16TextChar unit : folderPath.Units())
        if (unit == kFolderPathSeparator)
            name += separator.Units();
        else
            name += unit;
    static const std::u16string kDrive = u"Drive";
    // Comparing from position 0 is valid for a shorter or empty name too; it just compares
    // unequal. Only the leading five units are replaced, so the separators and titles after them
    // stay.
    if (name.compare(0, kDrive.size(), kDrive) == 0)
    {
        const PMString shared("1399SharedDrives", PMString::kTranslateDuringCall);
        name.replace(0, kDrive.size(), shared.Units());
    }
    return WideString(name.data(), name.size());
}

bool16 VTGDocsLinkResourceHandler::HasResourcePath(const UIDRef&, const URI& uri)
{
    return GetLinkURIResourcePath(uri).empty() ? kFalse : kTrue;
}

bool16 VTGDocsLinkResourceHandler::IsSameResource(const URI& a, const URI& b)
{
    // Only the resource path decides; URIs that differ in account or display name alone are the
    // same resource.
    return GetLinkURIResourcePath(a) == GetLinkURIResourcePath(b) ? kTrue : kFalse;
}

WideString VTGDocsLinkResourceHandler::GetShortName(const UIDRef& resource, const URI& uri, bool16 forUI)
{
    // Outside the user interface the name is the resource path, which does not depend on a stored
    // folder path or a title.
    if (!forUI)
        return GetLinkURIResourcePathWide(uri);
    const WideString folderPath = StoredFolderPath(resource);
    return folderPath.IsEmpty() ? GetLinkURIDisplayName(uri) : LastFolderPathElement(folderPath);
}

WideString VTGDocsLinkResourceHandler::GetLongName(const UIDRef& resource, const URI& uri, bool16 forUI)
{
    // Leaving the path empty for callers outside the user interface sends them to the edit URL,
    // the same fallback as for a resource without a stored path. The trash text therefore needs a
    // stored path as well.
    const WideString folderPath = forUI ? StoredFolderPath(resource) : WideString();
    if (folderPath.IsEmpty())
        return GetLinkURIEditURL(uri);
    if (IsTrashedLinkURI(uri))
    {
        PMString text("1399InTrash", PMString::kTranslateDuringCall);
        // The document's title is the first parameter of the translated text and the separator the
        // second.
        StringUtils::ReplaceStringParameters(&text, PMStringOfWide(LastFolderPathElement(folderPath)),
                                             PMStringOfWide(WideString(kFolderSeparatorText)));
        return WideString(text.GrabUTF16Buffer(), static_cast<size_t>(text.NumUTF16TextChars()));
    }
    return LongFolderPathName(folderPath);
}

bool16 VTGDocsLinkResourceHandler::AreEquivalentStamps(const WideString& a, const WideString& b)
{
    return AreLinkStampsEquivalent(a, b) ? kTrue : kFalse;
}

bool16 VTGDocsLinkResourceHandler::HasAccount(const UIDRef&, const URI& uri)
{
    return GetLinkURIAccount(uri).IsEmpty() ? kFalse : kTrue;
}

VTGDocsLinkResourceHandler::~VTGDocsLinkResourceHandler()
{
    // The session holds a raw pointer to this object, so a registration left behind would call
    // into a destroyed handler. The flag is true only when registering succeeded.
    if (!fExpiryCallbackInstalled)
        return;
    InterfacePtr<ISessionCallbacks> callbacks(GetExecutionContextSession(), UseDefaultIID());
    if (callbacks)
        callbacks->UnregisterCallback(&VTGDocsLinkResourceHandler::ExpireCachedStream, this);
}

bool VTGDocsLinkResourceHandler::IsCachedStreamCurrent(const UIDRef& resource, const URI& uri) const
{
    if (!fCachedStream || IsRemoteAssetStreamInvalid(fCachedStream.get()))
        return false;
    InterfacePtr<IURIData> cachedURI(fCachedStream, UseDefaultIID());
    InterfacePtr<IUIDData> cachedResource(fCachedStream, UseDefaultIID());
    // The rebase applies the stream's resource: another resource with the same URI (the same
    // document placed in another document) must get a stream of its own.
    if (!cachedURI || !(cachedURI->GetURI() == uri) || !cachedResource || cachedResource->GetRef() != resource)
        return false;
    // The resource moved on to another version than the one downloaded.
    InterfacePtr<ILinkResource> linkResource(resource, IID_ILINKRESOURCE);
    const WideString stamp = linkResource ? linkResource->GetStamp() : WideString();
    InterfacePtr<IVeltroRemoteAssetData> record(fCachedStream, IID_IVELTROREMOTEASSETDATA);
    // Stamps are compared only when both sides have something to compare; an empty stamp or record
    // does not by itself force a new download.
    if (!stamp.IsEmpty() && record && !record->IsEmpty() && !AreLinkStampsEquivalent(stamp, record->Get().stamp))
        return false;
    return true;
}

void VTGDocsLinkResourceHandler::DropCachedStream()
{
    fCachedStream.reset();
    fStreamTick = 0;
}

void VTGDocsLinkResourceHandler::InstallStreamExpiryCallback()
{
    if (fExpiryCallbackInstalled)
        return;
    InterfacePtr<ISessionCallbacks> callbacks(GetExecutionContextSession(), UseDefaultIID());
    // A failed registration leaves the flag false, so the next newly created stream tries again.
    fExpiryCallbackInstalled =
        callbacks && callbacks->RegisterCallback(&VTGDocsLinkResourceHandler::ExpireCachedStream, this,
                                                 ISessionCallbacks::kIdleCallback);
}

void VTGDocsLinkResourceHandler::ExpireCachedStream(void* handler, int32 number)
{
    // The pointer is the one given at registration, so it must be registered as this exact type.
    auto* self = static_cast<VTGDocsLinkResourceHandler*>(handler);
    if (self->IsCachedStreamStale(number))
        self->DropCachedStream();
}

bool VTGDocsLinkResourceHandler::IsCachedStreamStale(int32 number) const
{
    if (!fCachedStream || fStreamTick == 0)
        return false;
    // A failed download is dropped on a pass of any number and without waiting for the lifetime.
    if (IsRemoteAssetStreamInvalid(fCachedStream.get()))
        return true;
    const uint64 now = Platform::GetTickCount64();
    // The order test keeps the unsigned subtraction from wrapping. A stream handed out at tick
    // 1000 is kept at 120999, where the difference is 119999, and is stale from 121000 on.
    return number > 1 && now > fStreamTick && now - fStreamTick > kStreamLifetimeMilliseconds;
}

IPMStream* VTGDocsLinkResourceHandler::CreateReadStream(const UIDRef& resource, const URI& uri)
{
    if (!IsCachedStreamCurrent(resource, uri))
    {
        // The old stream goes before a new one is tried, so a failure below leaves no stream and a
        // tick of 0.
        DropCachedStream();
        fCachedStream.reset(CreateRemoteAssetStream(resource, uri));
        if (!fCachedStream)
        {
            InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
            RLRemoteServiceStatus status;
            status.code = kVTStreamCreationError;
            if (utils)
                utils->ReportServiceError(kStreamMissingInterfacesError, PMString("1399GCF"), uri, status);
            return nil;
        }
        InstallStreamExpiryCallback();
    }
    const uint64 now = Platform::GetTickCount64();
    // Tick 0 is reserved for no stream; a clock reading of 0 is stored as 1 so that the stream can
    // still expire.
    fStreamTick = now == 0 ? 1 : now;
    // A reused stream is the same object as before and stands wherever its last reader left it.
    fCachedStream->Seek(0, IPMStream::kSeekFromStart);
    // This reference is the caller's to release. The handler keeps its own, so dropping the kept
    // stream does not destroy one still being read.
    fCachedStream->AddRef();
    return fCachedStream.get();
}

ErrorCode VTGDocsLinkResourceHandler::OpenInEditor(const UIDRef&, const URI& uri, const ApplicationInfo& application)
{
    // With a chosen application nothing is opened here, and the shell's result is deliberately not
    // passed on.
    if (application == kNullAppInfo)
        static_cast<void>(OpenHttpsWithShell(GetLinkURIEditURL(uri).GetUTF8String().c_str()));
    return kSuccess;
}

VT_REGISTER_IMPLEMENTATION(VTGDocsLinkResourceHandler, kVTGDocsLinkResourceHandlerImpl);
