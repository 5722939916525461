// Distribution packages and destination sets on a real database: listed by owner code from the
// publishing tables, new ones stored for their owner, read back by id, renamed only with the
// owner's right, and the names of every set of a kind.
#include "CfgMgr.h"
#include "DistributionSet.h"
#include "SavedInfo.h"

#include "ConfigRights.h"
#include "SchemaFixture.h"
#include "TsyLogon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class DistributionSets : public SchemaFixture {
protected:
    void SetUp() override
    {
        // The logon is user 77 in group 8, the ids by which the rows below count as the user's own
        // or the group's.
        CTsyLogon::InitUserInfo("packager pw 77 8 dsn u p");
        setvaulttest::GrantBothConfigRights(*s_database, s_db.get());
        // An owner is told by which id is filled: the user's, the group's, or neither for
        // everybody. Package 14 belongs to user 78 and must not show up in a listing. Destination
        // set 21 has two rows, so it also shows that a set is listed once. Destination ids are the
        // set id times 100 plus an offset: 2101 is 21 * 100 + 1.
        Execute("INSERT INTO tsyapp.printsets (printsets_id, name, tsy_user_id, tsy_group_id) VALUES"
                " (11, 'Mine', 77, NULL), (12, 'Group''s', NULL, 8), (13, 'Everybody''s', NULL, NULL),"
                " (14, 'Someone else''s', 78, NULL);"
                "INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
                " destination_name, tsy_user_id, tsy_group_id) VALUES (2101, 21, 1, 'Printers', NULL, 8),"
                " (2102, 21, 0, 'Printers', NULL, 8), (2201, 22, 2, 'Mail', 77, NULL)");
    }
    void TearDown() override
    {
        // Empties both tables entirely, which also removes the sets that a test saved itself.
        Execute("DELETE FROM tsyapp.printsets; DELETE FROM tsyapp.destination");
        setvaulttest::RevokeConfigRights(*s_database);
        CTsyLogon::ClearUserInfo();
    }
    std::vector<std::string> Listed(CFGMGR_TYPES type, int code)
    {
        // Gives "name:owner type" in listing order, so that one comparison covers names, owners
        // and sorting. The listed objects belong to the caller, hence the unique_ptr around each
        // one taken off the list.
        CCfgMgr mgr(s_db.get());
        CObList infos;
        mgr.GetSetInfoByType(type, infos, code);
        std::vector<std::string> names;
        while (!infos.IsEmpty()) {
            std::unique_ptr<CSavedInfo> pInfo(static_cast<CSavedInfo*>(infos.RemoveHead()));
            names.push_back(std::string(pInfo->GetName()) + ":" + std::to_string(pInfo->GetUserSetType()));
        }
        return names;
    }
};

TEST_F(DistributionSets, TheListingsFollowTheOwnerCodes)
{
    struct Case {
        int code;
        std::vector<std::string> packages;
        std::vector<std::string> destinations;
    };
    // The codes are not a bit mask: 1 is the user's own, 2 the group's, 3 everybody's, 4 the
    // group's and everybody's together, and 7 all three. The number after a name is the type in
    // CSavedInfo, which counts from 0.
    for (const Case& c : std::vector<Case>{{7, {"Everybody's:2", "Group's:1", "Mine:0"}, {"Mail:0", "Printers:1"}},
                                           {1, {"Mine:0"}, {"Mail:0"}},
                                           {2, {"Group's:1"}, {"Printers:1"}},
                                           {3, {"Everybody's:2"}, {}},
                                           {4, {"Everybody's:2", "Group's:1"}, {"Printers:1"}}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Listed(kDistributionSetType, c.code), c.packages);
        EXPECT_EQ(Listed(kDestinationSetType, c.code), c.destinations);
    }
    CCfgMgr mgr(s_db.get());
    CStringList names;
    // Kind 6 is the destination sets. Two names are expected although three rows are stored, again
    // because set 21 counts once.
    mgr.GetAllSetNames(6, names);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_STREQ(names.GetHead(), "Mail");
}

TEST_F(DistributionSets, NewSetsAreStoredForTheirOwnerAndReadBackById)
{
    CDistributionSet package(0, "Weekly : Planners");
    package.InitAsDefaultDistributionSet(kDistributionSetType);
    package.SetDatabase(s_db.get());
    package.SetUserType(2);
    // Saved with id 0, so a new row is made, and its id must lie above 14, the highest one stored
    // by SetUp.
    ASSERT_TRUE(package.Save(0, 1));
    EXPECT_GT(package.GetId(), 14);
    // User type 2 is the group, so the row carries group 8 and no user. The coalesce is needed
    // because joining a NULL would make the whole text NULL.
    EXPECT_EQ(Query("SELECT coalesce(tsy_user_id::text, '-') || ':' || tsy_group_id FROM tsyapp.printsets WHERE"
                    " name = 'Weekly : Planners'"),
              "-:8");
    // The apostrophe checks that names are quoted properly on their way into the statement.
    CDestinationsSet destinations(0, "Stores' mail : packager");
    destinations.InitAsDefaultDestinationSet(kDestinationSetType);
    destinations.SetDatabase(s_db.get());
    destinations.SetUserType(1);
    ASSERT_TRUE(destinations.Save(0, 1));
    // The first row of a new set gets offset 0, so its id is exactly the set id times 100; user
    // type 1 stores user 77.
    EXPECT_EQ(Query("SELECT destination_id - destination_set_id * 100 || ':' || tsy_user_id FROM tsyapp.destination"
                    " WHERE destination_name = 'Stores'' mail : packager'"),
              "0:77");
    CCfgMgr mgr(s_db.get());
    // Read through a manager by the new id, so the values come from the database and not from the
    // object just saved.
    std::unique_ptr<CDestinationsSet> pRead(mgr.GetDestinationSet(destinations.GetId()));
    ASSERT_NE(pRead, nullptr);
    EXPECT_STREQ(pRead->GetName(), "Stores' mail : packager");
    EXPECT_EQ(pRead->GetUserType(), 1);
    std::unique_ptr<CDistributionSet> pPackage(mgr.GetDistributionSet(12));
    ASSERT_NE(pPackage, nullptr);
    // User types count from 1, one more than in the listings: the group's package 12 is 2 here and
    // "Group's:1" there.
    EXPECT_EQ(pPackage->GetUserType(), 2);
    // Saved again under its own name, the stored row stays the one row.
    EXPECT_TRUE(pPackage->Save(1, 1));
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printsets WHERE name = 'Group''s'"), "1");
}

TEST_F(DistributionSets, WithoutTheRightNothingOfTheGroupOrEverybodyIsWritten)
{
    // Takes back what SetUp granted; the second revoke in TearDown then finds no row to delete,
    // which does no harm.
    setvaulttest::RevokeConfigRights(*s_database);
    CCfgMgr mgr(s_db.get());
    std::unique_ptr<CDistributionSet> pPackage(mgr.GetDistributionSet(13));
    ASSERT_NE(pPackage, nullptr);
    pPackage->SetName("Renamed");
    pPackage->SetUserType(3);
    // Called with prompt and error reports off, so that no message box holds up the test.
    EXPECT_FALSE(pPackage->Save(0, 0)) << "a new package for everybody needs the global right";
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.printsets WHERE name = 'Renamed'"), "0");
    // The old name is still there, so the refused save did not rename the stored package either.
    // Kind 5 is the packages.
    EXPECT_EQ(mgr.SetExists(5, "Everybody's"), 1);
    EXPECT_EQ(mgr.SetExists(6, "Nothing"), 0);
}

}  // namespace
