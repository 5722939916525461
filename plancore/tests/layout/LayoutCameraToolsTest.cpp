// The camera and navigation tools on the sample planogram under the offscreen platform: the
// aim zones and their presets, the right click's steps, the zoom tools and the pan tool,
// driven by messages posted to the real window and checked by the camera, the selection, the
// scroll state and the pixels on the screen.
#include "LayoutTools.h"

#include "AimPresets.h"
#include "AimingTool.h"
#include "BrowsingTool.h"
#include "ZoomTools.h"

#include "reportpages/LayOver.h"

#include "Overlay.h"
#include "OverlayItem.h"

#include "core/Controller.h"

#include "controls/RectTracker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace layouttools {

namespace {

// Pixels that differ between two pictures of one size.
int DifferingPixels(const QImage& a, const QImage& b)
{
    // Only the area both pictures share is compared, so a null picture counts 0 differences. The
    // thresholds in the tests rely on shots taken of one window at one size.
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

// Mouse input a tracking loop reads as it runs.
void QueueMouse(CLayout& view, QEvent::Type type, CPoint at)
{
    // The events are posted, not sent: they wait in Qt's queue until the loop inside the tool's
    // press handler fetches them. The queue owns each event and deletes it after delivery.
    QWidget* widget = AfxGetClientWidget(view.GetSafeHwnd());
    const QPoint point(at.x, at.y);
    // On a release Qt's held buttons no longer include the one that went up, so it carries none. A
    // move carries the left button, as in a real drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QCoreApplication::postEvent(widget, new QMouseEvent(type, QPointF(point), QPointF(widget->mapToGlobal(point)),
                                                        Qt::LeftButton, buttons, Qt::NoModifier));
}

// A rubber band dragged from one point to another with the tool's own press handler.
void DragBand(CLayout& view, COperationTool& tool, CPoint from, CPoint to)
{
    // The move and the release must be queued before the press handler is called, because the
    // handler tracks the band inside the call. Queued afterwards, they would come too late to end
    // its loop.
    QueueMouse(view, QEvent::MouseMove, to);
    QueueMouse(view, QEvent::MouseButtonRelease, to);
    tool.OnLButtonDown(MK_LBUTTON, from);
    testsupport::PumpMessages();
}

}  // namespace

// The fixture for the aim and zoom tests. Its helpers post real messages and then pump them, so a
// test can check the camera right after a call.
class LayoutCameraTools : public LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_cameratools", "ADMIN pw 1 1 dsn u p"); }
    static CRect Client(CLayout& view)
    {
        CRect client;
        view.GetClientRect(&client);
        return client;
    }
    // The centre of an aim zone.
    static CPoint ZoneCentre(CLayout& view, int zone)
    {
        // The zone number is 3 * row + column, and the centre of column c lies at (2c + 1) / 6 of
        // the width. In a client area of 640 x 480, zone 5 is column 2, row 1: x = 640 * 5 / 6 =
        // 533, y = 480 * 3 / 6 = 240. Multiplying before dividing keeps the integer loss under one
        // pixel.
        const CRect client = Client(view);
        return CPoint(client.Width() * (2 * (zone % 3) + 1) / 6, client.Height() * (2 * (zone / 3) + 1) / 6);
    }
    static void Move(CLayout& view, CPoint point, UINT flags = 0)
    {
        // The message is posted, so it takes effect only once the queue is pumped. The flags name
        // the buttons held, none by default.
        Post(view, WM_MOUSEMOVE, flags, point);
        testsupport::PumpMessages();
    }
    static void RightClick(CLayout& view, CPoint point)
    {
        // The press carries the right button's flag and the release none. Settling afterwards lets
        // the view finish its reaction before the camera is read.
        Post(view, WM_RBUTTONDOWN, MK_RBUTTON, point);
        Post(view, WM_RBUTTONUP, 0, point);
        Settle(&view);
    }
    static float Pitch(CLayout& view) { return view.GetViewPort()->GetCameraPitch(); }
    static float Yaw(CLayout& view) { return view.GetViewPort()->GetCameraYaw(); }
};

TEST_F(LayoutCameraTools, TheZoneOfAPointIsItsColumnAndRowAtTheThirds)
{
    // The points sit on both sides of each border. With whole pixels the thirds of 640 begin at
    // 213 and 426, those of 480 at 160 and 320, and a border pixel belongs to the zone after it: x
    // = 212 is column 0, x = 213 is column 1.
    struct Case {
        CPoint point;
        int zone;
    } cases[] = {
        {{0, 0}, 0},     {{212, 0}, 0},   {{213, 0}, 1},   {{425, 10}, 1},   {{426, 10}, 2},   {{639, 0}, 2},
        {{0, 159}, 0},   {{0, 160}, 3},   {{320, 240}, 4}, {{639, 319}, 5},  {{639, 320}, 8},  {{0, 479}, 6},
        {{300, 479}, 7}, {{500, 400}, 8},
    };
    const CRect client(0, 0, 640, 480);
    for (const Case& c : cases)
        EXPECT_EQ(CAimingTool::ZoneOf(c.point, client), c.zone) << c.point.x << "," << c.point.y;
}

TEST_F(LayoutCameraTools, MovesSetTheCameraAngleAndTheCursorPointsTheZonesWay)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetCameraAngle(), 4) << "the centre at construction";
    pLayout->SendMessage(WM_COMMAND, 618);
    // The checked cast shows that the command replaced the view's tool. Later tests send the same
    // command and use a static cast.
    auto* pTool = dynamic_cast<CAimingTool*>(pLayout->m_pToolState);
    ASSERT_NE(pTool, nullptr) << "Rotate chooses the aiming tool";
    // Cursor resource ids, indexed by zone.
    const UINT cursors[] = {202, 199, 204, 194, 224, 197, 201, 198, 203};
    for (int zone : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        Move(*pLayout, ZoneCentre(*pLayout, zone));
        EXPECT_EQ(pLayout->GetCameraAngle(), zone);
        ::SetCursor(nullptr);
        // The cursor was cleared just before, so one left by the previous zone cannot pass for
        // this one. The message names the client area, where the tool chooses the cursor.
        pLayout->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pLayout->GetSafeHwnd()), HTCLIENT);
        const HCURSOR cursor = ProgramCursor(cursors[zone]);
        // This check has to come before the comparison: a missing resource would be null and would
        // equal the cleared cursor even if the tool had set nothing.
        ASSERT_NE(cursor, nullptr) << "cursor " << cursors[zone] << " is a resource of the program";
        EXPECT_EQ(::GetCursor(), cursor) << zone;
    }
    // The camera angle keeps the zone of the last move: clicks and other tools leave it.
    pLayout->SendMessage(WM_COMMAND, 601);
    // The loop ended on zone 8. With another tool chosen, a move over zone 0 must leave the stored
    // 8 alone.
    Move(*pLayout, ZoneCentre(*pLayout, 0));
    EXPECT_EQ(pLayout->GetCameraAngle(), 8);
}

TEST_F(LayoutCameraTools, ALeftClickTurnsTheCameraToTheZonesPreset)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const QImage front = Shot(*pLayout, "aim_front_before");
    pLayout->SendMessage(WM_COMMAND, 618);
    // Zone 4 comes last so that the camera ends at the front view, which the checks after the loop
    // compare with the first picture.
    for (int zone : {1, 0, 2, 3, 5, 6, 7, 8, 4}) {
        const CPoint at = ZoneCentre(*pLayout, zone);
        // The move must come before the click, since moves set the camera angle and clicks leave
        // it as it is.
        Move(*pLayout, at);
        Click(*pLayout, at);
        // Compared exactly, because the click puts the preset itself on the camera and adds
        // nothing to the previous angle.
        EXPECT_EQ(Pitch(*pLayout), kAimPresets[zone].pitch) << zone;
        EXPECT_EQ(Yaw(*pLayout), kAimPresets[zone].yaw) << zone;
        EXPECT_EQ(pLayout->GetViewDirection(), zone);
        if (zone == 1) {
            const QImage top = Shot(*pLayout, "aim_top");
            EXPECT_GT(DifferingPixels(front, top), 2000) << "the top view draws the shelves' depths";
        }
    }
    EXPECT_EQ(Pitch(*pLayout), 0.0f);
    EXPECT_EQ(Yaw(*pLayout), 0.0f);
    EXPECT_LT(DifferingPixels(front, Shot(*pLayout, "aim_front_again")), 50) << "the centre is the front view";
}

TEST_F(LayoutCameraTools, ARightClickStepsTheZonesWayAndTheCentreWalksBackToFront)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 618);
    // From the front an outer zone steps 15 per axis: the upper row pitches by -15, the lower by
    // +15, the left column yaws by +15, the right by -15. The centre steps each angle 15 against
    // its sign and may pass zero: pitch 10 becomes -5 and yaw -20 becomes -5, while -30 and 45
    // become -15 and 30. An angle of 0 stays.
    struct Case {
        int zone;
        float pitch, yaw;         // before
        float toPitch, toYaw;     // after
    } cases[] = {
        {0, 0, 0, -15, 15},  {1, 0, 0, -15, 0},  {2, 0, 0, -15, -15}, {3, 0, 0, 0, 15},
        {5, 0, 0, 0, -15},   {6, 0, 0, 15, 15},  {7, 0, 0, 15, 0},    {8, 0, 0, 15, -15},
        {4, 10, -20, -5, -5}, {4, -30, 45, -15, 30}, {4, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The start angles are written straight to the view port, so a case does not depend on
        // where the one before it ended.
        pLayout->GetViewPort()->SetCameraPitch(c.pitch);
        pLayout->GetViewPort()->SetCameraYaw(c.yaw);
        const CPoint at = ZoneCentre(*pLayout, c.zone);
        Move(*pLayout, at);
        RightClick(*pLayout, at);
        EXPECT_EQ(Pitch(*pLayout), c.toPitch) << c.zone << " from " << c.pitch << "," << c.yaw;
        EXPECT_EQ(Yaw(*pLayout), c.toYaw) << c.zone << " from " << c.pitch << "," << c.yaw;
        // The click also stores its point, from which a drag with the right button then measures
        // its first step.
        EXPECT_EQ(static_cast<CAimingTool*>(pLayout->m_pToolState)->m_RotatePoint, at);
    }
}

TEST_F(LayoutCameraTools, ARightButtonDragTurnsTheCameraFromTheRightClicksPoint)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 618);
    auto* pTool = static_cast<CAimingTool*>(pLayout->m_pToolState);
    // The front view sets both angles to 0, so the values checked below are the drag's own turn.
    pLayout->OnViewFront(0);
    pTool->m_RotatePoint = CPoint(300, 200);
    // Up 10 pixels pitches by +10, right 20 yaws by +20.
    pTool->OnMouseMove(MK_RBUTTON, CPoint(320, 190));
    EXPECT_EQ(Pitch(*pLayout), 10.0f);
    EXPECT_EQ(Yaw(*pLayout), 20.0f);
    // The stored point follows the mouse. The next move is thus measured from here; measured from
    // the first point, the turn would be added again with each message.
    EXPECT_EQ(pTool->m_RotatePoint, CPoint(320, 190));
    pTool->OnMouseMove(0, CPoint(100, 100));
    EXPECT_EQ(Pitch(*pLayout), 10.0f) << "no button, no turn";
    EXPECT_EQ(pTool->m_RotatePoint, CPoint(320, 190));
}

TEST_F(LayoutCameraTools, AimingFromTheFrontToTheTopTakesTheOverlayOffAndBackOn)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(pLayout->CanUseOverlays()) << "a planogram seen from the front";
    pLayout->OnEditLine(CPoint(120, 240), CPoint(520, 240));
    ASSERT_EQ(pLayout->GetLayOver()->GetOverlay()->GetSize(), 1);
    FOverlayItem* pLine = pLayout->GetLayOver()->GetOverlay()->GetAt(0);
    // The view port finds the drawn object by its overlay item. The same item pointer is looked up
    // in all three states, because aiming away removes the drawn object while the item stays in
    // the overlay.
    ASSERT_NE(pLayout->GetViewPort()->ViewObject(pLine), nullptr);
    pLayout->SendMessage(WM_COMMAND, 618);
    Move(*pLayout, ZoneCentre(*pLayout, 1));
    Click(*pLayout, ZoneCentre(*pLayout, 1));
    EXPECT_EQ(pLayout->ShouldDisplayOverlays(), 0) << "a planogram's overlay needs the front view";
    EXPECT_EQ(pLayout->GetViewPort()->ViewObject(pLine), nullptr) << "taken off the drawing";
    Move(*pLayout, ZoneCentre(*pLayout, 4));
    Click(*pLayout, ZoneCentre(*pLayout, 4));
    EXPECT_NE(pLayout->GetViewPort()->ViewObject(pLine), nullptr) << "put back";
    // The drawn line must not count as an unsaved change when the view is closed.
    pLayout->GetLayOver()->SetModified(0);
}

