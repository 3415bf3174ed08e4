#pragma once
#include <cstdint>
#include <string>

#include "platform/Win32Errors.h"

// The shell's known folders, on the XDG base and user directories:
//   RoamingAppData   $XDG_CONFIG_HOME, else ~/.config
//   LocalAppData     $XDG_DATA_HOME, else ~/.local/share
//   ProgramData      /var/lib
//   Desktop, Documents, Downloads
//                    XDG_DESKTOP_DIR, XDG_DOCUMENTS_DIR, XDG_DOWNLOAD_DIR from
//                    user-dirs.dirs in the configuration folder, else ~/Desktop,
//                    ~/Documents, ~/Downloads
//   Profile          $HOME, else the account's home folder
//   PublicDesktop, PublicDocuments, PublicDownloads
//                    /home/Public/Desktop, /home/Public/Documents, /home/Public/Downloads:
//                    the counterpart of the Windows public profile beside the users' own
//                    profiles, shared by every account of the machine
// Only absolute values of the variables count, as the XDG rules ask.
namespace Platform
{
enum class KnownFolder
{
    RoamingAppData,
    LocalAppData,
    ProgramData,
    Desktop,
    Documents,
    Downloads,
    Profile,
    PublicDesktop,
    PublicDocuments,
    PublicDownloads,
};

// Creates a missing folder (and the folders above it) instead of failing.
constexpr uint32_t kKnownFolderCreate = 0x8000;

// The folder's path, without a trailing separator. A missing folder fails with
// ERROR_FILE_NOT_FOUND unless the create flag is given; a file in its place with
// ERROR_DIRECTORY. The two application-data folders always exist on Windows, so they are
// created (private to the user) when missing, as the XDG rules ask of their users.
HResult GetKnownFolderPath(KnownFolder folder, uint32_t flags, std::u16string& path);

// The temporary folder with a trailing separator: $TMPDIR when absolute, else /tmp. Its
// existence is not checked.
uint32_t GetTempPath(std::u16string& path);
} // namespace Platform
