// The item editor window a layout view keeps over itself: Edit Data on the selection, the
// editor read-only in a read-only view, and where closing the editor leaves the view's tool.
#include "layout/LayoutViews.h"

#include "managers/IEGridWnd.h"
#include "managers/ItemEditor.h"

#include "SelectionManager.h"
#include "ToolState.h"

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

}  // namespace
}  // namespace layouttest
