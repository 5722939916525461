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
#include <vector>

namespace {

// Plan 601 leaves measures 3, 5 and 6 null, so the sum test also covers missing values. The blanks
// after Snacks show that a name is trimmed before it is joined to a section code.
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
        // The factory hands over a cell of the base type, held by a unique_ptr until its real
        // class is known. On a failed cast the early return still deletes it.
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(HL_LOCATION1, ENTITY_PLAN, PLANE_FINANCIAL_PLAN));
        auto* plan = dynamic_cast<CFinPlanCell*>(cell.get());
        EXPECT_NE(plan, nullptr);
        if (!plan)
            return nullptr;
        // Ownership is given up only after the null check and passes to the unique_ptr returned
        // below.
        cell.release();
        plan->AddData(Read(1, ENTITY_PLAN, "mplan_id = " + std::to_string(id)));
        return std::unique_ptr<CFinPlanCell>(plan);
    }
};

TEST_F(SpecialCells, DimensionParentMovesTheCellBetweenChildSets)
{
    CFactCell p, q, child;
    // The position starts as a value that is not null, to show that a search without a result
    // resets it.
    POSITION pos = reinterpret_cast<POSITION>(1);
    EXPECT_EQ(p.GetDimenFirstChild(DIM_TIME, pos), nullptr);
    EXPECT_EQ(pos, nullptr);

    child.SetDimenParent(DIM_LOCATION, &q);
    child.SetDimenParent(DIM_MERCHANDISE, &q);
    // The child has the same parent in two dimensions, and each keeps a child set of its own.
    // Moving the location link to p therefore leaves the merchandise link to q as it is.
    EXPECT_EQ(q.GetNumDimenChildren(DIM_LOCATION), 1);
    child.SetDimenParent(DIM_LOCATION, &p);
    EXPECT_EQ(q.GetNumDimenChildren(DIM_LOCATION), 0);
    EXPECT_EQ(q.GetNumDimenChildren(DIM_MERCHANDISE), 1);
    EXPECT_EQ(child.GetDimenParent(DIM_LOCATION), &p);
    // Adding a child that is already in the set does not enter it twice.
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

// The children of a dimension in the order they joined, as a walk sees them while some leave
// on the way and others join after.
TEST_F(SpecialCells, ChildSetsKeepTheOrderTheChildrenJoinedIn)
{
    // Declared before the children, so the parents are destroyed after them.
    CFactCell parent, other;
    std::vector<std::unique_ptr<CFactCell>> children;
    for (int i = 0; i < 40; ++i) {
        children.push_back(std::make_unique<CFactCell>());
        children.back()->SetDimenParent(DIM_TIME, &parent);
    }
    // The next child is fetched only after visit has run, so a visit may take the current child
    // out of the set and the walk must still find its way on.
    auto walk = [&parent](auto visit) {
        std::vector<CFactCell*> seen;
        POSITION pos = nullptr;
        for (CFactCell* pChild = parent.GetDimenFirstChild(DIM_TIME, pos); pChild;
             pChild = parent.GetDimenNextChild(DIM_TIME, pos)) {
            seen.push_back(pChild);
            visit(pChild);
        }
        return seen;
    };
    // Turns cells back into their indexes in children, so that orders can be compared as plain
    // numbers.
    auto indexes = [&children](const std::vector<CFactCell*>& cells) {
        std::vector<int> at;
        for (CFactCell* pCell : cells)
            for (size_t i = 0; i < children.size(); ++i)
                if (children[i].get() == pCell)
                    at.push_back(static_cast<int>(i));
        return at;
    };
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i)
        expected.push_back(i);
    EXPECT_EQ(indexes(walk([](CFactCell*) {})), expected);

    // Every even child leaves as the walk reaches it, to another parent or to none.
    walk([&](CFactCell* pChild) {
        // Indexes divisible by 4 (0, 4 to 36) move to other, ten in all; the remaining even ones
        // (2, 6 to 38), ten again, lose their parent. The twenty odd ones stay in their old order.
        const int i = indexes({pChild}).front();
        if (i % 4 == 0)
            pChild->SetDimenParent(DIM_TIME, &other);
        else if (i % 2 == 0)
            parent.RemoveDimenChild(DIM_TIME, pChild);
    });
    expected.clear();
    for (int i = 1; i < 40; i += 2)
        expected.push_back(i);
    EXPECT_EQ(indexes(walk([](CFactCell*) {})), expected);
    EXPECT_EQ(parent.GetNumDimenChildren(DIM_TIME), 20);
    EXPECT_EQ(other.GetNumDimenChildren(DIM_TIME), 10);
    EXPECT_EQ(children[2]->GetDimenParent(DIM_TIME), nullptr);

    // Those that come back join at the end; leaving and joining again many times keeps the set
    // as it is.
    for (int round = 0; round < 50; ++round) {
        // Child 1 leaves the front in the first round and joins at the end; the later rounds take
        // it from the end and put it back there.
        children[1]->SetDimenParent(DIM_TIME, nullptr);
        children[1]->SetDimenParent(DIM_TIME, &parent);
    }
    // Child 0 comes straight from other and joins behind child 1, which makes 20 + 1 = 21
    // children.
    children[0]->SetDimenParent(DIM_TIME, &parent);
    expected.erase(expected.begin());
    expected.push_back(1);
    expected.push_back(0);
    EXPECT_EQ(indexes(walk([](CFactCell*) {})), expected);
    EXPECT_EQ(parent.GetNumDimenChildren(DIM_TIME), 21);
    for (int i : expected)
        EXPECT_EQ(children[static_cast<size_t>(i)]->GetDimenParent(DIM_TIME), &parent);

    // Children deleted first leave nothing behind; the parent deleted first leaves none named.
    children[39].reset();
    children[3].reset();
    EXPECT_EQ(parent.GetNumDimenChildren(DIM_TIME), 19);
    // A deleted parent clears the link in its own dimension only; the time parent of child 5
    // stays.
    auto doomed = std::make_unique<CFactCell>();
    children[5]->SetDimenParent(DIM_LOCATION, doomed.get());
    doomed.reset();
    EXPECT_EQ(children[5]->GetDimenParent(DIM_LOCATION), nullptr);
    EXPECT_EQ(children[5]->GetDimenParent(DIM_TIME), &parent);
    POSITION pos = nullptr;
    // A dimension value of 3 has no child set here and is answered with no child.
    EXPECT_EQ(parent.GetDimenFirstChild(static_cast<Dimension>(3), pos), nullptr);
    EXPECT_EQ(pos, nullptr);
}

