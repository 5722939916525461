// Layout views opened on the sample data set as a planner opens them (a planogram from its id,
// a store from the database catalogue), under the offscreen platform: what they show, drawn
// with GDI and through the scene graph and checked by their pixels; their titles; the
// viewport's objects, flags, page and conversions; a new view's defaults.
#include "Layout.h"
#include "LayoutTitle.h"

#include "DrillPlane.h"
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "dbviews/DbCatGridView.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Plane.h"

#include "AppOptions.h"
#include "Preference.h"

#include "MBounding.h"

#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "core/Controller.h"
#include "core/RenderAction.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "afxwin.h"
#include "print/PrintInfo.h"
#include "window/WindowRecord.h"

#include <QDir>
#include <QGuiApplication>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const long kCereal = 90001;  // POG-CER-4, the model planogram of the sample data
const QColor kClearColour(0x89, 0x8D, 0x9D);

class LayoutViews : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutviews", "ADMIN pw 1 1 dsn u p"); }
    void TearDown() override
    {
        CPreference::Cleanup();
        CloseApp();
    }

    // The planogram opened as the Planogram Manager's Open does it.
    CLayout* OpenPlanogram(long id)
    {
        m_app->LoadPlanogram(id, 0, TSWA_LAYOUT);
        testsupport::ProcessPendingEvents();
        return ActiveLayout();
    }
    // The same with Shift and Ctrl held: the view asks "Use GDI?" and takes the answer.
    CLayout* OpenPlanogramAnswering(long id, int answer)
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Use GDI?", answer);
        HoldShiftAndCtrl(true);
        CLayout* pLayout = OpenPlanogram(id);
        HoldShiftAndCtrl(false);
        return pLayout;
    }
    CLayout* ActiveLayout() const
    {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CLayout*>(pChild->GetActiveView()) : nullptr;
    }
    // The window system's modifiers as pressing and releasing the keys leaves them, the keys
    // going to the window with the focus.
    void HoldShiftAndCtrl(bool down)
    {
        m_pMain->SetFocus();
        QWidget* widget = AfxGetClientWidget(m_pMain->GetSafeHwnd());
        const Qt::KeyboardModifiers modifiers = down ? Qt::ShiftModifier | Qt::ControlModifier : Qt::NoModifier;
        // A key the window layer does not translate: only its modifiers count.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, modifiers);
        QCoreApplication::sendEvent(widget, &event);
        EXPECT_EQ((GetKeyState(VK_CONTROL) & 0x8000) != 0, down);
    }
    // The frame maximised in the main window, at a size of the test's choosing.
    void Size(CLayout& view, int width, int height)
    {
        CFrameWnd* pFrame = view.GetParentFrame();
        m_pMain->MDIRestore(pFrame);
        pFrame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
        testsupport::ProcessPendingEvents();
    }
    // What the screen shows of the view's client area after a paint.
    static QImage Shot(CLayout& view, const char* name)
    {
        view.Invalidate(TRUE);
        view.UpdateWindow();
        testsupport::ProcessPendingEvents();
        QWidget* client = AfxGetClientWidget(view.GetSafeHwnd());
        const QPoint at = client->mapTo(client->window(), QPoint(0, 0));
        QImage shot = QGuiApplication::primaryScreen()
                          ->grabWindow(client->window()->winId(), at.x(), at.y(), client->width(), client->height())
                          .toImage();
        shot.save(QDir::temp().filePath(QString("planlayout_%1.png").arg(name)));
        return shot;
    }
    static std::string Title(CLayout& view)
    {
        CString text;
        view.GetParentFrame()->GetWindowText(text);
        return static_cast<LPCTSTR>(text);
    }
    // The view objects of the level.
    static std::vector<const VObject*> ObjectsAt(CLayout& view, HL_TYPE level)
    {
        std::vector<const VObject*> objects;
        const auto& all = view.GetViewPort()->VObjects();
        for (int i = 0; i < all.GetSize(); ++i)
            if (all[i]->Cell() && all[i]->Cell() != view.GetRootCell() && all[i]->Cell()->GetHierarchyLevel() == level)
                objects.push_back(all[i]);
        return objects;
    }
    static CRect WindowRectOf(CLayout& view, const VObject* pObject)
    {
        CRect rect;
        view.WorldToWindow(view.GetViewPort()->GetBoundingRect(*pObject->Object()), rect, 0);
        rect.NormalizeRect();
        return rect;
    }
    // A point of the object's window rectangle that no object of a deeper level covers; the
    // centre when none does.
    static bool VisiblePoint(CLayout& view, const VObject* pObject, CPoint& point)
    {
        const CRect rect = WindowRectOf(view, pObject);
        const HL_TYPE level = pObject->Cell()->GetHierarchyLevel();
        std::vector<CRect> covers;
        for (HL_TYPE deeper = static_cast<HL_TYPE>(level + 1); deeper <= HL_PRODUCT;
             deeper = static_cast<HL_TYPE>(deeper + 1))
            for (const VObject* pOther : ObjectsAt(view, deeper)) {
                CRect cover = WindowRectOf(view, pOther);
                cover.InflateRect(2, 2);
                covers.push_back(cover);
            }
        const auto free = [&](CPoint p) {
            for (const CRect& cover : covers)
                if (cover.PtInRect(p))
                    return false;
            return true;
        };
        const CPoint centre = rect.CenterPoint();
        if (free(centre)) {
            point = centre;
            return true;
        }
        for (int y = rect.top + 2; y < rect.bottom - 2; y += 2)
            for (int x = rect.left + 2; x < rect.right - 2; x += 2)
                if (free(CPoint(x, y))) {
                    point = CPoint(x, y);
                    return true;
                }
        return false;
    }
    static QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};


}  // namespace

