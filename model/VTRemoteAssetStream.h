#pragma once
class IPMStream;
class VTRemoteAsset;

// The stored form of a remote-asset record (no version): type (int32), resourcePath,
// providerID, account, query (texts), title, provider (WideString), created, lastModified
// (int64 ticks), stamp (WideString), size (int64), parents (int32 count, texts),
// modifiedByName, modifiedByEmail (WideString), createdBy (int32 count, pairs of WideString:
// name, e-mail address), editURL (text), trashed (int16, 0 or 1). A text is an int32 byte
// count and that many UTF-8 bytes, without terminator.
//
// Reading takes the record only when all of it reads soundly; damaged data (a negative count,
// a count the stream cannot deliver, a trashed word other than 0 or 1) leaves the record as it
// was and fails the stream. Nothing is allocated beyond what the stream delivers.
bool ReadWriteRemoteAsset(IPMStream* stream, VTRemoteAsset& record);
