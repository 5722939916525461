// The option switches, and their keeping per user in a real database.
#include "AppOptions.h"

#include "SchemaFixture.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One option as its pair of static functions, so that the same test body can run for each of them.
struct Switch {
    const char* name;
    BOOL (*get)();
    void (*set)(BOOL);
};

// GoogleTest finds this by argument lookup and prints the option's name for a parameter, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const Switch& s, std::ostream* out)
{
    *out << s.name;
}

// Serves twice: as the parameters of the suite and as the list each test compares its option with.
// An option added here is therefore also checked against all the others.
const Switch kSwitches[] = {
    {"Metric", CAppOptions::Metric, CAppOptions::SetMeasureToMetric},
    {"Physical", CAppOptions::PhysicalOn, CAppOptions::SetPhysical},
    {"Adjustment", CAppOptions::AdjustmentOn, CAppOptions::SetAdjustment},
    {"BlowOut", CAppOptions::BlowOutOn, CAppOptions::SetBlowout},
    {"CopyProducts", CAppOptions::CopyProductsOn, CAppOptions::SetCopyProducts},
    {"IncludeAssignments", CAppOptions::IncludeAssignmentsOn, CAppOptions::SetIncludeAssignments},
    {"AllChildren", CAppOptions::AllChildren, CAppOptions::SetAllChildren},
    {"Layering", CAppOptions::LayeringOn, CAppOptions::SetLayering},
    {"LayerInTitle", CAppOptions::ShowLayerInTitle, CAppOptions::SetShowLayerInTitle},
    {"SideView", CAppOptions::DisplaySideViewOn, CAppOptions::SetDisplaySideView},
    {"PegHoles", CAppOptions::ViewPegHolesOn, CAppOptions::SetViewPegholes},
    {"Notches", CAppOptions::ViewNotchesOn, CAppOptions::SetViewNotches},
    {"StackLimitLine", CAppOptions::ViewStackLimitLineOn, CAppOptions::SetViewStackLimitLine},
    {"FillPage", CAppOptions::FillPageOn, CAppOptions::SetFillPage},
    {"SaveSQL", CAppOptions::SaveSQLOn, CAppOptions::SetSaveSQL},
    {"MultipleAdd", CAppOptions::MultipleAddOn, CAppOptions::SetMultipleAdd},
};

class OptionSwitch : public ::testing::TestWithParam<Switch> {
protected:
    void SetUp() override { ASSERT_TRUE(__InitDataLayerDll()); }
    // The options are static and outlive a test, so one left on would break the next test's check
    // that all start off.
    void TearDown() override { CAppOptions::SetDefaults(); }
};

TEST_P(OptionSwitch, StartsOffAndTurnsOnlyItselfOnAsOne)
{
    const Switch& s = GetParam();
    for (const Switch& other : kSwitches)
        EXPECT_EQ(other.get(), FALSE) << other.name;
    // Any non-zero value must be stored as TRUE: the loop below compares with TRUE exactly, so a 5
    // kept as it came would fail.
    s.set(5);
    // The setter's address tells which row is under test; only that one may read TRUE.
    for (const Switch& other : kSwitches)
        EXPECT_EQ(other.get(), other.set == s.set ? TRUE : FALSE) << other.name;
    s.set(FALSE);
    EXPECT_EQ(s.get(), FALSE);
}

INSTANTIATE_TEST_SUITE_P(All, OptionSwitch, ::testing::ValuesIn(kSwitches));

class AppOptions : public SchemaFixture {
protected:
    void SetUp() override
    {
        __InitDataLayerDll();
        // Emptied before each test, because the tests count rows and expect a user who saved
        // nothing to find none.
        Execute("TRUNCATE tsyapp.app_options");
    }
    void TearDown() override
    {
        CAppOptions::SetDefaults();
        // User 0 stands for no user, the state in which
        // WithoutAUserOrAConnectionNothingIsReadOrWritten must begin.
        CAppOptions::SetUser(0);
    }
};

