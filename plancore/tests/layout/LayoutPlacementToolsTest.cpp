// The placement tools on the sample planograms under the offscreen platform: facings by
// clicks on shelf and peg products, the multi-select tool's one band, the section line that
// follows the pointer in XOR, and the tools' cursors.
#include "MapChanges.h"

#include "FacingsTool.h"
#include "MultiSelectTool.h"
#include "SectionTool.h"

#include "CommandHistory.h"
#include "CubeDoc.h"

#include "gdi/RecordingDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layouttools {

// Drives the layout view's placement tools from the outside. Each test opens a planogram, starts a
// tool by sending its command id to the view, feeds it mouse or key input, and reads back product
// fields, the selection, the undo names and the recorded beeps. The active tool is whatever
// m_pToolState points to, so a dynamic_cast on it tells which tool is in force. Since a tool may
// hand control back to the selecting tool when it finishes, the pointer is fetched again after
// each activation.
class LayoutPlacementTools : public MapChangingTools {
protected:
    const char* AppName() const override { return "oxel_placementtools"; }
    // The press carries MK_RBUTTON and the release 0, because a mouse message's flags name the
    // buttons still down. Settling comes last so that callers can check the result at once.
    static void RightClick(CLayout& view, CPoint point)
    {
        Post(view, WM_RBUTTONDOWN, MK_RBUTTON, point);
        Post(view, WM_RBUTTONUP, 0, point);
        Settle(&view);
    }
};

TEST_F(LayoutPlacementTools, FacingsClicksAddAndTakeAwayAndStopAtOne)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 613);
    ASSERT_NE(dynamic_cast<CFacingsTool*>(pLayout->m_pToolState), nullptr);
    EXPECT_EQ(CursorNow(*pLayout), ProgramCursor(249));
    const VObject* pObject = ObjectsAt(*pLayout, HL_PRODUCT)[0];
    const CCubeCell* pProduct = pObject->Cell();
    SetNumber(pProduct, 452, 0);
    // Starting from 2 lets one run cover both directions and the limit: the left click gives 3,
    // two right clicks give 2 and 1, and the third is refused at 1.
    SetNumber(pProduct, 403, 2);
    const CPoint at = PointOf(*pLayout, pObject);
    BeepRecording beeps;
    Click(*pLayout, at);
    EXPECT_EQ(Number(pProduct, 403), 3);
    EXPECT_EQ(Selection(*pLayout), std::vector<const VObject*>{pObject}) << "the click selects what it changes";
    ASSERT_FALSE(UndoNames().empty());
    EXPECT_EQ(UndoNames().front(), "Change Facings/ChangeFacings");
    // The point is asked for anew before each right click, so the test does not rely on the
    // product keeping its place and size while its facings change.
    RightClick(*pLayout, PointOf(*pLayout, pObject));
    RightClick(*pLayout, PointOf(*pLayout, pObject));
    EXPECT_EQ(Number(pProduct, 403), 1);
    // No beep so far, so the single one expected below belongs to the refused click alone.
    EXPECT_TRUE(g_toolBeeps.empty());
    const size_t commands = UndoNames().size();
    RightClick(*pLayout, PointOf(*pLayout, pObject));
    EXPECT_EQ(Number(pProduct, 403), 1) << "never below one facing";
    EXPECT_EQ(g_toolBeeps, std::vector<UINT>{0xFFFFFFFF});
    EXPECT_EQ(UndoNames().size(), commands);
    EXPECT_EQ(pLayout->m_pToolState->IsState(TOOL_FACINGS), 1) << "the tool stays";
}

TEST_F(LayoutPlacementTools, AFacingsClickOnAFixtureOnlyClearsTheSelection)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const VObject* pProduct = ObjectsAt(*pLayout, HL_PRODUCT)[0];
    Click(*pLayout, PointOf(*pLayout, pProduct));
    ASSERT_FALSE(Selection(*pLayout).empty());
    pLayout->SendMessage(WM_COMMAND, 613);
    // A point of a shelf that no product covers.
    const VObject* pShelf = nullptr;
    CPoint onShelf;
    for (const VObject* pFixture : ObjectsAt(*pLayout, HL_FIXTURE)) {
        CRect box = WindowRectOf(*pLayout, pFixture);
        // A CRect's right and bottom lie just outside it, so the probe is inside the corner: with
        // right at 100 the last column is 99 and the probe takes 98.
        const CPoint probe(box.right - 2, box.bottom - 2);
        pLayout->GetSelectObjectList().UnselectObjects(false);
        const VObject* pHit = pLayout->GetSelectObjectList().GetSelectedObject(probe, 0);
        // Only a hit on the fixture itself counts; a product covering the corner would be returned
        // instead, and the next fixture is tried.
        if (pHit == pFixture) {
            pShelf = pFixture;
            onShelf = probe;
            break;
        }
    }
    ASSERT_NE(pShelf, nullptr);
    // The probing cleared the selection, so a product is selected again to give the shelf click
    // something to clear. The facings tool is already active and this click may change facings,
    // which is why the history is counted only afterwards.
    Click(*pLayout, PointOf(*pLayout, pProduct));
    const int history = static_cast<int>(UndoNames().size());
    BeepRecording beeps;
    Click(*pLayout, onShelf);
    EXPECT_TRUE(Selection(*pLayout).empty());
    EXPECT_EQ(pLayout->GetSelectObjectList().m_SelectionType, SELECTION_NONE);
    EXPECT_EQ(static_cast<int>(UndoNames().size()), history) << "nothing changed";
    EXPECT_TRUE(g_toolBeeps.empty());
}

