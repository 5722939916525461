/*
 * Exercises file access on real temporary folders and on memory: opening, reading, writing,
 * seeking, status, line-wise text and directory searches. Files are prepared or checked with
 * standard streams and stat where possible, so that an error in the tested classes cannot hide
 * itself. Failures arrive as exception pointers, which two small helpers turn into a cause number
 * or a yes or no after releasing the object. CFile objects are often closed by leaving a block
 * before the content is checked, since data may still be on its way until then.
 */
#include "afx.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held before. The stream closes on return, so the text is in place for the
// next step.
void WriteAll(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The cause of the CFileException f raises, -1 when it raises none.
template <class F>
int FileFailure(F f)
{
    try {
        f();
    } catch (CFileException* e) {
        // The cause is copied out first because Delete may free the exception.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// E is named by the caller and F is deduced. An exception of another type is not caught here and
// reaches the test framework as a failure.
template <class E, class F>
bool Raises(F f)
{
    try {
        f();
    } catch (E* e) {
        e->Delete();
        return true;
    }
    return false;
}

}  // namespace

TEST(File, OpenModesCreateTruncateOrKeep)
{
    testsupport::TempDir dir;
    const fs::path path = dir / "data.bin";
    WriteAll(path, "0123456789");

    {
        // modeNoTruncate keeps the ten bytes that modeCreate would otherwise drop. The seek to the
        // end makes the write append instead of overwriting the first two digits.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 10u);
        file.SeekToEnd();
        file.Write("AB", 2);
    }
    EXPECT_EQ(ReadAll(path), "0123456789AB");

    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone);
        EXPECT_EQ(file.GetLength(), 0u);
        file.Write("xy", 2);
    }
    EXPECT_EQ(ReadAll(path), "xy");
}

TEST(File, OpenFailuresGiveTheirCause)
{
    testsupport::TempDir dir;
    struct Case {
        fs::path path;
        UINT flags;
        int cause;
    };
    // A missing file and a missing folder on the way to it have different causes, and a folder
    // opened as a file counts as access denied.
    const std::vector<Case> cases{
        {dir / "missing.txt", CFile::modeRead, CFileException::fileNotFound},
        {dir / "no-folder" / "x.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {dir.path(), CFile::modeRead, CFileException::accessDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        CFile file;
        CFileException error;
        // Open returns FALSE and fills in the error object, while the constructor below throws for
        // the same path and flags; both must give the same cause.
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_strFileName, c.path.c_str());
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(FileFailure([&] { CFile thrown(c.path.c_str(), c.flags); }), c.cause);
    }
}

TEST(File, ReadWriteSeekAndLength)
{
    testsupport::TempDir dir;
    CFile file((dir / "rw.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetPosition(), 11u);
    // Five bytes back from the end of 11 is position 6, where "world" starts.
    EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 5u);  // short read at the end
    EXPECT_STREQ(buffer, "world");
    EXPECT_EQ(file.Read(buffer, 4), 0u);

    // Cutting to 5 leaves "hello", and growing to 8 adds three zero bytes. The expected string is
    // built with an explicit length, as the literal would otherwise end at its first null.
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    file.SetLength(8);
    file.SeekToBegin();
    char grown[8] = {};
    EXPECT_EQ(file.Read(grown, 8), 8u);
    EXPECT_EQ(std::string(grown, 8), std::string("hello\0\0\0", 8));

    EXPECT_EQ(FileFailure([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
    file.Flush();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(FileFailure([&] { file.Write("x", 1); }), CFileException::invalidFile);
}

TEST(File, BackslashPathsOpenTheSameFile)
{
    testsupport::TempDir dir;
    fs::create_directories(dir / "sets");
    WriteAll(dir / "sets" / "store.cfg", "cfg");
    // Mixes the folder's own separators with backslashes. The path read back below has forward
    // slashes throughout.
    const std::string windowsStyle = dir.str() + "\\sets\\store.cfg";

    CFile file(windowsStyle.c_str(), CFile::modeRead);
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_EQ(file.GetFileName(), "store.cfg");
    EXPECT_EQ(file.GetFileTitle(), "store");
    EXPECT_EQ(file.GetFilePath(), (dir / "sets" / "store.cfg").c_str());
}

TEST(File, RemoveAndRenameRaiseForWhatIsMissingOrTaken)
{
    testsupport::TempDir dir;
    const fs::path a = dir / "a.txt";
    const fs::path b = dir / "b.txt";
    WriteAll(a, "a");
    WriteAll(b, "b");

    // Renaming onto an existing file is refused, so the target has to be removed before the second
    // attempt can succeed.
    EXPECT_EQ(FileFailure([&] { CFile::Rename(a.c_str(), b.c_str()); }), CFileException::accessDenied);
    EXPECT_EQ(ReadAll(b), "b");  // never replaced
    CFile::Remove(b.c_str());
    CFile::Rename(a.c_str(), b.c_str());
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(ReadAll(b), "a");
    EXPECT_EQ(FileFailure([&] { CFile::Remove(a.c_str()); }), CFileException::fileNotFound);
    EXPECT_EQ(FileFailure([&] { CFile::Remove(dir.path().c_str()); }), CFileException::accessDenied);
}

TEST(File, StatusGivesSizeTimesAndAttributesAndSetsThem)
{
    testsupport::TempDir dir;
    const fs::path path = dir / "status.txt";
    WriteAll(path, "12345");

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_attribute, CFile::archive);
    EXPECT_STREQ(status.m_szFullName, path.c_str());
    EXPECT_GT(status.m_mtime.GetTime(), 0);

    // A fixed time far in the past cannot be mistaken for the time at which the file was written a
    // moment ago.
    status.m_mtime = CTime(1000000000);
    status.m_atime = CTime(1000000000);
    status.m_attribute |= CFile::readOnly;
    CFile::SetStatus(path.c_str(), status);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1000000000);
    // The readOnly attribute appears on disk as a missing write permission for the owner.
    EXPECT_EQ(st.st_mode & S_IWUSR, 0u);

    CFileStatus again;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), again));
    EXPECT_EQ(again.m_attribute, CFile::archive | CFile::readOnly);
    EXPECT_EQ(again.m_mtime.GetTime(), 1000000000);

    ASSERT_TRUE(CFile::GetStatus(dir.path().c_str(), again));
    // A folder reports the directory attribute alone, without the archive bit that ordinary files
    // have.
    EXPECT_EQ(again.m_attribute, CFile::directory);
    EXPECT_FALSE(CFile::GetStatus((dir / "missing").c_str(), again));
}

