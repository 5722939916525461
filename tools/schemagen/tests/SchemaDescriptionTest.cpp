/*
 * Checks the schema description's parser and the SQL written from it, using small descriptions
 * held in raw strings. Parse puts the lookup table of kLookup in front of the text under test and
 * resolves both, so a test can refer to tsyapp.layer_lkup without declaring it. The parser tests
 * look at the resolved tables, columns and alias fields, or at the message of the error thrown.
 * The writer tests run one writer into a string stream and search its text for fragments, leaving
 * the rest of the output open.
 */
#include "SchemaDescription.h"
#include "SqlWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using namespace schemagen;
using ::testing::HasSubstr;

namespace {

// Neither column has a fid, so they take the first two ids of the range: layer_id 50301 and
// layer_name 50302. Tests below expect these numbers, so a column put in front of them would break
// those tests.
const char kLookup[] = R"(schema tsyapp
table layer_lkup number=300 lookup fids=50301-50399 "Layers"
  layer_id    int       pk    app=920 "Layer Id"
  layer_name  text(50)  desc  app=921 "Layer Name"
)";

// Each text has a file name of its own, so an error message tells whether the fault lies in the
// lookup table or in the tested text. The schema line of kLookup does not carry over: tables of
// the second text land in tsydata. Errors of parsing and of resolving both reach the caller.
SchemaDescription Parse(const std::string& text)
{
    SchemaDescription description;
    description.ParseText(kLookup, "lookup.schema");
    description.ParseText(text, "test.schema");
    description.Resolve();
    return description;
}

}  // namespace

TEST(SchemaDescription, OpenFieldIdsComeFromTheRangeSkippingTakenOnes)
{
    // Only 2701 is fixed by the text. The open columns then draw in order: version_id gets 2702,
    // pog_name gets 2703, and layer has to go on to the second range at 22701.
    SchemaDescription d = Parse(R"(
table lv7loc number=14 level=7 entity=0x2 fids=2701-2703,22701-22799
  lv7loc_id   int   pk  fid=2701  app=1
  version_id  int             app=2
  pog_name    text(50)
  layer       int   lookup=tsyapp.layer_lkup  app=79
)");
    // The name is given in capitals here and in small letters in other tests; both find the table.
    const Table* table = d.FindTable("TSYDATA.LV7LOC");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Find("lv7loc_id")->fieldId, 2701);
    EXPECT_EQ(table->Find("version_id")->fieldId, 2702);
    EXPECT_EQ(table->Find("pog_name")->fieldId, 2703);
    EXPECT_EQ(table->Find("layer")->fieldId, 22701);  // first range used up
    EXPECT_EQ(table->StoredName(), "TSYDATA.LV7LOC");
}

TEST(SchemaDescription, TemplatesExpandWithTheirValues)
{
    // With N=4 the column name lv${N}loc_id becomes lv4loc_id, and NAME=Store turns the quoted
    // display text into "Store Id": values are put in inside quotes too.
    SchemaDescription d = Parse(R"(
template head
  lv${N}loc_id  int  pk  app=1 "${NAME} Id"
table lv4loc number=8 level=4 entity=2 fids=2401-2499
  use head N=4 NAME=Store
  close_date    date   app=84
)");
    const Column* key = d.FindTable("tsydata.lv4loc")->Find("lv4loc_id");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->display, "Store Id");
    EXPECT_TRUE(key->primaryKey);
}