TEST_F(AppOptions, EachUserLoadsTheOptionsHeSaved)
{
    CAppOptions::SetUser(7);
    CAppOptions::SetPhysical(TRUE);
    CAppOptions::SetLayering(TRUE);
    CAppOptions::SetMeasureToMetric(TRUE);
    ASSERT_TRUE(CAppOptions::Save(s_db.get()));
    // Changing the user leaves the switches alone: what user 7 turned on is still on and is saved
    // for user 8 as well.
    CAppOptions::SetUser(8);
    CAppOptions::SetCopyProducts(TRUE);
    ASSERT_TRUE(CAppOptions::Save(s_db.get()));

    // CopyProducts is still on from user 8 here, so Load must also turn off what user 7 had off,
    // not merely turn on what was on.
    CAppOptions::SetUser(7);
    ASSERT_TRUE(CAppOptions::Load(s_db.get()));
    EXPECT_TRUE(CAppOptions::PhysicalOn());
    EXPECT_TRUE(CAppOptions::LayeringOn());
    EXPECT_TRUE(CAppOptions::Metric());
    EXPECT_FALSE(CAppOptions::CopyProductsOn());
    CAppOptions::SetUser(8);
    ASSERT_TRUE(CAppOptions::Load(s_db.get()));
    EXPECT_TRUE(CAppOptions::CopyProductsOn());
    EXPECT_TRUE(CAppOptions::PhysicalOn());  // on when user 8 saved
    CAppOptions::SetUser(9);  // saved nothing: every default, read on the current connection
    ASSERT_TRUE(CAppOptions::Load());
    EXPECT_FALSE(CAppOptions::PhysicalOn());
    EXPECT_FALSE(CAppOptions::CopyProductsOn());
}

TEST_F(AppOptions, SavingAgainReplacesTheSavedValuesAndMultipleAddModeIsNeverSaved)
{
    CAppOptions::SetUser(7);
    CAppOptions::SetViewPegholes(TRUE);
    CAppOptions::SetMultipleAdd(TRUE);
    ASSERT_TRUE(CAppOptions::Save(s_db.get()));
    CAppOptions::SetViewPegholes(FALSE);
    CAppOptions::SetFillPage(TRUE);
    ASSERT_TRUE(CAppOptions::Save(s_db.get()));
    // Lists the options stored as on for user 7. FILL_PAGE alone shows that the second save did
    // not leave the peg holes of the first one on.
    EXPECT_EQ(Query("SELECT string_agg(option_name, ',' ORDER BY option_name) FROM "
                                    "tsyapp.app_options WHERE tsy_user_id = 7 AND option_value <> 0"),
              "FILL_PAGE");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.app_options WHERE option_name LIKE '%ADD%'"), "0");

    // Turned off by hand first, so that the last check would catch a Load that brings the mode
    // back.
    CAppOptions::SetMultipleAdd(FALSE);
    ASSERT_TRUE(CAppOptions::Load(s_db.get()));
    EXPECT_FALSE(CAppOptions::ViewPegHolesOn());
    EXPECT_TRUE(CAppOptions::FillPageOn());
    EXPECT_FALSE(CAppOptions::MultipleAddOn());
}

TEST_F(AppOptions, WithoutAUserOrAConnectionNothingIsReadOrWritten)
{
    // No user is set yet, so both calls must refuse even though the connection is good.
    CAppOptions::SetLayering(TRUE);
    EXPECT_FALSE(CAppOptions::Save(s_db.get()));
    EXPECT_FALSE(CAppOptions::Load(s_db.get()));
    // It was turned on above, so the refused calls did not leave it as it was: the options are
    // back at their defaults.
    EXPECT_FALSE(CAppOptions::LayeringOn());
    CAppOptions::SetUser(7);
    // Never opened, which makes the connection the only thing lacking now that a user is set.
    CDatabase closed;
    EXPECT_FALSE(CAppOptions::Save(&closed));
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.app_options"), "0");
}

}  // namespace
