// The PDF converter's output folder redirected in a real file-backed registry: the version
// found, the numbered folder value written and removed, the converter's choice restored.
#include "run/DriverOutput.h"
#include "run/PrintDriver.h"

#include "tests/helpers/RunConnect.h"

#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include "afxdb.h"
#include "afxwin.h"
#include "win32/Errors.h"
#include "win32/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fixture whose registry keys and logged notifications last for one test, while the database
// with its single request lives for the whole suite.
class DriverOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // Request 50 is the one each test passes on; TearDown clears only the notifications, so
        // this row stays for the next test.
        s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status) VALUES (50, 500, 501, 10)");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        m_machine = fs::temp_directory_path() / ("t25a_machine_" + std::to_string(getpid()));
        fs::create_directories(m_machine);
        setenv("OXEL_MACHINE_REGISTRY_DIR", m_machine.c_str(), 1);
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        m_db.OpenEx(publishtest::RunConnectText(*s_database, "oxel_publish_driver").c_str(), CDatabase::noOdbcDialog);
    }
    void TearDown() override
    {
        m_db.Close();
        AfxRemoveResourceModule(m_strings, m_strings);
        unsetenv("OXEL_MACHINE_REGISTRY_DIR");
        fs::remove_all(m_machine);
        // The key's path follows the converter version last found, so it is asked for here and not
        // kept from SetUp. A key left behind would break the test that expects "none" at first.
        RegDeleteKey(HKEY_CURRENT_USER, PdfOutputFolderKey());
        // Tests read the whole table without a filter, so a row left over would change their count
        // or text.
        s_database->Execute("DELETE FROM tsydata.notify_log");
    }

    static void SetText(HKEY root, const std::string& key, const char* name, const std::string& value)
    {
        HKEY handle = nullptr;
        DWORD disposition = 0;
        // A failed assertion leaves only this helper, not the calling test. The call opens the key
        // when it exists, so several values can be put under one key.
        ASSERT_EQ(RegCreateKeyEx(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, &disposition),
                  ERROR_SUCCESS);
        // The length counts the closing null, as REG_SZ data should; an empty name addresses the
        // key's default value.
        RegSetValueEx(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>(value.size() + 1));
        RegCloseKey(handle);
    }
    static void SetNumber(const char* name, DWORD value)
    {
        HKEY handle = nullptr;
        DWORD disposition = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, PdfOutputFolderKey(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                 &handle, &disposition),
                  ERROR_SUCCESS);
        RegSetValueEx(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(handle);
    }
    // The output folder key's values: "<default>|<name>=<text>..." for the names 1 to 4.
    static std::string Folders()
    {
        // "none" means that the key is missing, while a key without values gives "0"; the tests
        // rely on telling the two apart.
        HKEY handle = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, PdfOutputFolderKey(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return "none";
        // Stays 0 when the default value is absent.
        DWORD selected = 0;
        DWORD size = sizeof selected;
        DWORD type = 0;
        RegQueryValueEx(handle, "", nullptr, &type, reinterpret_cast<LPBYTE>(&selected), &size);
        std::string text = std::to_string(selected);
        for (int i = 1; i <= 4; ++i) {
            char value[512] = {};
            // Set again on each turn because the query overwrites it with the length it found. One
            // byte is held back so that the zeroed buffer always ends in a null.
            size = sizeof value - 1;
            if (RegQueryValueEx(handle, std::to_string(i).c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(value),
                                &size) == ERROR_SUCCESS)
                text += "|" + std::to_string(i) + "=" + value;
        }
        RegCloseKey(handle);
        return text;
    }
    // Key('8', "PrinterName") gives "Software\Adobe\Acrobat Distiller\8.0\PrinterName".
    static std::string Key(char version, const char* leaf)
    {
        return std::string("Software\\Adobe\\Acrobat Distiller\\") + version + ".0\\" + leaf;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    fs::path m_machine;
    HINSTANCE m_strings = nullptr;
    CDatabase m_db;
};

TEST_F(DriverOutput, TheConverterVersionWhosePrinterIsThePdfPrinterIsTaken)
{
    // Version 9 is present but names another printer, so a search that simply took the highest
    // version would fail here.
    SetText(HKEY_LOCAL_MACHINE, Key('9', "PrinterName"), "", "Other PDF");
    SetText(HKEY_LOCAL_MACHINE, Key('8', "PrinterName"), "", kPdfPrinterName);
    EXPECT_TRUE(FindDistillerVersion(&m_db, 50));
    EXPECT_EQ(std::string(PdfOutputFolderKey()), Key('8', "AdobePDFOutputFolder"));
    EXPECT_EQ(std::string(PdfPrinterKey()), Key('8', "PrinterName"));
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.notify_log"), "0");
}

TEST_F(DriverOutput, NoConverterOfThePdfPrinterIsARegistryError)
{
    // Five characters of the right name: a comparison limited to the stored value's length would
    // wrongly match.
    SetText(HKEY_LOCAL_MACHINE, Key('7', "PrinterName"), "", std::string(kPdfPrinterName).substr(0, 5));
    EXPECT_FALSE(FindDistillerVersion(&m_db, 50)) << "a value holding only the start of the name is another printer";
    EXPECT_EQ(s_database->QueryValue("SELECT concat_ws('|', status, description) FROM tsydata.notify_log"),
              "1|Error setting the Windows Registry.");
}

TEST_F(DriverOutput, EachPrintAddsANumberedFolderAndPutsTheConvertersChoiceBack)
{
    SetText(HKEY_LOCAL_MACHINE, Key('9', "PrinterName"), "", kPdfPrinterName);
    ASSERT_TRUE(FindDistillerVersion(&m_db, 50));
    // 0x0501 is 1281: the low byte holds the selected folder number 1, and the upper byte holds
    // bits that must survive. Selecting folder 3 gives 0x0503, which is 1283.
    SetNumber("", 0x0501);
    // Number 2 is taken, so a search starting after the caller's 1 has to go on to 3.
    SetText(HKEY_CURRENT_USER, PdfOutputFolderKey(), "2", "/home/planner/pdf");
    const std::string before = Folders();
    EXPECT_EQ(before, "1281|2=/home/planner/pdf");
    const std::string driverFolder = PrintDriverFolder().GetString();
    // The second run gets number 3 again only if the first restore removed that value and put the
    // selection back.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // A start value that no selection has, so the 1 expected below must come from the call.
        int saved = -1;
        int number = 1;
        ASSERT_TRUE(PrepareDriverOutput("PDF", &m_db, 50, saved, number));
        EXPECT_EQ(number, 3) << "the first free number after the caller's";
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(Folders(), "1283|2=/home/planner/pdf|3=" + driverFolder);
        ASSERT_TRUE(RestoreDriverOutput("PDF", &m_db, 50, saved, number));
        EXPECT_EQ(Folders(), before);
    }
}

TEST_F(DriverOutput, AMissingKeyIsMadeAndOtherFileTypesChangeNothing)
{
    SetText(HKEY_LOCAL_MACHINE, Key('9', "PrinterName"), "", kPdfPrinterName);
    ASSERT_TRUE(FindDistillerVersion(&m_db, 50));
    int saved = -1;
    int number = 1;
    // Another file type reports success without touching the registry: the key is not even
    // created, and number is still 1 for the call with "pdf" below.
    EXPECT_TRUE(PrepareDriverOutput("MDI", &m_db, 50, saved, number));
    EXPECT_EQ(Folders(), "none");
    EXPECT_TRUE(RestoreDriverOutput("MDI", &m_db, 50, saved, number));
    // The type is matched in any case. The key does not exist yet, so the saved selection is 0 and
    // the first number after 1 is 2.
    ASSERT_TRUE(PrepareDriverOutput("pdf", &m_db, 50, saved, number));
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(Folders(), "2|2=" + std::string(PrintDriverFolder().GetString()));
    ASSERT_TRUE(RestoreDriverOutput("pdf", &m_db, 50, saved, number));
    // The restore removes the folder value but leaves the key it made, hence "0" and not "none".
    EXPECT_EQ(Folders(), "0");
}

}  // namespace
