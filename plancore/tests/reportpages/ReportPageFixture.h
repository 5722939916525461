// The report page tests' fixture: the application on a sample database of the suite's own,
// logged on as the administrator (who may keep group and global pages), and the composer
// with its storage operations reachable. Header only.
#pragma once

#include "reportpages/MultiPaneManager.h"

#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "TsyLogon.h"

#include "GXInit.h"

#include "PgTestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace reportpagetest {

// The composer with its storage and page state open to the tests.
class CTestPageManager : public CMultiPaneManager {
public:
    using CMultiPaneManager::CMultiPaneManager;
    using CMultiPaneManager::DeleteAllPanes;
    using CMultiPaneManager::DeleteReport;
    using CMultiPaneManager::OpenMultipaneReport;
    using CMultiPaneManager::Panes;
    using CMultiPaneManager::PreTranslateMessage;
    using CMultiPaneManager::SaveToDB;
    using CMultiPaneManager::SetShowPaneBorders;
    using CMultiPaneManager::StoreReportPage;
    using CMultiPaneManager::ValidatePaneContents;
    long OwnerUserId() const { return m_lOwnerUserId; }
    long OwnerGroupId() const { return m_lOwnerGroupId; }
};

// A pane at the edges with the type and, for a typed pane, content.
inline CPaneDef MakePane(double left, double right, double top, double bottom, ContentType type = CONTENT_NONE)
{
    CPaneDef pane;
    pane.SetRect(left, top, right, bottom);
    pane.m_nContentType = type;
    pane.m_bHasContent = type != CONTENT_NONE;
    return pane;
}

class ReportPageTest : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_database = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // A data source of the suite's own: each suite has its database.
        const std::string source = std::string("oxel_") + ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        OpenApp(*s_database, source.c_str(), "admin pw 1 1 dsn u p");
        CTsyLogon::ReadConfigRights(m_app->GetLorvantiDb(), 1);
        // The page setup area's placeholder is of the grid kit's window class, as the program
        // registers it at start.
        GXInit();
    }
    void TearDown() override
    {
        CTsyLogon::ReadConfigRights(nullptr, 0);
        CloseApp();
        s_database->Execute("DELETE FROM tsyapp.printpanes WHERE report_id <> 2;"
                            " DELETE FROM tsyapp.overflds WHERE overflds_id <> 1;"
                            " DELETE FROM tsyapp.bookmark WHERE bookmark_id > 7;"
                            " DROP TRIGGER IF EXISTS refuse_panes ON tsyapp.printpanes;");
    }

    std::string Query(const std::string& sql) const { return s_database->QueryValue(sql); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace reportpagetest
