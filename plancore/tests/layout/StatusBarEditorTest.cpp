// The status bar editor on its real template, opened from a layout's Edit Status Bar on the
// sample data: fields added, captioned, reordered, the delimiter, saving and reading back,
// the scope boxes, the level lists, the title and the Default box's refusals; and the text the
// layout's selection pane shows with the set.
#include "LayoutTools.h"

#include "layoutdlgs/StatusBarDlg.h"

#include "CfgMgr.h"
#include "StatusBarSet.h"
#include "TsyLogon.h"

#include "LorvantiDb.h"

#include "Label.h"

#include "Hierarchy.h"

#include "bars/StatusBar.h"
#include "DragListBox.h"

namespace layouttools {
namespace {

// Must equal the id that SetUp inserts for the set named Mine. The first test reads the set back
// by this id, so it checks what reached the database and not the object the dialog edited.
constexpr long kMySet = 4001;

// Takes the lines in display order and keeps the tab that separates a field's name from its
// caption, so "UPC\tUPC: " means the field UPC with the caption "UPC: ". An empty list gives an
// empty vector.
std::vector<std::string> Lines(CListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        lines.push_back(testsupport::Str(text));
    }
    return lines;
}

// Flattens a bar to strings so that one comparison covers type, text and field together. The field
// id is appended for value items only: a value without text reads "1::" followed by the id, a
// caption reads "2:Item ".
std::vector<std::string> Items(const FStatusBar& bar)
{
    std::vector<std::string> items;
    for (int i = 0; i < bar.GetNumItems(); ++i) {
        FTextItemDefinition item;
        bar.GetItemDefinition(i, item);
        items.push_back(std::to_string(item.m_type) + ":" + item.m_text.GetString() +
                        (item.m_type == FTextItemDefinition::ITEM_VALUE ? ":" + std::to_string(item.m_field) : ""));
    }
    return items;
}

// The start index -1 searches from the first entry, and the whole text has to match. A missing
// entry gives -1, which SetCurSel would take as "clear the selection".
int IndexOf(CComboBox& combo, const char* text)
{
    return combo.FindStringExact(-1, text);
}

}  // namespace

// Gives each test two empty sets besides the sample's own: Mine (4001, scope 1) and Team (4002,
// scope 2). The ids from 4001 up belong to this fixture, which is what lets TearDown delete by
// range without touching the sample's rows.
class StatusBarEditor : public LayoutTools {
protected:
    void SetUp() override
    {
        // A data source of its own: each suite's database is a new one.
        OpenApp(*s_sample, "oxel_statusbareditor", "ADMIN pw 1 1 dsn u p");
        // Both sets have type 74, the same number the tests pass to the dialog's constructor.
        // Their default_flag is 0, so a newly opened layout still takes the sample's default set,
        // Layout Status.
        s_sample->Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, "
                          "default_flag) VALUES (4001, 'Mine', 74, 1, 1, 0), (4002, 'Team', 74, 2, 1, 0)");
        // Each set gets a bar for level 10 with an empty delimiter and no items. The delimiter and
        // lines found after saving therefore come from the dialog.
        s_sample->Execute("INSERT INTO tsyapp.cfg_status_bars (cfg_set_id, level_id, delimiter) VALUES (4001, 10, ''), "
                          "(4002, 10, '')");
    }
    void TearDown() override
    {
        // Items go first, then bars, then the sets they refer to. The range also catches the items
        // a test has saved through the dialog.
        s_sample->Execute("DELETE FROM tsyapp.cfg_status_bar_items WHERE cfg_set_id >= 4001");
        s_sample->Execute("DELETE FROM tsyapp.cfg_status_bars WHERE cfg_set_id >= 4001");
        s_sample->Execute("DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id >= 4001");
        // Puts the default flag back on set 40, so that a test that moves the default does not
        // change what the next one opens with.
        s_sample->Execute("UPDATE tsyapp.cfg_sets SET default_flag = 1 WHERE cfg_set_id = 40");
        LayoutTools::TearDown();
    }
    // Edit Status Bar on the view with the action inside the dialog.
    static void EditStatusBar(CLayout& view, const std::function<void(CStatusBarDlg&)>& action)
    {
        // The script has to exist before the command is sent, because the dialog opens and closes
        // inside SendMessage. When this method returns, the action has run and the locals it
        // captured by reference are filled.
        testsupport::DialogScript script;
        // The cast to a reference throws if the dialog shown is of another class, so the action
        // never works on a wrong object.
        script.OnDialog(CStatusBarDlg::IDD, [&](CDialog& shown) { action(dynamic_cast<CStatusBarDlg&>(shown)); });
        view.SendMessage(WM_COMMAND, 50051);
    }
    static std::string Caption(CWnd& window)
    {
        CString text;
        window.GetWindowText(text);
        return testsupport::Str(text);
    }
};

