// The package tables read by position through their recordsets, a store's row through the
// store recordset, and the dialog that makes a new empty package from a typed name: its
// package row and ten level rows with ids from the key counters, read back from the database.
#include "dialogs/PrnsetSave.h"
#include "tables/DestinationSet.h"
#include "tables/Lv4locSet.h"
#include "tables/PrintTables.h"

#include "PackageDialogsFixture.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace publishtest;

// Creates one database for the suite, then empties and refills the package tables before each test
// and logs the application on, so expected ids don't depend on which test ran before. The
// recordset tests go through the application's connection. The dialog tests run CPrnsetSave
// modally with a script that types the name and presses a button. What was written is read back
// through s_database, where Packages(), Levels() and Counters() each fold a table into one sorted
// string, so a missing, extra or misnumbered row shows up in a single comparison.
class PackageTables : public PackageDialogsFixture {
protected:
    static void SetUpTestSuite()
    {
        // User 1071 and group 61 have to match the logon string that OpenApp builds. The
        // apostrophe in the name is doubled for SQL here, while the logon uses it plain.
        MakeDatabase(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (61, 'Buyers');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type, tsy_group_id) VALUES"
            " (1071, 'O''Hara', 'P', 61);"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lastsetdate, newsetdate, destination_set_id)"
            " VALUES (45, 'S45', DATE '2026-02-03', NULL, 9);");
    }
    void SetUp() override
    {
        // Views and levels carry the ids of their package, so they are deleted before it. The
        // highest ids left in the tables are 6 for packages and 50 for levels, well below the
        // sequence values 20 and 70, which lets a test tell which of the two a new id came from.
        s_database->Execute(
            "DELETE FROM tsyapp.printviews; DELETE FROM tsyapp.printlvls; DELETE FROM tsyapp.printsets;"
            "DELETE FROM tsyapp.sequence;"
            "INSERT INTO tsyapp.printsets (printsets_id, name, tsy_user_id, tsy_group_id) VALUES"
            " (5, 'Weekly', 1071, NULL), (6, 'Shared', NULL, NULL);"
            "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) VALUES (50, 5, 7);"
            "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id, mod_type_lkup_id,"
            " page_layout, print_segments, oversets_id) VALUES (5, 50, 1, 31, 14, 1, 2, 0);"
            "INSERT INTO tsyapp.sequence (seq_name, level_type, entity_type, seq_num) VALUES"
            " ('printsets', 0, 0, 20), ('printlvls', 0, 0, 70);"
            // The key counters start again above the tables and the sequence rows.
            "DELETE FROM tsyapp.key_counter WHERE key_no = 1006");
        OpenApp("oxel_package_tables");
    }
    std::string Packages() const
    {
        return s_database->QueryValue("SELECT string_agg(printsets_id || '|' || name, '; ' ORDER BY printsets_id) FROM "
                                      "tsyapp.printsets");
    }
    std::string Levels(const std::string& package) const
    {
        return s_database->QueryValue("SELECT string_agg(printlvls_id || ':' || level_type, ' ' ORDER BY printlvls_id)"
                                      " FROM tsyapp.printlvls WHERE printsets_id = " +
                                      package);
    }
    // The package the dialog makes from the typed name; 0 when it did not end with OK.
    static long SaveNew(const char* name)
    {
        // DoModal does not return until the dialog closes, so the script that answers it has to be
        // registered first. The new id is read from the object afterwards, and only after IDOK.
        CPrnsetSave save(nullptr);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(1004, [&](CDialog& shown) {
            testsupport::TypeText(shown, 2000, name);
            testsupport::ClickButton(shown, IDOK);
        });
        return save.DoModal() == IDOK ? save.m_nPrintsetId : 0;
    }
    std::string Counters() const
    {
        return s_database->QueryValue(
            "SELECT string_agg(seq_name || '=' || seq_num, ' ' ORDER BY seq_name) FROM tsyapp.sequence");
    }
};

