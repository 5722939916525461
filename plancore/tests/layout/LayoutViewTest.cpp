// Layout views opened on the sample data set as a planner opens them (a planogram from its id,
// a store from the database catalogue), under the offscreen platform: what they show, drawn
// with GDI and through the scene graph and checked by their pixels; their titles; the
// viewport's objects, flags, page and conversions; a new view's defaults.
#include "LayoutViews.h"

#include <gtest/gtest.h>

namespace layouttest {

TEST_F(LayoutViews, TheModelPlanogramOpensWithItsFixturesShelvesAndProductsOneLevelEach)
{
    // A null view ends the test here, because ASSERT_NE returns from the test body; the checks
    // after it all go through pLayout.
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetRootLevel(), HL_SECTION);
    // The view starts at the section and goes down to the products. The counts below, 1 fixture, 5
    // shelves and 6 products, make up the 12 objects that the GDI colour test expects to find.
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT);
    ASSERT_NE(pLayout->GetRootCell(), nullptr);
    EXPECT_EQ(pLayout->GetRootCell()->GetLongValue(1), kCereal);
    // The cast gives null for a frame of another class, so the assertion below checks the frame's
    // type as well as its presence.
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pLayout->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->m_pMainLayout, pLayout) << "the main view registers itself";
    EXPECT_EQ(pLayout->GetDrillPlaneArray()->GetSize(), 1);
    EXPECT_EQ(ObjectsAt(*pLayout, HL_FIXTURE).size(), 1u);
    EXPECT_EQ(ObjectsAt(*pLayout, HL_SUBFIXTURE).size(), 5u) << "five shelves";
    EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), 6u) << "the six products on the shelves";
    // GetFlag returns the bits under the mask and not 0 or 1, which is why the outline is compared
    // with VSA_OUTLINE itself.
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
    // Font style 0 and the move switch at 1 belong to projection 2, in which a section opens.
    // Projection 1 turns them to 1 and 0, as the table of the projection test shows.
    EXPECT_EQ(pLayout->GetFontStyle(), 0) << "the oblique front view";
    EXPECT_EQ(pLayout->GetMoveInProjection(), 1);
    // This has to start at 0, since a zoomed view keeps its scale on a resize instead of being
    // fitted into the window.
    EXPECT_EQ(pLayout->IsZoomed(), 0);
    EXPECT_TRUE(pLayout->AllowOnPaint());
    EXPECT_EQ(pLayout->GetViewAllPOGlabels(), 0);
}

TEST_F(LayoutViews, ProjectionsTurnTheCameraAndWalkModeForcesPerspective)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Projections 1 to 3 look from the front with pitch and yaw at 0, 4 and 5 from the side with
    // yaw 90, and 6 from the top with pitch 90. Projection 1 is the one row with font style 1 and
    // the move switch at 0.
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
    // The rows run one after another on the same view, so each projection must undo the one
    // before. Going from 5 to 6, for example, has to take the yaw from 90 back to 0 as well as
    // raise the pitch to 90.
    for (const Case& c : cases) {
        pLayout->SetProjection(c.projection);
        EXPECT_EQ(pLayout->GetProjection(), c.projection);
        EXPECT_EQ(pLayout->GetViewAngle(), c.angle) << c.projection;
        EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraPitch(), c.pitch) << c.projection;
        EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraYaw(), c.yaw) << c.projection;
        EXPECT_EQ(pLayout->GetFontStyle(), c.fontStyle) << c.projection;
        EXPECT_EQ(pLayout->GetMoveInProjection(), c.move) << c.projection;
    }
    // The controller exists here because this view draws through the scene graph; a GDI view
    // returns null for it. With mouse mode 4 set, a request for projection 6 ends in projection 1,
    // and the move switch goes to 0 as in the first row of the table.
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
    // 0 and 1 name a presentation. -1 and 2 lie on either side of them and must leave the title
    // without a suffix.
    struct Presentation {
        int minMax;
        const char* suffix;
    } presentations[] = {{0, " Average Presentation"}, {1, " Minimum Presentation"}, {-1, ""}, {2, ""}};
    for (const Presentation& p : presentations) {
        CPreference::WriteSetting("MIN_MAX", p.minMax);
        // The preference is read when the title is made, so the same view serves each row.
        // Stepping from 1 to -1 also shows that an earlier suffix is taken off again.
        pLayout->SetTitle(pRoot);
        EXPECT_EQ(Title(*pLayout), std::string("Model Layout Window : Section - Cereal 4ft - POG-CER-4 v1 - [Products]") +
                                       p.suffix)
            << p.minMax;
    }
    CPreference::WriteSetting("MIN_MAX", -1);
    // The signs of the format are replaced by parts of the title: ? by the name and ~ by the
    // number with its version, so "? (~)" becomes "Cereal 4ft (POG-CER-4 v1)". The words up to the
    // colon are not part of the format and stay.
    CPreference::WriteSetting("LAYOUT_TITLE_FORMAT", "? (~)");
    pLayout->SetTitle(pRoot);
    EXPECT_EQ(Title(*pLayout), "Model Layout Window : Cereal 4ft (POG-CER-4 v1)");
    // In this format ! gives "Section" and ^ gives "Products", which leads to the long title that
    // the prefix rows below compare in full.
    CPreference::WriteSetting("LAYOUT_TITLE_FORMAT", "! - ? - ~ - [^]");

    // The cell is written by map field, and the map field of application field 903 depends on the
    // level and the entity, so it is converted for a section first.
    const WORD kind = CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION);
    struct Prefix {
        const char* kind;
        const char* prefix;
    } prefixes[] = {{"C", "Composite "}, {"D", "Composite "}, {"T", "BPT "}, {"f", "Fixture Assembly "}, {"M", "Model "}};
    // M comes last, so the root ends with the prefix it had on opening, and the check after the
    // loop starts from a title that has a prefix to lose.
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
    // With the start position 0, rfind can match only at the very beginning, so the result 0 means
    // that the title starts with this text. A title starting with "Model " would give npos.
    EXPECT_EQ(Title(*pLayout).rfind("Layout Window : ", 0), 0u) << "no prefix without a single planogram";
}

TEST_F(LayoutViews, TheLayerNameJoinsTheTitleOnlyAboveThePlanogramWithTheOption)
{
    // The option is on before the view opens, so the title made on opening could already have
    // shown the layer; that it does not comes from the section root.
    CAppOptions::SetShowLayerInTitle(TRUE);
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(Title(*pLayout).find("Base Layer"), std::string::npos) << "a planogram root";
    // The const_cast is needed because a layer is written into the store's cell below.
    CCubeCell* pStore = const_cast<CCubeCell*>(m_app->GetGlobalDocument()->GetCell(HL_STORE, ENTITY_LOCATION, "1", 1));
    ASSERT_NE(pStore, nullptr);
    CDV layer;
    layer.SetNum(0L);
    pStore->SetValue(80, &layer);
    m_app->LoadLayers();
    // SetTitle works on the cell it is given, so a store's title can be checked in a view that was
    // opened on a planogram.
    pLayout->SetTitle(pStore);
    EXPECT_NE(Title(*pLayout).find(" - Base Layer"), std::string::npos) << Title(*pLayout);
    EXPECT_EQ(std::string(pLayout->GetActiveLayerName()), "Base Layer");
    // Cell and layer stay the same here, so the option alone must take the name out of the next
    // title. It is an application-wide setting and is left off at the end.
    CAppOptions::SetShowLayerInTitle(FALSE);
    pLayout->SetTitle(pStore);
    EXPECT_EQ(Title(*pLayout).find("Base Layer"), std::string::npos);
}

TEST_F(LayoutViews, ColoursConversionsAndClassNamesOfTheView)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // A null object and an object without a cell both give 0, which is black, so 0 does not tell a
    // black object from a missing one.
    EXPECT_EQ(pLayout->GetColor(nullptr), 0u);
    VObject bare(nullptr);
    EXPECT_EQ(pLayout->GetColor(&bare), 0u) << "no cell";
    const VObject* pFixture = ObjectsAt(*pLayout, HL_FIXTURE).at(0);
    // 12632256 is 0xC0C0C0, a grey with 192 in each of red, green and blue.
    EXPECT_EQ(pLayout->GetColor(pFixture), COLORREF(12632256));

    MBoundingRect world = pLayout->GetViewPort()->GetBoundingRect(*pFixture->Object());
    CRect plain, inflated;
    EXPECT_EQ(pLayout->WorldToWindow(world, plain, 0), 1);
    // The last argument set to 1 makes the window rectangle 2 pixels wider and 2 higher in total:
    // a plain 100 by 40 comes back as 102 by 42.
    pLayout->WorldToWindow(world, inflated, 1);
    EXPECT_EQ(inflated.Width(), plain.Width() + 2);
    EXPECT_EQ(inflated.Height(), plain.Height() + 2);

    EXPECT_EQ(IsKindOfByName(pLayout, "CLayout"), 1);
    EXPECT_EQ(IsKindOfByName(pLayout, "CView"), 1) << "a base class";
    EXPECT_EQ(IsKindOfByName(pLayout, "CWnd"), 1);
    // The name is matched by its exact text against the view's class and its bases, so a
    // difference in case alone gives 0.
    EXPECT_EQ(IsKindOfByName(pLayout, "clayout"), 0) << "the case counts";
    EXPECT_EQ(IsKindOfByName(pLayout, "CDocument"), 0);
}

