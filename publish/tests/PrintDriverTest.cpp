// The destination reader of a run on a real database, the capture printers and the work
// folders.
#include "run/PrintDriver.h"
#include "run/StoreQueue.h"

#include "tests/helpers/RunConnect.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Suite-wide state and per-test state are kept apart here: the database, the temporary folder and
// the rows of destination set 5 are made once for the suite, while each test opens and closes its
// own ODBC connection. The rows are shared, so a test that changes them changes what later tests
// read.
class DestinationReader : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps two test processes on one machine out of each other's folder. The
        // path must be set before the insert, because it becomes param1 of row 503.
        s_folder = fs::temp_directory_path() / ("t25a_destinations_" + std::to_string(getpid()));
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The ids run against the type order on purpose: 501 to 505 carry types 3, 0, 1, 2 and 9.
        // A reader that followed the ids would return the web row first, so the expected sequence
        // 0, 1, 2, 3 shows a sort by type.
        s_database->Execute("INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
                            " destination_name, file_type, param1, param2) VALUES"
                            " (501, 5, 3, 'All', NULL, '/srv/web', NULL), (502, 5, 0, 'All', NULL, 'drv', 'Office'),"
                            " (503, 5, 1, 'All', 'pdf', '" +
                            (s_folder / "files" / "store").string() +
                            "', NULL), (504, 5, 2, 'All', 'MDI', 'ops@localhost', 'See the share'),"
                            " (505, 5, 9, 'All', NULL, 'x', 'y')");
    }
    static void TearDownTestSuite()
    {
        s_database.reset();
        fs::remove_all(s_folder);
    }
    void SetUp() override
    {
        m_db.OpenEx(publishtest::RunConnectText(*s_database, "oxel_publish_dest").c_str(), CDatabase::noOdbcDialog);
    }
    void TearDown() override { m_db.Close(); }

    // Joins seven fields with six bars, so an empty field still shows its place. For example
    // "3||/srv/web||||" is type 3, no file type, the folder, then empty driver, printer, mail
    // address and mail text.
    static std::string Current(const CDestinationCursor& c)
    {
        return std::to_string(c.m_nType) + "|" + c.m_strFileType.GetString() + "|" + c.m_strFolder.GetString() + "|" +
               c.m_strDriverName.GetString() + "|" + c.m_strPrinterName.GetString() + "|" +
               c.m_strMailAddress.GetString() + "|" + c.m_strMailText.GetString();
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    static inline fs::path s_folder;
    CDatabase m_db;
};

TEST_F(DestinationReader, TheSetsDestinationsComeInTypeOrderWithTheirDriverAndPrinterNames)
{
    CDestinationCursor cursor(&m_db);
    // Open already stands on the first row, so that row is compared before the first MoveNext.
    ASSERT_TRUE(cursor.Open(5));
    const std::string folder = (s_folder / "files" / "store").string();
    // For type 0, param1 fills both the folder and the driver name, and param2 is the printer
    // name. The folder field carries param1 for the other types read here too.
    EXPECT_EQ(Current(cursor), "0||drv|drv|Office||");
    ASSERT_TRUE(cursor.MoveNext());
    // A file destination has no names of its own in the row. Its file type picks the driver and
    // printer, here 'pdf' the PDF pair and in the next row 'MDI' the other pair.
    EXPECT_EQ(Current(cursor), "1|pdf|" + folder + "|" + kPdfDriverName + "|" + kPdfPrinterName + "||");
    // Nothing in the fixture creates s_folder, so reading the row has to make the whole chain down
    // to "store".
    EXPECT_TRUE(fs::is_directory(folder)) << "a file destination's folder is made when it is read";
    ASSERT_TRUE(cursor.MoveNext());
    // For type 2, param1 appears as the folder and as the mail address, and param2 becomes the
    // mail text.
    EXPECT_EQ(Current(cursor), std::string("2|MDI|ops@localhost|") + kMdiDriverName + "|" + kMdiPrinterName +
                                   "|ops@localhost|See the share");
    ASSERT_TRUE(cursor.MoveNext());
    EXPECT_EQ(Current(cursor), "3||/srv/web||||");
    // Row 505 sorts last with type 9, so refusing it also ends the set. The fields are then
    // cleared and the type is -1, and a further MoveNext stays false.
    EXPECT_FALSE(cursor.MoveNext()) << "an unknown type is not read";
    EXPECT_EQ(Current(cursor), "-1||||||");
    EXPECT_FALSE(cursor.MoveNext());
    EXPECT_FALSE(cursor.Open(6)) << "a set without rows";
}

