// Saved views of the comparative analysis: the chain's graph saved with its quadrant set, a
// bookmark's quadrant, label and highlight sets put back into a fresh view (and saved again as
// they were), and a comparison of several locations refused.
#include "helpers/QAGraphSample.h"

#include "viewcfg/Bookmark.h"

#include "HighlightSet.h"
#include "Highlight.h"
#include "LabelSet.h"

#include "DialogHooks.h"

#include <string>

namespace {

// Seeds one highlight set (8811) and one label set (8812) for the whole suite, and before each
// test writes the real field ids into them. The tests save a view through Save and read the
// written row back as text through Columns; TearDown empties the bookmark table so that no row
// outlives its test.
class QAGraphBookmarks : public qatest::SampleGraph {
protected:
    static void SetUpTestSuite()
    {
        SampleGraph::SetUpTestSuite();
        // Both sets go in with field_id 0 as a placeholder; SetUp overwrites it once the schema
        // map can be asked.
        s_sample->Execute(
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag)"
            " VALUES (8811, 'Store spaces', 31, 3, 0, 0), (8812, 'Store names', 9, 3, 0, 0);"
            "INSERT INTO tsyapp.cfg_highlight_sets (cfg_set_id, show_legend) VALUES (8811, 0);"
            "INSERT INTO tsyapp.cfg_highlights (cfg_set_id, level_id, field_id, field_name, data_type) VALUES"
            " (8811, 4, 0, 'Main Space', 3);"
            "INSERT INTO tsyapp.cfg_highlight_zones (cfg_set_id, level_id, zone_kind, zone_pos, value_type, zone_value,"
            " color) VALUES (8811, 4, 0, 0, 3, '1000', 255), (8811, 4, 1, 0, 0, NULL, 65280),"
            " (8811, 4, 1, 1, 0, NULL, 16711680);"
            "INSERT INTO tsyapp.cfg_labels (cfg_set_id, level_id, horz_justify, vert_justify, text_color, scale_to_fit,"
            " font_face, font_height, font_weight) VALUES (8812, 4, 2, 1, 0, 1, 'Arial', -11, 400);"
            "INSERT INTO tsyapp.cfg_label_items (cfg_set_id, level_id, item_pos, item_type, field_id) VALUES"
            " (8812, 4, 1, 1, 0)");
    }
    void SetUp() override
    {
        SampleGraph::SetUp();
        // The sets' field ids are the schema map's, known once the application has loaded it.
        const std::string name = std::to_string(CFieldIdConv::AppField2MapField(73, HL_STORE, ENTITY_MASTER));
        const std::string space = std::to_string(CFieldIdConv::AppField2MapField(67, HL_STORE, ENTITY_LOCATION));
        // 0 is the placeholder seeded above, so an id of 0 would leave the sets as they were; a
        // failure here keeps the test body from running.
        ASSERT_NE(name, "0");
        ASSERT_NE(space, "0");
        s_sample->Execute("UPDATE tsyapp.cfg_highlights SET field_id = " + space + " WHERE cfg_set_id = 8811;"
                          "UPDATE tsyapp.cfg_label_items SET field_id = " + name + " WHERE cfg_set_id = 8812");
    }
    void TearDown() override
    {
        s_sample->Execute("DELETE FROM tsyapp.bookmark");
        SampleGraph::TearDown();
    }
    // Nine columns joined in a fixed order; concat_ws leaves out a NULL, so a NULL column would
    // shorten the text and not show as an empty place.
    static std::string Columns(const std::string& name)
    {
        return s_sample->QueryValue(
            "SELECT concat_ws('|', mod_type_lkup_id, key_id, key_level, labelsets_id, highsets_id, quadsets_id,"
            " filterset_id, active_layer, child_layer) FROM tsyapp.bookmark WHERE mark_name = '" + name + "'");
    }
    static BOOL Save(CView* pView, const char* name)
    {
        CBookmark bookmark(pView, 0);
        bookmark.SetName(name);
        bookmark.SetLogOnInfo(1);
        return bookmark.SaveBookmark();
    }
};

}  // namespace

