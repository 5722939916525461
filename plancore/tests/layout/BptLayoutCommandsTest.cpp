// The commands of a BPT's own layout view on the sample: the product affinity group manager
// of the BPT, its saves read back, and the shown affinity colouring kept.
#include "LayoutTools.h"

#include "BPTLayout.h"
#include "affinity/AffinityManagerDlg.h"
#include "scorecard/AutoSetGrid.h"

#include "GXRange.h"

#include <gtest/gtest.h>

namespace layouttools {

TEST_F(LayoutTools, ABptLayoutsAffinityGroupManagerEditsTheBptsGroupsAndKeepsTheShownColouring)
{
    m_app->LoadPlanogram(92001, 1, TSWA_BPT_LAYOUT);
    testsupport::ProcessPendingEvents();
    auto* pLayout = dynamic_cast<CBPTLayout*>(ActiveLayout());
    ASSERT_NE(pLayout, nullptr);
    Size(*pLayout, 640, 480);
    pLayout->SendMessage(WM_COMMAND, 33203);  // the affinity groups' colours shown
    ASSERT_EQ(pLayout->GetAffinityHighlight(), 1);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(2044, [](CDialog& shown) {
        auto& dlg = dynamic_cast<AffinityManagerDlg&>(shown);
        CAutoSetGrid& grid = *dlg.GetGrid();
        ASSERT_EQ(grid.GetRowCount(), 1u);
        EXPECT_EQ(std::string(grid.GetValueRowCol(1, 1)), "Family Cereals");
        EXPECT_FALSE(testsupport::IsEnabled(dlg, 2046)) << "managing, not assigning";
        grid.SetValueRange(CGXRange(1, 1), "Family Favourites");
        dlg.SendMessage(WM_COMMAND, IDOK);
    });
    pLayout->SendMessage(WM_COMMAND, 33178);
    EXPECT_EQ(dialogs.Seen(), std::vector<unsigned>{2044});
    EXPECT_EQ(s_sample->QueryValue("SELECT aff_name FROM tsydata.affinity_group WHERE location_id = 92001"),
              "Family Favourites");
    EXPECT_EQ(pLayout->GetAffinityHighlight(), 1) << "the colouring stays, made anew";
    s_sample->Execute("UPDATE tsydata.affinity_group SET aff_name = 'Family Cereals' WHERE location_id = 92001");
}

}  // namespace layouttools
