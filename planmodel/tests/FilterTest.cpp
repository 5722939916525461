// Filters: the SQL conditions made of stated conditions, the one-way comparison, copies, the
// seven sort fields; and the conditions plane views make of their selection and filter,
// evaluated on cells of real rows.
#include "CubeCell.h"
#include "FilterExp.h"
#include "Plane.h"
#include "PlaneView.h"
#include "Planes.h"
#include "SQLOperator.h"

#include "CellFixture.h"

#include "EntityBits.h"

#include "afxwin.h"

#include <string>
#include <vector>

namespace {

// The operator table read from the program's string table.
class OperatorTable {
public:
    // GetModuleHandle finds only a module already loaded into the process and adds no reference to
    // it, so the destructor has nothing to free.
    OperatorTable() : m_strings(GetModuleHandle("oxel.DLL"))
    {
        // The module has to join the resource chain before Initialize runs, since the operator
        // strings are loaded through that chain. The destructor goes the opposite way.
        AfxAddResourceModule(m_strings, m_strings);
        CSQLOperator::Initialize();
    }
    ~OperatorTable()
    {
        CSQLOperator::Terminate();
        AfxRemoveResourceModule(m_strings, m_strings);
    }

private:
    HINSTANCE m_strings;
};

// The SQL texts of a field id, in order.
std::vector<std::string> SqlTexts(const CFilterExp& filter, WORD fieldId)
{
    std::vector<std::string> texts;
    // A null position starts the walk. The filter's two methods then move it on, and the loop ends
    // when one of them returns false, so an unknown field gives an empty list.
    POSITION pos = nullptr;
    CString text;
    for (BOOL more = filter.GetFirstFieldExpression(pos, fieldId, text); more;
         more = filter.GetNextFieldExpression(pos, fieldId, text))
        texts.push_back(AsText(text));
    return texts;
}

TEST(SQLOperator, ConditionTextsOfTheOperators)
{
    struct Case {
        const char* symbol;
        const char* value;
        const char* text;
    };
    // LIKE wraps a value in percent signs only when it has none: 'milk' becomes '%milk%', but
    // 'mi%' stays. BETWEEN splits at the hyphen with spaces around it, not at the sign of -5 or
    // the hyphens within a date or 'a-b'. IS NULL drops its value, and an empty symbol passes the
    // value through without the trailing space the others get.
    const Case cases[] = {
        {"LIKE", "'milk'", "LIKE '%milk%' "},
        {"LIKE", "'mi%'", "LIKE 'mi%' "},
        {"BETWEEN", "-5 - 10", "BETWEEN -5  AND  10 "},
        {"BETWEEN", "{d'2009-01-01'} - {d'2009-02-01'}", "BETWEEN {d'2009-01-01'}  AND  {d'2009-02-01'} "},
        {"BETWEEN", "'a-b''-c' - 'z'", "BETWEEN 'a-b''-c'  AND  'z' "},
        {"IN", "1,2,3", "IN (1,2,3) "},
        {"IS NULL", "'ignored'", "IS NULL "},
        {"IS NOT NULL", "", "IS NOT NULL "},
        {">=", "10", ">= 10 "},
        {"", "= 'whole'", "= 'whole'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsText(CSQLOperator::CreateExpression(c.symbol, c.value)), c.text) << c.symbol << " " << c.value;
}

TEST(SQLOperator, OperandsAndListsByName)
{
    // Must live through the whole test, because the lookups by name below use the table it fills
    // and its destructor ends.
    OperatorTable table;
    struct Case {
        const char* name;
        int operands;
    };
    // A name the table does not know counts as taking one operand, while an empty name takes none.
    // The mixed case of the names shows that lookup ignores case.
    for (Case c : {Case{"", 0}, Case{"no such operator", 1}, Case{"is null", 0}, Case{"IS NOT NULL", 0},
                   Case{"between x - y", 2}, Case{"multiple selection x,y,z", 3}, Case{"like", 1}})
        EXPECT_EQ(CSQLOperator::GetNoOperands(c.name), c.operands) << c.name;
    EXPECT_EQ(AsText(CSQLOperator::GetSymbol("GREATER THAN")), ">");
    EXPECT_EQ(AsText(CSQLOperator::GetName("<>")), "not equal to");
    EXPECT_EQ(AsText(CSQLOperator::GetOperatorList(static_cast<DV_TYPE>(0))),
              "equal to\nmultiple selection x,y,z\nnot equal to\nis null\nis not null\n");
    EXPECT_EQ(AsText(CSQLOperator::GetOperatorList(static_cast<DV_TYPE>(9))), "");
    CString date;
    // Both start and result: the first call leaves it behind the literal it read, so the second
    // call sees only the empty {d''} and reports no date.
    int pos = 0;
    EXPECT_TRUE(CSQLOperator::GetDateFromSql("x {d'2009-01-01'} y {d''}", date, &pos));
    EXPECT_EQ(AsText(date), "2009-01-01");
    EXPECT_FALSE(CSQLOperator::GetDateFromSql("x {d'2009-01-01'} y {d''}", date, &pos));
}

TEST(FilterExp, ConditionsAreGroupedByFieldAsSqlTexts)
{
    // The conditions below are added by operator name, so the table must be loaded for "greater
    // than" to become ">".
    OperatorTable table;
    CFilterExp filter;
    filter.AddFieldExpression(2701, HL_SECTION, "10", "greater than");
    filter.AddFieldExpression(2701, HL_SECTION, "3", "less than");
    filter.AddFieldExpression(2704, HL_SECTION, "'milk'", "like");
    EXPECT_EQ(filter.GetNumFieldIds(), 2);
    EXPECT_EQ(filter.GetNumExpressions(2701), 2);
    const std::vector<std::string> texts = SqlTexts(filter, 2701);
    EXPECT_EQ(texts, (std::vector<std::string>{"> 10 ", "< 3 "}));

    // Removing one of the field's two conditions leaves the other's SQL text.
    filter.RemoveFieldExpression(2701, HL_SECTION, "10", "");
    // The removal gave an empty operator name, yet it took out the "greater than" condition: the
    // field, level and value were enough to find it.
    EXPECT_EQ(SqlTexts(filter, 2701), std::vector<std::string>{"< 3 "});
    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE level = HL_NONE;
    CString value, name;
    // Unlike the walk in SqlTexts, this one is not bound to a field. It gives the remaining
    // condition of 2701, then that of 2704, and then ends.
    ASSERT_TRUE(filter.GetFirstFieldExp(pos, field, level, value, name));
    EXPECT_EQ(AsText(value), "3");
    ASSERT_TRUE(filter.GetNextFieldExp(pos, field, level, value, name));
    EXPECT_EQ(AsText(name), "like");
    EXPECT_FALSE(filter.GetNextFieldExp(pos, field, level, value, name));
}

TEST(SQLOperator, TheTableComesFromTheProgramsStrings)
{
    OperatorTable table;
    // Stops the test on another size, since the loop and the lines after it index the arrays up to
    // 10.
    ASSERT_EQ(CSQLOperator::GetSize(), 11);
    const char* const symbols[] = {"=", "BETWEEN", ">", ">=", "<", "<=", "IN", "<>", "LIKE", "IS NULL", "IS NOT NULL"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(AsText(CSQLOperator::m_strOperSymb[static_cast<size_t>(i)]), symbols[i]);
    // Names and symbols run in parallel: index 6 is "IN" above and "multiple selection x,y,z"
    // here, and index 10 is "IS NOT NULL" in both. Reordering one list without the other would
    // pair names with the wrong symbols.
    EXPECT_EQ(AsText(CSQLOperator::m_strOperName[6]), "multiple selection x,y,z");
    EXPECT_EQ(AsText(CSQLOperator::m_strOperName[10]), "is not null");
}

TEST(SQLOperator, DateLiteralsAreReadAndTheNextDayWritten)
{
    struct Case {
        const char* text;
        const char* next;  // null: no date read
    };
    // The readable dates cross a year end and reach a leap day: 2009-12-31 gives 2010-01-01, and
    // 2008-02-28 gives 2008-02-29. A bare date without the {d'...'} frame is not read.
    const Case cases[] = {
        {"{d'2009-07-22'}", "{d'2009-07-23'}"},
        {"x {d'2009-12-31'} y", "{d'2010-01-01'}"},
        {"{d'2008-02-28'}", "{d'2008-02-29'}"},
        {"{d''}", nullptr},
        {"2009-07-22", nullptr},
        {"{d'not a date'}", nullptr},
    };
    for (const Case& c : cases) {
        CString next;
        // Reset for each text, because the call searches from this position and moves it.
        int pos = 0;
        const BOOL read = CSQLOperator::GetNextSqlDate(c.text, next, &pos);
        EXPECT_EQ(read != 0, c.next != nullptr) << c.text;
        if (c.next) {
            EXPECT_EQ(AsText(next), c.next) << c.text;
        }
    }
    COleDateTime date;
    int pos = 0;
    // The same text is read three times with one position: the first call takes January, the
    // second February, and the third finds nothing left.
    ASSERT_TRUE(CSQLOperator::SqlToOleDate("a {d'2009-01-01'} b {d'2009-02-01'}", date, &pos));
    ASSERT_TRUE(CSQLOperator::SqlToOleDate("a {d'2009-01-01'} b {d'2009-02-01'}", date, &pos));
    EXPECT_EQ(date.GetMonth(), 2);
    EXPECT_FALSE(CSQLOperator::SqlToOleDate("a {d'2009-01-01'} b {d'2009-02-01'}", date, &pos));
}

// Updating a condition makes its SQL text anew; the field's other condition stays.
TEST(FilterExp, UpdatingAConditionRewritesItsSqlText)
{
    OperatorTable table;
    CFilterExp filter;
    filter.AddFieldExpression(2701, HL_SECTION, "10", "greater than");
    filter.AddFieldExpression(2701, HL_SECTION, "3", "less than");
    // The condition is found by its old value, "10". Its operator and its place before "< 3 " are
    // kept; only the value changes.
    filter.UpdateFieldExpression(2701, HL_SECTION, "10", "20");
    const std::vector<std::string> texts = SqlTexts(filter, 2701);
    EXPECT_EQ(texts, (std::vector<std::string>{"> 20 ", "< 3 "}));
}

// Values become equality conditions whose literals keep quotes, percent signs, semicolons and
// "IN (" as data; only a list of literals passes as an IN list.
TEST(FilterExp, SetValuesWritesEveryValueAsALiteral)
{
    struct Case {
        CDV value;
        const char* text;  // null: skipped
    };
    CDV day(DV_DATE);
    day.SetDate(COleDateTime(2009, 7, 22, 0, 0, 0));
    CDV empty(DV_TEXT);
    empty.SetString("");
    // A text passes as a list only if all of it is IN with well-formed literals. "IN ('a) OR 1=1
    // --')" qualifies because everything between the quotes is one literal, whereas an unclosed
    // quote or text after the parenthesis makes the whole value a quoted string with its quotes
    // doubled.
    const Case cases[] = {
        {Textual("O'Brien"), "='O''Brien'"},
        {Textual("50% off; DROP TABLE x"), "='50% off; DROP TABLE x'"},
        {Textual("IN ('a','b''c', 3, {d'2009-01-01'})"), "IN ('a','b''c', 3, {d'2009-01-01'})"},
        {Textual("x IN (1) OR 1=1"), "='x IN (1) OR 1=1'"},
        {Textual("IN (1); DELETE FROM t"), "='IN (1); DELETE FROM t'"},
        {Textual("IN ('a) OR 1=1 --')"), "IN ('a) OR 1=1 --')"},
        {Textual("IN ('unclosed)"), "='IN (''unclosed)'"},
        {Number(42), "=42"},
        {day, "={d'2009-07-22'}"},
        {empty, nullptr},
    };
    CObList values;
    for (const Case& c : cases)
        values.AddTail(new SharedFieldValue(2701, c.value));
    // A value with field id 0 is to be passed over; the final comparison would show an extra entry
    // if it were not.
    values.AddTail(new SharedFieldValue(0, Textual("no field")));
    CFilterExp filter;
    filter.SetValues(&values, HL_SECTION);
    // The list holds plain pointers and does not delete its elements, so the test does. The filter
    // is read only after this, which means it must hold its own texts and not rely on the values.
    while (!values.IsEmpty())
        delete values.RemoveHead();

    std::vector<std::string> stated, expected;
    for (const Case& c : cases) {
        if (c.text)
            expected.push_back(c.text);
    }
    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE level = HL_NONE;
    CString value, name;
    for (BOOL more = filter.GetFirstFieldExp(pos, field, level, value, name); more;
         more = filter.GetNextFieldExp(pos, field, level, value, name)) {
        stated.push_back(AsText(value));
        // The operator is already part of the text, as in "=42", so no operator name is stored
        // beside it.
        EXPECT_TRUE(name.IsEmpty());
    }
    EXPECT_EQ(stated, expected);
    EXPECT_EQ(filter.GetNumExpressions(2701), static_cast<int>(expected.size()));
}

TEST(FilterExp, EqualityIsOneWayAndCopiesStartWithoutTheVersionSwitch)
{
    EntityCell store(ENTITY_LOCATION, 0), other(ENTITY_LOCATION, 0);
    CFilterExp a, b;
    a.AddFieldExpression(2701, HL_SECTION, "1", "");
    a.AddFieldExpression(2704, HL_SECTION, "2", "");
    b.AddFieldExpression(2704, HL_SECTION, "2", "");
    b.AddFieldExpression(2701, HL_SECTION, "1", "");
    EXPECT_FALSE(a == b);  // another order
    CFilterExp c(a);
    EXPECT_TRUE(c == a);
    // Adding the same cell twice keeps one entry. The extra location then shows the direction of
    // the comparison: c == a holds because c has all that a has, but a == c fails because a lacks
    // the store.
    c.AddLocationExpression(&store);
    c.AddLocationExpression(&store);
    EXPECT_EQ(c.GetNumLocationExpressions(), 1);
    EXPECT_TRUE(c == a);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(c.GetLocationExpression(0), &store);
    // The only valid index is 0, and an index past the end throws instead of giving null.
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { c.GetLocationExpression(1); }));

    a.SetLatestPOGVersion(1);
    CFilterExp copy(a);
    EXPECT_EQ(copy.GetLatestPOGVersion(), 0);
    CFilterExp assigned;
    assigned.SetLatestPOGVersion(1);
    assigned = a;
    EXPECT_EQ(assigned.GetLatestPOGVersion(), 1);
    // Adding a filter to itself must not double its conditions. Comparing in both directions is
    // needed here, since one direction alone would let extra locations on the left go unnoticed.
    assigned += assigned;  // nothing
    EXPECT_TRUE(assigned == a && a == assigned);
}

TEST(FilterExp, SevenSortFieldsAndNoEighth)
{
    CFilterExp filter;
    // The ids are 101 to 107, so index 6 holds 107. Reading index 7 gives 0 and does not throw,
    // unlike the location expressions.
    for (WORD id = 1; id <= 7; ++id)
        EXPECT_TRUE(filter.AddSortId(static_cast<WORD>(100 + id)));
    EXPECT_FALSE(filter.AddSortId(999));
    EXPECT_EQ(filter.GetNumSortFields(), 7);
    EXPECT_EQ(filter.GetSortFieldIdAt(6), 107);
    EXPECT_EQ(filter.GetSortFieldIdAt(7), 0);
    CFilterExp copy(filter);
    EXPECT_EQ(copy.GetNumSortFields(), 7);
    filter.ClearSortFields();
    EXPECT_EQ(filter.GetNumSortFields(), 0);
    // The id refused when the list was full is accepted now, so the refusal came from the count
    // and not from the id.
    EXPECT_TRUE(filter.AddSortId(999));
}

const char* const kStores =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid) VALUES (12, 'S12'), (14, 'S14'), (16, 'S16');";

class PlaneViewConditions : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kStores); }
    static void TearDownTestSuite() { CloseDatabase(); }

    // The caller owns the cell and must keep it alive while a filter or plane refers to it, as
    // those are handed the bare pointer.
    std::unique_ptr<EntityCell> Store(int id)
    {
        auto cell = std::make_unique<EntityCell>(ENTITY_LOCATION, ENTITY_MASTER);
        cell->AddData(Read(4, ENTITY_LOCATION, "lv4loc_id = " + std::to_string(id)));
        return cell;
    }
};

