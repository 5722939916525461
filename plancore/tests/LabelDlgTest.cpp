// The label set editor on a real database: a stored label opened as rows with its
// appearance, an empty label opened with the defaults, rows added, edited (the caption's
// space, at most five lines), hidden and removed and written back item by item, the set
// saved and read again, the font dialog's choices taken, switching to another saved set,
// and the default refused for an unnamed set.
#include "viewcfg/LabelDlg.h"

#include "shell/RivletApp.h"

#include "CfgMgr.h"
#include "LabelSet.h"

#include "Label.h"

#include "FieldIdConv.h"
#include "SchemaMapping.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"

#include "afxres.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLabelDlgRows = 212;
constexpr int kLabelDlgDbFields = 227;

class LabelEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        Execute("DELETE FROM tsyapp.cfg_label_items; DELETE FROM tsyapp.cfg_labels; DELETE FROM tsyapp.cfg_sets;"
                "DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 41;"
                "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, group_config, global_config) "
                "VALUES (41, 'LBUSER', 'N', 'N');"
                "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, "
                "default_flag) VALUES (801, 'Shelf Labels', 10, 1, 41, 0), (802, 'Store Wide', 10, 3, 0, 1)");
        CTsyLogon::InitUserInfo("lbuser pw 41 5 dsn u p");
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_labels");
        m_app = std::make_unique<CRivletApp>();
        testsupport::LoadMap(*m_app, m_map);
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 41);
        m_upc = CFieldIdConv::AppField2MapField(438, static_cast<HL_TYPE>(10), 0x1);
        m_code = CFieldIdConv::AppField2MapField(437, static_cast<HL_TYPE>(10), 0x1);
        ASSERT_NE(m_upc, 0);
        ASSERT_NE(m_code, 0);
        const std::string upc = std::to_string(m_upc);
        Execute("INSERT INTO tsyapp.cfg_labels (cfg_set_id, level_id, orientation, horz_justify, vert_justify, "
                "text_color, back_color, back_visible, scale_to_fit, min_font_size, font_face, font_height, "
                "font_weight) VALUES (801, 10, 1, 2, 0, 255, 65535, 1, 0, 6, 'DejaVu Sans', -13, 400), "
                "(802, 10, 0, 1, 1, 0, 16777215, 0, 1, 4, 'DejaVu Sans', -12, 400)");
        Execute("INSERT INTO tsyapp.cfg_label_items (cfg_set_id, level_id, item_pos, item_type, item_text, field_id, "
                "item_count, hidden) VALUES "
                "(801, 10, 1, 2, 'UPC: ', 0, 0, 0), (801, 10, 2, 1, NULL, " + upc + ", 0, 0), "
                "(801, 10, 3, 3, NULL, 0, 2, 0), (801, 10, 4, 4, NULL, 0, 0, 0), "
                "(802, 10, 1, 1, NULL, " + upc + ", 0, 1), (802, 10, 2, 3, NULL, 0, 1, 1), (802, 10, 3, 4, NULL, 0, 0, 1)");
    }
    void TearDown() override
    {
        m_app.reset();
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        Execute("DELETE FROM tsyapp.cfg_label_items; DELETE FROM tsyapp.cfg_labels; DELETE FROM tsyapp.cfg_sets;"
                "DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = 41");
        AfxRemoveResourceModule(m_strings, m_strings);
    }
    static void Execute(const std::string& sql) { testsupport::SchemaDatabase().Execute(sql); }
    static std::string Query(const std::string& sql) { return testsupport::SchemaDatabase().QueryValue(sql); }

    std::unique_ptr<CLabelSet> ReadSet(long id) { return std::unique_ptr<CLabelSet>(m_app->GetCfgMgr()->GetLabelSet(id)); }

    // The rows list's lines with their tabs shown as "|".
    static std::vector<std::string> Lines(CDialog& dialog)
    {
        auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(kLabelDlgRows));
        std::vector<std::string> lines;
        for (int i = 0; i < pList->GetCount(); ++i) {
            CString line;
            pList->GetText(i, line);
            line.Replace("\t", "|");
            lines.push_back(line.GetString());
        }
        return lines;
    }
    static std::string Caption(CWnd& window)
    {
        CString text;
        window.GetWindowText(text);
        return text.GetString();
    }
    // Selects the database field of the id in the extended-selection list.
    static void SelectDbField(CDialog& dialog, WORD fieldId)
    {
        auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(kLabelDlgDbFields));
        for (int i = 0; i < pList->GetCount(); ++i)
            if (pList->GetItemData(i) == fieldId) {
                pList->SetSel(i, TRUE);
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kLabelDlgDbFields, LBN_SELCHANGE),
                                   reinterpret_cast<LPARAM>(pList->GetSafeHwnd()));
                return;
            }
        ADD_FAILURE() << "no database field " << fieldId;
    }
    static void SelectRow(CDialog& dialog, int row)
    {
        auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(kLabelDlgRows));
        pList->SetSel(-1, FALSE);
        pList->SetSel(row, TRUE);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kLabelDlgRows, LBN_SELCHANGE), reinterpret_cast<LPARAM>(pList->GetSafeHwnd()));
    }
    // The label's items as "type:text:field:count:hidden".
    static std::vector<std::string> Items(const FLabel& label)
    {
        std::vector<std::string> items;
        for (int i = 0; i < label.GetNumItems(); ++i) {
            FTextItemDefinition item;
            label.GetItemDefinition(i, item);
            items.push_back(std::to_string(item.m_type) + ":" + item.m_text.GetString() + ":" +
                            std::to_string(item.m_field) + ":" + std::to_string(item.m_count) + ":" +
                            std::to_string(item.m_bHidden));
        }
        return items;
    }

    HINSTANCE m_strings = nullptr;
    CSchemaMapping m_map;
    std::unique_ptr<CRivletApp> m_app;
    WORD m_upc = 0;
    WORD m_code = 0;
};