TEST_F(LayoutViews, TheModelPlanogramOpensWithItsFixturesShelvesAndProductsOneLevelEach)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetRootLevel(), HL_SECTION);
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT);
    ASSERT_NE(pLayout->GetRootCell(), nullptr);
    EXPECT_EQ(pLayout->GetRootCell()->GetLongValue(1), kCereal);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pLayout->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->m_pMainLayout, pLayout) << "the main view registers itself";
    EXPECT_EQ(pLayout->GetDrillPlaneArray()->GetSize(), 1);
    EXPECT_EQ(ObjectsAt(*pLayout, HL_FIXTURE).size(), 1u);
    EXPECT_EQ(ObjectsAt(*pLayout, HL_SUBFIXTURE).size(), 5u) << "five shelves";
    EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), 6u) << "the six products on the shelves";
    EXPECT_EQ(pLayout->GetViewPort()->GetFlag(pLayout->GetRootCell(), VSA_OUTLINE), DWORD(VSA_OUTLINE));
    EXPECT_EQ(pLayout->GetViewPort()->GetFlag(pLayout->GetRootCell(), VSA_PICKABLE), 0u);
    EXPECT_EQ(pLayout->GetDimMethod(), 1);
    EXPECT_FALSE(pLayout->GetDocument()->IsModified()) << "opening writes nothing";
}

TEST_F(LayoutViews, ANewViewStartsWithTheDefaultsOfItsClass)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetCameraAngle(), 4);
    EXPECT_EQ(pLayout->GetTipsEnabled(), 1);
    EXPECT_TRUE(pLayout->GetPrintHeaderFooter());
    EXPECT_EQ(pLayout->m_nSideViewPos, 0);
    EXPECT_EQ(pLayout->GetFontStyle(), 0) << "the oblique front view";
    EXPECT_EQ(pLayout->GetMoveInProjection(), 1);
    EXPECT_EQ(pLayout->IsZoomed(), 0);
    EXPECT_TRUE(pLayout->AllowOnPaint());
    EXPECT_EQ(pLayout->GetViewAllPOGlabels(), 0);
}