// Zooming. ---------------------------------------------------------------------------------

TEST_F(LayoutCameraTools, ZoomPointClicksAndCtrlKeypadKeysZoomAboutThePointOrTheCentre)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 604);
    auto* pTool = dynamic_cast<CZoomPointTool*>(pLayout->m_pToolState);
    ASSERT_NE(pTool, nullptr);
    // The scale of the whole layout fitted to the window is the base for the expected values
    // below.
    const double fitted = pLayout->GetViewPort()->GetXScale();
    const float step = pLayout->GetZoomStep();
    Click(*pLayout, CPoint(100, 100));
    EXPECT_NEAR(pLayout->GetViewPort()->GetXScale(), fitted * (1 + step), fitted * 1e-4);
    EXPECT_EQ(pLayout->IsZoomed(), 1);
    RightClick(*pLayout, CPoint(100, 100));
    // Zooming in and out again does not return to the fitted scale, as the factors multiply to 1 -
    // step * step. With a step of 0.1 that would be 1.1 * 0.9 = 0.99.
    EXPECT_NEAR(pLayout->GetViewPort()->GetXScale(), fitted * (1 + step) * (1 - step), fitted * 1e-4);

    struct Case {
        Qt::KeyboardModifiers keys;
        UINT key;
        double factor;  // of the scale before
    } cases[] = {
        {Qt::ControlModifier, VK_ADD, 1 + step},
        {Qt::ControlModifier, VK_SUBTRACT, 1 - step},
        {Qt::NoModifier, VK_ADD, 1},   // the plain keys are the characters' business
        {Qt::ControlModifier, VK_OEM_PLUS, 1},
    };
    for (const Case& c : cases) {
        // The modifier must be held while the key message is handled and let go right after it, or
        // the next case would start with Ctrl down. The message is sent, so it has been handled
        // when the call returns.
        HoldKeys(*pLayout, c.keys);
        const double before = pLayout->GetViewPort()->GetXScale();
        pLayout->SendMessage(WM_KEYDOWN, c.key, 1);
        HoldKeys(*pLayout, Qt::NoModifier);
        EXPECT_NEAR(pLayout->GetViewPort()->GetXScale(), before * c.factor, before * 1e-4) << c.key;
    }
}

TEST_F(LayoutCameraTools, CtrlWithTheKeypadsPlusAndMinusZoomsTheSceneGraphToo)
{
    CLayout* pLayout = OpenPlanogram(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->UsingTalu(), 1);
    ASSERT_NE(pLayout->GetController(), nullptr);
    Size(*pLayout, 700, 450);
    const QImage fitted = Shot(*pLayout, "scene_keypad_fitted");
    const float step = pLayout->GetZoomStep();
    // On the scene-graph path the zoom is kept in the controller's scale, not read from the view
    // port's as in the GDI test.
    const float scale = pLayout->GetController()->GetScale();
    // The drawn section's width along the middle row: the pixels that are not the background.
    const auto drawnWidth = [](const QImage& shot) {
        // The starting values make a row of pure background give a negative width, -1 - 700 for a
        // shot 700 wide, so an empty picture cannot pass as a larger section.
        int left = shot.width(), right = -1;
        const int y = shot.height() / 2;
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) != layouttest::kClearColour) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        return right - left;
    };
    HoldKeys(*pLayout, Qt::ControlModifier);
    pLayout->SendMessage(WM_KEYDOWN, VK_ADD, 1);
    HoldKeys(*pLayout, Qt::NoModifier);
    EXPECT_NEAR(pLayout->GetController()->GetScale(), scale * (1 + step), 1e-4);
    const QImage zoomedIn = Shot(*pLayout, "scene_keypad_in");
    // The margin of 5 pixels keeps a shift of an edge by a pixel or two from counting as a zoom.
    EXPECT_GT(drawnWidth(zoomedIn), drawnWidth(fitted) + 5) << "the section is drawn larger";
    HoldKeys(*pLayout, Qt::ControlModifier);
    pLayout->SendMessage(WM_KEYDOWN, VK_SUBTRACT, 1);
    HoldKeys(*pLayout, Qt::NoModifier);
    EXPECT_NEAR(pLayout->GetController()->GetScale(), scale * (1 + step) * (1 - step), 1e-4);
    EXPECT_LT(drawnWidth(Shot(*pLayout, "scene_keypad_out")), drawnWidth(zoomedIn) - 5) << "and smaller again";
}

