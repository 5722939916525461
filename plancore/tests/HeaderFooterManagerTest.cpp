// The header/footer manager on a real database: the sheet with its one page, the sets of the
// header/footer types grouped by type and ordered by name, the owner boxes, Make Default and
// Clear Default, the user's rights on group and global sets, and the chosen set's id.
#include "shell/RivletApp.h"

#include "viewcfg/CfgSetPage.h"

#include "SchemaMapping.h"

#include "TsyLogon.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"

#include "afxdlgs.h"
#include "afxres.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The manager is opened through the application's own command, OnHeaderFooterSubMenuCfgMgr(),
// whose return value tells what was chosen. A script answers the sheet while that call is running,
// so checks on the page stand in the handler, and checks on the result and the stored rows follow
// the call. The page is reached by its id 272 and the list by 261. Row numbers in the tests refer
// to the order the first test fixes.
class HeaderFooterManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        // Four of the seven sets belong on this user's list. "Other user" and "Other group" have
        // other owners (32 and 6 instead of 31 and 5), and "Not a header" has type 19. Type 78 is
        // listed as "Layout" and 75 as "Layout Editor". The lower case 'y' for the group right is
        // deliberate: the test of the rights expects it to grant nothing.
        Execute("DELETE FROM tsyapp.cfg_sets; DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 31;"
                "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, group_config, global_config) "
                "VALUES (31, 'HFUSER', 'y', 'Y');"
                "INSERT INTO tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) VALUES "
                "('store front', 78, 1, 31, 0), ('Zone plan', 78, 3, 0, 1), ('Aisle', 78, 2, 5, 0), "
                "('Grid pages', 75, 1, 31, 0), ('Other user', 78, 1, 32, 0), ('Other group', 78, 2, 6, 0), "
                "('Not a header', 19, 1, 31, 0)");
        CTsyLogon::InitUserInfo("hfuser pw 31 5 dsn u p");
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_hfmanager");
        m_app = std::make_unique<CRivletApp>();
        testsupport::LoadMap(*m_app, m_map);
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 31);
    }
    void TearDown() override
    {
        // The application is destroyed before the user info is cleared and the database logged
        // off, the reverse of the order in SetUp().
        m_app.reset();
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        Execute("DELETE FROM tsyapp.cfg_sets; DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 31");
        AfxRemoveResourceModule(m_strings, m_strings);
    }
    static void Execute(const std::string& sql) { testsupport::SchemaDatabase().Execute(sql); }
    static std::string Query(const std::string& sql) { return testsupport::SchemaDatabase().QueryValue(sql); }

    static CCheckListBox& Sets(CPropertyPage& page) { return *static_cast<CCheckListBox*>(page.GetDlgItem(261)); }
    // Each row as "<tick> <name> <type>".
    static std::vector<std::string> Rows(CPropertyPage& page)
    {
        std::vector<std::string> rows;
        CCheckListBox& sets = Sets(page);
        for (int i = 0; i < sets.GetCount(); ++i) {
            CString text;
            sets.GetText(i, text);
            // The row's text starts with a tab and has another before the type, so
            // "\tAisle\tLayout" becomes "|Aisle|Layout". With the tick in front it reads
            // "0|Aisle|Layout".
            text.Replace("\t", "|");
            rows.push_back(std::to_string(sets.GetCheck(i)) + std::string(text));
        }
        return rows;
    }
    static CString Text(CWnd& parent, int id)
    {
        CString text;
        parent.GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    static void Choose(CPropertyPage& page, int row)
    {
        // Selecting by code sends no LBN_SELCHANGE. Without the message below the page would keep
        // the button states and texts of the row selected before.
        Sets(page).SetCurSel(row);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(261, LBN_SELCHANGE), reinterpret_cast<LPARAM>(Sets(page).m_hWnd));
    }
    // The sets are stored without explicit ids, so a test looks an id up by name, which is unique
    // among the sets stored here.
    static std::string SetId(const char* name)
    {
        return Query(std::string("SELECT cfg_set_id FROM tsyapp.cfg_sets WHERE cfg_set_name = '") + name + "'");
    }

    HINSTANCE m_strings = nullptr;
    CSchemaMapping m_map;
    std::unique_ptr<CRivletApp> m_app;
};

}  // namespace