TEST(StdioFile, WritesLinesAndReadsBothLineEnds)
{
    testsupport::TempDir dir;
    const fs::path path = dir / "lines.txt";
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("first\n");
        file.WriteString("second");
        file.WriteString("\n\nlast");
    }
    EXPECT_EQ(ReadAll(path), "first\nsecond\n\nlast");

    WriteAll(path, "dos\r\nunix\n\nend");
    CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeText);
    std::vector<std::string> lines;
    CString line;
    // A blank line is still a line, and so is the last one without a line end. The call that finds
    // nothing more returns FALSE and leaves line empty.
    while (file.ReadString(line))
        lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"dos", "unix", "", "end"}));
    EXPECT_TRUE(line.IsEmpty());

    file.SeekToBegin();
    // Room for four characters and the null. "dos" and its line end just fit; "unix" fills the
    // buffer, so its line end is left for the next call. The second "\n" is the blank line, "end"
    // has no line end to return, and null marks the end of the file.
    char buffer[5];
    EXPECT_STREQ(file.ReadString(buffer, sizeof(buffer)), "dos\n");  // "\r\n" reads as "\n"
    EXPECT_STREQ(file.ReadString(buffer, sizeof(buffer)), "unix");   // cut at 4 bytes
    EXPECT_STREQ(file.ReadString(buffer, sizeof(buffer)), "\n");
    EXPECT_STREQ(file.ReadString(buffer, sizeof(buffer)), "\n");
    EXPECT_STREQ(file.ReadString(buffer, sizeof(buffer)), "end");
    EXPECT_EQ(file.ReadString(buffer, sizeof(buffer)), nullptr);
}

TEST(StdioFile, MixesBinaryReadsWithPositionAndLength)
{
    testsupport::TempDir dir;
    CStdioFile file((dir / "mixed.txt").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.WriteString("abc\ndef\n");
    EXPECT_EQ(file.GetLength(), 8u);
    // Offset 4 is just past "abc\n". Reading "def" also consumes its line end, so the position
    // becomes 8, the full length.
    file.Seek(4, CFile::begin);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "def");
    EXPECT_EQ(file.GetPosition(), 8u);
    file.Close();
    EXPECT_EQ(file.m_pStream, nullptr);
}