TEST_F(LayoutViews, TheFittedPageLeavesFivePercentOfTheHeightOnEverySide)
{
    // The margin is 5 percent of the height on both axes, cut to whole pixels: 401 * 0.05 is
    // 20.05, so 20. That leaves 600 - 20 = 580 and 401 - 20 = 381; a margin taken from the width
    // would have been 30.
    EXPECT_EQ(CLayout::FittedPage(CRect(0, 0, 600, 401)), CRect(20, 20, 580, 381));
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->Refresh();
    CRect client;
    pLayout->GetClientRect(&client);
    const int margin = static_cast<int>(client.Height() * 0.05);
    const MBoundingRect& page = pLayout->GetViewPort()->GetPageRect();
    // The page is kept in world units, and its edges can come out of the conversion in either
    // order, hence min and max in the checks below.
    const CRect window = pLayout->GetViewPort()->Converter().Convert(page);
    // One pixel is allowed for rounding. The checks are limits and not equalities, as the page may
    // lie further inside than the margin.
    EXPECT_GE(std::min(window.left, window.right), margin - 1);
    EXPECT_GE(std::min(window.top, window.bottom), margin - 1);
    EXPECT_LE(std::max(window.left, window.right), client.right - margin + 1);
    EXPECT_LE(std::max(window.top, window.bottom), client.bottom - margin + 1);
}

TEST_F(LayoutViews, MultipanePreparationRestoresTheHeaderFooterSwitch)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Both start values are needed: code that set the switch to a fixed value afterwards would
    // pass with one of them.
    for (bool on : {true, false}) {
        pLayout->SetPrintHeaderFooter(on);
        CPrintInfo info;
        testsupport::DialogScript dialogs;
        // The handler runs while the preparation has its dialog open, which is when the switch can
        // be seen off. Cancelling makes the preparation return FALSE, and the switch has to come
        // back on that way out too.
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
        // The mode is written before the view opens, because a new view takes its mode from this
        // setting.
        CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", mode);
        CLayout* pLayout = OpenPlanogramAnswering(kCereal, IDYES);
        ASSERT_NE(pLayout, nullptr);
        EXPECT_EQ(pLayout->UsingTalu(), 0);
        EXPECT_EQ(pLayout->GetRenderAction(), nullptr) << "drawing with GDI makes no rendering context";
        EXPECT_EQ(pLayout->GetController(), nullptr);
        EXPECT_EQ(pLayout->GetViewMode(), mode);
        // The size is set before the picture is taken and the points are worked out, so that both
        // refer to the same window.
        Size(*pLayout, 700, 450);
        const QImage shot = Shot(*pLayout, mode ? "cereal_gdi_image" : "cereal_gdi_block");
        int checked = 0;
        for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT})
            for (const VObject* pObject : ObjectsAt(*pLayout, level)) {
                CPoint at;
                // Products cover parts of the shelves, and shelves parts of the fixture, so the
                // centre of an object may show the colour of another one.
                ASSERT_TRUE(VisiblePoint(*pLayout, pObject, at)) << "level " << level;
                ASSERT_TRUE(shot.rect().contains(at.x, at.y));
                const QColor expected = Colour(pLayout->GetColor(pObject));
                EXPECT_EQ(shot.pixelColor(at.x, at.y).name().toStdString(), expected.name().toStdString())
                    << "mode " << mode << ", level " << level << " at " << at.x << ", " << at.y;
                ++checked;
            }
        // 1 fixture, 5 shelves and 6 products. Without this count the loop would also pass on a
        // view that holds no objects.
        EXPECT_EQ(checked, 12);
        // The view goes before the next mode is written, so the second round is checked on a view
        // that opened with that mode.
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
}


TEST_F(LayoutViews, TheSceneGraphClearsToTheBackgroundColourAndDrawsEveryProduct)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // This must end the test on failure, since GetRenderAction returns null for a view drawn with
    // GDI.
    ASSERT_EQ(pLayout->UsingTalu(), 1);
    EXPECT_EQ(pLayout->GetProjection(), 2) << "LAYOUT_VIEW_DEFAULT for a section without field 928";
    const RGBAColorStruct& clear = pLayout->GetRenderAction()->GetClearColor();
    // The components are bytes scaled to the range 0 to 1: 0x89 is 137, and 137 / 255 is about
    // 0.537.
    EXPECT_FLOAT_EQ(clear.red, 0x89 / 255.0f);
    EXPECT_FLOAT_EQ(clear.green, 0x8D / 255.0f);
    EXPECT_FLOAT_EQ(clear.blue, 0x9D / 255.0f);
    EXPECT_FLOAT_EQ(clear.alpha, 1);
    Size(*pLayout, 700, 450);
    const QImage shot = Shot(*pLayout, "cereal_scene");
    // Two opposite corners, each 2 pixels in from the edges, lie in the strip that the fitted page
    // leaves free.
    EXPECT_EQ(shot.pixelColor(2, 2).name(), kClearColour.name());
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3).name(), kClearColour.name());
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_PRODUCT)) {
        const CPoint at = WindowRectOf(*pLayout, pObject).CenterPoint();
        ASSERT_TRUE(shot.rect().contains(at.x, at.y));
        // Only a difference from the background is asked for, because the scene graph shades the
        // colours and an exact comparison as in the GDI test would not hold.
        EXPECT_NE(shot.pixelColor(at.x, at.y).name(), kClearColour.name()) << at.x << ", " << at.y;
    }
}

