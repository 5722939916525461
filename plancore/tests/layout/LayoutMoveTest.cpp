// Moving, copying and deleting in the layout view of the sample planograms, as a planner does
// it: mouse messages posted to the view's window under the offscreen platform, the drag picture
// read back from the window's pixels, the commands read from the document's history, and the
// rows read back from the database after a save.
#include "LayoutTools.h"
#include "MapChanges.h"

#include "MoveObj.h"
#include "MovingTool.h"
#include "SelectingTool.h"

#include "CommandHistory.h"
#include "Request.h"

#include "AppOptions.h"
#include "Preference.h"

#include "DialogHooks.h"
#include "FieldIdConv.h"

#include "MRoundOff.h"
#include "PObject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace layoutmove {

using layouttools::LayoutTools;
using layouttools::ProgramCursor;

constexpr UINT kFileSave = 32990;
constexpr UINT kEditUndo = 33043;
const char* const kDeleteQuestion = "Are you sure you want to delete the selected objects?";

// A change of the cell's application fields as a request of the global document (the test's
// own setting up of a case, not a planner's command).
void SetFields(const CCubeCell* pCell, const std::vector<std::pair<WORD, double>>& values)
{
    CCubeDoc* pDoc = static_cast<CCubeDoc*>(dynamic_cast<CDbWinApp*>(AfxGetApp())->GetGlobalDocument());
    CRequest request(pDoc);
    const int item = request.AppendChangeItem(pCell);
    for (const auto& [app, value] : values) {
        CDV dv(DV_DOUBLE);
        dv.SetNum(value);
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(app, pCell->GetHierarchyLevel(), ENTITY_LOCATION), &dv);
    }
    ASSERT_EQ(pDoc->RequestApply(request), 1);
}

class LayoutMoves : public LayoutTools {
protected:
    static void SetUpTestSuite() { SetUpSampleWithoutLabels(); }
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutmoves", "ADMIN pw 1 1 dsn u p"); }
    // The user's settings a test changed go back to the sample's.
    void TearDown() override
    {
        CPreference::WriteSetting("SELECTED_OBJECT_COLOR", -1);
        CPreference::WriteSetting("UNPLACE_PRODUCT_UPON_DELETE", 1);
        CPreference::WriteSetting("USE_CTRLKEY_TO_COPY", 0);
        ::ClipCursor(nullptr);
        LayoutTools::TearDown();
    }

