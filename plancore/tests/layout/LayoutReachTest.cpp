// Where a planner reaches the layout view's commands on the sample data set: the configured
// items of the objects' context menus (view mode, resizing), the layout bar's buttons clicked as
// a planner clicks them, the enabling of Gridlines, Set
// Preferences from a layout, and the selecting tool's keys, pointer panes and right double click.
#include "LayoutTools.h"

#include "CommandHistory.h"
#include "Cube.h"
#include "CubeDoc.h"
#include "ModelServices.h"
#include "TestEnvironment.h"
#include "Preference.h"
#include "resources/LogonIds.h"

#include "afxext.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class LayoutReach : public layouttools::LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutreach", "ADMIN pw 1 1 dsn u p"); }
    static bool Enabled(CLayout& view, UINT id, int* pCheck = nullptr)
    {
        layouttools::CCheckRecorder state(id);
        state.DoUpdate(&view, FALSE);
        if (pCheck)
            *pCheck = state.m_nCheck;
        return state.m_bEnabled != FALSE;
    }
    // A press and release of the left button in the middle of the bar's button, as the window
    // system delivers them.
    static void ClickButton(CToolBar& bar, UINT id)
    {
        const int index = bar.CommandToIndex(id);
        ASSERT_GE(index, 0) << id;
        CRect rect;
        bar.GetItemRect(index, &rect);
        QWidget* widget = AfxGetClientWidget(bar.GetSafeHwnd());
        ASSERT_NE(widget, nullptr);
        const QPointF at(rect.CenterPoint().x, rect.CenterPoint().y);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &event);
        }
        testsupport::PumpMessages();
    }
    static long Field(const CCubeCell& cell, WORD appField)
    {
        return cell.GetLongValue(appField);
    }
};

// A fixture's menu has its View Mode pop-up and Resize; a product's has neither. Frame chosen
// there records "View Mode Frame" on the fixture, and Undo takes it back.
TEST_F(LayoutReach, AFixturesMenuOffersItsViewModeAndResizing)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto fixtures = ObjectsAt(*pLayout, HL_FIXTURE);
    ASSERT_EQ(fixtures.size(), 1u);
    const CCubeCell* pFixture = fixtures[0]->Cell();
    ASSERT_EQ(Field(*pFixture, 174), 0);
    const auto menu = ChooseInContextMenu(*pLayout, PointOf(*pLayout, fixtures[0]), 33076);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu[0].text, "Edit Fixture &Data...");
    const layouttools::MenuEntry* pModes = layouttools::FindPopup(menu, "View Mode");
    ASSERT_NE(pModes, nullptr);
    ASSERT_EQ(pModes->items.size(), 3u);
    EXPECT_EQ(pModes->items[0].id, 33075u);
    EXPECT_EQ(pModes->items[0].text, "&Default");
    EXPECT_EQ(pModes->items[1].id, 33076u);
    EXPECT_EQ(pModes->items[1].text, "&Frame");
    EXPECT_EQ(pModes->items[2].id, 33077u);
    EXPECT_EQ(pModes->items[2].text, "&Block");
    const layouttools::MenuEntry* pResize = layouttools::FindEntry(menu, 603);
    ASSERT_NE(pResize, nullptr);
    EXPECT_EQ(pResize->text, "&Resize");
    EXPECT_FALSE(pResize->grayed);

    EXPECT_EQ(Field(*pFixture, 174), 2) << "Frame chosen from the menu";
    EXPECT_TRUE(pLayout->GetViewPort()->ViewObject(pFixture)->GetAttribute(VSA_WIREFRAME));
    pLayout->SendMessage(WM_COMMAND, 32940);  // Redraw
    testsupport::PumpMessages();
    ASSERT_NE(pLayout->GetViewPort()->ViewObject(pFixture), nullptr);
    EXPECT_TRUE(pLayout->GetViewPort()->ViewObject(pFixture)->GetAttribute(VSA_WIREFRAME))
        << "the fixture's own mode survives the rebuild";
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    ASSERT_NE(pDoc->GetHistory()->GetUndoCommand(), nullptr);
    EXPECT_EQ(std::string(pDoc->GetHistory()->GetUndoCommand()->GetName()), "View Mode Frame");
    pLayout->SendMessage(WM_COMMAND, 33043);  // Undo
    testsupport::PumpMessages();
    EXPECT_EQ(Field(*pFixture, 174), 0) << "undone";

    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    const auto productMenu = ChooseInContextMenu(*pLayout, PointOf(*pLayout, products[0]), 0);
    ASSERT_FALSE(productMenu.empty());
    EXPECT_EQ(layouttools::FindPopup(productMenu, "View Mode"), nullptr);
    EXPECT_EQ(layouttools::FindEntry(productMenu, 603), nullptr);
}

