// The sub-assortment step of the sample's in-progress cereal plan, reached from the cluster
// analysis with Next: one sub-assortment per cell at first, cells dragged onto the panel's
// colour boxes, colours, the count, the description, the checks before the next step, the
// cells' pixels, the save read back and a printed page.
#include "ClusterAnalysisFixture.h"

#include "cluster/SubAssortView.h"
#include "cluster/SubAssortmentSet.h"
#include "productgrids/ProductViewGrid.h"

#include "DV.h"
#include "FieldIdConv.h"
#include "GXRange.h"

#include "DialogHooks.h"
#include "PdfTools.h"
#include "WindowPictures.h"

#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "print/PrintDialog.h"
#include "print/Printers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

// Drives the view through window messages and reads the results back from the set, the hint log,
// the pixels and the database. The helpers take their points from the view's and the set's own
// geometry, so a moved panel or grid needs no other coordinates. The tests work on assortment 3,
// so what a save writes there has to be removed again.
class SubAssortStep : public plantest::ClusterAnalysisTest {
protected:
    void TearDown() override
    {
        // The saved groups refer to the saved sub-assortments through spx_mast_id, so they are
        // deleted before them. If these rows stayed, a later test would no longer open a plan
        // without sub-assortments and would not start with one per cell.
        ClusterAnalysisTest::TearDown();
        Execute("DELETE FROM tsydata.lv10spx_groups WHERE assortment_id = 3;"
                "DELETE FROM tsydata.lv10spx_mast WHERE assortment_id = 3;"
                "UPDATE tsydata.lv9spx_mast SET alloc_field_id = 0 WHERE assortment_id = 3");
    }
    // The step after the clustering criteria, from the cluster analysis.
    CSubAssortView* OpenStep()
    {
        if (!OpenAnalysis())
            return nullptr;
        // One step back from the analysis and Next again leads to step 4. The cast gives null when
        // that step is not a CSubAssortView, and callers assert on it.
        m_pFrame->OnPrevious();
        m_pFrame->OnNext();
        auto* pView = dynamic_cast<CSubAssortView*>(m_pFrame->GetStepWindow(4));
        if (pView) {
            // Queued events run before a test reads positions or pixels from the new window.
            testsupport::ProcessPendingEvents();
        }
        return pView;
    }
    // The centre of a row's colour box.
    static CPoint ColorBox(const CSubAssortmentSet& set, int row)
    {
        // A row ends where the next one starts, so the entry after the row is read too: for row 6
        // of six this is entry 7. With the colour column from 118 to 158 the centre lies at x =
        // 138.
        return CPoint((set.GetColorLeft() + set.GetPanelRight()) / 2,
                      (set.GetEntry(row).top + set.GetEntry(row + 1).top) / 2);
    }
    // A cell dragged onto a row's colour box.
    static void Drag(CSubAssortView& view, int cell, int row)
    {
        // The press lands 4 units inside the cell's top left corner, the same spot where the tests
        // sample the cell's colour.
        const CRect rect = view.CellRect(cell);
        Click(view, CPoint(rect.left + 4, rect.top + 4), ColorBox(*view.GetSubAssortments(), row));
    }
    // The cells holding stores.
    static std::vector<int> FullCells(const CSubAssortView& view)
    {
        // Cells count from 0 and rows from 1, so cell c belongs to row c + 1 when every cell has
        // its own row. Which cells hold stores depends on the sample data, so the tests ask here
        // and do not fix the numbers.
        std::vector<int> cells;
        for (size_t c = 0; c < view.GetCellCounts().size(); ++c)
            if (view.GetCellCounts()[c] > 0)
                cells.push_back(static_cast<int>(c));
        return cells;
    }
};

}  // namespace

