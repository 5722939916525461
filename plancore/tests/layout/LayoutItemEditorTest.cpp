// The item editor window a layout view keeps over itself: Edit Data on the selection, the
// editor read-only in a read-only view, and where closing the editor leaves the view's tool.
#include "layout/LayoutViews.h"

#include "managers/IEGridWnd.h"
#include "managers/ItemEditor.h"

#include "SelectionManager.h"
#include "ToolState.h"

#include "GXResourceIds.h"

#include "helpers/IEGridTyping.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace layouttest {
namespace {

constexpr UINT kItemEditData = 32957;

class LayoutItemEditorTest : public LayoutViews {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutitemeditor", "ADMIN pw 1 1 dsn u p"); }
    // Selects the view objects of the cells.
    static void Select(CLayout& layout, std::initializer_list<const CCubeCell*> cells)
    {
        CObList list;
        for (const CCubeCell* pCell : cells)
            list.AddTail(const_cast<CCubeCell*>(pCell));
        layout.GetSelectObjectList().UnselectObjects(false);
        layout.GetSelectObjectList().SelectObjects(&list);
    }
    static CItemEditor* Editor(CLayout& layout) { return dynamic_cast<CItemEditor*>(layout.m_pItemEditor); }
};

TEST_F(LayoutItemEditorTest, EditDataShowsTheSelectedCellEditableUnderItemBrowseEditing)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_GE(products.size(), 2u);
    pLayout->SendMessage(WM_COMMAND, kItemEditData);
    EXPECT_EQ(pLayout->m_pItemEditorFrame, nullptr) << "nothing selected: nothing happens";

    Select(*pLayout, {products[1]->Cell()});
    pLayout->SendMessage(WM_COMMAND, kItemEditData);
    testsupport::ProcessPendingEvents();
    CItemEditor* pEditor = Editor(*pLayout);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_TRUE(pLayout->m_pItemEditorFrame->IsWindowVisible());
    EXPECT_EQ(pEditor->GetShownCell(), products[1]->Cell());
    EXPECT_EQ(pEditor->IsReadOnly(), 0);
    EXPECT_EQ(pEditor->m_pContextCell, pLayout->m_pPlanogramCell) << "the view's section";
    CString caption;
    pLayout->m_pItemEditorFrame->GetWindowText(caption);
    EXPECT_EQ(testsupport::Str(caption).rfind("Item Editor", 0), 0u) << testsupport::Str(caption);
    EXPECT_EQ(dynamic_cast<CIEFrameWnd*>(pLayout->m_pItemEditorFrame)->m_eLevel, HL_PRODUCT)
        << "the one selected cell's level";
    // A child of the view at its place inside it.
    EXPECT_EQ(pLayout->m_pItemEditorFrame->GetParent(), pLayout);
    EXPECT_TRUE(pLayout->m_pItemEditorFrame->GetStyle() & WS_CHILD);
    CRect frame, view;
    pLayout->m_pItemEditorFrame->GetWindowRect(&frame);
    pLayout->ScreenToClient(&frame);
    pLayout->GetClientRect(&view);
    EXPECT_TRUE(view.PtInRect(frame.TopLeft())) << frame.left << "," << frame.top;
    EXPECT_TRUE(view.PtInRect(frame.CenterPoint()));
}

TEST_F(LayoutItemEditorTest, AReadOnlyLayoutOpensTheEditorReadOnly)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->m_bReadOnlyPlanogram = 1;
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    Select(*pLayout, {products[0]->Cell()});
    pLayout->SendMessage(WM_COMMAND, kItemEditData);
    ASSERT_NE(Editor(*pLayout), nullptr);
    EXPECT_EQ(Editor(*pLayout)->IsReadOnly(), 1);
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), products[0]->Cell());
}

TEST_F(LayoutItemEditorTest, ClosingTheEditorReturnsToBrowsingOnlyFromItemBrowseEditing)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());

    // Item browse-editing (15): the close box brings a new read-only editor and browsing.
    pLayout->ShowItemEditor(0, 1);
    ASSERT_NE(pLayout->m_pItemEditorFrame, nullptr);
    pLayout->m_pToolState->m_State = TOOL_BROWSE_EDIT_BROWSING;
    CFrameWnd* pOld = pLayout->m_pItemEditorFrame;
    pOld->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    ASSERT_NE(pLayout->m_pItemEditorFrame, nullptr) << "made anew";
    EXPECT_TRUE(pLayout->m_pItemEditorFrame->IsWindowVisible());
    EXPECT_EQ(Editor(*pLayout)->IsReadOnly(), 1);
    EXPECT_TRUE(pLayout->m_pToolState->IsNextState(TOOL_BROWSING));

    // Browsing (9): closing ends in the selecting tool, the editor forgotten.
    pLayout->m_pToolState->m_State = TOOL_BROWSING;
    pLayout->m_pItemEditorFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(pLayout->m_pItemEditorFrame, nullptr);
    EXPECT_TRUE(pLayout->m_pToolState->IsNextState(TOOL_SELECTING));

    // Hidden, the window stays and keeps its editor.
    pLayout->ShowItemEditor(1, 1);
    CFrameWnd* pFrame = pLayout->m_pItemEditorFrame;
    pLayout->ShowItemEditor(1, 0);
    EXPECT_EQ(pLayout->m_pItemEditorFrame, pFrame);
    EXPECT_FALSE(pFrame->IsWindowVisible());
    pLayout->ShowItemEditor(0, 1);
    EXPECT_EQ(pLayout->m_pItemEditorFrame, pFrame);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(Editor(*pLayout)->IsReadOnly(), 0);
}

