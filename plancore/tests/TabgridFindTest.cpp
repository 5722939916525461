// The money-plan tab grid's Find on the sample data set: one window per view, the shown fields
// only, the request carried out on the grid, the request of the level restored when the window
// opens again, and the closing notice reaching the view while the window is still there.
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "TabgridServices.h"
#include "TabgridView.h"
#include "viewcfg/GoToDlg.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "GridCfg.h"

#include "DialogHooks.h"
#include "TestEnvironment.h"
#include "WindowPictures.h"

#include "GXRange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A tab grid view that notes whether the Find window still exists when it says it goes.
class CClosingTabgridView : public CTabgridView {
public:
    // -1 means no notice came, 0 that it came after the window had gone, 1 that it came while the
    // window was still there.
    int m_nClosedWhileShown = -1;

protected:
    afx_msg LRESULT OnFindClosed(WPARAM wParam, LPARAM lParam)
    {
        // Looked up before NullifyGoTo runs, because once the closing is done GetFindDialog gives
        // null and there would be nothing left to check.
        CDialog* pDialog = GetFindDialog();
        m_nClosedWhileShown = pDialog && ::IsWindow(pDialog->GetSafeHwnd()) ? 1 : 0;
        return NullifyGoTo(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

// The derived class's map is searched before that of CTabgridView, so OnFindClosed receives the
// notice in place of the base class's entry.
BEGIN_MESSAGE_MAP(CClosingTabgridView, CTabgridView)
    ON_MESSAGE(WM_FIND_CLOSED, OnFindClosed)
END_MESSAGE_MAP()

class TabgridFind : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { OpenApp(*s_sample, "oxel_tabgridfind", "ADMIN pw 1 1 dsn u p"); }
    void TearDown() override { CloseApp(); }

    CTabgridView* OpenTabGrid()
    {
        CObList store;
        // CObList stores plain CObject pointers, hence the cast. It does not own them: the cell
        // stays with the document when the list goes.
        store.AddTail(const_cast<CCubeCell*>(m_app->GetGlobalDocument()->GetCell(HL_STORE, ENTITY_LOCATION, "1", 1)));
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&store, TSWA_TAB_GRID, 0, 0, nullptr);
        testsupport::ProcessPendingEvents();
        return pFrame ? dynamic_cast<CTabgridView*>(pFrame->GetActiveView()) : nullptr;
    }
    // Columns Code, Share (hidden) and Name over four rows.
    static void Fill(CTabgridView& view)
    {
        auto pLayout = std::make_unique<CGridCfg>(11, 0);
        for (auto [title, shown] : {std::pair{"Code", 1}, {"Share", 0}, {"Name", 1}}) {
            auto pDef = std::make_unique<CFieldDef>();
            pDef->SetFieldTitle(title);
            pDef->SetFieldShow(shown);
            pDef->SetFieldWidth(12);
            pLayout->AddFieldDef(std::move(pDef));
        }
        view.SetLayout(std::move(pLayout));
        view.SetRowCount(4);
        view.SetColCount(3);
        // Only the Name column tells the searches apart: "flakes" without case matches rows 1 and
        // 3, "Flakes" with case only row 3. The hidden Share column has "Flakes" in row 1, so a
        // search in the wrong column would stop at the wrong row.
        const char* rows[][3] = {{"C1", "Flakes", "Corn flakes"}, {"C2", "Tea", "Tea"},
                                 {"C3", "Oats", "Oat Flakes"}, {"C4", "Rice", "Rice"}};
        // Grid cells count from 1, as row 0 and column 0 are the headers, while the array counts
        // from 0.
        for (ROWCOL r = 1; r <= 4; ++r)
            for (ROWCOL c = 1; c <= 3; ++c)
                view.SetValueRange(CGXRange(r, c), rows[r - 1][c - 1]);
        // Searches start after the current row, so the rows expected in the tests depend on this
        // start.
        view.SetCurrentCell(1, 1);
    }
    static CGoToDlg* OpenFind(CTabgridView& view)
    {
        // Goes through the menu command, as a user would. With a window already open the same one
        // comes back, so it also serves to test for a second window.
        view.SendMessage(WM_COMMAND, 32798);
        testsupport::ProcessPendingEvents();
        return dynamic_cast<CGoToDlg*>(view.GetFindDialog());
    }
    static void Click(CDialog& dialog, int id)
    {
        // Sends the notification a real button sends. After IDCANCEL the dialog is gone, so
        // callers must not use their reference again.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
        testsupport::ProcessPendingEvents();
    }
    static void ChooseWhat(CGoToDlg& dialog, const char* what)
    {
        // Selecting in a combo box by code sends no CBN_SELCHANGE, so the notice is sent by hand;
        // without it the dialog would not learn of the choice.
        dialog.m_ctlFindWhat.SelectString(-1, what);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(252, CBN_SELCHANGE), reinterpret_cast<LPARAM>(dialog.m_ctlFindWhat.m_hWnd));
    }
    static ROWCOL CurrentRow(CTabgridView& view)
    {
        ROWCOL row = 0, col = 0;
        view.GetCurrentCell(row, col);
        return row;
    }
    static std::string Text(CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return testsupport::Str(text);
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

TEST_F(TabgridFind, FindOffersTheShownFieldsAndSearchesTheGridAsTheCubeGridDoes)
{
    CTabgridView* pView = OpenTabGrid();
    ASSERT_NE(pView, nullptr);
    Fill(*pView);
    // The remembered requests are static and outlive views and tests, so each level is reset to
    // get the values of a first use.
    for (int level = 0; level < CGoToDlg::kLevels; ++level)
        CGoToDlg::gotinfo[level] = CGoToDlg::GoToInfo();
    CGoToDlg* pFind = OpenFind(*pView);
    ASSERT_NE(pFind, nullptr);
    EXPECT_EQ(OpenFind(*pView), pFind) << "one window per view";
    // A level first used: "Field", the first shown column, no value, case off, record 1.
    ASSERT_EQ(pFind->m_ctlField.GetCount(), 2) << "the hidden column is not offered";
    CString second;
    pFind->m_ctlField.GetLBText(1, second);
    EXPECT_EQ(testsupport::Str(second), "Name");
    EXPECT_EQ(pFind->m_ctlField.GetCurSel(), 0);
    EXPECT_EQ(pFind->m_strFindWhat, "Field");
    EXPECT_EQ(Text(*pFind, 474), "");
    EXPECT_EQ(pFind->IsDlgButtonChecked(475), 0u);
    EXPECT_EQ(pFind->m_nRecord, 1);

    // "Name" is the second shown field: grid column 3.
    pFind->m_ctlField.SetCurSel(1);
    pFind->SetDlgItemText(474, "flakes");
    // From row 1 the search begins at row 2, "Tea", and stops at row 3, "Oat Flakes", since case
    // is off.
    Click(*pFind, 479);
    EXPECT_EQ(CurrentRow(*pView), 3u) << "from the row after the current one";
    ROWCOL row = 0, col = 0;
    pView->GetCurrentCell(row, col);
    EXPECT_EQ(col, 3u);
    // From row 3 it passes "Rice" in row 4, goes back to the top and finds "Corn flakes" in row 1.
    Click(*pFind, 479);
    EXPECT_EQ(CurrentRow(*pView), 1u) << "wrapping";
    {
        testsupport::MessageBoxScript boxes;
        pFind->CheckDlgButton(475, BST_CHECKED);
        pFind->SetDlgItemText(474, "FLAKES");
        // With case on, no name contains "FLAKES": the message appears and the current row stays
        // where it was.
        boxes.Expect("FLAKES   Not Found", IDOK);
        Click(*pFind, 479);
        EXPECT_EQ(CurrentRow(*pView), 1u);
    }
    pFind->SetDlgItemText(474, "Flakes");
    Click(*pFind, 479);
    EXPECT_EQ(CurrentRow(*pView), 3u) << "case as typed";

    // Closing and opening again restores the field, value and case of the level.
    Click(*pFind, IDCANCEL);
    EXPECT_EQ(pView->GetFindDialog(), nullptr);
    // Cancel ended the old window, so the pointer has to be fetched anew.
    pFind = OpenFind(*pView);
    ASSERT_NE(pFind, nullptr);
    EXPECT_EQ(pFind->m_ctlField.GetCurSel(), 1);
    EXPECT_EQ(Text(*pFind, 474), "Flakes");
    EXPECT_EQ(pFind->IsDlgButtonChecked(475), 1u);

    // By record number, and again restored as "Record" with its number.
    ChooseWhat(*pFind, "Record");
    pFind->SetDlgItemText(251, "2");
    Click(*pFind, 479);
    EXPECT_EQ(CurrentRow(*pView), 2u);
    pFind->SetDlgItemText(251, "9");
    // There are four rows, so 9 leads to row 4. The number is still remembered as typed, which the
    // reopened window shows below.
    Click(*pFind, 479);
    EXPECT_EQ(CurrentRow(*pView), 4u) << "past the end: the last";
    Click(*pFind, IDCANCEL);
    pFind = OpenFind(*pView);
    ASSERT_NE(pFind, nullptr);
    CString what;
    pFind->m_ctlFindWhat.GetLBText(pFind->m_ctlFindWhat.GetCurSel(), what);
    EXPECT_EQ(testsupport::Str(what), "Record");
    EXPECT_EQ(Text(*pFind, 251), "9");
    EXPECT_TRUE(pFind->m_ctlRecord.IsWindowVisible());
    EXPECT_FALSE(pFind->m_ctlField.IsWindowVisible());
    testsupport::SaveScreenshot(*pFind, "tabgrid-find");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Invalid Record Number", IDOK);
        // A number that is too large is brought down to the last row, but a negative one is
        // refused with a message.
        pFind->SetDlgItemText(251, "-1");
        Click(*pFind, 479);
    }
    // The window goes with its view.
    pView->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

TEST_F(TabgridFind, CloseTellsTheViewBeforeTheWindowGoes)
{
    // Built by hand because the application's own templates would not create the test's view
    // class. MFC frames and views delete themselves when their windows are destroyed, so nothing
    // here deletes them.
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "Plan", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    auto* pView = new CClosingTabgridView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), pFrame,
                              AFX_IDW_PANE_FIRST, nullptr));
    CGoToDlg* pFind = OpenFind(*pView);
    ASSERT_NE(pFind, nullptr);
    Click(*pFind, IDCANCEL);
    // Fails both when the notice never came (-1) and when it came too late (0).
    EXPECT_EQ(pView->m_nClosedWhileShown, 1);
    EXPECT_EQ(pView->GetFindDialog(), nullptr);
    pFrame->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace
