// The Set Destination dialog, the New and Edit Destination dialog and the destination name
// list on a real database and real dialog windows: the set lists of each mode and scope, the
// destinations written back as rows (numbered per set, with their owner), the refusals of
// the New and Edit Destination dialog, the user's default set, and the Distribute Package
// dialog's Properties button opening the set chosen there.
#include "dialogs/AddDestinationDlg.h"
#include "dialogs/Destination.h"
#include "dialogs/DestReturn.h"
#include "dialogs/PublishDlg.h"

#include "PackageDialogsFixture.h"

#include "resources/SetVaultIds.h"

#include "DialogHooks.h"
#include "TsyLogon.h"
#include "WindowPictures.h"

#include "win32/UserProfile.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace publishtest;

// Fixture for all tests here. The database is built once for the suite, while the destination
// rows, preferences and rights are put back before each test. A test registers its answers first
// and then calls DoModal, because DoModal returns only once the dialog is closed and the checks
// run inside the handlers. Handlers registered for the same dialog number are used up in the order
// they were registered. Control numbers belong to their dialog: 1024 is the group box in dialog
// 2017 but the address button in dialog 4001.
class DestinationDialogs : public publishtest::PackageDialogsFixture {
protected:
    // Only data that no test changes for good belongs here: groups, the user, stores and the
    // department. A test that altered a store row would leak into the next one, since SetUp does
    // not restore those tables.
    static void SetUpTestSuite()
    {
        // User 1071 in group 61 ("Buyers"); store 43 with its own default set 7, store 44
        // without; department 53 of store 43.
        MakeDatabase(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (61, 'Buyers'), (62, 'Others');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type, tsy_group_id) VALUES"
            " (1071, 'O''Hara', 'P', 61);"
            "INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid) VALUES (22, 'R22');"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv2loc_id, destination_set_id) VALUES"
            " (43, 'S43', 22, 7), (44, 'S44', 22, NULL);"
            "INSERT INTO tsydata.lv5loc (lv5loc_id, lv4loc_id) VALUES (53, 43);");
    }

    // Brings back the five known sets and a user without configuration rights, then opens the
    // application, so that it starts on the restored rows.
    void SetUp() override
    {
        // Ownership is held in two columns: a user id makes a set personal, a group id makes it
        // the group's, and neither makes it global. Row ids follow set id * 100 + position, so 803
        // is the third destination of set 8. Set 11 belongs to group 62 and must stay out of the
        // lists of user 1071, who is in group 61. Type 0 is a printer, 1 a file folder, 2 an
        // e-mail and 3 a web layout.
        s_database->Execute(
            "DELETE FROM tsyapp.destination; DELETE FROM tsyapp.userpref;"
            "UPDATE tsyapp.tsy_user SET global_config = 'N', group_config = 'N' WHERE tsy_user_id = 1071;"
            "INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
            " destination_name, file_type, param1, param2, tsy_user_id, tsy_group_id, is_store_default) VALUES"
            " (701, 7, 0, 'S43 : store default', '', 'drv', 'Till Printer', NULL, NULL, 1),"
            " (801, 8, 0, 'Back Room', '', 'drv', 'Laser', NULL, NULL, NULL),"
            " (802, 8, 1, 'Back Room', 'PDF', '/srv/pdf', '', NULL, NULL, NULL),"
            " (803, 8, 2, 'Back Room', 'PDF', 'ops@example.com', '', NULL, NULL, NULL),"
            " (901, 9, 3, 'My Global Pages', '', '/srv/web', '', 1071, NULL, NULL),"
            " (1001, 10, 1, 'Buyers Files', 'MDI', '/srv/mdi', '', NULL, 61, NULL),"
            " (1101, 11, 1, 'Other Files', 'PDF', '/srv/other', '', NULL, 62, NULL)");
        OpenApp("oxel_destination_dialogs");
    }
    // The user may keep sets for everybody and the group (the save-as dialog then offers Global).
    void GrantConfigRights()
    {
        // Two steps are needed: the row is changed first, then the rights are read again, because
        // the application was already opened by SetUp when the user had none.
        s_database->Execute("UPDATE tsyapp.tsy_user SET global_config = 'Y', group_config = 'Y' WHERE tsy_user_id = 1071");
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1071);
    }

    // The rows of a set: id|type|name|file type|param1|param2|user|group|store default.
    std::string Rows(const std::string& condition) const
    {
        // concat_ws skips NULL arguments, which would shift the later columns to the left, so the
        // nullable columns are coalesced: texts to an empty string, owners and the default mark to
        // '-'. Row 1001 thus reads "1001|1|Buyers Files|MDI|/srv/mdi||-|61|-". An empty text and a
        // NULL text look the same here. The ORDER BY keeps the joined string stable for
        // comparison.
        return s_database->QueryValue(
            "SELECT string_agg(concat_ws('|', destination_id, destination_type, destination_name,"
            " coalesce(file_type, ''), coalesce(param1, ''), coalesce(param2, ''), coalesce(tsy_user_id::text, '-'),"
            " coalesce(tsy_group_id::text, '-'), coalesce(is_store_default::text, '-')), '; '"
            " ORDER BY destination_id) FROM tsyapp.destination WHERE " +
            condition);
    }
    std::string SetIdOf(const std::string& name) const
    {
        // The name goes into the SQL as it is, so a caller has to double an apostrophe itself, as
        // in "Weekly O''Hara". If several sets carry the name, the lowest set id is returned.
        return s_database->QueryValue("SELECT min(destination_set_id) FROM tsyapp.destination WHERE destination_name = '" +
                                      name + "'");
    }

};

