// POG-CER-4 drawn with GDI follows the changes made through requests on the global document:
// the hints of a bulk change, the label and level hints, products moved, unplaced and placed
// again; and the Edit menu's Undo and Redo of commands made in the layout.
#include "LayoutTools.h"

#include "CommandHistory.h"
#include "HighlightSet.h"
#include "Request.h"
#include "ViewHints.h"

#include "Overlay.h"

#include "PSystem.h"

#include "DV.h"

#include <algorithm>
#include <cmath>

namespace {

using layouttools::BeepRecording;
using layouttools::g_toolBeeps;

// A view of the global document that writes down each hint and what the layout was set to
// while it came.
class HintRecorder : public CView {
public:
    // The state of the view and the shell as it is at the moment a hint arrives. An undo sets
    // these flags and clears them before it returns, so reading them after the command would show
    // nothing.
    struct Seen {
        long hint;
        int deferred;
        int replay;
        int lockRefresh;
        int bulk;
        int moving;
    };
    explicit HintRecorder(CLayout* pLayout) : m_pLayout(pLayout) {}
    // CView leaves OnDraw pure virtual, so a body is needed. The recorder is constructed without
    // creating a window and lives only as a member of the document's list of views.
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        auto* pShell = CLayoutShell::FromApp();
        m_seen.push_back({static_cast<long>(hint), m_pLayout->IsUpdateDeferred(), m_pLayout->IsUndoReplay(),
                          m_pLayout->GetRefreshMLPLock(), pShell->BulkChangeFlag(), pShell->MoveInProgressFlag()});
    }
    std::vector<Seen> m_seen;

private:
    // Borrowed: the recorder reads the layout's state but does not own or delete it.
    CLayout* m_pLayout;
};

// Each test gets a freshly opened layout and two of its products. The helpers change cells through
// requests on the document, as the program does, and read the result back from the cells and the
// viewport.
class LayoutUpdates : public layouttools::LayoutTools {
protected:
    static void SetUpTestSuite() { SetUpSampleWithoutLabels(); }
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_layoutupdates", "ADMIN pw 1 1 dsn u p");
        m_pLayout = OpenGdi(layouttest::kCereal);
        ASSERT_NE(m_pLayout, nullptr);
        m_pDoc = m_app->GetGlobalDocument();
        // Requests and cells use a mapped field number that depends on the level, so field 14 is
        // translated for a product's location here. A result of 0 is refused below, before a test
        // can write to a field that is not meant.
        m_x = CFieldIdConv::AppField2MapField(14, HL_PRODUCT, ENTITY_LOCATION);
        m_placed = CFieldIdConv::AppField2MapField(439, HL_PRODUCT, ENTITY_LOCATION);
        ASSERT_NE(m_x, 0);
        ASSERT_NE(m_placed, 0);
        // The first two products in the viewport's order, which is not fixed from run to run. A
        // test must therefore not rely on which products these are or where they stand.
        const auto products = ObjectsAt(*m_pLayout, HL_PRODUCT);
        ASSERT_GE(products.size(), 2u);
        m_pProduct = const_cast<CCubeCell*>(products[0]->Cell());
        m_pOther = const_cast<CCubeCell*>(products[1]->Cell());
    }
    // The recorder leaves the document's list before it is deleted, so that no later hint is sent
    // to it. Clearing the modified flag keeps the document from asking to be saved on closing. The
    // tests for null cover a SetUp that stopped early and the test that closes the layout itself.
    void TearDown() override
    {
        if (m_pRecorder)
            m_pDoc->RemoveView(m_pRecorder.get());
        m_pRecorder.reset();
        if (m_pDoc)
            m_pDoc->SetModifiedFlag(FALSE);
        LayoutTools::TearDown();
    }
    HintRecorder& Recorder()
    {
        // Created at the first call, so hints sent before that are not in its list. Later calls
        // return the same recorder with all it has collected; a test that looks at one step of
        // several has to clear m_seen itself.
        if (!m_pRecorder) {
            m_pRecorder = std::make_unique<HintRecorder>(m_pLayout);
            m_pDoc->AddView(m_pRecorder.get());
        }
        return *m_pRecorder;
    }
    // One request setting the field of the cells, applied under a command of the name when
    // one is given.
    int Apply(std::vector<CCubeCell*> cells, WORD field, std::vector<double> values, const char* command = nullptr)
    {
        CRequest request(m_pDoc);
        request.ClearItems();
        request.SetRootContainer(m_pLayout->GetRootCell());
        // The two lists run in parallel: values[i] goes to cells[i], so there must be at least as
        // many values as cells.
        for (size_t i = 0; i < cells.size(); ++i) {
            const int item = request.AppendChangeItem(cells[i]);
            CDV value;
            value.SetNum(values[i]);
            request.SetNewValue(item, field, &value);
        }
        if (!command)
            return m_pDoc->RequestApply(request);
        // The name given here is the one the Undo item shows and by which the undo is prepared;
        // the item's own name, MoveObject, is the same for every command. Neither object is
        // deleted by this helper.
        auto* pCommand = new CUserCommand(command, m_pDoc);
        return m_pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand));
    }
    double X(const CCubeCell* pCell) const { return pCell->GetDoubleValue(m_x); }
    CRect Rect(const CCubeCell* pCell) const
    {
        // The object is looked up at each call, as a change may replace it. An unplaced product
        // has none, so this is to be asked only while the product is placed.
        return WindowRectOf(*m_pLayout, m_pLayout->GetViewPort()->ViewObject(pCell));
    }
    // What the Edit menu's item of the command reads, and whether it is enabled.
    std::pair<std::string, bool> Item(UINT id)
    {
        // A local subclass that keeps the text an update handler sets, so the wording of a menu
        // item can be read without a menu on the screen.
        struct Text : layouttools::CCheckRecorder {
            using CCheckRecorder::CCheckRecorder;
            void SetText(LPCTSTR text) override { m_text = text; }
            std::string m_text;
        } state(id);
        // FALSE tells DoUpdate not to disable the item merely because no handler was found for it.
        state.DoUpdate(m_pLayout, FALSE);
        return {state.m_text, state.m_bEnabled != FALSE};
    }
    void SetRange(int bar, int high)
    {
        // Replaces the range that came from the content by a chosen one, with the position at 0.
        // The scroll steps are taken from the range, so the tests can then work them out exactly.
        m_pLayout->SetScrollRange(bar, 0, high, FALSE);
        m_pLayout->SetScrollPos(bar, 0, FALSE);
    }
    // The first request the recorder saw.
    static const HintRecorder::Seen* FirstRequest(const HintRecorder& recorder)
    {
        // The result points into the recorder's vector. It holds until the next hint is recorded
        // or the list is cleared, since both may move or remove the entries.
        for (const auto& seen : recorder.m_seen)
            if (IsRequestAppliedHint(seen.hint))
                return &seen;
        return nullptr;
    }
    void Select(const CCubeCell* pCell)
    {
        m_pLayout->GetSelectObjectList().SelectObject(m_pLayout->GetViewPort()->ViewObject(pCell));
    }

    CLayout* m_pLayout = nullptr;
    CCubeDoc* m_pDoc = nullptr;
    WORD m_x = 0;
    WORD m_placed = 0;
    CCubeCell* m_pProduct = nullptr;
    CCubeCell* m_pOther = nullptr;
    std::unique_ptr<HintRecorder> m_pRecorder;
};

}  // namespace

