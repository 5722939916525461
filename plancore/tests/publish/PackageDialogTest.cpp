// The Distribution Package dialog and its content dialog on a test database, windows offscreen
// and boxes answered by the test hooks: what they list, what they refuse, and the package rows
// a save writes, read back.
#include "dialogs/PackageContentDlg.h"
#include "dialogs/PrintPkg.h"
#include "dialogs/PublishDlg.h"

#include "PackageDialogsFixture.h"

#include "DialogHooks.h"
#include "GXInit.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace publishtest;

// The dialogs use these entries as ordinary text, and the content dialog hands them back in its
// members, so the tests compare the exact wording.
constexpr const char* kNoTemplate = "<Select a Template>";
constexpr const char* kNoHeaderFooter = "<No Header/Footer>";

// Selects exactly the lines of a multiple-selection list, the last one as the caret, as
// clicks would, and tells the dialog.
void SelectLines(CWnd& dlg, int id, const std::vector<int>& lines)
{
    // Index -1 with FALSE clears the whole selection first, so lines left selected by an earlier
    // call don't add to this one.
    HWND hList = ::GetDlgItem(dlg.m_hWnd, id);
    ::SendMessage(hList, LB_SETSEL, FALSE, -1);
    for (int line : lines) {
        ::SendMessage(hList, LB_SETSEL, TRUE, line);
        ::SendMessage(hList, LB_SETCARETINDEX, line, 0);
    }
    // LB_SETSEL changes the selection without notifying the parent. Without this hand-sent
    // LBN_SELCHANGE the dialog would not learn of it, and buttons that depend on the selection
    // would keep their old state.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}

// Finds a line by its whole text, including the tab between type and template in the entry list. A
// missing line is recorded as a failure and gives -1, but the test goes on.
int LineOf(CWnd& dlg, int id, const std::string& text)
{
    const std::vector<std::string> lines = ListLines(dlg, id);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text)
            return static_cast<int>(i);
    ADD_FAILURE() << "no line " << text;
    return -1;
}

// Adds the content type to the shown level: the type list gets the focus (which enables Add).
void AddType(CWnd& dlg, const std::string& type)
{
    dlg.GetDlgItem(2006)->SetFocus();
    SelectLines(dlg, 2006, {LineOf(dlg, 2006, type)});
    testsupport::ClickButton(dlg, 4011);
}

