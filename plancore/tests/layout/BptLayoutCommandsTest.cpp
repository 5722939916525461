// The commands of a BPT's own layout view on the sample: the product affinity group manager
// of the BPT, its saves read back, and the shown affinity colouring kept; the mapping of the
// BPT to a profile through its master cell, written by the document's save.
#include "LayoutTools.h"

#include "BPTLayout.h"
#include "autofront/MapToProfileDialog.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "affinity/AffinityManagerDlg.h"
#include "scorecard/AutoSetGrid.h"

#include "GXRange.h"

#include <gtest/gtest.h>

namespace layouttools {

// The rename goes through the dialog straight into the sample database, so the query finds it
// without a save of the document. The test itself expects "Family Cereals" when the dialog opens,
// which is why its last statement puts that name back.
TEST_F(LayoutTools, ABptLayoutsAffinityGroupManagerEditsTheBptsGroupsAndKeepsTheShownColouring)
{
    m_app->LoadPlanogram(92001, 1, TSWA_BPT_LAYOUT);
    testsupport::ProcessPendingEvents();
    auto* pLayout = dynamic_cast<CBPTLayout*>(ActiveLayout());
    ASSERT_NE(pLayout, nullptr);
    Size(*pLayout, 640, 480);
    // The colouring is switched on before the manager opens; otherwise the last check on it could
    // not show that it was kept.
    pLayout->SendMessage(WM_COMMAND, 33203);  // the affinity groups' colours shown
    ASSERT_EQ(pLayout->GetAffinityHighlight(), 1);
    testsupport::DialogScript dialogs;
    // The handler is registered before the command is sent, because the command opens the dialog
    // modally and returns only once the handler has ended it with OK.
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

namespace layouttools {

TEST_F(LayoutTools, MapBptToProfileSetsTheBptsMasterCellWhichTheSaveWrites)
{
    // The profile gets its step before the layout opens. The list then holds two entries, this one
    // and the one that the sample has.
    s_sample->Execute("INSERT INTO tsydata.ga_profile (profile_id, profile_name, plan_type_id) VALUES"
                      " (2, 'Space First', 0);"
                      "INSERT INTO tsydata.ga_objective_item (profile_id, step_no, objective_id, weight) VALUES"
                      " (2, 1, 1, 1)");
    m_app->LoadPlanogram(92001, 1, TSWA_BPT_LAYOUT);
    testsupport::ProcessPendingEvents();
    auto* pLayout = dynamic_cast<CBPTLayout*>(ActiveLayout());
    ASSERT_NE(pLayout, nullptr);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(CMapToProfileDialog::IDD, [](CDialog& dialog) {
        auto& map = dynamic_cast<CMapToProfileDialog&>(dialog);
        CString name;
        dialog.GetDlgItemText(539, name);
        EXPECT_FALSE(name.IsEmpty()) << "the section's name";
        ASSERT_EQ(map.m_ctlProfiles.GetCount(), 2);
        // Index 1 is the second entry. Its text is written into the edit as well, so that the edit
        // and the selection agree when OK reads them.
        map.m_ctlProfiles.SetCurSel(1);
        map.m_ctlProfiles.GetEdit().SetWindowText("Space First");
        testsupport::SaveScreenshot(dialog, "bpt-layout-map-to-profile");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    pLayout->SendMessage(WM_COMMAND, 33183);
    EXPECT_EQ(dialogs.Seen(), std::vector<unsigned>{CMapToProfileDialog::IDD});
    EXPECT_EQ(s_sample->QueryValue("SELECT profile_id FROM tsydata.bpt_mast WHERE lv7loc_id = 92001"), "1")
        << "not before the document is saved";
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    ASSERT_NE(pDoc, nullptr);
    // The BPT is looked up by its location id as text. Its cell already holds profile 2 while the
    // table still has 1, so the command changes the document only.
    const CCubeCell* pBpt = pDoc->GetCube(HL_SECTION)->LoadMasterCell(ENTITY_BPT, "92001", static_cast<KEYSEARCH>(0));
    ASSERT_NE(pBpt, nullptr);
    EXPECT_EQ(pBpt->GetLongValue(CFieldIdConv::AppField2MapField(115, HL_SECTION, ENTITY_BPT)), 2);
    pDoc->Save(0);
    EXPECT_EQ(s_sample->QueryValue("SELECT profile_id FROM tsydata.bpt_mast WHERE lv7loc_id = 92001"), "2");
    // The BPT goes back to profile 1 first and the steps go before their profile, so no row is
    // left pointing at a deleted one.
    s_sample->Execute("UPDATE tsydata.bpt_mast SET profile_id = 1 WHERE lv7loc_id = 92001;"
                      "DELETE FROM tsydata.ga_objective_item WHERE profile_id = 2;"
                      "DELETE FROM tsydata.ga_profile WHERE profile_id = 2");
}

}  // namespace layouttools
