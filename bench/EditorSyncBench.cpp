// One change request moving 2,000 of the 5,000 products of ShelfLayout.h's run, applied while
// the run's layout (drilled into from aisle S001-A1, GDI) and a layout editor on the run at the
// product level are open: the document's hints, the layout's update of the moved objects and
// its paint of what they invalidated, the editor's rewrite of the touched records' cells and
// its paint; after each turn the editor must show 2,000 changed x cells.
// Against a plain run: the same request applied with no view of the document to tell, then the
// same 2,000 texts set into a grid kit grid of the editor's size and painted. Each turn moves
// the products the other way, so every request changes every value. The two are timed in
// turns; the medians and their ratio are printed.
#include "Median.h"
#include "PlanWindowBench.h"
#include "AisleRun.h"

#include "LEGridView.h"
#include "GridCfg.h"

#include "CommandHistory.h"
#include "Request.h"

#include "DV.h"

#include "GXGridWnd.h"
#include "GXRange.h"

#include "TestEnvironment.h"
#include "WindowPictures.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using aislerun::Views;

const int kMoved = 2000;

double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double g_sync = 0, g_plain = 0;

// Holds the document while the views are taken off it (a document without views closes).
class Placeholder : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM, CObject*) override {}
};

class EditorViews : public Views {
public:
    // A layout editor on the run, at the product level; null when it did not open.
    CLEGridView* OpenEditor()
    {
        auto* pRun = const_cast<CCubeCell*>(Document()->GetCell(HL_SECTION, ENTITY_LOCATION, "1", 1));
        if (!pRun)
            return nullptr;
        CObList cells;
        cells.AddTail(pRun);
        m_app->m_bSilentMode = 1;
        m_app->m_strSilentSelection = "1";
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, TSWA_LAYOUT_GRID, 0, 0, pRun);
        m_app->m_bSilentMode = 0;
        auto* pGrid = pFrame ? dynamic_cast<CLEGridView*>(pFrame->GetActiveView()) : nullptr;
        if (!pGrid || !pGrid->m_pLevelCombo)
            return nullptr;
        for (int i = 0; i < pGrid->m_pLevelCombo->GetCount(); ++i)
            if (static_cast<HL_TYPE>(pGrid->m_pLevelCombo->GetItemData(i)) == HL_PRODUCT)
                pGrid->m_pLevelCombo->SetCurSel(i);
        pGrid->OnLevelChange(true);
        return pGrid->GetCurrentLevel() == HL_PRODUCT ? pGrid : nullptr;
    }
};

// The texts of the grid's column, a record a row.
std::vector<CString> Column(CLEGridView& grid, ROWCOL col)
{
    std::vector<CString> texts;
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        texts.push_back(grid.GetValueRowCol(row, col));
    return texts;
}

// The first kMoved products moved by dx along x, one request.
void Move(CCubeDoc& doc, const std::vector<CCubeCell*>& cells, double dx)
{
    CRequest request(&doc);
    request.ClearItems();
    const WORD x = CFieldIdConv::AppField2MapField(14, HL_PRODUCT, ENTITY_LOCATION);
    for (CCubeCell* pCell : cells) {
        const int item = request.AppendChangeItem(pCell);
        CDV value;
        value.SetNum(pCell->GetDoubleValue(14) + dx);
        request.SetNewValue(item, x, &value);
    }
    doc.RequestApply(request);
}

