// Path normalisation, relative walks and the path syntax tests on arbitrary UTF-16 text.
// Everything here only reads the file system, below a fixture folder of its own.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/FileRef.h"
#include "foundation/PathComponents.h"
#include "foundation/PathNormalize.h"
#include "foundation/PathSyntax.h"
#include "foundation/PathWalk.h"
#include "platform/PathEncoding.h"

namespace
{
// Set once by Fixture() as a resolved narrow path and kept for RemoveFixture(), which has no
// argument to receive it through.
std::string gFixture;

// Runs at normal exit. gFixture is constructed before Fixture() registers this handler, so it is
// still alive when the handler reads it.
void RemoveFixture()
{
    std::error_code ignored;
    // The error_code overload reports failure without throwing, since an exception leaving an exit
    // handler would terminate the process. Links are removed as links and not followed, so "loop"
    // and "gone" do no harm here.
    std::filesystem::remove_all(gFixture, ignored);
}

// a/ a/b/ a/f  l -> a  s.lnk -> a/b  loop -> loop  gone -> nowhere
const std::u16string& Fixture()
{
    // The lambda runs on the first call only; later inputs share the same folder and get the same
    // string.
    static const std::u16string fixture = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltro-fuzz-XXXXXX").string();
        char real[PATH_MAX];
        // mkdtemp writes the final name over the X's in place, hence the mutable data(). realpath
        // then resolves links in the temp folder's own path, so that the only links met below it
        // are the four made here.
        if (!mkdtemp(pattern.data()) || !realpath(pattern.c_str(), real))
            std::abort();
        gFixture = real;
        std::atexit(RemoveFixture);
        mkdir((gFixture + "/a").c_str(), 0755);
        mkdir((gFixture + "/a/b").c_str(), 0755);
        std::ofstream(gFixture + "/a/f") << "x";
        // The targets are relative to the folder holding each link. "loop" names itself and can
        // never be resolved, and "gone" points at nothing, so both failing kinds of link are
        // within reach of the input.
        if (symlink("a", (gFixture + "/l").c_str()) != 0 ||
            symlink("a/b", (gFixture + "/s.lnk").c_str()) != 0 ||
            symlink("loop", (gFixture + "/loop").c_str()) != 0 ||
            symlink("nowhere", (gFixture + "/gone").c_str()) != 0)
            std::abort();
        std::u16string units;
        Platform::Utf16PathFromUtf8(gFixture.data(), gFixture.size(), units);
        return units;
    }();
    return fixture;
}

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

size_t Length(const UTF16TextChar* path)
{
    return std::char_traits<UTF16TextChar>::length(path);
}

// A full path: absolute, within the limit, without "." or ".." components or doubled
// separators, and without a trailing separator unless it is the root.
void CheckFullPath(const UTF16TextChar* path)
{
    const std::u16string text(path);
    // The size stays below the capacity, not equal to it, because the terminator needs the last
    // unit.
    Check(!text.empty() && text.size() < kFileRefCapacity && text[0] == u'/');
    Check(text.size() == 1 || text.back() != u'/');
    Check(text.find(u"//") == std::u16string::npos);
    Check(text.find(u"/./") == std::u16string::npos && text.find(u"/../") == std::u16string::npos);
}

void CheckComponentsKeepTheRoot(const UTF16TextChar* path)
{
    // Works on a copy because RemoveLastPathComponent changes the text it is given. Paths that do
    // not fit or are not absolute have no root to keep and are passed over.
    FileRef copy;
    if (CopyFileRef(path, &copy) != kNoError || copy.path[0] != u'/')
        return;
    std::u16string parent;
    GetPathText(copy.path, parent, kFalse);
    Check(!parent.empty() && parent[0] == u'/');
    RemoveLastPathComponent(copy.path);
    Check(copy.path[0] == u'/');
    Check(FindLastPathComponent(copy.path) >= SkipVolumePrefix(copy.path));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::u16string& fixture = Fixture();
    // The low two bits of the first byte choose the flags, so 0x06 gives 2. The rest is read as
    // little-endian units, and an odd last byte is dropped: 01 2F 00 gives flags 1 and the text
    // "/".
    const uint32 flags = data[0] & 3;
    std::u16string text;
    for (size_t i = 1; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));

    // The syntax tests see the text as it is, NULs and all.
    const bool relative = IsRelativePath(text.data(), text.size());
    Check(relative == IsRelativePathView(text));
    if (IsPosixStylePath(text.data(), text.size()))
        Check(relative == (text[0] != u'/'));
    const size_t scheme = GetUriScheme(text.data(), text.size());
    // 0 means no scheme; the second half is needed for empty text, where 0 is not below the size.
    Check(scheme < text.size() || scheme == 0);
    Check(HasUriScheme(text.data(), text.size()) == (scheme > 0));
    size_t slash = 0;
    size_t other = 0;
    const bool found = FindPathSeparators(text.data(), text.size(), &slash, &other);
    Check(found == (slash != kNoPosition || other != kNoPosition));
    Check(slash == kNoPosition || (slash < text.size() && text[slash] == u'/'));

    // Normalising below the fixture, and the text alone (against the current folder).
    const std::u16string inFixture = (fixture + u"/" + text).substr(0, kFileRefCapacity - 1);
    for (const std::u16string& candidate : {inFixture, text.substr(0, kFileRefCapacity - 1)})
    {
        FileRef ref;
        CopyFileRef(candidate.c_str(), &ref);
        const FileError error = NormalizePath(ref.path, kFileRefCapacity, flags);
        // Checked before looking at the error: even a failed call must leave terminated text
        // within the buffer.
        Check(Length(ref.path) < kFileRefCapacity);
        if (error == kNoError)
        {
            CheckFullPath(ref.path);
            CheckComponentsKeepTheRoot(ref.path);
        }
    }

    FileRef walk;
    CopyFileRef(fixture.c_str(), &walk);
    const FileError walked = WalkRelativePath(walk.path, text.data(), text.size());
    // Holds for a failed walk too, which may stop part way but must leave an absolute path.
    Check(walk.path[0] == u'/' && Length(walk.path) < kFileRefCapacity);
    if (walked == kNoError)
        CheckComponentsKeepTheRoot(walk.path);

    FileRef resolved;
    ResolvePath(&resolved, text.data(), text.size(), fixture.c_str(), 0);
    Check(Length(resolved.path) < kFileRefCapacity);
    return 0;
}