// The buttons stand on the layout bar with images, prompts and tips, and each click does its
// command: the standard views turn the camera, the switches turn their options, the legend
// button opens the legend only while highlighting is on.
TEST_F(LayoutReach, TheLayoutBarsButtonsTurnTheViewAndTheSwitches)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CToolBar* pBar = pLayout->GetToolBar();
    ASSERT_NE(pBar, nullptr);
    struct Button {
        UINT id;
        const char* tip;
    } buttons[] = {{32838, "Front View"}, {32782, "Side View"},        {32800, "Top View"},
                   {50048, "Notches"},    {52085, "Stack Limit Line"}, {33208, "Legend"},
                   {33129, "Geometry Dump"}};
    for (const Button& button : buttons) {
        const int index = pBar->CommandToIndex(button.id);
        ASSERT_GE(index, 0) << button.id;
        EXPECT_FALSE(pBar->GetButtonStyle(index) & TBBS_SEPARATOR) << button.id;
        UINT id = 0, style = 0;
        int image = -1;
        pBar->GetButtonInfo(index, id, style, image);
        EXPECT_GE(image, 8) << button.id << ": an image of its own after the bar's first eight";
        CString prompt;
        ASSERT_TRUE(prompt.LoadString(button.id)) << button.id;
        const std::string text = testsupport::Str(prompt);
        EXPECT_EQ(text.substr(text.find('\n') + 1), button.tip) << button.id;
    }
    EXPECT_EQ(pBar->GetItemID(3), 113u) << "the level box keeps its place";
    EXPECT_EQ(pBar->GetItemID(10), 129u) << "the view box keeps its place";

    ClickButton(*pBar, 32800);
    EXPECT_EQ(pLayout->GetViewAngle(), LAYOUT_ANGLE_TOP);
    EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraPitch(), 90);
    ClickButton(*pBar, 32782);
    EXPECT_EQ(pLayout->GetViewAngle(), LAYOUT_ANGLE_SIDE);
    EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraYaw(), -90);
    ClickButton(*pBar, 32838);
    EXPECT_EQ(pLayout->GetViewAngle(), LAYOUT_ANGLE_FRONT);
    EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraYaw(), 0);

    const BOOL notches = CAppOptions::ViewNotchesOn();
    ClickButton(*pBar, 50048);
    EXPECT_EQ(CAppOptions::ViewNotchesOn(), !notches);
    ClickButton(*pBar, 50048);
    EXPECT_EQ(CAppOptions::ViewNotchesOn(), notches);
    const BOOL stack = CAppOptions::ViewStackLimitLineOn();
    ClickButton(*pBar, 52085);
    EXPECT_EQ(CAppOptions::ViewStackLimitLineOn(), !stack);
    int check = -1;
    Enabled(*pLayout, 52085, &check);
    EXPECT_EQ(check, stack ? 0 : 1);
    ClickButton(*pBar, 52085);
    EXPECT_EQ(CAppOptions::ViewStackLimitLineOn(), stack);

    EXPECT_EQ(Enabled(*pLayout, 33208), pLayout->GetHighlighting() != 0);

    // The geometry dump writes "<cube name> 0.wrl" in the working folder.
    testsupport::TempDir folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    ClickButton(*pBar, 33129);
    std::filesystem::current_path(before);
    const CCube* pCube = CModelServices::GlobalDocument()->GetCube(pLayout->GetRootLevel());
    ASSERT_NE(pCube, nullptr);
    std::ifstream dump(folder.path() / (testsupport::Str(pCube->GetName()) + " 0.wrl"));
    std::string first;
    ASSERT_TRUE(std::getline(dump, first)) << "the dump is written";
    EXPECT_EQ(first, "#VRML V2.0 utf8");
}

// Gridlines is greyed unless the view looks straight down, where it is checked while on.
TEST_F(LayoutReach, GridlinesAreOfferedOnlyLookingStraightDown)
{
    CLayout* pFront = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pFront, nullptr);
    ASSERT_EQ(pFront->GetViewAngle(), LAYOUT_ANGLE_FRONT);
    int check = -1;
    EXPECT_FALSE(Enabled(*pFront, 32799, &check));
    EXPECT_EQ(check, 0);
    pFront->SendMessage(WM_COMMAND, 32800);
    EXPECT_TRUE(Enabled(*pFront, 32799, &check));
    EXPECT_EQ(check, pFront->GetGridLines() ? 1 : 0);
    pFront->SendMessage(WM_COMMAND, 32799);
    EXPECT_TRUE(Enabled(*pFront, 32799, &check));
    EXPECT_EQ(check, pFront->GetGridLines() ? 1 : 0);
    EXPECT_NE(pFront->GetGridLines(), 0);
    pFront->SendMessage(WM_COMMAND, 32838);
    EXPECT_FALSE(Enabled(*pFront, 32799, &check));
    EXPECT_EQ(check, 0) << "no check mark off the top view, the lines on or not";
}

