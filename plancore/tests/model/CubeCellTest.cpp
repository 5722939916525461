// Cells over rows of the real tables: the value lookup in its order, links and their cycles,
// location rolls in a section context, writing values, states, relatives and copies.
#include "CellFixture.h"

#include "EntityBits.h"
#include "PValueSource.h"
#include "SectionContext.h"
#include "SolidMgr.h"
#include "LEGridView.h"
#include "Layout.h"
#include "managers/ItemEditor.h"
#include "shell/MainFrame.h"

#include "QtApp.h"

#include "afxwin.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <memory>
#include <vector>

namespace {

// The rows are chosen so that a value tells which row it came from: the three rolls hold 11, 22
// and 33 facings, and each section has its own name. Position 7001 has a NULL width while its
// product 8001 has 0.3. Sections 9002 and 9003 differ in the case of their record type, 'M'
// against 'm'.
const char* const kCubeCellRows =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, store_kind) VALUES (4001, 'S1', 3);"
    "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (9001, 'Dairy Master');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, pog_name, record_type, lv4loc_id, num_user1) VALUES "
    "  (9001, 'SEC1', 'Dairy', 'L', 4001, 10), (9002, 'SEC2', 'Model Dairy', 'M', 4001, 0),"
    "  (9003, 'SEC3', 'Lower Model', 'm', 4001, 0);"
    "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, userid) VALUES (8101, 9001, 'F1');"
    "INSERT INTO tsydata.lv10mast (lv10mast_id, name, width) VALUES (8001, 'Cola', 0.3);"
    "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, facings_wide, width) VALUES "
    "  (7001, 8001, 9001, 1, NULL);"
    "INSERT INTO tsydata.lv10roll (concat_id, lv7loc_id, match_text, match_suffix, facings) VALUES "
    "  ('8001-any', 9001, NULL, NULL, 11), ('8001-9001', 9001, '8001-9001', '9001', 22),"
    "  ('8001-9002', 9002, '8001-9002', '9002', 33);"
    // The roll's units are worked out from its facings.
    "UPDATE tsyapp.map_fields SET column_type = 2, calculation = '{' || (SELECT field_id FROM tsyapp.map_fields "
    "  WHERE table_no = 42 AND column_name = 'facings') || '} * 3' WHERE table_no = 42 AND column_name = 'units';";

