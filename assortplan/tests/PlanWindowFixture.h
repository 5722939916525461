// The application as the program makes it, logged on to a database of the sample data set
// with its main frame shown, for the tests of the plan window; and the stand-ins of the step
// windows that later parts of the library bring, under their run-time names. Header only.
#pragma once

#include "AssortmentDoc.h"
#include "ClusterSplitterFrame.h"
#include "workflow/AssortDialogs.h"
#include "workflow/AssortSetup.h"
#include "workflow/ClusterSetup.h"
#include "workflow/AssortplanModule.h"
#include "cluster/SubAssortView.h"
#include "cluster/SubAssortmentSet.h"
#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"

#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "SchemaMapping.h"

#include "Cube.h"
#include "CubeCell.h"
#include "EntityBits.h"

#include "DV.h"

#include "AppOptions.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "PgTestDatabase.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "SessionBus.h"
#include "WindowPictures.h"

#include "afxwin.h"
#include "print/PrintInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace plantest {

// A market financials row cell of the document's own (a copy owning its row) with a value of
// the field, null when negative; the caller owns it.
inline CCubeCell* MarketRowCell(CAssortmentDoc& doc, WORD field, double number)
{
    CCube* pCube = doc.GetCube(static_cast<HL_TYPE>(1));
    EXPECT_NE(pCube, nullptr);
    if (!pCube)
        return nullptr;
    std::unique_ptr<CCubeCell> pBlank(pCube->CreateNewCell(ENTITY_HISTORY, PLANE_NONE));
    pBlank->AddData(pCube->NewData(ENTITY_HISTORY));
    CCubeCell* pCell = pBlank->MakeCopy(0, 0);
    pBlank->DeleteData();
    CDV value(DV_DOUBLE);
    if (number >= 0)
        value.SetNum(number);
    else
        value.SetNull();
    pCell->SetValue(field, &value);
    return pCell;
}

// What the step stand-ins saw and did, in order: "save <class>", "hint <n> <ids>".
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}
// Classes whose SaveStep fails.
inline std::vector<std::string>& Failing()
{
    static std::vector<std::string> failing;
    return failing;
}

// The ids of a list of long, joined by commas.
inline std::string IdsOf(const CPtrList& list)
{
    std::string ids;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        ids += (ids.empty() ? "" : ",") + std::to_string(*static_cast<const long*>(list.GetNext(pos)));
    return ids;
}