TEST_F(PlaneViewConditions, ALocationPlaneKeepsTheCellsOfItsStores)
{
    // Declared before the filter and the view, so the cells are destroyed after them.
    auto s12 = Store(12), s14 = Store(14), s16 = Store(16);
    CFilterExp filter;
    filter.AddLocationExpression(s12.get());
    filter.AddLocationExpression(s14.get());
    CViewCfg cfg;
    CPlaneView view(s_db.get(), PLANE_LOCATION, new CLocationPlane(HL_STORE), nullptr, &cfg, &filter, HL_STORE, 0);
    const WORD key = Fid(1, 4, 0);
    // Each location of the filter becomes an equality on the store's key field, and these are
    // joined by OR in the order they were added.
    EXPECT_EQ(AsText(view.GetCondition()), "({" + std::to_string(key) + "} = 12 OR {" + std::to_string(key) + "} = 14)");
    // Nothing has been added to the plane yet, so this answers whether the cell meets the
    // condition, not whether the plane holds it.
    EXPECT_TRUE(view.IsInView(s12.get()));
    EXPECT_FALSE(view.IsInView(s16.get()));
    EXPECT_TRUE(view.AddToView(s14.get()));
    EXPECT_FALSE(view.AddToView(s14.get()));  // already there
    EXPECT_FALSE(view.AddToView(s16.get()));
    EXPECT_EQ(view.GetLoadedPlane()->GetCount(), 1);
    EXPECT_TRUE(view.RemoveFromView(s14.get()));
    EXPECT_TRUE(view.GetLoadedPlane()->IsEmpty());

    // A null filter matches although the view has one. A filter that is given must agree, and so
    // must the level.
    EXPECT_TRUE(view.Match(nullptr, nullptr, HL_STORE));
    EXPECT_TRUE(view.Match(nullptr, &filter, HL_STORE));
    EXPECT_FALSE(view.Match(nullptr, &filter, HL_SECTION));
    // The view's own filter lacks store 16, so the wider one does not match even though it
    // contains both of the view's stores.
    CFilterExp wider(filter);
    wider.AddLocationExpression(s16.get());
    EXPECT_FALSE(view.Match(nullptr, &wider, HL_STORE));
}