TEST_F(LayoutViews, ProjectionsTurnTheCameraAndWalkModeForcesPerspective)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    struct Case {
        int projection;
        LAYOUTANGLEMODE angle;
        float pitch;
        float yaw;
        int fontStyle;
        int move;
    } cases[] = {
        {1, LAYOUT_ANGLE_FRONT, 0, 0, 1, 0}, {2, LAYOUT_ANGLE_FRONT, 0, 0, 0, 1}, {3, LAYOUT_ANGLE_FRONT, 0, 0, 0, 1},
        {4, LAYOUT_ANGLE_SIDE, 0, 90, 0, 1}, {5, LAYOUT_ANGLE_SIDE, 0, 90, 0, 1}, {6, LAYOUT_ANGLE_TOP, 90, 0, 0, 1},
    };
    for (const Case& c : cases) {
        pLayout->SetProjection(c.projection);
        EXPECT_EQ(pLayout->GetProjection(), c.projection);
        EXPECT_EQ(pLayout->GetViewAngle(), c.angle) << c.projection;
        EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraPitch(), c.pitch) << c.projection;
        EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraYaw(), c.yaw) << c.projection;
        EXPECT_EQ(pLayout->GetFontStyle(), c.fontStyle) << c.projection;
        EXPECT_EQ(pLayout->GetMoveInProjection(), c.move) << c.projection;
    }
    pLayout->GetController()->SetMouseMode(TaluMouseMode(4));
    pLayout->SetProjection(6);
    EXPECT_EQ(pLayout->GetProjection(), 1) << "walking is in perspective";
    EXPECT_EQ(pLayout->GetMoveInProjection(), 0);
    pLayout->GetController()->SetMouseMode(TaluMouseMode(0));
}

TEST_F(LayoutViews, TitlesFollowTheFormatThePresentationAndThePlanogramKind)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(Title(*pLayout), "Model Layout Window : Section - Cereal 4ft - POG-CER-4 v1 - [Products]");
    EXPECT_EQ(std::string(pLayout->GetTitle()), Title(*pLayout));
    CCubeCell* pRoot = pLayout->GetRootCell();
    struct Presentation {
        int minMax;
        const char* suffix;
    } presentations[] = {{0, " Average Presentation"}, {1, " Minimum Presentation"}, {-1, ""}, {2, ""}};
    for (const Presentation& p : presentations) {
        CPreference::WriteSetting("MIN_MAX", p.minMax);
        pLayout->SetTitle(pRoot);
        EXPECT_EQ(Title(*pLayout), std::string("Model Layout Window : Section - Cereal 4ft - POG-CER-4 v1 - [Products]") +
                                       p.suffix)
            << p.minMax;
    }
    CPreference::WriteSetting("MIN_MAX", -1);
    CPreference::WriteSetting("LAYOUT_TITLE_FORMAT", "? (~)");
    pLayout->SetTitle(pRoot);
    EXPECT_EQ(Title(*pLayout), "Model Layout Window : Cereal 4ft (POG-CER-4 v1)");
    CPreference::WriteSetting("LAYOUT_TITLE_FORMAT", "! - ? - ~ - [^]");

    const WORD kind = CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION);
    struct Prefix {
        const char* kind;
        const char* prefix;
    } prefixes[] = {{"C", "Composite "}, {"D", "Composite "}, {"T", "BPT "}, {"f", "Fixture Assembly "}, {"M", "Model "}};
    for (const Prefix& p : prefixes) {
        CDV value;
        value.SetString(p.kind);
        pRoot->SetValue(kind, &value);
        pLayout->SetTitle(pRoot);
        EXPECT_EQ(Title(*pLayout), std::string(p.prefix) + "Layout Window : Section - Cereal 4ft - POG-CER-4 v1 - [Products]")
            << p.kind;
    }
    pLayout->m_bSinglePlanogram = 0;
    pLayout->SetTitle(pRoot);
    EXPECT_EQ(Title(*pLayout).rfind("Layout Window : ", 0), 0u) << "no prefix without a single planogram";
}

TEST_F(LayoutViews, TheLayerNameJoinsTheTitleOnlyAboveThePlanogramWithTheOption)
{
    CAppOptions::SetShowLayerInTitle(TRUE);
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(Title(*pLayout).find("Base Layer"), std::string::npos) << "a planogram root";
    CCubeCell* pStore = const_cast<CCubeCell*>(m_app->GetGlobalDocument()->GetCell(HL_STORE, ENTITY_LOCATION, "1", 1));
    ASSERT_NE(pStore, nullptr);
    CDV layer;
    layer.SetNum(0L);
    pStore->SetValue(80, &layer);
    m_app->LoadLayers();
    pLayout->SetTitle(pStore);
    EXPECT_NE(Title(*pLayout).find(" - Base Layer"), std::string::npos) << Title(*pLayout);
    EXPECT_EQ(std::string(pLayout->GetActiveLayerName()), "Base Layer");
    CAppOptions::SetShowLayerInTitle(FALSE);
    pLayout->SetTitle(pStore);
    EXPECT_EQ(Title(*pLayout).find("Base Layer"), std::string::npos);
}

