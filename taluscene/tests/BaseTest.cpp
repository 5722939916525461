#include "core/Base.h"

#include "TestEnvironment.h"
#include "win32/Errors.h"
#include "win32/Registry.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Counts its own deletion.
class Counted : public CVRefCount {
public:
    explicit Counted(int& deleted) : m_deleted(deleted) {}
    ~Counted() override { ++m_deleted; }

private:
    int& m_deleted;
};

}  // namespace

TEST(RefCount, CountsAndDeletesOnTheLastUnref)
{
    struct Case {
        int refs;
        int unrefs;
        int unrefsNoDelete;
        int count;
        bool deleted;
    };
    const Case cases[] = {
        {1, 1, 0, 0, true},    // the last Unref deletes
        {2, 1, 0, 1, false},   // one reference left
        {2, 0, 2, 0, false},   // UnrefNoDelete never deletes
        {0, 0, 0, 0, false},   // created with 0
        {1, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        int deleted = 0;
        auto* object = new Counted(deleted);
        for (int i = 0; i < c.refs; ++i)
            object->Ref();
        for (int i = 0; i < c.unrefsNoDelete; ++i)
            object->UnrefNoDelete();
        for (int i = 0; i < c.unrefs; ++i)
            object->Unref();
        EXPECT_EQ(deleted, c.deleted ? 1 : 0) << c.refs << " refs";
        if (!c.deleted) {
            EXPECT_EQ(object->GetRef(), c.count);
            delete object;
        }
    }
}

TEST(RefCount, UnrefAtZeroGoesToMinusOneAndDeletesNothing)
{
    int deleted = 0;
    auto* object = new Counted(deleted);
    object->Unref();
    EXPECT_EQ(object->GetRef(), -1);
    EXPECT_EQ(deleted, 0);
    delete object;
}

TEST(RefCount, LibraryObjectsAnswerTheBaseRecord)
{
    int deleted = 0;
    Counted object(deleted);
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CVBase)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "CVBase");
    EXPECT_EQ(RUNTIME_CLASS(CVBase)->m_pfnCreateObject, nullptr);
}

namespace {

const char kSharedFilesKey[] = "SOFTWARE\\Halvern Inc.\\Common Data\\Shared Files";

void WriteFirstValue(const char* name, const char* text)
{
    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kSharedFilesKey, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(strlen(text) + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void DeleteKey()
{
    HKEY key;
    if (RegOpenKey(HKEY_LOCAL_MACHINE, kSharedFilesKey, &key) != ERROR_SUCCESS)
        return;
    char name[256];
    DWORD size = sizeof name;
    while (RegEnumValue(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
        RegDeleteValue(key, name);
        size = sizeof name;
    }
    RegCloseKey(key);
    RegDeleteKey(HKEY_LOCAL_MACHINE, kSharedFilesKey);
}

}  // namespace

namespace {

// The folder is process-wide, so the whole story runs in one test: absent, a name too long,
// found, and then kept whatever the store says.
void SharedFilesStory()
{
    testsupport::TempDir machine;
    setenv("OXEL_MACHINE_REGISTRY_DIR", machine.str().c_str(), 1);

    EXPECT_EQ(CVGetHalvernSharedFilesPath(), "");
    EXPECT_EQ(CVGetDefaultImageSearchPath(), "SceneGraphics/2.0/Images");

    // A first value whose name has 20 characters does not fit the name buffer.
    WriteFirstValue("ABCDEFGHIJKLMNOPQRST", "/opt/halvern/shared");
    EXPECT_EQ(CVGetHalvernSharedFilesPath(), "");
    DeleteKey();

    WriteFirstValue("SharedFilesPath", "/opt/halvern/shared");
    EXPECT_EQ(CVGetHalvernSharedFilesPath(), "/opt/halvern/shared");
    EXPECT_EQ(CVGetDefaultImageSearchPath(), "/opt/halvern/shared/SceneGraphics/2.0/Images");

    // Once found, the store is not read again.
    DeleteKey();
    WriteFirstValue("SharedFilesPath", "/elsewhere");
    EXPECT_EQ(CVGetHalvernSharedFilesPath(), "/opt/halvern/shared");
    DeleteKey();
    EXPECT_EQ(CVGetHalvernSharedFilesPath(), "/opt/halvern/shared");
    unsetenv("OXEL_MACHINE_REGISTRY_DIR");
}

}  // namespace

// Another test of the program may have found the folder already (the texture search's does),
// and it is kept once found: the story runs in a process of its own, the program started again
// for this test alone, whose failures come back on its error output.
TEST(SharedFiles, ReadFromTheMachineStoreOnceFoundAndLookedUpWhileAbsent)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing::TestPartResultArray failures;
            {
                testing::ScopedFakeTestPartResultReporter reporter(
                    testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
                SharedFilesStory();
            }
            for (int i = 0; i < failures.size(); ++i) {
                const testing::TestPartResult& failure = failures.GetTestPartResult(i);
                std::fprintf(stderr, "%s:%d: %s\n", failure.file_name() ? failure.file_name() : "?",
                             failure.line_number(), failure.message());
            }
            std::exit(failures.size() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(SharedFiles, JpegEntryPointsDoNothing)
{
    int width = 7, height = 9;
    unsigned char pixels[4] = {1, 2, 3, 4};
    EXPECT_EQ(CVReadJPEGImageFileHeader("a.jpg", &width, &height), 0);
    EXPECT_EQ(CVReadJPEGImageFileData("a.jpg", 1, 1, pixels), 0);
    EXPECT_EQ(CVWriteJPEGImageFile("a.jpg", 1, 1, pixels), 0);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(pixels[0], 1);
}