TEST_F(LayoutUpdates, BulkHintsWithTheRootDeferThePaintAndOthersDoNothing)
{
    CObject* pRoot = m_pLayout->GetRootCell();
    const int paints = m_pLayout->GetChangePaints();
    // The same hint with a product as its object has to be ignored: a bulk change of something
    // other than this view's root is not a reason to hold back its paints. The end hint is tried
    // the same way below.
    m_pDoc->UpdateAllViews(nullptr, HINT_BULK_BEGIN, m_pProduct);
    EXPECT_FALSE(m_pLayout->IsUpdateDeferred());
    m_pDoc->UpdateAllViews(nullptr, HINT_BULK_BEGIN, pRoot);
    EXPECT_TRUE(m_pLayout->IsUpdateDeferred());

    // A move while deferred only collects its area.
    ASSERT_EQ(Apply({m_pProduct}, m_x, {X(m_pProduct) + 0.01}), 1);
    EXPECT_EQ(m_pLayout->GetChangePaints(), paints);
    EXPECT_FALSE(m_pLayout->GetUpdateRect().IsRectEmpty());

    // The label hint leaves the collected area as it is.
    const CRect collected = m_pLayout->GetUpdateRect();
    // Sent while an area is waiting to be painted: the rectangle is compared as a whole, so it may
    // be neither emptied nor enlarged.
    m_pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
    EXPECT_EQ(m_pLayout->GetUpdateRect(), collected);

    m_pDoc->UpdateAllViews(nullptr, HINT_BULK_END, m_pProduct);
    EXPECT_TRUE(m_pLayout->IsUpdateDeferred());
    m_pDoc->UpdateAllViews(nullptr, HINT_BULK_END, pRoot);
    EXPECT_FALSE(m_pLayout->IsUpdateDeferred());
    // One paint for everything collected since the begin hint, after which the area is empty and
    // the next bulk change starts from nothing.
    EXPECT_EQ(m_pLayout->GetChangePaints(), paints + 1);
    EXPECT_TRUE(m_pLayout->GetUpdateRect().IsRectEmpty());
}

TEST_F(LayoutUpdates, AMovedProductInvalidatesItsOldAndNewPlacesAndHint0PaintsWhile256DoesNot)
{
    const CRect before = Rect(m_pProduct);
    // Rectangles recorded while the layout was opened would otherwise be counted with the one this
    // move adds.
    m_pLayout->InvalidatedRects().clear();
    const int paints = m_pLayout->GetChangePaints();
    ASSERT_EQ(Apply({m_pProduct}, m_x, {X(m_pProduct) + 0.05}), 1);
    const CRect after = Rect(m_pProduct);
    EXPECT_NE(before, after) << "the object follows the cell";
    ASSERT_EQ(m_pLayout->InvalidatedRects().size(), 1u);
    // Both places go into a single rectangle, grown by a pixel. A product moving from 100..140 to
    // 110..150 gives 99..151. The checks allow a pixel on each side for rounding between world and
    // window.
    CRect expected;
    expected.UnionRect(&before, &after);
    expected.InflateRect(1, 1);
    const CRect got = m_pLayout->InvalidatedRects()[0];
    EXPECT_LE(std::abs(got.left - expected.left), 1);
    EXPECT_LE(std::abs(got.right - expected.right), 1);
    EXPECT_LE(std::abs(got.top - expected.top), 1);
    EXPECT_LE(std::abs(got.bottom - expected.bottom), 1);
    // The physical model is on in the program: hint 0, painted at once.
    const bool physical = CAppOptions::PhysicalOn() == 1;
    EXPECT_EQ(m_pLayout->GetChangePaints(), paints + (physical ? 1 : 0));

    // The same request sent as hint 256 invalidates but does not paint.
    CRequest request(m_pDoc);
    request.AppendChangeItem(m_pProduct);
    CDV value;
    // The value is the one the cell already has, and the request goes straight to the view's
    // OnUpdate. The model does not change, so the two calls below differ in the hint alone.
    value.SetNum(X(m_pProduct));
    request.SetNewValue(0, m_x, &value);
    const int now = m_pLayout->GetChangePaints();
    m_pLayout->OnUpdate(nullptr, HINT_REQUEST_APPLIED_NO_PHYSICAL, &request);
    EXPECT_EQ(m_pLayout->GetChangePaints(), now);
    m_pLayout->OnUpdate(nullptr, HINT_REQUEST_APPLIED, &request);
    EXPECT_EQ(m_pLayout->GetChangePaints(), now + 1);
}

TEST_F(LayoutUpdates, AProductUnplacedLosesItsObjectAndLeavesTheSelectionAndComesBackWhenPlaced)
{
    // Selected first, so that the removal of the object also has to take it out of the selection,
    // which would otherwise keep a pointer to an object that is gone.
    Select(m_pProduct);
    ASSERT_TRUE(m_pLayout->GetSelectObjectList().Holds(m_pLayout->GetViewPort()->ViewObject(m_pProduct)));
    ASSERT_EQ(Apply({m_pProduct}, m_placed, {0}), 1);
    EXPECT_EQ(m_pLayout->GetViewPort()->ViewObject(m_pProduct), nullptr);
    EXPECT_TRUE(m_pLayout->GetSelectObjectList().IsEmpty());
    const QImage gone = Shot(*m_pLayout, "update_unplaced");

    ASSERT_EQ(Apply({m_pProduct}, m_placed, {1}), 1);
    ASSERT_NE(m_pLayout->GetViewPort()->ViewObject(m_pProduct), nullptr);
    const QImage back = Shot(*m_pLayout, "update_placed");
    // The product's pixels differ between the two pictures.
    const CRect rect = Rect(m_pProduct);
    // The rectangle is read after the product is back, as there is no object to measure while it
    // is unplaced. Its centre is then looked up in both pictures.
    const QPoint centre(rect.CenterPoint().x, rect.CenterPoint().y);
    EXPECT_NE(gone.pixelColor(centre), back.pixelColor(centre));
}

TEST_F(LayoutUpdates, LevelRefreshHintsRebuildOnlyTheirLevelAndGridHintsNeedTheExactTopView)
{
    // An object the viewport lost comes back with a refresh of the products' level only.
    m_pLayout->GetViewPort()->RemoveObject(*m_pOther);
    // Tried first with the wrong level: if the shelves' refresh already brought the product back,
    // the check after the products' refresh would show nothing.
    m_pDoc->UpdateAllViews(nullptr, HintLevelRefresh(HL_SUBFIXTURE), nullptr);
    EXPECT_EQ(m_pLayout->GetViewPort()->ViewObject(m_pOther), nullptr);
    m_pDoc->UpdateAllViews(nullptr, HintLevelRefresh(HL_PRODUCT), nullptr);
    EXPECT_NE(m_pLayout->GetViewPort()->ViewObject(m_pOther), nullptr);

    // Grid lines off, or not the top view: the grid hint paints nothing.
    const int paints = m_pLayout->GetChangePaints();
    m_pDoc->UpdateAllViews(nullptr, HintLevelRedraw(HL_PRODUCT), nullptr);
    EXPECT_EQ(m_pLayout->GetChangePaints(), paints);
}

TEST_F(LayoutUpdates, TheUndoItemNamesTheCommandAndAnEmptyHistoryBeeps)
{
    // With nothing to undo, the items show their plain wording and are disabled. Once a command is
    // there, its name is put between the word and the shortcut: Undo becomes Undo Move.
    m_pDoc->GetHistory()->ClearHistory();
    EXPECT_EQ(Item(33043), std::make_pair(std::string("&Undo\tCtrl+Z"), false));
    EXPECT_EQ(Item(33044), std::make_pair(std::string("&Redo\tCtrl+Y"), false));
    {
        // The menu's command is disabled; called directly, as the view's own steps do, it beeps.
        BeepRecording beeps;
        m_pLayout->OnEditUndo();
        EXPECT_EQ(g_toolBeeps, std::vector<UINT>{0xFFFFFFFF});
    }
    const double x = X(m_pProduct);
    ASSERT_EQ(Apply({m_pProduct}, m_x, {x + 0.05}, "Move"), 1);
    EXPECT_EQ(Item(33043), std::make_pair(std::string("&Undo Move\tCtrl+Z"), true));
    EXPECT_EQ(Item(33044).second, false);
}