TEST(MemFile, GrowsAndLeavesZerosInAGap)
{
    CMemFile file(16);
    file.Write("abc", 3);
    // Seeking past the end is allowed, and the write then fills the gap: 3 bytes, 37 zeros and 1
    // byte make 41.
    file.Seek(40, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 41u);
    file.SeekToBegin();
    std::string content(41, '?');
    // More is asked for than content can hold, but the read stops at the file's 41 bytes.
    EXPECT_EQ(file.Read(content.data(), 100), 41u);
    EXPECT_EQ(content, std::string("abc") + std::string(37, '\0') + "z");
    EXPECT_EQ(FileFailure([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
    // A memory file has no path behind it, so opening one by name is not supported.
    EXPECT_TRUE(Raises<CNotSupportedException>([&] { file.Open("x", CFile::modeRead); }));
}

TEST(MemFile, AttachedBufferIsReadAndMayNotGrow)
{
    BYTE buffer[4] = {'w', 'x', 'y', 'z'};
    CMemFile file(buffer, sizeof(buffer));
    EXPECT_EQ(file.GetLength(), 4u);
    char read[4] = {};
    EXPECT_EQ(file.Read(read, 4), 4u);
    file.SeekToBegin();
    // Writes go straight into the caller's array, as the check of buffer[0] shows.
    file.Write("AB", 2);
    EXPECT_EQ(buffer[0], 'A');
    // The position is 2 after "AB", so five more bytes would need 7 in an attached buffer of 4,
    // which cannot be enlarged.
    EXPECT_TRUE(Raises<CMemoryException>([&] { file.Write("12345", 5); }));
    EXPECT_EQ(file.Detach(), buffer);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(MemFile, DetachHandsOverTheMemory)
{
    CMemFile file;
    file.Write("payload", 7);
    // After Detach the memory belongs to the caller, who releases it with free, and the file
    // object starts again from empty.
    BYTE* memory = file.Detach();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(std::memcmp(memory, "payload", 7), 0);
    std::free(memory);
    file.Write("again", 5);  // a fresh file
    EXPECT_EQ(file.GetLength(), 5u);
}

class FileFindTest : public ::testing::Test {
protected:
    // Runs before each test on a new folder. The names cover an upper-case extension, a dot file
    // and a subfolder, and the sizes differ.
    void SetUp() override
    {
        fs::create_directories(m_dir / "Sub");
        WriteAll(m_dir / "b.CFG", "12");
        WriteAll(m_dir / "a.cfg", "1");
        WriteAll(m_dir / "c.txt", "123");
        WriteAll(m_dir / ".hidden.cfg", "");
    }

    // Names found, with "/" after folders.
    std::vector<std::string> Found(const std::string& pattern)
    {
        std::vector<std::string> names;
        CFileFind finder;
        // FindFile only starts the search. FindNextFile moves to an entry and returns whether
        // another follows, so the entry is recorded even when the result is FALSE; otherwise the
        // last one would be lost.
        BOOL more = finder.FindFile(pattern.c_str());
        while (more) {
            more = finder.FindNextFile();
            names.push_back(std::string(finder.GetFileName()) + (finder.IsDirectory() ? "/" : ""));
        }
        return names;
    }

    testsupport::TempDir m_dir;
};

TEST_F(FileFindTest, WildcardsMatchWithoutCaseInNameOrder)
{
    const std::string root = m_dir.str() + "\\";
    EXPECT_EQ(Found(root + "*.cfg"), (std::vector<std::string>{".hidden.cfg", "a.cfg", "b.CFG"}));
    // "*.*" takes in names without a dot, such as Sub, and the two dot entries. Sub comes after
    // c.txt because the order ignores case; by byte value the capital S would come first.
    EXPECT_EQ(Found(root + "*.*"),
              (std::vector<std::string>{"./", "../", ".hidden.cfg", "a.cfg", "b.CFG", "c.txt", "Sub/"}));
    EXPECT_EQ(Found(root + "?.TXT"), (std::vector<std::string>{"c.txt"}));
    EXPECT_EQ(Found(root + "sub"), (std::vector<std::string>{}));  // no wildcard: exact name
    EXPECT_EQ(Found(root + "Sub"), (std::vector<std::string>{"Sub/"}));
    EXPECT_EQ(Found(root + "*.none"), (std::vector<std::string>{}));
}

TEST_F(FileFindTest, EntryDetails)
{
    CFileFind finder;
    // The pattern matches b.CFG alone, so the first FindNextFile already returns FALSE although
    // its entry is valid.
    ASSERT_TRUE(finder.FindFile((m_dir.str() + "\\b.*").c_str()));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { finder.GetFileName(); }));  // before FindNextFile
    EXPECT_FALSE(finder.FindNextFile());                                        // the only entry
    EXPECT_EQ(finder.GetFileName(), "b.CFG");
    EXPECT_EQ(finder.GetFileTitle(), "b");
    EXPECT_EQ(finder.GetFilePath(), (m_dir / "b.CFG").c_str());
    // The root ends with a forward slash even though the pattern used a backslash.
    EXPECT_EQ(finder.GetRoot(), (m_dir.str() + "/").c_str());
    EXPECT_EQ(finder.GetLength(), 2u);
    EXPECT_FALSE(finder.IsDots());
    EXPECT_TRUE(finder.IsArchived());
    CTime written;
    EXPECT_TRUE(finder.GetLastWriteTime(written));
    struct stat st {};
    ASSERT_EQ(::stat((m_dir / "b.CFG").c_str(), &st), 0);
    EXPECT_EQ(written.GetTime(), st.st_mtime);

    // The same finder starts a new search here. The first entry is ".", which is a directory and
    // not hidden despite its leading dot; two more steps pass ".." and reach the hidden file.
    ASSERT_TRUE(finder.FindFile((m_dir.str() + "/*").c_str()));
    finder.FindNextFile();
    EXPECT_TRUE(finder.IsDots());
    EXPECT_EQ(finder.GetAttributes(), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    finder.FindNextFile();
    finder.FindNextFile();
    EXPECT_EQ(finder.GetFileName(), ".hidden.cfg");
    EXPECT_TRUE(finder.IsHidden());
}