TEST_F(LayoutViews, ColoursConversionsAndClassNamesOfTheView)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetColor(nullptr), 0u);
    VObject bare(nullptr);
    EXPECT_EQ(pLayout->GetColor(&bare), 0u) << "no cell";
    const VObject* pFixture = ObjectsAt(*pLayout, HL_FIXTURE).at(0);
    EXPECT_EQ(pLayout->GetColor(pFixture), COLORREF(12632256));

    MBoundingRect world = pLayout->GetViewPort()->GetBoundingRect(*pFixture->Object());
    CRect plain, inflated;
    EXPECT_EQ(pLayout->WorldToWindow(world, plain, 0), 1);
    pLayout->WorldToWindow(world, inflated, 1);
    EXPECT_EQ(inflated.Width(), plain.Width() + 2);
    EXPECT_EQ(inflated.Height(), plain.Height() + 2);

    EXPECT_EQ(IsKindOfByName(pLayout, "CLayout"), 1);
    EXPECT_EQ(IsKindOfByName(pLayout, "CView"), 1) << "a base class";
    EXPECT_EQ(IsKindOfByName(pLayout, "CWnd"), 1);
    EXPECT_EQ(IsKindOfByName(pLayout, "clayout"), 0) << "the case counts";
    EXPECT_EQ(IsKindOfByName(pLayout, "CDocument"), 0);
}

TEST_F(LayoutViews, TheFittedPageLeavesFivePercentOfTheHeightOnEverySide)
{
    EXPECT_EQ(CLayout::FittedPage(CRect(0, 0, 600, 401)), CRect(20, 20, 580, 381));
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->Refresh();
    CRect client;
    pLayout->GetClientRect(&client);
    const int margin = static_cast<int>(client.Height() * 0.05);
    const MBoundingRect& page = pLayout->GetViewPort()->GetPageRect();
    const CRect window = pLayout->GetViewPort()->Converter().Convert(page);
    EXPECT_GE(std::min(window.left, window.right), margin - 1);
    EXPECT_GE(std::min(window.top, window.bottom), margin - 1);
    EXPECT_LE(std::max(window.left, window.right), client.right - margin + 1);
    EXPECT_LE(std::max(window.top, window.bottom), client.bottom - margin + 1);
}

TEST_F(LayoutViews, MultipanePreparationRestoresTheHeaderFooterSwitch)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    for (bool on : {true, false}) {
        pLayout->SetPrintHeaderFooter(on);
        CPrintInfo info;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, [&](CDialog& dialog) {
            EXPECT_FALSE(pLayout->GetPrintHeaderFooter()) << "off while the view prepares";
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_FALSE(pLayout->PreparePrintingForMultipane(&info));
        EXPECT_EQ(pLayout->GetPrintHeaderFooter(), on);
    }
}


TEST_F(LayoutViews, WithGdiEveryFixtureShelfAndProductShowsItsColourInBlockAndImageMode)
{
    for (int mode : {LAYOUT_VIEW_BLOCK, LAYOUT_VIEW_IMAGE}) {
        CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", mode);
        CLayout* pLayout = OpenPlanogramAnswering(kCereal, IDYES);
        ASSERT_NE(pLayout, nullptr);
        EXPECT_EQ(pLayout->UsingTalu(), 0);
        EXPECT_EQ(pLayout->GetViewMode(), mode);
        Size(*pLayout, 700, 450);
        const QImage shot = Shot(*pLayout, mode ? "cereal_gdi_image" : "cereal_gdi_block");
        int checked = 0;
        for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT})
            for (const VObject* pObject : ObjectsAt(*pLayout, level)) {
                CPoint at;
                ASSERT_TRUE(VisiblePoint(*pLayout, pObject, at)) << "level " << level;
                ASSERT_TRUE(shot.rect().contains(at.x, at.y));
                const QColor expected = Colour(pLayout->GetColor(pObject));
                EXPECT_EQ(shot.pixelColor(at.x, at.y).name().toStdString(), expected.name().toStdString())
                    << "mode " << mode << ", level " << level << " at " << at.x << ", " << at.y;
                ++checked;
            }
        EXPECT_EQ(checked, 12);
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
}