TEST_F(LayoutPlacementTools, OnAPegHolderALeftClickOnlyBeepsAndARightClickTakesAFacing)
{
    CLayout* pLayout = OpenGdi(90005);  // POG-BAT-4, products on peg hooks (type 6)
    ASSERT_NE(pLayout, nullptr);
    const VObject* pObject = ObjectsAt(*pLayout, HL_PRODUCT)[0];
    const CCubeCell* pProduct = pObject->Cell();
    // Guards the sample data: the left click is refused only because the product's parent is of
    // type 6.
    ASSERT_EQ(static_cast<const CCubeCell*>(pProduct->GetParent())->GetLongValue(25), 6);
    SetNumber(pProduct, 452, 0);
    SetNumber(pProduct, 403, 2);
    pLayout->SendMessage(WM_COMMAND, 613);
    BeepRecording beeps;
    const size_t commands = UndoNames().size();
    Click(*pLayout, PointOf(*pLayout, pObject));
    EXPECT_EQ(Number(pProduct, 403), 2);
    EXPECT_EQ(g_toolBeeps, std::vector<UINT>{0xFFFFFFFF});
    EXPECT_EQ(UndoNames().size(), commands);
    RightClick(*pLayout, PointOf(*pLayout, pObject));
    EXPECT_EQ(Number(pProduct, 403), 1);
    // Still one beep, the left click's; the right click was accepted silently.
    EXPECT_EQ(g_toolBeeps.size(), 1u);
}