    // The press and the moves of a drag, the button still down.
    static void StartDrag(CLayout& view, CPoint from, const std::vector<CPoint>& path, UINT keys = 0)
    {
        Post(view, WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
        Settle(&view);
        for (const CPoint& p : path) {
            Post(view, WM_MOUSEMOVE, MK_LBUTTON | keys, p);
            testsupport::PumpMessages();
        }
    }
    // The same with the release at the last point.
    static void Drag(CLayout& view, CPoint from, const std::vector<CPoint>& path, UINT keys = 0)
    {
        StartDrag(view, from, path, keys);
        Post(view, WM_LBUTTONUP, keys, path.empty() ? from : path.back());
        testsupport::PumpMessages();
    }
    static CUserCommand* UndoCommand()
    {
        CCubeDoc* pDoc = static_cast<CCubeDoc*>(AfxGetApp() ? dynamic_cast<CDbWinApp*>(AfxGetApp())->GetGlobalDocument() : nullptr);
        return pDoc && pDoc->GetHistory() ? pDoc->GetHistory()->GetUndoCommand() : nullptr;
    }
    // An aisle from the catalogue's list, drawn with GDI at a fixed size.
    CLayout* OpenAisle(const char* code)
    {
        CLayout* pLayout = OpenFromCatalogue(5, code, IDYES);
        if (!pLayout)
            return nullptr;
        Size(*pLayout, 720, 540);
        pLayout->Refresh();
        testsupport::PumpMessages();
        return pLayout;
    }
    static std::vector<std::string> UnitNames(CUserCommand* pCommand)
    {
        std::vector<std::string> names;
        if (!pCommand)
            return names;
        // Units join at the head: the tail is the first applied.
        for (POSITION pos = pCommand->GetTailPosition(); pos;)
            names.push_back(static_cast<LPCTSTR>(static_cast<CUnitCommandItem*>(pCommand->GetPrev(pos))->GetName()));
        return names;
    }
    static double Field(const CCubeCell* pCell, WORD app)
    {
        double value = 0;
        pCell->GetDoubleValue(app, &value);
        return value;
    }
    // Pixels of the image inside the rectangle whose colour is the colour.
    static int CountColour(const QImage& image, const CRect& rect, QRgb colour)
    {
        int count = 0;
        for (int y = std::max(0, static_cast<int>(rect.top)); y < std::min(image.height(), static_cast<int>(rect.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(rect.left)); x < std::min(image.width(), static_cast<int>(rect.right)); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    ++count;
        return count;
    }
    static int Differences(const QImage& a, const QImage& b, const CRect& rect)
    {
        int count = 0;
        for (int y = std::max(0, static_cast<int>(rect.top)); y < std::min(a.height(), static_cast<int>(rect.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(rect.left)); x < std::min(a.width(), static_cast<int>(rect.right)); ++x)
                if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                    ++count;
        return count;
    }
    // The pixels of a 32-bit device bitmap.
    static QImage Pixels(CBitmap& bitmap)
    {
        BITMAP info{};
        bitmap.GetBitmap(&info);
        QImage image(info.bmWidth, info.bmHeight, QImage::Format_RGB32);
        std::vector<unsigned char> bits(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
        bitmap.GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
        for (int y = 0; y < info.bmHeight; ++y)
            std::memcpy(image.scanLine(y), bits.data() + static_cast<size_t>(y) * info.bmWidthBytes,
                        static_cast<size_t>(std::min(info.bmWidthBytes, info.bmWidth * 4)));
        return image;
    }
};

TEST_F(LayoutMoves, ADraggedProductMovesByTheDragAsOneUndoableMoveThatSaves)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    const VObject* pObject = products[0];
    const CCubeCell* pCell = pObject->Cell();
    const long id = pCell->GetLongValue(1);
    const CPoint at = PointOf(*pLayout, pObject);
    const CPoint to = at + CPoint(0, -3);
    const double x = Field(pCell, 14), y = Field(pCell, 15);
    const MVector3D expected = pLayout->GetViewPort()->InterpolateMove(*pCell, at, to);
    ASSERT_GT(std::fabs(expected.y), 0.001) << "three pixels are a move";

    Drag(*pLayout, at, {at + CPoint(0, -1), at + CPoint(0, -2), to});
    EXPECT_EQ(pLayout->m_pToolState->m_State, TOOL_SELECTING);
    EXPECT_EQ(pLayout->GetMoveObj(), nullptr);
    CUserCommand* pCommand = UndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "Move");
    EXPECT_EQ(UnitNames(pCommand), std::vector<std::string>{"MoveObject"});
    EXPECT_EQ(static_cast<CUnitCommandItem*>(pCommand->GetHead())->GetMoveFlag(), 1) << "recorded with the unit";
    EXPECT_NEAR(Field(pCell, 14), x + expected.x, 1e-4);
    EXPECT_NEAR(Field(pCell, 15), y + expected.y, 1e-4);
    CLayoutShell* pShell = CLayoutShell::FromApp();
    EXPECT_EQ(pShell->BulkChangeFlag(), 0) << "down again after the hint";

    // Saved and read back: the row holds the new place.
    testsupport::MessageBoxScript boxes;
    m_pMain->SendMessage(WM_COMMAND, kFileSave);
    const std::string stored =
        s_sample->QueryValue("SELECT y_coord FROM tsydata.lv10loc WHERE lv10loc_id = " + std::to_string(id));
    EXPECT_NEAR(std::stod(stored), y + expected.y, 1e-4);
}

// With the physical rules on, products dragged up onto the next shelf one after another are
// put on that shelf, standing on it; after Save their rows name it.
TEST_F(LayoutMoves, WithPhysicalRulesAProductDraggedOntoAnotherShelfTakesItAsParent)
{
    const BOOL physical = CAppOptions::PhysicalOn();
    CAppOptions::SetPhysical(TRUE);
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    auto shelves = ObjectsAt(*pLayout, HL_SUBFIXTURE);
    ASSERT_GE(shelves.size(), 3u);
    // Lowest first: the window's y grows downwards.
    std::sort(shelves.begin(), shelves.end(), [&](const VObject* a, const VObject* b) {
        return WindowRectOf(*pLayout, a).top > WindowRectOf(*pLayout, b).top;
    });
    const CCubeCell* pLower = shelves[0]->Cell();
    const CCubeCell* pUpper = shelves[1]->Cell();
    std::vector<const VObject*> moved;
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_PRODUCT))
        if (pObject->Cell()->GetParent() == pLower)
            moved.push_back(pObject);
    ASSERT_FALSE(moved.empty()) << "products on the lowest shelf";
    const int lift = WindowRectOf(*pLayout, shelves[0]).top - WindowRectOf(*pLayout, shelves[1]).top + 2;
    std::vector<long> ids;
    for (const VObject* pObject : moved) {
        const CCubeCell* pCell = pObject->Cell();
        ids.push_back(pCell->GetLongValue(1));
        const CPoint at = WindowRectOf(*pLayout, pObject).CenterPoint();
        Drag(*pLayout, at, {at + CPoint(0, -1), at + CPoint(0, -lift / 2), at + CPoint(0, -lift)});
        EXPECT_EQ(pCell->GetParent(), pUpper) << ids.back() << ": on the upper shelf";
        EXPECT_NEAR(Field(pCell, 15), pUpper->GetPObject()->GetHeight(), 1e-4) << "standing on it";
    }
    testsupport::MessageBoxScript boxes;
    m_pMain->SendMessage(WM_COMMAND, kFileSave);
    const std::string upper = std::to_string(pUpper->GetLongValue(1));
    const std::string lower = std::to_string(pLower->GetLongValue(1));
    for (long id : ids) {
        const std::string row = "FROM tsydata.lv10loc WHERE lv10loc_id = " + std::to_string(id);
        EXPECT_EQ(s_sample->QueryValue("SELECT lv9loc_id " + row), upper) << id;
        // The suite's later tests find the products on the shelf the sample has them on (they
        // stand at the same height on either).
        s_sample->Execute("UPDATE tsydata.lv10loc SET lv9loc_id = " + lower + " WHERE lv10loc_id = " + std::to_string(id));
    }
    CAppOptions::SetPhysical(physical);
}

// A product dragged along its shelf past the shelf's right end: with the physical rules on the
// planner is asked and No keeps it in its place, Yes puts it there; with them off it goes there
// and the status bar says where it stands.
TEST_F(LayoutMoves, AProductDraggedPastItsShelfsEndIsAskedForOrNamedInTheStatusBar)
{
    const BOOL physical = CAppOptions::PhysicalOn();
    struct Case {
        const char* what;
        BOOL physical;
        int answer;  // 0: no question
        bool moves;
    };
    const Case cases[] = {{"rules off", FALSE, 0, true},
                          {"rules on, No", TRUE, IDNO, false},
                          {"rules on, Yes", TRUE, IDYES, true}};
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // A wide window, which shows room past the shelves' ends.
    Size(*pLayout, 1400, 400);
    pLayout->Refresh();
    testsupport::PumpMessages();
    for (const Case& c : cases) {
        CAppOptions::SetPhysical(c.physical);
        ASSERT_NE(pLayout->GetStatusBar(), nullptr);
        pLayout->GetStatusBar()->SetPaneText(0, "");
        // The narrower product nearest the right end of its shelf.
        const VObject* pObject = nullptr;
        const VObject* pShelfObject = nullptr;
        for (const VObject* pCandidate : ObjectsAt(*pLayout, HL_PRODUCT)) {
            const VObject* pHolder = nullptr;
            for (const VObject* pShelfCandidate : ObjectsAt(*pLayout, HL_SUBFIXTURE))
                if (pShelfCandidate->Cell() == pCandidate->Cell()->GetParent())
                    pHolder = pShelfCandidate;
            if (!pHolder || WindowRectOf(*pLayout, pCandidate).Width() * 2 > WindowRectOf(*pLayout, pHolder).Width())
                continue;
            if (!pObject || WindowRectOf(*pLayout, pCandidate).right > WindowRectOf(*pLayout, pObject).right) {
                pObject = pCandidate;
                pShelfObject = pHolder;
            }
        }
        ASSERT_NE(pObject, nullptr) << "a product on a shelf, narrower than half of it";
        const CCubeCell* pCell = pObject->Cell();
        const CCubeCell* pShelf = pShelfObject->Cell();
        const CRect product = WindowRectOf(*pLayout, pObject);
        const CRect shelf = WindowRectOf(*pLayout, pShelfObject);
        const CPoint at = PointOf(*pLayout, pObject);
        // Its left edge a whole product's width past the shelf's end.
        const CPoint to(at.x + (shelf.right - product.left) + product.Width(), at.y);
        CRect client;
        pLayout->GetClientRect(&client);
        ASSERT_LT(to.x, client.right - 10) << "the drop point is in the window";
        const double x = Field(pCell, 14), w = Field(pCell, 17);
        CUserCommand* pBefore = UndoCommand();
        {
            testsupport::MessageBoxScript boxes;
            if (c.answer)
                boxes.Expect("would stand past the end of its shelf", c.answer);
            Drag(*pLayout, at, {at + CPoint(2, 0), CPoint((at.x + to.x) / 2, at.y), to});
            EXPECT_EQ(boxes.Seen().size(), c.answer ? 1u : 0u) << c.what;
        }
        EXPECT_EQ(pCell->GetParent(), pShelf) << c.what << ": on its shelf";
        if (c.moves) {
            EXPECT_GT(Field(pCell, 14) + w, Field(pShelf, 17)) << c.what << ": past the end";
            ASSERT_NE(UndoCommand(), pBefore) << c.what;
            EXPECT_EQ(std::string(UndoCommand()->GetName()), "Move") << c.what;
        } else {
            EXPECT_DOUBLE_EQ(Field(pCell, 14), x) << c.what << ": in its place";
            EXPECT_EQ(UndoCommand(), pBefore) << c.what << ": nothing to undo";
        }
        const CString prompt = pLayout->GetStatusBar()->GetPaneText(0);
        EXPECT_EQ(prompt == "The product stands past the end of its shelf.", !c.physical)
            << c.what << ": " << static_cast<LPCTSTR>(prompt);
        if (c.moves) {
            pLayout->SendMessage(WM_COMMAND, kEditUndo);
            testsupport::PumpMessages();
            EXPECT_NEAR(Field(pCell, 14), x, 1e-6) << c.what << ": undone";
        }
    }
    CAppOptions::SetPhysical(physical);
}

TEST_F(LayoutMoves, ADragOfOnePixelMovesNothingAndUndoPutsAMoveBack)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const VObject* pObject = ObjectsAt(*pLayout, HL_PRODUCT)[1];
    const CCubeCell* pCell = pObject->Cell();
    const CPoint at = PointOf(*pLayout, pObject);
    const double y = Field(pCell, 15);
    CUserCommand* pBefore = UndoCommand();
    Drag(*pLayout, at, {at + CPoint(1, 0), at + CPoint(1, -1)});
    EXPECT_EQ(UndoCommand(), pBefore) << "no command";
    EXPECT_DOUBLE_EQ(Field(pCell, 15), y);