TEST_F(PackageTables, TheRecordsetsBindTheColumnsOfTheirStatementsInOrder)
{
    CLorvantiDb* pDb = m_app->GetLorvantiDb();
    CPrintViewSet views(pDb);
    // The fields are bound by position, not by name. This statement puts bookmark_id before
    // view_seq, so the values 31 and 1 would change places if the recordset bound them in another
    // order.
    views.Open(CRecordset::snapshot,
               "select printsets_id, printlvls_id, bookmark_id, view_seq, mod_type_lkup_id, page_layout, print_segments,"
               " oversets_id from tsyapp.printviews");
    ASSERT_FALSE(views.IsEOF());
    EXPECT_EQ(std::string(views.m_BOOKMARK_ID), "31");
    EXPECT_EQ(std::string(views.m_VIEW_SEQ), "1");
    EXPECT_EQ(std::string(views.m_MOD_TYPE_LKUP_ID), "14");
    EXPECT_EQ(std::string(views.m_PRINT_SEGMENTS), "2");
    views.Close();

    CPrintset packages(pDb);
    // With "select *" the positions come from the column order of the table itself. Sorting by id
    // makes 'Weekly' (5) the first row; its NULL group is read as an empty string.
    packages.Open(CRecordset::snapshot, "select * from tsyapp.printsets order by printsets_id");
    ASSERT_FALSE(packages.IsEOF());
    EXPECT_EQ(std::string(packages.m_NAME), "Weekly");
    EXPECT_EQ(std::string(packages.m_TSY_USER_ID), "1071");
    EXPECT_EQ(std::string(packages.m_TSY_GROUP_ID), "");
    packages.Close();

    CLv4locset store(pDb);
    store.Open(CRecordset::snapshot, "select lv4loc_id, lv4loc_userid, lastsetdate, newsetdate, destination_set_id"
                                     " from tsydata.lv4loc where lv4loc_id = 45");
    ASSERT_FALSE(store.IsEOF());
    EXPECT_EQ(std::string(store.m_LV4LOC_USERID), "S45");
    EXPECT_EQ(std::string(store.m_LASTSETDATE.Format("%Y-%m-%d")), "2026-02-03");
    EXPECT_EQ(std::string(store.m_DESTINATION_SET_ID), "9");
    store.Close();
}

TEST_F(PackageTables, ADestinationIsWrittenWithItsOwnerAndItsTextsQuoted)
{
    CDestData dest;
    dest.m_strDestinationType = "1";
    dest.m_strFileType = "PDF";
    dest.m_strParam1 = "/srv/it's; delete from tsyapp.printsets";
    dest.m_strUserId = "1071";
    dest.m_strGroupId = "61";
    // Both a user and a group id are set on the object, yet this row keeps only group 61 and the
    // next one neither. The owner therefore follows from the arguments of Insert, not from which
    // ids are filled in. The apostrophes and the semicolon must arrive as plain text.
    dest.Insert(m_app->GetLorvantiDb(), "3301", "33", "Bob's Set", 2, 0, 5);
    dest.Insert(m_app->GetLorvantiDb(), "3302", "33", "Bob's Set", 1, 1, 5);
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(concat_ws('|', destination_id, destination_name, param1,"
                                     " coalesce(tsy_user_id::text, '-'), coalesce(tsy_group_id::text, '-')), '; '"
                                     " ORDER BY destination_id) FROM tsyapp.destination WHERE destination_set_id = 33"),
              "3301|Bob's Set|/srv/it's; delete from tsyapp.printsets|-|61; 3302|Bob's Set|/srv/it's; delete from "
              "tsyapp.printsets|-|-")
        << "a store default set has no owner";
    EXPECT_EQ(Packages(), "5|Weekly; 6|Shared");
    // SetUp does not empty this table, so the test removes its own rows.
    s_database->Execute("DELETE FROM tsyapp.destination");
}