TEST_F(LayoutUpdates, UndoingAMovePaintsOnceAfterItsChangesThenBroadcastsAndReturnsToSelecting)
{
    m_pDoc->GetHistory()->ClearHistory();
    const double x1 = X(m_pProduct), x2 = X(m_pOther);
    // Two products in one request under one command, so that the undo has two changes to take back
    // and the single paint expected below means something.
    ASSERT_EQ(Apply({m_pProduct, m_pOther}, m_x, {x1 + 0.05, x2 + 0.05}, "Move"), 1);
    Select(m_pProduct);
    // The recorder is created after the move, so the first request in its list is the one replayed
    // by the undo and not the move itself.
    HintRecorder& seen = Recorder();
    const int paints = m_pLayout->GetChangePaints();

    m_pLayout->SendMessage(WM_COMMAND, 33043);
    EXPECT_DOUBLE_EQ(X(m_pProduct), x1);
    EXPECT_DOUBLE_EQ(X(m_pOther), x2);
    EXPECT_EQ(m_pLayout->GetChangePaints(), paints + 1);
    // The replayed request came while the view deferred, under the bulk and move flags; the
    // label hint came last, after the paint.
    const HintRecorder::Seen* pFirst = FirstRequest(seen);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->deferred, 1);
    EXPECT_EQ(pFirst->replay, 1);
    EXPECT_EQ(pFirst->lockRefresh, 0);
    EXPECT_EQ(pFirst->bulk, 1);
    EXPECT_EQ(pFirst->moving, 1);
    EXPECT_EQ(seen.m_seen.back().hint, HINT_DOC_CHANGED);
    // Deferral has ended by the time the last hint comes, so views that react to it find the
    // layout already painted and in its normal state.
    EXPECT_EQ(seen.m_seen.back().deferred, 0);
    EXPECT_EQ(CLayoutShell::FromApp()->BulkChangeFlag(), 0);
    EXPECT_EQ(CLayoutShell::FromApp()->MoveInProgressFlag(), 0);
    EXPECT_TRUE(m_pLayout->m_pToolState->IsState(TOOL_SELECTING));
    EXPECT_TRUE(m_pLayout->GetSelectObjectList().IsEmpty());
    EXPECT_EQ(Item(33044), std::make_pair(std::string("&Redo Move\tCtrl+Y"), true));

    // A redo keeps the selection and the tool.
    Select(m_pOther);
    m_pLayout->SendMessage(WM_COMMAND, 33044);
    EXPECT_DOUBLE_EQ(X(m_pProduct), x1 + 0.05);
    EXPECT_FALSE(m_pLayout->GetSelectObjectList().IsEmpty());
    // The redo defers as the undo did: one paint more, although two products move again.
    EXPECT_EQ(m_pLayout->GetChangePaints(), paints + 2);
}