    Drag(*pLayout, at, {at + CPoint(0, -2), at + CPoint(0, -4)});
    ASSERT_NE(Field(pCell, 15), y);
    pLayout->SendMessage(WM_COMMAND, kEditUndo);
    testsupport::PumpMessages();
    EXPECT_NEAR(Field(pCell, 15), y, 1e-6);
}

// The selected products in red: the picture of a selection, drawn in the selected colour, is
// told from the layout by its pixels.
const QRgb kSelectedRed = qRgb(255, 0, 0);

TEST_F(LayoutMoves, ThePictureFollowsTheMouseLeavesNoTraceAndShowsTheLayoutThroughItsWhite)
{
    CPreference::WriteSetting("SELECTED_OBJECT_COLOR", static_cast<int>(RGB(255, 0, 0)));
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Zoomed out to half: room beside the layout for the picture.
    pLayout->Zoom(-0.5f, CPoint(0, 0));
    testsupport::PumpMessages();
    // Two products on two shelves: the picture's rectangle holds white between them. Taken in
    // the order of their ids, not of the rows, which a save by an earlier test reorders.
    auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    std::sort(products.begin(), products.end(), [](const VObject* l, const VObject* r) {
        return l->Cell()->GetLongValue(1) < r->Cell()->GetLongValue(1);
    });
    const VObject* a = products[0];
    const VObject* b = nullptr;
    for (const VObject* p : products)
        if (p->Cell()->GetParent() != a->Cell()->GetParent() && WindowRectOf(*pLayout, p).left < WindowRectOf(*pLayout, a).right &&
            WindowRectOf(*pLayout, p).right > WindowRectOf(*pLayout, a).left) {
            b = p;
            break;
        }
    ASSERT_NE(b, nullptr) << "a product above or below the first";
    const CPoint at = PointOf(*pLayout, a);
    const QImage unselected = ScreenNow(*pLayout);
    Click(*pLayout, at);
    Click(*pLayout, PointOf(*pLayout, b), MK_CONTROL);
    ASSERT_EQ(Selection(*pLayout).size(), 2u);
    const QImage before = ScreenNow(*pLayout);
    StartDrag(*pLayout, at, {at + CPoint(1, 0)});
    CMoveObj* pMove = pLayout->GetMoveObj();
    ASSERT_NE(pMove, nullptr);
    const CRect origin = pMove->m_OrigRect;
    const CRect rectA = WindowRectOf(*pLayout, a), rectB = WindowRectOf(*pLayout, b);
    CRect both;
    both.UnionRect(&rectA, &rectB);
    EXPECT_LE(std::abs(origin.left - both.left) + std::abs(origin.right - both.right), 4) << "the selection's extent";
    const int red = CountColour(before, origin, kSelectedRed);
    ASSERT_GT(red, 100) << "the selected products at their place";
    EXPECT_LT(Differences(ScreenNow(*pLayout), before, origin), red / 10) << "the picture stands in place";

    // Far to the right: the products' place shows the layout without them, the picture
    // their red, and through its white the layout under it.
    CRect client;
    pLayout->GetClientRect(&client);
    const int shift = client.right - origin.right - 2;
    ASSERT_GT(shift, origin.Width()) << "room beside the layout";
    const CPoint far(at.x + shift, at.y);
    Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON, far);
    testsupport::PumpMessages();
    const QImage away = ScreenNow(*pLayout);
    away.save(QDir::temp().filePath("planlayout_move_picture.png"));
    EXPECT_EQ(CountColour(away, origin, kSelectedRed), 0) << "a move hides the objects at their place";
    CRect moved = origin;
    moved.OffsetRect(shift, 0);
    EXPECT_EQ(pMove->m_Rect, moved);
    EXPECT_GT(CountColour(away, moved, kSelectedRed), red * 9 / 10) << "the picture where the mouse is";
    int through = 0, differing = 0;
    for (int y = moved.top; y < moved.bottom; ++y)
        for (int x = moved.left; x < moved.right; ++x) {
            if ((away.pixel(x, y) & 0xFFFFFF) == (kSelectedRed & 0xFFFFFF))
                continue;
            ++through;
            if ((away.pixel(x, y) & 0xFFFFFF) != (before.pixel(x, y) & 0xFFFFFF))
                ++differing;
        }
    EXPECT_GT(through, 50) << "white between the products";
    EXPECT_EQ(differing, 0) << "the layout shows through the picture's white";

    // Back over its place and away again: nothing of the picture stays behind.
    for (const CPoint p : {at + CPoint(3, 2), at + CPoint(origin.Width() / 2, 0), at + CPoint(-5, 1), far})
        Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON, p);
    testsupport::PumpMessages();
    EXPECT_EQ(Differences(ScreenNow(*pLayout), away, client), 0) << "the same screen as before";
    Post(*pLayout, WM_CHAR, VK_ESCAPE, 0);
    testsupport::PumpMessages();
    EXPECT_EQ(pLayout->GetMoveObj(), nullptr) << "Escape after a drag drops it";
    const QImage after = ScreenNow(*pLayout);
    // Back to selecting, the selection cleared: the products show again, unselected.
    EXPECT_EQ(pLayout->m_pToolState->m_State, TOOL_SELECTING);
    EXPECT_EQ(Differences(after, unselected, client), 0) << "the layout as before the drag";
    ::ReleaseCapture();
}