TEST_F(SubAssortStep, APlanWithoutSubAssortmentsOpensWithOnePerCellAndCellsDraggedOntoRowsTakeTheirColours)
{
    CSubAssortView* pView = OpenStep();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetGridLeft(), CSubAssortView::kGridLeft);
    CSubAssortmentSet& set = *pView->GetSubAssortments();
    ASSERT_EQ(set.GetCount(), 6) << "3 by 2 cells";
    ASSERT_EQ(set.GetCellCount(), 6);
    // Rows start at 1 because 0 is what GetCell returns for a cell that belongs to no
    // sub-assortment.
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(testsupport::Str(set.GetEntry(r).description), "SubAssortment " + std::to_string(r));
        EXPECT_EQ(set.GetCell(r - 1), 0) << "no cell assigned yet";
    }
    // With nothing saved, the allocation field starts as the KPI field of the X axis; the combo
    // box below must have that same field selected.
    EXPECT_EQ(set.m_AllocationField, m_pDoc->m_XAxis.KpiField);
    // The panel's controls: the count, row 1's description, the allocation field selected.
    ASSERT_NE(set.GetCountEdit(), nullptr);
    CString text;
    set.GetCountEdit()->GetWindowText(text);
    EXPECT_EQ(testsupport::Str(text), "6");
    set.GetDescriptionEdit()->GetWindowText(text);
    EXPECT_EQ(testsupport::Str(text), "SubAssortment 1");
    CComboBox& fields = *set.GetAllocationCombo();
    ASSERT_GT(fields.GetCount(), 3);
    ASSERT_GE(fields.GetCurSel(), 0);
    EXPECT_EQ(fields.GetItemData(fields.GetCurSel()), plantest::kBubbleSales);

    // Stores in unassigned cells: the step is not left.
    const std::vector<int> full = FullCells(*pView);
    // Two cells with stores are the least this test can work with: later one has to stay in row 1
    // while another moves to row 2.
    ASSERT_GE(full.size(), 2u);
    {
        MessageBoxScript boxes;
        boxes.Expect("All stores must be assigned to a sub-assortment before continuing.", IDOK);
        EXPECT_FALSE(pView->ValidateNext());
    }
    // Taken while no cell is assigned, this picture is the reference for the bare background once
    // a cell is unassigned again.
    const QImage before = Picture(*pView);
    // Each cell onto its own row: every cell in its row's colour.
    LogHints();
    for (int cell = 0; cell < 6; ++cell)
        Drag(*pView, cell, cell + 1);
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_EQ(set.GetCell(cell), cell + 1) << cell;
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_TRUE(set.IsModified());
    const QImage picture = Picture(*pView);
    picture.save(QDir::temp().filePath("assortplan_subassortments.png"));
    for (int cell = 0; cell < 6; ++cell) {
        SCOPED_TRACE(cell);
        const CRect rect = pView->CellRect(cell);
        // One point near the left edge and one near the right show that the colour fills the width
        // of the cell and not just a corner.
        EXPECT_EQ(At(picture, CPoint(rect.left + 4, rect.top + 4)), set.GetEntry(cell + 1).color);
        EXPECT_EQ(At(picture, CPoint(rect.right - 3, rect.top + 4)), set.GetEntry(cell + 1).color);
        // The row's colour box in the panel.
        EXPECT_EQ(At(picture, ColorBox(set, cell + 1)), set.GetEntry(cell + 1).color);
    }
    // Each row's stores as the cells hold them.
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_EQ(set.GetEntry(cell + 1).storeCount, pView->GetCellCounts()[static_cast<size_t>(cell)]) << cell;

    // A drop on its own row marks nothing; one on row 0's box unassigns the cell.
    set.SetModified(FALSE);
    // Both flags are cleared first, so the checks below see the effect of the next drag alone. The
    // cell already belongs to row full[0] + 1, and dropping it there must leave plan and set
    // unmodified.
    m_pDoc->SetDocModifiedFlag(FALSE);
    Drag(*pView, full[0], full[0] + 1);
    EXPECT_FALSE(set.IsModified());
    EXPECT_FALSE(m_pDoc->IsModified());
    Drag(*pView, full[0], 0);
    EXPECT_EQ(set.GetCell(full[0]), 0);
    EXPECT_TRUE(set.IsModified());
    EXPECT_TRUE(m_pDoc->IsModified());
    const CPoint corner(pView->CellRect(full[0]).left + 4, pView->CellRect(full[0]).top + 4);
    EXPECT_EQ(At(Picture(*pView), corner), At(before, corner)) << "unassigned: the grid's own background";
    // The row's colour must differ from the background, or the comparison before this would also
    // pass for a cell that was still coloured.
    EXPECT_NE(At(before, corner), set.GetEntry(full[0] + 1).color);

    // Two sub-assortments: the first has every cell with stores, the second none.
    set.GetCountEdit()->SetWindowText("2");
    // Command 209 applies the typed count. It is sent as a button click, with 0 in place of the
    // control's handle.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(209, BN_CLICKED), 0);
    ASSERT_EQ(set.GetCount(), 2);
    // With every filled cell in row 1, row 2 exists but has no stores. That gets past the check
    // for unassigned stores and reaches the second message.
    for (int cell : full)
        Drag(*pView, cell, 1);
    {
        MessageBoxScript boxes;
        boxes.Expect("Each Sub-Assortment must be assigned Stores before Continuing.", IDOK);
        EXPECT_FALSE(pView->ValidateNext());
    }
    // If cells 0, 2 and 5 held stores, 5 would go to row 2 while 0 and 2 stayed in row 1, so both
    // rows have stores.
    Drag(*pView, full.back(), 2);
    // Cells without stores are unassigned on purpose: ValidateNext must still pass, because the
    // rule is about stores and not about cells.
    for (int cell = 0; cell < 6; ++cell)
        if (pView->GetCellCounts()[static_cast<size_t>(cell)] == 0)
            Drag(*pView, cell, 0);
    EXPECT_TRUE(pView->ValidateNext());
    // Counts that are no numbers, 0 or the same count do nothing; more than the cells give
    // one per cell.
    for (const char* typed : {"abc", "0", "2", ""}) {
        set.GetCountEdit()->SetWindowText(typed);
        pView->SendMessage(WM_COMMAND, MAKEWPARAM(209, BN_CLICKED), 0);
        EXPECT_EQ(set.GetCount(), 2) << typed;
    }
    // Hints have been logged since before the first drags; after the refused counts the last one
    // is still 1004.
    EXPECT_EQ(m_log.hints.back(), 1004);
}