// Names are compared by byte value, where capitals come before small letters: 'Z' is 90 and 's' is
// 115, so "Zone plan" stands above "store front" although the alphabet would have it the other way
// round.
TEST_F(HeaderFooterManager, TheSetsStandByTypeNameAndByteOrderedNameWithTheDefaultTicked)
{
    testsupport::SheetScript script;
    script.OnPage(272, [&](CPropertySheet& sheet, CPropertyPage& page) {
        CString caption;
        sheet.GetWindowText(caption);
        EXPECT_STREQ(caption, "Header/Footer Manager");
        EXPECT_EQ(sheet.GetPageCount(), 1);
        EXPECT_NE(dynamic_cast<CHFSetPage*>(&page), nullptr);
        EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowVisible());
        // OK, Cancel and Help stand at the middles of the sheet's thirds, taken when it was
        // made, before the window system added its frame.
        CRect window, client;
        sheet.GetWindowRect(&window);
        sheet.GetClientRect(&client);
        // This is the width the window's borders add. It is allowed as tolerance below, together
        // with one pixel for the integer divisions.
        const int frame = window.Width() - client.Width();
        const int third = client.Width() / 3;
        const struct {
            int id;
            int centre;
        } buttons[] = {{IDOK, third / 2}, {IDCANCEL, 2 * third - third / 2}, {ID_HELP, third / 2 + 2 * third}};
        // With a client width of 300 a third is 100, and the centres are 50, 150 and 250. The
        // button rectangles come in screen coordinates and are converted before they are compared.
        for (const auto& button : buttons) {
            CRect rect;
            sheet.GetDlgItem(button.id)->GetWindowRect(&rect);
            sheet.ScreenToClient(&rect);
            EXPECT_NEAR((rect.left + rect.right) / 2, button.centre, frame + 1) << button.id;
        }
        // "Layout" before "Layout Editor"; "Zone plan" before "store front".
        EXPECT_EQ(Rows(page), (std::vector<std::string>{"0|Aisle|Layout", "1|Zone plan|Layout", "0|store front|Layout",
                                                         "0|Grid pages|Layout Editor"}));
        EXPECT_EQ(Sets(page).GetCurSel(), 0);
        EXPECT_STREQ(Text(page, 264), "Make Default");
        testsupport::SaveScreenshot(sheet, "header-footer-manager");
        testsupport::ClickButton(sheet, IDCANCEL);
    });
    // The sheet was cancelled and no selection was asked for, so the result is -1 and not an id.
    EXPECT_EQ(m_app->OnHeaderFooterSubMenuCfgMgr(), -1);
}

TEST_F(HeaderFooterManager, ANameWiderThanItsColumnIsShortenedOnTheListOnly)
{
    const std::string longName(70, 'W');
    Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, owner_scope, owner_id) VALUES ('" + longName +
            "', 75, 3, 0)");
    // The flag is static and outlives the test, so it is set back at the end. While it is set, OK
    // makes the command return the id of the selected set.
    CCfgSetPage::m_bGetSelectedSet = TRUE;
    testsupport::SheetScript script;
    script.OnPage(272, [&](CPropertySheet& sheet, CPropertyPage& page) {
        const std::vector<std::string> rows = Rows(page);
        // The check guards the index 4 used below. The long name comes last because its type is
        // the second one listed and 'W' sorts after the 'G' of "Grid pages".
        ASSERT_EQ(rows.size(), 5u);
        // The name runs from index 2 to the next "|". In "0|WWW|Layout Editor" that bar is at 5,
        // so 5 - 2 = 3 characters are taken.
        const std::string shown = rows[4].substr(2, rows[4].find('|', 2) - 2);
        EXPECT_LT(shown.size(), longName.size());
        // The shown text must be a plain beginning of the full name, so dots added to mark the
        // shortening would fail here.
        EXPECT_EQ(longName.compare(0, shown.size(), shown), 0) << shown;
        Choose(page, 4);
        testsupport::ClickButton(sheet, IDOK);
    });
    EXPECT_EQ(std::to_string(m_app->OnHeaderFooterSubMenuCfgMgr()), SetId(longName.c_str()))
        << "the stored name stays whole";
    CCfgSetPage::m_bGetSelectedSet = FALSE;
}

TEST_F(HeaderFooterManager, TheOwnerBoxesChooseWhoseSetsAreListed)
{
    testsupport::SheetScript script;
    script.OnPage(272, [&](CPropertySheet& sheet, CPropertyPage& page) {
        const struct {
            bool user, group, global;
            std::vector<std::string> rows;
        } cases[] = {
            {false, true, true, {"0|Aisle|Layout", "1|Zone plan|Layout"}},
            {false, true, false, {"0|Aisle|Layout"}},
            {false, false, false, {"0|store front|Layout", "0|Grid pages|Layout Editor"}},
            {true, false, true, {"1|Zone plan|Layout", "0|store front|Layout", "0|Grid pages|Layout Editor"}},
        };
        for (const auto& c : cases) {
            const bool want[] = {c.user, c.group, c.global};
            // A box is clicked only if its state differs from the wanted one, because a click
            // toggles it. The state is read afresh for each box, so a case doesn't depend on what
            // the one before it left. Ids 489, 490 and 491 are user, group and global.
            for (int i = 0; i < 3; ++i)
                if ((page.IsDlgButtonChecked(489 + i) == BST_CHECKED) != want[i])
                    testsupport::ClickButton(page, 489 + i);
            // With no box ticked the list isn't empty: the third case expects the user's own sets.
            EXPECT_EQ(Rows(page), c.rows) << c.user << c.group << c.global;
        }
        testsupport::ClickButton(sheet, IDCANCEL);
    });
    m_app->OnHeaderFooterSubMenuCfgMgr();
}