TEST_F(SpecialCells, BothSidesOfADimensionLinkAgreeAndOutliveEachOther)
{
    CFactCell p, q, child;
    child.SetDimenParent(DIM_LOCATION, &q);
    // Adding from the parent's side does the same as setting the parent on the child: the child
    // leaves q and names p.
    p.AddDimenChild(DIM_LOCATION, &child);
    EXPECT_EQ(child.GetDimenParent(DIM_LOCATION), &p);
    EXPECT_EQ(q.GetNumDimenChildren(DIM_LOCATION), 0);
    p.RemoveDimenChild(DIM_LOCATION, &child);
    EXPECT_EQ(child.GetDimenParent(DIM_LOCATION), nullptr);

    // One child under two parents in different dimensions; its deletion must take it out of both
    // sets.
    auto doomedChild = std::make_unique<CFactCell>();
    doomedChild->SetDimenParent(DIM_LOCATION, &p);
    doomedChild->SetDimenParent(DIM_TIME, &q);
    doomedChild.reset();
    EXPECT_EQ(p.GetNumDimenChildren(DIM_LOCATION), 0);
    EXPECT_EQ(q.GetNumDimenChildren(DIM_TIME), 0);

    auto doomedParent = std::make_unique<CFactCell>();
    child.SetDimenParent(DIM_MERCHANDISE, doomedParent.get());
    // The cell to be deleted is a parent and a child at once, so its links have to be undone
    // upwards and downwards.
    doomedParent->SetDimenParent(DIM_MERCHANDISE, &p);
    doomedParent.reset();
    EXPECT_EQ(child.GetDimenParent(DIM_MERCHANDISE), nullptr);
    EXPECT_EQ(p.GetNumDimenChildren(DIM_MERCHANDISE), 0);
}