// Follows one set through its whole life: the dialog edits and saves it, the manager reads it back
// from the database, and the layout's pane shows its text. Each stage relies on the one before, so
// the order of the blocks matters.
TEST_F(StatusBarEditor, FieldsAreAddedCaptionedReorderedDelimitedSavedAndReadBack)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_NE(pLayout->GetStatusBarSet(), nullptr) << "the sample's default status bar set";
    EXPECT_EQ(testsupport::Str(pLayout->GetStatusBarSet()->GetName()), "Layout Status");
    // These are filled inside the dialog's callback and compared after it has closed, when the
    // dialog's controls can no longer be read.
    std::string title, mineTitle;
    std::vector<std::string> sampleLines, mineLines;
    bool dirtyAfterDrag = false;
    EditStatusBar(*pLayout, [&](CStatusBarDlg& dialog) {
        title = Caption(dialog);
        // Read before the switch to Mine, since the same list box then shows the other set's
        // lines.
        sampleLines = Lines(dialog.m_lbSelected);
        // Another set: mine, empty.
        const int mine = IndexOf(dialog.m_cbSets, "Mine");
        // A failed ASSERT inside the callback leaves only the callback. The checks after
        // EditStatusBar still run.
        ASSERT_GE(mine, 0);
        testsupport::ChooseEntry(dialog, 228, mine);
        mineTitle = Caption(dialog);
        EXPECT_TRUE(Lines(dialog.m_lbSelected).empty());
        // Two fields of the products level in their list order.
        std::vector<std::string> names;
        for (const char* name : {"UPC", "Product Name"}) {
            const int item = dialog.m_lbDbFields.FindStringExact(-1, name);
            ASSERT_GE(item, 0) << name;
            dialog.m_lbDbFields.SetSel(item, TRUE);
            names.push_back(name);
        }
        // SetSel from code sends no notification to the parent. Without this message the dialog
        // would not learn of the selection, and button 181 is expected to be enabled by it.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(197, LBN_SELCHANGE), LPARAM(dialog.m_lbDbFields.GetSafeHwnd()));
        EXPECT_TRUE(testsupport::IsEnabled(dialog, 181));
        testsupport::ClickButton(dialog, 181);
        mineLines = Lines(dialog.m_lbSelected);
        // The first line's caption.
        dialog.m_lbSelected.SetSel(-1, FALSE);
        dialog.m_lbSelected.SetSel(0, TRUE);
        // Again the notification that a selection made from code does not send; button 184 is
        // checked right after it.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(192, LBN_SELCHANGE), LPARAM(dialog.m_lbSelected.GetSafeHwnd()));
        EXPECT_TRUE(testsupport::IsEnabled(dialog, 184));
        testsupport::DialogScript captionScript;
        // The caption dialog opens inside the click on 184, while the outer dialog's callback is
        // still running. Its handler therefore has to be registered before that click.
        captionScript.OnDialog(CEditStatusbarCaption::IDD, [](CDialog& caption) {
            CString field;
            caption.GetDlgItemText(227, field);
            EXPECT_EQ(testsupport::Str(field), "Product Name");
            testsupport::TypeText(caption, 230, "Item");
            testsupport::ClickButton(caption, IDOK);
        });
        testsupport::ClickButton(dialog, 184);
        // Captioning changes a line in place: still two lines, neither added nor lost.
        ASSERT_EQ(dialog.m_lbSelected.GetCount(), 2);
        // The lines moved by a drag: the UPC first again.
        CString first;
        dialog.m_lbSelected.GetText(0, first);
        // The item data is read before the line is deleted, because DeleteString discards it and
        // AddString creates a line without it. Text and data have to move together, as in a real
        // drag.
        const DWORD_PTR data = dialog.m_lbSelected.GetItemData(0);
        dialog.m_lbSelected.DeleteString(0);
        const int at = dialog.m_lbSelected.AddString(first);
        dialog.m_lbSelected.SetItemData(at, data);
        // Moving the lines from code tells the dialog nothing; this message is what makes it take
        // over the new order. The list goes from Product Name, UPC to UPC, Product Name.
        dialog.SendMessage(WM_DRAGLIST_REORDERED, 0, 0);
        // Two marks are expected: the set as a whole has changed, and so has its product level.
        // The value is kept because saving resets the first mark to 0.
        dirtyAfterDrag = dialog.GetStatusBarSetChanged() == 1 && dialog.GetStatusBarSet()->IsLevelDirty(HL_PRODUCT);
        // Three characters are typed on purpose. The set read back holds only the first two, "; ".
        testsupport::TypeText(dialog, 474, "; x");
        testsupport::ClickButton(dialog, 148);
        EXPECT_EQ(dialog.GetStatusBarSetChanged(), 0) << "saved";
        testsupport::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(title, "Edit Status Bar: Layout Status (Read Only)") << "the sample's global set";
    // The text after the tab is the caption: Product Name has none, UPC has "UPC: ".
    EXPECT_EQ(sampleLines, (std::vector<std::string>{"Product Name\t", "UPC\tUPC: "}));
    EXPECT_EQ(mineTitle, "Edit Status Bar: Mine");
    EXPECT_EQ(mineLines.size(), 2u);
    EXPECT_TRUE(dirtyAfterDrag);
    ASSERT_NE(pLayout->GetStatusBarSet(), nullptr);
    EXPECT_EQ(testsupport::Str(pLayout->GetStatusBarSet()->GetName()), "Mine") << "the view takes the dialog's set";

    // Read back from the database.
    CCfgMgr* pMgr = m_app->GetCfgMgr();
    // The set is handed over to the caller, so the unique_ptr frees it.
    std::unique_ptr<CStatusBarSet> pRead(pMgr->GetStatusBarSet(kMySet));
    ASSERT_NE(pRead, nullptr);
    FStatusBar* pBar = nullptr;
    ASSERT_TRUE(pRead->GetStatusBar(HL_PRODUCT, pBar));
    const std::vector<std::string> items = Items(*pBar);
    // A field without a caption is stored as two items, value and type 3; a captioned one as
    // three, caption, value and type 3. UPC without and Product Name with a caption make 2 + 3 =
    // 5.
    ASSERT_EQ(items.size(), 5u);
    // Tests only the start of the string: type 1 and an empty text. The field id that follows is
    // left open.
    EXPECT_EQ(items[0].rfind("1::", 0), 0u) << "the UPC, uncaptioned";
    EXPECT_EQ(items[1], "3:");
    EXPECT_EQ(items[2], "2:Item ") << "a caption ending in a letter gets a space";
    EXPECT_EQ(items[4], "3:");
    EXPECT_EQ(testsupport::Str(pBar->GetDelimiter()), "; ") << "at most 2 characters";

    // The selection pane shows the set's text for the one selected product.
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    Click(*pLayout, PointOf(*pLayout, products[0]));
    // The pane's text is worked out by this call from the current selection, so it is made after
    // the click and again after the selection is gone.
    pLayout->SetStatusPane1();
    CString pane;
    pLayout->GetStatusBar()->GetPaneText(1, pane);
    // The delimiter stands between the two fields and not after the last, although the stored bar
    // ends in an item of type 3. The caption's added space separates "Item" from the value.
    const std::string expected = testsupport::Str(products[0]->Cell()->GetStringValue(438)) + "; Item " +
                                 testsupport::Str(products[0]->Cell()->GetStringValue(29));
    EXPECT_EQ(testsupport::Str(pane), expected);
    pLayout->SetPaletteNormal();
    pLayout->SetStatusPane1();
    pLayout->GetStatusBar()->GetPaneText(1, pane);
    EXPECT_EQ(testsupport::Str(pane), "") << "nothing selected";
}

TEST_F(StatusBarEditor, CaptionsGetASpaceAfterALetterOnly)
{
    // Pairs of typed and stored text. A letter or a digit at the end adds one space, so "UPC2"
    // becomes "UPC2 "; an ending in '-', ':', '=' or a space stays as typed, and an empty caption
    // stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Size", "Size "}, {"UPC2", "UPC2 "}, {"Size-", "Size-"}, {"Size:", "Size:"},
        {"Size=", "Size="}, {"Size ", "Size "}, {"", ""},
    };
    for (const auto& item : cases) {
        const char* typed = item.first;
        const char* stored = item.second;
        CStatusBarEntry entry;
        // The old text makes the empty case mean something: it passes only if the dialog really
        // overwrites the caption with nothing.
        entry.m_strCaption = "old";
        // The dialog works on the entry through the pointer, so the entry is declared first and
        // outlives it. The result is read from the entry, not from the dialog.
        CEditStatusbarCaption dialog(&entry, nullptr, nullptr);
        testsupport::DialogScript script;
        script.OnDialog(CEditStatusbarCaption::IDD, [&](CDialog& shown) {
            shown.SetDlgItemText(230, typed);
            testsupport::ClickButton(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(testsupport::Str(entry.m_strCaption), stored) << "'" << typed << "'";
    }
}

TEST_F(StatusBarEditor, ScopeLevelsTitleAndDefaultFollowTheirRules)
{
    // A set with id 0 and no name, as before its first save. The refusal of Default at the end of
    // the callback depends on that, and the last check expects this same object back.
    CStatusBarSet set(0, CString(), 74);
    CStatusBarDlg dialog(&set, HL_PRODUCT, HL_NONE, 74, nullptr, 0, 1, 1);
    testsupport::DialogScript script;
    script.OnDialog(CStatusBarDlg::IDD, [&](CDialog&) {
        // The scope code of the three boxes.
        const struct {
            bool user, group, global;
            // The codes are not a sum of bits: user, group and global alone are 1, 2 and 3, yet
            // user with group is 5 and not 3. A change in the mapping has to be checked against
            // all eight rows.
            int scope;
        } scopes[] = {{false, false, false, 0}, {true, false, false, 1}, {false, true, false, 2},
                      {false, false, true, 3}, {false, true, true, 4},  {true, true, false, 5},
                      {true, false, true, 6},  {true, true, true, 7}};
        for (const auto& s : scopes) {
            dialog.CheckDlgButton(489, s.user ? BST_CHECKED : BST_UNCHECKED);
            dialog.CheckDlgButton(490, s.group ? BST_CHECKED : BST_UNCHECKED);
            dialog.CheckDlgButton(491, s.global ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(dialog.GetButtonState(), s.scope) << s.user << s.group << s.global;
        }
        // The levels: the location hierarchy from its top; never level 70 or 20.
        std::vector<HL_TYPE> levels;
        for (int i = 0; i < dialog.m_cbLevels.GetCount(); ++i)
            levels.push_back(static_cast<HL_TYPE>(dialog.m_cbLevels.GetItemData(i)));
        EXPECT_EQ(levels.front(), HL_LOCATION1);
        EXPECT_EQ(levels.back(), HL_PRODUCT);
        // The title rule.
        const struct {
            // The set's name is appended when the title has no separator, and replaces the text
            // after ": " when there is some. A title with nothing after the separator, or nothing
            // before it, stays as it was.
            const char* before;
            const char* after;
        } titles[] = {{"Edit Status Bar", "Edit Status Bar: Mine"},
                      {"Edit Status Bar: Old", "Edit Status Bar: Mine"},
                      {"Edit Status Bar: ", "Edit Status Bar: "},
                      {": Old", ": Old"}};
        // All three boxes checked correspond to scope 7, the code passed on to fill the list. Both
        // Mine and Team are then in it, whatever their owner scope.
        dialog.CheckDlgButton(489, BST_CHECKED);
        dialog.CheckDlgButton(490, BST_CHECKED);
        dialog.CheckDlgButton(491, BST_CHECKED);
        dialog.PopulateStatusBarSetComboBox(7);
        // SetCurSel sends no selection message, so only the combo box changes. The set being
        // edited remains the unnamed one.
        dialog.m_cbSets.SetCurSel(IndexOf(dialog.m_cbSets, "Mine"));
        for (const auto& t : titles) {
            // The method works on the title the window has at that moment, so each case sets its
            // own starting title first.
            dialog.SetWindowText(t.before);
            dialog.UpdateDlgTitleForSetName();
            EXPECT_EQ(Caption(dialog), t.after) << t.before;
        }
        // A group set without the group right is read only.
        s_sample->Execute("UPDATE tsyapp.tsy_user SET group_config = 'N' WHERE tsy_user_id = 1");
        // The user's rights are held in memory after logon. The changed row has no effect on the
        // dialog until they are read again, which is also why the restore below ends with the same
        // call.
        CTsyLogon::ReadConfigRights(CLorvantiDb::GetDB(), 1);
        dialog.m_cbSets.SetCurSel(IndexOf(dialog.m_cbSets, "Team"));
        dialog.SetWindowText("Edit Status Bar");
        dialog.UpdateDlgTitleForSetName();
        EXPECT_EQ(Caption(dialog), "Edit Status Bar: Team (Read Only)");
        EXPECT_EQ(dialog.IsCfgSetModifiable(), 0);
        s_sample->Execute("UPDATE tsyapp.tsy_user SET group_config = 'Y' WHERE tsy_user_id = 1");
        CTsyLogon::ReadConfigRights(CLorvantiDb::GetDB(), 1);
        // Default without a name: message 502 and the box cleared.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Please name and save this set before making it the default.", IDOK);
        dialog.m_btnDefault.SetCheck(BST_CHECKED);
        testsupport::ClickButton(dialog, 315);
        EXPECT_EQ(dialog.m_btnDefault.GetCheck(), BST_UNCHECKED);
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    dialog.DoModal();
    // After Cancel the dialog still returns the set it was given, though other sets were chosen in
    // the combo box meanwhile.
    EXPECT_EQ(dialog.GetStatusBarSet(), &set);

    // A product hierarchy starts below its root 70 and never lists level 20.
    CStatusBarDlg products(&set, HL_PRODUCT, HL_MERCH1, 74, nullptr, 0, 1, 1);
    testsupport::DialogScript productScript;
    std::vector<HL_TYPE> merchLevels;
    productScript.OnDialog(CStatusBarDlg::IDD, [&](CDialog& shown) {
        for (int i = 0; i < products.m_cbLevels.GetCount(); ++i)
            merchLevels.push_back(static_cast<HL_TYPE>(products.m_cbLevels.GetItemData(i)));
        testsupport::ClickButton(shown, IDCANCEL);
    });
    products.DoModal();
    // Without this check an empty list would pass the loop below without testing a single level.
    ASSERT_FALSE(merchLevels.empty());
    for (HL_TYPE level : merchLevels) {
        EXPECT_NE(level, HL_MERCH_ROOT);
        EXPECT_NE(level, HL_MERCH10);
    }
}

}  // namespace layouttools