TEST_F(QAGraphBookmarks, TheChainsGraphIsSavedWithItsSetsAndABookmarksSetsComeBackInAFreshView)
{
    CQAGraphView* pView = OpenChainGraph();
    ASSERT_NE(pView, nullptr);
    ASSERT_FALSE(pView->HasMultipleLocs());
    ASSERT_TRUE(Save(pView, "Chain"));
    // Read from the view, so the expected text follows whichever quadrant set it opened with:
    // sixth place in the order of Columns, after the two zeros for label and highlight set.
    const std::string quadSet = std::to_string(pView->GetQuadSet()->GetID());
    // Labels shown without a label set, no highlighting: neither is saved.
    EXPECT_EQ(Columns("Chain"), "2|1|1|0|0|" + quadSet + "|0|0|" + std::to_string(pView->GetCurrentProdLevel()));

    // The row is edited directly to name two sets the first view did not have, so finding them
    // later in the fresh view shows that they came from the bookmark.
    s_sample->Execute("UPDATE tsyapp.bookmark SET labelsets_id = 8812, highsets_id = 8811 WHERE mark_name = 'Chain'");
    const long id = std::stol(s_sample->QueryValue("SELECT bookmark_id FROM tsyapp.bookmark WHERE mark_name = 'Chain'"));
    // The old frame is destroyed and the queue emptied before the chain is opened again.
    pView->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();

    CQAGraphView* pFresh = OpenChainGraph();
    ASSERT_NE(pFresh, nullptr);
    CBookmark restore(pFresh, 0);
    ASSERT_TRUE(restore.ApplyBookmark(id));
    ASSERT_NE(pFresh->GetHighlightSet(), nullptr);
    EXPECT_EQ(pFresh->GetHighlightSet()->GetID(), 8811);
    FHighlight* pHighlight = nullptr;
    ASSERT_TRUE(pFresh->GetHighlightSet()->GetHighlight(HL_STORE, pHighlight));
    EXPECT_EQ(pHighlight->GetField(), CFieldIdConv::AppField2MapField(67, HL_STORE, ENTITY_LOCATION))
        << "the stores' main space colours them";
    ASSERT_NE(pFresh->GetBubbleLabelSet(), nullptr);
    EXPECT_EQ(pFresh->GetBubbleLabelSet()->GetID(), 8812);
    EXPECT_TRUE(GraphOf(pFresh)->GetShowHighlighting());
    ASSERT_TRUE(Save(pFresh, "Chain again"));
    // The edited row now reads 8812 and 8811 in fourth and fifth place, so the second save must
    // have taken both from the restored view.
    EXPECT_EQ(Columns("Chain again"), Columns("Chain"));
}

TEST_F(QAGraphBookmarks, AComparisonOfSeveralLocationsIsNotSaved)
{
    CObList cells;
    // A store without a cell is skipped here and caught by the count below. The list holds bare
    // pointers and wants them non-const, hence the cast; it does not own the cells.
    for (const char* key : {"1", "2"})
        if (const CCubeCell* pStore = m_app->GetGlobalDocument()->GetCell(HL_STORE, ENTITY_LOCATION, key, 1))
            cells.AddTail(const_cast<CCubeCell*>(pStore));
    ASSERT_EQ(cells.GetCount(), 2);
    CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, TSWA_QA_GRAPH, 0, 0, nullptr);
    auto* pView = pFrame ? dynamic_cast<CQAGraphView*>(pFrame->GetActiveView()) : nullptr;
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->HasMultipleLocs());
    const std::string before = s_sample->QueryValue("SELECT count(*) FROM tsyapp.bookmark");
    // The script must stand before Save, which brings up the box while it refuses.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Cannot save Bookmark for Multiple Location Id's", IDOK);
    EXPECT_FALSE(Save(pView, "Two stores"));
    EXPECT_EQ(s_sample->QueryValue("SELECT count(*) FROM tsyapp.bookmark"), before) << "no row written";
}