TEST_F(LayoutViews, TheSceneGraphClearsToTheBackgroundColourAndDrawsEveryProduct)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->UsingTalu(), 1);
    EXPECT_EQ(pLayout->GetProjection(), 2) << "LAYOUT_VIEW_DEFAULT for a section without field 928";
    const RGBAColorStruct& clear = pLayout->GetRenderAction()->GetClearColor();
    EXPECT_FLOAT_EQ(clear.red, 0x89 / 255.0f);
    EXPECT_FLOAT_EQ(clear.green, 0x8D / 255.0f);
    EXPECT_FLOAT_EQ(clear.blue, 0x9D / 255.0f);
    EXPECT_FLOAT_EQ(clear.alpha, 1);
    Size(*pLayout, 700, 450);
    const QImage shot = Shot(*pLayout, "cereal_scene");
    EXPECT_EQ(shot.pixelColor(2, 2).name(), kClearColour.name());
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3).name(), kClearColour.name());
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_PRODUCT)) {
        const CPoint at = WindowRectOf(*pLayout, pObject).CenterPoint();
        ASSERT_TRUE(shot.rect().contains(at.x, at.y));
        EXPECT_NE(shot.pixelColor(at.x, at.y).name(), kClearColour.name()) << at.x << ", " << at.y;
    }
}

TEST_F(LayoutViews, TheStoreOpensFromTheTopInBothPathsWithOnlyItsDepartments)
{
    const auto openStore = [&](int answer) -> CLayout* {
        m_app->m_bSilentMode = 1;
        m_pMain->SendMessage(WM_COMMAND, CMainFrame::kDbListFirst + 3);
        m_app->m_bSilentMode = 0;
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        auto* pGrid = pChild ? dynamic_cast<CDbCatGridView*>(pChild->GetActiveView()) : nullptr;
        if (!pGrid)
            return nullptr;
        ROWCOL row = 0;
        for (ROWCOL r = 1; r <= pGrid->GetRowCount() && !row; ++r)
            for (ROWCOL c = 1; c <= pGrid->GetColCount() && !row; ++c)
                if (pGrid->GetValueRowCol(r, c) == "S001" || pGrid->GetValueRowCol(r, c) == "Ashby Store")
                    row = r;
        if (!row)
            return nullptr;
        pGrid->SelectRange(CGXRange().SetRows(row));
        testsupport::MessageBoxScript boxes;
        if (answer) {
            boxes.Expect("Use GDI?", answer);
            HoldShiftAndCtrl(true);
        }
        pGrid->SendMessage(WM_COMMAND, 32871);
        if (answer)
            HoldShiftAndCtrl(false);
        testsupport::ProcessPendingEvents();
        return ActiveLayout();
    };
    CLayout* pGdi = openStore(IDYES);
    ASSERT_NE(pGdi, nullptr);
    EXPECT_EQ(pGdi->GetRootLevel(), HL_STORE);
    EXPECT_EQ(pGdi->UsingTalu(), 0);
    EXPECT_FLOAT_EQ(pGdi->GetViewPort()->GetCameraPitch(), 90) << "stores are seen from the top";
    EXPECT_EQ(pGdi->GetViewAngle(), LAYOUT_ANGLE_TOP);
    const HL_TYPE shown = pGdi->GetCurrentLevel();
    EXPECT_EQ(shown, HL_LOCATION5) << "the level below the store";
    EXPECT_EQ(ObjectsAt(*pGdi, shown).size(), 2u) << "the store's two departments";
    for (HL_TYPE deeper : {HL_LOCATION6, HL_SECTION, HL_FIXTURE})
        EXPECT_TRUE(ObjectsAt(*pGdi, deeper).empty()) << "one level only above the planogram";
    Shot(*pGdi, "store_gdi");
    pGdi->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();

    CLayout* pScene = openStore(0);
    ASSERT_NE(pScene, nullptr);
    EXPECT_EQ(pScene->UsingTalu(), 1);
    EXPECT_EQ(pScene->GetProjection(), 6);
    EXPECT_FLOAT_EQ(pScene->GetViewPort()->GetCameraPitch(), 90);
    Shot(*pScene, "store_scene");
}