TEST_F(LayoutCameraTools, ABandZoomsOnlyWhenWiderAndHigherThanSixteenPixelsDraggedDownRight)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const QImage fitted = Shot(*pLayout, "band_fitted");
    const double fittedScale = pLayout->GetViewPort()->GetXScale();
    pLayout->SendMessage(WM_COMMAND, 614);
    auto* pTool = dynamic_cast<CZoomRectTool*>(pLayout->m_pToolState);
    ASSERT_NE(pTool, nullptr);
    // The cases take the limits one at a time: exactly 16 wide, exactly 16 high, then large bands
    // dragged in the three other directions. The last is 17 x 17, just over both limits, and it
    // must stay last because it changes the scale.
    struct Case {
        CPoint from, to;
        bool zooms;
    } cases[] = {
        {{100, 100}, {116, 300}, false}, {{100, 100}, {300, 116}, false}, {{300, 300}, {100, 100}, false},
        {{100, 300}, {300, 100}, false}, {{300, 100}, {100, 300}, false}, {{100, 100}, {117, 117}, true},
    };
    for (const Case& c : cases) {
        pLayout->Refresh();
        const double before = pLayout->GetViewPort()->GetXScale();
        // The handler is called directly with its input already queued, so the whole drag is over
        // when this returns.
        DragBand(*pLayout, *pTool, c.from, c.to);
        const double after = pLayout->GetViewPort()->GetXScale();
        if (c.zooms)
            EXPECT_GT(after, before * 4) << "a band of 17 pixels fills the window";
        else
            EXPECT_EQ(after, before) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
    EXPECT_EQ(pLayout->IsZoomed(), 1);
    // A second release of the same band zooms no further.
    const double zoomed = pLayout->GetViewPort()->GetXScale();
    // The band was used up by the release inside the tracking loop, so a release that arrives
    // later finds nothing to zoom to.
    pTool->OnLButtonUp(0, CPoint(117, 117));
    EXPECT_EQ(pLayout->GetViewPort()->GetXScale(), zoomed);
    EXPECT_GT(DifferingPixels(fitted, Shot(*pLayout, "band_zoomed")), 10000);
    // The right click shows the whole layout again.
    RightClick(*pLayout, CPoint(200, 200));
    EXPECT_NEAR(pLayout->GetViewPort()->GetXScale(), fittedScale, fittedScale * 1e-6);
    EXPECT_LT(DifferingPixels(fitted, Shot(*pLayout, "band_whole")), 50);
}

TEST_F(LayoutCameraTools, ARotatedPerspectivesBandMovesAndScalesTheController)
{
    // The offsets run from the window's centre to the band's: the band 0,0 to 64,48 has its centre
    // at 32,24, so dx = 32 - 320 = -288 and dy = 24 - 240 = -216. The scale is the smaller ratio r
    // of window to band times k, here 10 * 0.8 = 8. Thirty degrees are about 0.524 radians, so
    // 0.52 keeps k at 0.8 while 0.6 and -0.6 lower it.
    struct Case {
        CRect band;
        float angle;     // the top transform's, radians
        float dx, dy, scale;
    } cases[] = {
        // Centred 320 x 240 in 640 x 480: r 2, k 0.8.
        {{160, 120, 480, 360}, 0.0f, 0, 0, 1.6f},
        {{0, 0, 64, 48}, 0.0f, -288, -216, 8.0f},
        // Far off the centre in a scene turned past 30 degrees: k 0.6.
        {{0, 0, 64, 48}, 0.6f, -288, -216, 6.0f},
        {{0, 0, 64, 48}, -0.6f, -288, -216, 6.0f},
        {{0, 0, 64, 48}, 0.52f, -288, -216, 8.0f},
        // Off in x only: k stays.
        {{0, 216, 64, 264}, 0.6f, -288, 0, 8.0f},
        // Wider than high: the smaller ratio.
        {{160, 200, 480, 280}, 0.0f, 0, 0, 1.6f},
    };
    const CRect client(0, 0, 640, 480);
    for (const Case& c : cases) {
        float dx = 0, dy = 0, scale = 0;
        ASSERT_TRUE(CZoomRectTool::ControllerZoom(c.band, client, 1.0f, c.angle, dx, dy, scale));
        EXPECT_FLOAT_EQ(dx, c.dx) << c.band.left << "," << c.band.top << " " << c.angle;
        EXPECT_FLOAT_EQ(dy, c.dy) << c.band.left << "," << c.band.top << " " << c.angle;
        EXPECT_NEAR(scale, c.scale, 1e-5) << c.band.left << "," << c.band.top << " " << c.angle;
    }
    float dx = 0, dy = 0, scale = 0;
    // A band without width has no ratio to the window, so the function returns false instead of a
    // scale.
    EXPECT_FALSE(CZoomRectTool::ControllerZoom(CRect(10, 10, 10, 50), client, 1.0f, 0, dx, dy, scale));
    // The ratio is 2 and k is 0.8, so a controller already at 2.5 goes to 2.5 * 2 * 0.8 = 4.
    ASSERT_TRUE(CZoomRectTool::ControllerZoom(CRect(160, 120, 480, 360), client, 2.5f, 0, dx, dy, scale));
    EXPECT_FLOAT_EQ(scale, 4.0f) << "the controller's scale multiplies";
}

