// The mapping of a KPI profile to merchandise and location members on a real database and
// real windows: the member trees read level by level with the mapped members ticked, ticks
// spreading down and summarised up, ticked members paired and written, pairs another profile
// holds handed over only as the user answers, and nothing written without members.
#include "autofront/KpiProfileMapping.h"

#include "Preference.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"
#include "helpers/DialogGrid.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The item of the tree whose path of texts from a top-level item is given.
HTREEITEM FindItem(CTreeCtrl& tree, const std::vector<std::string>& path)
{
    HTREEITEM hItem = nullptr;
    HTREEITEM hLevel = tree.GetRootItem();
    for (const std::string& text : path) {
        for (hItem = hLevel; hItem && std::string(tree.GetItemText(hItem)) != text;)
            hItem = tree.GetNextSiblingItem(hItem);
        if (!hItem)
            return nullptr;
        hLevel = tree.GetChildItem(hItem);
    }
    return hItem;
}

// "text state" of every item, depth first, children indented by two blanks.
void Describe(CKPITreeCtrl& tree, HTREEITEM hItem, int depth, std::vector<std::string>& out)
{
    for (; hItem; hItem = tree.GetNextSiblingItem(hItem)) {
        out.push_back(std::string(depth * 2, ' ') + std::string(tree.GetItemText(hItem)) + " " +
                      std::to_string(tree.GetCheckState(hItem)));
        Describe(tree, tree.GetChildItem(hItem), depth + 1, out);
    }
}

std::vector<std::string> Describe(CKPITreeCtrl& tree)
{
    std::vector<std::string> out;
    Describe(tree, tree.GetRootItem(), 0, out);
    return out;
}

// A click on the item's check box, as the mouse gives it.
void ClickBox(CKPITreeCtrl& tree, HTREEITEM hItem)
{
    ASSERT_NE(hItem, nullptr);
    tree.EnsureVisible(hItem);
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(hItem, &label, TRUE));
    CPoint point(label.left - 1, label.CenterPoint().y);
    for (; point.x > 0; --point.x) {
        UINT flags = 0;
        if (tree.HitTest(point, &flags) == hItem && (flags & TVHT_ONITEMSTATEICON))
            break;
    }
    ASSERT_GT(point.x, 0) << "no check box before the label";
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    testsupport::PumpMessages();
}

