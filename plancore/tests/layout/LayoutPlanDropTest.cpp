// Plan cells of an open worksheet dragged with their plan container onto an aisle's sections,
// as the desktop's drag events bring them: which drags the view takes (its levels, the join
// level, the active layer's merchandise level and period under MERCH_LAYOUT_DDLIMIT, whose
// refusal shows once the drag is over), and the blocks the drop makes, each its own command,
// sized from its plan and joined to it.
#include "AisleLayers.h"
#include "DragEvents.h"
#include "LayoutTools.h"

#include "finplan/GlobalPlanDef.h"
#include "finplan/PlanContainer.h"
#include "finplan/PlanCursor.h"
#include "finplan/Subcube.h"
#include "finplan/WorkingPlanDef.h"

#include "CommandHistory.h"
#include "CubeCellDrag.h"
#include "FactCell.h"
#include "ModelServices.h"
#include "Plane.h"

#include "FPTabgridView.h"
#include "MoneyPlanEntries.h"

#include "GXRange.h"
#include "GXRangeList.h"

#include "DialogHooks.h"
#include "WindowPictures.h"
#include "Preference.h"

#include "afxole.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace layoutplandrop {

using layouttools::LayoutTools;

// A worksheet opened as the plan template opens one.
class PlanSheet : public CPlanContainer {
public:
    PlanSheet() { CreateCubes(); }
};

class LayoutPlanDrops : public aislelayers::AisleFixture<LayoutTools> {
protected:
    void SetUp() override
    {
        m_layering = CAppOptions::LayeringOn();
        CAppOptions::SetLayering(TRUE);
        OpenApp(*s_sample, "oxel_layoutplandrops", "ADMIN pw 1 1 dsn u p");
    }
    void TearDown() override
    {
        m_sheet.reset();
        CPreference::WriteSetting("MERCH_LAYOUT_DDLIMIT", 0);
        CPreference::WriteSetting("AUTOMATION_USED", 0);
        LayoutTools::TearDown();
        CAppOptions::SetLayering(m_layering);
    }

    // The sample's worksheet "North Region" (stores by category and month of 2026), open.
    PlanSheet* OpenSheet()
    {
        CGlbPlanCursor global;
        CGlobalPlanList globals;
        if (global.ReadGlobalPlans(globals) != 1 || globals.IsEmpty())
            return nullptr;
        CGlobalPlanDef plan = *globals.GetHead();
        global.cleanup(globals);
        CWrkPlanCursor cursor;
        CWorkingPlanList plans;
        cursor.ReadWorkingPlans(plans, plan.m_lGlobalPlanId, plan, 0);
        CWorkingPlanDef found;
        for (POSITION pos = plans.GetHeadPosition(); pos;) {
            CWorkingPlanDef* pPlan = plans.GetNext(pos);
            if (pPlan->m_lWorkingPlanId == 1)
                found = *pPlan;
        }
        cursor.cleanup(plans);
        m_sheet = std::make_unique<PlanSheet>();
        m_sheet->m_bAutoDelete = FALSE;
        if (found.m_lWorkingPlanId != 1 || m_sheet->Initialize(found) != 1)
            return nullptr;
        return m_sheet.get();
    }
    // Plan cells of the worksheet's stores at the category level (tree level 14), months of 2026.
    std::vector<CFactCell*> CategoryCells() const
    {
        std::vector<CFactCell*> cells;
        CSubcube* pSubcube = m_sheet->GetSubcube();
        const CPlane* pPlane = pSubcube->GetFactPlane();
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
            auto* pCell = dynamic_cast<CFactCell*>(const_cast<CCubeCell*>(pPlane->GetNext(pos)));
            if (pCell && pSubcube->GetHierarchyLevel(pCell, DIM_MERCHANDISE) == 14 && PlanNumber(pCell, 362) == 53 &&
                PlanNumber(pCell, 360) == 4)
                cells.push_back(pCell);
        }
        return cells;
    }
    static long PlanNumber(const CFactCell* pCell, int app)
    {
        CDV value;
        long number = 0;
        pCell->GetValue(CSubcube::PlanField(app), &value);
        value.GetNum(&number);
        return number;
    }
    // The desktop's data of the plan cells as a plan view's drag source offers them.
    std::unique_ptr<QMimeData> DataOf(const std::vector<CFactCell*>& cells) const
    {
        std::vector<PlanCellRecord> records;
        for (const CFactCell* pCell : cells)
            records.push_back(PlanCellRecordOf(*m_sheet, *pCell));
        COleDataSource source;
        CachePlanCellRecords(&source, records);
        return std::unique_ptr<QMimeData>(source.CreateMimeData());
    }
    static void SetPlanNumber(CFactCell* pCell, WORD field, double number)
    {
        CDV value(DV_DOUBLE);
        value.SetNum(number);
        pCell->SetValue(field, &value);
    }
    // The window centre of the section of the id, the first section when none has it.
    static CPoint SectionCentre(CLayout& view, long id)
    {
        const auto sections = ObjectsAt(view, HL_SECTION);
        const VObject* pSection = sections.empty() ? nullptr : sections.front();
        for (const VObject* pObject : sections)
            if (pObject->Cell()->GetLongValue(1) == id)
                pSection = pObject;
        CRect rect;
        if (pSection)
            view.WorldToWindow(view.GetViewPort()->GetBoundingRect(*pSection->Cell()), rect, 0);
        rect.NormalizeRect();
        return rect.CenterPoint();
    }
    static std::set<const CCubeCell*> SectionCells(CLayout& view)
    {
        std::set<const CCubeCell*> cells;
        for (const VObject* pObject : ObjectsAt(view, HL_SECTION))
            cells.insert(pObject->Cell());
        return cells;
    }
    static std::string UndoName()
    {
        CCommandHistory* pHistory = CModelServices::GlobalDocument()->GetHistory();
        CUserCommand* pCommand = pHistory ? pHistory->GetUndoCommand() : nullptr;
        return pCommand ? testsupport::Str(pCommand->GetName()) : "";
    }

    std::unique_ptr<PlanSheet> m_sheet;
    BOOL m_layering = FALSE;
};