TEST_F(LayoutMoves, ACopyLeavesTheObjectsInPlaceAndShiftSwapsTheCursors)
{
    CPreference::WriteSetting("SELECTED_OBJECT_COLOR", static_cast<int>(RGB(255, 0, 0)));
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Zoomed out to half: room beside the layout for the picture.
    pLayout->Zoom(-0.5f, CPoint(0, 0));
    testsupport::PumpMessages();
    const VObject* pObject = ObjectsAt(*pLayout, HL_PRODUCT)[0];
    const QRgb colour = kSelectedRed;
    const CPoint at = PointOf(*pLayout, pObject);
    struct Case {
        UINT keys;
        int kind;
        UINT cursor, shifted;
    } cases[] = {{0, TOOL_MOVING, 140, 455}, {MK_CONTROL, TOOL_COPYING, 410, 456}};
    for (const Case& c : cases) {
        m_pMain->SetAttachType(1);
        StartDrag(*pLayout, at, {at + CPoint(0, 1)}, c.keys);
        ASSERT_EQ(pLayout->m_pToolState->m_State, c.kind);
        CMoveObj* pMove = pLayout->GetMoveObj();
        ASSERT_NE(pMove, nullptr);
        const CRect origin = pMove->m_OrigRect;
        CRect client;
        pLayout->GetClientRect(&client);
        const CPoint far(at.x + client.right - origin.right - 2, at.y);
        Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON | c.keys, far);
        testsupport::PumpMessages();
        const int left = CountColour(ScreenNow(*pLayout), origin, colour);
        if (c.kind == TOOL_COPYING)
            EXPECT_GT(left, 20) << "a copy keeps the objects";
        else
            EXPECT_LT(left, 5) << "a move hides them";
        EXPECT_EQ(::GetCursor(), ProgramCursor(c.cursor));
        pLayout->SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
        EXPECT_EQ(::GetCursor(), ProgramCursor(c.shifted)) << "Shift shows the other attach kind";
        pLayout->SendMessage(WM_KEYUP, VK_SHIFT, 0);
        EXPECT_EQ(::GetCursor(), ProgramCursor(c.cursor));
        // Escape within a pixel of the press keeps the picture; after a drag it goes.
        Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON | c.keys, at);
        testsupport::PumpMessages();
        Post(*pLayout, WM_CHAR, VK_ESCAPE, 0);
        testsupport::PumpMessages();
        EXPECT_NE(pLayout->GetMoveObj(), nullptr) << "kept within a pixel";
        EXPECT_EQ(pLayout->m_pToolState->m_State, TOOL_SELECTING);
        pLayout->DeleteMoveObj();
        ::ReleaseCapture();
        pLayout->Invalidate();
        pLayout->UpdateWindow();
    }
}

TEST_F(LayoutMoves, ACtrlDragCopiesTheProductAsOneCopyCommand)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    const VObject* pObject = products[0];
    const CCubeCell* pParent = static_cast<const CCubeCell*>(pObject->Cell()->GetParent());
    const int children = pParent->GetNumChildren();
    const CPoint at = PointOf(*pLayout, pObject);
    Drag(*pLayout, at, {at + CPoint(0, -2), at + CPoint(0, -4)}, MK_CONTROL);
    CUserCommand* pCommand = UndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "Copy");
    EXPECT_EQ(UnitNames(pCommand), std::vector<std::string>{"AddObject"});
    EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), products.size() + 1);
    EXPECT_TRUE(Selection(*pLayout).empty());
    EXPECT_EQ(pParent->GetNumChildren(), children + 1) << "the copy stands on the same shelf";
}

TEST_F(LayoutMoves, DeleteAsksAndUnplacesOrDeletesProductsByThePreference)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    struct Case {
        const char* what;
        int answer;
        const char* unplace;
        const char* unit;
    } cases[] = {
        {"No deletes nothing", IDNO, "1", nullptr},
        {"unplaced", IDYES, "1", "RemoveProduct"},
        {"deleted", IDYES, "0", "DeleteObject"},
    };
    for (const Case& c : cases) {
        CPreference::WriteSetting("UNPLACE_PRODUCT_UPON_DELETE", c.unplace);
        const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
        const VObject* pObject = products[0];
        const CCubeCell* pCell = pObject->Cell();
        Click(*pLayout, PointOf(*pLayout, pObject));
        ASSERT_EQ(Selection(*pLayout).size(), 1u) << c.what;
        CUserCommand* pBefore = UndoCommand();
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kDeleteQuestion, c.answer);
        pLayout->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        testsupport::PumpMessages();
        EXPECT_EQ(boxes.Seen().size(), 1u) << c.what;
        if (!c.unit) {
            EXPECT_EQ(UndoCommand(), pBefore) << c.what;
            EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), products.size()) << c.what;
            continue;
        }
        CUserCommand* pCommand = UndoCommand();
        ASSERT_NE(pCommand, nullptr) << c.what;
        EXPECT_EQ(std::string(pCommand->GetName()), "Delete") << c.what;
        EXPECT_EQ(UnitNames(pCommand), std::vector<std::string>{c.unit}) << c.what;
        EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), products.size() - 1) << c.what;
        if (std::string(c.unit) == "RemoveProduct") {
            EXPECT_EQ(pCell->GetLongValue(439), 0);
            EXPECT_EQ(pCell->GetLongValue(458), 5);
        }
    }
}

TEST_F(LayoutMoves, DeletingAFixtureDeletesItsSubFixturesFirstAndOneUndoRestoresAll)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto fixtures = ObjectsAt(*pLayout, HL_FIXTURE);
    ASSERT_FALSE(fixtures.empty());
    const VObject* pFixture = nullptr;
    CPoint point;
    for (const VObject* p : fixtures)
        if (VisiblePoint(*pLayout, p, point)) {
            pFixture = p;
            break;
        }
    ASSERT_NE(pFixture, nullptr);
    const CCubeCell* pCell = pFixture->Cell();
    int subFixtures = 0, products = 0;
    POSITION pos = nullptr;
    for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
        ++subFixtures;
        products += static_cast<int>(static_cast<CCubeCell*>(p)->GetNumChildren());
    }
    ASSERT_GT(subFixtures, 0);
    const size_t shown = pLayout->GetViewPort()->VObjects().GetSize();
    Click(*pLayout, point);
    ASSERT_EQ(Selection(*pLayout), std::vector<const VObject*>{pFixture});
    testsupport::MessageBoxScript boxes;
    boxes.Expect(kDeleteQuestion, IDYES);
    pLayout->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    testsupport::PumpMessages();
    CUserCommand* pCommand = UndoCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(std::string(pCommand->GetName()), "Delete");
    // Each sub-fixture's products one by one, the sub-fixture, then the fixture.
    EXPECT_EQ(UnitNames(pCommand).size(), static_cast<size_t>(products + subFixtures + 1));
    EXPECT_EQ(static_cast<size_t>(pLayout->GetViewPort()->VObjects().GetSize()),
              shown - static_cast<size_t>(products + subFixtures + 1));
    pLayout->SendMessage(WM_COMMAND, kEditUndo);
    testsupport::PumpMessages();
    EXPECT_EQ(static_cast<size_t>(pLayout->GetViewPort()->VObjects().GetSize()), shown) << "one undo restores all";
}

