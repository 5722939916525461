// Saved views of the layout on the sample planogram: a bookmark of every column put back into
// a fresh view and saved again gives the same row, the restore's rules for sets, camera, grid
// lines, read-only planograms and batch prints, the Tools commands' dialogs (highlight editor,
// terrain map, cross section) and the legend, and the program's own walk from Bookmark to
// Goto Bookmark.
#include "layout/LayoutViews.h"

#include "viewcfg/Bookmark.h"

#include "CfgSetSaveAsDlg.h"
#include "Highlight.h"
#include "HighlightSet.h"
#include "LabelSet.h"
#include "LayoutOverlayLink.h"
#include "OverlaySet.h"
#include "TsyIntApi.h"

#include "Overlay.h"

#include <set>
#include <string>

namespace {

using layouttest::kCereal;

// The four ids also stand as plain numbers in the SQL of SetUpTestSuite and SetUp, so an id
// changed here has to be changed there as well.
constexpr long kHighlights = 8801;  // products by facings (6 red, fewer green, more blue), with its legend
constexpr long kLabels = 8802;      // products by code
constexpr long kOverlay = 8803;     // a floating note and a header printed only
constexpr long kHeaderSet = 8804;   // a header/footer set of the layout's type

// The sets are inserted once for the whole suite, while the application is opened and the bookmark
// table emptied for each test. A test may therefore count on the set ids and on finding only its
// own bookmark rows.
class LayoutBookmarks : public layouttest::LayoutViews {
protected:
    // The base class is set up first, because the inserts below go through s_sample and the last
    // statement changes a planogram that must already be there.
    static void SetUpTestSuite()
    {
        LayoutViews::SetUpTestSuite();
        // The field ids go in as 0 and get their real values in SetUp. Colours are COLORREF
        // numbers with red in the lowest byte: 255 is red, 65280 (255 * 256) green and 16711680
        // (255 * 65536) blue. The overlay gets two items, of which only the second is print_only;
        // the batch print test counts on exactly that split.
        s_sample->Execute(
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag)"
            " VALUES (8801, 'Widths', 13, 3, 0, 0), (8802, 'Codes', 10, 3, 0, 0), (8803, 'Promo', 17, 3, 0, 0),"
            " (8804, 'Plain Header', 78, 3, 0, 0);"
            "INSERT INTO tsyapp.cfg_highlight_sets (cfg_set_id, show_legend) VALUES (8801, 1);"
            "INSERT INTO tsyapp.cfg_highlights (cfg_set_id, level_id, field_id, field_name, data_type) VALUES"
            " (8801, 10, 0, 'Facings', 3);"
            "INSERT INTO tsyapp.cfg_highlight_zones (cfg_set_id, level_id, zone_kind, zone_pos, value_type, zone_value, color)"
            " VALUES (8801, 10, 0, 0, 3, '6', 255), (8801, 10, 1, 0, 0, NULL, 65280), (8801, 10, 1, 1, 0, NULL, 16711680);"
            "INSERT INTO tsyapp.cfg_labels (cfg_set_id, level_id, horz_justify, vert_justify, text_color, scale_to_fit,"
            " font_face, font_height, font_weight) VALUES (8802, 10, 2, 1, 0, 1, 'Arial', -11, 400);"
            "INSERT INTO tsyapp.cfg_label_items (cfg_set_id, level_id, item_pos, item_type, field_id) VALUES"
            " (8802, 10, 1, 1, 0);"
            "INSERT INTO tsyapp.cfg_saved_overlays (cfg_set_id, overlay_level) VALUES (8803, 7);"
            "INSERT INTO tsyapp.cfg_saved_overlay_items (cfg_set_id, item_pos, item_kind, x1, y1, x2, y2, font_face,"
            " item_text, print_only) VALUES (8803, 1, 1, 0.1, 0.6, 0.5, 0.8, 'Arial', 'Promo bay', 0),"
            " (8803, 2, 0, 0, 0, 0, 0, 'Arial', 'Aisle header', 1);"
            // The planogram's side views cut it a quarter and three quarters along.
            "UPDATE tsydata.lv7loc SET left_side_cut = 0.3, right_side_cut = 0.9 WHERE lv7loc_id = 90001");
    }