// Of the five sets, 7 drops out as a store default and 11 as another group's, which leaves three
// in alphabetical order with the first one chosen.
TEST_F(DestinationDialogs, OpenedWithoutASetListsTheScopesSetsWithoutStoreDefaults)
{
    CDestination dlg(nullptr);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        EXPECT_EQ(ComboEntries(shown, 1025),
                  (std::vector<std::string>{"Back Room", "Buyers Files", "My Global Pages"}));
        EXPECT_EQ(TextOf(shown, 1025), "Back Room");
        // A printer line shows param2 (the printer), not param1 (the driver text). A file path is
        // shown with a closing backslash that is not stored: '/srv/pdf' is listed as "/srv/pdf\".
        // A web layout path is listed unchanged, as the check for "My Global Pages" shows.
        EXPECT_EQ(ListLines(shown, 4001), (std::vector<std::string>{"Printer\t\tLaser", "File\tPDF\t/srv/pdf\\",
                                                                    "E-mail\tPDF\tops@example.com"}));
        EXPECT_EQ(Caption(shown), "Set Destination : Back Room");
        // Edit (1023) and Remove (1013) work on the chosen line, and no line is chosen when the
        // dialog opens.
        EXPECT_FALSE(IsEnabled(shown, 1023));
        EXPECT_FALSE(IsEnabled(shown, 1013));
        testsupport::SaveScreenshot(shown, "t25b-set-destination");
        ChooseText(shown, 1025, "My Global Pages");
        EXPECT_EQ(ListLines(shown, 4001), (std::vector<std::string>{"Web Layout\t\t/srv/web"}));
        // Set 9 is owned by user 1071 himself and is still marked, so the mark cannot come from
        // the owner columns.
        EXPECT_EQ(Caption(shown), "Set Destination : My Global Pages [ReadOnly]")
            << "a global name for a user without the global configuration right";
        testsupport::ClickButton(shown, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // OK hands the set chosen last back to the caller through the same member that takes the set
    // to open.
    EXPECT_EQ(dlg.m_strDestSetId, "9");
}

TEST_F(DestinationDialogs, TheReadOnlyMarkFollowsTheConfigurationRightsOfTheGlobalAndGroupNames)
{
    // Group 61 is called 'Buyers'; the new name carries that word inside it instead of at its
    // start.
    s_database->Execute("UPDATE tsyapp.destination SET destination_name = 'All Buyers Files' WHERE destination_set_id = 10");
    struct Case {
        const char* rights;
        const char* set;
        const char* caption;
    };
    // The rights add up from case to case, as each one sets a single column and leaves the other
    // as it was. That does no harm because set 9 is paired only with the global right and set 10
    // only with the group right.
    const Case cases[] = {
        {"global_config = 'Y'", "9", "Set Destination : My Global Pages"},
        {"global_config = 'N'", "9", "Set Destination : My Global Pages [ReadOnly]"},
        {"group_config = 'N'", "10", "Set Destination : All Buyers Files [ReadOnly]"},
        {"group_config = 'Y'", "10", "Set Destination : All Buyers Files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights);
        // Only the row changes, with no ReadConfigRights call after it. The expected captions
        // therefore hold only if the rights are read again after this update, while the
        // application stays open.
        s_database->Execute(std::string("UPDATE tsyapp.tsy_user SET ") + c.rights + " WHERE tsy_user_id = 1071");
        CDestination dlg(nullptr);
        dlg.m_strDestSetId = c.set;
        // With the set already marked as default, box 1042 comes up ticked and locked. The test of
        // the user's default set covers the same mode without the mark, where the box can still be
        // ticked.
        dlg.m_bCfgMode = 1;
        dlg.m_bIsDefault = 1;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(2017, [&](CDialog& shown) {
            EXPECT_EQ(Caption(shown), c.caption);
            EXPECT_TRUE(IsChecked(shown, 1042)) << "the page's default set";
            EXPECT_FALSE(IsEnabled(shown, 1042));
            testsupport::ClickButton(shown, IDCANCEL);
        });
        dlg.DoModal();
    }
}

// Boxes 1041, 1024 and 1026 stand for user, group and global. All three start ticked, so each
// click below takes one scope away.
TEST_F(DestinationDialogs, ScopeBoxesRefillTheListAndNoBoxListsAsAllThree)
{
    CDestination dlg(nullptr);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        testsupport::ClickButton(shown, 1041);  // user off: group and global
        EXPECT_EQ(dlg.GetButtonState(), 4);
        // Set 9 goes because it is the user's own, whatever its name says. Set 7 appears although
        // the first filling left it out.
        EXPECT_EQ(ComboEntries(shown, 1025),
                  (std::vector<std::string>{"Back Room", "Buyers Files", "S43 : store default"}))
            << "the refill lists a store default set among the global ones";
        testsupport::ClickButton(shown, 1024);  // global only
        EXPECT_EQ(ComboEntries(shown, 1025), (std::vector<std::string>{"Back Room", "S43 : store default"}));
        testsupport::ClickButton(shown, 1026);  // none
        EXPECT_EQ(dlg.GetButtonState(), 0);
        // With no scope ticked the list is not empty: the user's and the group's sets come back
        // beside the global ones. Set 11 still stays out, since it belongs to another group.
        EXPECT_EQ(ComboEntries(shown, 1025), (std::vector<std::string>{"Back Room", "Buyers Files", "My Global Pages",
                                                                       "S43 : store default"}));
        EXPECT_EQ(TextOf(shown, 1025), "Back Room") << "the chosen set stays chosen";
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Starts from the group's set, adds three destinations and saves the result as a set of the user.
// Each click on 1012 opens a New Destination dialog, and the three handlers for dialog 4001 answer
// them in turn: file, web layout, printer.
TEST_F(DestinationDialogs, NewDestinationsAreSavedNumberedInListOrderForTheirOwner)
{
    CDestination dlg(nullptr);
    testsupport::MessageBoxScript boxes;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        ChooseText(shown, 1025, "Buyers Files");
        testsupport::ClickButton(shown, 1012);
        testsupport::ClickButton(shown, 1012);
        testsupport::ClickButton(shown, 1012);
        EXPECT_TRUE(dlg.IsModified());
        // The new entries are appended after the one from the opened set, and this order decides
        // their row numbers on saving.
        EXPECT_EQ(ListLines(shown, 4001),
                  (std::vector<std::string>{"File\tMDI\t/srv/mdi\\", "File\tPDF\t/srv/weekly\\", "Web Layout\t\t/srv/o'web",
                                            "Printer\t\tPrint to PDF"}));
        // Saving runs the save-as dialog within this click, so the caption below already shows the
        // new name. The OK that follows has nothing left to save.
        testsupport::ClickButton(shown, 1014);
        EXPECT_FALSE(dlg.IsModified());
        EXPECT_EQ(Caption(shown), "Set Destination : Weekly O'Hara");
        testsupport::ClickButton(shown, IDOK);
    });
    dialogs.OnDialog(4001, [&](CDialog& add) {
        EXPECT_EQ(Caption(add), "New Destination");
        EXPECT_EQ(TextOf(add, 1026), "Buyers Files");
        // E-mail is not offered for a new destination; the tests reach that type only by editing
        // one.
        EXPECT_EQ(ComboEntries(add, 4002), (std::vector<std::string>{"Printer", "File", "Web Layout"}));
        ChooseText(add, 4002, "File");
        EXPECT_EQ(TextOf(add, 1022), "File Format:");
        EXPECT_EQ(TextOf(add, 1021), "PDF") << "a file starts as PDF";
        testsupport::TypeText(add, 4005, "/srv/weekly");
        testsupport::SaveScreenshot(add, "t25b-new-destination");
        // Types the path a second time, now with blanks around it and a slash at its end. "
        // /srv/weekly/  " must be trimmed to "/srv/weekly" in the row and listed as
        // "/srv/weekly\".
        AddFolder("File", "PDF", "  /srv/weekly/  ")(add);
    });
    dialogs.OnDialog(4001, AddFolder("Web Layout", "", "/srv/o'web"));
    dialogs.OnDialog(4001, [&](CDialog& add) {
        EXPECT_EQ(ComboEntries(add, 1021).back(), "Print to PDF");
        for (const std::string& printer : ComboEntries(add, 1021))
            EXPECT_EQ(printer.find("Adobe PDF"), std::string::npos) << "no capture printer";
        ChooseText(add, 1021, "Print to PDF");
        // A printer has no path, so the path field is locked and OK is accepted without one.
        EXPECT_FALSE(IsEnabled(add, 4005));
        testsupport::ClickButton(add, IDOK);
    });
    dialogs.OnDialog(IDD_CFGSET_SAVEAS, SaveAs("Weekly O'Hara", IDC_CFGSET_USER));
    // An ASSERT, because without a saved set the id below would be empty and std::stol would throw
    // on it.
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const std::string id = SetIdOf("Weekly O''Hara");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(dlg.m_strDestSetId, id.c_str());
    // Row numbers start at set id * 100 + 1. If the new set got id 12, n is "1200" and the four
    // rows are 1201 to 1204.
    const std::string n = std::to_string(std::stol(id) * 100);
    // The first row was copied from the group's set but now carries user 1071 and no group: the
    // owner comes from the save-as choice, not from the set that was opened. A printer leaves
    // param1 empty and keeps its name in param2.
    EXPECT_EQ(Rows("destination_set_id = " + id),
              std::to_string(std::stol(n) + 1) + "|1|Weekly O'Hara|MDI|/srv/mdi||1071|-|-; " +
                  std::to_string(std::stol(n) + 2) + "|1|Weekly O'Hara|PDF|/srv/weekly||1071|-|-; " +
                  std::to_string(std::stol(n) + 3) + "|3|Weekly O'Hara||/srv/o'web||1071|-|-; " +
                  std::to_string(std::stol(n) + 4) + "|0|Weekly O'Hara||PDF|Print to PDF|1071|-|-");
    EXPECT_EQ(Rows("destination_set_id = 10"), "1001|1|Buyers Files|MDI|/srv/mdi||-|61|-")
        << "saved under a new name: the set opened stays";
}

// Follows set 8 through a removal, an edit and a save over its own name. Printer, file, e-mail
// becomes printer, e-mail, then e-mail, file.
TEST_F(DestinationDialogs, RemovingAndEditingRenumberTheSetOnSave)
{
    // Set 8 is global, so without the right the save would be refused and the rows would stay as
    // they were.
    GrantConfigRights();
    CDestination dlg(nullptr);
    dlg.m_strDestSetId = "8";
    testsupport::MessageBoxScript boxes;
    // The first question comes from pressing OK with unsaved changes, the second from saving under
    // a name that is already taken.
    boxes.Expect("Do you want to save the changes?", IDYES)
        .Expect("Back Room already exists. Do you want to replace it?", IDYES);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        EXPECT_EQ(TextOf(shown, 1025), "Back Room");
        EXPECT_EQ(ComboEntries(shown, 1025).front(), "Back Room") << "the set asked for comes first";
        ChooseLine(shown, 1);
        EXPECT_TRUE(IsEnabled(shown, 1013));
        testsupport::ClickButton(shown, 1013);
        EXPECT_EQ(ListLines(shown, 4001), (std::vector<std::string>{"Printer\t\tLaser", "E-mail\tPDF\tops@example.com"}));
        ChooseLine(shown, 0);
        testsupport::ClickButton(shown, 1023);
        EXPECT_EQ(ListLines(shown, 4001),
                  (std::vector<std::string>{"E-mail\tPDF\tops@example.com", "File\tMDI\t/srv/moved\\"}))
            << "an edited destination moves to the end";
        testsupport::ClickButton(shown, IDOK);
    });
    dialogs.OnDialog(4001, [&](CDialog& edit) {
        EXPECT_EQ(Caption(edit), "Edit Destination");
        EXPECT_EQ(TextOf(edit, 4002), "Printer");
        AddFolder("File", "MDI", "/srv/moved")(edit);
    });
    dialogs.OnDialog(IDD_CFGSET_SAVEAS, [&](CDialog& saveAs) {
        EXPECT_EQ(TextOf(saveAs, IDC_CFGSET_NAME), "Back Room");
        // The owner has to match that of set 8 for its rows to be replaced. With the group chosen,
        // the save would add a new set under the same name instead.
        testsupport::ClickButton(saveAs, IDC_CFGSET_GLOBAL);
        testsupport::ClickButton(saveAs, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Numbering starts again at 801: the e-mail moves from 803 to 801, the edited entry becomes
    // 802, and no row 803 is left behind. The former printer leaves no driver or printer name in
    // its new row.
    EXPECT_EQ(Rows("destination_set_id = 8"),
              "801|2|Back Room|PDF|ops@example.com||-|-|-; 802|1|Back Room|MDI|/srv/moved||-|-|-");
}

// A set exists only through its rows, so one without destinations needs a row to keep its name and
// owner.
TEST_F(DestinationDialogs, ASetSavedEmptyKeepsOnePlaceholderRowAndListsNothing)
{
    GrantConfigRights();
    CDestination dlg(nullptr);
    dlg.m_strDestSetId = "10";
    testsupport::MessageBoxScript boxes;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        ChooseLine(shown, 0);
        testsupport::ClickButton(shown, 1013);
        EXPECT_FALSE(IsEnabled(shown, 1013)) << "an emptied list has nothing to remove";
        testsupport::ClickButton(shown, 1014);
        EXPECT_EQ(ListLines(shown, 4001), std::vector<std::string>{});
        testsupport::ClickButton(shown, IDOK);
    });
    // Only the beginning of the question is given; the full text goes on to ask whether to replace
    // the set.
    boxes.Expect("Buyers Files already exists.", IDYES);
    dialogs.OnDialog(IDD_CFGSET_SAVEAS, SaveAs("Buyers Files", IDC_CFGSET_GROUP));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The placeholder has destination id 0 instead of 1001 and empty texts, yet still carries set
    // 10, its name and group 61. Its type is 0, the same as a printer's, so reading the set has to
    // tell the two apart.
    EXPECT_EQ(Rows("destination_set_id = 10"), "0|0|Buyers Files||||-|61|-");

    // A second dialog reads the set from the database again, which shows that the placeholder is
    // recognised on loading and not just left out of the list in memory.
    CDestination again(nullptr);
    again.m_strDestSetId = "10";
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        EXPECT_EQ(TextOf(shown, 1025), "Buyers Files");
        EXPECT_EQ(ListLines(shown, 4001), std::vector<std::string>{}) << "the placeholder is no printer";
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// A planner without the global configuration right opens everybody's "Back Room", changes it
// and saves it under its own name: the save is refused and the global rows stay as they were.
TEST_F(DestinationDialogs, AnotherOwnersSetSavedUnderItsNameWithoutTheRightIsRefused)
{
    const std::string before = Rows("destination_set_id = 8");
    CDestination dlg(nullptr);
    dlg.m_strDestSetId = "8";
    testsupport::MessageBoxScript boxes;
    // The question about replacing comes first and the refusal only after a yes, so the right is
    // checked after the user has confirmed.
    boxes.Expect("Back Room already exists. Do you want to replace it?", IDYES)
        .Expect("You do not have the right to change a group or global set; nothing was changed.", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        ChooseLine(shown, 1);
        testsupport::ClickButton(shown, 1013);
        testsupport::ClickButton(shown, 1014);
        EXPECT_TRUE(dlg.IsModified()) << "nothing was saved";
        // The list still holds unsaved changes, but Cancel asks nothing: the count of two boxes
        // below covers only the replace question and the refusal.
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dialogs.OnDialog(IDD_CFGSET_SAVEAS, [&](CDialog& saveAs) {
        // Without the right the global choice is locked. The name is left as offered, so OK asks
        // to save over the global set with another owner.
        EXPECT_FALSE(IsEnabled(saveAs, IDC_CFGSET_GLOBAL));
        testsupport::ClickButton(saveAs, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Seen().size(), 2u);
    EXPECT_EQ(Rows("destination_set_id = 8"), before);
    // Three rows are just those of set 8, so the refused save did not leave a copy under the user
    // either.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.destination WHERE destination_name = 'Back Room'"),
              "3");
}

// The right is asked again where the rows are written: a right taken away while the save-as
// dialog was open, or another owner's set of the typed name, never lets the rows be rewritten.
TEST_F(DestinationDialogs, ASaveRewritesOnlyTheChosenOwnersSetOfTheName)
{
    struct Case {
        const char* what;
        const char* opened;
        const char* name;
        // The control number of the owner button to click in the save-as dialog.
        int owner;
        bool revokeWhileOpen;
        const char* refusal;       // the box shown, or null when the save goes ahead
        const char* newOwnerRows;  // the rows of the name that the save adds: user|group
    };
    // The first two cases lose the right between choosing the owner and pressing OK. The last two
    // keep it but type a name held by another owner, so the save must add a set for group 61 and
    // leave the existing one alone.
    const Case cases[] = {
        {"group set, right taken away meanwhile", "10", "Buyers Files", IDC_CFGSET_GROUP, true,
         "You do not have the right to change a group or global set", nullptr},
        {"global set, right taken away meanwhile", "8", "Back Room", IDC_CFGSET_GLOBAL, true,
         "You do not have the right to change a group or global set", nullptr},
        {"another group's name saved for this group", "10", "Other Files", IDC_CFGSET_GROUP, false, nullptr, "-|61"},
        {"the global name saved for the group", "8", "Back Room", IDC_CFGSET_GROUP, false, nullptr, "-|61"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp for the first case. Later cases need it again, as
        // the one before may have taken rights away or added a set; the address comparison finds
        // the first element.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        GrantConfigRights();
        const std::string others = Rows("destination_set_id in (8, 10, 11)");
        CDestination dlg(nullptr);
        dlg.m_strDestSetId = c.opened;
        testsupport::MessageBoxScript boxes;
        // The question comes up in all four cases, even for "Other Files", which belongs to group
        // 62. A yes to it does not by itself allow those rows to be replaced.
        boxes.Expect(std::string(c.name) + " already exists.", IDYES);
        if (c.refusal)
            boxes.Expect(c.refusal, IDOK);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(2017, [&](CDialog& shown) {
            testsupport::ClickButton(shown, 1014);
            testsupport::ClickButton(shown, IDCANCEL);
        });
        dialogs.OnDialog(IDD_CFGSET_SAVEAS, [&](CDialog& saveAs) {
            testsupport::TypeText(saveAs, IDC_CFGSET_NAME, c.name);
            testsupport::ClickButton(saveAs, c.owner);
            if (c.revokeWhileOpen) {
                // Both the rows and the rights held by the application change here, after the
                // owner button was clicked while it was still allowed. Only a check made during
                // the save can notice this.
                s_database->Execute("UPDATE tsyapp.tsy_user SET global_config = 'N', group_config = 'N'");
                CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1071);
            }
            testsupport::ClickButton(saveAs, IDOK);
        });
        dlg.DoModal();
        EXPECT_EQ(boxes.Seen().size(), c.refusal ? 2u : 1u);
        // Holds for the refused cases and the successful ones alike. Set 10 saved as "Other Files"
        // must not touch set 11, and set 8 saved for the group must leave the global set 8 in
        // place.
        EXPECT_EQ(Rows("destination_set_id in (8, 10, 11)"), others) << "no other owner's row rewritten";
        // Leaves out the five sets SetUp wrote, so only a set added by this save is counted.
        // DISTINCT is needed because a copy of set 8 has three rows with the same owner and would
        // otherwise give "-|61" three times.
        const std::string added = s_database->QueryValue(
            "SELECT string_agg(DISTINCT coalesce(tsy_user_id::text, '-') || '|' || coalesce(tsy_group_id::text, '-'), "
            "'; ') FROM tsyapp.destination WHERE destination_set_id NOT IN (7, 8, 9, 10, 11) AND destination_name = '" +
            std::string(c.name) + "'");
        // A refused save adds no rows, and the result is then expected to be an empty string.
        EXPECT_EQ(added, c.newOwnerRows ? c.newOwnerRows : "");
    }
}

// Each case: what is typed into the New Destination dialog, and the message that keeps it open.
TEST_F(DestinationDialogs, TheNewDestinationDialogRefusesWhatCannotBeDelivered)
{
    struct Case {
        const char* type;
        const char* path;
        const char* message;
    };
    // Blanks alone count as an empty path. "/SRV/PDF/" clashes with "/srv/pdf" because case and a
    // closing slash do not make a different folder. Doubled separators are refused with either
    // kind of slash. The two messages for an empty path differ in the capital of "Ensure", so each
    // type needs its own text.
    const Case cases[] = {
        {"File", "   ", "Please Ensure Path Name is not Empty"},
        {"Web Layout", "", "Please ensure Path Name is not Empty"},
        {"File", "x", "Please specify a valid Directory Path."},
        {"File", "/srv/a//b", "Please specify a valid Directory Path."},
        {"File", "C:\\out\\\\b", "Please specify a valid Directory Path."},
        {"Web Layout", "/srv/what?", "Please specify a valid Directory Path."},
        {"File", "/SRV/PDF/", "The file path specified is already contained in the destination set."},
        {"Printer", "", "Please Select a Printer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.path + "'");
        // The dialog is opened directly, without the set dialog around it, so the name and the
        // list it normally works with are filled in here.
        CAddDestinationDlg add(nullptr);
        add.m_strSetName = "Back Room";
        std::vector<CDestData> set(1);
        set[0].m_strParam1 = "/srv/pdf";
        // The dialog gets a pointer to this list for its duplicate check, so the vector has to
        // live until DoModal has returned.
        add.m_pDestList = &set;
        testsupport::MessageBoxScript boxes;
        boxes.Expect(c.message, IDOK);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(4001, [&](CDialog& shown) {
            ChooseText(shown, 4002, c.type);
            // The path field is locked for a printer, so nothing is typed in that case.
            if (std::string(c.type) != "Printer")
                testsupport::TypeText(shown, 4005, c.path);
            testsupport::ClickButton(shown, IDOK);
            // The refusal must leave the dialog open; Cancel then ends it, as otherwise DoModal
            // would not return.
            EXPECT_TRUE(shown.IsWindowVisible());
            testsupport::ClickButton(shown, IDCANCEL);
        });
        EXPECT_EQ(add.DoModal(), IDCANCEL);
    }
}

TEST_F(DestinationDialogs, PathsAreCheckedAfterTheirDriveOrRoot)
{
    EXPECT_TRUE(CAddDestinationDlg::IsValidPath("\\\\server\\share\\pdf", true));
    EXPECT_TRUE(CAddDestinationDlg::IsValidPath("C:\\out", true));
    EXPECT_TRUE(CAddDestinationDlg::IsValidPath("/srv/out/pdf", true));
    EXPECT_FALSE(CAddDestinationDlg::IsValidPath("C", true));
    EXPECT_FALSE(CAddDestinationDlg::IsValidPath("\\\\server\\\\share", true));
    EXPECT_FALSE(CAddDestinationDlg::IsValidPath("C:\\out<1>", true));
    EXPECT_FALSE(CAddDestinationDlg::IsValidPath("C:\\a:b", true));
}

TEST_F(DestinationDialogs, AnEditedAddressNeedsAnAtSignAndKeepsItsOwnFolderFromTheDuplicates)
{
    CAddDestinationDlg edit(nullptr);
    // Sets up the dialog as for an existing e-mail destination: type 2, with the file format
    // passed in m_strPrinter and shown in field 1021.
    edit.m_bEditMode = 1;
    edit.m_nDestType = 2;
    edit.m_strSetName = "Back Room";
    edit.m_strType = "E-mail";
    edit.m_strPrinter = "MDI";
    testsupport::MessageBoxScript boxes;
    // The order matches the clicks below: first OK with "buyers", which has no at sign, then the
    // address button while no mail is set up. Neither closes the dialog.
    boxes.Expect("Enter valid E-Mail address OR Click Send To... Button", IDOK);
    boxes.Expect("Mail is not installed !!!", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(4001, [&](CDialog& shown) {
        EXPECT_EQ(TextOf(shown, 4002), "E-mail");
        EXPECT_EQ(TextOf(shown, 1021), "MDI");
        EXPECT_EQ(TextOf(shown, 1015), "Email Address:");
        testsupport::TypeText(shown, 4005, "buyers");
        testsupport::ClickButton(shown, IDOK);
        testsupport::ClickButton(shown, 1024);
        // The leading blank must be gone from the address that is returned.
        testsupport::TypeText(shown, 4005, " buyers@example.com");
        testsupport::ClickButton(shown, IDOK);
    });
    ASSERT_EQ(edit.DoModal(), IDOK);
    EXPECT_EQ(edit.m_strMailAddress, "buyers@example.com");
    EXPECT_EQ(edit.m_strPrinter, "MDI");
}

// The "..." of an e-mail destination: the mail system's address book, or why there is none.
TEST_F(DestinationDialogs, TheAddressPickerWritesTheChosenAddressOrSaysWhyItCannot)
{
    // The process id in the name keeps test runs at the same time from sharing one file.
    const std::filesystem::path book =
        std::filesystem::temp_directory_path() / ("oxel-addresses-" + std::to_string(::getpid()) + ".txt");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before a dialog reads it. The line starting with # is a comment and must not show up among
    // the addresses.
    std::ofstream(book) << "# the sample's users\nO'Hara <ohara@store.test>\nbuyers@store.test\n";
    struct Case {
        const char* what;
        const char* mapi;
        const char* server;
        const char* message;   // the box shown, or null when the book opens
    };
    // A MAPI value of "0" wins even though a server is given, and a missing server matters only
    // once mail is switched on.
    const Case cases[] = {
        {"no mail", nullptr, nullptr, "Mail is not installed !!!"},
        {"mail switched off", "0", "smtp://127.0.0.1:25", "Mail is not installed !!!"},
        {"no server to log on to", "1", nullptr, "Logon Information Missing!!!"},
        {"the address book", "1", "smtp://127.0.0.1:25", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three keys are written for each case, so nothing carries over from the one before; a
        // null value removes the key.
        WriteProfileString("MAIL", "MAPI", c.mapi);
        WriteProfileString("MAIL", "SMTPServer", c.server);
        WriteProfileString("MAIL", "AddressBook", book.c_str());
        CAddDestinationDlg edit(nullptr);
        edit.m_bEditMode = 1;
        edit.m_nDestType = 2;
        edit.m_strSetName = "Back Room";
        edit.m_strType = "E-mail";
        edit.m_strPrinter = "PDF";
        testsupport::MessageBoxScript boxes;
        if (c.message)
            boxes.Expect(c.message, IDOK);
        std::vector<std::string> listed;
        // The address book is a modal Qt window that opens inside the button click, so the click
        // does not return while it is open. A timer still fires in that inner event loop and can
        // answer the window from there.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            // The timer runs through the whole case, so it does nothing until the address book is
            // the active modal window, and nothing again after it has closed.
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!window || window->objectName() != "MapiAddressBook")
                return;
            auto* list = window->findChild<QListWidget*>("MapiAddressList");
            for (int row = 0; list && row < list->count(); ++row)
                listed.push_back(list->item(row)->text().toStdString());
            if (list && list->count() > 0)
                list->item(0)->setSelected(true);
            // Closing the window lets the click on the address button return, and the handler then
            // goes on to look at the address field.
            window->accept();
        });
        answer.start(20);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(4001, [&](CDialog& shown) {
            testsupport::ClickButton(shown, 1024);
            if (c.message)
                testsupport::TypeText(shown, 4005, "typed@store.test");
            else
                EXPECT_EQ(TextOf(shown, 4005), "O'Hara");
            testsupport::ClickButton(shown, IDOK);
        });
        ASSERT_EQ(edit.DoModal(), IDOK);
        answer.stop();
        if (c.message) {
            // An empty list shows that the address book did not open when a message was due.
            EXPECT_TRUE(listed.empty());
            EXPECT_EQ(edit.m_strMailAddress, "typed@store.test");
            EXPECT_EQ(edit.m_bAddressPicked, 0);
        } else {
            EXPECT_EQ(listed, (std::vector<std::string>{"O'Hara <ohara@store.test>", "buyers@store.test"}));
            EXPECT_EQ(edit.m_strMailAddress, "O'Hara") << "the book's name, resolved again when mail is sent";
            // A picked name such as "O'Hara" passes OK although it has no at sign, while a typed
            // "buyers" is refused in the test before. The flag tells the caller which of the two
            // it has.
            EXPECT_EQ(edit.m_bAddressPicked, 1);
        }
    }
    // Later tests have to start without mail settings; the address test, for one, expects the
    // message that mail is not installed.
    for (const char* key : {"MAPI", "SMTPServer", "AddressBook"})
        WriteProfileString("MAIL", key, nullptr);
    std::filesystem::remove(book);
}

// Store 44 has no default set, so the dialog starts with an empty one, named from the store's
// 'S44' and the fixed ending.
TEST_F(DestinationDialogs, AStoreDefaultSetIsNamedForTheStoreAndWrittenWithoutOwner)
{
    CDestination dlg(nullptr);
    dlg.m_bStoreDefault = 1;
    dlg.m_lLocationId = 44;
    dlg.m_nLevel = 4;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        EXPECT_EQ(ComboEntries(shown, 1025), (std::vector<std::string>{"S44 : store default"}));
        // Neither the name nor the scope is open to choice for a store's own set, so the set list,
        // the three scope boxes and the default box are locked.
        for (int id : {1025, 1041, 1024, 1026, 1042})
            EXPECT_FALSE(IsEnabled(shown, id)) << id;
        testsupport::ClickButton(shown, 1012);
        // Saves straight away without the save-as dialog, as name and owner are already settled.
        testsupport::ClickButton(shown, 1014);
        testsupport::ClickButton(shown, IDOK);
    });
    dialogs.OnDialog(4001, [&](CDialog& add) {
        EXPECT_EQ(ComboEntries(add, 4002), (std::vector<std::string>{"Printer", "File"}))
            << "no web layout for a store's own set";
        AddFolder("File", "PDF", "/srv/s44")(add);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const std::string id = SetIdOf("S44 : store default");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(dlg.m_strDestSetId, id.c_str());
    // The row has no user or group, and its store default mark is still empty: saving the set does
    // not make it the store's default.
    EXPECT_EQ(Rows("destination_set_id = " + id),
              std::to_string(std::stol(id) * 100 + 1) + "|1|S44 : store default|PDF|/srv/s44||-|-|-");
}

TEST_F(DestinationDialogs, AStoreSetSavedAgainIsNoClashButAnotherStoresNameIs)
{
    {
        CDestination dlg(nullptr);
        dlg.m_bStoreDefault = 1;
        dlg.m_strDestSetId = "7";
        dlg.m_nLevel = 4;
        dlg.m_lLocationId = 43;
        testsupport::MessageBoxScript boxes;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(2017, [&](CDialog& shown) {
            EXPECT_EQ(ListLines(shown, 4001), (std::vector<std::string>{"Printer\t\tTill Printer"}));
            testsupport::ClickButton(shown, 1012);
            testsupport::ClickButton(shown, 1014);
            // Checked right after the save: set 7 already has rows named "S43 : store default",
            // and they must not count as a clash with itself.
            EXPECT_TRUE(boxes.Seen().empty()) << "its own rows are no other set of the name";
            testsupport::ClickButton(shown, IDOK);
        });
        dialogs.OnDialog(4001, AddFolder("File", "MDI", "/srv/s43"));
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDestSetId, "7");
        // The printer keeps its number 701 and the new folder gets 702. The mark that SetUp gave
        // row 701 is gone after the save.
        EXPECT_EQ(Rows("destination_set_id = 7"), "701|0|S43 : store default||drv|Till Printer|-|-|-; "
                                                  "702|1|S43 : store default|MDI|/srv/s43||-|-|-")
            << "the caller marks the rows as the store's default";
    }
    // Another set already carries store 44's name as a store default.
    s_database->Execute("INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
                        " destination_name, file_type, param1, param2, is_store_default) VALUES"
                        " (1201, 12, 1, 'S44 : store default', 'PDF', '/srv/old44', '', 1)");
    CDestination dlg(nullptr);
    dlg.m_bStoreDefault = 1;
    dlg.m_lLocationId = 44;
    dlg.m_nLevel = 4;
    testsupport::MessageBoxScript boxes;
    boxes.Expect("A Defualt Destination Set, exists with the same name! Choose a different name.", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        testsupport::ClickButton(shown, 1012);
        testsupport::ClickButton(shown, 1014);
        testsupport::ClickButton(shown, IDOK);
    });
    dialogs.OnDialog(4001, AddFolder("File", "PDF", "/srv/new44"));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Two sets now share the name: set 12, inserted above, and the one just saved. The message
    // only informs and does not undo the save.
    EXPECT_EQ(s_database->QueryValue("SELECT count(DISTINCT destination_set_id) FROM tsyapp.destination WHERE"
                                     " destination_name = 'S44 : store default'"),
              "2")
        << "the clash is told after the rows were written";
}

// The location alone decides this: m_bStoreDefault stays unset and the user is chosen as owner in
// the save-as dialog, yet level 4 leaves both owner columns empty.
TEST_F(DestinationDialogs, ASetSavedForAStoreLevelLocationHasNoOwner)
{
    CDestination dlg(nullptr);
    dlg.m_nLevel = 4;
    dlg.m_lLocationId = 44;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        // An unchanged set can be saved too. No set was asked for, so this copies "Back Room", the
        // first in the list, with its three destinations.
        testsupport::ClickButton(shown, 1014);
        testsupport::ClickButton(shown, IDOK);
    });
    dialogs.OnDialog(IDD_CFGSET_SAVEAS, SaveAs("Store Copy", IDC_CFGSET_USER));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const std::string id = SetIdOf("Store Copy");
    EXPECT_EQ(Rows("destination_set_id = " + id),
              std::to_string(std::stol(id) * 100 + 1) + "|0|Store Copy||drv|Laser|-|-|-; " +
                  std::to_string(std::stol(id) * 100 + 2) + "|1|Store Copy|PDF|/srv/pdf||-|-|-; " +
                  std::to_string(std::stol(id) * 100 + 3) + "|2|Store Copy|PDF|ops@example.com||-|-|-");
}