void ApplyWithViews(benchmark::State& state, EditorViews& views)
{
    using Clock = std::chrono::steady_clock;
    CLayout* pLayout = views.OpenAisle();
    if (!pLayout) {
        state.SkipWithError("the aisle did not open");
        return;
    }
    views.DrillIntoRun(*pLayout);
    if (Views::Products(*pLayout) != size_t(shelflayout::kProducts)) {
        state.SkipWithError("the drill did not show the run's products");
        return;
    }
    CLEGridView* pGrid = views.OpenEditor();
    if (!pGrid || pGrid->GetRowCount() < ROWCOL(kMoved)) {
        state.SkipWithError("the editor did not show the run's products");
        return;
    }
    std::vector<CCubeCell*> cells;
    for (const VObject* pObject : Views::ProductObjects(*pLayout))
        if (cells.size() < size_t(kMoved))
            cells.push_back(const_cast<CCubeCell*>(pObject->Cell()));
    CCubeDoc* pDoc = views.Document();
    const WORD x = CFieldIdConv::AppField2MapField(14, HL_PRODUCT, ENTITY_LOCATION);
    ROWCOL xCol = 0;
    for (ROWCOL col = 1; col <= pGrid->GetColCount() && xCol == 0; ++col)
        if (pGrid->GetCurrentGridCfg()->GetFieldDef(static_cast<int>(col))->GetFieldId() == x)
            xCol = col;
    if (xCol == 0) {
        state.SkipWithError("the editor shows no x");
        return;
    }
    pLayout->UpdateWindow();
    pGrid->UpdateWindow();
    testsupport::ProcessPendingEvents();

    CRect client;
    pGrid->GetClientRect(&client);
    CGXGridWnd plain;
    plain.Create(WS_CHILD | WS_VISIBLE, client, pGrid->GetParentFrame(), 1);
    plain.Initialize();
    plain.SetRowCount(pGrid->GetRowCount());
    plain.SetColCount(pGrid->GetColCount());
    std::vector<CString> texts(cells.size());
    Placeholder placeholder;
    pDoc->AddView(&placeholder);
    std::vector<double> sync, plainTimes;
    double dx = 0.01;
    bool viewsFirst = true;
    for (auto _ : state) {
        const auto viewTurn = [&] {
            const std::vector<CString> before = Column(*pGrid, xCol);
            const auto begin = Clock::now();
            Move(*pDoc, cells, dx);
            const BOOL layoutToPaint = ::GetUpdateRect(pLayout->GetSafeHwnd(), nullptr, FALSE);
            pLayout->UpdateWindow();
            pGrid->UpdateWindow();
            testsupport::ProcessPendingEvents();
            sync.push_back(Ms(begin));
            if (!layoutToPaint)
                state.SkipWithError("the layout had nothing to paint");
            const std::vector<CString> after = Column(*pGrid, xCol);
            size_t changed = 0;
            for (size_t i = 0; i < before.size(); ++i)
                changed += before[i] != after[i] ? 1 : 0;
            if (changed != cells.size())
                state.SkipWithError(("the editor rewrote " + std::to_string(changed) + " x cells").c_str());
            dx = -dx;
        };
        const auto plainTurn = [&] {
            pDoc->RemoveView(pLayout);
            pDoc->RemoveView(pGrid);
            for (size_t i = 0; i < cells.size(); ++i)
                texts[i].Format("%.4f", cells[i]->GetDoubleValue(14) + dx);
            const auto begin = Clock::now();
            Move(*pDoc, cells, dx);
            for (size_t i = 0; i < cells.size(); ++i)
                plain.SetValueRange(CGXRange(static_cast<ROWCOL>(i + 1), xCol), texts[i]);
            plain.UpdateWindow();
            testsupport::ProcessPendingEvents();
            plainTimes.push_back(Ms(begin));
            pDoc->AddView(pLayout);
            pDoc->AddView(pGrid);
            dx = -dx;
        };
        if (viewsFirst) {
            viewTurn();
            plainTurn();
        } else {
            plainTurn();
            viewTurn();
        }
        viewsFirst = !viewsFirst;
    }
    pDoc->RemoveView(&placeholder);
    plain.DestroyWindow();
    pGrid->Invalidate();
    pGrid->UpdateWindow();
    testsupport::ProcessPendingEvents();
    testsupport::ClientPicture(*pGrid).save(QDir::temp().filePath("bench_editor_sync.png"));
    g_sync = Median(sync);
    g_plain = Median(plainTimes);
    state.counters["sync ms"] = g_sync;
    state.counters["plain ms"] = g_plain;
    state.counters["ratio"] = g_plain > 0 ? g_sync / g_plain : 0;
    pDoc->GetHistory()->ClearHistory();
    pDoc->SetModifiedFlag(FALSE);
    pGrid->GetParentFrame()->DestroyWindow();
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<EditorViews>(argc, argv, "a request moving 2,000 products, layout and editor open",
                                           ApplyWithViews, "sync ms", "Request of 2,000 positions, layout + editor",
                                           g_sync, g_plain, 10);
}