// A small graph of cells for each test: a position linked to its product master and standing under
// a section. Tests add rolls or further sections to it as they need them.
class CubeCells : public CellFixture {
protected:
    // The database is opened once for the suite, but SetUp reads the rows into new cells for each
    // test. Values written through a cell stay in memory, so one test may set the facings to 4 and
    // a later one still reads 1.
    static void SetUpTestSuite() { OpenDatabase(kCubeCellRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    // The product position 7001 on its product 8001 in section 9001.
    void SetUp() override
    {
        m_product.AddData(Read(10, ENTITY_LOCATION, "lv10loc_id = 7001"));
        m_master.AddData(Read(10, ENTITY_MASTER, "lv10mast_id = 8001"));
        m_section.AddData(Read(7, ENTITY_LOCATION, "lv7loc_id = 9001"));
        // The link and the parent are separate ways to a value: the master is reached through the
        // link, the section through the parent.
        m_product.UpdateLinkTo(&m_master, 0, 0);
        m_product.SetParent(&m_section, 0);
    }
    void TearDown() override
    {
        // Members are destroyed after TearDown in reverse order of declaration, so the rolls, the
        // section and the master go before the position. Its links are broken here, while the
        // cells at both ends still exist.
        m_product.BreakLinks();
        CellFixture::TearDown();
    }
    // Makes a cell over the roll row with this concat_id, without linking it. The fixture owns the
    // cell; the pointer returned stays valid to the end of the test, also when the vector grows,
    // because the vector holds pointers.
    EntityCell* Roll(const char* key)
    {
        auto cell = std::make_unique<EntityCell>(ENTITY_LOCATION_ROLL, 0);
        cell->AddData(Read(10, ENTITY_LOCATION_ROLL, std::string("concat_id = '") + key + "'"));
        m_rolls.push_back(std::move(cell));
        return m_rolls.back().get();
    }
    // Section cells are kept in m_rolls too, so they outlive any cell a test declares locally and
    // puts under them.
    EntityCell* Section(long id)
    {
        auto cell = std::make_unique<EntityCell>(ENTITY_LOCATION, ENTITY_MASTER);
        cell->AddData(Read(7, ENTITY_LOCATION, "lv7loc_id = " + std::to_string(id)));
        m_rolls.push_back(std::move(cell));
        return m_rolls.back().get();
    }

    // The second argument is the mask of entities a cell may link to. The position takes a master
    // and rolls; the master starts with none, so a test that links it back has to add the entity
    // first.
    EntityCell m_product{ENTITY_LOCATION, ENTITY_MASTER | ENTITY_LOCATION_ROLL};
    EntityCell m_master{ENTITY_MASTER, 0};
    EntityCell m_section{ENTITY_LOCATION, ENTITY_MASTER};
    std::vector<std::unique_ptr<EntityCell>> m_rolls;
};

TEST_F(CubeCells, ValuesComeFromOwnRowsLinksAndAncestorsInThatOrder)
{
    EXPECT_EQ(m_product.GetHierarchyLevel(), HL_PRODUCT);
    // Fields are asked by number: 403 is the position's facings_wide, 29 the master's name and 892
    // the section's pog_name.
    EXPECT_EQ(m_product.GetIntValue(403), 1);           // own row
    EXPECT_EQ(Text(m_product, 29), "Cola");             // the product master, through the link
    EXPECT_EQ(Text(m_product, 892, HL_SECTION), "Dairy");  // the section above
    // The own row holds the width, without a value: the master's width is not asked.
    CDV width;
    // TRUE with a null value: the column was found and read as NULL, and that ends the lookup. If
    // a null let the search go on, the master's 0.3 would come back as if it were the position's
    // own width.
    EXPECT_TRUE(m_product.GetValue(17, &width));
    EXPECT_TRUE(width.IsNull());
    EXPECT_DOUBLE_EQ(m_master.GetDoubleValue(Column(10, ENTITY_MASTER, "width")), 0.3);
    // A field of no row anywhere.
    CDV none;
    // The store's column belongs to table 4, and no cell of this graph holds a row of that table.
    EXPECT_FALSE(m_product.GetValue(Column(4, ENTITY_LOCATION, "lastsetdate"), &none));
}

// The level normally follows from the cell's rows, as with HL_PRODUCT above. A cell without rows
// has only the level that SetLevel gave it.
TEST_F(CubeCells, CellWithoutRowsOrLevelHasLevelZero)
{
    CCubeCell cell;
    EXPECT_EQ(cell.GetHierarchyLevel(), HL_NONE);
    cell.SetLevel(HL_STORE);
    EXPECT_EQ(cell.GetHierarchyLevel(), HL_STORE);
}

TEST_F(CubeCells, CycleOfLinksEndsHasFieldAndLookup)
{
    // The master was built with an empty link mask, so it must accept locations before it can hold
    // the position.
    m_master.AddLinkEntity(ENTITY_LOCATION);
    m_master.UpdateLinkTo(&m_product, 0, 1);  // master and position now link each other
    ASSERT_EQ(m_master.GetSingleLink(ENTITY_LOCATION), &m_product);
    const WORD storeDate = Column(4, ENTITY_LOCATION, "lastsetdate");
    // No cell holds this field, so the search has to go through the whole cycle before it can give
    // up. Without a stop at cells already visited, master and position would ask each other
    // without end; reading and writing have to stop in the same way.
    EXPECT_FALSE(m_master.HasField(storeDate));
    CDV none;
    EXPECT_FALSE(m_master.GetValue(storeDate, &none));
    CDV value = Number(5);
    EXPECT_FALSE(m_master.SetValue(storeDate, &value));
    // What a cell of the cycle holds is still found.
    EXPECT_TRUE(m_master.HasField(403));
    EXPECT_TRUE(m_master.HasField(Column(7, ENTITY_LOCATION, "pog_name")));  // the position's section
    EXPECT_EQ(Text(m_master, Column(10, ENTITY_LOCATION, "facings_wide")), "1");
    // TearDown breaks the position's links only, so the master's link back is removed here.
    m_master.ClearLinks();
}

TEST_F(CubeCells, LocationRollsAnswerOnlyInTheirSectionContext)
{
    // The roll of the other section is linked first. A lookup that simply took the first roll
    // would give 33 instead of 22.
    EntityCell* pOther = Roll("8001-9002");
    EntityCell* pMatching = Roll("8001-9001");
    m_product.UpdateLinkTo(pOther, 0, 0);
    m_product.UpdateLinkTo(pMatching, 0, 0);
    EXPECT_EQ(m_product.GetManyLinkEntities(), ENTITY_LOCATION_ROLL);
    const WORD facings = Column(10, ENTITY_LOCATION_ROLL, "facings");

    CDV value;
    // With no editor, grid, layout or main frame there is no section to match against, so neither
    // roll answers.
    EXPECT_FALSE(m_product.GetValue(facings, &value, 0, HL_NONE, nullptr, nullptr, nullptr));

    CLayout layout;
    // The context is section 9001, whose roll has the match text 8001-9001, made of the product's
    // id and the section's.
    layout.m_pContextCell = &m_section;
    ASSERT_TRUE(m_product.GetValue(facings, &value, 0, HL_NONE, nullptr, nullptr, &layout));
    EXPECT_EQ(AsText(value.GetString()), "22");

    // A roll without match text takes part in every section.
    EntityCell* pAny = Roll("8001-any");
    // Both rolls with a match text are unlinked, so the 11 can only come from the roll without
    // one.
    m_product.ClearLink(pOther);
    m_product.ClearLink(pMatching);
    m_product.UpdateLinkTo(pAny, 0, 0);
    ASSERT_TRUE(m_product.GetValue(facings, &value, 0, HL_NONE, nullptr, nullptr, &layout));
    EXPECT_EQ(AsText(value.GetString()), "11");
}

TEST_F(CubeCells, SectionContextComesFromEditorGridLayoutOrMainFrame)
{
    // Again the roll that does not match is linked first, so each 22 below shows that the section
    // was found and used.
    m_product.UpdateLinkTo(Roll("8001-9002"), 0, 0);
    EntityCell* pMatching = Roll("8001-9001");
    m_product.UpdateLinkTo(pMatching, 0, 0);
    const WORD facings = Column(10, ENTITY_LOCATION_ROLL, "facings");
    CDV value;

    CItemEditor editor;
    editor.m_pContextCell = &m_section;
    ASSERT_TRUE(m_product.GetValue(facings, &value, 0, HL_NONE, &editor, nullptr, nullptr));
    EXPECT_EQ(AsText(value.GetString()), "22");

    // A grid given wins over the editor, even without a section of its own.
    CLEGridView grid;
    // The editor alone gave 22 just above. The grid is asked in its place and has no context cell,
    // and the lookup does not fall back to the editor.
    EXPECT_FALSE(m_product.GetValue(facings, &value, 0, HL_NONE, &editor, &grid, nullptr));

    // Without views, the main frame's current section.
    testsupport::QtApp();
    // The application object is what leads the lookup to the main frame, through its m_pMainWnd.
    CWinApp app("Space Planner");
    // The main frame's bars take their texts from the program's strings.
    HINSTANCE strings = GetModuleHandle("oxel.DLL");
    AfxAddResourceModule(strings, strings);
    // Created with new and not deleted here: a frame window of the framework deletes itself when
    // its window is destroyed.
    auto* pMain = new CMainFrame;
    const BOOL created = pMain->Create(nullptr, "Space Planner");
    // The strings are needed only while the frame is created. They are removed before the result
    // is asserted, so a failed creation does not leave the module registered for later tests.
    AfxRemoveResourceModule(strings, strings);
    ASSERT_TRUE(created);
    app.m_pMainWnd = pMain;
    pMain->m_pCurrentSectionCell = &m_section;
    ASSERT_TRUE(m_product.GetValue(facings, &value));
    EXPECT_EQ(AsText(value.GetString()), "22");
    pMain->DestroyWindow();
    // The frame is gone after DestroyWindow, so the application must not keep its pointer.
    app.m_pMainWnd = nullptr;
}

// The units are calculated as facings times 3. Both views must be given the roll as their
// calculation cell, so that the formula reads the roll's 22 facings: 22 * 3 = 66.
TEST_F(CubeCells, CalculatedRollValueIsWorkedOutOnTheRollCell)
{
    EntityCell* pMatching = Roll("8001-9001");
    m_product.UpdateLinkTo(pMatching, 0, 0);
    const WORD units = Column(10, ENTITY_LOCATION_ROLL, "units");
    CItemEditor editor;
    editor.m_pContextCell = &m_section;
    CLEGridView grid;
    grid.m_pContextCell = &m_section;
    CDV value;
    ASSERT_TRUE(m_product.GetValue(units, &value, 0, HL_NONE, &editor, &grid, nullptr));
    EXPECT_EQ(grid.m_pCalcCell, pMatching);
    EXPECT_EQ(editor.m_pCalcCell, pMatching);
    double number = 0;
    ASSERT_TRUE(value.GetNum(&number));
    EXPECT_DOUBLE_EQ(number, 66);
}

TEST_F(CubeCells, ModelSectionParentTakesValuesFromTheContextSection)
{
    EntityCell* pModel = Section(9002);
    EntityCell* pLower = Section(9003);
    CLayout layout;
    layout.m_pContextCell = &m_section;
    // A position with its row but no links, so the section's name can come only from its parent or
    // from the context.
    EntityCell product(ENTITY_LOCATION, ENTITY_MASTER);
    product.AddData(Read(10, ENTITY_LOCATION, "lv10loc_id = 7001"));

    CDV name;
    product.SetParent(pModel, 0);
    // The parent is 9002, a model of type 'M'. Its own name, Model Dairy, is passed over for that
    // of the context section 9001.
    ASSERT_TRUE(product.GetValue(892, &name, 0, HL_SECTION, nullptr, nullptr, &layout));
    EXPECT_EQ(AsText(name.GetString()), "Dairy");
    product.SetParent(pLower, 0);  // "m" is not a model
    ASSERT_TRUE(product.GetValue(892, &name, 0, HL_SECTION, nullptr, nullptr, &layout));
    EXPECT_EQ(AsText(name.GetString()), "Lower Model");
    // The local position is destroyed before the section kept in m_rolls, so it leaves its parent
    // first.
    product.SetParent(nullptr, 0);
}

// Writing finds its row in the order reading does: own row, link, ancestor. The state changes on
// the cell that holds the row, so a new name marks the master as changed.
TEST_F(CubeCells, SetValueWritesTheRowThatHoldsTheField)
{
    CDV facings = Number(4);
    ASSERT_TRUE(m_product.SetValue(403, &facings));
    EXPECT_EQ(m_product.GetIntValue(403), 4);
    EXPECT_EQ(m_product.GetCellState(), CCubeCell::CellState(CELL_CHANGED));
    EXPECT_TRUE(m_product.FieldChanged(403));

    CDV name = Textual("Cola Zero");
    ASSERT_TRUE(m_product.SetValue(29, &name));  // the master holds the name
    EXPECT_EQ(Text(m_master, 29), "Cola Zero");
    EXPECT_EQ(m_master.GetCellState(), CELL_CHANGED);

    CDV title = Textual("Chilled");
    ASSERT_TRUE(m_product.SetValue(Column(7, ENTITY_LOCATION, "pog_name"), &title));  // the section
    EXPECT_EQ(Text(m_section, 892), "Chilled");
}

TEST_F(CubeCells, ReadsInAFrameAreKeptUntilTheCellChangesOrTheFrameEnds)
{
    const WORD facingsId = Column(10, ENTITY_LOCATION, "facings_wide");
    {
        PReadFrame frame;
        EXPECT_EQ(m_product.GetIntValue(403), 1);
        // Written through the cell: shows at once.
        CDV four = Number(4);
        ASSERT_TRUE(m_product.SetValue(403, &four));
        EXPECT_EQ(m_product.GetIntValue(403), 4);
        // Written into the row behind the cell's back: the frame keeps what it read ...
        m_product.Field(facingsId)->SetNum(6);
        EXPECT_EQ(m_product.GetIntValue(403), 4);
        // ... also of a field found nowhere, and of a field of a linked cell.
        CDV none;
        EXPECT_FALSE(m_product.GetValue(Column(4, ENTITY_LOCATION, "lastsetdate"), &none));
        EXPECT_EQ(Text(m_product, 29), "Cola");
        // A new link answers at once.
        EntityCell other{ENTITY_MASTER, 0};
        other.AddData(Read(10, ENTITY_MASTER, "lv10mast_id = 8001"));
        CDV name = Textual("Cola Light");
        // The name is set in the row before the cell is linked, so the two masters over product
        // 8001 can be told apart by name.
        other.GetDataList().GetHead()->SetValue(Column(10, ENTITY_MASTER, "name"), &name, nullptr, 0);
        m_product.UpdateLinkTo(&other, 0, 0);
        EXPECT_EQ(Text(m_product, 29), "Cola Light");
        // The other master is local to this block, so the position has to be linked back before
        // the block ends.
        m_product.UpdateLinkTo(&m_master, 0, 0);
        EXPECT_EQ(Text(m_product, 29), "Cola");
        // A read with a view context is never kept.
        m_product.Field(facingsId)->SetNum(7);
        // This context names no section. Passing one at all is enough to make the lookup read the
        // row again.
        struct : CSectionContext {
            CCubeCell* GetContextCell() const override { return nullptr; }
        } context;
        CDV facings;
        ASSERT_TRUE(m_product.GetValue(403, &facings, 0, HL_NONE, nullptr, nullptr, &context));
        EXPECT_EQ(AsText(facings.GetString()), "7");
    }
    // The next frame reads the row as it is now.
    PReadFrame frame;
    EXPECT_EQ(m_product.GetIntValue(403), 7);
}

// Cells must hand out their single links in the order in which the framework's CMap would iterate
// them, which is neither the order of linking nor that of the keys. A map filled with the same
// entities serves as the model.
TEST_F(CubeCells, SingleLinksAreVisitedInTheOrderOfTheFrameworksMap)
{
    EntityCell cell{ENTITY_LOCATION, 0xFFFFFFFF};
    std::vector<std::unique_ptr<EntityCell>> linked;
    CMap<DWORD, DWORD, CCubeCell*, CCubeCell*> map;
    auto link = [&](DWORD entity) {
        linked.push_back(std::make_unique<EntityCell>(entity, 0));
        // Each link goes into the cell and the model map together, so the two orders can be
        // compared after every change.
        cell.UpdateLinkTo(linked.back().get(), 0, 1);
        map.SetAt(entity, linked.back().get());
    };
    auto visits = [](const CCubeCell& from) {
        std::vector<const CCubeCell*> order;
        POSITION pos = nullptr;
        for (const CCubeCell* pLink = from.GetFirstSingleLink(pos); pLink; pLink = from.GetNextSingleLink(pos))
            order.push_back(pLink);
        return order;
    };
    auto mapOrder = [&map] {
        std::vector<const CCubeCell*> order;
        for (POSITION pos = map.GetStartPosition(); pos;) {
            DWORD entity = 0;
            CCubeCell* pCell = nullptr;
            map.GetNextAssoc(pos, entity, pCell);
            order.push_back(pCell);
        }
        return order;
    };
    // Several keys to a bucket, and buckets out of the order of the keys.
    for (DWORD entity : {ENTITY_FINANCIAL, ENTITY_MASTER, ENTITY_MOVEMENT, ENTITY_MARKETING, ENTITY_HISTORY,
                         ENTITY_TREE_NODE, ENTITY_LOCATION_ROLL})
        link(entity);
    EXPECT_EQ(visits(cell), mapOrder());
    EXPECT_EQ(visits(cell).size(), 7u);
    // A new cell of an entity linked already takes its place.
    link(ENTITY_MASTER);
    EXPECT_EQ(visits(cell), mapOrder());
    EXPECT_EQ(cell.GetSingleLink(ENTITY_MASTER), linked.back().get());
    // Index 3 is still the marketing cell: the second master was appended as the eighth entry and
    // moved none of the others.
    cell.ClearLink(linked[3].get());  // the marketing cell
    map.RemoveKey(ENTITY_MARKETING);
    EXPECT_EQ(visits(cell), mapOrder());
    EXPECT_EQ(cell.GetSingleLink(ENTITY_MARKETING), nullptr);
    // The linked cells are declared after the cell and so are destroyed before it; it lets go of
    // them first.
    cell.ClearLinks();
    EXPECT_TRUE(visits(cell).empty());
}

// One transition: the state set first, the one asked for next, and the one the cell must end in.
struct StateCase {
    int from;
    UINT to;
    int expected;
};

class CellStates : public CubeCells, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CellStates, FollowTheirTable)
{
    const StateCase c = GetParam();
    CData* pRow = NewRow(8, ENTITY_LOCATION);
    // A new row brings its own state into the cell when it is added, so it is cleared first and
    // the case starts from the state it names.
    pRow->ClearDataState();
    EntityCell cell(ENTITY_LOCATION, 0);
    cell.AddData(pRow);
    cell.SetCellState(static_cast<UINT>(c.from));
    cell.SetCellState(c.to);
    EXPECT_EQ(cell.GetCellState(), c.expected);
    // The row must follow the cell through the transition and not keep a state of its own.
    EXPECT_EQ(pRow->GetDataState(), c.expected);
}

// Not every request is taken: 3 replaces 0 or 2, but a cell in state 1 stays 1. The request for 7
// leaves the 2 in place.
INSTANTIATE_TEST_SUITE_P(Table, CellStates,
                         ::testing::Values(StateCase{1, 0, 0}, StateCase{3, 1, 1}, StateCase{0, 2, 2},
                                           StateCase{0, 3, 3}, StateCase{2, 3, 3}, StateCase{1, 3, 1},
                                           StateCase{3, 3, 3}, StateCase{2, 7, 2}));

TEST_F(CubeCells, CopyKeepsItsStateUntilItsDataIsCleared)
{
    std::unique_ptr<CCubeCell> copy(m_product.MakeCopy(0, 0));
    EXPECT_EQ(copy->GetCellState(), CELL_COPY);
    // The states 0 to 3 are the ones the table above moves between; on a copy none of them has any
    // effect, nor has ClearCellState below.
    for (UINT state : {0u, 1u, 2u, 3u}) {
        copy->SetCellState(state);
        EXPECT_EQ(copy->GetCellState(), CELL_COPY);
    }
    copy->ClearCellState();
    EXPECT_EQ(copy->GetCellState(), CELL_COPY);
}

TEST_F(CubeCells, SavedStateSkipsDeletionAndParentComesBack)
{
    m_section.SetCellState(CELL_CHANGED);
    m_section.SaveCellState();
    m_section.SetCellState(CELL_DELETED);
    // Had this call stored the deleted state, the restore below would bring back CELL_DELETED
    // instead of CELL_CHANGED.
    m_section.SaveCellState();  // a deleted state is not kept
    m_section.ClearCellState();
    m_section.RestoreCellState();
    EXPECT_EQ(m_section.GetCellState(), CELL_CHANGED);

    m_product.SaveParent();
    m_product.SetParent(nullptr, 0);
    EXPECT_EQ(m_section.GetNumChildren(), 0);
    // Restoring has to mend both sides: the position's parent and the section's list of children,
    // which was empty after the detach.
    m_product.RestoreParent();
    EXPECT_EQ(m_product.GetParent(), &m_section);
    EXPECT_TRUE(m_section.IsChild(&m_product));
}

TEST_F(CubeCells, RowOfANewStateMarksTheCell)
{
    EntityCell cell(ENTITY_LOCATION, 0);
    // A row whose entity is not the cell's is left out without an error, so callers see it only in
    // the data list.
    cell.AddData(NewRow(8, ENTITY_MASTER));  // not an entity of the cell
    EXPECT_TRUE(cell.GetDataList().IsEmpty());
    cell.AddData(NewRow(8, ENTITY_LOCATION));
    EXPECT_EQ(cell.GetCellState(), CELL_NEW);
    EXPECT_EQ(cell.GetHierarchyLevel(), HL_FIXTURE);
    cell.ClearData();
    EXPECT_EQ(cell.GetCellState(), CELL_UNCHANGED);
    EXPECT_TRUE(cell.GetDataList().IsEmpty());
}

TEST_F(CubeCells, ChildrenLoadedStateKeepsAllDescendants)
{
    CCubeCell cell;
    EXPECT_FALSE(cell.IsDirectChildrenLoaded());
    cell.SetChildrenLoaded(CHILDREN_ALL_LOADED);
    // Reporting only the direct children later does not lower the state from all loaded;
    // CHILDREN_NOT_LOADED does reset it.
    cell.SetChildrenLoaded(CHILDREN_DIRECT_LOADED);
    EXPECT_TRUE(cell.IsAllChildrenLoaded());
    cell.SetChildrenLoaded(CHILDREN_NOT_LOADED);
    EXPECT_FALSE(cell.IsDirectChildrenLoaded());
}

TEST_F(CubeCells, RelativesHoldEachChildOnce)
{
    CCubeCell top, middle, child;
    top.AddChild(&middle);
    top.AddChild(&middle);
    EXPECT_EQ(top.GetNumChildren(), 1);
    // The qualified call takes the one-argument SetParent of the base class, which the cell's own
    // SetParent with two arguments hides.
    middle.CRelative::SetParent(&top);
    child.CRelative::SetParent(&middle);
    EXPECT_TRUE(child.IsAncestor(&top));
    EXPECT_FALSE(child.IsAncestor(&child));
    EXPECT_TRUE(child.IsParent(&middle));
    // Setting a new parent also takes the child out of the old parent's list, so it is never
    // counted under both.
    child.CRelative::SetParent(&top);
    EXPECT_EQ(middle.GetNumChildren(), 0);
    EXPECT_EQ(top.GetNumChildren(), 2);
    POSITION pos = nullptr;
    int seen = 0;
    for (CRelative* p = top.GetFirstChild(pos); p; p = top.GetNextChild(pos))
        seen += (p == &middle || p == &child) ? 1 : 0;
    EXPECT_EQ(seen, 2);
    child.CRelative::SetParent(nullptr);
    middle.CRelative::SetParent(nullptr);
}

TEST_F(CubeCells, RemovingOneRollLinkKeepsTheOthersEntity)
{
    EntityCell* pFirst = Roll("8001-9001");
    EntityCell* pSecond = Roll("8001-9002");
    m_product.UpdateLinkTo(pFirst, 0, 1);
    m_product.UpdateLinkTo(pSecond, 0, 1);
    m_product.ClearLink(pFirst);
    // The entity mask covers all the links together. Its bit may go only with the last link of
    // that entity, and the second roll is still there.
    EXPECT_EQ(m_product.GetManyLinkEntities(), ENTITY_LOCATION_ROLL);
    POSITION pos = nullptr;
    EXPECT_EQ(m_product.GetFirstManyLink(pos), pSecond);
    EXPECT_EQ(m_product.GetNextManyLink(pos), nullptr);
}

// A master linked to by every position of a large store: adding, finding and removing one
// link does not walk the others, and the links keep their order and entities.
TEST_F(CubeCells, AMasterOfManyPositionsTakesAndLeavesItsLinksWithoutWalkingThem)
{
    const int count = 200000;
    EntityCell master(ENTITY_MASTER, 0);
    std::vector<std::unique_ptr<EntityCell>> positions;
    // Rolls at the even places, locations at the odd ones. Removing every even one below therefore
    // removes a whole entity from the mask.
    for (int i = 0; i < count; ++i)
        positions.push_back(
            std::make_unique<EntityCell>(i % 2 ? ENTITY_LOCATION : ENTITY_LOCATION_ROLL, ENTITY_MASTER));
    // The clock covers linking and unlinking only, not the making of the 200000 cells.
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < 2; ++pass)  // the second adds nothing
        for (auto& position : positions)
            position->UpdateLinkTo(&master, 0, 0);
    for (int i = 0; i < count; i += 2)
        master.ClearLink(positions[size_t(i)].get());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Walking the list for each of them takes minutes; the index, well under a second.
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(master.GetManyLinkEntities(), DWORD(ENTITY_LOCATION));
    POSITION pos = nullptr;
    int seen = 0;
    bool inOrder = true;
    for (CCubeCell* pLink = master.GetFirstManyLink(pos); pLink; pLink = master.GetNextManyLink(pos)) {
        // With the even places gone, link number seen must be position 2 * seen + 1: first 1, then
        // 3, then 5.
        inOrder = inOrder && pLink == positions[size_t(2 * seen + 1)].get();
        ++seen;
    }
    EXPECT_EQ(seen, count / 2);
    EXPECT_TRUE(inOrder);
    positions[0]->UpdateLinkTo(&master, 0, 0);  // back at the end, with its entity
    EXPECT_EQ(master.GetManyLinkEntities(), DWORD(ENTITY_LOCATION | ENTITY_LOCATION_ROLL));
    master.ClearLinks();
    EXPECT_EQ(master.GetManyLinkEntities(), 0u);
    EXPECT_EQ(master.GetFirstManyLink(pos), nullptr);
}