TEST_F(LayoutItemEditorTest, EditDataOnAModelSectionEditsTheViewsOwnSection)
{
    // The first section of the aisle is a model planogram's.
    const std::string aisle = "(SELECT lv6loc_id FROM tsydata.lv6loc WHERE lv6loc_userid = 'S001-A1')";
    const long model = std::stol(s_sample->QueryValue("SELECT min(lv7loc_id) FROM tsydata.lv7loc WHERE lv6loc_id = " + aisle));
    s_sample->Execute("UPDATE tsydata.lv7loc SET record_type = 'M' WHERE lv7loc_id = " + std::to_string(model));
    CLayout* pLayout = OpenFromCatalogue(5, "S001-A1", IDYES);
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pModel = nullptr;
    std::vector<const CCubeCell*> others;
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_SECTION)) {
        if (pObject->Cell()->GetLongValue(1) == model)
            pModel = pObject->Cell();
        else
            others.push_back(pObject->Cell());
    }
    ASSERT_NE(pModel, nullptr);
    ASSERT_FALSE(others.empty());
    // The section the view was last drilled into.
    pLayout->m_pPlanogramCell = const_cast<CCubeCell*>(others[0]);

    Select(*pLayout, {pModel});
    pLayout->SendMessage(WM_COMMAND, kItemEditData);
    ASSERT_NE(Editor(*pLayout), nullptr);
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), others[0]) << "the view's own section";

    pLayout->m_pPlanogramCell = const_cast<CCubeCell*>(pModel);
    Select(*pLayout, {others[0]});
    pLayout->SendMessage(WM_COMMAND, kItemEditData);
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), others[0]) << "a section of another kind is itself";
    s_sample->Execute("UPDATE tsydata.lv7loc SET record_type = 'L' WHERE lv7loc_id = " + std::to_string(model));
}