TEST(SchemaDescription, KeysAndReferencesShowTheirDigitsWithoutSeparatorsAndCountsGroupThem)
{
    SchemaDescription d = Parse(R"(
table lv9loc number=16 level=9 entity=2 fids=2901-2999
  lv9loc_id      int   pk
  layer_ref      int   ref=tsyapp.layer_lkup.layer_id
  fixture_type_id int
  facings        int
  capacity       int   fmt=int
  version_id     int   fmt=int
)");
    const Table* table = d.FindTable("tsydata.lv9loc");
    ASSERT_NE(table, nullptr);
    // Format 0 shows plain digits, 2 groups them. A key, a reference and a name ending in _id get
    // 0 without being told, while facings, a plain int, gets 2. An explicit fmt=int wins over the
    // name, which is why version_id gets 2.
    struct {
        const char* column;
        int format;
    } cases[] = {{"lv9loc_id", 0}, {"layer_ref", 0}, {"fixture_type_id", 0}, {"facings", 2}, {"capacity", 2},
                 {"version_id", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(table->Find(c.column)->formatType, c.format) << c.column;
}

TEST(SchemaDescription, SecondApplicationNumberGetsAFieldOfItsOwn)
{
    SchemaDescription d = Parse(R"(
table lv1mast number=1 level=1 entity=1 fids=1101-1199
  lv1mast_id  int  pk  app=1,3
)");
    // The column itself takes 1101 with application number 1. The second number, 3, needs a field
    // of its own and gets the next free id, 1102.
    ASSERT_EQ(d.AliasFields().size(), 1u);
    EXPECT_EQ(d.AliasFields().begin()->first, 1102);
    EXPECT_EQ(d.AliasFields().begin()->second.app, 3);
}

TEST(SchemaDescription, FurtherLevelsOfATableGetFieldsOfTheirOwn)
{
    SchemaDescription d = Parse(R"(
table pogmaster number=23 level=23 entity=0x1000 also=7 fids=23001-23099
  pog_master_id  int  pk  app=894
  note           text
)");
    ASSERT_EQ(d.AliasFields().size(), 1u);
    // The two columns take 23001 and 23002 first, so the alias for level 7 follows at 23003. The
    // column note has no application number and gets no alias, hence the single entry.
    const auto& [id, alias] = *d.AliasFields().begin();
    EXPECT_EQ(id, 23003);
    EXPECT_EQ(alias.app, 894);
    EXPECT_EQ(alias.level, 7);
}

// A faulty text and a part of the message it must lead to.
struct BadDescription {
    const char* text;
    const char* message;
};

class SchemaDescriptionFaults : public ::testing::TestWithParam<BadDescription> {};

// FAIL returns from the test when Parse throws nothing. Looking for "test.schema:" as well makes
// sure that the fault is reported in the case's own text, not in the lookup table.
TEST_P(SchemaDescriptionFaults, AreReportedWithTheirLine)
{
    try {
        Parse(GetParam().text);
        FAIL() << "accepted: " << GetParam().text;
    } catch (const DescriptionError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
        EXPECT_THAT(error.what(), HasSubstr("test.schema:"));
    }
}

// A free id can be lacking in two ways, each with its case: no fids range at all, or a range of
// one id, 1000-1000, that x uses up before y. References without a schema are reported with the
// default one, so b.y appears as tsydata.b.y.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchemaDescriptionFaults,
    ::testing::Values(
        BadDescription{"table a number=1 fids=1000-1099\n  x int fid=1000\ntable b number=2\n  y int fid=1000\n",
                       "field id 1000 already used"},
        BadDescription{"table a number=1 fids=1000-1099\n  x int\ntable b number=1 fids=1100-1199\n  y int\n",
                       "table number 1 used twice"},
        BadDescription{"table a number=1 level=7 entity=2 fids=1000-1099\n  x int app=5\n"
                       "table b number=2 level=7 entity=2 fids=1100-1199\n  y int app=5\n",
                       "application number 5 twice at level 7"},
        BadDescription{"table a number=1 fids=1000-1099\n  x int lookup=nothing\n", "unknown lookup table"},
        BadDescription{"table a number=1 fids=1000-1099\n  x int ref=b.y\n", "unknown column tsydata.b.y"},
        BadDescription{"table a number=1 fids=1000-1099\n  x varchar\n", "unknown type varchar"},
        BadDescription{"table a number=1\n  x int\n", "no free field id"},
        BadDescription{"table a number=1 fids=1000-1000\n  x int\n  y int\n", "no free field id"},
        BadDescription{"table a fids=1000-1099\n  x int\n", "needs number=N"},
        BadDescription{"table a number=1 fids=1000-1099\n  x int \"Name\n", "unclosed quote"},
        BadDescription{"join inner a.x = b.y\n", "unknown column"},
        BadDescription{"delrule 7:2 -> 8:2 destroy\n", "expected: delrule"},
        BadDescription{"  x int\n", "indented line outside"},
        BadDescription{"table a number=1 fids=1000-1099\n  x int rollup=b.y\n", "unknown column tsydata.b.y"},
        BadDescription{"table a number=1 fids=1000-1099\n  x int tmpl=x,x,x\n", "at most two template fields"}));

TEST(SqlWriter, TablesGetKeysDefaultsIdentityAndIndexes)
{
    SchemaDescription d = Parse(R"(
table notify_log number=77 fids=33701-33799
  notify_log_id  int       pk ident
  job_id         int       index
  status         text(1)   default='P'
  ratio          real      calc="[1] / [2]"
  unique job_id,status
)");
    std::ostringstream out;
    WriteSchemaSql(d, out);
    std::string sql = out.str();
    EXPECT_THAT(sql, HasSubstr("CREATE SCHEMA tsydata;"));
    EXPECT_THAT(sql, HasSubstr("notify_log_id integer GENERATED BY DEFAULT AS IDENTITY NOT NULL"));
    EXPECT_THAT(sql, HasSubstr("status varchar(1) DEFAULT 'P'"));
    EXPECT_THAT(sql, HasSubstr("PRIMARY KEY (notify_log_id)"));
    EXPECT_THAT(sql, HasSubstr("UNIQUE (job_id, status)"));
    EXPECT_THAT(sql, HasSubstr("ON tsydata.notify_log (job_id)"));
    // The search covers the whole output, so no other name in this description or in kLookup may
    // contain "ratio".
    EXPECT_THAT(sql, ::testing::Not(HasSubstr("ratio")));  // calculated: a map field only
}

TEST(SqlWriter, MapRowsQuoteTextsAndNameLookupFields)
{
    SchemaDescription d = Parse(R"(
table lv7loc number=14 level=7 entity=2 fids=2701-2799
  lv7loc_id  int   pk  app=1   "Section's Id"
  layer      int   lookup=tsyapp.layer_lkup  app=79
)");
    std::ostringstream out;
    WriteMapSql(d, out);
    std::string sql = out.str();
    // The row starts with the table's number, then its stored name in capitals.
    EXPECT_THAT(sql, HasSubstr("INSERT INTO tsyapp.map_tables VALUES (14, 'TSYDATA.LV7LOC', 'LV7LOC'"));
    EXPECT_THAT(sql, HasSubstr("'Section''s Id'"));
    // layer: lookup key 50301 (layer_id), return field 50302 (layer_name)
    EXPECT_THAT(sql, HasSubstr("(2702, 79, 7, 2, 14, 'layer', 'layer', 3, 2, 0, 0, NULL, 1, 1, NULL, 50301, 50302"));
}

TEST(SqlWriter, MapFieldAttributesNameTheirFieldsById)
{
    // In the row of sales, the bare copy names the field itself, 5002, and rollup=total sets the
    // rollup switch to 1 and the target to 5003, a column declared further down.
    SchemaDescription d = Parse(R"(
table plan number=50 level=1 entity=0x800 fids=5001-5099
  plan_id    int   pk  fid=5001
  sales      real  fid=5002 rollup=total mvmt=3 sumtype=2 cattype=2 calctype=4 long="Plan Sales" copy
  total      real  fid=5003 hidden required deffield copy=sales forecast=sales tmpl=sales,tsyapp.layer_lkup.layer_id
  margin     real  fid=5004 valid="[5002] > 0" validmsg="Sales must be positive"
)");
    std::ostringstream out;
    WriteMapSql(d, out);
    std::string sql = out.str();
    // ..., template 1, agg, rollup switch, order, long name, hidden, required, default field,
    // copy source, movement, summary, category, calculation kind, forecast, template 2, rollup
    // target, validation, its text.
    EXPECT_THAT(sql, HasSubstr(", 0, 0, 1, 4, 'Plan Sales', 0, 0, 0, 5002, 3, 2, 2, 4, 0, 0, 5003, NULL, NULL);"));
    // For total, the first tmpl name gives 5002 and the second 50301 from the lookup table, while
    // copy and forecast both give 5002. Without a long text, the column name stands in as the long
    // name.
    EXPECT_THAT(sql, HasSubstr(", 5002, 0, 0, 5, 'total', 1, 1, 1, 5002, 0, 0, 0, 0, 5002, 50301, 0, NULL, NULL);"));
    EXPECT_THAT(sql, HasSubstr("'[5002] > 0', 'Sales must be positive');"));
}

TEST(SqlWriter, TextLiteralsDoubleTheirQuotes)
{
    EXPECT_EQ(SqlText("O'Brien's"), "'O''Brien''s'");
    // Empty text is still a literal, not NULL.
    EXPECT_EQ(SqlText(""), "''");
}
