#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The per-user data protection of the system (the counterpart of the Windows data-protection
// API bound to the current user): bytes sealed so that only the same user on the same machine
// can open them again.
//
// The key is 32 random bytes in the file "OSPlatform/Protect/user.key" of the user's local
// application-data folder ($XDG_DATA_HOME, else ~/.local/share), made on first use: created
// exclusively, mode 0600, in folders of mode 0700, and published complete (a second process
// that races to make it uses the first one's). A key file that is not a regular file of this
// user (a FIFO is refused without waiting for a writer), has the wrong size or is open to
// others, or a key folder that is a link or another user's, or a "Protect" folder open to
// others, is refused, and nothing is sealed or opened with it; the key is never replaced then.
// No key is built into the code.
//
// Sealed form: "VDP" and the version byte 1, a 24-byte random nonce, then the bytes encrypted
// and authenticated (XSalsa20-Poly1305, 16 bytes longer than the input).
namespace Platform
{
constexpr size_t kProtectedDataOverhead = 4 + 24 + 16;

// False (the output empty) when the key cannot be had.
bool ProtectData(const uint8_t* bytes, size_t length, std::vector<uint8_t>& sealed);
// False (the output empty) for data that was not sealed with this user's key, or was changed.
bool UnprotectData(const uint8_t* sealed, size_t length, std::vector<uint8_t>& bytes);
// Where the key file is (or would be made), UTF-8, whatever is there; empty when the user's
// folder is not known.
std::string DataProtectionKeyPath();
} // namespace Platform