TEST_F(HeaderFooterManager, MakeDefaultTogglesTheDefaultAndItsButtonText)
{
    testsupport::SheetScript script;
    script.OnPage(272, [&](CPropertySheet& sheet, CPropertyPage& page) {
        Choose(page, 2);
        EXPECT_STREQ(Text(page, 264), "Make Default");
        testsupport::ClickButton(page, 264);
        // The default is one per type across owners: the global "Zone plan" loses its tick when
        // the user's own "store front" gets it.
        EXPECT_EQ(Rows(page)[1], "0|Zone plan|Layout");
        EXPECT_EQ(Rows(page)[2], "1|store front|Layout");
        EXPECT_EQ(Sets(page).GetCurSel(), 2) << "the new default stays selected";
        EXPECT_STREQ(Text(page, 264), "Clear Default");
        // The same button now clears the default, as its new text says.
        testsupport::ClickButton(page, 264);
        EXPECT_EQ(Rows(page)[2], "0|store front|Layout");
        EXPECT_EQ(Sets(page).GetCurSel(), 2) << "the same row after clearing";
        EXPECT_STREQ(Text(page, 264), "Make Default");
        testsupport::ClickButton(sheet, IDCANCEL);
    });
    m_app->OnHeaderFooterSubMenuCfgMgr();
    // Clearing doesn't bring back the earlier default, so type 78 is left with none. The set of
    // type 75 was never the default and must not have been touched.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets WHERE cfgmgr_type = 78 AND default_flag = 1"), "0");
    EXPECT_EQ(Query("SELECT default_flag FROM tsyapp.cfg_sets WHERE cfg_set_name = 'Grid pages'"), "0");
}

TEST_F(HeaderFooterManager, GroupAndGlobalSetsFollowTheUsersRightsExactly)
{
    testsupport::SheetScript script;
    script.OnPage(272, [&](CPropertySheet& sheet, CPropertyPage& page) {
        const struct {
            // Row 0 is the group set and stays locked because 'y' isn't 'Y'. Row 1 is global with
            // 'Y', and row 2 belongs to the user, where neither right matters.
            int row;
            bool modifiable;
        } cases[] = {{0, false}, {1, true}, {2, true}};  // group "y", global "Y", the user's own
        for (const auto& c : cases) {
            Choose(page, c.row);
            // The three buttons 260, 268 and 344 follow the right, while 336 is enabled for every
            // row tested. Comparing with FALSE turns the BOOL into a bool that can be compared
            // with the expected value.
            EXPECT_EQ(page.GetDlgItem(260)->IsWindowEnabled() != FALSE, c.modifiable) << c.row;
            EXPECT_EQ(page.GetDlgItem(268)->IsWindowEnabled() != FALSE, c.modifiable) << c.row;
            EXPECT_EQ(page.GetDlgItem(344)->IsWindowEnabled() != FALSE, c.modifiable) << c.row;
            EXPECT_TRUE(page.GetDlgItem(336)->IsWindowEnabled());
            EXPECT_FALSE(page.GetDlgItem(258)->IsWindowEnabled()) << "nothing unsaved";
        }
        testsupport::ClickButton(sheet, IDCANCEL);
    });
    m_app->OnHeaderFooterSubMenuCfgMgr();
}

TEST_F(HeaderFooterManager, OKGivesTheSelectedSetsIdWhenAskedForIt)
{
    const struct {
        int row;
        // The ids are read before the sheet opens. The rows are of different types, 75 and 78, so
        // the id is shown to be returned for both.
        std::string id;
    } cases[] = {{3, SetId("Grid pages")}, {1, SetId("Zone plan")}};
    CCfgSetPage::m_bGetSelectedSet = TRUE;
    for (const auto& c : cases) {
        testsupport::SheetScript script;
        script.OnPage(272, [&](CPropertySheet& sheet, CPropertyPage& page) {
            Choose(page, c.row);
            testsupport::ClickButton(sheet, IDOK);
        });
        EXPECT_EQ(std::to_string(m_app->OnHeaderFooterSubMenuCfgMgr()), c.id);
    }
    // The last case chose "Zone plan", a set of type 78, and the static member still holds that
    // type after the sheet is gone.
    EXPECT_EQ(CCfgSetPage::m_cfgSelSetType, 78u);
    CCfgSetPage::m_bGetSelectedSet = FALSE;
}