TEST_F(DestinationDialogs, DefaultMakesTheSetTheUsersDefaultAndTheNextOpeningShowsIt)
{
    // The apostrophe checks that the name gets through being written to the preferences and looked
    // up again.
    s_database->Execute("UPDATE tsyapp.destination SET destination_name = 'Buyer''s Files' WHERE destination_set_id = 10");
    {
        CDestination dlg(nullptr);
        dlg.m_strDestSetId = "10";
        dlg.m_bCfgMode = 1;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(2017, [&](CDialog& shown) {
            // In this mode the set is given by the caller, so the list of sets is locked and only
            // the default box can be changed.
            EXPECT_FALSE(IsEnabled(shown, 1025));
            EXPECT_FALSE(IsChecked(shown, 1042));
            EXPECT_TRUE(IsEnabled(shown, 1042));
            testsupport::ClickButton(shown, 1042);
            EXPECT_TRUE(IsChecked(shown, 1042));
            // Once ticked, the box locks, so a default cannot be cleared here.
            EXPECT_FALSE(IsEnabled(shown, 1042));
            testsupport::ClickButton(shown, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_bIsDefault, 1);
    }
    // The preference keeps the name of the set, not its id, so the next opening has to find the
    // set by name.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(tsy_user_id || '|' || key_1 || '|' || value_1, '; ') FROM "
                                     "tsyapp.userpref"),
              "1071|DESTINATION_SET_NAME|Buyer's Files")
        << "one row, the name as entered";
    CDestination dlg(nullptr);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        // Without the preference the dialog would open on "Back Room", the first in the list.
        EXPECT_EQ(TextOf(shown, 1025), "Buyer's Files") << "the user's default set is chosen";
        EXPECT_TRUE(IsChecked(shown, 1042));
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dlg.DoModal();
}