TEST_F(LayoutCameraTools, WhileAnItemIsEditedTheLayoutOnlyBeeps)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const VObject* pProduct = ObjectsAt(*pLayout, HL_PRODUCT)[0];
    for (TOOL_STATES kind : {TOOL_BROWSE_EDIT_BROWSING, TOOL_BROWSE_EDIT}) {
        pLayout->m_pToolState->ChangeState(kind);
        ASSERT_NE(dynamic_cast<CItemBrowseEditingTool*>(pLayout->m_pToolState), nullptr) << kind;
        // A new recording for each state, as the expected list holds one round only.
        BeepRecording beeps;
        const CPoint at = PointOf(*pLayout, pProduct);
        Click(*pLayout, at);
        RightClick(*pLayout, at);
        Post(*pLayout, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        Post(*pLayout, WM_RBUTTONDBLCLK, MK_RBUTTON, at);
        testsupport::PumpMessages();
        // One beep for each of the four presses, in the order posted; the releases are silent. The
        // left click asks for sound 0, the right click and both double clicks for 0xFFFFFFFF, the
        // simple beep.
        EXPECT_EQ(g_toolBeeps, (std::vector<UINT>{0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF})) << kind;
        EXPECT_TRUE(Selection(*pLayout).empty()) << "the layout does not react";
        EXPECT_EQ(pLayout->m_pToolState->IsState(kind), 1);
        ::SetCursor(nullptr);
        pLayout->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pLayout->GetSafeHwnd()), HTCLIENT);
        EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
    }
    // The state is overwritten by hand first, so the change to selecting starts from the facings
    // state and not from an editing one.
    pLayout->m_pToolState->m_State = TOOL_FACINGS;
    pLayout->m_pToolState->ChangeState(TOOL_SELECTING);
}

TEST_F(LayoutCameraTools, APureSideAimBuildsTheDimensionLinesAgainAndOtherAimsTakeThemDown)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The side view has to come before the command, since the dimension lines tested here belong
    // to a view from the side.
    pLayout->OnViewSide();
    pLayout->OnEditDimen();
    ASSERT_NE(pLayout->GetDimensionOverlay(), nullptr);
    pLayout->SendMessage(WM_COMMAND, 618);
    // The cases run in order on one view. Zones 5 and 3 are the pure sides and keep the lines;
    // zone 4 takes them down. The second visit to zone 5 shows that aiming rebuilds only lines
    // that are still shown and does not bring back removed ones.
    struct Case {
        int zone;
        bool shown;  // after the click
    } cases[] = {{5, true}, {3, true}, {4, false}, {5, false}, {1, false}};
    for (const Case& c : cases) {
        Move(*pLayout, ZoneCentre(*pLayout, c.zone));
        Click(*pLayout, ZoneCentre(*pLayout, c.zone));
        EXPECT_EQ(pLayout->GetDimensionOverlay() != nullptr, c.shown) << c.zone;
        EXPECT_EQ(Yaw(*pLayout), kAimPresets[c.zone].yaw);
    }
    // Nothing may remain in the list of hidden objects once the lines are gone.
    EXPECT_EQ(pLayout->GetDimensionHidden().GetSize(), 0);
}

}  // namespace layouttools