// A section deleted in an aisle's layout: one of store 1, whose assignments are approved, is
// only marked removed (78 = 1, "RemoveSection") and stays; one of store 5 loses its
// assignments in the database and is deleted.
TEST_F(LayoutMoves, ASectionWithApprovedAssignmentsIsMarkedRemovedAndAnotherIsUnassignedAndDeleted)
{
    struct Case {
        const char* aisle;
        bool kept;
    } cases[] = {{"S001-A1", true}, {"S005-A1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aisle);
        CLayout* pLayout = OpenAisle(c.aisle);
        ASSERT_NE(pLayout, nullptr);
        const auto sections = ObjectsAt(*pLayout, HL_SECTION);
        ASSERT_FALSE(sections.empty());
        const VObject* pSection = sections.front();
        const CCubeCell* pCell = pSection->Cell();
        const std::string id = std::to_string(pCell->GetLongValue(1));
        const std::string assigned = "SELECT count(*) FROM tsydata.pogmaster WHERE live_lv7loc_id = " + id;
        ASSERT_NE(s_sample->QueryValue(assigned), "0") << "the sample assigns every live section";
        // The suite's other tests find the assignments as the sample has them.
        s_sample->Execute("DROP TABLE IF EXISTS kept_assignments; CREATE TABLE kept_assignments AS SELECT * FROM"
                          " tsydata.pogmaster WHERE live_lv7loc_id = " + id);
        CSelectionManager& selection = pLayout->GetSelectObjectList();
        selection.UnselectObjects(true);
        selection.m_SelectionType = SELECTION_CELLS;
        selection.SelectObject(pSection);
        const size_t shown = static_cast<size_t>(pLayout->GetViewPort()->VObjects().GetSize());
        const auto children = pLayout->GetRootCell()->GetNumChildren();
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect(kDeleteQuestion, IDYES);
            pLayout->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
            testsupport::PumpMessages();
        }
        CUserCommand* pCommand = UndoCommand();
        ASSERT_NE(pCommand, nullptr);
        EXPECT_EQ(std::string(pCommand->GetName()), "Delete");
        const std::vector<std::string> units = UnitNames(pCommand);
        if (c.kept) {
            EXPECT_EQ(units, std::vector<std::string>{"RemoveSection"});
            EXPECT_EQ(pCell->GetLongValue(CFieldIdConv::AppField2MapField(78, HL_SECTION, ENTITY_LOCATION)), 1);
            EXPECT_EQ(pLayout->GetViewPort()->ViewObject(pCell), nullptr) << "a removed section is not drawn";
            EXPECT_NE(s_sample->QueryValue(assigned), "0") << "approved assignments stay";
        } else {
            EXPECT_TRUE(std::find(units.begin(), units.end(), "RemoveSection") == units.end());
            EXPECT_LT(static_cast<size_t>(pLayout->GetViewPort()->VObjects().GetSize()), shown) << "deleted";
            EXPECT_EQ(s_sample->QueryValue(assigned), "0") << "unassigned";
        }
        s_sample->Execute("DELETE FROM tsydata.pogmaster WHERE live_lv7loc_id = " + id +
                          "; INSERT INTO tsydata.pogmaster SELECT * FROM kept_assignments; DROP TABLE kept_assignments");
        if (c.kept) {
            pLayout->SendMessage(WM_COMMAND, kEditUndo);
            testsupport::PumpMessages();
            EXPECT_EQ(pCell->GetLongValue(CFieldIdConv::AppField2MapField(78, HL_SECTION, ENTITY_LOCATION)), 0)
                << "undone";
        } else {
            EXPECT_LT(pLayout->GetRootCell()->GetNumChildren(), children);
        }
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
}

// A section that may go is deleted outright, whether it had no assignments or only ones the
// delete takes away; Ctrl+Z brings it back into the aisle with its fixtures, drawn again, and
// a save keeps its rows.
TEST_F(LayoutMoves, UndoBringsADeletedSectionBackIntoTheAisleAndTheSaveKeepsIt)
{
    // Ctrl+Z through the main window's accelerators, as the keyboard gives it.
    if (!m_pMain->m_hAccelTable)
        m_pMain->m_hAccelTable = ::LoadAccelerators(m_strings, MAKEINTRESOURCE(2));
    ASSERT_NE(m_pMain->m_hAccelTable, nullptr);
    struct Case {
        const char* aisle;
        bool withoutAssignments;  // the test takes the sample's assignments away first
    } cases[] = {{"S001-A1", true}, {"S005-A1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aisle);
        CLayout* pLayout = OpenAisle(c.aisle);
        ASSERT_NE(pLayout, nullptr);
        // The planner works in the aisle's window: the history replays only into it.
        m_pMain->MDIActivate(pLayout->GetParentFrame());
        testsupport::ProcessPendingEvents();
        ASSERT_EQ(ActiveLayout(), pLayout);
        const auto sections = ObjectsAt(*pLayout, HL_SECTION);
        ASSERT_FALSE(sections.empty());
        const CCubeCell* pCell = sections.front()->Cell();
        const long id = pCell->GetLongValue(1);
        const std::string key = std::to_string(id);
        // The suite's other tests find the assignments as the sample has them.
        s_sample->Execute("DROP TABLE IF EXISTS kept_assignments; CREATE TABLE kept_assignments AS SELECT * FROM"
                          " tsydata.pogmaster WHERE live_lv7loc_id = " + key);
        if (c.withoutAssignments)
            s_sample->Execute("DELETE FROM tsydata.pogmaster WHERE live_lv7loc_id = " + key);
        const std::string rows = "SELECT (SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_id = " + key +
                                 ") || ' ' || (SELECT count(*) FROM tsydata.lv8loc WHERE lv7loc_id = " + key + ")";
        const std::string stored = s_sample->QueryValue(rows);
        ASSERT_NE(stored.substr(0, 2), "0 ");
        const auto children = pLayout->GetRootCell()->GetNumChildren();
        const auto fixtures = pCell->GetNumChildren();
        const auto* pParent = pCell->GetParent();
        CSelectionManager& selection = pLayout->GetSelectObjectList();
        selection.UnselectObjects(true);
        selection.m_SelectionType = SELECTION_CELLS;
        selection.SelectObject(sections.front());
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect(kDeleteQuestion, IDYES);
            pLayout->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
            testsupport::PumpMessages();
        }
        ASSERT_EQ(pLayout->GetRootCell()->GetNumChildren(), children - 1) << "deleted, not marked";
        ASSERT_NE(UndoCommand(), nullptr);
        EXPECT_EQ(std::string(UndoCommand()->GetName()), "Delete");

        pLayout->SetFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, "\x1a");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::sendEvent(AfxGetClientWidget(pLayout->m_hWnd), &press);
        QCoreApplication::sendEvent(AfxGetClientWidget(pLayout->m_hWnd), &release);
        testsupport::PumpMessages();
        ASSERT_EQ(pLayout->GetRootCell()->GetNumChildren(), children) << "back in the document";
        const CCubeCell* pBack = nullptr;
        for (const VObject* pObject : ObjectsAt(*pLayout, HL_SECTION))
            if (pObject->Cell() && pObject->Cell()->GetLongValue(1) == id)
                pBack = pObject->Cell();
        ASSERT_NE(pBack, nullptr) << "drawn in the aisle again";
        EXPECT_EQ(pBack->GetParent(), pParent);
        EXPECT_EQ(pBack->GetNumChildren(), fixtures) << "with its fixtures";
        m_pMain->SendMessage(WM_COMMAND, kFileSave);
        testsupport::PumpMessages();
        EXPECT_EQ(s_sample->QueryValue(rows), stored) << "the section's and its fixtures' rows stay";
        s_sample->Execute("DELETE FROM tsydata.pogmaster WHERE live_lv7loc_id = " + key +
                          "; INSERT INTO tsydata.pogmaster SELECT * FROM kept_assignments; DROP TABLE kept_assignments");
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
}

TEST_F(LayoutMoves, DeletingOnlyTheRootDoesNothing)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    selection.SelectObject(pLayout->GetViewPort()->Root());
    selection.m_SelectionType = SELECTION_CELLS;
    CUserCommand* pBefore = UndoCommand();
    testsupport::MessageBoxScript boxes;
    pLayout->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_TRUE(boxes.Seen().empty()) << "not even asked";
    EXPECT_EQ(UndoCommand(), pBefore);
}

