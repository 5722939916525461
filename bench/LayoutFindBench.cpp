// Find Next through all 500 matches among the 5,000 products of ShelfLayout.h's run in the
// layout view (the run drilled into from aisle S001-A1, GDI, in the shell's application on the
// sample data set, a database of the test server that scripts/pg-test-server starts): every
// tenth product's plan section text is "P0", and the Find window's first Find Next searches the
// products in the order of the content tree, each value read, formatted and compared, then every
// Find Next selects the next match and repaints its place and the one before. Against a plain
// loop that walks the same tree, compares the same value texts (read beforehand) the same way
// and draws the same selection outlines with QPainter, each step repainting the place of the
// match and of the one before in a window of the view's size. In turns; the medians and their
// ratio (the counters also give the processor times).
#include "AisleRun.h"
#include "InTurns.h"
#include "PlanWindowBench.h"

#include "LayoutGotoDlg.h"

#include "DV.h"

#include "TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace {

const int kEvery = 10;  // one product in ten matches
const int kMatches = shelflayout::kProducts / kEvery;
const char* const kSearch = "P0";

// The selection outlines: the current match's, drawn over white where a step repainted.
class OutlineWindow : public QWidget {
public:
    QRect current;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (current.isNull())
            return;
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.fillRect(current, Qt::yellow);
        painter.drawRect(current.adjusted(0, 0, -1, -1));
    }
};

struct FindBench : aislerun::Views {
    using layouttest::LayoutViews::TreeOrder;
    using layouttest::LayoutViews::WindowRectOf;
    static void MakeDatabase()
    {
        Views::MakeDatabase();
        Execute("UPDATE tsydata.lv10loc SET plan_section_id = 'P' || (lv10loc_id % " + std::to_string(kEvery) +
                ") WHERE lv7loc_id = " + std::to_string(aislerun::kRun));
    }
};

WORD SectionTextField()
{
    return CFieldIdConv::AppField2MapField(999, HL_PRODUCT, ENTITY_LOCATION);
}

void Click(CDialog& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
}

double g_view = 0, g_plain = 0;

void FindAll(benchmark::State& state, FindBench& bench)
{
    const char* why = nullptr;
    CLayout* pLayout = bench.OpenDrilledRun(why);
    if (!pLayout) {
        state.SkipWithError(why);
        return;
    }
    pLayout->SendMessage(WM_COMMAND, 32798);
    testsupport::ProcessPendingEvents();
    CLayoutGotoDlg* pFind = pLayout->GetLayoutGotoDlg();
    int fieldItem = -1;
    for (int i = 0; pFind && i < pFind->m_ctlField.GetCount(); ++i)
        if (pFind->m_ctlField.GetItemData(i) == SectionTextField())
            fieldItem = i;
    if (fieldItem < 0) {
        state.SkipWithError("the find window or its field is missing");
        return;
    }
    pFind->m_ctlField.SetCurSel(fieldItem);
    pFind->SetDlgItemText(CLayoutGotoDlg::kValue, kSearch);

    // The plain run's values and window rectangles, in the order of the content tree.
    struct Product {
        CString value;
        QRect rect;
    };
    std::vector<Product> tree;
    const WORD field = SectionTextField();
    for (const CCubeCell* pCell : FindBench::TreeOrder(*pLayout)) {
        CDV value;
        pCell->GetValue(field, &value);
        const CRect r = FindBench::WindowRectOf(*pLayout, pLayout->GetViewPort()->ViewObject(pCell));
        tree.push_back(Product{value.GetText(), QRect(r.left, r.top, r.Width(), r.Height())});
    }
    CRect client;
    pLayout->GetClientRect(&client);
    OutlineWindow plain;
    plain.resize(client.Width(), client.Height());
    plain.show();
    testsupport::ProcessPendingEvents();

    const auto findAll = [&] {
        // A field change makes the next Find Next search anew.
        pFind->SendMessage(WM_COMMAND, MAKEWPARAM(CLayoutGotoDlg::kField, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(pFind->m_ctlField.m_hWnd));
        for (int step = 0; step < kMatches; ++step)
            Click(*pFind, CLayoutGotoDlg::kFindNext);
        if (pFind->GetMatches().GetCount() != kMatches || pFind->GetCurrentMatch() != pFind->GetMatches().GetTail())
            state.SkipWithError("the steps did not reach the last of the 500 matches");
    };
    const auto plainLoop = [&] {
        CString wanted = kSearch;
        wanted.MakeUpper();
        std::vector<const Product*> matches;
        for (const Product& product : tree) {
            CString text = product.value;
            text.MakeUpper();
            if (text.Left(wanted.GetLength()).CompareNoCase(wanted) == 0)
                matches.push_back(&product);
        }
        for (const Product* pMatch : matches) {
            const QRect before = plain.current;
            plain.current = pMatch->rect;
            if (!before.isNull())
                plain.repaint(before.adjusted(-1, -1, 1, 1));
            plain.repaint(plain.current.adjusted(-1, -1, 1, 1));
        }
        if (matches.size() != size_t(kMatches))
            state.SkipWithError("the plain loop did not find the 500 matches");
    };
    TimeInTurns(state, findAll, plainLoop);
    g_view = state.counters["scene ms"];
    g_plain = state.counters["plain ms"];
    Click(*pFind, CLayoutGotoDlg::kClose);
    bench.CloseView(*pLayout);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunPlanWindowBench<FindBench>(argc, argv, "Find Next through 500 of 5,000 products", FindAll, "find ms",
                                         "500 matches of 5,000 products, GDI", g_view, g_plain, 10);
}