    // Order matters here: the field map can be asked only after OpenApp, and the sets must have
    // their field ids before a test body applies them.
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_layoutbookmarks", "ADMIN pw 1 1 dsn u p");
        // The sets' field ids are the schema map's, known once the application has loaded it.
        const std::string facings = std::to_string(CFieldIdConv::AppField2MapField(403, HL_PRODUCT, ENTITY_LOCATION));
        const std::string code = std::to_string(CFieldIdConv::AppField2MapField(438, HL_PRODUCT, ENTITY_MASTER));
        // An id of 0 would leave the sets just as they were inserted, pointing at no field, and
        // the highlight and label tests would fail far from the cause. A failed assertion in SetUp
        // keeps the test body from running.
        ASSERT_NE(facings, "0");
        ASSERT_NE(code, "0");
        // This runs before each test although the sets are inserted only once; writing the same
        // ids again does no harm.
        s_sample->Execute("UPDATE tsyapp.cfg_highlights SET field_id = " + facings + " WHERE cfg_set_id = 8801;"
                          "UPDATE tsyapp.cfg_label_items SET field_id = " + code + " WHERE cfg_set_id = 8802");
        // With an empty table the tests can insert rows under the fixed ids 880 to 883 and look a
        // bookmark up by its name alone.
        s_sample->Execute("DELETE FROM tsyapp.bookmark");
    }
    void TearDown() override
    {
        // The batch print test leaves silent mode on, so it is switched off here before the
        // windows are taken down.
        m_app->m_bSilentMode = 0;
        // Frames may hold views of other kinds and layouts without an overlay, hence the checks on
        // both pointers. The modified marks are cleared before the base class's teardown, which
        // has to come last.
        for (CFrameWnd* pFrame : Frames())
            if (auto* pLayout = dynamic_cast<CLayout*>(pFrame->GetActiveView()))
                if (CLayoutOverlayHolder* pHolder = pLayout->GetLayOver())
                    pHolder->SetModified(0);
        LayoutViews::TearDown();
    }
    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }

    // Every column of the row but its key and name, in the table's order.
    static std::string Columns(const std::string& name)
    {
        // concat_ws leaves NULL arguments out together with their separator, so a column that
        // turns from 0 to NULL still changes the text. The group is NULL in ordinary rows and is
        // written as -1 to keep its place. Rotations are rounded to two decimals so that float
        // noise from the round trip does not count as a difference.
        return Query("SELECT concat_ws('|', mod_type_lkup_id, status, key_id, key_level, gridsets_id, labelsets_id,"
                     " highsets_id, oversets_id, quadsets_id, filterset_id, headerset_id, print_view, terrain_dim,"
                     " terrain_db_field, show_totals, show_sub_totals, summary, draw_gridlines, camera_orient,"
                     " talu_projection_mode, round(x_rotation::numeric, 2), round(y_rotation::numeric, 2),"
                     " round(z_rotation::numeric, 2), display_field_name, active_layer, tsy_user_id,"
                     " coalesce(tsy_group_id, -1), child_layer, layersetting, seqsetting, leftsideview, rightsideview,"
                     " prdonsideview, view_all_labels) FROM tsyapp.bookmark WHERE mark_name = '" + name + "'");
    }
    // The name must belong to a saved row: std::stol throws when the query yields no number.
    static long IdOf(const std::string& name)
    {
        return std::stol(Query("SELECT bookmark_id FROM tsyapp.bookmark WHERE mark_name = '" + name + "'"));
    }

    // A layout bookmark of the planogram at its products, every state member 0 or empty.
    static CBookmarkState Mark()
    {
        // The camera aim stays 0, which is a preset of its own (pitch 15, yaw -30 in the aim test
        // below) and not "leave the camera alone". A test that needs another angle must set
        // m_CAMERA_ORIENT itself.
        CBookmarkState mark;
        mark.m_MOD_TYPE_LKUP_ID = TSVFVIEW_LAYOUT;
        mark.m_KEY_ID = kCereal;
        mark.m_KEY_LEVEL = HL_SECTION;
        mark.m_CHILD_LAYER = HL_PRODUCT;
        mark.m_ACTIVE_LAYER = -1;
        mark.m_LAYERSETTING = ",0,1,1,1";
        mark.m_SEQSETTING = ",0,1,1,2";
        mark.m_PRINT_VIEW = -1;
        return mark;
    }
    // Reads the overlay link from the planogram's own cell, not from what the view shows, so a
    // test can tell an overlay that is merely shown from one that is linked. The result is -1 if
    // the read stores nothing.
    static long LinkedOverlay(CLayout& view)
    {
        int id = -1;
        view.GetRootCell()->GetIntValue(CFieldIdConv::AppField2MapField(71, HL_SECTION, ENTITY_LOCATION), &id);
        return id;
    }
};

}  // namespace

// The row is compared as text before the restore and after the second save, so a column that the
// view neither takes over nor gives back shows up as a difference.
TEST_F(LayoutBookmarks, EveryColumnOfASavedLayoutComesBackInAFreshViewAndIsSavedAgainAsItWas)
{
    // The terrain field is stored as a schema map id, so it is looked up at run time and spliced
    // into the row.
    const std::string terrain = std::to_string(CFieldIdConv::AppField2MapField(19, HL_PRODUCT, ENTITY_LOCATION));
    // Most values are picked to differ from a bare row: three sets, projection 1, rotations 20 and
    // 35, both side views, and layer strings with a sixth entry. A column lost on the way would
    // otherwise come back as the same 0 and go unnoticed.
    s_sample->Execute(
        "INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, status, key_id, key_level, gridsets_id,"
        " labelsets_id, highsets_id, oversets_id, quadsets_id, filterset_id, headerset_id, print_view, terrain_dim,"
        " terrain_db_field, show_totals, show_sub_totals, summary, draw_gridlines, camera_orient,"
        " talu_projection_mode, x_rotation, y_rotation, z_rotation, display_field_name, active_layer, tsy_user_id,"
        " tsy_group_id, child_layer, layersetting, seqsetting, leftsideview, rightsideview, prdonsideview,"
        " view_all_labels) VALUES (880, 0, 'Everything', 0, 90001, 7, 0, 8802, 8801, 8803, 0, 0, 0, 1, 1, " +
        terrain + ", 0, 0, 0, 1, 7, 1, 20, 35, 0, 0, 0, 1, NULL, 10, ',0,1,1,1,2,0', ',0,1,1,2,2,3', '1', '1', '1', 1)");
    const std::string saved = Columns("Everything");
    ASSERT_FALSE(saved.empty());

    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(pLayout->UsingTalu());
    CBookmark restore(pLayout, 0);
    ASSERT_TRUE(restore.ApplyBookmark(880));
    // Pending events are run before the checks, which also ask whether the legend window is
    // visible.
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(pLayout->GetProjection(), 1);
    EXPECT_TRUE(pLayout->IsLeftSideView());
    EXPECT_TRUE(pLayout->IsRightSideView());
    ASSERT_NE(pLayout->GetHighlightSet(), nullptr);
    EXPECT_EQ(pLayout->GetHighlightSet()->GetCfgMgrType(), 13u) << "the set keeps the view's type";
    ASSERT_NE(pLayout->GetLegendBox(), nullptr) << "the set asks for its legend";
    EXPECT_TRUE(pLayout->GetLegendBox()->IsWindowVisible());
    EXPECT_EQ(LinkedOverlay(*pLayout), kOverlay) << "the overlay is linked to the planogram";

    // A second CBookmark does the saving, so its values have to come from the view and cannot be
    // left over from the row that the first one loaded.
    CBookmark again(pLayout, 0);
    again.SetName("Everything again");
    // The owner has to be user 1, as in the inserted row, because tsy_user_id is among the
    // compared columns.
    again.SetLogOnInfo(1);
    ASSERT_TRUE(again.SaveBookmark());
    EXPECT_EQ(Columns("Everything again"), saved);
}