// Lookup data, templates and header/footer sets are inserted once and only read by the tests,
// while packages and preferences are rebuilt before each test. A test may therefore change any
// package, but must leave the suite's lookup rows alone.
class PackageDialogs : public PackageDialogsFixture {
protected:
    static void SetUpTestSuite()
    {
        // The logged-on user is 1071 in group 61; user 1072 owns the rows that must stay out of
        // the lists. Templates 502 and 503 share a name at the same level, one for the group and
        // one for the user, to test which of them wins. Set 803 has another cfgmgr_type than the
        // sets offered for layouts, and the type Hidden with view type -1 must not appear in a
        // type list.
        MakeDatabase(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (61, 'Buyers'), (62, 'Others');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, user_ident_type, tsy_group_id, group_config,"
            " global_config) VALUES (1071, 'O''Hara', 'P', 61, 'Y', 'Y'), (1072, 'Lee', 'P', 62, 'N', 'N');"
            "DELETE FROM tsyapp.mod_type_lkup;"
            "INSERT INTO tsyapp.mod_type_lkup (mod_type_lkup_id, mod_type_name, viewtype_id) VALUES"
            " (1, 'Layout', 0), (2, 'Grid', 1), (3, 'Quadrant Grid', 3), (7, 'Hidden', -1),"
            " (9, 'Store Floor Plan', 9), (12, 'Sub-Assortment', 12), (14, 'Report Page', 14);"
            "INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, key_level, tsy_user_id,"
            " tsy_group_id) VALUES"
            " (501, 0, 'Store Layout A', 4, 1071, NULL), (502, 0, 'Shared Layout', 4, NULL, 61),"
            " (503, 0, 'Shared Layout', 4, 1071, NULL), (504, 0, 'Global Layout', 4, NULL, NULL),"
            " (505, 0, 'Section Layout', 7, NULL, NULL), (506, 0, 'Lee''s Layout', 4, 1072, NULL),"
            " (507, 1, 'Grid Template', 4, NULL, NULL), (508, 0, 'Department Layout', 5, NULL, NULL),"
            " (509, 0, 'A Section Layout With A Very Long Name That Goes On And On Past Both Tab Stops Of The Content List', 7, NULL, NULL),"
            " (520, 14, 'Store Report', 7, NULL, NULL), (521, 3, 'Quadrant Template', 4, NULL, NULL);"
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id) VALUES"
            " (801, 'Store Header', 78, 3, 0), (802, 'Buyer Header', 78, 2, 61), (803, 'Grid Header', 75, 3, 0),"
            " (804, 'Lee Header', 78, 1, 1072)");
    }
    void SetUp() override
    {
        // Views refer to levels and levels to packages, so the rows are deleted in that order and
        // inserted in the reverse one. Weekly has entries at levels 4 and 7 only, though it has
        // all four level rows. Lee's has neither levels nor views, which is enough to test a name
        // owned by someone else.
        s_database->Execute(
            "DELETE FROM tsyapp.printviews; DELETE FROM tsyapp.printlvls; DELETE FROM tsyapp.printsets;"
            "DELETE FROM tsyapp.userpref; DELETE FROM tsyapp.key_counter WHERE key_no = 1006;"
            "INSERT INTO tsyapp.printsets (printsets_id, name, tsy_user_id, tsy_group_id) VALUES"
            " (5, 'Weekly', 1071, NULL), (6, 'Shared', NULL, NULL), (7, 'Lee''s', 1072, NULL);"
            "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) VALUES"
            " (50, 5, 4), (51, 5, 5), (52, 5, 6), (53, 5, 7), (60, 6, 4), (61, 6, 5), (62, 6, 6), (63, 6, 7);"
            "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id, mod_type_lkup_id,"
            " page_layout, print_segments, oversets_id) VALUES"
            " (5, 50, 1, 501, 0, 1, 3, 801), (5, 50, 2, 0, 9, 0, 3, -1),"
            " (5, 53, 1, 505, 0, 0, 2, -1), (5, 53, 2, 520, 14, 1, 1, 0), (5, 53, 3, 509, 0, 1, 0, -1),"
            " (6, 60, 1, 504, 0, 0, 3, -1)");
        OpenApp("oxel_package_dialogs");
        // The rights are read through the app's own connection, so the app has to be open first.
        // They are those of user 1071, whose group_config and global_config are both Y; the tests
        // save packages for the group and for everybody on that basis.
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1071);
    }

    // One word for each view: level, sequence, template, view type, page layout, print segments
    // and header/footer set. Weekly's first entry reads 4:1:501:0:1:3:801. The || operator gives
    // NULL if one operand is NULL and string_agg skips NULL, so a view with a NULL column would be
    // absent from the text, not shown with a gap.
    std::string Views(const std::string& package) const
    {
        return s_database->QueryValue(
            "SELECT string_agg(l.level_type || ':' || v.view_seq || ':' || v.bookmark_id || ':' || v.mod_type_lkup_id ||"
            " ':' || v.page_layout || ':' || v.print_segments || ':' || v.oversets_id, ' ' ORDER BY l.level_type,"
            " v.view_seq) FROM tsyapp.printviews v JOIN tsyapp.printlvls l ON l.printlvls_id = v.printlvls_id"
            " WHERE v.printsets_id = " +
            package);
    }
    // Shows the owner as user, then group, with a dash for NULL: Weekly|1071|- belongs to a user,
    // and two dashes mean the package belongs to everybody.
    std::string Package(const std::string& id) const
    {
        return s_database->QueryValue("SELECT name || '|' || coalesce(tsy_user_id::text, '-') || '|' ||"
                                      " coalesce(tsy_group_id::text, '-') FROM tsyapp.printsets WHERE printsets_id = " +
                                      id);
    }
    // Reads the level rows by themselves, so that levels without views are seen too; Views joins
    // from the views and would not show them.
    std::string LevelTypes(const std::string& id) const
    {
        return s_database->QueryValue("SELECT string_agg(level_type::text, ' ' ORDER BY level_type) FROM"
                                      " tsyapp.printlvls WHERE printsets_id = " +
                                      id);
    }
    // The name goes into the SQL literal as it is, so the caller has to double an apostrophe. An
    // unknown name gives no row, and the tests check the result for being empty before they use
    // it.
    std::string PackageIdOf(const std::string& name) const
    {
        return s_database->QueryValue("SELECT printsets_id FROM tsyapp.printsets WHERE name = '" + name + "'");
    }
    // Runs the package dialog on the package (empty: a new one) and level, the action inside it.
    INT_PTR RunPackage(const std::string& id, int level, const std::function<void(CDialog&)>& action,
                       CPrintPkg* pDialog = nullptr)
    {
        // A test passes its own dialog object when it needs the members inside the action or after
        // closing, since the local one is gone on return. Its package id and level are overwritten
        // here in either case.
        CPrintPkg local(nullptr);
        CPrintPkg& dlg = pDialog ? *pDialog : local;
        dlg.m_strPrintsetId = id.c_str();
        dlg.m_nLevelType = level;
        testsupport::DialogScript dialogs;
        // The script must be in place before DoModal, because the action runs from inside that
        // call. Each action in these tests ends with a click on OK or Cancel, which lets DoModal
        // return.
        dialogs.OnDialog(2001, action);
        return dlg.DoModal();
    }
    // The name of the location level in the level list.
    static std::string LevelName(CWnd& dlg, int level)
    {
        // The level number is the item data of the list entry, so the search doesn't depend on
        // what the levels are called. A level that is not in the list gives an empty string.
        HWND hLevels = ::GetDlgItem(dlg.m_hWnd, 2002);
        const int count = static_cast<int>(::SendMessage(hLevels, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (static_cast<int>(::SendMessage(hLevels, CB_GETITEMDATA, i, 0)) == level)
                return ComboEntries(dlg, 2002)[static_cast<size_t>(i)];
        return {};
    }
    // The level chosen from the list, as a click does (also when it is the one shown).
    static void ShowLevel(CWnd& dlg, int level)
    {
        // Static like LevelName, so that actions which capture nothing can call it too.
        const std::vector<std::string> entries = ComboEntries(dlg, 2002);
        const std::string name = LevelName(dlg, level);
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == name) {
                HWND hLevels = ::GetDlgItem(dlg.m_hWnd, 2002);
                ::SendMessage(hLevels, CB_SETCURSEL, i, 0);
                // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand. It
                // goes out even if the selection stays the same, and the dialog then loads the
                // level again.
                dlg.SendMessage(WM_COMMAND, MAKEWPARAM(2002, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hLevels));
                return;
            }
        // Reached when LevelName found nothing: its empty result matches no entry of the list.
        ADD_FAILURE() << "no level " << level;
    }
};