TEST_F(CubeCells, CopyOwnsItsRowsAndItsLinkedCopies)
{
    // The first argument asks for a blank copy without values, the second for copies of the linked
    // cells as well.
    std::unique_ptr<CCubeCell> copy(m_product.MakeCopy(0, 1));
    EXPECT_EQ(copy->GetCellState(), CELL_COPY);
    EXPECT_EQ(copy->GetParent(), nullptr);
    CCubeCell* pMasterCopy = copy->GetSingleLink(ENTITY_MASTER);
    ASSERT_NE(pMasterCopy, nullptr);
    EXPECT_NE(pMasterCopy, &m_master);
    EXPECT_EQ(pMasterCopy->GetCellState(), CELL_COPY);
    EXPECT_EQ(Text(*copy, 29), "Cola");

    CDV name = Textual("Copy Cola");
    // The name is held by the copy's own master, so the write ends there and the original master
    // keeps Cola.
    ASSERT_TRUE(copy->SetValue(29, &name));
    EXPECT_EQ(Text(*copy, 29), "Copy Cola");
    EXPECT_EQ(Text(m_master, 29), "Cola");
    EXPECT_EQ(copy->GetCellState(), CELL_COPY);

    // Blank and without links: the row is there with its fields, but there is no master to ask for
    // a name.
    std::unique_ptr<CCubeCell> blank(m_product.MakeCopy(1, 0));
    CDV facings;
    EXPECT_FALSE(blank->GetValue(403, &facings));  // the row has the field, without a value yet
    EXPECT_EQ(blank->GetDataList().GetCount(), 1);
    EXPECT_EQ(blank->GetSingleLink(ENTITY_MASTER), nullptr);
}

