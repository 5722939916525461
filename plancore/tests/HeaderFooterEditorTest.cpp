// The header/footer set editor on a real database under the offscreen platform: a stored set
// opens at top centre with its texts per position, typed texts are stored at the position
// they were typed at and saved by level, Cancel leaves the stored set as it was, Default asks
// to save first, group and global sets open read-only without the right, and the date and
// page markup of printed texts.
#include "shell/RivletApp.h"

#include "viewcfg/CfgSetPage.h"
#include "viewcfg/HeaderFooterTabsDlg.h"

#include "SchemaMapping.h"

#include "CfgMgr.h"
#include "OverlaySet.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"

#include "afxdlgs.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr int kText = 267;
constexpr int kTopLeft = 115;
constexpr int kTopCentre = 169;
constexpr int kBottomLeft = 171;
constexpr int kBottomRight = 275;
constexpr int kHeaderFooterEditorDefault = 315;
constexpr int kHeaderFooterEditorSave = 148;
constexpr int kFields = 134;

// Each test starts from the same three stored sets and a user without rights on group and global
// sets. Most tests build the dialog directly on a set read from the database; the Cancel test
// reaches it through the manager's page. Handlers given to a script run inside DoModal(), so they
// must be registered before it is called. The results are then read back by SQL, independently of
// the objects the dialog worked on.
class HeaderFooterEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        // The handle is kept because TearDown() must remove the same module that is added here.
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        // The rows below have fixed ids, so leftovers of a run that ended before its TearDown()
        // would collide with them.
        Clear();
        // Set 901 belongs to user 51 (scope 1), 902 is global (scope 3) and 903 belongs to group 5
        // (scope 2), the group in the logon text below. Only 901 has texts: h_place 1 with v_place
        // 0 is the top centre, and 2 with 2 is the bottom right.
        Execute("INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, group_config, global_config) "
                "VALUES (51, 'HFEDIT', 'N', 'N');"
                "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, "
                "default_flag) VALUES (901, 'Store pages', 78, 1, 51, 0), (902, 'Chain pages', 78, 3, 0, 0), "
                "(903, 'Region pages', 78, 2, 5, 0);"
                "INSERT INTO tsyapp.cfg_overlay_items (cfg_set_id, level_id, item_pos, h_place, v_place, item_text, "
                "font_face, font_height, font_weight) VALUES "
                "(901, 7, 1, 1, 0, 'Section $P of $N', 'DejaVu Sans', -13, 700), "
                "(901, 7, 2, 2, 2, 'Printed $D', 'DejaVu Sans', -10, 400)");
        CTsyLogon::InitUserInfo("hfedit pw 51 5 dsn u p");
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_hfeditor");
        m_app = std::make_unique<CRivletApp>();
        testsupport::LoadMap(*m_app, m_map);
        // The rights are read through the application's database, so this comes after the
        // application is made, and after the user's row with its two 'N' values is stored.
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 51);
    }
    void TearDown() override
    {
        // The application goes first, while the logon it was made under still stands. Clear() can
        // run after the logoff because it uses the test's own database object.
        m_app.reset();
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        Clear();
        AfxRemoveResourceModule(m_strings, m_strings);
    }
    static void Clear()
    {
        // Fields and items carry the id of their set and are deleted before it. The three cfg
        // tables are emptied completely, whoever owns the rows, while tsy_user loses just user 51.
        Execute("DELETE FROM tsyapp.cfg_overlay_fields; DELETE FROM tsyapp.cfg_overlay_items; "
                "DELETE FROM tsyapp.cfg_sets; DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 51");
    }
    static void Execute(const std::string& sql) { testsupport::SchemaDatabase().Execute(sql); }
    static std::string Query(const std::string& sql) { return testsupport::SchemaDatabase().QueryValue(sql); }
    static std::string Text(CWnd& parent, int id)
    {
        CString text;
        parent.GetDlgItem(id)->GetWindowText(text);
        return text.GetString();
    }
    static std::string Caption(CWnd& window)
    {
        CString text;
        window.GetWindowText(text);
        return text.GetString();
    }
    // BST_PUSHED is the bit for a button that is held down, which is separate from the check state
    // that IsDlgButtonChecked() reports.
    static bool Pressed(CWnd& parent, int id) { return (parent.GetDlgItem(id)->SendMessage(BM_GETSTATE) & BST_PUSHED) != 0; }
    // The stored texts of the set as "level:h:v:text", in position order.
    static std::string Stored(long id)
    {
        // A text at level 7, h_place 1 and v_place 0 reads "7:1:0:Section $P of $N", and "|"
        // separates it from the next. Without any rows string_agg gives NULL, not an empty string.
        return Query("SELECT string_agg(level_id || ':' || h_place || ':' || v_place || ':' || item_text, '|' "
                     "ORDER BY item_pos) FROM tsyapp.cfg_overlay_items WHERE cfg_set_id = " + std::to_string(id));
    }
    // The caller owns the set that is read. The dialogs get the bare pointer, so a test declares
    // the set before the dialog and thereby keeps it alive longer.
    std::unique_ptr<COverlaySet> ReadSet(long id) { return std::unique_ptr<COverlaySet>(m_app->GetCfgMgr()->GetOverlaySet(id)); }

    HINSTANCE m_strings = nullptr;
    CSchemaMapping m_map;
    std::unique_ptr<CRivletApp> m_app;
};

}  // namespace