TEST_F(LabelEditor, AStoredLabelOpensAsRowsWithItsAppearance)
{
    std::unique_ptr<CLabelSet> pSet = ReadSet(801);
    ASSERT_NE(pSet, nullptr);
    CLabelDlg dialog(pSet.get(), static_cast<HL_TYPE>(10), static_cast<HL_TYPE>(0), 10, nullptr, 0, 1, 0);
    testsupport::DialogScript script;
    script.OnDialog(CLabelDlg::IDD, [this](CDialog& shown) {
        EXPECT_EQ(Caption(shown), "Customize Labels:Shelf Labels");
        const std::vector<std::string> lines = Lines(shown);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("|UPC: | 2|Yes"), std::string::npos) << lines[0];
        EXPECT_EQ(shown.IsDlgButtonChecked(1013), 1u);
        EXPECT_EQ(shown.IsDlgButtonChecked(1012), 0u);
        // Centre and top are shown pressed.
        EXPECT_NE(shown.GetDlgItem(237)->SendMessage(BM_GETSTATE) & BST_PUSHED, 0);
        EXPECT_NE(shown.GetDlgItem(117)->SendMessage(BM_GETSTATE) & BST_PUSHED, 0);
        EXPECT_EQ(shown.GetDlgItem(116)->SendMessage(BM_GETSTATE) & BST_PUSHED, 0);
        // The layout's set choice is open; its level is fixed.
        EXPECT_TRUE(shown.GetDlgItem(226)->IsWindowEnabled());
        EXPECT_FALSE(shown.GetDlgItem(314)->IsWindowEnabled());
        EXPECT_EQ(static_cast<CComboBox*>(shown.GetDlgItem(226))->GetCount(), 2);
        EXPECT_FALSE(shown.GetDlgItem(219)->IsWindowVisible());
        auto* pFields = static_cast<CListBox*>(shown.GetDlgItem(kLabelDlgDbFields));
        EXPECT_GT(pFields->GetCount(), 0);
        testsupport::SaveScreenshot(shown, "label-set-editor");
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetLabelSet(), pSet.get());
}