TEST(PrintDriver, BothCapturePrintersAreInstalledAndTheDriverMustMatch)
{
    // A file type with an empty printer name is accepted as well as the full pair of driver and
    // printer name. Once a printer is named, both parts have to fit.
    EXPECT_TRUE(IsPrinterInstalled("PDF", ""));
    EXPECT_TRUE(IsPrinterInstalled("MDI", ""));
    EXPECT_TRUE(IsPrinterInstalled(kMdiDriverName, kMdiPrinterName));
    EXPECT_FALSE(IsPrinterInstalled("Other Driver", kMdiPrinterName)) << "the image writer's name with another driver";
    EXPECT_FALSE(IsPrinterInstalled("Other Driver", kPdfPrinterName)) << "the expected name with another driver";
    EXPECT_TRUE(IsPrinterInstalled(kPdfDriverName, kPdfPrinterName));
    CStringArray names, drivers;
    ASSERT_TRUE(ListPrinters(names, drivers));
    // The two lists are read side by side by index, so they must have the same length.
    EXPECT_EQ(names.GetSize(), drivers.GetSize());
}

TEST(PrintDriver, FoldersAreMadeComponentByComponentOnlyForAbsolutePathsThatDoNotClimb)
{
    const fs::path root = fs::temp_directory_path() / ("t25a_folders_" + std::to_string(getpid()));
    // Not even root exists yet, so this one call makes four levels.
    EXPECT_TRUE(CreateFolderPath((root / "a" / "b" / "c").string().c_str()));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c"));
    EXPECT_TRUE(CreateFolderPath((root / "a").string().c_str())) << "an existing folder is fine";
    EXPECT_FALSE(CreateFolderPath("relative/folder"));
    // Resolved, this path would lie beside root in the temporary folder, which is why the next
    // check looks there for a folder made in spite of the refusal.
    EXPECT_FALSE(CreateFolderPath((root / ".." / "t25a_escape").string().c_str()));
    EXPECT_FALSE(fs::exists(root.parent_path() / "t25a_escape"));
    std::ofstream(root / "a" / "b" / "page.pdf") << "x";
    EXPECT_FALSE(CreateFolderPath((root / "a" / "b" / "page.pdf" / "d").string().c_str())) << "a file in the way";
    // Where the parent stands and the folder cannot be made, it fails at once, without
    // walking again as when another runner removed the parent meanwhile.
    const auto start = std::chrono::steady_clock::now();
    // Linux lets nobody, root included, make a directory under /proc, so the failure does not
    // depend on the user running the test.
    EXPECT_FALSE(CreateFolderPath("/proc/t25a_no_folder/d"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    RemoveFolderTree((root / "a").string().c_str());
    EXPECT_FALSE(fs::exists(root / "a"));
    RemoveFolderTree("relative");
    fs::remove_all(root);
    // The id holds a slash and a space, and both come out as underscores: "test/runner 1" gives
    // the folder "test_runner_1".
    SetDistributionRunner("test/runner 1", 60);
    EXPECT_EQ(PrintDriverFolder(), PrintDriverFolderOf(DistributionRunnerId())) << "each runner its own folder";
    const fs::path driverFolder(PrintDriverFolder().GetString());
    EXPECT_EQ(driverFolder.parent_path().filename(), "_printdriver_");
    EXPECT_EQ(driverFolder.filename(), "test_runner_1");
    // Only the slash is replaced and the dots stay. As ".._up" is a single component, it names a
    // child folder and no longer leads upwards.
    EXPECT_EQ(fs::path(PrintDriverFolderOf("../up").GetString()).filename(), ".._up") << "an id is one folder name";
    SetDistributionRunner("", 60);
    EXPECT_EQ(EmailFolder().Right(7), CString("_email_"));
}

// Runners of one machine share the folder their own folders are made in and remove it when
// they find it empty: a runner's folder is made all the same.
TEST(PrintDriver, AFolderIsMadeWhileAnotherRunnerRemovesTheSharedFolderItIsMadeIn)
{
    const fs::path shared = fs::temp_directory_path() / ("t25a_shared_" + std::to_string(getpid())) / "_printdriver_";
    std::atomic<int> failures{0};
    // Each thread makes and removes only its own subfolder, so the shared parent is the one thing
    // they compete for. The many rounds make it likely that one removes the parent between the
    // other's steps.
    auto runner = [&](const char* id) {
        const fs::path own = shared / id;
        for (int i = 0; i < 600; ++i) {
            // Once the own folder stands, the other thread cannot take the parent away, since
            // fs::remove deletes a directory only when it is empty. The second test is therefore
            // not itself a race.
            if (!CreateFolderPath(own.string().c_str()) || !fs::is_directory(own))
                ++failures;
            RemoveFolderTree(own.string().c_str());
            std::error_code error;
            // Failing is normal here, when the other runner's folder is inside or the parent is
            // already gone. The error_code overload keeps that from throwing, and an exception
            // leaving a thread function would end the process.
            fs::remove(shared, error);
        }
    };
    std::thread first(runner, "host:1");
    std::thread second(runner, "host:2");
    // Both threads use locals of this test by reference, so they must finish before the count is
    // read and the folder is removed.
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    fs::remove_all(shared.parent_path());
}

}  // namespace