TEST_F(SubAssortStep, ColoursDescriptionsAndTheAllocationFieldChangeTheRowsAndTellTheOtherViews)
{
    CSubAssortView* pView = OpenStep();
    ASSERT_NE(pView, nullptr);
    CSubAssortmentSet& set = *pView->GetSubAssortments();
    ASSERT_GE(set.GetCount(), 2);
    LogHints();
    // Row 2 takes row 1's colour: refused; its own colour again: nothing said; a new one taken.
    const COLORREF first = set.GetEntry(1).color, second = set.GetEntry(2).color;
    // The colour picked in the dialog, the message expected (null for none) and the colour row 2
    // must have afterwards.
    struct Case {
        COLORREF chosen;
        const char* box;
        COLORREF result;
    };
    // The order matters: the first two cases leave row 2 at its old colour, so the third makes the
    // one real change and accounts for the single hint checked below.
    for (const Case& c : {Case{first, "The color is in use.", second}, Case{second, nullptr, second},
                          Case{RGB(1, 2, 3), nullptr, RGB(1, 2, 3)}}) {
        SCOPED_TRACE(c.chosen);
        MessageBoxScript boxes;
        if (c.box)
            boxes.Expect(c.box, IDOK);
        DialogScript dialogs;
        // SendMessage returns after the handler has finished, and the handler opens the colour
        // dialog, so the answer has to be in place before the right click.
        dialogs.OnDialog(0, [&](CDialog& dialog) { testsupport::ChooseColor(dialog, c.chosen); });
        const CPoint box = ColorBox(set, 2);
        pView->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(box.x, box.y));
        EXPECT_EQ(set.GetEntry(2).color, c.result);
    }
    // A new colour also goes into the colour list at the row's index. The list is static and
    // outlives the test, so the old colour is put back at once.
    EXPECT_EQ(CAssortmentDoc::m_ColorList[2], RGB(1, 2, 3));
    CAssortmentDoc::m_ColorList[2] = second;
    // The low word is the hint and the high word the row: 1002 + 2 * 65536 = 132074. The refused
    // colour and the unchanged one must add no entry.
    EXPECT_EQ(m_log.hints, std::vector<int>{1002 | (2 << 16)});

    // A click in row 3's description cell puts the edit there; typing renames the row.
    m_log.hints.clear();
    const CRect cell = set.DescriptionCell(3);
    pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.CenterPoint().y));
    pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 5, cell.CenterPoint().y));
    EXPECT_EQ(set.GetCurrentRow(), 3);
    CRect edit;
    set.GetDescriptionEdit()->GetWindowRect(&edit);
    // GetWindowRect gives screen coordinates while the description cell is in client coordinates,
    // so the rectangle is converted before the two are compared.
    pView->ScreenToClient(&edit);
    EXPECT_EQ(edit, cell);
    // The flag is cleared after the click, so it is the typing that has to set it again.
    set.SetModified(FALSE);
    set.GetDescriptionEdit()->SetWindowText("Small Town Stores");
    EXPECT_EQ(testsupport::Str(set.GetEntry(3).description), "Small Town Stores");
    EXPECT_TRUE(set.IsModified());
    EXPECT_EQ(m_log.hints.back(), 1002 | (3 << 16));

    // Another allocation field: hint 1003, the plan's record takes it, the shares stay.
    m_log.hints.clear();
    const double share = set.GetEntry(1).allocation;
    CComboBox& fields = *set.GetAllocationCombo();
    // Takes the first field other than the selected one and stops there; -1 means the list offers
    // no other and fails the assert.
    int other = -1;
    for (int i = 0; i < fields.GetCount() && other < 0; ++i)
        if (fields.GetItemData(i) != plantest::kBubbleSales)
            other = i;
    ASSERT_GE(other, 0);
    fields.SetCurSel(other);
    // SetCurSel does not notify the parent, so the selection change is sent by hand, with the
    // combo box's handle as a real one would carry it.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(210, CBN_SELCHANGE), reinterpret_cast<LPARAM>(fields.GetSafeHwnd()));
    EXPECT_EQ(set.m_AllocationField, static_cast<WORD>(fields.GetItemData(other)));
    EXPECT_EQ(m_log.hints, std::vector<int>{1003});
    EXPECT_EQ(set.GetEntry(1).allocation, share);
    CDV value;
    // The record holds the field's id as text, so it is converted to a number before the
    // comparison.
    ASSERT_TRUE(m_pDoc->FindAssortmentRecord()->GetValue(16873, &value));
    EXPECT_EQ(CAssortmentDoc::TrimStringAndConvert(value.GetString()), set.m_AllocationField);

    // Three digits at most.
    EXPECT_EQ(testsupport::Str(CSubAssortView::CellCountText(1234)), "123");
    // The text is three characters wide: 1234 keeps its first three digits, and 7 is padded with
    // two blanks on the right.
    EXPECT_EQ(testsupport::Str(CSubAssortView::CellCountText(7)), "7  ");
}

