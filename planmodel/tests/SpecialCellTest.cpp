// Special cells: the fact cells of financial plans over rows of the real tables (their parents
// and children in the plan's dimensions, the wrapped layout cell that answers what they do not
// hold, the sum of two plan cells) and the root cell of a plan's sub-assortment.
#include "CellFixture.h"

#include "CellBuilder.h"
#include "FactCell.h"
#include "PlanRootCell.h"

#include "EntityBits.h"

#include <memory>
#include <string>

namespace {

const char* const kSpecialCellRows =
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, pog_name) VALUES (9001, 'SEC1', 'Dairy');"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (12, 'Snacks   ');"
    "INSERT INTO tsydata.mplan (mplan_id, merch_id, measure1, measure2, measure4, measure1_copy) VALUES "
    "  (601, 12, 21.5, 3, 1, 7);"
    "INSERT INTO tsydata.mplan (mplan_id, merch_id, measure1, measure2, measure3, measure4, measure5, measure6, "
    "  measure1_copy) VALUES (602, 12, 1, 2, 3, 4, 5, 6, 100);";

class SpecialCells : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kSpecialCellRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    // A financial-plan cell of the factory over a plan row.
    std::unique_ptr<CFinPlanCell> Plan(long id)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(HL_LOCATION1, ENTITY_PLAN, PLANE_FINANCIAL_PLAN));
        auto* plan = dynamic_cast<CFinPlanCell*>(cell.get());
        EXPECT_NE(plan, nullptr);
        if (!plan)
            return nullptr;
        cell.release();
        plan->AddData(Read(1, ENTITY_PLAN, "mplan_id = " + std::to_string(id)));
        return std::unique_ptr<CFinPlanCell>(plan);
    }
};

TEST_F(SpecialCells, DimensionParentMovesTheCellBetweenChildSets)
{
    CFactCell p, q, child;
    POSITION pos = reinterpret_cast<POSITION>(1);
    EXPECT_EQ(p.GetDimenFirstChild(DIM_TIME, pos), nullptr);
    EXPECT_EQ(pos, nullptr);

    child.SetDimenParent(DIM_LOCATION, &q);
    child.SetDimenParent(DIM_MERCHANDISE, &q);
    EXPECT_EQ(q.GetNumDimenChildren(DIM_LOCATION), 1);
    child.SetDimenParent(DIM_LOCATION, &p);
    EXPECT_EQ(q.GetNumDimenChildren(DIM_LOCATION), 0);
    EXPECT_EQ(q.GetNumDimenChildren(DIM_MERCHANDISE), 1);
    EXPECT_EQ(child.GetDimenParent(DIM_LOCATION), &p);
    p.AddDimenChild(DIM_LOCATION, &child);
    EXPECT_EQ(p.GetNumDimenChildren(DIM_LOCATION), 1);
    EXPECT_EQ(p.GetDimenFirstChild(DIM_LOCATION, pos), &child);
    EXPECT_EQ(p.GetDimenNextChild(DIM_LOCATION, pos), nullptr);
    EXPECT_EQ(p.GetParent(), nullptr);

    child.SetDimenParent(DIM_LOCATION, nullptr);
    EXPECT_EQ(p.GetNumDimenChildren(DIM_LOCATION), 0);
    EXPECT_EQ(child.GetDimenParent(DIM_LOCATION), nullptr);
    q.RemoveDimenChild(DIM_MERCHANDISE, &child);
    EXPECT_EQ(q.GetNumDimenChildren(DIM_MERCHANDISE), 0);
}

TEST_F(SpecialCells, BothSidesOfADimensionLinkAgreeAndOutliveEachOther)
{
    CFactCell p, q, child;
    child.SetDimenParent(DIM_LOCATION, &q);
    p.AddDimenChild(DIM_LOCATION, &child);
    EXPECT_EQ(child.GetDimenParent(DIM_LOCATION), &p);
    EXPECT_EQ(q.GetNumDimenChildren(DIM_LOCATION), 0);
    p.RemoveDimenChild(DIM_LOCATION, &child);
    EXPECT_EQ(child.GetDimenParent(DIM_LOCATION), nullptr);

    auto doomedChild = std::make_unique<CFactCell>();
    doomedChild->SetDimenParent(DIM_LOCATION, &p);
    doomedChild->SetDimenParent(DIM_TIME, &q);
    doomedChild.reset();
    EXPECT_EQ(p.GetNumDimenChildren(DIM_LOCATION), 0);
    EXPECT_EQ(q.GetNumDimenChildren(DIM_TIME), 0);

    auto doomedParent = std::make_unique<CFactCell>();
    child.SetDimenParent(DIM_MERCHANDISE, doomedParent.get());
    doomedParent->SetDimenParent(DIM_MERCHANDISE, &p);
    doomedParent.reset();
    EXPECT_EQ(child.GetDimenParent(DIM_MERCHANDISE), nullptr);
    EXPECT_EQ(p.GetNumDimenChildren(DIM_MERCHANDISE), 0);
}