// A shelf that places its products with gaps: Facings Wide 1 -> 3 of its first product in
// the editor of Edit Data, Apply, and the shelf is placed again at once, drawn alike by the
// scene graph and by GDI: the product's block as three units, the block and its neighbour
// where they were (the block's width is its own field), and the saved rows read back hold the
// new facings.
TEST_F(LayoutItemEditorTest, ApplyingWiderFacingsOnAGapShelfPlacesTheShelfAgainAtOnce)
{
    const std::string cereal = std::to_string(kCereal);
    const std::string shelf = s_sample->QueryValue(
        "SELECT lv9loc_id FROM tsydata.lv10loc WHERE lv7loc_id = " + cereal + " AND placed = 1 AND lv9loc_id IS NOT NULL"
        " GROUP BY lv9loc_id HAVING count(*) >= 2 ORDER BY 1 LIMIT 1");
    ASSERT_FALSE(shelf.empty());
    const std::string first = s_sample->QueryValue("SELECT lv10loc_id FROM tsydata.lv10loc WHERE lv9loc_id = " + shelf +
                                                   " ORDER BY x_coord LIMIT 1");
    const std::string second = s_sample->QueryValue("SELECT lv10loc_id FROM tsydata.lv10loc WHERE lv9loc_id = " + shelf +
                                                    " ORDER BY x_coord LIMIT 1 OFFSET 1");
    // The window columns of the units' edges inside the block, from its left, on each path.
    std::vector<int> edgesOn[2];
    int blockWidth = 0;
    for (const bool scene : {true, false}) {
        SCOPED_TRACE(scene ? "scene graph" : "GDI");
        s_sample->Execute("UPDATE tsydata.lv9loc SET xcoord_just_lkup = 1, use_x_gaps = 1 WHERE lv9loc_id = " + shelf +
                          ";UPDATE tsydata.lv10loc SET facings_wide = 1 WHERE lv9loc_id = " + shelf);
        CloseApp();
        SetUp();
        CLayout* pLayout = scene ? OpenPlanogram(kCereal) : OpenPlanogramAnswering(kCereal, IDYES);
        ASSERT_NE(pLayout, nullptr);
        ASSERT_EQ(pLayout->UsingTalu(), scene ? 1 : 0);
        const VObject* pProduct = nullptr;
        const VObject* pNeighbour = nullptr;
        for (const VObject* pObject : ObjectsAt(*pLayout, HL_PRODUCT)) {
            const std::string key = std::to_string(pObject->Cell()->GetLongValue(1));
            if (key == first)
                pProduct = pObject;
            else if (key == second)
                pNeighbour = pObject;
        }
        ASSERT_NE(pProduct, nullptr);
        ASSERT_NE(pNeighbour, nullptr);
        const CRect block = WindowRectOf(*pLayout, pProduct);
        const CRect neighbour = WindowRectOf(*pLayout, pNeighbour);
        blockWidth = block.Width();
        // The dark columns across the block's middle, inside its outline: the units' edges.
        auto innerEdges = [&](const QImage& shot) {
            std::vector<int> edges;
            bool inEdge = false;
            const int y = block.CenterPoint().y;
            for (int x = block.left + 3; x < block.right - 3; ++x) {
                const bool dark = shot.pixelColor(x, y).lightness() < 110;
                if (dark && !inEdge)
                    edges.push_back(x - block.left);
                inEdge = dark;
            }
            return edges;
        };
        const std::vector<int> before = innerEdges(Shot(*pLayout, scene ? "gap_shelf_before" : "gap_shelf_before_gdi"));

        Select(*pLayout, {pProduct->Cell()});
        pLayout->SendMessage(WM_COMMAND, kItemEditData);
        testsupport::ProcessPendingEvents();
        CItemEditor* pEditor = Editor(*pLayout);
        ASSERT_NE(pEditor, nullptr);
        CIEGridWnd& grid = *pEditor->GetGrid();
        ROWCOL facings = 0;
        for (ROWCOL r = 1; r <= grid.GetRowCount() && !facings; ++r)
            if (testsupport::Str(grid.GetValueRowCol(r, 0)).rfind("Facings Wide", 0) == 0)
                facings = r;
        ASSERT_GT(facings, 0u);
        shelltest::TypeInIEGrid(grid, facings, GX_IDS_CTRL_NUMERICEDIT, "3");
        pEditor->SendMessage(WM_COMMAND, 338);
        testsupport::ProcessPendingEvents();
        EXPECT_EQ(pProduct->Cell()->GetLongValue(CFieldIdConv::AppField2MapField(403, HL_PRODUCT, ENTITY_LOCATION)), 3);
        EXPECT_EQ(grid.IsReflectChanges(), 1);
        const std::vector<int> after = innerEdges(Shot(*pLayout, scene ? "gap_shelf_after" : "gap_shelf_after_gdi"));
        EXPECT_EQ(after.size(), before.size() + 2) << "three units in the block, two edges between them";
        EXPECT_EQ(WindowRectOf(*pLayout, pProduct), block);
        EXPECT_EQ(WindowRectOf(*pLayout, pNeighbour), neighbour);
        // The edges the new units brought (the scene's sheared front may show an outline too).
        for (int x : after)
            if (std::none_of(before.begin(), before.end(), [x](int b) { return std::abs(b - x) <= 1; }))
                edgesOn[scene ? 0 : 1].push_back(x);

        ASSERT_NE(m_app->GetGlobalDocument()->Save(0), 0);
        EXPECT_EQ(s_sample->QueryValue("SELECT facings_wide FROM tsydata.lv10loc WHERE lv10loc_id = " + first), "3");
        EXPECT_EQ(s_sample->QueryValue("SELECT facings_wide FROM tsydata.lv10loc WHERE lv10loc_id = " + second), "1");
    }
    // The two paths divide the block into units of one width, to a pixel (the scene's sheared
    // front view draws the block a few pixels aside of its place), GDI at its thirds.
    ASSERT_EQ(edgesOn[0].size(), 2u);
    ASSERT_EQ(edgesOn[1].size(), 2u);
    EXPECT_NEAR(edgesOn[0][1] - edgesOn[0][0], edgesOn[1][1] - edgesOn[1][0], 1)
        << "the scene's edges at " << edgesOn[0][0] << ", " << edgesOn[0][1] << ", GDI's at " << edgesOn[1][0] << ", "
        << edgesOn[1][1];
    EXPECT_NEAR(edgesOn[1][0], blockWidth / 3.0, 1.5);
    EXPECT_NEAR(edgesOn[1][1], 2 * blockWidth / 3.0, 1.5);
    s_sample->Execute("UPDATE tsydata.lv9loc SET xcoord_just_lkup = 0, use_x_gaps = 0 WHERE lv9loc_id = " + shelf);
}

}  // namespace
}  // namespace layouttest