TEST_F(LayoutViews, TheStoreOpensFromTheTopInBothPathsWithOnlyItsDepartments)
{
    // Both openings use the same catalogue entry and differ in the answer alone: IDYES leads to
    // GDI and 0 to the scene graph.
    const auto openStore = [&](int answer) { return OpenFromCatalogue(3, "S001", answer); };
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
    // Projection 6 is the one that looks from the top, with the same pitch of 90 that the GDI view
    // has.
    EXPECT_EQ(pScene->GetProjection(), 6);
    EXPECT_FLOAT_EQ(pScene->GetViewPort()->GetCameraPitch(), 90);
    Shot(*pScene, "store_scene");
}

TEST_F(LayoutViews, AFixtureAssemblyShowsItsSubFixtures)
{
    m_app->LoadPlanogram(91001, 0, TSWA_FIXT_ASSEMB_LAYOUT);
    // The new view is not returned by LoadPlanogram here, so it is looked up as the active layout
    // once the pending events have run.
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
    // The row is changed before the view opens, since the view takes these columns over while
    // opening. 7 is outside the valid methods, and the NULL stands beside a real cut so that the
    // two sides can be told apart.
    s_sample->Execute("UPDATE tsydata.lv7loc SET dim_method = 7, left_side_cut = 0.4, right_side_cut = NULL, "
                      "products_on_side = 1 WHERE lv7loc_id = 90002");
    CLayout* pLayout = OpenPlanogram(90002);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetDimMethod(), 1) << "a method outside 1 to 5";
    EXPECT_DOUBLE_EQ(pLayout->GetSideCut(CLayout::LAYOUTPOS_LEFT), 0.4);
    // NULL gives the same -2000.0 that a newly made view holds for both sides.
    EXPECT_DOUBLE_EQ(pLayout->GetSideCut(CLayout::LAYOUTPOS_RIGHT), -2000.0) << "no cut";
    EXPECT_EQ(pLayout->GetProductsInSideView(), 1);
    EXPECT_FALSE(pLayout->GetDocument()->IsModified());
    // The fallback to method 1 is the view's own; the database must still hold the 7.
    EXPECT_EQ(s_sample->QueryValue("SELECT dim_method FROM tsydata.lv7loc WHERE lv7loc_id = 90002"), "7");
    // The sample data is used by other tests too, so the row goes back to its plain values.
    s_sample->Execute("UPDATE tsydata.lv7loc SET dim_method = 1, left_side_cut = NULL, right_side_cut = NULL, "
                      "products_on_side = 0 WHERE lv7loc_id = 90002");
}

TEST_F(LayoutViews, ASideViewShowsThePlanogramAndHandsItsActivationToTheMainView)
{
    CLayout* pMainView = OpenPlanogram(kCereal);
    ASSERT_NE(pMainView, nullptr);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pMainView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    // The drill planes go to the side view as the frame lends them to a new view.
    CLayout* pSide = OpenSideView(*pMainView, CLayout::LAYOUTPOS_RIGHT);
    ASSERT_NE(pSide, nullptr);
    EXPECT_EQ(pSide->GetRootLevel(), HL_SECTION);
    EXPECT_EQ(pSide->UsingTalu(), 0) << "side views draw with GDI";
    EXPECT_EQ(pSide->GetLabelSet(), pMainView->GetLabelSet()) << "borrowed";
    EXPECT_EQ(pSide->GetHighlightSet(), pMainView->GetHighlightSet());
    EXPECT_EQ(pFrame->m_pMainLayout, pMainView) << "a side view does not register";
    // The side view is passed in on purpose: the frame has to end with the main view active
    // although it was asked for the other.
    pFrame->SetActiveView(pSide);
    EXPECT_EQ(pFrame->GetActiveView(), pMainView) << "activation goes to the main view";
    // A view deletes itself along with its window, so the frame's pointer is cleared first and
    // does not outlive the side view.
    pFrame->m_pSideView1 = nullptr;
    pSide->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace layouttest