TEST_F(LayoutUpdates, EachCommandNameIsPreparedByItsGroupAndLetterCaseCounts)
{
    struct Case {
        // The request is the same for all the cases, a shift of 0.01 along x, so any difference in
        // the flags comes from the name. Move and Set Layer raise the move flag, Lock MLP and
        // Delete the refresh lock; move in small letters and Format prepare nothing.
        const char* name;
        int deferred;
        int replay;
        int lockRefresh;
        int moving;
    };
    for (const Case& c : {Case{"Move", 1, 1, 0, 1}, Case{"move", 0, 0, 0, 0}, Case{"Lock MLP", 1, 1, 1, 0},
                          Case{"Delete", 1, 1, 1, 0}, Case{"Set Layer", 1, 1, 0, 1}, Case{"Format", 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        m_pDoc->GetHistory()->ClearHistory();
        ASSERT_EQ(Apply({m_pProduct}, m_x, {X(m_pProduct) + 0.01}, c.name), 1);
        HintRecorder& seen = Recorder();
        // The recorder is shared by the cases. From the second case on it has also seen the
        // request just applied, and without clearing, that one would be taken for the first
        // request of the undo.
        seen.m_seen.clear();
        m_pLayout->SendMessage(WM_COMMAND, 33043);
        const HintRecorder::Seen* pFirst = FirstRequest(seen);
        ASSERT_NE(pFirst, nullptr);
        EXPECT_EQ(pFirst->deferred, c.deferred);
        EXPECT_EQ(pFirst->replay, c.replay);
        EXPECT_EQ(pFirst->lockRefresh, c.lockRefresh);
        EXPECT_EQ(pFirst->moving, c.moving);
        // Holds for the unprepared names too: the closing hint is sent after any undo, whether or
        // not the view deferred its paint.
        EXPECT_EQ(seen.m_seen.back().hint, HINT_DOC_CHANGED);
        EXPECT_EQ(m_pLayout->IsUndoReplay(), 0);
        EXPECT_EQ(m_pLayout->IsUpdateDeferred(), 0);
    }
}

// --- Zoom, scrolling and the auto-scroll timer ------------------------------------------------

TEST_F(LayoutUpdates, ZoomingOutStopsBelowAQuarterOfTheFitAndZoomingInIsNeverRefused)
{
    m_pLayout->Refresh();
    const double fit = m_pLayout->GetViewPort()->GetXScale();
    ASSERT_GT(fit, 0);
    ASSERT_FLOAT_EQ(m_pLayout->GetFitScale(), static_cast<float>(fit));
    BeepRecording beeps;
    int done = 0;
    // Twelve rounds are more than the limit allows, so a zoom that is not stopped ends in a failed
    // count and not in an endless loop.
    for (int i = 0; i < 12; ++i) {
        const double before = m_pLayout->GetViewPort()->GetXScale();
        m_pLayout->Zoom(-0.2f, CPoint(0, 0));
        // A refused zoom leaves the scale exactly as it was, so plain equality is enough to
        // recognise it.
        if (m_pLayout->GetViewPort()->GetXScale() == before)
            break;
        ++done;
    }
    // 0.8^7 is the first scale below a quarter: the seventh zoom still happens, the eighth beeps.
    EXPECT_EQ(done, 7);
    EXPECT_EQ(g_toolBeeps.size(), 1u);
    EXPECT_TRUE(m_pLayout->IsZoomed());
    const double smallest = m_pLayout->GetViewPort()->GetXScale();
    // Each step multiplies by 0.8. Six steps give 0.262 of the fit, still above a quarter, so a
    // seventh is allowed and gives 0.210. The tolerance is there because the zoom factor is a
    // float.
    EXPECT_NEAR(smallest, fit * std::pow(0.8, 7), fit * 1e-4);
    m_pLayout->Zoom(0.2f, CPoint(0, 0));
    // Zooming in multiplies by 1.2 and does not undo a step of 0.8: 0.210 becomes 0.252 of the fit
    // and not 0.262.
    EXPECT_NEAR(m_pLayout->GetViewPort()->GetXScale(), smallest * 1.2, fit * 1e-4);
    EXPECT_EQ(g_toolBeeps.size(), 1u);

    // A fit takes the zoom back and leaves nothing to scroll.
    m_pLayout->Refresh();
    EXPECT_FALSE(m_pLayout->IsZoomed());
    for (int bar : {SB_HORZ, SB_VERT}) {
        // Started at -1, so that a call which leaves them untouched cannot pass for the range 0 to
        // 0.
        int low = -1, high = -1;
        m_pLayout->GetScrollRange(bar, &low, &high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 0);
    }
}

TEST_F(LayoutUpdates, ZoomAboutThePointZeroIsAboutTheCentreAndTheProductsGrowOnTheScreen)
{
    CRect client;
    m_pLayout->GetClientRect(&client);
    m_pLayout->Refresh();
    const CRect small = Rect(m_pProduct);
    const QImage before = Shot(*m_pLayout, "zoom_before");
    m_pLayout->Zoom(0.5f, CPoint(client.right / 2, client.bottom / 2));
    VViewport& vp = *m_pLayout->GetViewPort();
    const double x = vp.GetXOffset(), y = vp.GetYOffset(), scale = vp.GetXScale();
    // Back to the fit, so that both zooms start from the same offsets and scale. The first names
    // the centre in pixels, the second passes (0, 0); equal results show that the zero point
    // stands for the centre.
    m_pLayout->Refresh();
    m_pLayout->Zoom(0.5f, CPoint(0, 0));
    EXPECT_DOUBLE_EQ(vp.GetXOffset(), x);
    EXPECT_DOUBLE_EQ(vp.GetYOffset(), y);
    EXPECT_DOUBLE_EQ(vp.GetXScale(), scale);
    const CRect large = Rect(m_pProduct);
    EXPECT_NEAR(large.Width(), small.Width() * 1.5, 3);
    const QImage after = Shot(*m_pLayout, "zoom_after");
    EXPECT_NE(before, after);
    // The product is drawn over its larger rectangle: its colour fills a point of the larger
    // rectangle that lay outside the smaller one on the centre's side.
    // (The middle of the facing at the centre: clear of the lines between facings.)
    const long across =
        std::max(1L, m_pProduct->GetLongValue(CFieldIdConv::AppField2MapField(403, HL_PRODUCT, ENTITY_LOCATION)));
    // The middle of facing number across / 2, counted from 0. With 3 facings this is 3/6 of the
    // width, with 1 it is 1/2, and with 2 it is 3/4, since the rectangle's own centre would then
    // lie on the line between them.
    const int middle = large.left + static_cast<int>(large.Width() * (2 * (across / 2) + 1) / (2 * across));
    const QColor colour = after.pixelColor(middle, large.CenterPoint().y);
    // Two pixels in from the left edge of the enlarged rectangle, to stay clear of its border
    // line.
    EXPECT_EQ(after.pixelColor(large.left + 2, large.CenterPoint().y), colour);
}

TEST_F(LayoutUpdates, CtrlWithTheNumericPadsPlusAndMinusZoomsByTheStepAboutThePointer)
{
    m_pLayout->Refresh();
    VViewport& vp = *m_pLayout->GetViewPort();
    const double fit = vp.GetXScale();
    const float step = m_pLayout->GetZoomStep();
    ASSERT_FLOAT_EQ(step, 0.2f) << "ZOOM_DEF unset";
    QWidget* widget = AfxGetClientWidget(m_pLayout->GetSafeHwnd());
    // Sends a full key stroke to the Qt widget behind the window, with the modifiers in the event.
    // KeypadModifier is what tells the numeric pad's plus and minus from those of the main keys.
    // The release follows so that no key counts as held afterwards.
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        m_pLayout->SetFocus();
        QKeyEvent down(QEvent::KeyPress, key, modifiers | Qt::KeypadModifier);
        QCoreApplication::sendEvent(widget, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers | Qt::KeypadModifier);
        QCoreApplication::sendEvent(widget, &up);
        testsupport::ProcessPendingEvents();
    };
    // Without Ctrl the keys zoom nothing.
    press(Qt::Key_Plus, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(vp.GetXScale(), fit);
    EXPECT_FALSE(m_pLayout->IsZoomed());

    // The pointer over the product: the product stays under it while it grows.
    const CRect before = Rect(m_pProduct);
    // The centre is turned into screen coordinates because SetCursorPos takes those, while the
    // product's rectangle is in the window's own.
    CPoint pointer = before.CenterPoint();
    m_pLayout->ClientToScreen(&pointer);
    ::SetCursorPos(pointer.x, pointer.y);
    press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_TRUE(m_pLayout->IsZoomed());
    EXPECT_NEAR(vp.GetXScale(), fit * 1.2, fit * 1e-4);
    const CRect after = Rect(m_pProduct);
    // The product's centre is the fixed point of the zoom, so it may move by rounding only, while
    // the width grows by the step: 100 pixels become 120.
    EXPECT_NEAR(after.CenterPoint().x, before.CenterPoint().x, 2);
    EXPECT_NEAR(after.CenterPoint().y, before.CenterPoint().y, 2);
    EXPECT_NEAR(after.Width(), before.Width() * 1.2, 2);
    EXPECT_EQ(m_pLayout->m_pToolState->m_NextState, TOOL_ZOOM_POINT);
    // The zoom-point tool next: the pointer goes to the middle of the view.
    CRect window;
    m_pLayout->GetWindowRect(&window);
    CPoint now;
    ::GetCursorPos(&now);
    EXPECT_EQ(now, CPoint((window.left + window.right) / 2, (window.top + window.bottom) / 2));

    press(Qt::Key_Minus, Qt::ControlModifier);
    // The steps are factors of 1.2 and 0.8, so plus followed by minus ends at 0.96 of the fit and
    // not at the fit itself.
    EXPECT_NEAR(vp.GetXScale(), fit * 1.2 * 0.8, fit * 1e-4);
}

TEST_F(LayoutUpdates, ScrollStepsFollowTheRangeAndTheWheelWithShiftScrollsRight)
{
    // Zoomed far enough that both bars stay: a bar shown or hidden would resize the client
    // area, and the resize sets the bars from the content again.
    m_pLayout->Zoom(3.0f, CPoint(0, 0));
    testsupport::ProcessPendingEvents();
    for (int bar : {SB_HORZ, SB_VERT}) {
        int low = 0, high = 0;
        m_pLayout->GetScrollRange(bar, &low, &high);
        ASSERT_GT(high, 0) << "the zoomed content exceeds the window";
    }
    VViewport& vp = *m_pLayout->GetViewPort();
    struct Case {
        int bar;
        int high;
        UINT code;
        // A line is a hundredth of the range but at least 1, a page a tenth of it with no minimum.
        // A range of 950 gives 9 and 95, a range of 50 gives 1 and 5, and a range of 8 gives 1 for
        // the line and 0 for the page.
        int moved;  // pixels the content moves
    };
    for (const Case& c : {Case{SB_VERT, 950, SB_LINEDOWN, 9}, Case{SB_VERT, 950, SB_PAGEDOWN, 95},
                          Case{SB_VERT, 50, SB_LINEDOWN, 1}, Case{SB_VERT, 50, SB_PAGEDOWN, 5},
                          Case{SB_HORZ, 8, SB_LINEDOWN, 1}, Case{SB_HORZ, 8, SB_PAGEDOWN, 0}}) {
        SCOPED_TRACE(std::to_string(c.bar) + " " + std::to_string(c.high) + " " + std::to_string(c.code));
        SetRange(c.bar, c.high);
        const double offset = c.bar == SB_VERT ? vp.GetYOffset() : vp.GetXOffset();
        m_pLayout->SendMessage(c.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(c.code, 0), 0);
        EXPECT_EQ(m_pLayout->GetScrollPos(c.bar), c.moved);
        // The content moves against the scroll bar: scrolling down by 9 lowers the offset by 9.
        EXPECT_DOUBLE_EQ((c.bar == SB_VERT ? vp.GetYOffset() : vp.GetXOffset()), offset - c.moved);
        // And back up by one line.
        m_pLayout->SendMessage(c.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
        // One line back, held at 0: from 95 the position goes to 86, from 9 to 0, and from the
        // page that moved nothing it stays at 0.
        EXPECT_EQ(m_pLayout->GetScrollPos(c.bar), std::max(c.moved - std::max(c.high / 100, 1), 0));
    }
    // The wheel turned towards the user with Shift held: one line to the right.
    SetRange(SB_HORZ, 950);
    SetRange(SB_VERT, 950);
    // One notch of the wheel is 120, and it is negative when turned towards the user. The cast to
    // WORD keeps the sign bits in the upper half of the message's parameter.
    m_pLayout->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(m_pLayout->GetScrollPos(SB_HORZ), 9);
    EXPECT_EQ(m_pLayout->GetScrollPos(SB_VERT), 0);
    m_pLayout->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(m_pLayout->GetScrollPos(SB_VERT), 9);
}

TEST_F(LayoutUpdates, TheAutoScrollTimerStopsItselfUnzoomedOrWhenNothingMoves)
{
    m_pLayout->Refresh();
    for (int zoomed : {0, 1}) {
        SCOPED_TRACE(zoomed);
        // Zoomed with nothing left to scroll: the first tick moves nothing.
        if (zoomed) {
            m_pLayout->Zoom(1.0f, CPoint(0, 0));
            // Set after the zoom, because the zoom computes the ranges from the content and would
            // overwrite them.
            SetRange(SB_HORZ, 0);
            SetRange(SB_VERT, 0);
        }
        m_pLayout->StartAutoScroll();
        // Checked before messages are pumped: the timer can stop itself only in a tick, and no
        // tick is handled until the loop below runs.
        EXPECT_NE(m_pLayout->GetAutoScrollTimer(), 0u);
        QElapsedTimer timer;
        timer.start();
        // The limit of three seconds turns a timer that does not stop into a failed check instead
        // of a test that hangs.
        while (m_pLayout->GetAutoScrollTimer() && timer.elapsed() < 3000)
            testsupport::PumpMessages();
        // The pointer of the tests stays inside the window, or the view is not zoomed.
        EXPECT_EQ(m_pLayout->GetAutoScrollTimer(), 0u);
    }
}

TEST_F(LayoutUpdates, OnTheSceneGraphPathTheScrollBarsDoNothing)
{
    // The layout opened by SetUp draws with GDI. It is closed here so that the same planogram can
    // be opened again on the other path.
    m_pLayout->GetParentFrame()->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    // Both pointers belong to the layout just closed. With the document set to null, TearDown
    // leaves it alone.
    m_pLayout = nullptr;
    m_pDoc = nullptr;
    CLayout* pScene = OpenPlanogram(layouttest::kCereal);
    ASSERT_NE(pScene, nullptr);
    if (!pScene->UsingTalu())
        GTEST_SKIP() << "no rendering context here";
    pScene->SetScrollRange(SB_VERT, 0, 950, FALSE);
    pScene->SetScrollPos(SB_VERT, 0, FALSE);
    const double offset = pScene->GetViewPort()->GetYOffset();
    pScene->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    // With this range of 950 the GDI path would move by 9 for the same message; here neither the
    // position nor the offset may change.
    EXPECT_EQ(pScene->GetScrollPos(SB_VERT), 0);
    EXPECT_DOUBLE_EQ(pScene->GetViewPort()->GetYOffset(), offset);
    pScene->ResetScrollSize();
    int low = -1, high = -1;
    pScene->GetScrollRange(SB_VERT, &low, &high);
    // The range set by hand is still there, so ResetScrollSize has not replaced it by one computed
    // from the content.
    EXPECT_EQ(high, 950);
}

// --- Drawing modes, per-object modes, turns, the projection box and switches -----------------

TEST_F(LayoutUpdates, DrawingModesSetTheirAttributeOnEveryObjectAndFrameTwiceInGdiDoesNothing)
{
    VViewport& vp = *m_pLayout->GetViewPort();
    const QImage block = Shot(*m_pLayout, "mode_block");
    m_pLayout->SendMessage(WM_COMMAND, 32922);
    EXPECT_EQ(m_pLayout->GetViewMode(), LAYOUT_VIEW_WIREFRAME);
    EXPECT_TRUE(vp.ViewObject(m_pProduct)->GetAttribute(VSA_WIREFRAME));
    // The root takes a different attribute from the products in the same mode: it is outlined,
    // while they are drawn as wire frames.
    EXPECT_TRUE(vp.ViewObject(m_pLayout->GetRootCell())->GetAttribute(VSA_OUTLINE));
    const QImage frame = Shot(*m_pLayout, "mode_frame");
    // The fixtures' grey fill is gone: only their edges are drawn.
    const auto grey = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Grey means three equal channels from 101 to 229. That leaves out white and
                // black, so the background and dark lines do not count as fill.
                count += c.red() == c.green() && c.green() == c.blue() && c.red() > 100 && c.red() < 230;
            }
        return count;
    };
    EXPECT_GT(grey(block), 1000);
    EXPECT_EQ(grey(frame), 0);
    EXPECT_EQ(Item(32922).second, true);
    layouttools::CCheckRecorder check(32922);
    check.DoUpdate(m_pLayout, FALSE);
    EXPECT_EQ(check.m_nCheck, 1);

    // The same mode again in GDI: nothing is set again.
    vp.SetFlag(m_pProduct, VSA_WIREFRAME, 0);
    m_pLayout->SendMessage(WM_COMMAND, 32922);
    EXPECT_FALSE(vp.ViewObject(m_pProduct)->GetAttribute(VSA_WIREFRAME));
    // In batch mode (batch printing, a distribution run) the same mode is applied again.
    {
        // Batch mode lasts as long as this object, so the command has to be sent inside the block;
        // the check after it confirms that the mode has ended.
        CRivletApp::CBatchModeScope batch(*m_app);
        m_pLayout->SendMessage(WM_COMMAND, 32922);
    }
    EXPECT_TRUE(vp.ViewObject(m_pProduct)->GetAttribute(VSA_WIREFRAME));
    EXPECT_EQ(m_app->IsBatchMode(), 0);

    struct Case {
        UINT command;
        int mode;
        // For the block mode this is 0, which equals none of the four flags tested below, so all
        // four have to be clear.
        DWORD flag;
    };
    for (const Case& c : {Case{32923, LAYOUT_VIEW_IMAGE, VSA_IMAGE}, Case{32973, LAYOUT_VIEW_LINESHAPE, VSA_LINE_SHAPE},
                          Case{33173, LAYOUT_VIEW_PATTERN, VSA_PATTERN}, Case{32921, LAYOUT_VIEW_BLOCK, 0}}) {
        SCOPED_TRACE(c.command);
        m_pLayout->SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(m_pLayout->GetViewMode(), c.mode);
        for (DWORD flag : {VSA_IMAGE, VSA_LINE_SHAPE, VSA_PATTERN, VSA_WIREFRAME})
            EXPECT_EQ(vp.ViewObject(m_pProduct)->GetAttribute(flag) != 0, flag == c.flag) << flag;
    }
}

TEST_F(LayoutUpdates, FillPatternIsOnlyForTheProductLevel)
{
    layouttools::CCheckRecorder atProducts(33173);
    atProducts.DoUpdate(m_pLayout, FALSE);
    EXPECT_TRUE(atProducts.m_bEnabled);
    // The check on the products' level comes first, so the refusal here is shown to follow from
    // the level and not from the view as such.
    m_pLayout->OnDrillLevelChange(HL_SUBFIXTURE);
    ASSERT_EQ(m_pLayout->GetCurrentLevel(), HL_SUBFIXTURE);
    layouttools::CCheckRecorder atShelves(33173);
    atShelves.DoUpdate(m_pLayout, FALSE);
    EXPECT_FALSE(atShelves.m_bEnabled);
}

TEST_F(LayoutUpdates, TurnsWrapOnlyAtExactlyHalfATurn)
{
    VViewport& vp = *m_pLayout->GetViewPort();
    struct Case {
        void (CLayout::*turn)();
        bool yaw;
        float from;
        // A turn is 15 degrees. Yaw -165 turned right reaches -180 and is written as 180; 165
        // turned left reaches 180 and becomes -180. From -170 the turn ends at -185, which is not
        // a half turn and stays as it is.
        float to;
    };
    for (const Case& c : {Case{&CLayout::OnYawRight, true, -165, 180}, Case{&CLayout::OnYawLeft, true, 165, -180},
                          Case{&CLayout::OnPitchUp, false, 170, 155}, Case{&CLayout::OnPitchDown, false, 30, 45},
                          Case{&CLayout::OnYawRight, true, -170, -185}}) {
        SCOPED_TRACE(c.from);
        if (c.yaw)
            vp.SetCameraYaw(c.from);
        else
            vp.SetCameraPitch(c.from);
        (m_pLayout->*c.turn)();
        EXPECT_FLOAT_EQ(c.yaw ? vp.GetCameraYaw() : vp.GetCameraPitch(), c.to);
        EXPECT_EQ(m_pLayout->GetViewAngle(), LAYOUT_ANGLE_FREE);
    }
    // The standard views of the tool bar: camera, angle, aim and check marks.
    m_pLayout->SendMessage(WM_COMMAND, 32800);
    EXPECT_FLOAT_EQ(vp.GetCameraPitch(), 90);
    EXPECT_EQ(m_pLayout->GetViewAngle(), LAYOUT_ANGLE_TOP);
    EXPECT_EQ(m_pLayout->GetViewDirection(), 1);
    layouttools::CCheckRecorder top(32800);
    top.DoUpdate(m_pLayout, FALSE);
    EXPECT_EQ(top.m_nCheck, 1);
    m_pLayout->SendMessage(WM_COMMAND, 32782);
    EXPECT_FLOAT_EQ(vp.GetCameraYaw(), -90);
    EXPECT_EQ(m_pLayout->GetViewDirection(), 3);
    m_pLayout->SendMessage(WM_COMMAND, 32838);
    EXPECT_FLOAT_EQ(vp.GetCameraYaw(), 0);
    EXPECT_FLOAT_EQ(vp.GetCameraPitch(), 0);
    EXPECT_EQ(m_pLayout->GetViewDirection(), 4);
}

TEST_F(LayoutUpdates, FrameViewModeOfAFixtureIsOneUndoableCommandWhoseCheckFollowsItsField)
{
    const auto fixtures = ObjectsAt(*m_pLayout, HL_FIXTURE);
    ASSERT_FALSE(fixtures.empty());
    CCubeCell* pFixture = const_cast<CCubeCell*>(fixtures[0]->Cell());
    const WORD style = CFieldIdConv::AppField2MapField(174, HL_FIXTURE, ENTITY_LOCATION);
    ASSERT_NE(style, 0);
    // Set to 0 first, so that the value the undo has to restore is known. The history is cleared
    // afterwards, so that the command found there can only be the one under test.
    ASSERT_EQ(Apply({pFixture}, style, {0}), 1);
    m_pDoc->GetHistory()->ClearHistory();
    Select(pFixture);
    // SelectObject is called directly here, without a mouse click. The type is set to the value
    // that a click on an object leaves.
    m_pLayout->GetSelectObjectList().m_SelectionType = SELECTION_CELLS;
    layouttools::CCheckRecorder before(33076);
    before.DoUpdate(m_pLayout, FALSE);
    EXPECT_EQ(before.m_nCheck, 0);

    m_pLayout->SendMessage(WM_COMMAND, 33076);
    // The mode is stored in the fixture's own field, where 2 is the frame. The drawing attribute,
    // the check mark and the undo all follow from that value, which is why they are checked after
    // it.
    EXPECT_EQ(pFixture->GetIntValue(style), 2);
    ASSERT_NE(m_pDoc->GetHistory()->GetUndoCommand(), nullptr);
    EXPECT_EQ(std::string(m_pDoc->GetHistory()->GetUndoCommand()->GetName()), "View Mode Frame");
    EXPECT_TRUE(m_pLayout->GetViewPort()->ViewObject(pFixture)->GetAttribute(VSA_WIREFRAME));
    layouttools::CCheckRecorder after(33076);
    after.DoUpdate(m_pLayout, FALSE);
    EXPECT_EQ(after.m_nCheck, 1);
    EXPECT_EQ(Item(33043).first, "&Undo View Mode Frame\tCtrl+Z");

    // Taken back with Ctrl+Z's command.
    m_pLayout->SendMessage(WM_COMMAND, 33043);
    EXPECT_EQ(pFixture->GetIntValue(style), 0);
    EXPECT_FALSE(m_pLayout->GetViewPort()->ViewObject(pFixture)->GetAttribute(VSA_WIREFRAME));
}

TEST_F(LayoutUpdates, TheViewBoxEntriesGiveTheirProjectionsAndSwitchesToggle)
{
    CComboBox* pBox = m_pLayout->GetViewCombo();
    ASSERT_NE(pBox, nullptr);
    // Indexed by the entry's place in the box: the first entry gives projection 2 and the last
    // gives 1, so the numbers do not follow the order of the entries.
    const int expected[] = {2, 4, 5, 6, 3, 1};
    for (int entry = 0; entry < 6; ++entry) {
        SCOPED_TRACE(entry);
        pBox->SetCurSel(entry);
        // SetCurSel changes the entry without sending a notification, so the message that a user's
        // choice would cause is sent by hand.
        m_pLayout->SendMessage(WM_COMMAND, MAKEWPARAM(129, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pBox->GetSafeHwnd()));
        EXPECT_EQ(m_pLayout->GetNextProjection(), expected[entry]);
    }
    m_pLayout->SetPaletteNormal();

    // The shared options and the view's own switches.
    const BOOL stack = CAppOptions::ViewStackLimitLineOn();
    m_pLayout->SendMessage(WM_COMMAND, 52085);
    EXPECT_EQ(CAppOptions::ViewStackLimitLineOn(), !stack);
    // The option belongs to the whole program and not to this view, so the command is sent a
    // second time to leave it as it was found. The peg holes below are treated the same way.
    m_pLayout->SendMessage(WM_COMMAND, 52085);
    const BOOL pegs = CAppOptions::ViewPegHolesOn();
    m_pLayout->SendMessage(WM_COMMAND, 33008);
    EXPECT_EQ(CAppOptions::ViewPegHolesOn(), !pegs);
    m_pLayout->SendMessage(WM_COMMAND, 33008);
    // Gridlines are offered looking straight down.
    m_pLayout->SendMessage(WM_COMMAND, 32800);
    const int grid = m_pLayout->GetGridLines();
    m_pLayout->SendMessage(WM_COMMAND, 32799);
    EXPECT_EQ(m_pLayout->GetGridLines(), !grid);
    m_pLayout->SendMessage(WM_COMMAND, 32838);
    const int highlighting = m_pLayout->GetHighlighting();
    m_pLayout->SendMessage(WM_COMMAND, 32866);
    EXPECT_EQ(m_pLayout->GetHighlighting(), !highlighting);
    m_pLayout->SendMessage(WM_COMMAND, 32965);
    EXPECT_EQ(m_pLayout->GetTerrainMap(), 1);
    EXPECT_TRUE(m_pLayout->GetViewPort()->ViewObject(m_pProduct)->GetAttribute(VSA_DATA_SIZED));
    // The root is looked at too: sizing by data is for the products, and a flag set on every
    // object would reach it as well.
    EXPECT_FALSE(m_pLayout->GetViewPort()->ViewObject(m_pLayout->GetRootCell())->GetAttribute(VSA_DATA_SIZED));
    m_pLayout->SendMessage(WM_COMMAND, 32965);
    EXPECT_FALSE(m_pLayout->GetViewPort()->ViewObject(m_pProduct)->GetAttribute(VSA_DATA_SIZED));
    EXPECT_EQ(m_pLayout->GetViewAngle(), LAYOUT_ANGLE_FRONT);
}

TEST_F(LayoutUpdates, GridHintsRedrawOnlyTheExactTopViewOfTheirLevel)
{
    m_pLayout->SendMessage(WM_COMMAND, 32800);
    m_pLayout->SendMessage(WM_COMMAND, 32799);
    ASSERT_EQ(m_pLayout->GetGridLines(), 1);
    struct Case {
        HL_TYPE level;
        float yaw;
        int paints;
    };
    // One change at a time from the case that paints: the right level in the exact top view gives
    // one paint, another level gives none, and a camera turned by 15 degrees gives none for the
    // right level.
    for (const Case& c : {Case{HL_PRODUCT, 0, 1}, Case{HL_SUBFIXTURE, 0, 0}, Case{HL_PRODUCT, 15, 0}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.yaw));
        // The yaw is set on the viewport itself and not by a turn command, so it is the camera's
        // position that has to be looked at when the hint arrives.
        m_pLayout->GetViewPort()->SetCameraYaw(c.yaw);
        const int paints = m_pLayout->GetChangePaints();
        m_pDoc->UpdateAllViews(nullptr, HintLevelRedraw(c.level), nullptr);
        EXPECT_EQ(m_pLayout->GetChangePaints(), paints + c.paints);
    }
}

