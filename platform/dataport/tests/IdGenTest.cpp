// Keys from the key counters of a real database with the system's schema.
#include "IdGen.h"

#include "SchemaFixture.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

class IdGen : public SchemaFixture {
protected:
    // Ids continue from the counters and from existing rows, so both are emptied for each test.
    // CASCADE also empties the tables that refer to them.
    void SetUp() override { Execute("TRUNCATE tsyapp.key_counter, tsydata.pogmaster CASCADE"); }
    // The last id of the counter of a table, by its stored name ("" when it has none yet).
    static std::string LastIdOfTable(const std::string& storedName)
    {
        // Counters of tables lie in key group 0 under the table's number, which is looked up by
        // name because the tests know just the name.
        return Query("SELECT last_id FROM tsyapp.key_counter WHERE key_group = 0 AND key_no = "
                                      "(SELECT table_no FROM tsyapp.map_tables WHERE stored_name = '" +
                                      storedName + "')");
    }
};

struct TableKey {
    int key;
    DWORD entity;
    const char* table;  // the table whose keys they are
};

// GoogleTest finds this function through the argument's namespace and prints a failing case with
// it instead of its raw bytes.
void PrintTo(const TableKey& c, std::ostream* out)
{
    *out << "(" << c.key << ", " << c.entity << ") " << c.table;
}

class IdGenOfTable : public IdGen, public ::testing::WithParamInterface<TableKey> {};

TEST_P(IdGenOfTable, CountsUnderTheTableTheLevelAndKindName)
{
    const TableKey& c = GetParam();
    CIdGen ids(s_db.get());
    CString first = ids.GetNextId(c.key, c.entity);
    // The counter stores the last id handed out, not the next free one, so it equals the id just
    // returned.
    EXPECT_EQ(LastIdOfTable(c.table), std::string(first));
    EXPECT_EQ(atol(ids.GetNextId(c.key, c.entity)), atol(first) + 1);
}

// Different keys may lead to one table: level 10 counts under LV10CAT for kind 3 as well as for
// kind 4. The table need not be of the level asked for either, as 0x100000 at level 10 leads to
// LV9SPX_MAST.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdGenOfTable,
    ::testing::Values(TableKey{23, 4096, "TSYDATA.POGMASTER"}, TableKey{10, 1, "TSYDATA.LV10MAST"},
                      TableKey{10, 13, "TSYDATA.LV10MERCH"}, TableKey{10, 4, "TSYDATA.LV10CAT"},
                      TableKey{10, 3, "TSYDATA.LV10CAT"}, TableKey{10, 0x10000, "TSYDATA.LV10SPX_SKU"},
                      TableKey{10, 0x40000, "TSYDATA.LV10SUBASST_BY_PD"},
                      TableKey{10, 0x80000, "TSYDATA.LV10SPX_SKU_BY_PD"},
                      TableKey{10, 0x100000, "TSYDATA.LV9SPX_MAST"}, TableKey{7, 2, "TSYDATA.LV7LOC"},
                      TableKey{21, 0x8000, "TSYDATA.CLUSTER"}, TableKey{1, 11, "TSYDATA.MFINC"},
                      TableKey{97, 0, "TSYDATA.MATRIX_QUANTITY"}));

TEST_F(IdGen, EveryCallFormOfOneTableSharesItsCounterAndStartsAboveItsRows)
{
    // The row is written without touching the counter, so the first id must come from the highest
    // key in the table: 41 gives 42. The next two calls move the same counter to 43 and 44.
    Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id) VALUES (41, 1)");
    CIdGen ids(s_db.get());
    EXPECT_STREQ(ids.GetNextId(23, 4096), "42");
    EXPECT_STREQ(ids.GetNextId(23), "43");
    EXPECT_STREQ(ids.GetNextId(23, 0), "44");
    // a block of plan rows by level and kind, then one plan row by its table's number
    long block = ids.GetNextId(1, 12, 5);
    // The form with a count returns the first id of the block as a long. Five ids run from block
    // to block + 4, so the next single id is block + 5.
    EXPECT_EQ(atol(ids.GetNextId(std::stoi(Query(
                  "SELECT table_no FROM tsyapp.map_tables WHERE stored_name = 'TSYDATA.MPLAN'")))),
              block + 5);
}

TEST_F(IdGen, KeyCodesCountApartAndHandOutBlocks)
{
    CIdGen ids(s_db.get());
    long job = ids.GetNextId(160, 0, 1);
    EXPECT_EQ(atol(ids.GetNextId(160, 0)), job + 1);
    // Reserves products to products + 3. The later call gets products + 4, which also proves that
    // the empty block between them moved nothing.
    long products = ids.GetNextId(3, 3000, 4);
    EXPECT_EQ(ids.GetNextId(3, 3000, 0), 0);  // an empty block reserves nothing
    EXPECT_EQ(ids.GetNextId(3, 3000, 1), products + 4);
    EXPECT_STREQ(ids.GetNextId(1010, 3), "1");
    EXPECT_STREQ(ids.GetNextId(1006, 2), "1");
    // One row for each of the four key pairs used: repeated calls update their row instead of
    // adding another.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.key_counter"), "4");
}

TEST_F(IdGen, ALevelAndKindNamingNoTableRaisesTheDatabaseError)
{
    CIdGen ids(s_db.get());
    for (DWORD kind : {5u, 0x200000u}) {
        try {
            ids.GetNextId(10, kind);
            // Reached only when GetNextId returns, so a missing exception fails the test too.
            ADD_FAILURE() << "a key for level 10, kind " << kind;
        } catch (CDBException* e) {
            EXPECT_NE(std::string(e->m_strError).find("no table of level 10"), std::string::npos) << e->m_strError;
            // Exceptions of this family are thrown as pointers, and the handler that ends them
            // must free them with Delete.
            e->Delete();
        }
    }
}

TEST_F(IdGen, TwoConnectionsAskingAtOnceNeverGetTheSameId)
{
    constexpr int kEach = 150;
    CDatabase other;
    // Each thread needs a connection of its own, or the calls would not compete in the database.
    // noOdbcDialog keeps the driver from prompting.
    other.OpenEx(s_database->ConnectString().c_str(), CDatabase::noOdbcDialog);
    std::vector<long> first, second;
    // Each thread fills its own vector, and both are read only after the joins, so no lock is
    // needed.
    auto ask = [](CDatabase* connection, std::vector<long>* ids) {
        CIdGen generator(connection);
        // Calls 0, 3, 6 and so on use the block form with a count of 1, so 50 of the 150 calls mix
        // the second form into the race for the same counter.
        for (int i = 0; i < kEach; ++i)
            ids->push_back(i % 3 ? atol(generator.GetNextId(23, 4096)) : generator.GetNextId(23, 0, 1));
    };
    std::thread a(ask, s_db.get(), &first);
    std::thread b(ask, &other, &second);
    a.join();
    b.join();
    std::set<long> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    // 300 distinct values mean no id came twice. With 1 as the lowest and 300 as the highest,
    // there are no gaps either.
    EXPECT_EQ(all.size(), 2u * kEach);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 2 * kEach);
}

}  // namespace
