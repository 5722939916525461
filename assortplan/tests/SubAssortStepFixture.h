// What the tests of the two "Build Sub-Assortments" grids share: a plan of the sample data set
// walked to its fifth step, with the plan's stores split between the clustering grid's first
// two cells (the first the large stores' sub-assortment, every other cell the small stores').
#pragma once

#include "PlanWindowFixture.h"

#include "cluster/AxisStoreList.h"
#include "cluster/Store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plantest {

class SubAssortStepTest : public PlanWindowTest {
protected:
    // The plan walked to its sub-assortment step; null when a step refused to go on.
    template <class Grid>
    Grid* OpenStep(const char* id)
    {
        m_pFrame = OpenPlanList(id);
        if (!m_pFrame)
            return nullptr;
        for (int step = 1; step <= 5; ++step) {
            if (step == 4)
                BuildStores(*m_pFrame);
            if (step == 5)
                SplitCells(m_pFrame->GetStepWindow(4));
            m_pFrame->OnNext();
            if (m_pFrame->GetCurrentStep() != step)
                return nullptr;
        }
        return dynamic_cast<Grid*>(m_pFrame->GetStepWindow(5));
    }
    static void SplitCells(CWnd* pStep)
    {
        auto* pView = dynamic_cast<CSubAssortView*>(pStep);
        CSubAssortmentSet* pSet = pView ? pView->GetSubAssortments() : nullptr;
        ASSERT_NE(pSet, nullptr);
        ASSERT_GE(pSet->GetCellCount(), 2);
        std::vector<CStore*>& stores = pSet->m_pDoc->m_pStoreList->m_XStores;
        for (size_t i = 0; i < stores.size(); ++i)
            stores[i]->m_ClusterIndex = i < stores.size() / 2 ? 0 : 1;
        for (int c = 0; c < pSet->GetCellCount(); ++c)
            pSet->SetCell(c, c == 0 ? 1 : 2);
        pSet->CalculateAllocation();
    }
    static std::string Query(const std::string& sql) { return PlanWindowTest::Query(sql); }

    CRecordsAvailable m_records;
    CClusterSplitterFrame* m_pFrame = nullptr;
};

}  // namespace plantest