TEST_F(LayoutPlanDrops, TwoPlanCellsMakeTwoBlocksTwoCommandsEachJoinedToItsPlan)
{
    CLayout* pLayout = OpenSizedAisle();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_SECTION);
    ASSERT_NE(OpenSheet(), nullptr);
    const std::vector<CFactCell*> plans = CategoryCells();
    ASSERT_GE(plans.size(), 2u);
    SetActiveLayer(*pLayout, 2);
    // The first plan has a width of its own (a month's plan: field 15121); the second none, so
    // its block keeps a new block's width.
    ASSERT_EQ(PlanNumber(plans[0], 362), 53);
    SetPlanNumber(plans[0], 15121, 0.6);
    SetPlanNumber(plans[1], 15121, 0);
    CModelServices::GlobalDocument()->GetHistory()->ClearHistory();
    const std::set<const CCubeCell*> before = SectionCells(*pLayout);
    auto data = DataOf({plans[0], plans[1]});
    ASSERT_TRUE(layoutdrag::DropAt(*pLayout, *data, SectionCentre(*pLayout, 1011)));
    std::vector<const CCubeCell*> blocks;
    for (const CCubeCell* pCell : SectionCells(*pLayout))
        if (!before.count(pCell))
            blocks.push_back(pCell);
    ASSERT_EQ(blocks.size(), 2u);
    const CCubeCell* pWide = m_sheet->GetJoinCell(blocks[0]) &&
                                     m_sheet->GetJoinCell(blocks[0])->GetDimenParent(DIM_MERCHANDISE) == plans[0]
                                 ? blocks[0]
                                 : blocks[1];
    const CCubeCell* pOther = pWide == blocks[0] ? blocks[1] : blocks[0];
    for (const CCubeCell* pBlock : blocks) {
        EXPECT_EQ(pBlock->GetLongValue(79), 2) << "on the active layer";
        ASSERT_NE(m_sheet->GetJoinCell(pBlock), nullptr) << "joined to its plan";
    }
    EXPECT_EQ(m_sheet->GetJoinCell(pWide)->GetDimenParent(DIM_MERCHANDISE), plans[0]);
    EXPECT_EQ(m_sheet->GetJoinCell(pOther)->GetDimenParent(DIM_MERCHANDISE), plans[1]);
    double width = 0, otherWidth = 0;
    pWide->GetDoubleValue(17, &width);
    pOther->GetDoubleValue(17, &otherWidth);
    EXPECT_NEAR(width, 0.6, 1e-4);
    EXPECT_NEAR(otherWidth, 0, 1e-9) << "a plan without a width keeps the new block's, none";

    // Two commands: one undo takes one block back.
    EXPECT_EQ(UndoName(), "Drop from MLP");
    pLayout->SendMessage(WM_COMMAND, 33043);
    testsupport::PumpMessages();
    EXPECT_EQ(SectionCells(*pLayout).size(), before.size() + 1);
    EXPECT_EQ(UndoName(), "Drop from MLP");
}

