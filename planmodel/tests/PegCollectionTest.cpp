// Peg collections over a pegboard's pegs and the products hanging on them, read from the test
// database: which cells give a collection, the order of pegs and products, one hole kept.
#include "CellBuilder.h"
#include "PegCollection.h"
#include "Request.h"

#include "Preference.h"

#include "CellFixture.h"

#include "afx.h"

#include <memory>
#include <vector>

namespace {

class PegCollections : public CellFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenDatabase();
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, width, height, depth) VALUES (70, 4, 2, 0.6)");
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, width, height, depth) VALUES "
                "(80, 70, 4, 1.2, 1.8, 0.5)");
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, x_coord, width) VALUES "
                "(90, 70, 80, 6, 0.3, 0.1), (91, 70, 80, 5, 0.6, 0.1)");
        Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name) VALUES (100, 'Hook item')");
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, z_coord, "
                "width) VALUES (1000, 100, 70, 80, 90, 0.2, 0.1), (1001, 100, 70, 80, 90, 0.05, 0.1), "
                "(1002, 100, 70, 80, 91, 0, 0.1)");
        // A peg of its own with a product using all three holes, every offset 0.
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, x_coord, width) VALUES "
                "(92, 70, 80, 4, 0.9, 0.1)");
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, z_coord, "
                "width, peg0_used, peg1_used, peg2_used) VALUES (1003, 100, 70, 80, 92, 0, 0.2, 1, 1, 1)");
        // An assembly of two pegs headed by 93, a product on the head.
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, x_coord, y_coord, width, "
                "head_peg_id) VALUES (93, 70, 80, 4, 1.0, 0.5, 0.1, 93), (94, 70, 80, 4, 1.3, 0.5, 0.1, 93)");
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                "z_coord, width) VALUES (1004, 100, 70, 80, 93, 1.0, 0, 0.1)");
    }

    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, const char* key, long id)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, 0x2, PLANE_LOCATION));
        cell->AddData(Read(level, 0x2, std::string(key) + " = " + std::to_string(id)));
        return cell;
    }

    // The assembly of pegs 93 and 94 on fixture 80 with product 1004 on its head, the product
    // read with the hole columns given (the table keeps its defaults).
    struct Assembly {
        std::unique_ptr<CCubeCell> fixture, head, second, product;
        ~Assembly()
        {
            for (CCubeCell* cell : {product.get(), head.get(), second.get()})
                cell->SetParent(nullptr, 0);
        }
    };
    std::unique_ptr<Assembly> AssemblyWithHoles(const std::string& holes)
    {
        Execute("UPDATE tsydata.lv10loc SET " + holes + " WHERE lv10loc_id = 1004");
        auto assembly = std::make_unique<Assembly>();
        assembly->fixture = Cell(HL_FIXTURE, "lv8loc_id", 80);
        assembly->head = Cell(HL_SUBFIXTURE, "lv9loc_id", 93);
        assembly->second = Cell(HL_SUBFIXTURE, "lv9loc_id", 94);
        assembly->product = Cell(HL_PRODUCT, "lv10loc_id", 1004);
        Execute("UPDATE tsydata.lv10loc SET peg0_used = DEFAULT, peg1_used = DEFAULT, peg2_used = DEFAULT, "
                "peg0_x = DEFAULT, peg1_x = DEFAULT, peg2_x = DEFAULT, peg0_y = DEFAULT, peg1_y = DEFAULT, "
                "peg2_y = DEFAULT WHERE lv10loc_id = 1004");
        assembly->head->SetParent(assembly->fixture.get(), 0);
        assembly->second->SetParent(assembly->fixture.get(), 0);
        assembly->product->SetParent(assembly->head.get(), 0);
        return assembly;
    }
};