// ---- The content dialog ----

TEST_F(PackageDialogs, TheContentDialogOffersTheTemplatesAndSetsOfItsViewTypeAndLevel)
{
    // The fields up to option are what goes into the dialog and what is clicked, the rest is what
    // must be enabled and what the members must hold after OK.
    struct Case {
        const char* what;
        const char* viewType;
        int level;
        const char* current;            // the entry's template, or null for none
        std::vector<std::string> templates;
        const char* choose;             // the template picked, or null
        const char* chooseSet;          // the header/footer set picked, or null
        int option;                     // the print option radio clicked (1027...), or 0
        bool setsEnabled;
        bool optionsEnabled;
        std::string templateOut, idOut, setOut, setIdOut;
        int optionOut;
    };
    // User 1071 sees the level 4 layouts of everybody, of the group and of the user, sorted by
    // name. Shared Layout exists twice, as 502 and 503, but is listed once, and Lee's Layout is
    // left out.
    const std::vector<std::string> storeTemplates = {kNoTemplate, "Global Layout", "Shared Layout", "Store Layout A"};
    // Choosing Shared Layout returns 503, so the user's own template wins over the group's 502. An
    // untouched template leaves its id empty, as in the third and fourth row, so a caller can't
    // take an empty id for no template. Choosing no header/footer returns the id -1. The print
    // option is 1 after a click on 1028 at level 7, and -1 at the levels where the radios are
    // disabled, although 0 was passed in. View type 3 offers no sets, and the set passed in comes
    // back unchanged.
    const Case cases[] = {
        {"level 5: no print option", "0", 5, nullptr, {kNoTemplate, "Department Layout"}, "Department Layout", nullptr, 0,
         true, false, "Department Layout", "508", "Buyer Header", "802", -1},
        {"the group's and the user's template of one name", "0", 4, "Store Layout A", storeTemplates, "Shared Layout",
         kNoHeaderFooter, 0, true, false, "Shared Layout", "503", kNoHeaderFooter, "-1", -1},
        {"level 7 prints segments", "0", 7, "Section Layout", {kNoTemplate, "A Section Layout With A Very Long Name That Goes On And On Past Both Tab Stops Of The Content List", "Section Layout"}, nullptr,
         "Store Header", 1028, true, true, "Section Layout", "", "Store Header", "801", 1},
        {"a view type without sets", "3", 4, "Quadrant Template", {kNoTemplate, "Quadrant Template"}, nullptr, nullptr, 0,
         false, false, "Quadrant Template", "", "Buyer Header", "802", -1},
        {"a deleted template", "0", 4, "Gone Layout", storeTemplates, "Global Layout", nullptr, 0, true, false,
         "Global Layout", "504", "Buyer Header", "802", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPackageContentDlg content(nullptr);
        content.m_strViewType = c.viewType;
        content.m_nLevelType = c.level;
        content.m_strCurTemplate = c.current ? c.current : kNoTemplate;
        content.m_strTemplate = content.m_strCurTemplate;
        content.m_strHFSet = "Buyer Header";
        content.m_strHFSetId = "802";
        content.m_nPrintOption = 0;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(1026, [&](CDialog& shown) {
            EXPECT_EQ(ComboEntries(shown, 1025), c.templates);
            // Gone Layout has no bookmark row, so this case must show the first entry just like a
            // case without a template.
            const std::string expectedShown = c.current && std::string(c.current) != "Gone Layout" ? c.current : kNoTemplate;
            EXPECT_EQ(TextOf(shown, 1025), expectedShown) << "a template not listed preselects position 0";
            EXPECT_EQ(IsEnabled(shown, 1074), c.setsEnabled);
            if (c.setsEnabled) {
                EXPECT_EQ(ComboEntries(shown, 1074),
                          (std::vector<std::string>{kNoHeaderFooter, "Buyer Header", "Store Header"}))
                    << "the user's group's and everybody's, not another user's";
                EXPECT_EQ(TextOf(shown, 1074), "Buyer Header");
            } else {
                EXPECT_TRUE(ComboEntries(shown, 1074).empty());
            }
            for (int id : {1027, 1028, 1029}) {
                EXPECT_EQ(IsEnabled(shown, id), c.optionsEnabled) << id;
                // The option 0 passed in checks the first radio, 1027, but only where the options
                // are enabled. Elsewhere none of the three is checked.
                EXPECT_EQ(IsChecked(shown, id), c.optionsEnabled && id == 1027) << id;
            }
            if (c.choose)
                ChooseText(shown, 1025, c.choose);
            if (c.chooseSet)
                ChooseText(shown, 1074, c.chooseSet);
            if (c.option)
                testsupport::ClickButton(shown, c.option);
            testsupport::ClickButton(shown, IDOK);
        });
        // The script's action runs during this call, so the members are read only after the dialog
        // has closed. A result other than OK ends the whole test, as the members would then mean
        // nothing.
        ASSERT_EQ(content.DoModal(), IDOK);
        EXPECT_EQ(std::string(content.m_strTemplate), c.templateOut);
        EXPECT_EQ(std::string(content.m_strTemplateId), c.idOut);
        EXPECT_EQ(std::string(content.m_strHFSet), c.setOut);
        EXPECT_EQ(std::string(content.m_strHFSetId), c.setIdOut);
        EXPECT_EQ(content.m_nPrintOption, c.optionOut);
    }
}

TEST_F(PackageDialogs, OkOnNoTemplateSaysSoAndKeepsTheContentDialogOpen)
{
    CPackageContentDlg content(nullptr);
    content.m_strViewType = "0";
    content.m_nLevelType = 4;
    content.m_strCurTemplate = kNoTemplate;
    content.m_strTemplate = kNoTemplate;
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Please select a package template.", IDOK);
    // One box for OK on the untouched dialog and one for OK after a real template was picked and
    // taken back. The second shows that the check looks at the current choice, not at whether
    // something was ever chosen.
    boxes.Expect("Please select a package template.", IDOK);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(1026, [&](CDialog& shown) {
        testsupport::ClickButton(shown, IDOK);
        EXPECT_TRUE(shown.IsWindowVisible());
        // Picked back after a real one: refused as well.
        ChooseText(shown, 1025, "Global Layout");
        ChooseText(shown, 1025, kNoTemplate);
        testsupport::ClickButton(shown, IDOK);
        EXPECT_TRUE(shown.IsWindowVisible());
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(content.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Seen().size(), 2u);
}

// ---- The package dialog ----

TEST_F(PackageDialogs, OpenedAboveTheStoreItShowsTheSectionLevelWithTheStoreOnlyTypeUntilALevelIsChosen)
{
    // Level 2 is not among the levels 4 to 7 that a package stores, so the dialog falls back to
    // showing level 7. Its type list still has Sub-Assortment at this point, which otherwise
    // appears only at level 4.
    RunPackage("5", 2, [&](CDialog& dlg) {
        EXPECT_EQ(TextOf(dlg, 2002), LevelName(dlg, 7));
        EXPECT_EQ(ListLines(dlg, 2006),
                  (std::vector<std::string>{"Layout", "Grid", "Quadrant Grid", "Store Floor Plan", "Sub-Assortment",
                                            "Report Page"}));
        EXPECT_EQ(Caption(dlg), "Distribution Package : Weekly");
        EXPECT_EQ(ListLines(dlg, 2007).size(), 3u);
        // Level 7 is already the one shown. Choosing it again rebuilds the type list for that
        // level, and Sub-Assortment goes.
        ShowLevel(dlg, 7);
        EXPECT_EQ(ListLines(dlg, 2006),
                  (std::vector<std::string>{"Layout", "Grid", "Quadrant Grid", "Store Floor Plan", "Report Page"}));
        ShowLevel(dlg, 5);
        EXPECT_EQ(ListLines(dlg, 2006), (std::vector<std::string>{"Layout", "Grid", "Quadrant Grid"}))
            << "no floor plan and no report pages between store and section";
        ShowLevel(dlg, 4);
        EXPECT_EQ(ListLines(dlg, 2006),
                  (std::vector<std::string>{"Layout", "Grid", "Quadrant Grid", "Store Floor Plan", "Sub-Assortment"}));
        // An entry's line is its type, a tab and its template. The floor plan has bookmark 0, so
        // nothing follows its tab.
        EXPECT_EQ(ListLines(dlg, 2007), (std::vector<std::string>{"Layout\tStore Layout A", "Store Floor Plan\t"}));
        // Loading a level leaves nothing selected, so Add (4011), Remove (4014) and Edit (2016)
        // are all disabled. The package list 2000 is disabled as well, although a package is open.
        for (int id : {2000, 1022, 1023, 1024, 4011, 4014, 2016})
            EXPECT_FALSE(IsEnabled(dlg, id)) << id;
        testsupport::ClickButton(dlg, IDCANCEL);
    });
}

TEST_F(PackageDialogs, ANewPackageSavesAFloorPlanAtOnceButNoTypeWithoutItsTemplate)
{
    CPrintPkg dlg(nullptr);
    const INT_PTR result = RunPackage("", 4, [&](CDialog& shown) {
        EXPECT_EQ(Caption(shown), "Distribution Package : ");
        EXPECT_FALSE(IsEnabled(shown, 2000));
        EXPECT_TRUE(ComboEntries(shown, 2000).empty());
        AddType(shown, "Layout");
        EXPECT_TRUE(IsEnabled(shown, 2016)) << "the added entry is selected";
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Please select a package template.", IDOK);
            // The refusal comes before a name is asked for: only a box is scripted here, no name
            // dialog.
            testsupport::ClickButton(shown, 2012);
            EXPECT_EQ(boxes.Seen().size(), 1u);
        }
        // The three packages are the ones SetUp inserted.
        EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.printsets"), "3") << "nothing written";
        // The added layout is still selected, so Remove takes it out. Left in the list without a
        // template, it would block the next save as well.
        testsupport::ClickButton(shown, 4014);
        AddType(shown, "Store Floor Plan");
        testsupport::SaveScreenshot(shown, "package-new-floor-plan");
        EXPECT_FALSE(testsupport::ClientPicture(shown).isNull());
        {
            testsupport::DialogScript saveAs;
            // The name dialog opens inside the click on Save, so its script has to exist before
            // the click. The choice 29202 makes the package the user's own, which the row read
            // back below confirms as 1071 without a group.
            saveAs.OnDialog(IDD_CFGSET_SAVEAS, SaveAs("Floor Plans", 29202));
            testsupport::ClickButton(shown, 2012);
        }
        // Saving fills the list, which was empty for a new package. Lee's is missing because it
        // belongs to another user.
        EXPECT_EQ(ComboEntries(shown, 2000), (std::vector<std::string>{"Floor Plans", "Shared", "Weekly"}))
            << "the user's, the group's and everybody's packages";
        EXPECT_EQ(TextOf(shown, 2000), "Floor Plans");
        EXPECT_EQ(Caption(shown), "Distribution Package : Floor Plans");
        EXPECT_EQ(ListLines(shown, 2007), std::vector<std::string>{"Store Floor Plan\t"}) << "the saved package, loaded";
        testsupport::ClickButton(shown, IDOK);
    }, &dlg);
    EXPECT_EQ(result, IDOK);
    const std::string id = PackageIdOf("Floor Plans");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(std::string(dlg.m_strPrintsetId), id);
    EXPECT_EQ(Package(id), "Floor Plans|1071|-");
    // All four levels are created, although only level 4 has an entry.
    EXPECT_EQ(LevelTypes(id), "4 5 6 7");
    // Read in the order of Views: level 4, first entry, bookmark 0, view type 9, page layout 0,
    // print segments 3, and -1 for no header/footer set.
    EXPECT_EQ(Views(id), "4:1:0:9:0:3:-1") << "a floor plan is stored without template";
}

TEST_F(PackageDialogs, SavingOverItsNameRenumbersEveryLevelInItsNewOrder)
{
    testsupport::MessageBoxScript boxes;
    // Answering Yes allows the overwrite, which is possible here because Weekly belongs to the
    // logged-on user. Compare the test with another owner's name, where Yes is not enough.
    boxes.Expect("Weekly already exists", IDYES);
    CPrintPkg dlg(nullptr);
    RunPackage("5", 7, [&](CDialog& shown) {
        // The section level: the report page moved down by dragging, with its entry's data.
        const std::vector<std::string> before = ListLines(shown, 2007);
        ASSERT_EQ(before.size(), 3u);
        SelectLines(shown, 2007, {1});
        HWND hList = ::GetDlgItem(shown.m_hWnd, 2007);
        RECT item{};
        ::SendMessage(hList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
        const LPARAM from = MAKELPARAM(5, item.top - (item.bottom - item.top) / 2);
        const LPARAM to = MAKELPARAM(5, item.bottom + 2);
        ::SendMessage(hList, WM_LBUTTONDOWN, MK_LBUTTON, from);
        ::SendMessage(hList, WM_MOUSEMOVE, MK_LBUTTON, to);
        ::SendMessage(hList, WM_LBUTTONUP, 0, to);
        EXPECT_EQ(ListLines(shown, 2007), (std::vector<std::string>{before[0], before[2], before[1]}));
        // LevelState keeps parallel arrays indexed by line. A drag has to move each of them along
        // with the text, or an entry would be saved with another entry's template or type.
        EXPECT_EQ(std::string(dlg.LevelState(7).templateName[2]), "Store Report") << "the data moved with it";
        EXPECT_EQ(std::string(dlg.LevelState(7).viewType[2]), "14");
        // The store level loses its first entry.
        ShowLevel(shown, 4);
        // Level 7 is no longer shown from here on. Its new order must survive the change of level
        // and be written by the same save.
        SelectLines(shown, 2007, {0});
        testsupport::ClickButton(shown, 4014);
        {
            testsupport::DialogScript saveAs;
            saveAs.OnDialog(IDD_CFGSET_SAVEAS, SaveAs("Weekly", 29202));
            testsupport::ClickButton(shown, 2012);
        }
        testsupport::ClickButton(shown, IDOK);
    }, &dlg);
    EXPECT_EQ(std::string(dlg.m_strPrintsetId), "5");
    // The save reuses package 5 instead of inserting a second package with the same name.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.printsets"), "3") << "no new package";
    EXPECT_EQ(LevelTypes("5"), "4 5 6 7");
    // The floor plan moves from sequence 2 to 1, as the entry before it was removed. At level 7,
    // template 509 goes from 3 to 2 and the report page from 2 to 3, keeping its layout, segments
    // and set of 1, 1 and 0.
    EXPECT_EQ(Views("5"), "4:1:0:9:0:3:-1 7:1:505:0:0:2:-1 7:2:509:0:1:0:-1 7:3:520:14:1:1:0");
}

TEST_F(PackageDialogs, SavingUnderANewNameLeavesTheOpenedPackageAndKeepsAnApostrophe)
{
    // Taken before the dialog opens, so that the comparison at the end covers every view of the
    // opened package.
    const std::string weekly = Views("5");
    CPrintPkg dlg(nullptr);
    RunPackage("5", 4, [&](CDialog& shown) {
        // An edit: the store layout gets a group template and a header/footer set, landscape.
        SelectLines(shown, 2007, {0});
        {
            testsupport::DialogScript content;
            content.OnDialog(1026, [](CDialog& edit) {
                EXPECT_EQ(TextOf(edit, 1025), "Store Layout A");
                EXPECT_EQ(TextOf(edit, 1074), "Store Header");
                ChooseText(edit, 1025, "Shared Layout");
                ChooseText(edit, 1074, "Buyer Header");
                // Here 1026 is a button inside the content dialog; the same number identifies the
                // dialog itself in OnDialog.
                testsupport::ClickButton(edit, 1026);
                testsupport::ClickButton(edit, IDOK);
            });
            testsupport::ClickButton(shown, 2016);
        }
        EXPECT_EQ(ListLines(shown, 2007)[0], "Layout\tShared Layout");
        {
            testsupport::DialogScript saveAs;
            // The name is typed with a single apostrophe, so the dialog's own SQL has to cope with
            // it. The choice 29203 gives the package to the user's group, and the row read back
            // has no user and group 61.
            saveAs.OnDialog(IDD_CFGSET_SAVEAS, SaveAs("O'Hara's Week", 29203));
            testsupport::ClickButton(shown, 2012);
        }
        EXPECT_EQ(TextOf(shown, 2000), "O'Hara's Week");
        testsupport::ClickButton(shown, IDOK);
    }, &dlg);
    // The apostrophes are doubled because PackageIdOf puts the name straight into a literal.
    const std::string id = PackageIdOf("O''Hara''s Week");
    ASSERT_FALSE(id.empty());
    EXPECT_NE(id, "5");
    EXPECT_EQ(std::string(dlg.m_strPrintsetId), id);
    EXPECT_EQ(Package(id), "O'Hara's Week|-|61");
    EXPECT_EQ(LevelTypes(id), "4 5 6 7");
    // The changed entry now has template 503, the user's own Shared Layout, and set 802. Its print
    // segments stay 3, although the content dialog reports the option -1 at level 4; storing that
    // value would lose the old setting. The entries that were not edited are copied to the new
    // package as they were.
    EXPECT_EQ(Views(id), "4:1:503:0:1:3:802 4:2:0:9:0:3:-1 7:1:505:0:0:2:-1 7:2:520:14:1:1:0 7:3:509:0:1:0:-1");
    EXPECT_EQ(Views("5"), weekly) << "the opened package is unchanged";
}

TEST_F(PackageDialogs, AnotherOwnersNameIsRefusedAndNeverWrittenOver)
{
    // Lee's has no views to begin with, so a view written under one of its levels would show up as
    // a difference.
    const std::string lees = Views("7");
    const std::string weekly = Views("5");
    RunPackage("5", 4, [&](CDialog& shown) {
        SelectLines(shown, 2007, {0});
        testsupport::ClickButton(shown, 4014);
        // The first two boxes belong to the click on Save, the third to the click on OK. Yes to
        // the overwrite question leads to the second box, because the name belongs to another
        // user.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Lee's already exists", IDYES);
        boxes.Expect("The name entered exists for a different user", IDOK);
        boxes.Expect("Do you want to save the changes?", IDYES);
        testsupport::DialogScript saveAs;
        // The refused name: the name dialog comes again, and is cancelled.
        saveAs.OnDialog(IDD_CFGSET_SAVEAS, [](CDialog& named) {
            testsupport::TypeText(named, IDC_CFGSET_NAME, "Lee's");
            testsupport::ClickButton(named, IDOK);
        });
        saveAs.OnDialog(IDD_CFGSET_SAVEAS, [](CDialog& named) { testsupport::ClickButton(named, IDCANCEL); });
        // OK asks; the cancelled save keeps the dialog and its change.
        saveAs.OnDialog(IDD_CFGSET_SAVEAS, [](CDialog& named) { testsupport::ClickButton(named, IDCANCEL); });
        testsupport::ClickButton(shown, 2012);
        // With the change still unsaved, OK asks first. Yes opens the name dialog, and cancelling
        // that must cancel the closing too, or the user's change would be lost.
        testsupport::ClickButton(shown, IDOK);
        EXPECT_TRUE(shown.IsWindowVisible());
        // One of the two entries was removed and stays removed: the cancelled save did not load
        // the package again.
        EXPECT_EQ(ListLines(shown, 2007).size(), 1u);
        EXPECT_EQ(boxes.Seen().size(), 3u);
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(Views("7"), lees);
    EXPECT_EQ(Views("5"), weekly) << "nothing of the change was written";
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsyapp.printsets"), "3");
}

TEST_F(PackageDialogs, DefaultWithoutAPackageStoresAnEmptyName)
{
    CPrintPkg dlg(nullptr);
    RunPackage("", 4, [&](CDialog& shown) {
        EXPECT_TRUE(IsEnabled(shown, 2009));
        // The click stores the preference for no package at all. Afterwards the box is checked and
        // disabled, so it can't be taken back in this dialog.
        testsupport::ClickButton(shown, 2009);
        EXPECT_TRUE(IsChecked(shown, 2009));
        EXPECT_FALSE(IsEnabled(shown, 2009));
        testsupport::ClickButton(shown, IDOK);
    }, &dlg);
    EXPECT_NE(dlg.m_bDefault, 0);
    // SetUp emptied userpref, so this is the row the dialog wrote. A NULL value would read null at
    // the end; the expected text ends after the last bar, so an empty string was stored.
    EXPECT_EQ(s_database->QueryValue("SELECT tsy_user_id || '|' || key_1 || '|' || coalesce(value_1, 'null') FROM"
                                     " tsyapp.userpref"),
              "1071|PRINT_SET_NAME|");
}

TEST_F(PackageDialogs, AReportPageEntryOpensTheReportPageDialogAndALongTemplateIsFittedToTheTabStops)
{
    GXInit();  // the report page dialog's pane area is a grid window
    CPrintPkg dlg(nullptr);
    RunPackage("5", 7, [&](CDialog& shown) {
        const std::vector<std::string> lines = ListLines(shown, 2007);
        ASSERT_EQ(lines.size(), 3u);
        SelectLines(shown, 2007, {1});
        EXPECT_EQ(lines[1], "Report Page\tStore Report");
        ASSERT_TRUE(IsEnabled(shown, 2016)) << "a report page is edited in its own dialog";
        EXPECT_TRUE(IsEnabled(shown, 4014));
        // The checks inside the action would pass unnoticed if the page dialog never opened, so
        // the flag proves that it did.
        bool opened = false;
        {
            testsupport::DialogScript page;
            page.OnDialog(55044, [&](CDialog& edit) {
                opened = true;
                CString name;
                edit.GetDlgItem(55048)->GetWindowText(name);
                EXPECT_EQ(std::string(name), "Store Report") << "the entry's report page";
                testsupport::ClickButton(edit, IDCANCEL);
            });
            testsupport::ClickButton(shown, 2016);
        }
        EXPECT_TRUE(opened);
        EXPECT_EQ(ListLines(shown, 2007)[1], "Report Page\tStore Report") << "cancelled: the entry as it was";
        // Two entries selected disable Edit, although each of them can be edited when it is the
        // only one.
        SelectLines(shown, 2007, {0, 2});
        EXPECT_FALSE(IsEnabled(shown, 2016)) << "one entry at a time";
        SelectLines(shown, 2007, {2});
        ASSERT_TRUE(IsEnabled(shown, 2016));
        testsupport::DialogScript content;
        content.OnDialog(1026, [](CDialog& edit) {
            // The third print option radio is stored as 2, following 1027 for 0 and 1028 for 1.
            // The seeded entry had 0, so the change is visible.
            testsupport::ClickButton(edit, 1029);
            testsupport::ClickButton(edit, IDOK);
        });
        testsupport::ClickButton(shown, 2016);
        // Accepting the content dialog rewrites the entry's line, and the template is cut to fit
        // in doing so.
        const std::string fitted = ListLines(shown, 2007)[2];
        const std::string full = "A Section Layout With A Very Long Name That Goes On And On Past Both Tab Stops Of The Content List";
        ASSERT_EQ(fitted.rfind("Layout\t", 0), 0u) << fitted;
        // Layout and its tab are seven characters; what follows is the template as shown.
        const std::string shownTemplate = fitted.substr(7);
        EXPECT_LT(shownTemplate.size(), full.size()) << "cut to the second tab stop";
        EXPECT_EQ(full.rfind(shownTemplate, 0), 0u) << "a beginning of the name";
        EXPECT_EQ(std::string(dlg.LevelState(7).printSegments[2]), "2");
        // Only the displayed text is shortened. If the cut text were kept as the template, the
        // full name would be lost for later edits.
        EXPECT_EQ(std::string(dlg.LevelState(7).templateName[2]), full) << "the entry keeps the whole name";
        testsupport::MessageBoxScript boxes;
        // The changed print option counts as a change, so OK asks. No closes the dialog without a
        // save.
        boxes.Expect("Do you want to save the changes?", IDNO);
        testsupport::ClickButton(shown, IDOK);
    }, &dlg);
}

// ---- From the Distribute Package dialog ----

TEST_F(PackageDialogs, PropertiesOpensTheChosenPackageOrANewOneAndThenSelectsWhatWasSaved)
{
    // Without packages the list in the Distribute Package dialog starts empty, which makes its
    // Properties button open a new package.
    s_database->Execute("DELETE FROM tsyapp.printviews; DELETE FROM tsyapp.printlvls; DELETE FROM tsyapp.printsets");
    CPublishDlg publish(nullptr);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(1001, [&](CDialog& shown) {
        EXPECT_TRUE(ComboEntries(shown, 1000).empty());
        testsupport::DialogScript package;
        package.OnDialog(2001, [](CDialog& pkg) {
            EXPECT_EQ(Caption(pkg), "Distribution Package : ");
            EXPECT_EQ(TextOf(pkg, 2002), LevelName(pkg, 7)) << "no location: the dialog's level becomes 1";
            // The dialog opened at level 7. The entry is meant for level 4, as the view read back
            // at the end shows.
            ShowLevel(pkg, 4);
            AddType(pkg, "Store Floor Plan");
            testsupport::DialogScript saveAs;
            // The choice 29204 stores neither user nor group, which makes the package everybody's.
            saveAs.OnDialog(IDD_CFGSET_SAVEAS, SaveAs("Plans", 29204));
            testsupport::ClickButton(pkg, 2012);
            testsupport::ClickButton(pkg, IDOK);
        });
        // The package dialog runs inside this click, so when it returns the package has been saved
        // and the list must already contain and select it.
        testsupport::ClickButton(shown, 1008);
        EXPECT_EQ(ComboEntries(shown, 1000), std::vector<std::string>{"Plans"});
        EXPECT_EQ(TextOf(shown, 1000), "Plans");
        // With a package it opens that one.
        testsupport::DialogScript again;
        again.OnDialog(2001, [](CDialog& pkg) {
            EXPECT_EQ(Caption(pkg), "Distribution Package : Plans");
            ShowLevel(pkg, 4);
            EXPECT_EQ(ListLines(pkg, 2007), std::vector<std::string>{"Store Floor Plan\t"});
            testsupport::ClickButton(pkg, IDCANCEL);
        });
        testsupport::ClickButton(shown, 1008);
        // Cancelling the package dialog must not clear or change the selection.
        EXPECT_EQ(TextOf(shown, 1000), "Plans");
        testsupport::ClickButton(shown, IDCANCEL);
    });
    publish.DoModal();
    const std::string id = PackageIdOf("Plans");
    // Both owner columns are NULL, as the choice in the name dialog asked for.
    EXPECT_EQ(Package(id), "Plans|-|-");
    EXPECT_EQ(Views(id), "4:1:0:9:0:3:-1");
}

}  // namespace