TEST_F(DestinationDialogs, CancelToTheSavePromptOfAScopeBoxKeepsTheUnsavedList)
{
    CDestination dlg(nullptr);
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you want to save the changes?", IDCANCEL);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        ChooseLine(shown, 0);
        testsupport::ClickButton(shown, 1013);
        // Unticking the global box would refill the list and lose the removal, so the dialog asks
        // first. Cancel must put the tick back and keep the entries.
        testsupport::ClickButton(shown, 1026);
        EXPECT_TRUE(IsChecked(shown, 1026));
        // The printer stays removed. The e-mail line now has an empty format column, while the
        // file line still shows PDF.
        EXPECT_EQ(ListLines(shown, 4001), (std::vector<std::string>{"File\tPDF\t/srv/pdf\\", "E-mail\t\tops@example.com"}));
        // Three entries mean the list of sets was not refilled: without the global scope there
        // would be two, and a refill with all scopes would add the store default and give four.
        EXPECT_EQ(ComboEntries(shown, 1025).size(), 3u);
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The printer was taken out of the list only; its row 801 is still the first of the set.
    EXPECT_EQ(Rows("destination_set_id = 8").substr(0, 3), "801") << "nothing saved";
}

TEST_F(DestinationDialogs, TheNameListShowsEachDestinationsSetNameAndReturnsTheTypedName)
{
    CDestReturn names(nullptr);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(1007, [&](CDialog& shown) {
        // Seven is the number of rows, 1 + 3 + 1 + 1 + 1 over sets 7 to 11. This list is not
        // narrowed by owner and includes the store default and the other group's set.
        EXPECT_EQ(ListLines(shown, 1019).size(), 7u) << "a set once per destination";
        testsupport::TypeText(shown, 2000, "Typed");
        testsupport::ClickButton(shown, IDOK);
    });
    ASSERT_EQ(names.DoModal(), IDOK);
    EXPECT_EQ(names.m_strName, "Typed");
    s_database->Execute("DELETE FROM tsyapp.destination");
    CDestReturn empty(nullptr);
    // The first handler was used up by the dialog before, so this one needs its own.
    dialogs.OnDialog(1007, [&](CDialog& shown) {
        EXPECT_EQ(ListLines(shown, 1019).size(), 0u);
        testsupport::TypeText(shown, 2000, "Still");
        testsupport::ClickButton(shown, IDOK);
    });
    ASSERT_EQ(empty.DoModal(), IDOK);
    EXPECT_EQ(empty.m_strName, "Still");
}