TEST_F(LayoutPlanDrops, APlanCellIsTakenOnlyOverAStoresSectionsAndWithItsContainer)
{
    ASSERT_NE(OpenSheet(), nullptr);
    const std::vector<CFactCell*> plans = CategoryCells();
    ASSERT_FALSE(plans.empty());
    auto data = DataOf({plans[0]});
    // A planogram's layout: its root is a section, not the level above sections.
    CLayout* pPlanogram = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pPlanogram, nullptr);
    EXPECT_FALSE(layoutdrag::DragOver(*pPlanogram, *data, CPoint(100, 100)));
    EXPECT_EQ(pPlanogram->GetDropEffect(), 0u);
    pPlanogram->OnDragLeave();

    CLayout* pAisle = OpenSizedAisle();
    ASSERT_NE(pAisle, nullptr);
    SetActiveLayer(*pAisle, 2);
    const CPoint at = SectionCentre(*pAisle, 1011);
    EXPECT_TRUE(layoutdrag::DragOver(*pAisle, *data, at));
    pAisle->OnDragLeave();
    // The same cell by its key alone, in the first format: no container, and no cell of the
    // layout's document.
    COleDataSource source;
    CacheCubeCellKeys(&source, {CubeCellKeyOf(*plans[0])});
    std::unique_ptr<QMimeData> keysOnly(source.CreateMimeData());
    EXPECT_FALSE(layoutdrag::DragOver(*pAisle, *keysOnly, at));
    pAisle->OnDragLeave();
    // A container that has gone leaves its cells unknown.
    m_sheet.reset();
    EXPECT_FALSE(layoutdrag::DragOver(*pAisle, *data, at));
    pAisle->OnDragLeave();
}