// The row names only its kind, name and key. The level and the number of view objects are noted
// before the restore and must be the same after it.
TEST_F(LayoutBookmarks, ARowSavedWithoutSetsOrLevelKeepsTheViewsLevelAndLoadsNoOverlay)
{
    s_sample->Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, key_id, key_level)"
                      " VALUES (883, 0, 'Bare', 90001, 7)");
    CBookmark bare;
    ASSERT_TRUE(bare.LoadBookmark(883));
    EXPECT_EQ(bare.m_OVERSETS_ID, 0) << "NULL is none";
    EXPECT_EQ(bare.m_HIGHSETS_ID, 0);
    // MFC's record exchange marks a NULL long with this special number. The set ids are turned
    // into 0 on loading, but the owner keeps the marker, so code that reads the owner must not
    // take it for a real user id.
    EXPECT_EQ(bare.m_TSY_USER_ID, AFX_RFX_LONG_PSEUDO_NULL) << "the owner keeps its NULL";
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const HL_TYPE level = pLayout->GetCurrentLevel();
    const int objects = static_cast<int>(pLayout->GetViewPort()->VObjects().GetSize());
    // The bookmark was built without a view so that loading could be checked alone; the view to
    // restore into is handed over here, before ApplyBookmark.
    bare.m_pView = pLayout;
    ASSERT_TRUE(bare.ApplyBookmark(883));
    EXPECT_EQ(pLayout->GetCurrentLevel(), level) << "child layer 0 is no level";
    EXPECT_EQ(static_cast<int>(pLayout->GetViewPort()->VObjects().GetSize()), objects);
    EXPECT_FALSE(pLayout->GetOverlaysShown());
}

// Three bookmarks are applied to one view in turn: known ids, unknown ids, then 0. The order
// matters, since the last two steps are judged by what the first one set up.
TEST_F(LayoutBookmarks, SetIdsOfZeroSwitchHighlightingAndLabelsOffAndUnknownOnesKeepTheViewsSets)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CBookmarkState mark = Mark();
    mark.m_HIGHSETS_ID = kHighlights;
    mark.m_LABELSETS_ID = kLabels;
    // The second argument is the header set of a printed page; 0 means there is none, as in all
    // uses here outside the batch print test.
    pLayout->ApplyBookMark(mark, 0);
    ASSERT_TRUE(pLayout->GetHighlighting());
    ASSERT_TRUE(pLayout->GetShowLabels());
    // The pointers are kept to compare identity: an equal set loaded anew would not pass the
    // checks below.
    CHighlightSet* pHighlights = pLayout->GetHighlightSet();
    CLabelSet* pLabels = pLayout->GetLabelSet();
    ASSERT_NE(pLabels, nullptr);
    EXPECT_EQ(pLabels->GetID(), kLabels);

    // The suite inserts no sets under these ids, so the lookup finds nothing and the view has to
    // stay as it is.
    mark.m_HIGHSETS_ID = 9999;
    mark.m_LABELSETS_ID = 9998;
    pLayout->ApplyBookMark(mark, 0);
    EXPECT_EQ(pLayout->GetHighlightSet(), pHighlights) << "no set of that id";
    EXPECT_EQ(pLayout->GetLabelSet(), pLabels);
    EXPECT_TRUE(pLayout->GetHighlighting());

    mark.m_HIGHSETS_ID = 0;
    mark.m_LABELSETS_ID = 0;
    pLayout->ApplyBookMark(mark, 0);
    EXPECT_FALSE(pLayout->GetHighlighting());
    EXPECT_FALSE(pLayout->GetShowLabels());
    EXPECT_EQ(pLayout->GetHighlightSet(), pHighlights) << "switched off, not dropped";
}