TEST_F(HeaderFooterEditor, AStoredSetOpensAtTopCentreAndTypedTextsAreSavedWhereTheyWereTyped)
{
    std::unique_ptr<COverlaySet> pSet = ReadSet(901);
    ASSERT_NE(pSet, nullptr);
    CHeaderFooterTabsDlg dialog(pSet.get(), HL_SECTION, HL_NONE, nullptr, 0, 0, 0);
    testsupport::DialogScript script;
    script.OnDialog(CHeaderFooterTabsDlg::IDD, [&](CDialog& shown) {
        EXPECT_EQ(Caption(shown), "Edit Headers/Footers");
        EXPECT_EQ(Text(shown, 485), "Store pages");
        EXPECT_FALSE(shown.GetDlgItem(485)->IsWindowEnabled());
        EXPECT_TRUE(shown.GetDlgItem(314)->IsWindowEnabled()) << "a layout's sets have texts per level";
        // No position has been clicked yet, so this is the dialog's own choice on opening.
        EXPECT_TRUE(Pressed(shown, kTopCentre));
        EXPECT_EQ(Text(shown, kText), "Section $P of $N");
        testsupport::ClickButton(shown, kBottomRight);
        EXPECT_FALSE(Pressed(shown, kTopCentre));
        EXPECT_EQ(Text(shown, kText), "Printed $D");
        // A new text at the top left, then another position: stored at the top left.
        testsupport::ClickButton(shown, kTopLeft);
        EXPECT_EQ(Text(shown, kText), "");
        // The outer blanks are typed on purpose: the text comes back as "Store 12" below, both in
        // the box and in the database.
        testsupport::TypeText(shown, kText, "  Store 12  ");
        // Leaving a position is what stores its text. The click moves to the bottom left, which is
        // still empty, so the box must not go on showing the text just typed.
        testsupport::ClickButton(shown, kBottomLeft);
        EXPECT_EQ(Text(shown, kText), "");
        // Blanks alone store nothing.
        testsupport::TypeText(shown, kText, "   ");
        testsupport::ClickButton(shown, kTopLeft);
        EXPECT_EQ(Text(shown, kText), "Store 12");
        testsupport::SaveScreenshot(shown, "header-footer-editor");
        testsupport::ClickButton(shown, kHeaderFooterEditorSave);
        // The stored texts are read while the dialog is still open, which shows that Save writes
        // at once and doesn't wait for OK. The new text comes last in item_pos order, and the
        // bottom left, where blanks were typed, has no entry.
        EXPECT_EQ(Stored(901), "7:1:0:Section $P of $N|7:2:2:Printed $D|7:0:0:Store 12");
        testsupport::ClickButton(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK) << "nothing unsaved: OK asks nothing";
    EXPECT_EQ(dialog.m_nDefaultChecked, 0);
    // The set handed to the dialog has the new text as well, so the caller need not read it again.
    EXPECT_EQ(pSet->m_aItems.GetSize(), 3);
    EXPECT_EQ(dialog.GetHeaderFooterList().GetSize(), 0);
}

TEST_F(HeaderFooterEditor, AFieldIsInsertedAtTheCaretAsARunButNeverInsideOne)
{
    std::unique_ptr<COverlaySet> pSet = ReadSet(901);
    ASSERT_NE(pSet, nullptr);
    CHeaderFooterTabsDlg dialog(pSet.get(), HL_SECTION, HL_NONE, nullptr, 0, 0, 0);
    std::string run;
    testsupport::DialogScript script;
    script.OnDialog(CHeaderFooterTabsDlg::IDD, [&](CDialog& shown) {
        testsupport::ClickButton(shown, kTopLeft);
        // The field dialog opens while the editor's handler is running, so it needs a second
        // script that lives inside the first handler.
        testsupport::DialogScript picker;
        picker.OnDialog(450, [&](CDialog& fields) {
            EXPECT_EQ(Caption(fields), "Header/Footer Field Selection");
            // OK stays disabled until a field is selected; the same button is checked again after
            // the choice.
            EXPECT_FALSE(fields.GetDlgItem(IDOK)->IsWindowEnabled());
            auto* pList = static_cast<CListBox*>(fields.GetDlgItem(483));
            ASSERT_GT(pList->GetCount(), 0) << "the section's fields";
            CString field;
            pList->GetText(0, field);
            // The expected run is built from what the dialog shows, so the test doesn't depend on
            // which field comes first. With "X" in control 484 and a field "Name" it would be
            // "$#Xs:Name#$".
            run = "$#" + Text(fields, 484) + "s:" + std::string(field.GetString()) + "#$";
            testsupport::ChooseEntry(fields, 483, 0);
            EXPECT_TRUE(fields.GetDlgItem(IDOK)->IsWindowEnabled());
            testsupport::ClickButton(fields, IDOK);
        });
        testsupport::ClickButton(shown, kFields);
        EXPECT_EQ(Text(shown, kText), run);
        // Inside the run nothing more goes in.
        shown.GetDlgItem(kText)->SendMessage(EM_SETSEL, 3, 3);
        {
            // The caret now stands at offset 3 with nothing selected. The run starts at 0 with
            // "$#" and has at least six characters, so 3 lies inside it. The inner block limits
            // the box script to this one refused click.
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Inserting at the encoded field text not allowed.", IDOK);
            testsupport::ClickButton(shown, kFields);
        }
        testsupport::ClickButton(shown, kHeaderFooterEditorSave);
        // Cancel comes after Save, so it has nothing left to drop, and the saved field is still
        // found by the query below.
        testsupport::ClickButton(shown, IDCANCEL);
    });
    dialog.DoModal();
    // The run went into an empty text, hence the start position 0. The query would not match if
    // the refused click had altered the stored run.
    EXPECT_EQ(Query("SELECT encoded_text || ':' || start_pos FROM tsyapp.cfg_overlay_fields WHERE cfg_set_id = 901"),
              run + ":0");
}

TEST_F(HeaderFooterEditor, CancelFromThePageLeavesTheStoredSetAsItWas)
{
    CCfgMgrDialog sheet("Header/Footer Manager");
    sheet.AddPage(new CHFSetPage);
    testsupport::SheetScript pages;
    testsupport::DialogScript editor;
    editor.OnDialog(CHeaderFooterTabsDlg::IDD, [&](CDialog& shown) {
        testsupport::TypeText(shown, kText, "Changed");
        // Clicking another position moves the typed text from the box into the set being edited.
        // Without this step Cancel would merely drop the contents of the box, and the test would
        // prove less.
        testsupport::ClickButton(shown, kTopLeft);
        testsupport::ClickButton(shown, IDCANCEL);
    });
    pages.OnPage(272, [&](CPropertySheet& shownSheet, CPropertyPage& page) {
        auto& sets = *static_cast<CListBox*>(page.GetDlgItem(261));
        for (int i = 0; i < sets.GetCount(); ++i) {
            CString row;
            sets.GetText(i, row);
            if (row.Find("Store pages") >= 0)
                sets.SetCurSel(i);
        }
        page.SendMessage(WM_COMMAND, MAKEWPARAM(261, LBN_SELCHANGE), reinterpret_cast<LPARAM>(sets.m_hWnd));
        // The editor opens from this click and is answered by the other script, so the lines after
        // it run with the editor closed again.
        testsupport::ClickButton(page, 260);
        EXPECT_FALSE(page.GetDlgItem(258)->IsWindowEnabled()) << "the page's set has nothing unsaved";
        testsupport::ClickButton(shownSheet, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(Stored(901), "7:1:0:Section $P of $N|7:2:2:Printed $D");
}

TEST_F(HeaderFooterEditor, DefaultAsksToSaveAChangedSetAndRefusesAnUnnamedOne)
{
    std::unique_ptr<COverlaySet> pSet = ReadSet(901);
    ASSERT_NE(pSet, nullptr);
    CHeaderFooterTabsDlg dialog(pSet.get(), HL_SECTION, HL_NONE, nullptr, 0, 0, 0);
    testsupport::DialogScript script;
    script.OnDialog(CHeaderFooterTabsDlg::IDD, [&](CDialog& shown) {
        testsupport::TypeText(shown, kText, "Weekly");
        // The move to another position makes the change count, so the set is modified when Default
        // is clicked and the question appears.
        testsupport::ClickButton(shown, kTopLeft);
        testsupport::MessageBoxScript boxes;
        boxes.Expect("This set has been modified.  Do you wish to save now?", IDYES);
        testsupport::ClickButton(shown, kHeaderFooterEditorDefault);
        EXPECT_EQ(shown.IsDlgButtonChecked(kHeaderFooterEditorDefault), 1u);
        // Once the set is the default the button is ticked and disabled, so it can't be unticked
        // here.
        EXPECT_FALSE(shown.GetDlgItem(kHeaderFooterEditorDefault)->IsWindowEnabled());
        testsupport::ClickButton(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nDefaultChecked, 1);
    EXPECT_EQ(Query("SELECT default_flag FROM tsyapp.cfg_sets WHERE cfg_set_id = 901"), "1");
    // "Weekly" replaced the text at the top centre in place: it keeps the first position, and no
    // second entry for 1:0 appears.
    EXPECT_EQ(Stored(901), "7:1:0:Weekly|7:2:2:Printed $D");

    // An id of 0 and an empty name make a set that was never stored, so there is no row that could
    // become the default.
    COverlaySet unnamed(0, "", 78);
    CHeaderFooterTabsDlg fresh(&unnamed, HL_SECTION, HL_NONE, nullptr, 0, 0, 0);
    testsupport::DialogScript again;
    again.OnDialog(CHeaderFooterTabsDlg::IDD, [&](CDialog& shown) {
        EXPECT_EQ(Text(shown, kText), "") << "a set without texts opens empty";
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Please name and save this set before making it the default.", IDOK);
        testsupport::ClickButton(shown, kHeaderFooterEditorDefault);
        // The click would tick the box by itself, so the refusal has to take the tick back.
        EXPECT_EQ(shown.IsDlgButtonChecked(kHeaderFooterEditorDefault), 0u);
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(fresh.DoModal(), IDCANCEL);
}

TEST_F(HeaderFooterEditor, GroupAndGlobalSetsOpenReadOnlyWithoutTheRight)
{
    const struct {
        long id;
        std::string caption;
    } cases[] = {{901, "Edit Headers/Footers"},
                 {902, "Edit Headers/Footers(Read Only)"},
                 {903, "Edit Headers/Footers(Read Only)"}};
    // The user has 'N' for both rights, so only the user's own set opens for editing. The caption
    // is the sign that is checked, and it starts with the same words in the three cases.
    for (const auto& c : cases) {
        std::unique_ptr<COverlaySet> pSet = ReadSet(c.id);
        ASSERT_NE(pSet, nullptr);
        CHeaderFooterTabsDlg dialog(pSet.get(), HL_SECTION, HL_NONE, nullptr, 0, 0, 0);
        testsupport::DialogScript script;
        script.OnDialog(CHeaderFooterTabsDlg::IDD, [&](CDialog& shown) {
            EXPECT_EQ(Caption(shown), c.caption) << c.id;
            testsupport::ClickButton(shown, IDCANCEL);
        });
        dialog.DoModal();
    }
}

TEST_F(HeaderFooterEditor, TheDateAndPageMarkupIsExpandedForThePage)
{
    char today[32];
    const std::time_t now = std::time(nullptr);
    // The expected date is formatted with the same pattern that the first case puts in braces
    // after $D, so the two agree whatever the day is.
    std::strftime(today, sizeof today, "%d/%m/%Y", std::localtime(&now));
    const struct {
        const char* text;
        // With page 2 of 5, "$P of $N" becomes "2 of 5". The second case shows that blanks at both
        // ends are removed as well.
        std::string expanded;
    } cases[] = {{"$D{%d/%m/%Y} page $P of $N", std::string(today) + " page 2 of 5"},
                 {"  Page $P  ", "Page 2"},
                 {"$N pages", "5 pages"}};
    for (const auto& c : cases) {
        // The markup is expanded in place, so each case works on its own copy of the text.
        CString text = c.text;
        CHeaderFooterTabsDlg::ExpandHeaderFooterSpecialMarkup(text, 2, 5);
        EXPECT_EQ(std::string(text.GetString()), c.expanded) << c.text;
    }
    // A $D without a pattern gives a text that depends on the locale. The test therefore checks
    // that the markup is gone and that more than eight characters stand in its place.
    CString plain = "$D";
    CHeaderFooterTabsDlg::ExpandHeaderFooterSpecialMarkup(plain, 1, 1);
    EXPECT_EQ(plain.Find("$D"), -1);
    EXPECT_GT(plain.GetLength(), 8) << "the locale's date and time";
}
