// The host's readers of stored data: database files (structure, then every segment through the
// host's readers and the string stream form) and plug-in resource files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include "HostRuntime.h"
#include "IPMStream.h"
#include "InterfacePtr.h"
#include "PMString.h"
#include "StreamUtil.h"
#include "WideString.h"
#include "database/DataBaseFile.h"
#include "database/Database.h"
#include "objects/ObjectModel.h"
#include "resources/ResourceFile.h"

namespace
{
Host::Runtime& FuzzHost()
{
    static Host::Runtime* runtime = []
    {
        Host::RuntimeOptions options;
        options.messageSink = [](const std::string&) {};
        return Host::Runtime::Start(options);
    }();
    return *runtime;
}

void ReadStrings(const std::vector<uint8>& bytes)
{
    InterfacePtr<IPMStream> stream(StreamUtil::CreatePointerStreamRead(bytes.data(), bytes.size()));
    for (int i = 0; i < 4 && stream->GetStreamState() == IPMStream::kStreamStateGood; ++i)
    {
        PMString text;
        text.ReadWrite(stream);
        WideString wide;
        wide.ReadWrite(stream);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the reader; the rest is its input.
    const uint8_t choice = data[0];
    const uint8_t* input = data + 1;
    const size_t length = size - 1;
    if (choice & 1)
    {
        Host::PlugInResources resources;
        std::string problem;
        Host::ParseResources(std::string(reinterpret_cast<const char*>(input), length), resources, problem);
        return 0;
    }
    // A right checksum, so that the structure checks and the readers are reached.
    std::vector<uint8> bytes(input, input + length);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8>(crc >> (8 * i)));
    Host::DataBaseContents contents;
    std::string problem;
    if (!Host::DecodeDataBase(bytes.data(), bytes.size(), contents, problem))
        return 0;
    for (const Host::ObjectImage& object : contents.objects)
        for (const Host::Boss::Segment& segment : object.segments)
            ReadStrings(segment.bytes);
    Host::Database database(FuzzHost().Objects(), contents.kind, PMString("fuzz"));
    database.Restore(contents);
    database.Capture();
    database.Close();
    return 0;
}