TEST_F(LayoutBookmarks, TheAimDirectionSetsItsPresetCameraAndGridLinesStayOnWithoutTheColumn)
{
    // Answering IDYES while the planogram opens gives a view drawn with GDI, which the assertion
    // on UsingTalu confirms.
    CLayout* pLayout = OpenPlanogramAnswering(kCereal, IDYES);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_FALSE(pLayout->UsingTalu());
    // Aim 7 looks straight down, 0 from an angle and 5 from the side. For 12 and -1 the camera
    // ends at 0, 0, yet GetCameraAngle still returns the number that was given.
    const struct {
        long aim;
        float pitch, yaw;
    } cases[] = {{7, -90, 0}, {0, 15, -30}, {5, 0, 90}, {12, 0, 0}, {-1, 0, 0}};
    // All aims go to the same view, so each has to overwrite the one before: after aim 5 the yaw
    // is 90, and aim 12 must bring it back to 0.
    for (const auto& c : cases) {
        CBookmarkState mark = Mark();
        mark.m_CAMERA_ORIENT = c.aim;
        pLayout->ApplyBookMark(mark, 0);
        EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraPitch(), c.pitch) << c.aim;
        EXPECT_FLOAT_EQ(pLayout->GetViewPort()->GetCameraYaw(), c.yaw) << c.aim;
        EXPECT_EQ(pLayout->GetCameraAngle(), c.aim);
    }
    // The loop ended with aim -1, so the view is first turned to look down; otherwise the grid
    // line command would not be available.
    pLayout->SendMessage(WM_COMMAND, 32800);  // Gridlines are offered looking straight down
    pLayout->SendMessage(WM_COMMAND, 32799);  // View, Grid Lines
    ASSERT_TRUE(pLayout->GetGridLines());
    CBookmarkState mark = Mark();
    // A 0 in this member does not switch off grid lines that are already on.
    mark.m_DRAW_GRIDLINES = 0;
    pLayout->ApplyBookMark(mark, 0);
    EXPECT_TRUE(pLayout->GetGridLines());
}

// The same bookmark is applied twice and only the read-only flag changes in between, so the
// difference in the link can come from nothing else.
TEST_F(LayoutBookmarks, AReadOnlyPlanogramShowsTheOverlayWithoutLinkingIt)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const long linked = LinkedOverlay(*pLayout);
    pLayout->m_bReadOnlyPlanogram = 1;
    CBookmarkState mark = Mark();
    mark.m_OVERSETS_ID = kOverlay;
    pLayout->ApplyBookMark(mark, 0);
    EXPECT_TRUE(pLayout->GetOverlaysShown());
    EXPECT_EQ(pLayout->GetLayOver()->GetSavedOverlayId(), kOverlay);
    EXPECT_EQ(LinkedOverlay(*pLayout), linked);
    // Showing the overlay must not mark the document as changed either, as a read-only planogram
    // has nothing to save.
    EXPECT_FALSE(m_app->GetGlobalDocument()->IsModified());

    pLayout->m_bReadOnlyPlanogram = 0;
    pLayout->ApplyBookMark(mark, 0);
    EXPECT_EQ(LinkedOverlay(*pLayout), kOverlay);
    // No overlay in the bookmark: the shown one is switched off.
    mark.m_OVERSETS_ID = 0;
    pLayout->ApplyBookMark(mark, 0);
    EXPECT_FALSE(pLayout->GetOverlaysShown());
}

TEST_F(LayoutBookmarks, ABatchPrintTakesThePagesHeaderSetOrWithLegacyHeadersStripsThemFromAViewNotPrintingThem)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const long linked = LinkedOverlay(*pLayout);
    // Silent mode is what makes ApplyBookMark treat the restore as a batch print. It stays on to
    // the end of the test and is reset in TearDown.
    m_app->m_bSilentMode = 1;
    CBookmarkState mark = Mark();
    mark.m_OVERSETS_ID = kOverlay;
    pLayout->ApplyBookMark(mark, kHeaderSet);
    ASSERT_NE(pLayout->GetNonDefaultHFSet(), nullptr);
    EXPECT_EQ(pLayout->GetNonDefaultHFSet()->GetID(), kHeaderSet);
    EXPECT_TRUE(pLayout->IsUsingNonDefaultHFSet());
    // Of the overlay's two items only the print-only header counts here; the floating note does
    // not.
    EXPECT_EQ(pLayout->CountOverlayHFTexts(), 1);
    EXPECT_EQ(LinkedOverlay(*pLayout), linked) << "a batch print links nothing";

    // With the legacy setting on, the outcome also depends on whether the view prints its headers,
    // so both answers are tried with the same bookmark and page set.
    CPreference::WriteSetting("USE_LEGACY_HEADER_FOOTER", "1");
    pLayout->SetPrintHeaderFooter(true);
    pLayout->ApplyBookMark(mark, kHeaderSet);
    EXPECT_EQ(pLayout->CountOverlayHFTexts(), 1) << "the view prints its headers";
    pLayout->SetPrintHeaderFooter(false);
    pLayout->ApplyBookMark(mark, kHeaderSet);
    EXPECT_EQ(pLayout->CountOverlayHFTexts(), 0);
    // Two items less the stripped header leave one.
    EXPECT_EQ(pLayout->GetLayOver()->GetOverlay()->GetSize(), 1) << "the note stays";
    // The pointer and the flag part ways in this case: there is no set, yet the view still reports
    // a non-default one in use. Code that sees the flag must still check the pointer for null.
    EXPECT_EQ(pLayout->GetNonDefaultHFSet(), nullptr);
    EXPECT_TRUE(pLayout->IsUsingNonDefaultHFSet());
    // The setting is put back by hand because this fixture's TearDown does not do it.
    CPreference::WriteSetting("USE_LEGACY_HEADER_FOOTER", "0");

    // Without an overlay the page's set comes with an empty one.
    mark.m_OVERSETS_ID = 0;
    // In an ordinary restore an overlay id of 0 switches overlays off. With a page set in a batch
    // print they stay on with no items, and the header set is in place.
    pLayout->ApplyBookMark(mark, kHeaderSet);
    EXPECT_TRUE(pLayout->GetOverlaysShown());
    EXPECT_EQ(pLayout->GetLayOver()->GetOverlay()->GetSize(), 0);
    ASSERT_NE(pLayout->GetNonDefaultHFSet(), nullptr);
    EXPECT_EQ(pLayout->GetNonDefaultHFSet()->GetID(), kHeaderSet);
}

