// The layout editor benchmarks' application: the sample data set with a run of 10,000 product
// positions (50 shelves of 200, ShelfLayout.h's rows) in section 1, on a database of the test
// server that scripts/pg-test-server starts, and the editor opened on that section at the
// product level as a planner opens it.
#pragma once

#include "ShelfLayout.h"

#include "LEGridView.h"
#include "helpers/GlobalViews.h"
#include "helpers/ShellTestApp.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"

#include <memory>
#include <string>

namespace layouteditorrun {

const int kShelvesRun = 50;
const long kProductsRun = static_cast<long>(kShelvesRun) * shelflayout::kPerShelf;
const int kRunMasters = 1000;  // the run's masters are numbered after the sample's
const shelflayout::Shape kRunShape{5, 0.5, -0.01, "p", 0};

class Editors : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
public:
    void TestBody() override {}
    static void MakeDatabase()
    {
        s_sample = MakeSampleDatabase();
        for (const std::string& statement : shelflayout::Rows(kRunShape, kRunMasters, kShelvesRun))
            s_sample->Execute(statement);
    }
    static void DropDatabase() { s_sample.reset(); }
    static std::string ConnectString() { return s_sample->ConnectString(); }
    // The application under its own name (each benchmark's logon kept apart).
    void Start(const char* appName) { OpenApp(*s_sample, appName, "PLANNER pw 2 2 dsn u p"); }
    void Stop() { CloseApp(); }

    // The editor on the section, at the product level; null when it did not open.
    CLEGridView* OpenAtProducts()
    {
        auto* pSection = const_cast<CCubeCell*>(m_app->GetGlobalDocument()->GetCell(HL_SECTION, ENTITY_LOCATION, "1", 1));
        if (!pSection)
            return nullptr;
        CObList cells;
        cells.AddTail(pSection);
        m_app->m_bSilentMode = 1;
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(&cells, TSWA_LAYOUT_GRID, 0, 0, pSection);
        auto* pGrid = pFrame ? dynamic_cast<CLEGridView*>(pFrame->GetActiveView()) : nullptr;
        if (!pGrid || !pGrid->m_pLevelCombo)
            return nullptr;
        for (int i = 0; i < pGrid->m_pLevelCombo->GetCount(); ++i)
            if (static_cast<HL_TYPE>(pGrid->m_pLevelCombo->GetItemData(i)) == HL_PRODUCT)
                pGrid->m_pLevelCombo->SetCurSel(i);
        pGrid->OnLevelChange(true);
        return pGrid;
    }
    void Close(CLEGridView* pGrid)
    {
        if (pGrid)
            pGrid->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }

private:
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace layouteditorrun