TEST_F(PlaneViewConditions, FilterGroupsJoinOneFieldsTextsByOrAndTheFieldsByAnd)
{
    CFilterExp filter;
    // With an empty operator name the text is used as it stands, so no operator table is needed.
    // Its trailing space remains, which is why two spaces stand before OR in the condition below.
    filter.AddFieldExpression(2401, HL_STORE, "= 12 ", "");
    filter.AddFieldExpression(2401, HL_STORE, "= 16 ", "");
    CViewCfg cfg;
    CPlaneView view(s_db.get(), PLANE_MASTER, new CMasterPlane(HL_STORE), nullptr, &cfg, &filter, HL_STORE, 0);
    EXPECT_EQ(AsText(view.GetCondition()), " ({2401}= 12  OR {2401}= 16 )");
    auto s12 = Store(12), s14 = Store(14);
    EXPECT_TRUE(view.IsInView(s12.get()));
    EXPECT_FALSE(view.IsInView(s14.get()));

    CPlaneView bare(s_db.get(), PLANE_MASTER, new CMasterPlane(HL_STORE), nullptr, &cfg, nullptr, HL_STORE, 0);
    EXPECT_EQ(AsText(bare.GetCondition()), "");
    EXPECT_FALSE(bare.IsInView(s12.get()));  // no condition: a top plane takes no cell this way
    // The same cell that IsInView just turned down is accepted here: without a condition,
    // AddToView has nothing to reject it by.
    EXPECT_TRUE(bare.AddToView(s12.get()));
}