TEST_F(LayoutPlacementTools, AMultiSelectPressWithoutADragTakesWhatTouchesThePointAndEnds)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Set before any band is drawn: a press without a drag gives a band of a single point, which
    // can touch a product but not enclose it.
    CSelectionManager::m_Touched = 1;
    const std::vector<const VObject*> products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_GE(products.size(), 2u);
    pLayout->SendMessage(WM_COMMAND, 621);
    auto* pTool = dynamic_cast<CMultiSelectTool*>(pLayout->m_pToolState);
    ASSERT_NE(pTool, nullptr);
    EXPECT_EQ(CursorNow(*pLayout), ProgramCursor(450));
    // The band's own loop reads the release at the press point.
    QWidget* widget = AfxGetClientWidget(pLayout->GetSafeHwnd());
    const CPoint at = PointOf(*pLayout, products[1]);
    const QPoint point(at.x, at.y);
    // Posted before the press, because OnLButtonDown runs its own loop and returns only once it
    // has read the release. The event queue takes ownership of the event, so nothing deletes it
    // here.
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(point),
                                                        QPointF(widget->mapToGlobal(point)), Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
    pTool->OnLButtonDown(MK_LBUTTON, at);
    EXPECT_EQ(Selection(*pLayout), std::vector<const VObject*>{products[1]});
    ASSERT_NE(dynamic_cast<CSelectingTool*>(pLayout->m_pToolState), nullptr) << "one band per activation";

    // A band over the whole client area takes every product.
    pLayout->SendMessage(WM_COMMAND, 621);
    pTool = dynamic_cast<CMultiSelectTool*>(pLayout->m_pToolState);
    ASSERT_NE(pTool, nullptr);
    CRect client;
    pLayout->GetClientRect(&client);
    const QPoint far(client.left + 1, client.top + 1);
    // The move must be queued ahead of the release, which ends the band. The left button is still
    // held during the move and no longer at the release.
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(widget, new QMouseEvent(type, QPointF(far), QPointF(widget->mapToGlobal(far)),
                                                            Qt::LeftButton,
                                                            type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
    // Dragged up and to the left: the band is normalised.
    pTool->OnLButtonDown(MK_LBUTTON, CPoint(client.right - 2, client.bottom - 2));
    EXPECT_EQ(Selection(*pLayout).size(), products.size());
    EXPECT_NE(dynamic_cast<CSelectingTool*>(pLayout->m_pToolState), nullptr);
}

TEST_F(LayoutPlacementTools, TheSectionLineIsDrawnInXorAndTheFirstMoveErasesNothing)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 51710);
    auto* pTool = dynamic_cast<CSectionTool*>(pLayout->m_pToolState);
    ASSERT_NE(pTool, nullptr);
    EXPECT_EQ(pTool->m_bLeft, 1);
    EXPECT_EQ(CursorNow(*pLayout), ProgramCursor(480));
    const CRect client(0, 0, 200, 100);
    CRecordingDC dc(200, 100);
    // Returns the x of each line drawn since the last call, checking its pen on the way, and
    // clears the record so that each step sees only its own lines.
    const auto lines = [&] {
        std::vector<long> xs;
        for (const GdiCall& call : dc.CallsOf("LineTo")) {
            EXPECT_EQ(call.rop2, R2_XORPEN);
            // XOR with white flips every colour bit, so drawing the same line twice restores the
            // picture: 0x123456 becomes 0xEDCBA9 and then 0x123456 again.
            EXPECT_EQ(call.pen.lopnColor, RGB(255, 255, 255));
            EXPECT_EQ(call.pen.lopnStyle, static_cast<UINT>(PS_SOLID));
            xs.push_back(call.args[0]);
        }
        dc.ClearCalls();
        return xs;
    };
    struct Step {
        const CPoint* pMoving;
        std::vector<long> drawn;  // the x of each line drawn, the erased one first
    };
    // Named variables, because the steps keep their addresses; a null address stands for the
    // pointer leaving the window.
    const CPoint first(40, 50), again(40, 70), second(90, 10);
    const Step steps[] = {
        {&first, {40}},         // the first move draws one line
        {&again, {}},           // the same x: nothing
        {&second, {40, 90}},    // the old line erased, the new drawn
        {nullptr, {90}},        // leaving: the line goes
        {nullptr, {}},          // and nothing is left to erase
    };
    for (const Step& step : steps) {
        // The tool remembers its last line between calls, so the order of the steps matters. The
        // closing null steps leave it with no line, as the screen part below needs.
        pTool->DrawTool(dc, client, step.pMoving);
        EXPECT_EQ(lines(), step.drawn) << (step.pMoving ? step.pMoving->x : -1);
    }
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN) << "the raster operation is put back";

    // On the screen: the line inverts the column under the pointer; leaving takes it away.
    pLayout->Invalidate(TRUE);
    pLayout->UpdateWindow();
    testsupport::PumpMessages();
    // Taken only after a full repaint, since both later pictures are compared with it pixel by
    // pixel.
    const QImage before = ScreenNow(*pLayout);
    Post(*pLayout, WM_MOUSEMOVE, 0, CPoint(300, 200));
    testsupport::PumpMessages();
    const QImage drawn = ScreenNow(*pLayout);
    // From the bottom up to the top row, which the line's end leaves out.
    int inverted = 0, elsewhere = 0;
    for (int y = 1; y < before.height(); ++y) {
        // The mask drops the alpha byte, which the complement would flip although the line changes
        // only the colours.
        inverted += (drawn.pixel(300, y) & 0xFFFFFF) == ((~before.pixel(300, y)) & 0xFFFFFF) ? 1 : 0;
        // Column 250 is the control: a repaint or a stray line there would show up as a
        // difference.
        elsewhere += drawn.pixel(250, y) != before.pixel(250, y) ? 1 : 0;
    }
    EXPECT_EQ(inverted, before.height() - 1);
    EXPECT_EQ(elsewhere, 0);
    // Escape returns to the selecting tool through the palette's normal state.
    pLayout->SendMessage(WM_CHAR, VK_ESCAPE, 1);
    EXPECT_NE(dynamic_cast<CSelectingTool*>(pLayout->m_pToolState), nullptr);
    testsupport::PumpMessages();
    const QImage after = ScreenNow(*pLayout);
    int restored = 0;
    // All rows count here, the top one included, since nothing may differ once the line is gone.
    for (int y = 0; y < before.height(); ++y)
        restored += after.pixel(300, y) == before.pixel(300, y) ? 1 : 0;
    EXPECT_EQ(restored, before.height());
}

TEST_F(LayoutPlacementTools, TheTextAndLineToolsShowTheirCursors)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    struct Case {
        UINT command;
        UINT cursor;
    } cases[] = {{609, 191}, {610, 222}, {612, 244}, {614, 191}, {604, 190}};
    for (const Case& c : cases) {
        pLayout->SendMessage(WM_COMMAND, c.command);
        // Checked first, because a missing cursor would let the comparison below pass with null on
        // both sides.
        ASSERT_NE(ProgramCursor(c.cursor), nullptr) << c.cursor;
        EXPECT_EQ(CursorNow(*pLayout), ProgramCursor(c.cursor)) << c.command;
    }
}

}  // namespace layouttools
