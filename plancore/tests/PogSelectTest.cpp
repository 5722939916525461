// The planogram picker on a real database under the offscreen platform, run as the main frame's
// select-planogram message runs it: the groups, the ID pattern, group and state filters, one
// planogram chosen or several, and Cancel.
#include "managers/PogSelect.h"
#include "shell/MainFrame.h"

#include "TessGridWnd.h"

#include "Hierarchy.h"

#include "MainFrameMessages.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "helpers/GlobalViews.h"

#include "GXRange.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the picker as a modal dialog against a small set of planograms shared by the suite. A
// script registered beforehand acts as the user once dialog 454 is up: it sets filters, presses
// Retrieve and reads the grid. The selection notice is then sent to the dialog by hand, and OK, a
// double click or Escape ends it. What was chosen is checked from outside, either as the answer to
// the main frame's message or from the picker object after DoModal.
class PogPicker : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(
            "INSERT INTO tsydata.groupmaster (group_master_id, group_desc) VALUES (1, 'Breakfast'), (2, 'Drinks');"
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id, record_type, "
            "pog_state, group_master_id) VALUES "
            "(9301, 1, 'CER-001', 'Cereal', 1, 'M', 'A', 1), (9302, 1, 'CER-002', 'Cereal Two', 2, 'M', 'I', 2),"
            " (9303, 1, 'TEA-001', 'Tea', 1, 'M', 'P', 1), (9304, 1, 'CER-900', 'Cereal Live', 1, 'L', 'A', 1);"
            "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, approval_status) VALUES "
            "(1, 9301, 9304, 1)");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        OpenApp(*s_database, "oxel_pogpicker", "planner pw 1 1 dsn u p");
        // The list grid's window class, as the program's start-up registers it.
        CTessGridWnd::RegisterClass();
    }
    void TearDown() override { CloseApp(); }

    // The cast is unchecked, so the helpers built on it may be given no dialog but the picker.
    static CTessGridWnd& Grid(CDialog& dialog) { return *static_cast<CPogSelect&>(dialog).m_pGrid; }
    static std::string Text(const CString& text) { return std::string(static_cast<LPCTSTR>(text)); }
    static std::string ItemText(CDialog& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return Text(text);
    }
    // The ID texts of the filled rows.
    static std::vector<std::string> Ids(CDialog& dialog)
    {
        std::vector<std::string> ids;
        // Row 0 holds the column headings, so the records run from 1 up to and including the
        // count. With no records the loop does not run and the list is empty.
        for (ROWCOL row = 1; row <= Grid(dialog).GetCount(); ++row)
            ids.push_back(Text(Grid(dialog).GetValueRowCol(row, 1)));
        return ids;
    }
    static void Retrieve(CDialog& dialog, const std::string& idFilter)
    {
        // An empty filter clears whatever pattern an earlier call left in the box, so the next
        // retrieval is not limited by ID.
        if (idFilter.empty())
            dialog.SetDlgItemText(484, "");
        else
            testsupport::TypeText(dialog, 484, idFilter);
        testsupport::ClickButton(dialog, 517);
    }
    static BOOL OkEnabled(CDialog& dialog) { return dialog.GetDlgItem(511)->IsWindowEnabled(); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(PogPicker, FiltersByIdPatternGroupAndStateAndOkGivesTheChosenPlanogram)
{
    testsupport::DialogScript dialogs;
    // The handler has to be registered before the message is sent, because SendMessage does not
    // return until the modal dialog has closed.
    dialogs.OnDialog(454, [](CDialog& dialog) {
        CString level;
        CString plural;
        // The level's names are read from the hierarchy, so the expected labels follow whatever
        // this level is called.
        CLocationHierarchy().GetName(HL_SECTION, level);
        CLocationHierarchy().GetPluralName(HL_SECTION, plural);
        EXPECT_EQ(ItemText(dialog, 496), Text(level) + " ID:");
        EXPECT_EQ(ItemText(dialog, 517), "Retrieve " + Text(plural));
        EXPECT_EQ(ItemText(dialog, 488), "In Progress " + Text(plural));
        EXPECT_EQ(Text(Grid(dialog).GetValueRowCol(0, 2)), "Version Number");
        EXPECT_EQ(Text(Grid(dialog).GetValueRowCol(0, 5)), "Status");
        EXPECT_FALSE(OkEnabled(dialog));
        // The three entries are the two groups and, before them, a blank one whose data of -1
        // stands for no group.
        auto* pGroups = static_cast<CComboBox*>(dialog.GetDlgItem(486));
        ASSERT_EQ(pGroups->GetCount(), 3);
        CString entry;
        pGroups->GetLBText(0, entry);
        EXPECT_EQ(Text(entry), " ");
        EXPECT_EQ(static_cast<long>(pGroups->GetItemData(0)), -1);

        // Digits and letters anywhere; models only, by ID and version.
        Retrieve(dialog, "CER");
        // CER-900 matches the pattern too but is left out, being the live record.
        EXPECT_EQ(Ids(dialog), (std::vector<std::string>{"CER-001", "CER-002"}));
        EXPECT_EQ(Text(Grid(dialog).GetValueRowCol(1, 3)), "Cereal");
        EXPECT_EQ(Text(Grid(dialog).GetValueRowCol(1, 5)), "Active");
        EXPECT_EQ(Text(Grid(dialog).GetValueRowCol(2, 2)), "2");
        EXPECT_EQ(Text(Grid(dialog).GetValueRowCol(2, 5)), "Inactive");
        Retrieve(dialog, "001");
        EXPECT_EQ(Ids(dialog), (std::vector<std::string>{"CER-001", "TEA-001"}));
        // A pattern ending with % names the start.
        Retrieve(dialog, "T%");
        EXPECT_EQ(Ids(dialog), (std::vector<std::string>{"TEA-001"}));
        EXPECT_EQ(Text(Grid(dialog).GetValueRowCol(1, 5)), "In Progress");
        // A quote in the pattern is a character to look for, not SQL.
        Retrieve(dialog, "'; DELETE FROM tsydata.lv7loc; --");
        EXPECT_TRUE(Ids(dialog).empty());

        // The group.
        testsupport::ChooseEntry(dialog, 486, 2);
        Retrieve(dialog, "");
        EXPECT_EQ(Ids(dialog), (std::vector<std::string>{"CER-002"}));
        // Back to the blank entry; otherwise the group would still narrow the state checks below.
        testsupport::ChooseEntry(dialog, 486, 0);

        // One state box at a time.
        testsupport::ClickButton(dialog, 485);
        testsupport::ClickButton(dialog, 420);
        EXPECT_EQ(dialog.IsDlgButtonChecked(485), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(dialog.IsDlgButtonChecked(420), static_cast<UINT>(BST_CHECKED));
        Retrieve(dialog, "");
        EXPECT_EQ(Ids(dialog), (std::vector<std::string>{"CER-002"}));
        testsupport::ClickButton(dialog, 420);
        Retrieve(dialog, "");
        EXPECT_EQ(Ids(dialog), (std::vector<std::string>{"CER-001", "CER-002", "TEA-001"}));

        // The first row chosen: OK gives it.
        EXPECT_EQ(dialog.SendMessage(WM_DLGGRID_SELCHANGE, 1), 1);
        EXPECT_TRUE(OkEnabled(dialog));
        auto& picker = static_cast<CPogSelect&>(dialog);
        EXPECT_EQ(Text(picker.GetSelectedPogIdText()), "CER-001");
        EXPECT_EQ(Text(picker.GetSelectedPogName()), "Cereal");
        EXPECT_EQ(picker.GetSelectedPogVersion(), 1);
        testsupport::ClickButton(dialog, 511);
    });
    // The message answers with the numeric ID of the chosen row, here 9301 for CER-001.
    EXPECT_EQ(m_pMain->SendMessage(WM_SELECT_PLANOGRAM), 9301);
    // All four records are still there, so the DELETE typed as a pattern was not run.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.lv7loc"), "4");
}

TEST_F(PogPicker, SeveralRowsDisableOkAndADoubleClickEndsWithTheirIds)
{
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(454, [](CDialog& dialog) {
        Retrieve(dialog, "CER");
        ASSERT_EQ(Grid(dialog).GetCount(), 2u);
        // Both rows are selected in the grid itself before the notice is sent, as the picker has
        // two IDs to collect from it.
        Grid(dialog).SelectRange(CGXRange().SetRows(1, 2));
        EXPECT_EQ(dialog.SendMessage(WM_DLGGRID_SELCHANGE, 2), 1);
        EXPECT_FALSE(OkEnabled(dialog));
        auto& picker = static_cast<CPogSelect&>(dialog);
        EXPECT_TRUE(picker.IsSeveralSelected());
        dialog.SendMessage(WM_DLGGRID_DBLCLK, 2);
    });
    // The picker is built directly here because the message's answer has room for one ID. The IDs
    // are read after DoModal, when the grid's window is gone, so the picker must have kept them by
    // then.
    CPogSelect picker(nullptr, m_pMain);
    EXPECT_EQ(picker.DoModal(), IDOK);
    CDWordArray ids;
    int count = 0;
    picker.GetSelectedPogIds(ids, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(ids[0], 9301u);
    EXPECT_EQ(ids[1], 9302u);
    EXPECT_TRUE(picker.IsSeveralSelected());
}

TEST_F(PogPicker, CancelAnswersNoPlanogram)
{
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(454, [](CDialog& dialog) {
        Retrieve(dialog, "");
        // A row is chosen first, so the 0 answered below shows that cancelling drops an existing
        // choice.
        EXPECT_EQ(dialog.SendMessage(WM_DLGGRID_SELCHANGE, 1), 1);
        // The dialog has no Cancel button: Escape cancels it.
        dialog.GetDlgItem(484)->SetFocus();
        testsupport::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(m_pMain->SendMessage(WM_SELECT_PLANOGRAM), 0);
}