TEST_F(SubAssortStep, TheSavedPlanHoldsTheSubAssortmentsAndTheirCellsAndAPrintedPageShowsThem)
{
    CSubAssortView* pView = OpenStep();
    ASSERT_NE(pView, nullptr);
    CSubAssortmentSet& set = *pView->GetSubAssortments();
    const std::vector<int> full = FullCells(*pView);
    set.GetCountEdit()->SetWindowText("2");
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(209, BN_CLICKED), 0);
    ASSERT_EQ(set.GetCount(), 2);
    // The first filled cell goes to row 2 and the others to row 1, so cell order and row order
    // differ and a save that mixed them up would show.
    for (size_t i = 0; i < full.size(); ++i)
        Drag(*pView, full[i], i == 0 ? 2 : 1);
    // Logging starts after the drags, so the list compared below holds the save's hints alone.
    LogHints();
    EXPECT_EQ(pView->SaveStep(), 1);
    EXPECT_EQ(m_log.hints, std::vector<int>{1004});
    EXPECT_FALSE(set.IsModified());
    EXPECT_EQ(Query("SELECT string_agg(name || ':' || store_count, ',' ORDER BY spx_mast_id) FROM tsydata.lv10spx_mast"
                    " WHERE assortment_id = 3"),
              "SubAssortment 1:" + std::to_string(set.GetEntry(1).storeCount) + ",SubAssortment 2:" +
                  std::to_string(set.GetEntry(2).storeCount));
    // Built after the save, from the ids the rows have then. With filled cells 0, 2 and 5 and ids
    // 41 and 42 for rows 1 and 2, the text is "0:42,2:41,5:41". Cells without stores were not
    // dragged and must not appear in the table.
    std::string cells;
    for (size_t i = 0; i < full.size(); ++i)
        cells += (cells.empty() ? "" : ",") + std::to_string(full[i]) + ":" + std::to_string(set.GetEntry(i == 0 ? 2 : 1).id);
    EXPECT_EQ(Query("SELECT string_agg(cell_no || ':' || spx_mast_id, ',' ORDER BY cell_no) FROM tsydata.lv10spx_groups"
                    " WHERE assortment_id = 3"),
              cells);
    EXPECT_EQ(Query("SELECT alloc_field_id FROM tsydata.lv9spx_mast WHERE assortment_id = 3"),
              std::to_string(set.m_AllocationField));

    const fs::path file = PrintToPdf(*pView, "oxel-subassortprint");
    // The PDF's folder is also passed on for the page image and is removed whole at the end.
    const fs::path folder = file.parent_path();
    ASSERT_FALSE(file.empty());
    const std::string text = testsupport::PdfText(file);
    EXPECT_NE(text.find("SubAssortment 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Color"), std::string::npos) << text;
    const QImage page = testsupport::PdfPageImage(file, 1, 50, folder);
    ASSERT_FALSE(page.isNull());
    page.save(QDir::temp().filePath("assortplan_subassortments_printed.png"));
    // The cells of the sub-assortments in their colours on the page.
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // QRgb and COLORREF keep red and blue in opposite places, so the colour is rebuilt
            // from its channels before it is compared.
            const QRgb p = page.pixel(x, y);
            const COLORREF c = RGB(qRed(p), qGreen(p), qBlue(p));
            coloured += c == set.GetEntry(1).color || c == set.GetEntry(2).color;
        }
    // More than a twentieth of the page must match exactly: on 400 by 500 pixels that is over
    // 10000, more than a few stray pixels or a thin line would give.
    EXPECT_GT(coloured, page.width() * page.height() / 20);
    fs::remove_all(folder);
}