TEST_F(LayoutBookmarks, AViewBookmarkDoesNotReplaceAReportPageOfTheSameNameAndOwner)
{
    // Both rows have the owner that the saves below use, so name and owner match in each case and
    // only the kind of row decides the outcome.
    s_sample->Execute("INSERT INTO tsyapp.bookmark (bookmark_id, mod_type_lkup_id, mark_name, tsy_user_id) VALUES"
                      " (881, 14, 'Weekly', 1), (882, 1, 'Grid view', 1)");
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    testsupport::MessageBoxScript boxes;
    // The expected box is scripted before the save, because SaveBookmark brings it up while it
    // runs.
    boxes.Expect("A report page is already saved as \"Weekly\"; choose another name for the bookmark.", IDOK);
    CBookmark page(pLayout, 0);
    page.SetName("Weekly");
    page.SetLogOnInfo(1);
    EXPECT_FALSE(page.SaveBookmark());
    // The page's row has no key, which coalesce turns into 0. Had the layout replaced it, the
    // answer would be 0/90001 instead of 14/0.
    EXPECT_EQ(Query("SELECT mod_type_lkup_id || '/' || coalesce(key_id, 0) FROM tsyapp.bookmark WHERE bookmark_id = 881"),
              "14/0");
    // Another view kind's bookmark of the name is replaced.
    CBookmark grid(pLayout, 0);
    grid.SetName("Grid view");
    grid.SetLogOnInfo(1);
    EXPECT_TRUE(grid.SaveBookmark());
    // The row is looked up by its old id, so this also shows that the replaced bookmark keeps id
    // 882 while its kind changes from 1 to 0.
    EXPECT_EQ(Query("SELECT mod_type_lkup_id FROM tsyapp.bookmark WHERE bookmark_id = 882"), "0");
}

TEST_F(LayoutBookmarks, TheHighlightEditorsSetTakesOverTheViewAndItsSideViewAndCancelChangesNothing)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CBookmarkState mark = Mark();
    // The left side view is opened first so that there is a second view for the editor's set to
    // reach.
    mark.m_LEFTSIDEVIEW = "1";
    pLayout->ApplyBookMark(mark, 0);
    CLayout* pSide = dynamic_cast<CMDILayoutWnd*>(pLayout->GetParentFrame())->m_pSideView2;
    ASSERT_NE(pSide, nullptr);
    CHighlightSet* pBefore = pLayout->GetHighlightSet();
    ASSERT_FALSE(pLayout->GetHighlighting());
    {
        // The braces end this script before the next one is set up for the same dialog, so the
        // Cancel answer cannot reach the second run.
        testsupport::DialogScript cancel;
        cancel.OnDialog(228, [](CDialog& dialog) { testsupport::ClickButton(dialog, IDCANCEL); });
        pLayout->SendMessage(WM_COMMAND, 32896);
        EXPECT_EQ(cancel.Seen().size(), 1u);
    }
    EXPECT_EQ(pLayout->GetHighlightSet(), pBefore);
    EXPECT_FALSE(pLayout->GetHighlighting());
    testsupport::DialogScript ok;
    ok.OnDialog(228, [](CDialog& dialog) {
        dialog.CheckDlgButton(1016, BST_CHECKED);  // Show Highlights
        testsupport::ClickButton(dialog, IDOK);
    });
    pLayout->SendMessage(WM_COMMAND, 32896);
    ASSERT_EQ(ok.Seen().size(), 1u);
    ASSERT_NE(pLayout->GetHighlightSet(), nullptr);
    // OK hands the view a different set object even though nothing in the set was edited, so a
    // pointer taken before the dialog is no longer the view's current set.
    EXPECT_NE(pLayout->GetHighlightSet(), pBefore) << "the editor's copy";
    EXPECT_TRUE(pLayout->GetHighlighting());
    // Main view and side view share one set object; they do not hold equal copies.
    EXPECT_EQ(pSide->GetHighlightSet(), pLayout->GetHighlightSet());
    EXPECT_TRUE(pSide->GetHighlighting());
}