TEST_F(SpecialCells, WrappedLayoutCellAnswersWhatThePlanCellLacks)
{
    // The section and the tree node are passed on as bare pointers. They are declared before the
    // plan cells that refer to them and so outlive them.
    std::unique_ptr<CCubeCell> section(CCellBuilder::CreateCell(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION));
    section->AddData(Read(7, ENTITY_LOCATION, "lv7loc_id = 9001"));
    std::unique_ptr<CCubeCell> node(CCellBuilder::CreateCell(HL_MERCH1, ENTITY_TREE_NODE, PLANE_TREE));
    node->AddData(Read(11, ENTITY_TREE_NODE, "lv1cmast_id = 12"));
    std::unique_ptr<CFinPlanCell> merchandise = Plan(602);
    // The merchandise cell finds its name through this link to the tree node, as its plan row
    // holds only an id.
    merchandise->UpdateLinkTo(node.get(), 0, 1);
    ASSERT_EQ(merchandise->GetSingleLink(ENTITY_TREE_NODE), node.get());

    // In the first case the answer is put together from "*", the trimmed name Snacks, a blank and
    // the section's code SEC1. Without a merchandise parent the code stands alone, and without a
    // wrapped cell the field has no answer. The plan row's own value comes back with or without a
    // wrapped cell.
    const struct {
        bool wrapped;
        bool underMerchandise;
        WORD field;
        HL_TYPE level;
        const char* value;
        bool own;  // the plan row holds the answer as it is
    } cases[] = {
        {true, true, 201, HL_NONE, "*Snacks SEC1", false},  // the section's code after the merchandise name
        {true, false, 201, HL_NONE, "SEC1", false},
        {true, true, 892, HL_SECTION, "Dairy", false},      // any other field as asked
        {true, true, 15204, HL_NONE, "21.5", true},         // the plan row's own
        {false, true, 15204, HL_NONE, "21.5", true},
        {false, true, 201, HL_NONE, nullptr, false},        // nothing to ask
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + (c.wrapped ? " wrapped" : "") +
                     (c.underMerchandise ? " under merchandise" : ""));
        // A new plan cell for each case, so no wrapped cell or parent is carried over.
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
        // OwnValue gives a pointer only when the plan row itself holds the field; a composed
        // answer or one from the section gives null. It knows no level, so it is asked only in
        // cases without one.
        const CDV* pOwn = c.level == HL_NONE ? plan->OwnValue(c.field) : nullptr;
        EXPECT_EQ(pOwn != nullptr, c.own);
        if (pOwn) {
            EXPECT_EQ(AsText(pOwn->GetString()), c.value);
        }
        // Unlinked before the plan cell goes at the end of the round, as the merchandise cell
        // lives on.
        plan->SetDimenParent(DIM_MERCHANDISE, nullptr);
    }
    // The link goes while the tree node still exists.
    merchandise->ClearLinks();
}

TEST_F(SpecialCells, SumOfPlanCellsAddsTheSixStoredMeasures)
{
    std::unique_ptr<CFinPlanCell> plan = Plan(601);
    std::unique_ptr<CFinPlanCell> other = Plan(602);
    *plan += *other;
    // Missing measures count as 0: 21.5 + 1 = 22.5, but null + 3 = 3. Field 15133 is not among the
    // six and keeps its 7, although the other row holds 100 there.
    const struct {
        WORD field;
        double value;
    } cases[] = {{15204, 22.5}, {15205, 5}, {15206, 3}, {25272, 5}, {25273, 5}, {25274, 6}, {15133, 7}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(plan->GetDoubleValue(c.field), c.value) << c.field;
    // The right-hand cell is only read.
    EXPECT_DOUBLE_EQ(other->GetDoubleValue(15204), 1);
    EXPECT_EQ(plan->GetCellState(), CELL_CHANGED);
    // NewCell returns a bare pointer that the caller has to own. The new cell reports the class
    // name CFactCell, though it comes from a financial-plan cell.
    std::unique_ptr<CCubeCell> fresh(plan->NewCell());
    EXPECT_STREQ(fresh->GetRuntimeClass()->m_lpszClassName, "CFactCell");
}

TEST_F(SpecialCells, PlanRootCellIsACellOfItsEntityAtItsLevel)
{
    // The level is kept as given, and the one entity becomes both the entity set and the primary
    // entity. A root cell built without arguments has no entity.
    CPlanRootCell root(ENTITY_SUBASSORTMENT, HL_TYPE(23));
    EXPECT_EQ(root.GetHierarchyLevel(), HL_TYPE(23));
    EXPECT_EQ(root.GetEntities(), DWORD(ENTITY_SUBASSORTMENT));
    EXPECT_EQ(root.GetPrimaryEntity(), DWORD(ENTITY_SUBASSORTMENT));
    CPlanRootCell blank;
    EXPECT_EQ(blank.GetPrimaryEntity(), 0u);
}

}  // namespace