// Options, Set Preferences from a layout runs the user-type editor, then the view repaints.
TEST_F(LayoutReach, SetPreferencesFromALayoutRunsTheEditor)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The logged-on administrator, as the program's logon leaves it.
    const auto user = CAppOptions::GetUser();
    CAppOptions::SetUser(1);
    int opened = 0;
    testsupport::DialogScript script;
    script.OnDialog(IDD_OPTIONSTORE_PREFS, [&](CDialog& dialog) {
        ++opened;
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    pLayout->SendMessage(WM_COMMAND, 33010);
    CAppOptions::SetUser(user);
    EXPECT_EQ(opened, 1);
}

// "+" zooms in by the zoom step around the middle, "-" out; the pointer over a product's left
// edge shows its x in the pane, in the units of the field.
TEST_F(LayoutReach, PlusAndMinusZoomAndThePaneShowsThePointersPosition)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const double fitted = pLayout->GetViewPort()->GetXScale();
    pLayout->SendMessage(WM_CHAR, '+', 1);
    EXPECT_NEAR(pLayout->GetViewPort()->GetXScale() / fitted, 1.2, 0.01);
    pLayout->SendMessage(WM_CHAR, '-', 1);
    EXPECT_NEAR(pLayout->GetViewPort()->GetXScale() / fitted, 1.2 * 0.8, 0.01);

    pLayout->Refresh();
    testsupport::PumpMessages();
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    const CCubeCell* pProduct = products[0]->Cell();
    const CRect rect = WindowRectOf(*pLayout, products[0]);
    const CPoint edge(rect.left, rect.CenterPoint().y);
    const double x = pLayout->GetViewPort()->GetRootCoordinates(edge).x;
    CStatusBar* pBar = pLayout->GetStatusBar();
    ASSERT_NE(pBar, nullptr);
    for (BOOL metric : {FALSE, TRUE}) {
        CAppOptions::SetMeasureToMetric(metric);
        pLayout->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(edge.x, edge.y));
        CString pane;
        pBar->GetPaneText(2, pane);
        CString expected;
        // Field 14 of a product is shown in metres or feet.
        expected.Format("X: %3.2f %s", metric ? x : x / 0.3048, metric ? "m." : "ft.");
        EXPECT_EQ(testsupport::Str(pane), testsupport::Str(expected)) << "metric " << metric;
        (void)pProduct;
    }
    CAppOptions::SetMeasureToMetric(FALSE);
    // Off a square angle the panes are empty.
    pLayout->GetViewPort()->SetCameraYaw(20);
    pLayout->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(edge.x, edge.y));
    CString pane;
    pBar->GetPaneText(2, pane);
    EXPECT_EQ(testsupport::Str(pane), "");
}

}  // namespace

namespace {

// A planogram whose fixtures are gone opens on its own, the root drawn: never a window
// without a viewport; opening writes nothing.
TEST_F(LayoutReach, APlanogramWithoutFixturesShowsItselfAlone)
{
    const long kLaundry = 90004;
    s_sample->Execute("UPDATE tsydata.lv8loc SET lv7loc_id = -lv7loc_id WHERE lv7loc_id = " + std::to_string(kLaundry));
    CLayout* pLayout = OpenPlanogram(kLaundry);
    s_sample->Execute("UPDATE tsydata.lv8loc SET lv7loc_id = -lv7loc_id WHERE lv7loc_id = " + std::to_string(-kLaundry));
    ASSERT_NE(pLayout, nullptr);
    ASSERT_NE(pLayout->GetViewPort(), nullptr) << "a viewport, not a blank window";
    ASSERT_NE(pLayout->GetRootCell(), nullptr);
    EXPECT_EQ(pLayout->GetRootCell()->GetLongValue(1), kLaundry);
    EXPECT_TRUE(ObjectsAt(*pLayout, HL_FIXTURE).empty());
    EXPECT_NE(pLayout->GetViewPort()->Root(), nullptr) << "the planogram itself is drawn";
    EXPECT_FALSE(pLayout->GetDocument()->IsModified());
    Shot(*pLayout, "reach_fixtureless");
}

}  // namespace