TEST_F(CubeCells, CopiesOfACycleOfLinksAreMadeAndFreedOnce)
{
    m_master.AddLinkEntity(ENTITY_LOCATION);
    m_master.UpdateLinkTo(&m_product, 0, 1);
    {
        std::unique_ptr<CCubeCell> copy(m_product.MakeCopy(0, 1));
        CCubeCell* pMasterCopy = copy->GetSingleLink(ENTITY_MASTER);
        ASSERT_NE(pMasterCopy, nullptr);
        // The link back leads to the first copy, neither to the original position nor to a second
        // copy of it. The end of the block then frees two cells that link to each other, each of
        // which must be freed once.
        EXPECT_EQ(pMasterCopy->GetSingleLink(ENTITY_LOCATION), copy.get());
    }
    m_master.ClearLinks();
}

}  // namespace

namespace {

// A cell that keeps a physical object made by the object manager, as location cells do.
class SolidCell : public EntityCell {
public:
    // The object comes from the manager and goes back to it in the destructor, so it lives exactly
    // as long as the cell.
    SolidCell() : EntityCell(ENTITY_LOCATION, 0), m_pObject(SolidMgr().CreatePObject(POBJ_SOLID)) {}
    ~SolidCell() override { SolidMgr().DeletePObject(m_pObject); }
    PObject* GetPObject() const override { return m_pObject; }

private:
    PObject* m_pObject;
};

// Returns what DumpGeometry writes for the cell, by way of a temporary file that each call
// overwrites. The inner block closes the output stream, so the text is complete on disk before it
// is read back.
std::string Dumped(const CCubeCell& cell, int depth)
{
    const std::string path = ::testing::TempDir() + "cell-dump.wrl";
    {
        std::ofstream out(path);
        cell.DumpGeometry(&out, depth);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search goes on one character after each hit, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(CellGeometry, DumpNestsTheChildrensNodesInTheParents)
{
    SolidCell section, fixture, shelf, product;
    fixture.CRelative::SetParent(&section);
    shelf.CRelative::SetParent(&fixture);
    product.CRelative::SetParent(&shelf);
    const std::string text = Dumped(section, 7);
    // One LOD node for each of the four cells in the chain.
    EXPECT_EQ(Count(text, "LOD {\nrange [ "), 4);
    EXPECT_EQ(Count(text, "Transform {\nchildren [ #  SECTION\n\n"), 1);
    EXPECT_EQ(Count(text, "DEF P8002 Transform {\nchildren [\n # FIXTURE\n"), 1);
    EXPECT_EQ(Count(text, "DEF P9002 Transform {\nchildren [\n # SUBFIXTURE\n"), 1);
    EXPECT_EQ(Count(text, "USE P7002 \n"), 1);
    // Each node inside its parent's.
    EXPECT_LT(text.find("#  SECTION"), text.find("# FIXTURE"));
    // A node's USE line is written after the nodes of its children, so the nesting shows in the
    // order of the text: the subfixture closes before the fixture.
    EXPECT_LT(text.find("# SUBFIXTURE"), text.find("USE P9002"));
    EXPECT_LT(text.find("USE P9002"), text.find("USE P8002"));
    EXPECT_LT(text.find("USE P8002"), text.find("DEF P7002"));
    // The chain is taken apart from the bottom while all four cells still exist.
    product.CRelative::SetParent(nullptr);
    shelf.CRelative::SetParent(nullptr);
    fixture.CRelative::SetParent(nullptr);

    // A plain cell has no physical object, and the dump writes nothing at all for it, not even an
    // empty node.
    CCubeCell bare;
    EXPECT_EQ(Dumped(bare, 7), "");
}

}  // namespace