TEST_F(SubAssortStep, ThePanelsBorderIsDraggedWithinTheWindowAndThePanelFollows)
{
    CSubAssortView* pView = OpenStep();
    ASSERT_NE(pView, nullptr);
    CSubAssortmentSet& set = *pView->GetSubAssortments();
    CRect client;
    pView->GetClientRect(&client);
    // A press on the grid's left edge (left origin + 2) starts a resize.
    const int edge = pView->GetColumnEdges()[0];
    ASSERT_EQ(edge, CSubAssortView::kGridLeft + 2);
    pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge, 300));
    EXPECT_TRUE(pView->IsResizing());
    pView->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(160, 300));
    EXPECT_EQ(pView->GetGridLeft(), 160);
    // A move to 40 is ignored and not cut to the limit: the grid stays at 160, and the release at
    // 40 does not move it either.
    pView->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 300));
    EXPECT_EQ(pView->GetGridLeft(), 160) << "not to 50 or less";
    pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 300));
    EXPECT_FALSE(pView->IsResizing());
    EXPECT_FALSE(pView->IsDragging());
    EXPECT_EQ(set.GetPanelLeft(), 0);
    // The panel ends 2 units left of the grid's origin, 160 - 2 = 158, the colour column takes the
    // last 40 of it, from 118, and the first grid edge lies 2 units to the right, at 162.
    EXPECT_EQ(set.GetPanelRight(), 158);
    EXPECT_EQ(set.GetColorLeft(), 118);
    EXPECT_EQ(pView->GetColumnEdges()[0], 162);
    const QImage picture = Picture(*pView);
    picture.save(QDir::temp().filePath("assortplan_subassortments_resized.png"));
    EXPECT_EQ(At(picture, ColorBox(set, 1)), set.GetEntry(1).color);
    CRect combo;
    set.GetAllocationCombo()->GetWindowRect(&combo);
    pView->ScreenToClient(&combo);
    EXPECT_EQ(combo.right, 158);
    EXPECT_LT(combo.Height(), 40) << "one line; the list drops down";

    // Released near the right edge: the grid keeps 100 units of the window.
    pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(162, 300));
    // The right side is handled differently from the left: the position is pulled back to the
    // limit. In a window 1000 wide, a release at 980 leaves the grid at 900.
    pView->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right - 20, 300));
    pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.right - 20, 300));
    EXPECT_EQ(pView->GetGridLeft(), client.right - 100);
}

