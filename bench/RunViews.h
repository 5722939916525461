// The run of ShelfLayout.h (section 1: 5,000 products on 25 shelves) written into a sample
// database of the test server and opened in the shell's layout view, maximised in a main
// frame of 1600 x 1000, for the benchmarks that select in it. Header only.
#pragma once

#include "ShelfLayout.h"

#include "layout/LayoutViews.h"

#include <chrono>
#include <cmath>
#include <string>

namespace runviews {

const long kRun = 1;
const int kRunMasters = 1000;

class Views : public layouttest::LayoutViews {
public:
    void TestBody() override {}
    static void MakeDatabase(const shelflayout::Shape& shape)
    {
        s_sample = MakeSampleDatabase();
        for (const std::string& statement : shelflayout::Rows(shape, kRunMasters))
            s_sample->Execute(statement);
    }
    static void DropDatabase() { s_sample.reset(); }
    void Start()
    {
        SetUp();
        m_pMain->MoveWindow(0, 0, 1600, 1000);
        testsupport::ProcessPendingEvents();
    }
    void Stop() { TearDown(); }
    using LayoutViews::ObjectsAt;
    // The run, "Use GDI?" answered as given (IDYES GDI, IDNO the scene graph), maximised.
    CLayout* OpenRun(int answer)
    {
        CLayout* pLayout = OpenPlanogramAnswering(kRun, answer);
        if (pLayout) {
            m_pMain->MDIMaximize(pLayout->GetParentFrame());
            pLayout->UpdateWindow();
            testsupport::ProcessPendingEvents();
        }
        return pLayout;
    }
};

inline double Ms(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Coordinates equal as the selection's sort takes them.
inline bool Same(double a, double b) { return std::fabs(static_cast<float>(a - b)) <= 0.00001f; }

}  // namespace runviews