// A hook deleted with the product hanging on it (the delete hands the product up to the
// pegboard's fixture) comes back on Ctrl+Z alone, as the parent peg of its collection, with the
// product on it again: in the view and, after Save, in the product's row.
TEST_F(LayoutMoves, UndoingAHooksDeleteHangsItsProductOnItAgain)
{
    CLayout* pLayout = OpenGdi(90005);
    ASSERT_NE(pLayout, nullptr);
    const VObject* pHookObject = nullptr;
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_SUBFIXTURE))
        if (!pHookObject && pObject->Cell()->GetLongValue(25) == 6 && pObject->Cell()->GetNumChildren() == 1)
            pHookObject = pObject;
    ASSERT_NE(pHookObject, nullptr) << "a hook with its product";
    const CCubeCell* pHook = pHookObject->Cell();
    POSITION pos = nullptr;
    const auto* pProduct = dynamic_cast<const CCubeCell*>(pHook->GetFirstChild(pos));
    ASSERT_NE(pProduct, nullptr);
    const auto* pFixture = pHook->GetParent();
    const std::string hookId = std::to_string(pHook->GetLongValue(1));
    const std::string row =
        "SELECT coalesce(lv9loc_id::text, '-') FROM tsydata.lv10loc WHERE lv10loc_id = " + std::to_string(pProduct->GetLongValue(1));
    ASSERT_EQ(s_sample->QueryValue(row), hookId);

    CSelectionManager& selection = pLayout->GetSelectObjectList();
    selection.UnselectObjects(true);
    selection.m_SelectionType = SELECTION_CELLS;
    selection.SelectObject(pHookObject);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kDeleteQuestion, IDYES);
        pLayout->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        testsupport::PumpMessages();
    }
    ASSERT_EQ(pLayout->GetViewPort()->ViewObject(pHook), nullptr) << "deleted";
    ASSERT_NE(UndoCommand(), nullptr);
    EXPECT_EQ(std::string(UndoCommand()->GetName()), "Delete");

    pLayout->SendMessage(WM_COMMAND, kEditUndo);
    testsupport::PumpMessages();
    EXPECT_EQ(pHook->GetCellState(), CELL_UNCHANGED);
    EXPECT_EQ(pHook->GetParent(), pFixture);
    EXPECT_NE(pLayout->GetViewPort()->ViewObject(pHook), nullptr) << "the hook drawn again";
    EXPECT_EQ(pProduct->GetParent(), pHook) << "its product on it again";
    EXPECT_NE(pLayout->GetViewPort()->ViewObject(pProduct), nullptr) << "and drawn";
    m_pMain->SendMessage(WM_COMMAND, kFileSave);
    testsupport::PumpMessages();
    EXPECT_EQ(s_sample->QueryValue(row), hookId) << "the product's row names its hook";
    EXPECT_EQ(s_sample->QueryValue("SELECT count(*) FROM tsydata.lv9loc WHERE lv9loc_id = " + hookId), "1");
}

TEST_F(LayoutMoves, TheClippedCursorStaysInsideItsRectangle)
{
    const RECT box{100, 120, 200, 220};
    ASSERT_TRUE(::ClipCursor(&box));
    ::SetCursorPos(20, 500);
    POINT p{};
    ::GetCursorPos(&p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 219);
    ::ClipCursor(nullptr);
    ::SetCursorPos(20, 500);
    ::GetCursorPos(&p);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 500);
}

