// The cell cursor's statements, written for every database type from a table of set-ups: the
// condition forms, joins, IN lists, sorts on coded fields, grouping, counting, DISTINCT,
// outer-join aliases, the grid contexts, the special merchandise filter and roll joins. The
// default-dialect statements also run on the test database and read its rows. Values come
// back as data; tables nothing joins are refused; driver errors are shown and traced.
#include "RivletFixture.h"

#include "BoxRecorder.h"

#include "CellCursor.h"
#include "FilterExp.h"
#include "SQLOperator.h"
#include "ViewCfg.h"

#include "DataDef.h"

#include "AppOptions.h"

#include "afxwin.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Three products with traps for the statement writer: a quote in one name, and a comment sign with
// an IN list in another. Product 2 has no lv10cat row, so an outer join leaves it empty there. The
// roll key '31-9001' is the lv8loc id and the lv7loc id joined by a dash. The row counts in the
// cases below follow from these rows.
const char* const kCellCursorStatementRows =
    "INSERT INTO tsyapp.merch_lkup (merch_id, merch_name) VALUES (1, 'Hardlines'), (3, 'Softlines');"
    "INSERT INTO tsydata.lv10mast (lv10mast_id, name, short_name, merch_lkup, last_update) VALUES"
    "  (1, 'O''Brien''s', 'quote', 3, '2009-07-22 10:00'), (2, '50% off; -- IN (1)', 'percent', 1, NULL),"
    "  (3, 'Plain', 'plain', 3, '2009-07-23 00:00');"
    "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id) VALUES (11, 1, 9001), (12, 2, 9001), (13, 3, 9002);"
    "INSERT INTO tsydata.lv10cat (lv10cat_id, lv10mast_id) VALUES (21, 1), (23, 3);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id) VALUES (9001), (9002);"
    "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id) VALUES (31, 9001);"
    "INSERT INTO tsydata.lv8roll (concat_id) VALUES ('31-9001');"
    // An outer join from a table that an earlier one joins to: its left side gets an alias.
    "INSERT INTO tsyapp.map_joins VALUES (900, 40, 3001, 41, 5003, 1);"
    "INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_MERCH_LEVEL_HIGH', '2'), (-1, 'AUTO_MERCH_LEVEL_LOW', '4');";

// Opens the cursor's field selection and statement building to the test, so a statement can be
// compared without being run.
class StatementCursor : public CCellCursor {
public:
    using CCellCursor::CCellCursor;
    // A useAggregate of 1 asks for the sum of the field, as the grouping cases below show; 0
    // selects it plainly.
    void Select(WORD fieldId, int useAggregate = 0) { AddSQLField(fieldId, useAggregate); }
    // The statement as the cursor would run it.
    std::string Statement()
    {
        BuildSQL(nullptr);
        return AsText(GetSQL());
    }
};

// The null keeps its type, and the type matters: a "<" against it is written with '' for text,
// {d'1970-01-01'} for a date and 0 for a number.
CDV Null(DV_TYPE type)
{
    CDV value(type);
    value.SetNull();
    return value;
}

// Midnight of the day, which the statements write as a date alone, such as {d'2009-07-22'}.
CDV Day(int year, int month, int day)
{
    CDV value(DV_DATE);
    value.SetDate(COleDateTime(year, month, day, 0, 0, 0));
    return value;
}

// Opens the application on the rows above for each test, and shortens the lookup of field ids for
// the two tables the cases use most.
class CursorStatements : public RivletFixture {
protected:
    void SetUp() override { OpenApp(kCellCursorStatementRows); }

    WORD Mast(const char* column) const { return Field("TSYDATA.LV10MAST", column); }
    WORD Loc(const char* column) const { return Field("TSYDATA.LV10LOC", column); }
};

using SetUpCursor = std::function<void(StatementCursor& cursor, RivletTestApp& app)>;

// One set-up with its expected text per dialect. The set-up runs once for each database type on a
// new cursor, so it must give the same result every time it is called.
struct Case {
    const char* name;
    SetUpCursor setUp;
    // Entry -1 must be present unless the types that are run all have their own text; the loop
    // fails when it finds neither.
    std::map<int, std::string> statements;  // by database type; -1: every type not listed
    // Counts the rows of the result, not products: a COUNT statement gives 1. With -1 only the
    // text is compared.
    int rows;                                // rows read on the test database; -1: not run
};