TEST_F(LayoutUpdates, AFailedUndoStillPaintsBroadcastsAndClearsItsFlags)
{
    m_pDoc->GetHistory()->ClearHistory();
    ASSERT_EQ(Apply({m_pProduct}, m_x, {X(m_pProduct) + 0.01}, "Move"), 1);
    // The command's view now shows another level: its context is gone and the step fails.
    m_pLayout->OnDrillLevelChange(HL_FIXTURE);
    ASSERT_EQ(m_pLayout->GetCurrentLevel(), HL_FIXTURE);
    ASSERT_NE(m_pDoc->GetHistory()->GetUndoCommand(), nullptr);
    HintRecorder& seen = Recorder();
    const int paints = m_pLayout->GetChangePaints();
    // The view's handler is called directly, so its own clean-up after a failed step is what is
    // tested: paint, closing hint and flags must come out as after a successful undo.
    m_pLayout->OnEditUndo();
    EXPECT_EQ(m_pDoc->GetHistory()->GetUndoCommand(), nullptr) << "the failed command is dropped";
    EXPECT_EQ(m_pLayout->GetChangePaints(), paints + 1);
    ASSERT_FALSE(seen.m_seen.empty());
    EXPECT_EQ(seen.m_seen.back().hint, HINT_DOC_CHANGED);
    EXPECT_EQ(m_pLayout->IsUndoReplay(), 0);
    EXPECT_EQ(m_pLayout->IsUpdateDeferred(), 0);
    EXPECT_EQ(CLayoutShell::FromApp()->MoveInProgressFlag(), 0);
    EXPECT_EQ(CLayoutShell::FromApp()->BulkChangeFlag(), 0);
}