// With USE_CTRLKEY_TO_COPY a drag held just below a zoomed view scrolls it on the view's timer
// (GDI: by lines; the scene: by translating it): the picture stays under the pointer, the place
// of origin follows the content, and the release drops the product where the picture is.
TEST_F(LayoutMoves, AtTheEdgeOfAZoomedViewTheTimerScrollsAndThePictureKeepsInStep)
{
    CPreference::WriteSetting("SELECTED_OBJECT_COLOR", static_cast<int>(RGB(255, 0, 0)));
    CPreference::WriteSetting("USE_CTRLKEY_TO_COPY", 1);
    for (const bool scene : {false, true}) {
        SCOPED_TRACE(scene ? "scene" : "GDI");
        CLayout* pLayout = scene ? OpenPlanogramAnswering(layouttest::kCereal, IDNO) : OpenGdi(layouttest::kCereal);
        ASSERT_NE(pLayout, nullptr);
        ASSERT_EQ(pLayout->UsingTalu(), scene ? 1 : 0);
        pLayout->Zoom(1.0f, CPoint(0, 0));
        pLayout->UpdateWindow();
        testsupport::PumpMessages();
        ASSERT_TRUE(pLayout->IsZoomed());
        CRect client;
        pLayout->GetClientRect(&client);
        // The product nearest the middle of the view, the first by id of equals.
        auto products = ObjectsAt(*pLayout, HL_PRODUCT);
        std::sort(products.begin(), products.end(), [](const VObject* l, const VObject* r) {
            return l->Cell()->GetLongValue(1) < r->Cell()->GetLongValue(1);
        });
        const VObject* pObject = nullptr;
        long best = 0;
        for (const VObject* p : products) {
            const CPoint c = WindowRectOf(*pLayout, p).CenterPoint();
            const long d = std::labs(c.x - client.CenterPoint().x) + std::labs(c.y - client.CenterPoint().y);
            if (!pObject || d < best) {
                pObject = p;
                best = d;
            }
        }
        ASSERT_NE(pObject, nullptr);
        const CCubeCell* pCell = pObject->Cell();
        const CPoint at = PointOf(*pLayout, pObject);
        StartDrag(*pLayout, at, {at + CPoint(0, 1)});
        CMoveObj* pMove = pLayout->GetMoveObj();
        ASSERT_NE(pMove, nullptr);
        const CRect origin = pMove->m_OrigRect;
        // Where the picture's place of origin stands from the product's window rectangle (a
        // pixel around it, and the sheared front view's depth shift in the scene).
        const CPoint gap = origin.TopLeft() - WindowRectOf(*pLayout, pObject).TopLeft();
        const double x0 = pLayout->GetViewPort()->GetXOffset(), y0 = pLayout->GetViewPort()->GetYOffset();

        // Held at the bottom edge (the cursor is clipped 2 pixels outside): the timer starts.
        const CPoint edge(at.x, client.bottom + 1);
        CPoint screen = edge;
        pLayout->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // The clock starts before the move that starts the timer, so a busy machine's time
        // between the two cannot shorten the delay measured.
        QElapsedTimer waited;
        waited.start();
        Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON, edge);
        testsupport::PumpMessages();
        ASSERT_NE(pLayout->GetAutoScrollTimer(), 0u) << "the timer runs";
        while (pLayout->GetViewPort()->GetYOffset() == y0 && waited.elapsed() < 5000) {
            testsupport::PumpMessages();
            QThread::msleep(5);
        }
        ASSERT_NE(pLayout->GetViewPort()->GetYOffset(), y0) << "the view scrolled";
        EXPECT_GE(waited.elapsed(), 400) << "after the first delay";
        // Back inside: the next tick finds nothing to scroll and the timer stops.
        const CPoint inside(at.x, client.bottom - 4);
        screen = inside;
        pLayout->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON, inside);
        waited.restart();
        while (pLayout->GetAutoScrollTimer() && waited.elapsed() < 3000) {
            testsupport::PumpMessages();
            QThread::msleep(5);
        }
        EXPECT_EQ(pLayout->GetAutoScrollTimer(), 0u);
        testsupport::PumpMessages();

        // The content moved by the offsets' change; the place of origin moved with it.
        const int dx = MRoundOff(pLayout->GetViewPort()->GetXOffset() - x0);
        const int dy = MRoundOff(pLayout->GetViewPort()->GetYOffset() - y0);
        ASSERT_NE(dy, 0);
        CRect followed = origin;
        followed.OffsetRect(dx, dy);
        EXPECT_LE(std::abs(pMove->m_OrigRect.top - followed.top) + std::abs(pMove->m_OrigRect.left - followed.left), 1);
        const CPoint now = WindowRectOf(*pLayout, pObject).TopLeft() + gap;
        EXPECT_LE(std::abs(now.y - followed.top) + std::abs(now.x - followed.left), 2)
            << "the product's place in the scrolled view";
        EXPECT_EQ(pMove->m_StartPoint, at + CPoint(dx, dy)) << "the press point with it";
        // The picture stays under the pointer: the screen there shows the picture's drawn
        // pixels, as far as the client area goes.
        const CRect picture = pMove->m_Rect;
        EXPECT_EQ(picture.TopLeft() - origin.TopLeft(), inside - at);
        const QImage image = Pixels(*pMove->m_pImage);
        const QImage shown = ScreenNow(*pLayout);
        int drawn = 0, matching = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QPoint on(picture.left + x, picture.top + y);
                if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF || !shown.rect().contains(on))
                    continue;
                ++drawn;
                matching += (shown.pixel(on) & 0xFFFFFF) == (image.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
            }
        EXPECT_GT(drawn, 50);
        EXPECT_GT(matching, drawn * 9 / 10) << "the picture where the pointer is";

        Post(*pLayout, WM_LBUTTONUP, 0, inside);
        testsupport::PumpMessages();
        ASSERT_NE(UndoCommand(), nullptr);
        EXPECT_EQ(std::string(UndoCommand()->GetName()), "Move");
        if (!scene) {
            // Dropped on a shelf: the product stands where its picture was.
            pLayout->UpdateWindow();
            testsupport::PumpMessages();
            const CPoint landed = WindowRectOf(*pLayout, pLayout->GetViewPort()->ViewObject(pCell)).TopLeft() + gap;
            EXPECT_LE(std::abs(landed.y - picture.top) + std::abs(landed.x - picture.left), 3)
                << "landed " << landed.x << "," << landed.y << " picture " << picture.left << "," << picture.top;
        }
        ::ClipCursor(nullptr);
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
}


class LayoutNudges : public LayoutMoves {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutnudges", "ADMIN pw 1 1 dsn u p"); }
    void TearDown() override
    {
        CAppOptions::SetAdjustment(FALSE);
        CPreference::WriteSetting("PEG_ROW_COL_NUMBERING_BASE", "1");
        LayoutMoves::TearDown();
    }
    // Ctrl with the arrow key on the one selected product, as the planner presses them.
    void Nudge(CLayout& view, UINT key)
    {
        HoldKeys(view, Qt::ControlModifier);
        view.SendMessage(WM_KEYDOWN, key, 0);
        testsupport::PumpMessages();
        HoldKeys(view, Qt::NoModifier);
    }
    // The product selected by a click; its cell.
    const CCubeCell* SelectProduct(CLayout& view, const VObject* pObject)
    {
        Click(view, PointOf(view, pObject));
        EXPECT_EQ(Selection(view), std::vector<const VObject*>{pObject});
        return pObject->Cell();
    }
};