TEST_F(PackageTables, ANewPackageGetsTheNextIdsAndTenLevelRows)
{
    CPrnsetSave save(nullptr);
    testsupport::MessageBoxScript boxes;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(1004, [&](CDialog& shown) {
        // The list shows the packages already stored, here with 'Weekly' (5) ahead of 'Shared'
        // (6), so it is not sorted by name.
        EXPECT_EQ(ListLines(shown, 8101), (std::vector<std::string>{"Weekly", "Shared"}));
        testsupport::TypeText(shown, 2000, "  Mike's Weekly  ");
        testsupport::SaveScreenshot(shown, "t25b-new-package");
        testsupport::ClickButton(shown, IDOK);
    });
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.m_nPrintsetId, 21);
    EXPECT_EQ(save.m_strPrintsetId, "21");
    EXPECT_EQ(save.m_strName, "Mike's Weekly");
    EXPECT_EQ(Packages(), "5|Weekly; 6|Shared; 21|Mike's Weekly") << "stored trimmed, as typed";
    // The sequence stood at 20 and 70: the package gets 20 + 1 = 21 and the levels 71 to 80, one
    // row for each level type from 1 to 10 in the same order.
    EXPECT_EQ(Levels("21"), "71:1 72:2 73:3 74:4 75:5 76:6 77:7 78:8 79:9 80:10");
    EXPECT_EQ(Counters(), "printlvls=80 printsets=21");
    EXPECT_TRUE(boxes.Seen().empty()) << "no statement is shown";
}

// Ids another saver took from the counters (on a connection of its own) are never given
// again, whatever the tables hold.
TEST_F(PackageTables, IdsAnotherSaverTookFromTheCountersAreSkipped)
{
    // The first call reserves three package ids, 21 to 23, and the second ten level ids, 71 to 80;
    // each returns the first of its block. No rows are written for them, so the dialog must go on
    // at 24 and 81 even though the tables still end at 6 and 50.
    EXPECT_EQ(s_database->QueryValue("SELECT tsyapp.next_key(1006, 1, 3) || ' ' || tsyapp.next_key(1006, 2, 10)"),
              "21 71");
    EXPECT_EQ(SaveNew("Later"), 24);
    EXPECT_EQ(Levels("24"), "81:1 82:2 83:3 84:4 85:5 86:6 87:7 88:8 89:9 90:10");
    EXPECT_EQ(Counters(), "printlvls=90 printsets=24");
}

TEST_F(PackageTables, CountersBehindTheTablesOrMissingNeverGiveATakenId)
{
    // One counter is missing and the other is behind the table, where package 6 exists. The new
    // ids then follow the highest ones stored: 6 + 1 = 7 for the package and 50 + 1 = 51 for the
    // first level. Both sequence rows are correct afterwards, the deleted one included.
    s_database->Execute("DELETE FROM tsyapp.sequence WHERE seq_name = 'printlvls';"
                        "UPDATE tsyapp.sequence SET seq_num = 2 WHERE seq_name = 'printsets'");
    EXPECT_EQ(SaveNew("Next"), 7);
    EXPECT_EQ(Levels("7"), "51:1 52:2 53:3 54:4 55:5 56:6 57:7 58:8 59:9 60:10");
    EXPECT_EQ(Counters(), "printlvls=60 printsets=7");
}

TEST_F(PackageTables, CancelWritesNoPackage)
{
    CPrnsetSave save(nullptr);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(1004, [&](CDialog& shown) {
        testsupport::TypeText(shown, 2000, "Never");
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    EXPECT_EQ(Packages(), "5|Weekly; 6|Shared");
    // Ids are taken on OK, not when the dialog opens, so a cancelled dialog leaves no gap in the
    // numbering.
    EXPECT_EQ(Counters(), "printlvls=70 printsets=20");
}

}  // namespace