TEST_F(LayoutPlanDrops, TheLayerLimitTakesPlansOfTheActiveLayersLevelAndPeriodAndShowsItsRefusalOnceAfterTheDrag)
{
    CPreference::WriteSetting("AUTOMATION_USED", 1);
    CLayout* pLayout = OpenSizedAisle();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_NE(OpenSheet(), nullptr);
    std::vector<CFactCell*> plans = CategoryCells();
    // A month other than the period of the sample's layer 2 (merchandise level 14, 2609 of
    // level 53).
    plans.erase(std::remove_if(plans.begin(), plans.end(), [](const CFactCell* p) { return PlanNumber(p, 960) == 2609; }),
                plans.end());
    ASSERT_FALSE(plans.empty());
    CFactCell* pPlan = plans.front();
    CDV merch;
    pPlan->GetValue(CSubcube::PlanField(933), &merch);
    ASSERT_EQ(testsupport::Str(merch.GetString()), "4") << "the category's stored level";
    const std::string month = std::to_string(PlanNumber(pPlan, 960));
    ASSERT_EQ(PlanNumber(pPlan, 362), 53);
    auto data = DataOf({pPlan});
    const CPoint at = SectionCentre(*pLayout, 1011);
    const std::string refusal = "Error!! The selected item can't be dropped onto this Active Layer!!! \n";
    struct Case {
        const char* what;
        int limit;
        long active;
        std::string layer;    // the layer's merchandise level, time id and level (SQL values)
        std::string message;  // empty: the limit takes the plan
    } cases[] = {
        {"no limit", 0, 2, "14, 2609, 53", ""},
        {"an active layer missing from the list", 1, 7, "14, 2609, 53", ""},
        {"the plan's level, any period", 1, 2, "4, NULL, NULL", ""},
        {"the plan's level and period", 1, 2, "4, " + month + ", 53", ""},
        {"another level and month", 1, 2, "14, 2609, 53",
         refusal + "- Current Merch Level is 14 and Selected item's Merch Level is 4\n"
                   "- Current Time Id is 2609 and Selected item's Time Id is " + month + " \n"},
        {"another time level", 1, 2, "4, 0, 51",
         refusal + "- Current Time Level is 51 and Selected item's Time Level is 53 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPreference::WriteSetting("MERCH_LAYOUT_DDLIMIT", c.limit);
        s_sample->Execute("UPDATE tsyapp.layer_lkup SET (merch_level, time_id, time_level) = (" + c.layer +
                          ") WHERE layer_id = 2");
        m_app->LoadLayers();
        SetActiveLayer(*pLayout, c.active);
        // Past the limit the plan's join level decides (under the limit, the table's levels only).
        const bool taken = c.message.empty() && m_sheet->CanMakeJoin(*pPlan, DIM_MERCHANDISE);
        {
            // Nothing shows inside the drag: every enter and move answers, none asks.
            testsupport::MessageBoxScript none;
            EXPECT_EQ(layoutdrag::DragOver(*pLayout, *data, at), taken);
            pLayout->OnDragLeave();
            EXPECT_EQ(layoutdrag::DragOver(*pLayout, *data, at + CPoint(3, 0)), taken);
            pLayout->OnDragLeave();
        }
        testsupport::MessageBoxScript boxes;
        if (!c.message.empty())
            boxes.Expect(c.message, IDOK);
        testsupport::PumpMessages();
        ASSERT_EQ(boxes.Seen().size(), c.message.empty() ? 0u : 1u) << "once a drag";
        if (!c.message.empty()) {
            EXPECT_EQ(boxes.Seen().front().text, c.message);
        }
    }
    s_sample->Execute("UPDATE tsyapp.layer_lkup SET (merch_level, time_id, time_level) = (14, 2609, 53) "
                      "WHERE layer_id = 2");
}

TEST_F(LayoutPlanDrops, UnderTheLimitOnlyAnActiveLayerOfMinusOneOrAboveOneTakesPlans)
{
    CLayout* pLayout = OpenSizedAisle();
    ASSERT_NE(pLayout, nullptr);
    struct Case {
        int limit;
        long active;
        bool check;
    } cases[] = {{0, 0, true}, {0, 1, true}, {1, 1, false}, {1, 0, false}, {1, -1, true}, {1, 2, true}, {1, 5, true}};
    for (const Case& c : cases) {
        CPreference::WriteSetting("MERCH_LAYOUT_DDLIMIT", c.limit);
        SetActiveLayer(*pLayout, c.active);
        EXPECT_EQ(pLayout->MerchDropCheck(), c.check) << c.limit << " " << c.active;
    }
}

// The store's own merchandise layout worksheet, opened by the layout's planner from the plan
// views, as the source of the drag.
class LayoutPlanGridDrops : public LayoutPlanDrops {
protected:
    void SetUp() override
    {
        m_layering = CAppOptions::LayeringOn();
        CAppOptions::SetLayering(TRUE);
        OpenApp(*s_sample, "oxel_layoutplangriddrops", "PLANNER pw 2 2 dsn u p");
    }
    static double Shown(CFPTabgridView& grid, ROWCOL row, ROWCOL col)
    {
        CString shown = grid.GetValueRowCol(row, col);
        shown.Remove(',');
        return std::atof(shown);
    }
};

TEST_F(LayoutPlanGridDrops, ACategoryCellDraggedFromTheWorksheetMakesABlockWhoseSpaceTheTotalsTake)
{
    CLayout* pLayout = OpenSizedAisle();
    ASSERT_NE(pLayout, nullptr);
    SetActiveLayer(*pLayout, 2);
    const CCubeCell* pStore = CModelServices::GlobalDocument()->GetCell(HL_STORE, ENTITY_LOCATION, "1", 1);
    ASSERT_NE(pStore, nullptr);
    CMoneyPlanEntries::OpenStoreLayoutPlan(pStore, pLayout, MLP_GRIDVIEW_LINKED);
    auto* pGrid = dynamic_cast<CFPTabgridView*>(m_app->GetView(VIEWTYPE_TAB_GRID, nullptr));
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->GetPlanTitle(), "Space 2026 - Ashby Layout");
    const ROWCOL space = pGrid->FindRow(HL_MERCH1, 1, CFPTabgridView::kLayoutSpace);
    const ROWCOL year = pGrid->FindCol(HL_TIME1, 2026);
    const ROWCOL cereal = pGrid->FindRow(static_cast<HL_TYPE>(14), 31, 25226);
    ASSERT_GT(space, 0u);
    ASSERT_GT(year, 0u);
    ASSERT_GT(cereal, 0u);
    const double before = Shown(*pGrid, space, year);

    // The cereal category's year, dragged as the grid offers it.
    CGXRangeList dragged;
    dragged.AddTail(new CGXRange(cereal, year));
    COleDataSource source;
    ROWCOL rows = 0, cols = 0;
    ASSERT_TRUE(pGrid->OnDndCacheGlobalData(&source, dragged, rows, cols));
    std::unique_ptr<QMimeData> data(source.CreateMimeData());
    const std::set<const CCubeCell*> sections = SectionCells(*pLayout);
    ASSERT_TRUE(layoutdrag::DropAt(*pLayout, *data, SectionCentre(*pLayout, 1011)));
    const CCubeCell* pBlock = nullptr;
    for (const CCubeCell* pCell : SectionCells(*pLayout))
        if (!sections.count(pCell))
            pBlock = pCell;
    ASSERT_NE(pBlock, nullptr);
    CPlanContainer* pPlan = pGrid->GetPlan();
    CFactCell* pJoin = pPlan->GetJoinCell(pBlock);
    ASSERT_NE(pJoin, nullptr) << "joined to its plan";
    EXPECT_EQ(pJoin->GetDimenParent(DIM_MERCHANDISE), pGrid->GetFactCellAt(cereal, year));
    double blockSpace = 0;
    pBlock->GetDoubleValue(1715, &blockSpace);
    EXPECT_GT(blockSpace, 0);
    // The worksheet's space total takes the block's space.
    EXPECT_NEAR(Shown(*pGrid, space, year), before + blockSpace, 0.01);
    testsupport::SaveScreenshot(*m_pMain, "plan-drop-block");
    pGrid->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace layoutplandrop
