// The comparative analysis on the sample data: the application as the program makes it, the
// sample chain's stores and quadrant set, and graphs on them, either in the view that
// Window > Comparative Analysis opens or standing alone on a window of the test's size.
// Header only.
#pragma once

#include "qagraph/QAGraph.h"
#include "qagraph/QAGraphLegend.h"

#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "QAGraphView.h"

#include "CfgMgr.h"
#include "QuadSet.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "Plane.h"

#include "FilterExp.h"
#include "ViewCfg.h"

#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include "QtApp.h"
#include "WindowPictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qatest {

class SampleGraph : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite() { s_sample = MakeSampleDatabase(); }
    static void TearDownTestSuite() { s_sample.reset(); }

    void SetUp() override
    {
        // A data source of the suite's own: each suite has a database of its own.
        // (Outside a test, as in a benchmark, the source is "oxel_qa_bench".)
        const ::testing::TestSuite* pSuite = ::testing::UnitTest::GetInstance()->current_test_suite();
        const std::string source = std::string("oxel_qa_") + (pSuite ? pSuite->name() : "bench");
        OpenApp(*s_sample, source.c_str(), "PLANNER pw 2 2 dsn u p");
        m_pSet.reset(m_app->GetCfgMgr()->GetQuadSet(12));
        ASSERT_NE(m_pSet, nullptr) << "the sample's quadrant set";
        ASSERT_TRUE(m_pSet->GetQuadCfg(HL_MERCH1, m_pCfg));
    }
    void TearDown() override
    {
        for (CQAGraph* pGraph : m_graphs)
            pGraph->DestroyWindow();
        for (CQAGraph* pGraph : m_graphs)
            delete pGraph;
        m_graphs.clear();
        m_planes.clear();
        m_pStores = nullptr;
        m_pSet.reset();
        CloseApp();
    }

    // The chain's stores as the document reads them with the fields of the sample's quadrant
    // set, their names and codes.
    const CPlane* Stores()
    {
        if (m_pStores)
            return m_pStores;
        CFilterExp filter;
        filter.AddLocationExpression(
            const_cast<CCubeCell*>(m_app->GetGlobalDocument()->GetCell(HL_LOCATION1, ENTITY_LOCATION, "1", 1)));
        CViewCfg cfg;
        cfg.SetPlaneType(PLANE_LOCATION);
        for (WORD field : {CFieldIdConv::AppField2MapField(1, HL_STORE, ENTITY_LOCATION),
                           CFieldIdConv::AppField2MapField(67, HL_STORE, ENTITY_LOCATION),
                           CFieldIdConv::AppField2MapField(73, HL_STORE, ENTITY_MASTER), m_pCfg->GetHorizFieldId(),
                           m_pCfg->GetVertFieldId(), m_pCfg->GetDiamFieldId()})
            cfg.AddField(field);
        m_pStores = m_app->GetGlobalDocument()->GetPlane(&cfg, &filter, HL_STORE, 1, 1);
        return m_pStores;
    }
    CCubeCell* Store(long id)
    {
        const CPlane* pStores = Stores();
        for (POSITION pos = pStores ? pStores->GetHeadPosition() : nullptr; pos;) {
            CCubeCell* pCell = pStores->GetNext(pos);
            CDV value;
            long key = 0;
            if (pCell->GetValue(1, &value) && value.GetNum(&key) && key == id)
                return pCell;
        }
        ADD_FAILURE() << "no store " << id;
        return nullptr;
    }
    // A plane of its own holding the stores, in that order.
    CPlane* Plane(const std::vector<int>& stores)
    {
        auto pPlane = std::make_unique<CPlane>(HL_STORE);
        for (int id : stores)
            if (CCubeCell* pCell = Store(id))
                pPlane->AddCell(pCell);
        m_planes.push_back(std::move(pPlane));
        return m_planes.back().get();
    }
    // A graph window of the size on the main frame, on the configuration.
    CQAGraph* Graph(CQuadCfg* pCfg, int width = 600, int height = 400, QAGRAPH_MODE mode = QAGRAPH_NORMAL)
    {
        auto* pGraph = new CQAGraph(nullptr, mode, pCfg);
        m_graphs.push_back(pGraph);
        EXPECT_TRUE(pGraph->Create(AfxRegisterWndClass(CS_DBLCLKS), "Graph", WS_CHILD | WS_VISIBLE,
                                   CRect(0, 0, width, height), m_pMain, 4711));
        testsupport::ProcessPendingEvents();
        return pGraph;
    }
    // The comparative analysis of the sample chain's stores, as the window command opens it.
    CQAGraphView* OpenChainGraph()
    {
        CObList cells;
        cells.AddTail(const_cast<CCubeCell*>(
            m_app->GetGlobalDocument()->GetCell(HL_LOCATION1, ENTITY_LOCATION, "1", 1)));
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, TSWA_QA_GRAPH, 0, 0, nullptr);
        if (!pFrame)
            return nullptr;
        pFrame->MoveWindow(0, 0, 760, 540);
        testsupport::ProcessPendingEvents();
        return dynamic_cast<CQAGraphView*>(pFrame->GetActiveView());
    }
    static CQAGraph* GraphOf(CQAGraphView* pView) { return pView ? dynamic_cast<CQAGraph*>(pView->GetGraph()) : nullptr; }

    static QImage Picture(CWnd& window)
    {
        window.Invalidate(TRUE);
        window.UpdateWindow();
        return testsupport::ClientPicture(window);
    }
    static COLORREF PixelAt(const QImage& image, CPoint point)
    {
        const QRgb rgb = image.pixel(point.x, point.y);
        return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
    std::unique_ptr<CQuadSet> m_pSet;
    const CPlane* m_pStores = nullptr;
    CQuadCfg* m_pCfg = nullptr;
    std::vector<std::unique_ptr<CPlane>> m_planes;
    std::vector<CQAGraph*> m_graphs;
};

}  // namespace qatest