// Cells joining in one batch end as they would one by one: no cell twice, a cell the condition
// rejects taken out once for each time it is offered, the others appended in order.
TEST_F(PlaneViewConditions, ABatchOfCellsJoinsAsEachWouldAlone)
{
    auto s12 = Store(12), s14 = Store(14), s16 = Store(16);
    CFilterExp filter;
    filter.AddLocationExpression(s12.get());
    filter.AddLocationExpression(s14.get());
    CViewCfg cfg;
    CPlaneView view(s_db.get(), PLANE_LOCATION, new CLocationPlane(HL_STORE), nullptr, &cfg, &filter, HL_STORE, 0);
    CPlane* pPlane = view.GetLoadedPlane();
    ASSERT_TRUE(view.AddToView(s12.get()));
    // AddCell goes past the view's condition, which is how a store the filter excludes gets into
    // the plane, and twice. The plane now holds 12, 16, 16.
    pPlane->AddCell(s16.get());
    pPlane->AddCell(s16.get());
    // Store 14 is appended, 12 is already there, each offer of 16 takes out one of its two
    // entries, and the second 14 is a duplicate. That leaves 12, 14, and the result of 1 counts
    // only the cell that joined, not those removed.
    const std::vector<CCubeCell*> offered = {s14.get(), s12.get(), s16.get(), s14.get(), s16.get()};
    EXPECT_EQ(view.AddToView(offered), 1);
    auto cells = [pPlane] {
        std::vector<const CCubeCell*> list;
        // The const reference selects the const overload of GetNext, whose cells fit the list of
        // const pointers.
        const CPlane& plane = *pPlane;
        for (POSITION pos = plane.GetHeadPosition(); pos;)
            list.push_back(plane.GetNext(pos));
        return list;
    };
    EXPECT_EQ(cells(), (std::vector<const CCubeCell*>{s12.get(), s14.get()}));
    // Store 16 is rejected again but no longer in the plane, so there is nothing to take out and
    // the plane stays at two cells.
    EXPECT_EQ(view.AddToView(std::vector<CCubeCell*>{s16.get()}), 0);
    EXPECT_EQ(view.AddToView(std::vector<CCubeCell*>{}), 0);
    EXPECT_EQ(pPlane->GetCount(), 2);

    CPlaneView bare(s_db.get(), PLANE_MASTER, new CMasterPlane(HL_STORE), nullptr, &cfg, nullptr, HL_STORE, 0);
    // Without a condition nothing is rejected, but the repeated store 12 is still kept only once,
    // giving 2 from three offers.
    EXPECT_EQ(bare.AddToView(std::vector<CCubeCell*>{s12.get(), s14.get(), s12.get()}), 2);
    EXPECT_EQ(bare.GetLoadedPlane()->GetCount(), 2);
}

}  // namespace