TEST_F(LayoutBookmarks, TheTerrainMapDialogAppliesFieldAndDimensionAlsoWithTheMapSwitchedOff)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const WORD height = CFieldIdConv::AppField2MapField(18, HL_PRODUCT, ENTITY_LOCATION);
    const WORD depth = CFieldIdConv::AppField2MapField(19, HL_PRODUCT, ENTITY_LOCATION);
    // The second round builds on the first. The dialog opens with the height field at first and,
    // once round one has chosen depth, with depth. Round two clears the check box but picks the
    // other dimension, and that choice must still arrive.
    const struct {
        bool show;
        int dimensionButton;
        int dimension;
    } cases[] = {{true, 104, 1}, {false, 106, 2}};
    for (const auto& c : cases) {
        testsupport::DialogScript script;
        script.OnDialog(329, [&](CDialog& dialog) {
            auto* pFields = static_cast<CComboBox*>(dialog.GetDlgItem(227));
            EXPECT_EQ(pFields->GetItemData(pFields->GetCurSel()), c.show ? height : depth) << "the field in use";
            // The entry is found by its field id and not by its position, so the test does not
            // depend on the order of the list.
            for (int i = 0; i < pFields->GetCount(); ++i)
                if (pFields->GetItemData(i) == depth)
                    pFields->SetCurSel(i);
            dialog.CheckDlgButton(1016, c.show ? BST_CHECKED : BST_UNCHECKED);
            testsupport::ClickButton(dialog, c.dimensionButton);
            testsupport::ClickButton(dialog, IDOK);
        });
        pLayout->SendMessage(WM_COMMAND, 32964);
        EXPECT_EQ(pLayout->GetTerrainMap(), c.show ? 1 : 0);
        EXPECT_EQ(pLayout->GetViewPort()->GetFakeField(), depth);
        EXPECT_EQ(pLayout->GetViewPort()->GetFakeDimension(), c.dimension);
        // The size flag goes to the products and not to the planogram itself, and it is set in the
        // round with the map switched off too.
        EXPECT_EQ(pLayout->GetViewPort()->GetFlag(pLayout->GetRootCell(), VSA_DATA_SIZED), 0u);
        EXPECT_NE(pLayout->GetViewPort()->GetFlag(ObjectsAt(*pLayout, HL_PRODUCT)[0]->Object(), VSA_DATA_SIZED), 0u);
    }
    testsupport::DialogScript cancel;
    cancel.OnDialog(329, [](CDialog& dialog) { testsupport::ClickButton(dialog, IDCANCEL); });
    pLayout->SendMessage(WM_COMMAND, 32964);
    // 2 is what the second round left behind, so Cancel has changed nothing.
    EXPECT_EQ(pLayout->GetViewPort()->GetFakeDimension(), 2);
}

// The cuts run on one view and depend on their order: the cut at 0 clears what the first one hid,
// so the last count can only come from the cut at 100.
TEST_F(LayoutBookmarks, ACrossSectionHidesWhatStandsInFrontOfTheCutAndForgetsACutAtTheBack)
{
    CLayout* pLayout = OpenPlanogramAnswering(kCereal, IDYES);
    ASSERT_NE(pLayout, nullptr);
    const auto hidden = [&] {
        int count = 0;
        const auto& all = pLayout->GetViewPort()->VObjects();
        for (int i = 0; i < all.GetSize(); ++i)
            count += all[i]->GetAttribute(VSA_HIDDEN) ? 1 : 0;
        return count;
    };
    // Enters one distance in the cross section dialog and reads the greatest depth it offers.
    // maxDepth is written only if the dialog really opens, so the 0 it starts with makes the depth
    // check fail when no dialog appears.
    const auto cut = [&](const char* distance, float& maxDepth) {
        testsupport::DialogScript script;
        script.OnDialog(330, [&](CDialog& dialog) {
            CString text;
            dialog.GetDlgItemText(295, text);
            maxDepth = static_cast<float>(std::atof(text));
            testsupport::TypeText(dialog, 291, distance);
            testsupport::ClickButton(dialog, IDOK);
        });
        pLayout->SendMessage(WM_COMMAND, 32966);
    };
    // The dialog's distance is counted from the planogram's front, the smallest z of its bounding
    // box, while GetCutPosition gives a z coordinate. With a front at -0.2, for example, a
    // distance of 0.1 would be a cut at -0.1.
    const float front = static_cast<float>(
        pLayout->GetViewPort()->ViewObject(pLayout->GetRootCell())->GetBoundingBox().GetMin().z);
    float depth = 0;
    cut("0.1", depth);
    EXPECT_GT(depth, 0.2f);
    EXPECT_FLOAT_EQ(pLayout->GetCutPosition(), front + 0.1f);
    const int inFront = hidden();
    EXPECT_GT(inFront, 0);
    cut("0", depth);
    EXPECT_EQ(hidden(), 0) << "distance 0 shows everything";
    // A distance of 0 resets the position to 0 and not to the front's z.
    EXPECT_EQ(pLayout->GetCutPosition(), 0.0f);
    cut("100", depth);
    EXPECT_EQ(pLayout->GetCutPosition(), 0.0f) << "cut at the back, then forgotten";
    // The position alone does not tell whether a cut is in force: after the cut at 100 it reads 0,
    // just as it does without a cut, yet at least as many objects are hidden as at 0.1.
    EXPECT_GE(hidden(), inFront);
}

TEST_F(LayoutBookmarks, TheLegendCommandOpensAndClosesTheLegendOfTheViewsSet)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CBookmarkState mark = Mark();
    mark.m_HIGHSETS_ID = kHighlights;
    pLayout->ApplyBookMark(mark, 0);
    ASSERT_NE(pLayout->GetLegendBox(), nullptr);
    // One command does both, closing an open legend and opening a closed one. Tests that want it
    // closed must therefore know that it is open before they send this.
    pLayout->SendMessage(WM_COMMAND, 33208);
    EXPECT_EQ(pLayout->GetLegendBox(), nullptr);
    pLayout->SendMessage(WM_COMMAND, 33208);
    ASSERT_NE(pLayout->GetLegendBox(), nullptr);
    // Its own close sends the command back.
    pLayout->GetLegendBox()->SendMessage(WM_CLOSE);
    testsupport::PumpMessages();
    EXPECT_EQ(pLayout->GetLegendBox(), nullptr);
}