TEST_F(LabelEditor, AnEmptyLabelOpensWithTheDefaultsAndNewRowsStoreAsValueReturnAndEnd)
{
    CLabelSet set(0, "", 10);
    CLabelDlg dialog(&set, static_cast<HL_TYPE>(10), static_cast<HL_TYPE>(0), 10, nullptr, 0, 1, 0);
    testsupport::DialogScript script;
    script.OnDialog(CLabelDlg::IDD, [this](CDialog& shown) {
        EXPECT_EQ(Caption(shown), "Customize Labels");
        EXPECT_TRUE(Lines(shown).empty());
        EXPECT_EQ(shown.IsDlgButtonChecked(1012), 1u);
        EXPECT_NE(shown.GetDlgItem(116)->SendMessage(BM_GETSTATE) & BST_PUSHED, 0);
        EXPECT_NE(shown.GetDlgItem(173)->SendMessage(BM_GETSTATE) & BST_PUSHED, 0);
        EXPECT_FALSE(shown.GetDlgItem(181)->IsWindowEnabled());
        SelectDbField(shown, m_upc);
        SelectDbField(shown, m_code);
        EXPECT_TRUE(shown.GetDlgItem(181)->IsWindowEnabled());
        testsupport::ClickButton(shown, 181);
        ASSERT_EQ(Lines(shown).size(), 2u);
        for (const std::string& line : Lines(shown))
            EXPECT_NE(line.find("|| 1|Yes"), std::string::npos) << line;
        // An unnamed set cannot be the default.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Please name and save this set before making it the default.", IDOK);
        testsupport::ClickButton(shown, 315);
        EXPECT_EQ(shown.IsDlgButtonChecked(315), 0u);
        testsupport::ClickButton(shown, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nDefaultChecked, 0);
    EXPECT_TRUE(dialog.GetLabelSetChanged());
    const FLabel* pLabel = set.GetLabel(10);
    EXPECT_EQ(pLabel->GetOrientation(), TEXT_HORIZONTAL);
    EXPECT_EQ(pLabel->GetVerticalJustification(), JUSTIFY_BOTTOM);
    EXPECT_EQ(pLabel->GetMinFontSize(), 4);
    EXPECT_TRUE(pLabel->GetScaleToFit());
    EXPECT_FALSE(pLabel->GetBackgroundVisible());
    const std::vector<std::string> items = Items(*pLabel);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].substr(0, 2), "1:");
    EXPECT_EQ(items[1], "3::0:1:0");
    EXPECT_EQ(items[2], "4::0:0:0");
    EXPECT_EQ(items[3].substr(0, 2), "1:");
}