TEST_F(PegCollections, AProductOnAHookGivesItsPegsCollectionOrderedByDepth)
{
    auto fixture = Cell(HL_FIXTURE, "lv8loc_id", 80);
    auto hook = Cell(HL_SUBFIXTURE, "lv9loc_id", 90), other = Cell(HL_SUBFIXTURE, "lv9loc_id", 91);
    auto back = Cell(HL_PRODUCT, "lv10loc_id", 1000), front = Cell(HL_PRODUCT, "lv10loc_id", 1001);
    auto onOther = Cell(HL_PRODUCT, "lv10loc_id", 1002);
    hook->SetParent(fixture.get(), 0);
    other->SetParent(fixture.get(), 0);
    back->SetParent(hook.get(), 0);
    front->SetParent(hook.get(), 0);
    onOther->SetParent(other.get(), 0);

    std::unique_ptr<CPegCollection> pegs(CPegCollection::Create(back.get()));
    ASSERT_NE(pegs, nullptr);
    EXPECT_EQ(pegs->GetParentPeg(), hook.get());
    ASSERT_EQ(pegs->GetTotalPegs(), 1);
    EXPECT_EQ(pegs->GetPegAt(0), hook.get());
    EXPECT_EQ(pegs->GetPegAt(1), nullptr);
    ASSERT_EQ(pegs->GetTotalProducts(), 2);
    EXPECT_EQ(pegs->GetProductAt(0), front.get());
    EXPECT_EQ(pegs->GetProductAt(1), back.get());
    EXPECT_THROW(
        {
            try {
                pegs->GetProductAt(2);
            } catch (CException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
    // A peg of type 5 and the fixture itself give none.
    EXPECT_EQ(CPegCollection::Create(onOther.get()), nullptr);
    EXPECT_EQ(CPegCollection::Create(fixture.get()), nullptr);
    for (CCubeCell* cell : {back.get(), front.get(), onOther.get(), hook.get(), other.get()})
        cell->SetParent(nullptr, 0);
}

TEST_F(PegCollections, ASingleHookKeepsOneHoleWithoutChangingTheProduct)
{
    auto fixture = Cell(HL_FIXTURE, "lv8loc_id", 80);
    auto peg = Cell(HL_SUBFIXTURE, "lv9loc_id", 92);
    auto product = Cell(HL_PRODUCT, "lv10loc_id", 1003);
    peg->SetParent(fixture.get(), 0);
    product->SetParent(peg.get(), 0);

    std::unique_ptr<CPegCollection> pegs(CPegCollection::Create(product.get()));
    ASSERT_NE(pegs, nullptr);
    const CPegCollection::Holes holes = pegs->GetHoles(product.get());
    EXPECT_FALSE(holes.used[0]);
    EXPECT_TRUE(holes.used[1]);
    EXPECT_FALSE(holes.used[2]);
    EXPECT_DOUBLE_EQ(holes.offsetX[1], 0.1);
    EXPECT_DOUBLE_EQ(holes.offsetY[1], 0.0254);
    // The product's own fields and state are untouched.
    for (WORD hole : {433, 434, 435})
        EXPECT_EQ(product->GetIntValue(hole), 1);
    EXPECT_EQ(product->GetCellState(), CELL_UNCHANGED);

    EXPECT_EQ(pegs->GetPegAtHole(1), peg.get());
    EXPECT_EQ(pegs->GetPegAtHole(0), nullptr);
    EXPECT_EQ(pegs->GetPegAtHole(3), nullptr);
    EXPECT_TRUE(pegs->IsMemberPeg(peg.get()));
    EXPECT_TRUE(pegs->IsMemberProduct(product.get()));
    EXPECT_FALSE(pegs->IsMember(fixture.get()));
    // One hole used: a valid spacing whatever the pegboard's.
    EXPECT_EQ(pegs->IsValidCoordIntervalSpace(nullptr), 1);
    for (CCubeCell* cell : {product.get(), peg.get()})
        cell->SetParent(nullptr, 0);
}

TEST_F(PegCollections, AssembliesMoveAndGoAsAWhole)
{
    auto fixture = Cell(HL_FIXTURE, "lv8loc_id", 80);
    auto head = Cell(HL_SUBFIXTURE, "lv9loc_id", 93), second = Cell(HL_SUBFIXTURE, "lv9loc_id", 94);
    auto product = Cell(HL_PRODUCT, "lv10loc_id", 1004);
    head->SetParent(fixture.get(), 0);
    second->SetParent(fixture.get(), 0);
    product->SetParent(head.get(), 0);

    std::unique_ptr<CPegCollection> pegs(CPegCollection::Create(product.get()));
    ASSERT_NE(pegs, nullptr);
    ASSERT_EQ(pegs->GetTotalPegs(), 2);
    EXPECT_EQ(pegs->GetParentPeg(), head.get());
    EXPECT_EQ(pegs->GetPegAt(0), head.get());

    auto number = [](CRequest& request, int item, WORD field) {
        CDV value;
        double result = -1;
        if (request.GetNewValue(item, field, &value))
            value.GetNum(&result);
        return result;
    };
    {
        // A product moved 0.1 to the right stays on its peg; the pegs move.
        CRequest request(nullptr);
        const int item = request.AppendChangeItem(product.get());
        CDV moved;
        moved.SetNum(1.1);
        request.SetNewValue(item, 14, &moved);
        CArray<int, int> newItems;
        ASSERT_EQ(pegs->HandleProductMovementRequest(request, item, newItems), 1);
        ASSERT_EQ(newItems.GetSize(), 2);
        EXPECT_DOUBLE_EQ(number(request, item, 14), 1.0);
        std::vector<double> moves;
        for (INT_PTR i = 0; i < newItems.GetSize(); ++i)
            moves.push_back(number(request, newItems[i], 14));
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_NEAR(moves[0], 1.1, 1e-9);
        EXPECT_NEAR(moves[1], 1.4, 1e-9);
        // Not a member, or no position changed: not handled.
        CArray<int, int> none;
        EXPECT_EQ(pegs->HandlePegMovementRequest(request, 99, none), 0);
    }
    {
        // Deleting one peg deletes the assembly with the products on its head.
        CRequest request(nullptr);
        const int item = request.AppendDeleteItem(second.get());
        ASSERT_EQ(pegs->HandleDeleteRequest(request, item), 1);
        ASSERT_EQ(request.GetCount(), 3);
        EXPECT_EQ(request.GetOldCell(1), product.get());
        EXPECT_EQ(request.GetOldCell(2), head.get());
    }
    for (CCubeCell* cell : {product.get(), head.get(), second.get()})
        cell->SetParent(nullptr, 0);
}

}  // namespace

namespace {

// Two holes of a product on an assembly lie whole numbers of the pegboard's hole spacings
// apart within the preferred variance; a spacing of 0 tells no distance and fails.
TEST_F(PegCollections, TwoHolesMustLieWholeHoleSpacingsApart)
{
    // Holes 0 and 1 used, two 0.0254 spacings apart each way.
    auto assembly = AssemblyWithHoles("peg0_used = 1, peg1_used = 1, peg2_used = 0, peg1_x = 0.0508, peg1_y = 0.0508");
    CCubeCell* fixture = assembly->fixture.get();
    std::unique_ptr<CPegCollection> pegs(CPegCollection::Create(assembly->product.get()));
    ASSERT_NE(pegs, nullptr);

    struct Case {
        double spacingX, spacingY;
        const char* variance;
        int valid;
    } cases[] = {
        {0.0254, 0.0254, "0.001", 1},  // two spacings apart
        {0.03, 0.0254, "0.001", 0},    // 0.0508 is no whole number of 0.03
        {0.0, 0.0254, "0.001", 0},     // no horizontal spacing
        {0.0254, 0.0, "0.001", 0},     // no vertical spacing
        {0.0254, 0.0254, "0", 0},      // no variance: nothing lies within it
    };
    for (const Case& c : cases) {
        CDV x = Number(c.spacingX), y = Number(c.spacingY);
        fixture->SetValue(40, &x);
        fixture->SetValue(41, &y);
        ASSERT_DOUBLE_EQ(fixture->GetDoubleValue(40), c.spacingX);
        ASSERT_DOUBLE_EQ(fixture->GetDoubleValue(41), c.spacingY);
        CPreference::WriteSetting("PACK_TO_PEG_HOLE_VARIANCE", c.variance);
        EXPECT_EQ(pegs->IsValidCoordIntervalSpace(nullptr), c.valid)
            << c.spacingX << " x " << c.spacingY << ", variance " << c.variance;
        EXPECT_EQ(pegs->IsValidCoordIntervalSpace(fixture), c.valid);
    }
    CPreference::WriteSetting("PACK_TO_PEG_HOLE_VARIANCE", "0");
}

}  // namespace

namespace {

// A hole's x offsets lie across the pegboard and its y offsets down it: each pair of holes is
// measured on the spacing of its own direction.
TEST_F(PegCollections, HoleOffsetsAcrossAreMeasuredOnTheHorizontalSpacing)
{
    auto assembly = AssemblyWithHoles("peg0_used = 1, peg1_used = 1, peg2_used = 0, peg0_x = 0, peg1_x = 0.0508, "
                                      "peg0_y = 0, peg1_y = 0.03");
    CCubeCell* fixture = assembly->fixture.get();
    EXPECT_DOUBLE_EQ(assembly->product->GetDoubleValue(431), 0.0508);
    EXPECT_DOUBLE_EQ(assembly->product->GetDoubleValue(428), 0.03);
    std::unique_ptr<CPegCollection> pegs(CPegCollection::Create(assembly->product.get()));
    ASSERT_NE(pegs, nullptr);
    CPreference::WriteSetting("PACK_TO_PEG_HOLE_VARIANCE", "0.001");
    const struct {
        double across, down;
        int valid;
    } cases[] = {{0.0254, 0.03, 1}, {0.03, 0.0254, 0}};
    for (const auto& c : cases) {
        CDV x = Number(c.across), y = Number(c.down);
        fixture->SetValue(40, &x);
        fixture->SetValue(41, &y);
        EXPECT_EQ(pegs->IsValidCoordIntervalSpace(fixture), c.valid) << c.across << " x " << c.down;
    }
    CPreference::WriteSetting("PACK_TO_PEG_HOLE_VARIANCE", "0");
}

}  // namespace