TEST_F(LayoutUpdates, TheRightSideViewTakesANewCutAndFollowsTheDrawingMode)
{
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(m_pLayout->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    // Opened before the cut is changed, as the test is about an open side view following the
    // request. Both views are asked for the cut below, since each answers for itself.
    CLayout* pSide = OpenSideView(*m_pLayout, CLayout::LAYOUTPOS_RIGHT);
    ASSERT_NE(pSide, nullptr);

    const WORD cut = CFieldIdConv::AppField2MapField(86, HL_SECTION, ENTITY_LOCATION);
    ASSERT_NE(cut, 0);
    CCubeCell* pRoot = m_pLayout->GetRootCell();
    ASSERT_EQ(Apply({pRoot}, cut, {0.3}), 1);
    EXPECT_DOUBLE_EQ(m_pLayout->GetSideCut(CLayout::LAYOUTPOS_RIGHT), 0.3);
    EXPECT_DOUBLE_EQ(pSide->GetSideCut(CLayout::LAYOUTPOS_RIGHT), 0.3);
    {
        CRequest request(m_pDoc);
        request.SetRootContainer(pRoot);
        const int item = request.AppendChangeItem(pRoot);
        CDV none;
        // A null value and not the number 0, because 0 would be a place for the cut. Both views
        // then report -2000, which stands for having none.
        none.SetNull();
        request.SetNewValue(item, cut, &none);
        ASSERT_EQ(m_pDoc->RequestApply(request), 1);
    }
    EXPECT_DOUBLE_EQ(m_pLayout->GetSideCut(CLayout::LAYOUTPOS_RIGHT), -2000.0) << "no cut";
    EXPECT_DOUBLE_EQ(pSide->GetSideCut(CLayout::LAYOUTPOS_RIGHT), -2000.0);

    m_pLayout->SendMessage(WM_COMMAND, 32922);
    EXPECT_EQ(pSide->GetViewMode(), LAYOUT_VIEW_WIREFRAME);
    m_pLayout->SendMessage(WM_COMMAND, 32921);
    EXPECT_EQ(pSide->GetViewMode(), LAYOUT_VIEW_BLOCK);

    // The frame's pointer is cleared before the window is destroyed, so that the frame does not go
    // on using a side view that is gone.
    pFrame->m_pSideView1 = nullptr;
    pSide->DestroyWindow();
    testsupport::ProcessPendingEvents();
    m_pDoc->GetHistory()->ClearHistory();
}

TEST_F(LayoutUpdates, ShelvesReadTheirTypeThroughThePlacementRules)
{
    // Without a cell the answer is 0 and not a crash, so callers may pass a null parent.
    EXPECT_EQ(PSystem::SmartGetInt(25, nullptr), 0);
    int shelves = 0;
    for (const VObject* pObject : ObjectsAt(*m_pLayout, HL_SUBFIXTURE))
        shelves += PSystem::SmartGetInt(25, pObject->Cell()) == 2;
    EXPECT_GT(shelves, 0);
}

namespace {

// An added product that is not placed (439 = 0) gets no view object; one placed gets its own.
TEST_F(LayoutUpdates, AnAddedProductThatIsNotPlacedGetsNoObject)
{
    const CCubeCell* pShelf = static_cast<const CCubeCell*>(m_pProduct->GetParent());
    ASSERT_NE(pShelf, nullptr);
    for (int placed : {0, 1}) {
        // The shelf's children before the request. The added product is found afterwards as the
        // one child not in this list; it is collected anew in each pass, so the product added in
        // the first counts as old in the second.
        std::vector<const CRelative*> before;
        POSITION pos = nullptr;
        for (CRelative* p = pShelf->GetFirstChild(pos); p; p = pShelf->GetNextChild(pos))
            before.push_back(p);
        CRequest request(m_pDoc);
        request.ClearItems();
        request.SetRootContainer(m_pLayout->GetRootCell());
        const int item = request.AppendAddItem(HL_PRODUCT, ENTITY_LOCATION, m_pProduct, 0);
        ASSERT_GE(item, 0);
        request.SetNewParent(item, pShelf);
        CDV value;
        value.SetNum(static_cast<long>(placed));
        request.SetNewValue(item, m_placed, &value);
        ASSERT_EQ(m_pDoc->RequestApply(request), 1) << placed;
        testsupport::PumpMessages();
        const CCubeCell* pAdded = nullptr;
        pos = nullptr;
        for (CRelative* p = pShelf->GetFirstChild(pos); p; p = pShelf->GetNextChild(pos))
            if (std::find(before.begin(), before.end(), p) == before.end())
                pAdded = static_cast<const CCubeCell*>(p);
        ASSERT_NE(pAdded, nullptr) << placed;
        // Both passes go through the same steps and differ in the value of the placed field alone,
        // so that field decides whether an object is made.
        EXPECT_EQ(m_pLayout->GetViewPort()->ViewObject(pAdded) != nullptr, placed == 1) << placed;
    }
}

// A hint that is the id of the view's highlight set reloads the set though highlighting is off,
// and the side view that borrows it takes the new one; other hints without an object leave it.
TEST_F(LayoutUpdates, AHighlightSetsHintReloadsItWithHighlightingOffAndTheSideViewTakesTheNewSet)
{
    ASSERT_EQ(m_pLayout->GetHighlighting(), 0);
    // A saved set the view shows (the sample has none of its own).
    const long id = std::stol(s_sample->QueryValue(
        "INSERT INTO tsyapp.cfg_sets (cfg_set_name, cfgmgr_type) VALUES ('Reloaded', 13) RETURNING cfg_set_id"));
    // The id travels in the same parameter as the fixed hints, so a small number could be taken
    // for one of them and the test would no longer show what reloaded the set.
    ASSERT_GT(id, 1) << "an id no other hint has";
    struct Sets : CLayout {
        // The member cannot be named from outside CLayout, but a derived class may form a pointer
        // to it. That pointer has the type of a member of CLayout, so it can be applied to a view
        // that is not a Sets at all.
        static CHighlightSet*& Of(CLayout& view) { return view.*(&Sets::m_pHighlightSet); }
    };
    CHighlightSet*& pShown = Sets::Of(*m_pLayout);
    // The view holds its set by a plain pointer, so the old set is deleted before the new one
    // takes its place.
    delete pShown;
    pShown = new CHighlightSet(id, "Reloaded", static_cast<CFGMGR_TYPES>(13));
    CHighlightSet* pSet = pShown;
    // Opened after the set is in place, because the side view borrows the main view's set and has
    // to show this one.
    CLayout* pSide = OpenSideView(*m_pLayout, CLayout::LAYOUTPOS_RIGHT);
    ASSERT_NE(pSide, nullptr);
    EXPECT_EQ(pSide->GetHighlightSet(), pSet) << "the side view borrows the main view's set";
    // None of these is the set's id: 0 is a hint in its own right, and id + 1 lies right beside
    // the real one, so a loose comparison would be noticed.
    for (const long other : {0L, 51824L, id + 1}) {
        m_pDoc->UpdateAllViews(nullptr, other, nullptr);
        EXPECT_EQ(m_pLayout->GetHighlightSet(), pSet) << other;
    }
    m_pDoc->UpdateAllViews(nullptr, id, nullptr);
    CHighlightSet* pNew = m_pLayout->GetHighlightSet();
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew, pSet) << "the set read again";
    EXPECT_EQ(pNew->GetID(), id);
    // The side view must be given the new set along with the main view, as it owns none and would
    // otherwise keep the pointer to the old one.
    EXPECT_EQ(pSide->GetHighlightSet(), pNew);
    EXPECT_EQ(m_pLayout->GetHighlighting(), 0);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(m_pLayout->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    pFrame->m_pSideView1 = nullptr;
    pSide->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace

namespace {

// A shelf added to the section while its side view is open is seen from the side at once: the
// side view builds itself again (its selection goes, its chain of shelf heights gains the new
// shelf), while the main view only adds the shelf's object.
TEST_F(LayoutUpdates, AShelfAddedWhileASideViewIsOpenRebuildsTheSideView)
{
    CLayout* pSide = OpenSideView(*m_pLayout, CLayout::LAYOUTPOS_RIGHT);
    ASSERT_NE(pSide, nullptr);
    const WORD cut = CFieldIdConv::AppField2MapField(86, HL_SECTION, ENTITY_LOCATION);
    // The cut decides what the side view shows; at 0.3 it passes through the shelves, so the chain
    // of heights has something to measure before the new shelf is added.
    ASSERT_EQ(Apply({m_pLayout->GetRootCell()}, cut, {0.3}), 1);
    const CCubeCell* pShelf = static_cast<const CCubeCell*>(m_pProduct->GetParent());
    ASSERT_NE(pShelf, nullptr);
    ASSERT_EQ(PSystem::SmartGetInt(25, pShelf), 2) << "a shelf";
    ASSERT_NE(pSide->GetViewPort()->ViewObject(pShelf), nullptr) << "the cut passes through the shelves";
    ASSERT_NE(pSide->GetDimensionOverlay(), nullptr);
    const int chain = pSide->GetDimensionOverlay()->GetSize();
    // The selection serves as a mark: it does not survive a rebuild of the view, so finding it
    // empty afterwards shows that the side view was built again.
    pSide->GetSelectObjectList().SelectObject(pSide->GetViewPort()->ViewObject(pShelf));
    ASSERT_FALSE(pSide->GetSelectObjectList().IsEmpty());
    // Kept for comparison: the main view must still have the same viewport afterwards, with the
    // new shelf's object added to it.
    const VViewport* pMainViewport = m_pLayout->GetViewPort();

    CRequest request(m_pDoc);
    request.SetRootContainer(m_pLayout->GetRootCell());
    const int item = request.AppendAddItem(HL_SUBFIXTURE, ENTITY_LOCATION, pShelf, 0);
    ASSERT_GE(item, 0);
    request.SetNewParent(item, static_cast<const CCubeCell*>(pShelf->GetParent()));
    // A shelf as the shelf's own, a little higher: its type, place and size.
    for (const WORD app : {25, 14, 15, 16, 17, 18, 19}) {
        const WORD field = CFieldIdConv::AppField2MapField(app, HL_SUBFIXTURE, ENTITY_LOCATION);
        CDV value;
        // The values are copied from the existing shelf; field 15 alone is raised by 0.05, so that
        // the new shelf has a height of its own to be measured.
        value.SetNum(pShelf->GetDoubleValue(field) + (app == 15 ? 0.05 : 0.0));
        request.SetNewValue(item, field, &value);
    }
    // Fetched before the request is applied; the same cell is then looked up in both viewports.
    const CCubeCell* pAdded = request.GetNewCell(item);
    ASSERT_EQ(m_pDoc->RequestApply(request), 1);
    testsupport::PumpMessages();

    EXPECT_TRUE(pSide->GetSelectObjectList().IsEmpty()) << "the side view was built again";
    ASSERT_NE(pSide->GetDimensionOverlay(), nullptr);
    EXPECT_GT(pSide->GetDimensionOverlay()->GetSize(), chain) << "the new shelf is measured";
    EXPECT_NE(pSide->GetViewPort()->ViewObject(pAdded), nullptr);
    EXPECT_EQ(m_pLayout->GetViewPort(), pMainViewport) << "the main view is not rebuilt";
    EXPECT_NE(m_pLayout->GetViewPort()->ViewObject(pAdded), nullptr);

    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(m_pLayout->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    pFrame->m_pSideView1 = nullptr;
    pSide->DestroyWindow();
    testsupport::ProcessPendingEvents();
    m_pDoc->GetHistory()->ClearHistory();
}

}  // namespace