// A step window of the test: a view that saves by logging its class and prints one page, a
// black square an inch from the corner (its message map, with Print Preview, is the test's).
class CStepStandIn : public CView, public CAssortStep {
public:
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(1);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo*) override
    {
        pDC->SetMapMode(MM_LOENGLISH);
        CBrush black(RGB(0, 0, 0));
        CBrush* pOld = pDC->SelectObject(&black);
        pDC->Rectangle(100, -100, 200, -200);
        pDC->SelectObject(pOld);
    }
    int SaveStep() override
    {
        const std::string name = GetRuntimeClass()->m_lpszClassName;
        Log().push_back("save " + name);
        for (const std::string& f : Failing())
            if (f == name)
                return 0;
        return 1;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

// The application with all its templates.
class CPlanApp : public CRivletApp {
public:
    CPlanApp()
    {
        static const bool modelResources = __InitPlanmodelDll() != nullptr;
        EXPECT_TRUE(modelResources);
        CreateTemplates();
    }
};

// The plan dialogs of the set-up part: the records dialog says records are there.
class CRecordsAvailable : public CAssortDialogs {
public:
    INT_PTR RunCopy(CLorvantiDb*, CAssortmentDoc*) override { return 0; }
    INT_PTR RunRecords(CAssortmentDoc*, CClusterSplitterFrame*, BOOL& bRecords) override
    {
        Log().push_back("records");
        bRecords = TRUE;
        return IDOK;
    }
    void RunInformation(CWnd*, CAssortmentDoc*) override {}
};

class PlanWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        testsupport::RunSqlScript(s_database->Server(), s_database->Name(), OXEL_SAMPLE_SQL,
                                  {{"images_path", "/nonexistent"}});

        // A data source of its own for each suite's database: the driver manager keeps the
        // data sources it has read for the life of the process.
        static int suites = 0;
        s_dataSource = "oxel_plans_" + std::to_string(++suites);
    }
    static void TearDownTestSuite() { s_database.reset(); }

    // The logged-on user: ADMIN (1), PLANNER (2) or ANALYST (3, no rights to change plans).
    void SetUp() override { OpenApp("PLANNER", 2); }
    void TearDown() override { CloseApp(); }

    void OpenApp(const char* user, long id)
    {
        ASSERT_TRUE(testsupport::UsePrivateSessionBus());
        testsupport::QtApp();
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
        const std::string logon = std::string(user) + " pw " + std::to_string(id) + " " + std::to_string(id) + " dsn u p";
        CTsyLogon::InitUserInfo(logon.c_str());
        testsupport::LogOnTo(*s_database, s_dataSource);
        m_app = std::make_unique<CPlanApp>();
        testsupport::LoadMap(*m_app, m_map);
        CAppOptions::SetUser(id);
        // The plans are planned at the sample's category level (merchandise level 14).
        CPreference::WriteSetting("AUTO_MERCH_LEVEL_LOW", 4);
        Log().clear();
        Failing().clear();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800)));
        m_app->m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
    }
    void CloseApp()
    {
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        testsupport::ProcessPendingEvents();
        m_app.reset();
        CPreference::Cleanup();
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        AfxRemoveResourceModule(m_strings, m_strings);
        CAssortDialogs::Register(nullptr);
    }

    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }
    static void Execute(const std::string& sql) { s_database->Execute(sql); }

    // The cluster analysis of the frame's plan over the axes as they are set, its stores built
    // as the axis forms build them before they hand over.
    static void OpenClusterAnalysis(CClusterSplitterFrame& frame)
    {
        BuildStores(frame);
        frame.OnClustering();
    }
    // The plan's stores built as the axis forms' commands build them, for the steps after
    // the axes.
    static void BuildStores(CClusterSplitterFrame& frame)
    {
        auto* pDoc = dynamic_cast<CAssortmentDoc*>(frame.GetActiveDocument());
        if (pDoc && !pDoc->m_pStoreList)
            pDoc->BuildCubeCell(1, 1);
    }
    // Each cell of the sub-assortment step that holds stores assigned to a sub-assortment of
    // its own, so that the step may be left.
    static void AssignCellsWithStores(CWnd* pStep)
    {
        auto* pView = dynamic_cast<CSubAssortView*>(pStep);
        CSubAssortmentSet* pSet = pView ? pView->GetSubAssortments() : nullptr;
        if (!pSet)
            return;
        std::vector<int> full;
        for (size_t c = 0; c < pView->GetCellCounts().size(); ++c)
            if (pView->GetCellCounts()[c] > 0)
                full.push_back(static_cast<int>(c));
        pSet->SetCount(std::max<int>(static_cast<int>(full.size()), 1));
        for (int c = 0; c < pSet->GetCellCount(); ++c)
            pSet->SetCell(c, 0);
        for (size_t i = 0; i < full.size(); ++i)
            pSet->SetCell(full[i], static_cast<int>(i) + 1);
        pSet->CalculateAllocation();
    }
    // The socks plan in progress, planned below the category for weeks 7 to 10 from the
    // history of weeks 1 to 6, every style in both sub-assortments.
    static void PutSocksPlanInProgress()
    {
        Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'P' WHERE assortment_id = 2");
        Execute("UPDATE tsyapp.tess_config SET soft_level = 5");
        Execute("DELETE FROM tsydata.spx_periods WHERE assortment_id = 2 AND period_lkup_id > 10");
        Execute("UPDATE tsydata.spx_periods SET record_type = CASE WHEN period_lkup_id >= 7 THEN 'P' ELSE 'H' END"
                " WHERE assortment_id = 2");
        Execute("UPDATE tsydata.lv10spx_subsku SET included = 1, alloc_pct = 50 WHERE spx_mast_id IN (21, 22)");
    }
    // A softline plan's frame walked to its sub-assortment grid (step 5), the first half of
    // the stores in the first cell's sub-assortment, the rest in the second's; null when a
    // step stopped.
    static CWnd* WalkToSoftlineGrid(CClusterSplitterFrame& frame)
    {
        for (int step = 1; step <= 5; ++step) {
            if (step == 4)
                BuildStores(frame);
            if (step == 5) {
                auto* pView = dynamic_cast<CSubAssortView*>(frame.GetStepWindow(4));
                CSubAssortmentSet* pSet = pView ? pView->GetSubAssortments() : nullptr;
                if (!pSet || !pSet->m_pDoc->m_pStoreList)
                    return nullptr;
                std::vector<CStore*>& stores = pSet->m_pDoc->m_pStoreList->m_XStores;
                for (size_t i = 0; i < stores.size(); ++i)
                    stores[i]->m_ClusterIndex = i < stores.size() / 2 ? 0 : 1;
                for (int c = 0; c < pSet->GetCellCount(); ++c)
                    pSet->SetCell(c, c == 0 ? 1 : 2);
                pSet->CalculateAllocation();
            }
            frame.OnNext();
            if (frame.GetCurrentStep() != step)
                return nullptr;
        }
        return frame.GetStepWindow(5);
    }
    // The newest plan frame.
    CClusterSplitterFrame* NewestFrame() const
    {
        return dynamic_cast<CClusterSplitterFrame*>(m_pMain->MDIGetActive());
    }
    // The plan scope form beside the plan list.
    static CClusterSetup* ScopeOf(CClusterSplitterFrame* pFrame)
    {
        auto* pSplitter = pFrame ? dynamic_cast<CSplitterWnd*>(pFrame->GetStepWindow(0)) : nullptr;
        return pSplitter ? dynamic_cast<CClusterSetup*>(pSplitter->GetPane(0, 1)) : nullptr;
    }
    CAssortSetup* SetupOf(CClusterSplitterFrame* pFrame) const
    {
        return pFrame ? dynamic_cast<CAssortSetup*>(pFrame->GetSetupForm()) : nullptr;
    }
    // A new assortment plan window listing the headers of the id text (of the version when
    // above 0), the log cleared before; a single match is chosen.
    CClusterSplitterFrame* OpenPlanList(const char* id, long version = 0)
    {
        EXPECT_EQ(assortplan::OnMessage(118), 1);
        CClusterSplitterFrame* pFrame = NewestFrame();
        CAssortSetup* pSetup = SetupOf(pFrame);
        if (!pSetup)
            return nullptr;
        pSetup->SetDlgItemText(CAssortSetup::IDC_ID_FILTER, id);
        Log().clear();
        pSetup->Retrieve(version);
        return pFrame;
    }
    static std::string Text(CWnd& parent, int id)
    {
        CString text;
        parent.GetDlgItemText(id, text);
        return static_cast<LPCTSTR>(text);
    }

    CSchemaMapping m_map;
    std::unique_ptr<CPlanApp> m_app;
    CMainFrame* m_pMain = nullptr;
    HINSTANCE m_strings = nullptr;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    static inline std::string s_dataSource;
};

// What a command's update handlers make of it on the frame.
struct CProbeUI : public CCmdUI {
    int enabled = -1;
    CString text;
    void Enable(BOOL bOn) override
    {
        enabled = bOn ? 1 : 0;
        m_bEnableChanged = TRUE;
    }
    void SetText(LPCTSTR lpszText) override { text = lpszText; }
    void SetCheck(int) override {}
};

inline CProbeUI Probe(CCmdTarget& target, UINT id)
{
    CProbeUI ui;
    ui.m_nID = id;
    ui.DoUpdate(&target, FALSE);
    return ui;
}

}  // namespace plantest