TEST_F(LayoutNudges, APegStepsByTheBoardsHolesAndNotPastItsLastColumn)
{
    CLayout* pLayout = OpenGdi(90005);  // POG-BAT-4, products on peg hooks (type 6)
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(pLayout->IsFrontView());
    const VObject* pObject = ObjectsAt(*pLayout, HL_PRODUCT)[0];
    const CCubeCell* pProduct = pObject->Cell();
    const auto* pPeg = static_cast<const CCubeCell*>(pProduct->GetParent());
    const auto* pBoard = static_cast<const CCubeCell*>(pPeg->GetParent());
    ASSERT_EQ(pPeg->GetLongValue(25), 6);
    // Without hole spacings the board has no columns: nothing moves.
    ASSERT_EQ(pBoard->GetDoubleValue(40), 0.0);
    SelectProduct(*pLayout, pObject);
    CUserCommand* pBefore = UndoCommand();
    Nudge(*pLayout, VK_RIGHT);
    EXPECT_EQ(UndoCommand(), pBefore) << "a board without spacing";

    // A board 1.2192 m wide with holes 0.0254 m apart: 47 columns counted from 1, 46 from 0;
    // a hook (type 6) stops one column short of the last.
    SetFields(pBoard, {{17, 1.2192}, {18, 1.2192}, {40, 0.0254}, {41, 0.0254}});
    struct Case {
        const char* base;
        long column;
        bool moves;
    } cases[] = {{"1", 46, false}, {"1", 45, true}, {"0", 45, false}, {"0", 44, true}};
    for (const Case& c : cases) {
        CPreference::WriteSetting("PEG_ROW_COL_NUMBERING_BASE", c.base);
        SetFields(pPeg, {{48, static_cast<double>(c.column)}, {47, 10}});
        const VObject* pNow = pLayout->GetViewPort()->ViewObject(pProduct);
        ASSERT_NE(pNow, nullptr);
        SelectProduct(*pLayout, pNow);
        pBefore = UndoCommand();
        const double x = pProduct->GetDoubleValue(14);
        Nudge(*pLayout, VK_RIGHT);
        EXPECT_EQ(UndoCommand() != pBefore, c.moves) << "base " << c.base << " column " << c.column;
        if (c.moves) {
            EXPECT_EQ(std::string(UndoCommand()->GetName()), "Move");
            EXPECT_GT(pProduct->GetDoubleValue(14), x) << "to the right";
        } else {
            EXPECT_DOUBLE_EQ(pProduct->GetDoubleValue(14), x);
        }
        EXPECT_EQ(pLayout->GetMoveObj(), nullptr);
        EXPECT_EQ(m_pMain->m_nNudgeFixtureType, 0);
    }
}

TEST_F(LayoutNudges, AFreeShelfKeepsTheProductInsideAndASequencedOneNeedsANeighbour)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CAppOptions::SetAdjustment(TRUE);
    m_pMain->SetAttachType(2);
    // The shelf with two products: the left one and the right one.
    const VObject* pLeft = nullptr;
    const VObject* pRight = nullptr;
    for (const VObject* p : ObjectsAt(*pLayout, HL_PRODUCT))
        if (static_cast<const CCubeCell*>(p->Cell()->GetParent())->GetNumChildren() == 2) {
            if (!pLeft || p->Cell()->GetDoubleValue(14) < pLeft->Cell()->GetDoubleValue(14)) {
                pRight = pLeft ? pLeft : pRight;
                pLeft = p;
            } else {
                pRight = p;
            }
        }
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    const auto* pShelf = static_cast<const CCubeCell*>(pLeft->Cell()->GetParent());

    // Sticking out on the left: Ctrl+Right pulls it back to the shelf's edge, one Move.
    SetFields(pLeft->Cell(), {{14, -0.05}});
    SelectProduct(*pLayout, pLayout->GetViewPort()->ViewObject(pLeft->Cell()));
    Nudge(*pLayout, VK_RIGHT);
    ASSERT_NE(UndoCommand(), nullptr);
    EXPECT_EQ(std::string(UndoCommand()->GetName()), "Move");
    EXPECT_EQ(UnitNames(UndoCommand()), std::vector<std::string>{"MoveObject"});
    EXPECT_NEAR(pLeft->Cell()->GetDoubleValue(14), 0.0, 1e-5) << "pulled in";
    EXPECT_EQ(m_pMain->GetAttachType(), 2) << "the attach choice comes back";

    // At the right edge Ctrl+Right moves it by nothing: it stays.
    const double right = pRight->Cell()->GetDoubleValue(14);
    const double room = pShelf->GetDoubleValue(17) - right - pRight->Cell()->GetDoubleValue(17);
    SetFields(pRight->Cell(), {{14, right + room}});
    SelectProduct(*pLayout, pLayout->GetViewPort()->ViewObject(pRight->Cell()));
    Nudge(*pLayout, VK_RIGHT);
    EXPECT_NEAR(pRight->Cell()->GetDoubleValue(14), right + room, 1e-5);

    // A step to the left inside the shelf: by the keyboard movement interval.
    Nudge(*pLayout, VK_LEFT);
    EXPECT_NEAR(pRight->Cell()->GetDoubleValue(14), right + room - pLayout->GetCursorMoveIncrement(), 1e-4);
    pLayout->SendMessage(WM_COMMAND, kEditUndo);
    testsupport::PumpMessages();
    EXPECT_NEAR(pRight->Cell()->GetDoubleValue(14), right + room, 1e-5) << "each press one undo step";

    // Sequenced (field 305): the left product has no left neighbour and does not move left.
    SetFields(pShelf, {{305, 1}});
    SelectProduct(*pLayout, pLayout->GetViewPort()->ViewObject(pLeft->Cell()));
    CUserCommand* pBefore = UndoCommand();
    const double x = pLeft->Cell()->GetDoubleValue(14);
    Nudge(*pLayout, VK_LEFT);
    EXPECT_EQ(UndoCommand(), pBefore);
    EXPECT_DOUBLE_EQ(pLeft->Cell()->GetDoubleValue(14), x);
}

// --- Objects of the drawing program -----------------------------------------------------------

class LayoutMoveRefusals : public layouttools::MapChangingTools {
protected:
    const char* AppName() const override { return "oxel_layoutmoverefusals"; }
};

TEST_F(LayoutMoveRefusals, ADragWithAnObjectOfTheDrawingAmongTheSelectionIsRefused)
{
    std::vector<const VObject*> products;
    CLayout* pLayout = OpenWithADrawingProductSelected(products);
    ASSERT_NE(pLayout, nullptr);
    const VObject* a = products[0];
    const CPoint at = PointOf(*pLayout, a);
    double y = 0;
    a->Cell()->GetDoubleValue(15, &y);
    const size_t commands = UndoNames().size();
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("This is a Planmoor Plus object, you can not move or copy it", IDOK);
        Post(*pLayout, WM_LBUTTONDOWN, MK_LBUTTON, at);
        Settle(pLayout);
        for (const CPoint& p : {at + CPoint(0, -2), at + CPoint(0, -4)}) {
            Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON, p);
            testsupport::PumpMessages();
        }
        Post(*pLayout, WM_LBUTTONUP, 0, at + CPoint(0, -4));
        testsupport::PumpMessages();
    }
    EXPECT_EQ(UndoNames().size(), commands) << "nothing moved";
    double now = 0;
    a->Cell()->GetDoubleValue(15, &now);
    EXPECT_DOUBLE_EQ(now, y);
    EXPECT_TRUE(Selection(*pLayout).empty());
    EXPECT_EQ(pLayout->m_pToolState->m_State, TOOL_SELECTING);
    SetNumber(products[1]->Cell(), 90, 0);
}

}  // namespace layoutmove