TEST_F(SpecialCells, WrappedLayoutCellAnswersWhatThePlanCellLacks)
{
    std::unique_ptr<CCubeCell> section(CCellBuilder::CreateCell(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION));
    section->AddData(Read(7, ENTITY_LOCATION, "lv7loc_id = 9001"));
    std::unique_ptr<CCubeCell> node(CCellBuilder::CreateCell(HL_MERCH1, ENTITY_TREE_NODE, PLANE_TREE));
    node->AddData(Read(11, ENTITY_TREE_NODE, "lv1cmast_id = 12"));
    std::unique_ptr<CFinPlanCell> merchandise = Plan(602);
    merchandise->UpdateLinkTo(node.get(), 0, 1);
    ASSERT_EQ(merchandise->GetSingleLink(ENTITY_TREE_NODE), node.get());

    const struct {
        bool wrapped;
        bool underMerchandise;
        WORD field;
        HL_TYPE level;
        const char* value;
    } cases[] = {
        {true, true, 201, HL_NONE, "*Snacks SEC1"},   // the section's code after the merchandise name
        {true, false, 201, HL_NONE, "SEC1"},
        {true, true, 892, HL_SECTION, "Dairy"},       // any other field as asked
        {true, true, 15204, HL_NONE, "21.5"},         // the plan row's own
        {false, true, 201, HL_NONE, nullptr},         // nothing to ask
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + (c.wrapped ? " wrapped" : "") +
                     (c.underMerchandise ? " under merchandise" : ""));
        std::unique_ptr<CFinPlanCell> plan = Plan(601);
        if (c.wrapped)
            plan->SetWrappedCell(section.get());
        EXPECT_EQ(bool(plan->IsLocationJoinCell()), c.wrapped);
        if (c.underMerchandise)
            plan->SetDimenParent(DIM_MERCHANDISE, merchandise.get());
        CDV value;
        const BOOL found = plan->GetValue(c.field, &value, 0, c.level);
        EXPECT_EQ(bool(found), c.value != nullptr);
        if (c.value) {
            EXPECT_EQ(AsText(value.GetString()), c.value);
        }
        plan->SetDimenParent(DIM_MERCHANDISE, nullptr);
    }
    merchandise->ClearLinks();
}

TEST_F(SpecialCells, SumOfPlanCellsAddsTheSixStoredMeasures)
{
    std::unique_ptr<CFinPlanCell> plan = Plan(601);
    std::unique_ptr<CFinPlanCell> other = Plan(602);
    *plan += *other;
    const struct {
        WORD field;
        double value;
    } cases[] = {{15204, 22.5}, {15205, 5}, {15206, 3}, {25272, 5}, {25273, 5}, {25274, 6}, {15133, 7}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(plan->GetDoubleValue(c.field), c.value) << c.field;
    EXPECT_DOUBLE_EQ(other->GetDoubleValue(15204), 1);
    EXPECT_EQ(plan->GetCellState(), CELL_CHANGED);
    std::unique_ptr<CCubeCell> fresh(plan->NewCell());
    EXPECT_STREQ(fresh->GetRuntimeClass()->m_lpszClassName, "CFactCell");
}

TEST_F(SpecialCells, PlanRootCellIsACellOfItsEntityAtItsLevel)
{
    CPlanRootCell root(ENTITY_SUBASSORTMENT, HL_TYPE(23));
    EXPECT_EQ(root.GetHierarchyLevel(), HL_TYPE(23));
    EXPECT_EQ(root.GetEntities(), DWORD(ENTITY_SUBASSORTMENT));
    EXPECT_EQ(root.GetPrimaryEntity(), DWORD(ENTITY_SUBASSORTMENT));
    CPlanRootCell blank;
    EXPECT_EQ(blank.GetPrimaryEntity(), 0u);
}

}  // namespace