// A drill step shows the set's legend afresh for its new level: one closed before comes back
// while highlighting is on, and none comes once highlighting is off.
TEST_F(LayoutBookmarks, ADrillStepShowsTheHighlightLegendAgainWhileHighlighting)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    CBookmarkState mark = Mark();
    mark.m_HIGHSETS_ID = kHighlights;
    pLayout->ApplyBookMark(mark, 0);
    ASSERT_NE(pLayout->GetLegendBox(), nullptr);
    // The legend is closed first; otherwise its presence after the drill step would prove nothing.
    pLayout->SendMessage(WM_COMMAND, 33208);
    ASSERT_EQ(pLayout->GetLegendBox(), nullptr);
    // The drill level is set to fixtures before the list of them is taken, and exactly one is then
    // selected for the drill command to step into.
    pLayout->OnDrillLevelChange(HL_FIXTURE);
    const std::vector<const VObject*> fixtures = ObjectsAt(*pLayout, HL_FIXTURE);
    ASSERT_FALSE(fixtures.empty());
    pLayout->GetSelectObjectList().UnselectObjects(true);
    pLayout->GetSelectObjectList().AddTail(const_cast<VObject*>(fixtures.front()));
    pLayout->SendMessage(WM_COMMAND, 125);
    ASSERT_EQ(pLayout->GetRootLevel(), HL_FIXTURE);
    EXPECT_NE(pLayout->GetLegendBox(), nullptr) << "shown again for the fixture's level";

    pLayout->SendMessage(WM_COMMAND, 32866);  // highlighting off
    testsupport::PumpMessages();
    // This steps back up to the planogram, a level change like the one before, but now with
    // highlighting off.
    pLayout->SendMessage(WM_COMMAND, 124);
    EXPECT_EQ(pLayout->GetRootLevel(), HL_SECTION);
    EXPECT_EQ(pLayout->GetLegendBox(), nullptr) << "no legend without highlighting";
}

// A restored highlight set colours the products on the screen, drawn with GDI and through the
// scene graph: each product's visible point shows the colour of its facings' zone.
TEST_F(LayoutBookmarks, ARestoredHighlightColoursTheProductsOnTheScreen)
{
    // The first round draws with GDI and the second through the scene graph. IDYES doubles as the
    // flag, being non-zero, and 0 means the opening question is not answered.
    for (const int gdi : {IDYES, 0}) {
        CLayout* pLayout = gdi ? OpenPlanogramAnswering(kCereal, gdi) : OpenPlanogram(kCereal);
        ASSERT_NE(pLayout, nullptr);
        ASSERT_EQ(pLayout->UsingTalu(), gdi ? 0 : 1);
        Size(*pLayout, 700, 450);
        CBookmarkState mark = Mark();
        mark.m_HIGHSETS_ID = kHighlights;
        mark.m_CAMERA_ORIENT = 4;  // from the front, where no product hides another
        pLayout->ApplyBookMark(mark, 0);
        // The set has just opened its legend, so this command closes it.
        pLayout->SendMessage(WM_COMMAND, 33208);  // the legend closed, for the picture
        testsupport::PumpMessages();
        ASSERT_TRUE(pLayout->GetHighlighting());
        FHighlight* pHighlight = nullptr;
        ASSERT_TRUE(pLayout->GetHighlightSet()->GetHighlight(HL_PRODUCT, pHighlight));
        const QImage shot = Shot(*pLayout, gdi ? "bookmark-highlight-gdi" : "bookmark-highlight-scene");
        const std::vector<const VObject*> products = ObjectsAt(*pLayout, HL_PRODUCT);
        ASSERT_FALSE(products.empty());
        std::set<std::string> shown;
        for (const VObject* pObject : products) {
            CPoint at;
            ASSERT_TRUE(VisiblePoint(*pLayout, pObject, at));
            // The expected colour comes from the highlight itself, so the test checks that the
            // screen agrees with GetColor and not that the zones are worked out correctly.
            const QColor expected = Colour(pHighlight->GetColor(pObject->Cell()));
            // The colours are compared by their #rrggbb names, which leave out alpha and read well
            // in a failure message.
            EXPECT_EQ(shot.pixelColor(at.x, at.y).name().toStdString(), expected.name().toStdString())
                << (gdi ? "GDI " : "scene graph ") << at.x << ", " << at.y;
            shown.insert(expected.name().toStdString());
        }
        // If all products had one colour, a view that painted everything alike would pass the
        // checks above.
        EXPECT_GE(shown.size(), 2u) << "the products fall into several zones";
        // The window is destroyed before the next round opens the same planogram with the other
        // way of drawing.
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
}

// A highlight set chosen in the highlight editor, with overlays shown, saved with the view and
// brought back by Goto Bookmark, looks the same in the reopened window, pixel for pixel.
TEST_F(LayoutBookmarks, AHighlightChosenInTheEditorLooksTheSameAfterGotoBookmark)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(pLayout->UsingTalu());
    Size(*pLayout, 700, 450);
    pLayout->SendMessage(WM_COMMAND, 32803);  // View, Overlays: the planogram's (none yet)
    testsupport::PumpMessages();
    testsupport::DialogScript editor;
    // The set is picked by its name in the list. If "Widths" were missing, the dialog would still
    // be closed with OK, and the check of the set's id below would catch it.
    editor.OnDialog(228, [](CDialog& dialog) {
        auto* pSets = static_cast<CComboBox*>(dialog.GetDlgItem(260));
        for (int i = 0; i < pSets->GetCount(); ++i) {
            CString text;
            pSets->GetLBText(i, text);
            if (text == "Widths")
                testsupport::ChooseEntry(dialog, 260, i);
        }
        dialog.CheckDlgButton(1016, BST_CHECKED);  // Show Highlights
        testsupport::ClickButton(dialog, IDOK);
    });
    pLayout->SendMessage(WM_COMMAND, 32896);
    ASSERT_EQ(editor.Seen().size(), 1u);
    testsupport::PumpMessages();
    ASSERT_TRUE(pLayout->GetHighlighting());
    ASSERT_EQ(pLayout->GetHighlightSet()->GetID(), kHighlights);
    const QImage before = Shot(*pLayout, "bookmark-editor-before");
    CBookmark save(pLayout, 0);
    save.SetName("Editor highlight");
    save.SetLogOnInfo(1);
    ASSERT_TRUE(save.SaveBookmark());
    // The first window is closed so that the second picture comes from a view built from the
    // bookmark alone.
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();

    CTsyIntApi().OpenTsyView(IdOf("Editor highlight"), 0, 1);
    testsupport::ProcessPendingEvents();
    CLayout* pAgain = ActiveLayout();
    ASSERT_NE(pAgain, nullptr);
    // Both windows get the same size, without which a comparison pixel by pixel would mean
    // nothing.
    Size(*pAgain, 700, 450);
    // The command toggles, so it is sent only when a legend is open; sent blindly it could open
    // one.
    if (pAgain->GetLegendBox())
        pAgain->SendMessage(WM_COMMAND, 33208);
    testsupport::PumpMessages();
    const QImage after = Shot(*pAgain, "bookmark-editor-after");
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            differing += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "the reopened window shows what the first one did";
}