class KpiMapping : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // A chain with two regions, a district of three stores, and a hidden chain row; two
        // divisions, one with two departments.
        s_database->Execute(
            "INSERT INTO tsydata.lv1mast (lv1mast_id, name) VALUES (1, 'Chain');"
            "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid, lv1mast_id) VALUES (1, 'CHAIN', 1), (-1, 'NONE', 1);"
            "INSERT INTO tsydata.lv2mast (lv2mast_id, name) VALUES (1, 'Region');"
            "INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid, lv2mast_id, lv1loc_id) VALUES (21, 'NORTH', 1, 1),"
            " (22, 'SOUTH', 1, 1);"
            "INSERT INTO tsydata.lv3mast (lv3mast_id, name) VALUES (1, 'District');"
            "INSERT INTO tsydata.lv3loc (lv3loc_id, lv3loc_userid, lv3mast_id, lv2loc_id, lv1loc_id) VALUES"
            " (31, 'N1', 1, 21, 1);"
            "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (1, 'Superstore');"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv3loc_id, lv2loc_id, lv1loc_id) VALUES"
            " (41, 'S41', 1, 31, 21, 1), (42, 'S42', 1, 31, 21, 1), (43, 'S43', 1, 31, 21, 1);"
            "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (1, 'Food'), (2, 'Toys');"
            "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (1, 'Dry'), (2, 'Fresh');"
            "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (201, 1, 1), (202, 2, 1);"
            "INSERT INTO tsydata.kpi_profile (kpi_profile_id, kpi_profile_name) VALUES (1, 'Alpha'), (2, 'Beta')");
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        s_database->Execute("DELETE FROM tsydata.map_kpi_profile; DELETE FROM tsyapp.userpref;"
                            "INSERT INTO tsydata.map_kpi_profile VALUES (1, 41, 4, 201, 2)");
        OpenApp(*s_database, "oxel_kpimap", "admin pw 0 51 dsn u p");
    }
    void TearDown() override
    {
        CPreference::Cleanup();
        CloseApp();
    }

    int RunMapping(const char* profile, int editable, std::function<void(CMapKpiProfile&)> action,
                   testsupport::DialogScript& dialogs)
    {
        CMapKpiProfile dlg(profile, editable);
        dialogs.OnDialog(506, [&](CDialog& shown) { action(dynamic_cast<CMapKpiProfile&>(shown)); });
        return static_cast<int>(dlg.DoModal());
    }
    static std::string Mapping()
    {
        return s_database->QueryValue(
            "SELECT string_agg(concat_ws(' ', kpi_profile_id, location_id, location_level, merch_id, merch_level), '; '"
            " ORDER BY kpi_profile_id, merch_id, location_id) FROM tsydata.map_kpi_profile");
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(KpiMapping, TheTreesShowTheMembersWithTheMappedOnesTicked)
{
    testsupport::DialogScript dialogs;
    const int result = RunMapping(
        "Alpha", 1,
        [&](CMapKpiProfile& dlg) {
            EXPECT_EQ(dlg.GetProfileId(), 1);
            EXPECT_EQ(Describe(dlg.GetMerchTree()),
                      (std::vector<std::string>{"Total Merchandise 2", "  Food 2", "    Dry 1", "    Fresh 0", "  Toys 0"}));
            EXPECT_EQ(Describe(dlg.GetLocationTree()),
                      (std::vector<std::string>{"CHAIN 2", "  NORTH 2", "    N1 2", "      S41 1", "      S42 0",
                                                "      S43 0", "  SOUTH 0"}))
                << "the chain row with a negative id is left out";
            EXPECT_TRUE(dlg.GetMerchTree().IsWindowVisible());
            EXPECT_FALSE(dlg.GetLocationTree().IsWindowVisible());
            dlg.GetMerchTree().Expand(FindItem(dlg.GetMerchTree(), {"Total Merchandise"}), TVE_EXPAND);
            dlg.GetMerchTree().Expand(FindItem(dlg.GetMerchTree(), {"Total Merchandise", "Food"}), TVE_EXPAND);
            testsupport::SaveScreenshot(dlg, "kpi-mapping");
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(KpiMapping, TicksSpreadDownAndAncestorsShowWhetherAllSomeOrNoneAreTicked)
{
    testsupport::DialogScript dialogs;
    RunMapping(
        "Alpha", 1,
        [&](CMapKpiProfile& dlg) {
            CKPITreeCtrl& tree = dlg.GetLocationTree();
            dlg.GetLocationTree().ShowWindow(SW_SHOW);
            for (const auto& path : std::vector<std::vector<std::string>>{
                     {"CHAIN"}, {"CHAIN", "NORTH"}, {"CHAIN", "NORTH", "N1"}})
                tree.Expand(FindItem(tree, path), TVE_EXPAND);
            // A partly ticked item ticks itself and its subtree.
            ClickBox(tree, FindItem(tree, {"CHAIN", "NORTH", "N1"}));
            EXPECT_EQ(Describe(tree), (std::vector<std::string>{"CHAIN 2", "  NORTH 1", "    N1 1", "      S41 1",
                                                                "      S42 1", "      S43 1", "  SOUTH 0"}));
            ClickBox(tree, FindItem(tree, {"CHAIN", "NORTH", "N1", "S42"}));
            EXPECT_EQ(Describe(tree), (std::vector<std::string>{"CHAIN 2", "  NORTH 2", "    N1 2", "      S41 1",
                                                                "      S42 0", "      S43 1", "  SOUTH 0"}));
            ClickBox(tree, FindItem(tree, {"CHAIN", "SOUTH"}));
            ClickBox(tree, FindItem(tree, {"CHAIN", "NORTH", "N1", "S42"}));
            EXPECT_EQ(Describe(tree).front(), "CHAIN 1");
            shelltest::ClickButton(dlg, IDCANCEL);
        },
        dialogs);
}

TEST_F(KpiMapping, OkPairsTheTickedMembersAndWritesThemForTheProfile)
{
    testsupport::DialogScript dialogs;
    const int result = RunMapping(
        "Alpha", 1,
        [&](CMapKpiProfile& dlg) {
            CKPITreeCtrl& merch = dlg.GetMerchTree();
            // Fresh too: Food is then ticked whole and stands for its departments.
            merch.SetCheckState(FindItem(merch, {"Total Merchandise", "Food", "Fresh"}), 1);
            merch.SetCheckState(FindItem(merch, {"Total Merchandise", "Toys"}), 1);
            CKPITreeCtrl& locations = dlg.GetLocationTree();
            locations.SetCheckState(FindItem(locations, {"CHAIN", "NORTH", "N1", "S42"}), 1);
            shelltest::ClickButton(dlg, 772);
        },
        dialogs);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Mapping(), "1 41 4 1 1; 1 42 4 1 1; 1 41 4 2 1; 1 42 4 2 1");
}

TEST_F(KpiMapping, RowsFollowThePrimarySortWithMembersUnderMappedSortLevelMembersFirst)
{
    struct Case {
        int primarySort;
        const char* written;  // location/merchandise, in the order written
    };
    const Case cases[] = {
        {1, "42/1 41/1 42/2 41/2"},
        {0, "42/1 42/2 41/1 41/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primarySort);
        // Mapped at store S42 (the location sort level 4): S42 comes before S41.
        s_database->Execute("DELETE FROM tsydata.map_kpi_profile; INSERT INTO tsydata.map_kpi_profile VALUES (1, 42, 4, 201, 2)");
        CPreference::WriteSetting("AUTO_JOB_PRIMARY_SORT", c.primarySort);
        testsupport::DialogScript dialogs;
        RunMapping(
            "Alpha", 1,
            [&](CMapKpiProfile& dlg) {
                EXPECT_EQ(dlg.GetLocationOrderIds(), std::vector<long>{42});
                CKPITreeCtrl& merch = dlg.GetMerchTree();
                merch.SetCheckState(FindItem(merch, {"Total Merchandise", "Food"}), 1);
                merch.SetCheckState(FindItem(merch, {"Total Merchandise", "Toys"}), 1);
                CKPITreeCtrl& locations = dlg.GetLocationTree();
                locations.SetCheckState(FindItem(locations, {"CHAIN", "NORTH", "N1", "S41"}), 1);
                shelltest::ClickButton(dlg, 772);
            },
            dialogs);
        EXPECT_EQ(s_database->QueryValue("SELECT string_agg(location_id || '/' || merch_id, ' ' ORDER BY ctid)"
                                         " FROM tsydata.map_kpi_profile"),
                  c.written);
    }
}

TEST_F(KpiMapping, PairsAnotherProfileHoldsChangeHandsOnlyAsTheUserAnswers)
{
    struct Case {
        const char* name;
        std::vector<int> buttons;  // of the question, in order
        const char* mapping;
    };
    const Case cases[] = {
        {"yes, then no", {773, 775}, "1 41 4 1 1; 2 42 4 1 1"},
        {"yes to all", {774}, "1 41 4 1 1; 1 42 4 1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_database->Execute("DELETE FROM tsydata.map_kpi_profile;"
                            "INSERT INTO tsydata.map_kpi_profile VALUES (2, 41, 4, 1, 1), (2, 42, 4, 1, 1)");
        testsupport::DialogScript dialogs;
        std::vector<std::string> questions;
        RunMapping(
            "Alpha", 1,
            [&](CMapKpiProfile& dlg) {
                CKPITreeCtrl& merch = dlg.GetMerchTree();
                merch.SetCheckState(FindItem(merch, {"Total Merchandise", "Food"}), 1);
                CKPITreeCtrl& locations = dlg.GetLocationTree();
                locations.SetCheckState(FindItem(locations, {"CHAIN", "NORTH", "N1", "S41"}), 1);
                locations.SetCheckState(FindItem(locations, {"CHAIN", "NORTH", "N1", "S42"}), 1);
                for (int button : c.buttons)
                    dialogs.OnDialog(509, [&questions, button](CDialog& ask) {
                        CString text;
                        ask.GetDlgItemText(776, text);
                        questions.push_back(static_cast<LPCTSTR>(text));
                        shelltest::ClickButton(ask, button);
                    });
                shelltest::ClickButton(dlg, 772);
            },
            dialogs);
        ASSERT_EQ(questions.size(), c.buttons.size());
        EXPECT_EQ(questions[0], "The KPI profile 'Beta' is mapped to the following merchandise/location combination: \n"
                                "< Food / S41 > \n Do you want to replace the current profile with the new profile?");
        EXPECT_EQ(Mapping(), c.mapping);
    }
}

TEST_F(KpiMapping, NothingIsWrittenWithoutMembersAndAReadOnlyMappingCannotBeSaved)
{
    {
        testsupport::DialogScript dialogs;
        testsupport::MessageBoxScript boxes;
        boxes.Expect("No merchandise object is selected.\nYou must select at least one merchandise member to save the "
                     "profile <Alpha>.",
                     IDOK);
        boxes.Expect("No location object is selected.", IDOK);
        RunMapping(
            "Alpha", 1,
            [&](CMapKpiProfile& dlg) {
                dlg.GetMerchTree().SetCheckState(FindItem(dlg.GetMerchTree(), {"Total Merchandise", "Food", "Dry"}), 0);
                dlg.GetLocationTree().SetCheckState(FindItem(dlg.GetLocationTree(), {"CHAIN"}), 0);
                shelltest::ClickButton(dlg, 772);
                EXPECT_TRUE(dlg.GetMerchTree().IsWindowVisible());
                // Ticking the root ticks every division; the root itself is never written.
                dlg.GetMerchTree().SetCheckState(FindItem(dlg.GetMerchTree(), {"Total Merchandise"}), 1);
                shelltest::ClickButton(dlg, 772);
                EXPECT_TRUE(dlg.GetLocationTree().IsWindowVisible());
                EXPECT_FALSE(dlg.GetMerchTree().IsWindowVisible());
                shelltest::ClickButton(dlg, IDCANCEL);
            },
            dialogs);
    }
    EXPECT_EQ(Mapping(), "1 41 4 201 2");
    for (const char* profile : {"Alpha", "Nobody"}) {
        testsupport::DialogScript dialogs;
        RunMapping(
            profile, std::string(profile) == "Alpha" ? 0 : 1,
            [&](CMapKpiProfile& dlg) {
                EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, 772))) << profile;
                shelltest::ClickButton(dlg, IDCANCEL);
            },
            dialogs);
    }
    EXPECT_EQ(Mapping(), "1 41 4 201 2");
}

TEST_F(KpiMapping, ExtractorsReadLevelsOnRequestAndMarkOnlyWithAProfile)
{
    // A region with a negative id is listed, and reading its children is no error.
    s_database->Execute("INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid, lv2mast_id, lv1loc_id) VALUES (-22, 'WEST', 1, 1)");
    {
        CKPILocDataExtractor locations;
        POSITION pos = nullptr;
        CKPITreeNode* pChain = locations.GetFirstRoot(pos);
        ASSERT_NE(pChain, nullptr);
        std::vector<std::string> regions;
        for (CKPITreeNode* pRegion = locations.GetFirstChild(pChain); pRegion; pRegion = locations.GetNextChild(pChain)) {
            regions.push_back(static_cast<LPCTSTR>(pRegion->GetName()));
            EXPECT_EQ(locations.GetChildCount(pRegion), pRegion->GetId() == 21 ? 1 : 0);
            EXPECT_TRUE(pRegion->IsLoaded());
        }
        EXPECT_EQ(regions, (std::vector<std::string>{"NORTH", "SOUTH", "WEST"}));
    }
    s_database->Execute("DELETE FROM tsydata.lv2loc WHERE lv2loc_id = -22");

    CKPILocDataExtractor locations;
    POSITION pos = nullptr;
    CKPITreeNode* pChain = locations.GetFirstRoot(pos);
    ASSERT_NE(pChain, nullptr);
    EXPECT_EQ(locations.GetNextRoot(pos), nullptr);
    CKPITreeNode* pStore = locations.GetFirstChild(locations.GetFirstChild(locations.GetFirstChild(pChain)));
    ASSERT_NE(pStore, nullptr);
    EXPECT_EQ(pStore->GetName(), CString("S41"));
    EXPECT_FALSE(pStore->IsMapped()) << "no profile, no marks";
    EXPECT_EQ(locations.GetFirstChild(pStore), nullptr);
    EXPECT_FALSE(pStore->IsLoaded()) << "stores are never expanded";
    EXPECT_EQ(pStore->GetAncestorAtLevel(static_cast<HL_TYPE>(2))->GetName(), CString("NORTH"));
    EXPECT_EQ(pChain->GetAncestorAtLevel(static_cast<HL_TYPE>(4)), nullptr);

    CPreference::WriteSetting("AUTO_CONCAT_MASTER_NAME", 1);
    CKPIMerchDataExtractor merch;
    merch.SetProfileId(1);
    CKPILocDataExtractor named;
    named.SetProfileId(1);
    CKPITreeNode* pNamedStore = named.GetFirstChild(named.GetFirstChild(named.GetFirstChild(named.GetFirstRoot(pos))));
    ASSERT_NE(pNamedStore, nullptr);
    EXPECT_EQ(pNamedStore->GetName(), CString("S41 Superstore"));
    EXPECT_TRUE(pNamedStore->IsMapped());
    EXPECT_EQ(merch.GetRootCount(), 1);
    CKPITreeNode* pTotal = merch.GetFirstRoot(pos);
    EXPECT_EQ(pTotal->GetName(), CString("Total Merchandise"));
    EXPECT_EQ(merch.GetChildCount(pTotal), 2);
    EXPECT_EQ(merch.GetChildCount(pTotal), 2) << "asking again adds nothing";
}