TEST_F(SubAssortStep, AReadOnlyPlanShowsItsSubAssortmentsWithTheControlsDisabledAndTheMouseChangesNothing)
{
    // The status is changed just for the opening, since the plan takes its access from it then. It
    // is put back before the first assert, because a failing assert leaves the test at once and
    // the sample plan would stay read-only.
    Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'A' WHERE assortment_id = 3");
    CSubAssortView* pView = OpenStep();
    Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'P' WHERE assortment_id = 3");
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(m_pDoc->GetAccessFlag());
    CSubAssortmentSet& set = *pView->GetSubAssortments();
    // (The frame enables the step it shows; the view's handlers check the plan themselves.)
    for (CWnd* pControl : {static_cast<CWnd*>(set.GetAllocationCombo()), static_cast<CWnd*>(set.GetCountEdit()),
                           static_cast<CWnd*>(set.GetDescriptionEdit()), static_cast<CWnd*>(set.GetOkButton())})
        EXPECT_FALSE(pControl->IsWindowEnabled());
    // A drag onto a colour box and a right click on one change nothing (no colour dialog).
    set.SetModified(FALSE);
    // Cell 0 is still unassigned, so a drop that took effect would show as 1.
    Drag(*pView, 0, 1);
    EXPECT_EQ(set.GetCell(0), 0);
    // The script is there before the right click, so a colour dialog would be recorded; the empty
    // list shows that none opened.
    DialogScript dialogs;
    const CPoint box = ColorBox(set, 1);
    pView->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(box.x, box.y));
    EXPECT_TRUE(dialogs.Seen().empty());
    EXPECT_FALSE(set.IsModified());
}