TEST_F(LayoutBookmarks, GotoBookmarkReopensTheClosedPlanogramAsItWasShown)
{
    // This test goes through the program's own Bookmark and Goto Bookmark commands with their
    // dialogs, where other tests call CBookmark or ApplyBookMark directly.
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    Size(*pLayout, 800, 560);
    CBookmarkState setup = Mark();
    setup.m_HIGHSETS_ID = kHighlights;
    setup.m_OVERSETS_ID = kOverlay;
    setup.m_LEFTSIDEVIEW = "1";
    pLayout->ApplyBookMark(setup, 0);
    pLayout->SendMessage(WM_COMMAND, 33208);  // the legend closed, for the picture
    testsupport::PumpMessages();
    ASSERT_TRUE(pLayout->IsLeftSideView());
    const QImage before = Shot(*pLayout, "bookmark-before");

    // The script must exist before the command is sent, since SendMessage does not return until
    // the dialog has been answered.
    testsupport::DialogScript save;
    save.OnDialog(IDD_CFGSET_SAVEAS, [](CDialog& dialog) {
        testsupport::TypeText(dialog, IDC_CFGSET_NAME, "Cereal promo");
        testsupport::ClickButton(dialog, IDOK);
    });
    m_pMain->SendMessage(WM_COMMAND, 33159);
    ASSERT_EQ(Query("SELECT count(*) FROM tsyapp.bookmark WHERE mark_name = 'Cereal promo'"), "1");
    // The overlay's modified mark is cleared before the window goes, as TearDown does for layouts
    // that are still open.
    pLayout->GetLayOver()->SetModified(0);
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
    // With no frame left, the layout found after Goto Bookmark must be one that the command
    // opened.
    ASSERT_TRUE(Frames().empty());

    testsupport::DialogScript go;
    go.OnDialog(28026, [](CDialog& dialog) {
        auto* pTemplates = static_cast<CComboBox*>(dialog.GetDlgItem(517));
        for (int i = 0; i < pTemplates->GetCount(); ++i) {
            CString text;
            pTemplates->GetLBText(i, text);
            if (text == "Cereal promo")
                testsupport::ChooseEntry(dialog, 517, i);
        }
        testsupport::ClickButton(dialog, IDOK);
    });
    m_pMain->SendMessage(WM_COMMAND, 33160);
    testsupport::ProcessPendingEvents();
    CLayout* pAgain = ActiveLayout();
    ASSERT_NE(pAgain, nullptr);
    ASSERT_EQ(Frames().size(), 1u);
    Size(*pAgain, 800, 560);
    ASSERT_NE(pAgain->GetLegendBox(), nullptr) << "the set asks for its legend";
    // The legend came back with the set. It is closed again so that the window is in the same
    // state as when the first picture was taken.
    pAgain->SendMessage(WM_COMMAND, 33208);
    testsupport::PumpMessages();
    EXPECT_TRUE(pAgain->GetHighlighting());
    EXPECT_TRUE(pAgain->IsLeftSideView());
    EXPECT_EQ(pAgain->GetLayOver()->GetSavedOverlayId(), kOverlay);
    const QImage after = Shot(*pAgain, "bookmark-after");
    ASSERT_EQ(after.size(), before.size());
    // The same picture; the floating note may land a pixel apart, its corners being fractions
    // of the planogram's size.
    int differing = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            differing += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
        }
    // Up to half a percent of the pixels may differ: a picture of 800 by 560 has 448000 of them,
    // so the count must stay below 2240.
    EXPECT_LT(differing, after.width() * after.height() / 200)
        << differing << " pixels differ: the reopened window shows what the first one did";
}