// The database types the statements name, an unnamed one (the default) and the test engine's.
const int kTypes[] = {0, 2, 4, 6, 7, 3, CLorvantiDb::dbPostgreSQL};

}  // namespace

// Builds each case for each type and compares the text to the character, double and trailing
// spaces included. The statement for the test engine's type is then also opened and its rows
// counted. A change in the cursor's spacing or order of parts fails here even if the SQL means the
// same.
TEST_F(CursorStatements, EveryDialectWritesTheGoldenStatement)
{
    // Field ids come from the schema map at run time, so the cases name fields by column and do
    // not depend on numbers.
    const WORD id = Mast("lv10mast_id"), name = Mast("name"), shortName = Mast("short_name");
    const WORD merch = Mast("merch_lkup"), updated = Mast("last_update");
    const WORD position = Loc("lv10loc_id"), section = Loc("lv7loc_id");
    const WORD sectionId = Field("TSYDATA.LV7LOC", "lv7loc_id");
    const WORD marketing = Field("TSYDATA.LV10CAT", "lv10cat_id");
    const WORD financial = Field("TSYDATA.LV10FINC", "lv10finc_id");
    const WORD fixture = Field("TSYDATA.LV8LOC", "lv8loc_id"), rollKey = Field("TSYDATA.LV8ROLL", "concat_id");
    const WORD assortmentRow = Field("TSYDATA.LV10SPX_SKU", "lv10spx_sku_id");
    const WORD facings = Field("TSYDATA.AUTOMOD_REC_FACING", "rec_facings");
    const WORD result = Field("TSYDATA.AUTO_RESULTS", "auto_results_id");
    const WORD treeParent = Field("TSYDATA.LV4CTREE", "lv3ctree_id");
    const WORD sales = Field("TSYDATA.LV10FINC", "sales"), period = Field("TSYDATA.LV10FINC", "period_lkup_id");
    // Shared by the runs of its case through a reference. Only short_name is marked as changed, so
    // it is the only field that case may take from the definition.
    CDataDef masters(m_pDb, HL_PRODUCT, 1);
    masters.MarkFieldChanged(shortName);
    // The pointer lists in the cases hold addresses of these two elements and not copies, so the
    // array has to outlive them.
    long inValues[] = {3, 5};

    // The unadorned form of the roll join; type 3 uses it after a list of the two tables, and the
    // default uses it alone.
    const std::string genericRoll =
        "{oj TSYDATA.LV8LOC left outer join TSYDATA.LV8ROLL on TSYDATA.LV8LOC.LV8LOC_ID ||'-'|| "
        "TSYDATA.LV8LOC.LV7LOC_ID = TSYDATA.LV8ROLL.CONCAT_ID }";
    // The 9001 in the text is the planogram location the BPT case sets in the application.
    const std::string bptJoin =
        "{oj  tsydata.lv10spx_sku left outer join  tsydata.lv10loc on tsydata.lv10spx_sku.lv10mast_id =  "
        "tsydata.lv10loc.lv10mast_id  and  tsydata.lv10spx_sku.lv10merch_id = tsydata.lv10loc.lv10merch_id   and "
        "9001 = tsydata.lv10loc.lv7loc_id  and 1 = tsydata.lv10loc.placed  }";
    // One left join per merchandise level, 3 and 4, each tied to the result's own merch_level. A
    // result row therefore matches in at most one of them, and the condition on the parent below
    // has to ask both with OR.
    const std::string merchLevels =
        " TSYDATA.AUTO_RESULTS LEFT JOIN tsydata.lv3ctree m3 ON m3.lv3ctree_id = TSYDATA.AUTO_RESULTS.merch_id AND "
        "TSYDATA.AUTO_RESULTS.merch_level = 3 LEFT JOIN tsydata.lv4ctree m4 ON m4.lv4ctree_id = "
        "TSYDATA.AUTO_RESULTS.merch_id AND TSYDATA.AUTO_RESULTS.merch_level = 4";
    const std::string merchSelect = "SELECT TSYDATA.AUTO_RESULTS.auto_results_id FROM ";
    const std::string merchWhere = " WHERE (m3.lv3ctree_id = 5 OR m4.lv3ctree_id = 5)   ";

    const Case cases[] = {
        {"two fields of one table",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(id);
             c.Select(name);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id,TSYDATA.LV10MAST.name FROM TSYDATA.LV10MAST   "}},
         3},
        {"equality of values",
         [&](StatementCursor& c, RivletTestApp&) {
             // In these calls the two numbers after the value choose AND or OR, and the last two
             // open and close a parenthesis. The second condition gives "OR (" and the third
             // closes it.
             c.Select(id);
             // The quote has to be doubled, and a null compared for equality becomes IS NULL. Two
             // rows: product 1 by its name and product 3 by its id, as no short name is null.
             CDV quoted = Textual("O'Brien's"), none = Null(DV_TEXT), three = Number(3);
             c.AddWhere(name, &quoted, 1, 0, 0, 0);
             c.AddWhere(shortName, &none, 0, 1, 1, 0);
             c.AddWhere(id, &three, 0, 1, 0, 1);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id FROM TSYDATA.LV10MAST WHERE TSYDATA.LV10MAST.name = "
               "'O''Brien''s' OR (TSYDATA.LV10MAST.short_name IS NULL OR TSYDATA.LV10MAST.lv10mast_id = 3)   "}},
         2},
        {"operators on null values",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(id);
             // With a null, "<" uses the lowest value of the type, "<>" becomes IS NOT NULL and
             // LIKE becomes IS NULL. The "!=" on the value 1 leaves nothing in the statement.
             // Since a name cannot be both below '' and null, no row is read.
             CDV text = Null(DV_TEXT), date = Null(DV_DATE), number = Null(DV_LONG), one = Number(1);
             c.AddWhere(name, &text, 1, 0, 0, 0, "<");
             c.AddWhere(updated, &date, 1, 0, 0, 0, "<");
             c.AddWhere(id, &number, 1, 0, 0, 0, "<");
             c.AddWhere(shortName, &text, 1, 0, 0, 0, "<>");
             c.AddWhere(name, &text, 1, 0, 0, 0, "LIKE");
             c.AddWhere(id, &one, 1, 0, 0, 0, "!=");
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id FROM TSYDATA.LV10MAST WHERE TSYDATA.LV10MAST.name < '' AND "
               "TSYDATA.LV10MAST.last_update < {d'1970-01-01'} AND TSYDATA.LV10MAST.lv10mast_id < 0 AND "
               "TSYDATA.LV10MAST.short_name IS NOT NULL  AND TSYDATA.LV10MAST.name IS NULL    "}},
         0},
        {"operators on values",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(id);
             // The text holds a semicolon, a comment sign and an IN list, and has to stay one
             // literal. Products 1 and 3 pass the date; product 2 has none and comes in through
             // the name, which makes three.
             CDV day = Day(2009, 7, 22), text = Textual("50% off; -- IN (1)");
             c.AddWhere(updated, &day, 1, 0, 0, 0, ">=");
             c.AddWhere(name, &text, 0, 1, 0, 0, "=");
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id FROM TSYDATA.LV10MAST WHERE TSYDATA.LV10MAST.last_update >= "
               "{d'2009-07-22'} OR TSYDATA.LV10MAST.name = '50% off; -- IN (1)'   "}},
         3},
        {"expressions",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(id);
             // An expression is written after its field. With field 0 the text stands alone, and
             // an empty expression adds no condition, not even an AND.
             c.AddWhere(id, CString("IN (1, 3)"), 1, 0, 0, 0);
             c.AddWhere(0, CString("1 = 1"), 1, 0, 0, 0);
             c.AddWhere(id, CString(), 1, 0, 0, 0);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id FROM TSYDATA.LV10MAST WHERE TSYDATA.LV10MAST.lv10mast_id IN (1, 3) "
               "AND 1 = 1   "}},
         2},
        {"a filter's conditions, and a filter carried over to the masters",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(id);
             CFilterExp names, positions;
             // Two expressions on one field are joined by OR inside a parenthesis, while separate
             // filters are joined by AND.
             names.AddFieldExpression(name, HL_PRODUCT, "= 'Plain'", "");
             names.AddFieldExpression(name, HL_PRODUCT, "LIKE 'O%'", "");
             c.AddWhere(&names);
             positions.AddFieldExpression(Loc("lv10mast_id"), HL_PRODUCT, "< 3", "");
             positions.AddFieldExpression(Loc("lv10mast_id"), HL_PRODUCT, "= 5", "");
             // The second argument moves the condition from the positions' table to another one
             // with the same column: 1 gives LV10MAST and 0x800000 gives LV10MERCH. The latter is
             // not in the FROM list, so the statement is only compared.
             c.AddWhere(&positions, 1);
             c.AddWhere(&positions, 0x800000);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id FROM TSYDATA.LV10MAST WHERE  (TSYDATA.LV10MAST.name = 'Plain' OR "
               "TSYDATA.LV10MAST.name LIKE 'O%' ) AND  (TSYDATA.LV10MAST.lv10mast_id < 3 OR "
               "TSYDATA.LV10MAST.lv10mast_id = 5 ) AND  (TSYDATA.LV10MERCH.lv10mast_id < 3 OR "
               "TSYDATA.LV10MERCH.lv10mast_id = 5 )   "}},
         -1},
        {"an inner join of the schema map",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(id);
             // Selecting a field of a second table is enough: the join condition comes from the
             // schema map. Each of the three positions has its product, hence three rows.
             c.Select(position);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id,TSYDATA.LV10LOC.lv10loc_id FROM TSYDATA.LV10MAST, TSYDATA.LV10LOC "
               "WHERE TSYDATA.LV10MAST.lv10mast_id = TSYDATA.LV10LOC.lv10mast_id   "}},
         3},
        {"an equijoin",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(position);
             c.Select(sectionId);
             EXPECT_TRUE(c.AddEqujoin(section, sectionId));
             // Field 0 is refused, and the statement shows that the refused call left no condition
             // behind.
             EXPECT_FALSE(c.AddEqujoin(0, sectionId));
         },
         {{-1, "SELECT TSYDATA.LV10LOC.lv10loc_id,TSYDATA.LV7LOC.lv7loc_id FROM TSYDATA.LV7LOC, TSYDATA.LV10LOC WHERE "
               "TSYDATA.LV10LOC.lv7loc_id = TSYDATA.LV7LOC.lv7loc_id   "}},
         3},
        {"an IN list",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(id);
             CPtrList values;
             // The first call gets an empty list and must add nothing, because "IN()" is not valid
             // SQL. Of the ids 3 and 5 in the second, only product 3 exists.
             c.AddInClause(id, &values, 0);
             for (long& value : inValues)
                 values.AddTail(&value);
             c.AddInClause(id, &values, 0);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id FROM TSYDATA.LV10MAST WHERE TSYDATA.LV10MAST.lv10mast_id IN(3, 5)    "}},
         1},
        {"an IN list before the sort",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(id);
             CDV plain = Textual("plain");
             c.AddWhere(shortName, &plain, 1, 0, 0, 0);
             // The sort is set before the IN list is added, yet the list has to land in the WHERE
             // part, ahead of ORDER BY. Direction 0 sorts descending.
             c.SetSort(id, 0);
             CPtrList values;
             for (long& value : inValues)
                 values.AddTail(&value);
             c.AddInClause(id, &values, 0);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id FROM TSYDATA.LV10MAST WHERE TSYDATA.LV10MAST.short_name = 'plain' "
               "AND TSYDATA.LV10MAST.lv10mast_id IN(3, 5)  ORDER BY TSYDATA.LV10MAST.lv10mast_id DESC    "}},
         1},
        {"a sort on a coded field, twice",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(id);
             c.Select(merch);
             // A coded field is sorted by the name its code stands for: the lookup table is outer
             // joined and its name joins the selected fields. The repeated call must not add the
             // table or the sort a second time.
             c.SetSort(merch, 1);
             c.SetSort(merch, 1);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id,TSYDATA.LV10MAST.merch_lkup,TSYAPP.MERCH_LKUP.merch_name FROM  "
               "{oj TSYDATA.LV10MAST LEFT OUTER JOIN TSYAPP.MERCH_LKUP ON TSYDATA.LV10MAST.merch_lkup = "
               "TSYAPP.MERCH_LKUP.merch_id } ORDER BY TSYAPP.MERCH_LKUP.merch_name ASC    "}},
         3},
        {"grouping drops the sort",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(shortName);
             c.SetSort(shortName, 1);
             // A grouped statement carries no ORDER BY, so the sort set just before disappears.
             // Grouping by name, which is not selected, leaves no trace either.
             c.GroupBy(shortName);
             c.GroupBy(name);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.short_name FROM TSYDATA.LV10MAST GROUP BY TSYDATA.LV10MAST.short_name   "}},
         3},
        {"sums grouped by a key",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(sales, 1);
             c.Select(period);
             // LV10FINC gets no rows above, and grouping an empty table gives no group at all, so
             // the result has no rows instead of one empty sum.
             c.GroupBy(period);
         },
         {{-1, "SELECT SUM(TSYDATA.LV10FINC.sales) ,TSYDATA.LV10FINC.period_lkup_id FROM TSYDATA.LV10FINC GROUP BY "
               "TSYDATA.LV10FINC.period_lkup_id   "}},
         0},
        {"a field neither grouped nor summed is taken as its highest value",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(sales, 1);
             // Selected plainly but not grouped. SQL allows only grouped or aggregated fields
             // here, so the cursor wraps it in MAX.
             c.Select(financial);
             c.Select(period);
             c.GroupBy(period);
         },
         {{-1, "SELECT SUM(TSYDATA.LV10FINC.sales) ,MAX(TSYDATA.LV10FINC.lv10finc_id) ,TSYDATA.LV10FINC.period_lkup_id FROM "
               "TSYDATA.LV10FINC GROUP BY TSYDATA.LV10FINC.period_lkup_id   "}},
         0},
        {"the changed fields of a definition and a configuration's fields of one entity",
         [&](StatementCursor& c, RivletTestApp&) {
             c.SetSQLFields(&masters, 1, 0, 0);
             CViewCfg cfg;
             cfg.AddField(id);
             // The position belongs to another table than the one asked for and has to be left
             // out. The call with a null configuration after it adds nothing.
             cfg.AddField(position);
             c.SetSQLFieldsUsingConfig(&cfg, HL_PRODUCT, 1);
             c.SetSQLFieldsUsingConfig(nullptr, HL_PRODUCT, 1);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.short_name,TSYDATA.LV10MAST.lv10mast_id FROM TSYDATA.LV10MAST   "}},
         3},
        {"count only",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(id);
             // The field list is replaced by COUNT(*), but the selected field still decides the
             // table in FROM.
             c.SetCountOnly(1);
         },
         {{-1, "SELECT COUNT(*) FROM TSYDATA.LV10MAST   "}},
         1},
        {"count only of the latest versions, never distinct",
         [&](StatementCursor& c, RivletTestApp& app) {
             // The application asks for distinct rows, but that option must not reach a count. The
             // DISTINCT inside COUNT comes from the latest-version filter instead.
             app.m_bSelectDistinct = 1;
             c.Select(sectionId);
             c.SetLatestPOGVersionFilter(1);
             c.SetCountOnly(1);
             c.AddWhere(0,
                        CString("tsydata.lv7loc.lv7loc_id = tsydata.pogmaster.pog_model_id AND "
                                "tsydata.pogmaster.pog_end_date IS NULL "),
                        1, 0, 0, 0);
         },
         {{-1, "SELECT COUNT(DISTINCT(TSYDATA.LV7LOC.lv7loc_id)) FROM TSYDATA.LV7LOC,tsydata.pogmaster  WHERE "
               "tsydata.lv7loc.lv7loc_id = tsydata.pogmaster.pog_model_id AND tsydata.pogmaster.pog_end_date IS NULL    "}},
         1},
        {"distinct",
         [&](StatementCursor& c, RivletTestApp& app) {
             app.m_bSelectDistinct = 1;
             c.Select(shortName);
         },
         {{-1, "SELECT DISTINCT  TSYDATA.LV10MAST.short_name FROM TSYDATA.LV10MAST   "}},
         3},
        {"outer joins, the second from a joined table under an alias",
         [&](StatementCursor& c, RivletTestApp&) {
             // The seeded join from LV10CAT to LV10FINC starts at a table already on the right of
             // the first join, so it is written with a second copy, A. Nothing ties A to the first
             // LV10CAT: three product rows times two rows of A give six.
             c.Select(id);
             c.Select(marketing);
             c.Select(financial);
         },
         {{7, "SELECT TSYDATA.LV10MAST.lv10mast_id,TSYDATA.LV10CAT.lv10cat_id,TSYDATA.LV10FINC.lv10finc_id FROM "
              "TSYDATA.LV10MAST LEFT OUTER JOIN TSYDATA.LV10CAT ON TSYDATA.LV10MAST.lv10mast_id = "
              "TSYDATA.LV10CAT.lv10mast_id, TSYDATA.LV10CAT A LEFT OUTER JOIN TSYDATA.LV10FINC ON A.lv10mast_id = "
              "TSYDATA.LV10FINC.lv10mast_id   "},
          {-1, "SELECT TSYDATA.LV10MAST.lv10mast_id,TSYDATA.LV10CAT.lv10cat_id,TSYDATA.LV10FINC.lv10finc_id FROM  "
               "{oj TSYDATA.LV10MAST LEFT OUTER JOIN TSYDATA.LV10CAT ON TSYDATA.LV10MAST.lv10mast_id = "
               "TSYDATA.LV10CAT.lv10mast_id },  {oj TSYDATA.LV10CAT A LEFT OUTER JOIN TSYDATA.LV10FINC ON "
               "A.lv10mast_id = TSYDATA.LV10FINC.lv10mast_id }   "}},
         6},
        {"sub-assortment model results",
         [&](StatementCursor& c, RivletTestApp& app) {
             // The application's state changes the statement here: the model result 7 is written
             // as a constant into both the outer join and the WHERE part. Type 7 writes the outer
             // join without the {oj } wrapper.
             app.m_bSubAssortContext = 1;
             app.m_cSubAssortKind = 'D';
             app.m_lModelResultsId = 7;
             c.Select(id);
             c.Select(position);
             c.Select(marketing);
             c.Select(facings);
         },
         {{7, "SELECT TSYDATA.LV10MAST.lv10mast_id,TSYDATA.LV10LOC.lv10loc_id,TSYDATA.LV10CAT.lv10cat_id,"
              "TSYDATA.AUTOMOD_REC_FACING.rec_facings FROM TSYDATA.LV10LOC, TSYDATA.AUTOMOD_REC_FACING, "
              "TSYDATA.LV10MAST LEFT OUTER JOIN TSYDATA.LV10CAT ON TSYDATA.LV10MAST.lv10mast_id = "
              "TSYDATA.LV10CAT.lv10mast_id and 7 = tsydata.automod_rec_facing.mod_results_id WHERE 7 = "
              "TSYDATA.AUTOMOD_REC_FACING.mod_results_id    "},
          {-1, "SELECT TSYDATA.LV10MAST.lv10mast_id,TSYDATA.LV10LOC.lv10loc_id,TSYDATA.LV10CAT.lv10cat_id,"
               "TSYDATA.AUTOMOD_REC_FACING.rec_facings FROM TSYDATA.LV10LOC, TSYDATA.AUTOMOD_REC_FACING,  "
               "{oj TSYDATA.LV10MAST LEFT OUTER JOIN TSYDATA.LV10CAT ON TSYDATA.LV10MAST.lv10mast_id = "
               "TSYDATA.LV10CAT.lv10mast_id and 7 = tsydata.automod_rec_facing.mod_results_id } WHERE 7 = "
               "TSYDATA.AUTOMOD_REC_FACING.mod_results_id    "}},
         -1},
        {"recommended facings only for model results",
         [&](StatementCursor& c, RivletTestApp& app) {
             app.m_bSubAssortContext = 1;
             // With kind 'C' and no model result, the facings field and its table both drop out,
             // although the field was selected. What remains is the plain product list with its
             // three rows.
             app.m_cSubAssortKind = 'C';
             c.Select(id);
             c.Select(facings);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id FROM TSYDATA.LV10MAST   "}},
         3},
        {"the BPT assortment",
         [&](StatementCursor& c, RivletTestApp& app) {
             // The context replaces the usual join between assortment and positions with an outer
             // join limited to location 9001 and placed positions. The rows above hold no
             // assortment, so nothing is read.
             app.m_bBptAssortContext = 1;
             app.m_lBptPogLocId = 9001;
             c.Select(id);
             c.Select(assortmentRow);
         },
         {{-1, "SELECT TSYDATA.LV10MAST.lv10mast_id,TSYDATA.LV10SPX_SKU.lv10spx_sku_id FROM TSYDATA.LV10MAST, " + bptJoin +
                   " WHERE TSYDATA.LV10SPX_SKU.lv10mast_id = TSYDATA.LV10MAST.lv10mast_id   "}},
         0},
        {"the special merchandise filter",
         [&](StatementCursor& c, RivletTestApp&) {
             c.SetSpecialMerchFilter(1);
             c.Select(result);
             // The condition is given on the tree's parent field, but LV4CTREE itself does not
             // appear in FROM. The filter turns it into the same test on the m3 and m4 aliases.
             c.AddWhere(treeParent, CString("= 5"), 1, 0, 0, 0);
         },
         {{7, merchSelect + merchLevels + merchWhere},
          {2, merchSelect + "TSYDATA.AUTO_RESULTS,  {oj " + merchLevels + "}" + merchWhere},
          {3, merchSelect + "TSYDATA.AUTO_RESULTS,  {oj " + merchLevels + "}" + merchWhere},
          {-1, merchSelect + " {oj " + merchLevels + "}" + merchWhere}},
         0},
        {"the roll join of a planogram location",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(fixture);
             c.Select(rollKey);
             // With this flag the location is a fixed text in the key, not a column: lv8loc 31
             // followed by '-9001' gives '31-9001', the seeded roll row. The dialects differ
             // mainly in how they turn the id into text.
             c.m_bUseRollLoc = 1;
             c.m_nLevel = 8;
             c.m_strRollLoc = "9001";
         },
         {{0, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM {oj TSYDATA.LV8LOC left outer join "
              "TSYDATA.LV8ROLL on TSYDATA.LV8LOC.LV8LOC_ID||'-9001' = TSYDATA.LV8ROLL.concat_id }   "},
          {2, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM TSYDATA.LV8MAST, {oj TSYDATA.LV8LOC left "
              "outer join TSYDATA.LV8ROLL on convert(char(8),TSYDATA.LV8LOC.lv8loc_id)+'-9001' = "
              "TSYDATA.LV8ROLL.concat_id }   "},
          {4, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM TSYDATA.LV8MAST, {oj TSYDATA.LV8LOC left "
              "outer join TSYDATA.LV8ROLL on TSYDATA.LV8LOC.lv8loc_id||'-9001' = TSYDATA.LV8ROLL.concat_id }   "},
          {6, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM TSYDATA.LV8MAST, {oj TSYDATA.LV8LOC left "
              "outer join TSYDATA.LV8ROLL on convert(varchar(8),TSYDATA.LV8LOC.lv8loc_id)+'-9001' = "
              "TSYDATA.LV8ROLL.concat_id }   "},
          {7, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM  TSYDATA.LV8LOC left outer join "
              "TSYDATA.LV8ROLL on RTRIM(CAST(INT(TSYDATA.LV8LOC.LV8LOC_ID) AS CHAR(10))) ||'-'|| '9001' = "
              "TSYDATA.LV8ROLL.concat_id   "},
          {3, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM TSYDATA.LV8LOC, TSYDATA.LV8ROLL, {oj "
              "TSYDATA.LV8LOC left outer join TSYDATA.LV8ROLL on TSYDATA.LV8LOC.lv8loc_id||'-9001' = "
              "TSYDATA.LV8ROLL.concat_id }   "},
          {-1, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM {oj TSYDATA.LV8LOC left outer join "
               "TSYDATA.LV8ROLL on TSYDATA.LV8LOC.lv8loc_id||'-9001' = TSYDATA.LV8ROLL.concat_id }   "}},
         1},
        {"the roll join of each roll table",
         [&](StatementCursor& c, RivletTestApp&) {
             c.Select(fixture);
             // Without a given location both halves of the key come from columns, LV8LOC_ID and
             // LV7LOC_ID. The result is again '31-9001' and one row.
             c.Select(rollKey);
         },
         {{2, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM TSYDATA.LV8LOC, TSYDATA.LV8ROLL, {oj "
              "TSYDATA.LV8LOC left outer join TSYDATA.LV8ROLL on convert(char(8),TSYDATA.LV8LOC.LV8LOC_ID) +'-'+ "
              "convert(char(8),TSYDATA.LV8LOC.LV7LOC_ID) = TSYDATA.LV8ROLL.CONCAT_ID }   "},
          {6, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM {oj TSYDATA.LV8LOC left outer join "
              "TSYDATA.LV8ROLL on convert(varchar(8),TSYDATA.LV8LOC.LV8LOC_ID) +'-'+ "
              "convert(varchar(8),TSYDATA.LV8LOC.LV7LOC_ID) = TSYDATA.LV8ROLL.CONCAT_ID }   "},
          {7, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM {oj TSYDATA.LV8LOC LEFT OUTER JOIN "
              "TSYDATA.LV8ROLL ON RTRIM(CAST(INT(TSYDATA.LV8LOC.LV8LOC_ID) AS CHAR(10))) ||'-'|| "
              "RTRIM(CAST(INT(TSYDATA.LV8LOC.LV7LOC_ID) AS CHAR(10))) = TSYDATA.LV8ROLL.CONCAT_ID }   "},
          {3, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM TSYDATA.LV8LOC, TSYDATA.LV8ROLL, " +
                  genericRoll + "   "},
          {-1, "SELECT TSYDATA.LV8LOC.lv8loc_id,TSYDATA.LV8ROLL.concat_id FROM " + genericRoll + "   "}},
         1},
    };

    for (const Case& c : cases) {
        for (int type : kTypes) {
            // The text is compared in a loop, so without this a failure would not tell which case
            // and which type it belongs to.
            SCOPED_TRACE(std::string(c.name) + ", database type " + std::to_string(type));
            // A static member, so it is set before the cursor is made and keeps its value
            // afterwards. The test engine's own type comes last in kTypes, so a case run to its
            // end leaves the setting that fits the connection.
            CLorvantiDb::m_DatabaseType = type;
            RivletTestApp& app = *m_app;
            // The application is shared by the whole loop. Options set by an earlier case, such as
            // DISTINCT, would otherwise show up in the statements of the later ones.
            app.m_bSubAssortContext = app.m_bBptAssortContext = app.m_bSelectDistinct = 0;
            app.m_cSubAssortKind = 0;
            app.m_lModelResultsId = app.m_lBptPogLocId = 0;
            StatementCursor cursor(m_pDb, HL_NONE);
            c.setUp(cursor, app);
            // The type's own text wins; -1 is used only when the type is not listed.
            auto expected = c.statements.find(type);
            if (expected == c.statements.end())
                expected = c.statements.find(-1);
            ASSERT_NE(expected, c.statements.end());
            EXPECT_EQ(cursor.Statement(), expected->second);
            // The statements of the other types are in their own dialects, so only the one for the
            // test engine is run, and only if the case gives a row count.
            if (type != CLorvantiDb::dbPostgreSQL || c.rows < 0)
                continue;
            try {
                ASSERT_TRUE(cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0));
            } catch (CDBException* e) {
                ADD_FAILURE() << AsText(e->m_strError);
                // MFC throws its exceptions as pointers, and the one who catches them frees them
                // with Delete. The failure is recorded and the loop goes on with the next type.
                e->Delete();
                continue;
            }
            // Opening must run the very statement compared above; a second build that repeated
            // conditions or joins would show here.
            EXPECT_EQ(AsText(cursor.GetSQL()), expected->second);
            int rows = 0;
            for (; !cursor.IsEOF(); cursor.MoveNext())
                ++rows;
            EXPECT_EQ(rows, c.rows);
        }
    }
}