TEST_F(LabelEditor, AnEditedHiddenRowIsSavedAndReadBack)
{
    std::unique_ptr<CLabelSet> pSet = ReadSet(801);
    ASSERT_NE(pSet, nullptr);
    CLabelDlg dialog(pSet.get(), static_cast<HL_TYPE>(10), static_cast<HL_TYPE>(0), 10, nullptr, 0, 1, 0);
    testsupport::DialogScript script;
    script.OnDialog(CLabelDlg::IDD, [](CDialog& shown) {
        SelectRow(shown, 0);
        testsupport::ClickButton(shown, 184);
        ASSERT_EQ(Lines(shown).size(), 1u);
        EXPECT_NE(Lines(shown)[0].find("|Price | 5|Yes"), std::string::npos) << Lines(shown)[0];
        testsupport::ClickButton(shown, 215);
        EXPECT_NE(Lines(shown)[0].find("|No"), std::string::npos) << Lines(shown)[0];
        // A pressed position and rotation are kept.
        testsupport::ClickButton(shown, 172);
        testsupport::ClickButton(shown, 1011);
        testsupport::ClickButton(shown, 148);
        testsupport::ClickButton(shown, IDOK);
    });
    // The row editor: a caption ending in a letter gets a space, lines stop at five.
    script.OnDialog(CEditLabel::IDD, [](CDialog& editor) {
        CString caption;
        editor.GetDlgItemText(230, caption);
        EXPECT_STREQ(caption, "UPC: ");
        EXPECT_EQ(editor.IsDlgButtonChecked(189), 1u);
        testsupport::TypeText(editor, 230, "Price");
        testsupport::TypeText(editor, 229, "9");
        testsupport::ClickButton(editor, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::unique_ptr<CLabelSet> pRead = ReadSet(801);
    ASSERT_NE(pRead, nullptr);
    const FLabel* pLabel = pRead->GetLabel(10);
    EXPECT_EQ(pLabel->GetHorizontalJustification(), JUSTIFY_RIGHT);
    EXPECT_EQ(pLabel->GetOrientation(), TEXT_BEST_FIT);
    EXPECT_EQ(pLabel->GetBackgroundColor(), RGB(255, 255, 0));
    EXPECT_EQ(Items(*pLabel), (std::vector<std::string>{"2:Price :0:0:1", "1::" + std::to_string(m_upc) + ":0:1",
                                                          "3::0:5:1", "4::0:0:1"}));
}

TEST_F(LabelEditor, TheRowEditorAddsASpaceOnlyAfterALetterOrDigit)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    for (const Case& c : {Case{"Price", "Price "}, Case{"Size-", "Size-"}, Case{"Code=", "Code="},
                          Case{"Id 7", "Id 7 "}, Case{"", ""}}) {
        LabelFieldRow row;
        CEditLabel editor(&row, nullptr);
        testsupport::DialogScript script;
        script.OnDialog(CEditLabel::IDD, [&c](CDialog& shown) {
            if (*c.typed)
                testsupport::TypeText(shown, 230, c.typed);
            testsupport::ClickButton(shown, IDOK);
        });
        ASSERT_EQ(editor.DoModal(), IDOK);
        EXPECT_STREQ(row.m_strCaption, c.stored) << c.typed;
    }
}

TEST_F(LabelEditor, TheFontDialogsChoicesReachTheLabel)
{
    std::unique_ptr<CLabelSet> pSet = ReadSet(801);
    ASSERT_NE(pSet, nullptr);
    CLabelDlg dialog(pSet.get(), static_cast<HL_TYPE>(10), static_cast<HL_TYPE>(0), 10, nullptr, 0, 1, 0);
    testsupport::DialogScript script;
    script.OnDialog(CLabelDlg::IDD, [](CDialog& shown) {
        testsupport::ClickButton(shown, 220);
        testsupport::ClickButton(shown, IDOK);
    });
    script.OnDialog(1543, [](CDialog& font) {
        CString minSize;
        font.GetDlgItemText(1006, minSize);
        EXPECT_STREQ(minSize, "6");
        EXPECT_EQ(font.IsDlgButtonChecked(221), 1u);
        testsupport::ClickButton(font, 222);
        testsupport::ClickButton(font, 223);
        testsupport::TypeText(font, 1006, "3");
        testsupport::ClickButton(font, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const FLabel* pLabel = pSet->GetLabel(10);
    EXPECT_FALSE(pLabel->GetBackgroundVisible());
    EXPECT_TRUE(pLabel->GetScaleToFit());
    EXPECT_EQ(pLabel->GetMinFontSize(), 3);
    EXPECT_EQ(pLabel->GetColor(), RGB(255, 0, 0));
    EXPECT_STREQ(pLabel->GetLogicalFont().lfFaceName, "DejaVu Sans");
    // The label kept its rows.
    EXPECT_EQ(pLabel->GetNumItems(), 4);
}

TEST_F(LabelEditor, SwitchingSetsEndsWithTheChosenSetAndAsksToSaveTheChangedOne)
{
    std::unique_ptr<CLabelSet> pSet = ReadSet(801);
    ASSERT_NE(pSet, nullptr);
    CLabelDlg dialog(pSet.get(), static_cast<HL_TYPE>(10), static_cast<HL_TYPE>(0), 10, nullptr, 0, 1, 0);
    testsupport::DialogScript script;
    script.OnDialog(CLabelDlg::IDD, [](CDialog& shown) {
        testsupport::ClickButton(shown, 1012);
        testsupport::MessageBoxScript boxes;
        boxes.Expect("This set has been modified.  Do you wish to save now?", IDNO);
        auto* pSets = static_cast<CComboBox*>(shown.GetDlgItem(226));
        testsupport::ChooseEntry(shown, 226, pSets->FindStringExact(-1, "Store Wide"));
        // Everybody's set without the global right is read only.
        EXPECT_EQ(Caption(shown), "Customize Labels:Store Wide(Read Only)");
        EXPECT_FALSE(shown.GetDlgItem(1011)->IsWindowEnabled());
        ASSERT_EQ(Lines(shown).size(), 1u);
        EXPECT_NE(Lines(shown)[0].find("|No"), std::string::npos);
        EXPECT_EQ(shown.IsDlgButtonChecked(315), 1u);
        testsupport::ClickButton(shown, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::unique_ptr<CLabelSet> pChosen(dialog.GetLabelSet());
    ASSERT_NE(pChosen.get(), pSet.get());
    EXPECT_EQ(std::string(pChosen->GetName().GetString()), "Store Wide");
    EXPECT_EQ(dialog.m_nDefaultChecked, 1);
    // No was answered: the left set's rows are as stored.
    EXPECT_EQ(Query("SELECT orientation FROM tsyapp.cfg_labels WHERE cfg_set_id = 801"), "1");
}

}  // namespace
