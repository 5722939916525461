// The logged-on user's module rights, read from the rights of the user's group on a real
// database, and the main tool bar they allow.
#include "TSAccess.h"
#include "TsyLogon.h"

#include "LorvantiDb.h"

#include "QtApp.h"
#include "SchemaDatabase.h"

#include "afxext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TSAccessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (21, 'Viewers'), (22, 'Planners');"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES "
            "(21, 7, 1, 1), (21, 7, 2, 0), (21, 0, 1, 0), (22, 7, 1, 1), (22, 7, 2, 1)");
    }
    static void TearDownTestSuite()
    {
        testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.tsy_group_rights WHERE tsy_group_id IN (21, 22);"
                                              "DELETE FROM tsyapp.tsy_group WHERE tsy_group_id IN (21, 22)");
    }
    void SetUp() override
    {
        m_db = std::make_unique<CLorvantiDb>();
        m_db->OpenEx(testsupport::SchemaDatabase().ConnectString().c_str(), CDatabase::noOdbcDialog);
    }
    void TearDown() override
    {
        CTsyLogon::ClearUserInfo();
        m_db.reset();
    }
    static void LogOnAsGroup(const char* group)
    {
        CTsyLogon::InitUserInfo(CString("planner pw 5 ") + group + " dsn u p");
    }

    std::unique_ptr<CLorvantiDb> m_db;
};

}  // namespace

TEST_F(TSAccessTest, ADeniedRightIsNonZeroAndAGroupWithoutARowIsNotLimited)
{
    struct {
        const char* group;
        int module;
        int right;
        int denied;
    } cases[] = {
        {"21", 7, 1, 0}, {"21", 7, 2, 1}, {"21", 0, 1, 1}, {"21", 4, 2, 0},
        {"22", 7, 2, 0}, {"99", 7, 2, 0}, {"", 7, 2, 1}, {"0", 7, 1, 1},
    };
    CTSAccess access;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.module) + "," + std::to_string(c.right));
        LogOnAsGroup(c.group);
        EXPECT_EQ(access.GetModuleRights(c.module, c.right), c.denied);
    }
}

TEST_F(TSAccessTest, WithoutAConnectionEveryRightIsDenied)
{
    LogOnAsGroup("22");
    m_db.reset();
    EXPECT_EQ(CTSAccess().GetModuleRights(7, 1), 1);
}

TEST_F(TSAccessTest, TheMainToolBarHoldsTheButtonsTheRightsAllow)
{
    testsupport::QtApp();
    auto* pFrame = new CFrameWnd;  // deletes itself when its window goes
    ASSERT_TRUE(pFrame->Create(nullptr, "Bars"));
    struct {
        const char* group;
        std::vector<UINT> buttons;
    } cases[] = {
        {"22", {32990, 0, 142, 33045, 33059, 33149, 0, 33142}},
        {"21", {142, 33045, 33059, 33149, 0, 33142}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        LogOnAsGroup(c.group);
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(pFrame));
        ASSERT_TRUE(CTSAccess().BuildToolbar(&bar, 1, 0, 0));
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetItemID(i));
        EXPECT_EQ(ids, c.buttons);
        bar.DestroyWindow();
    }
    pFrame->DestroyWindow();
}