TEST_F(LayoutViews, AFixtureAssemblyShowsItsSubFixtures)
{
    m_app->LoadPlanogram(91001, 0, TSWA_FIXT_ASSEMB_LAYOUT);
    testsupport::ProcessPendingEvents();
    CLayout* pLayout = ActiveLayout();
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->m_bFixtureAssembly, 1);
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_SUBFIXTURE);
    EXPECT_EQ(ObjectsAt(*pLayout, HL_SUBFIXTURE).size(), 5u) << "the gondola's five shelves";
    EXPECT_TRUE(ObjectsAt(*pLayout, HL_PRODUCT).empty());
    EXPECT_EQ(Title(*pLayout).rfind("Fixture Assembly Layout Window : ", 0), 0u) << Title(*pLayout);
}

TEST_F(LayoutViews, OpeningTakesTheDimensionMethodAndTheCutsAndWritesNothing)
{
    s_sample->Execute("UPDATE tsydata.lv7loc SET dim_method = 7, left_side_cut = 0.4, right_side_cut = NULL, "
                      "products_on_side = 1 WHERE lv7loc_id = 90002");
    CLayout* pLayout = OpenPlanogram(90002);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetDimMethod(), 1) << "a method outside 1 to 5";
    EXPECT_DOUBLE_EQ(pLayout->GetSideCut(CLayout::LAYOUTPOS_LEFT), 0.4);
    EXPECT_DOUBLE_EQ(pLayout->GetSideCut(CLayout::LAYOUTPOS_RIGHT), -2000.0) << "no cut";
    EXPECT_EQ(pLayout->GetProductsInSideView(), 1);
    EXPECT_FALSE(pLayout->GetDocument()->IsModified());
    EXPECT_EQ(s_sample->QueryValue("SELECT dim_method FROM tsydata.lv7loc WHERE lv7loc_id = 90002"), "7");
    s_sample->Execute("UPDATE tsydata.lv7loc SET dim_method = 1, left_side_cut = 0, right_side_cut = 0, "
                      "products_on_side = 0 WHERE lv7loc_id = 90002");
}

TEST_F(LayoutViews, ASideViewShowsThePlanogramAndHandsItsActivationToTheMainView)
{
    CLayout* pMainView = OpenPlanogram(kCereal);
    ASSERT_NE(pMainView, nullptr);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pMainView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    // The drill planes go to the side view as the frame lends them to a new view.
    CArray<CDrillPlane*, CDrillPlane*> planes;
    planes.Append(*pMainView->GetDrillPlaneArray());
    pFrame->LendDrillPlanes(&planes);
    CCreateContext context;
    context.m_pCurrentDoc = pMainView->GetDocument();
    context.m_pCurrentFrame = pFrame;
    auto* pSide = static_cast<CLayout*>(RUNTIME_CLASS(CLayout)->CreateObject());
    pSide->m_nSideViewPos = CLayout::LAYOUTPOS_RIGHT;
    ASSERT_TRUE(pSide->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), pFrame, 0xE911, &context));
    pFrame->m_pSideView1 = pSide;
    pSide->OnInitialUpdate();
    pFrame->LendDrillPlanes(nullptr);
    EXPECT_EQ(pSide->GetRootLevel(), HL_SECTION);
    EXPECT_EQ(pSide->UsingTalu(), 0) << "side views draw with GDI";
    EXPECT_EQ(pSide->GetLabelSet(), pMainView->GetLabelSet()) << "borrowed";
    EXPECT_EQ(pSide->GetHighlightSet(), pMainView->GetHighlightSet());
    EXPECT_EQ(pFrame->m_pMainLayout, pMainView) << "a side view does not register";
    pFrame->SetActiveView(pSide);
    EXPECT_EQ(pFrame->GetActiveView(), pMainView) << "activation goes to the main view";
    pFrame->m_pSideView1 = nullptr;
    pSide->DestroyWindow();
    testsupport::ProcessPendingEvents();
}