TEST_F(SubAssortStep, TheMasterAssortmentWalksOnToTheSubAssortmentsWithoutTheSkusMovedToClearance)
{
    // The plan's SKU rows are deleted and built anew, so the test does not depend on what was in
    // them before.
    Execute("DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3; SELECT tsydata.build_assortment_skus(3, 1, false)");
    CAssortDialogs::Register(&m_records);
    // This walk starts at the plan list and not at the cluster analysis, so OpenStep is not used
    // and the frame and the document are set here.
    m_pFrame = OpenPlanList("AS-CER-27");
    ASSERT_NE(m_pFrame, nullptr);
    m_pFrame->OnNext();
    m_pFrame->OnNext();
    auto* pGrid = dynamic_cast<CProductViewGrid*>(m_pFrame->GetStepWindow(2));
    ASSERT_NE(pGrid, nullptr);
    m_pDoc = pGrid->GetPlanDocument();
    // The first SKU to clearance, as the planner selects its row and clicks Clearance.
    ROWCOL row = 2;
    // Rows for which RowCell gives null are passed over; the assert below fails if the grid has no
    // other row.
    while (row <= pGrid->GetRowCount() && !pGrid->RowCell(row))
        ++row;
    ASSERT_NE(pGrid->RowCell(row), nullptr);
    // The key is read before the row is changed. It is the lv10spx_sku_id by which the database
    // and the set are searched later.
    const WORD keyField = CFieldIdConv::AppField2MapField(958, static_cast<HL_TYPE>(10), 0x10000);
    const long moved = static_cast<long>(pGrid->NumberOf(pGrid->RowCell(row), keyField));
    // An earlier selection is dropped first, so the Clearance command applies to this one row.
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(row, row));
    m_pFrame->SendMessage(WM_COMMAND, 801);
    EXPECT_EQ(pGrid->ClearanceOf(pGrid->RowCell(row)), 1);
    {
        MessageBoxScript boxes;
        // The question comes up while the Next command is still running, so its answer is scripted
        // beforehand. Yes writes the clearance mark to the database, where the query below finds
        // it.
        boxes.Expect("Do you want to save changes to database?", IDYES);
        m_pFrame->SendMessage(WM_COMMAND, 6104);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    ASSERT_EQ(m_pFrame->GetCurrentStep(), 3);
    EXPECT_EQ(Query("SELECT clearance FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + std::to_string(moved)), "1");
    // Next on the axes: the active axis form checks both axes, computes them and moves on.
    m_pFrame->SendMessage(WM_COMMAND, 6104);
    ASSERT_EQ(m_pFrame->GetCurrentStep(), 4);
    auto* pView = dynamic_cast<CSubAssortView*>(m_pFrame->GetStepWindow(4));
    ASSERT_NE(pView, nullptr);
    testsupport::ProcessPendingEvents();
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(testsupport::Str(title), "Assortment Planning - Assign Clusters to Sub-Assortments");
    CSubAssortmentSet& set = *pView->GetSubAssortments();
    EXPECT_EQ(set.FindIndex(moved), -1) << "a clearance SKU is no master SKU";
    // The set's count must match the SKUs not in clearance: of 40 SKUs with one moved, 39 remain.
    EXPECT_EQ(std::to_string(set.GetMasterSkuCount()),
              Query("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3 AND clearance = 0"));
    // The cells with stores dragged onto their rows show in the rows' colours.
    const std::vector<int> full = FullCells(*pView);
    // Without a filled cell the loops below would check nothing and the test would pass.
    ASSERT_FALSE(full.empty());
    for (int cell : full)
        Drag(*pView, cell, cell + 1);
    // One picture after all the drags also shows that later drags leave the colours of earlier
    // cells alone.
    const QImage picture = Picture(*pView);
    for (int cell : full) {
        const CRect rect = pView->CellRect(cell);
        EXPECT_EQ(At(picture, CPoint(rect.left + 4, rect.top + 4)), set.GetEntry(cell + 1).color) << cell;
    }
    // TearDown does not touch the SKU table, so the clearance mark is taken back here.
    Execute("UPDATE tsydata.lv10spx_sku SET clearance = 0 WHERE assortment_id = 3");
}