TEST_F(DestinationDialogs, ThePublishDialogsPropertiesOpenTheChosenSetAndListItsNewName)
{
    // The copy is saved as a global set, which takes the global right.
    GrantConfigRights();
    CPublishDlg publish(nullptr);
    // Level 5 with location 53 is the department of store 43.
    publish.m_nLevel = 5;
    publish.m_lLocationId = 53;
    publish.m_strLocationName = "D53";
    testsupport::MessageBoxScript boxes;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(1001, [&](CDialog& shown) {
        ChooseText(shown, 1002, "Back Room");
        // Opens the destination dialog within this click, which returns only after that dialog has
        // closed. The field can therefore be checked for the new name on the next line.
        testsupport::ClickButton(shown, 1010);
        EXPECT_EQ(TextOf(shown, 1002), "Back Room Copy");
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dialogs.OnDialog(2017, [&](CDialog& shown) {
        EXPECT_EQ(TextOf(shown, 1025), "Back Room");
        testsupport::ClickButton(shown, 1014);
        testsupport::ClickButton(shown, IDOK);
    });
    dialogs.OnDialog(IDD_CFGSET_SAVEAS, SaveAs("Back Room Copy", IDC_CFGSET_GLOBAL));
    publish.DoModal();
    // All three destinations of "Back Room" were copied, and both owner columns are empty because
    // the global choice was made.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.destination WHERE destination_name = 'Back Room Copy'"
                                     " AND tsy_user_id IS NULL AND tsy_group_id IS NULL"),
              "3");
}

}  // namespace
