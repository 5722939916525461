// The hierarchy pickers on the test database: trees read level by level as the user opens
// them, the logon's restriction, the master names of stores, and what each picker lets the
// user choose.
#include "managers/HierarchyDialogs.h"
#include "shell/DbWinApp.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "resources/Resource.h"
#include "win32/Module.h"
#include "window/WindowRecord.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"
#include "SchemaDatabase.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

namespace {

// A chain of two regions; region 20 has districts 300 and 301, region 21 district 310;
// district 300 has two stores. The merchandise tree: two divisions, the first with two
// groups, the first group with one department.
const char* const kHierarchies =
    "INSERT INTO tsydata.lv1mast (lv1mast_id, name) VALUES (1, 'Larkfield Stores');"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid, lv1mast_id) VALUES (1, 'LARK', 1), (-1, 'HIDDEN', 1);"
    "INSERT INTO tsydata.lv2mast (lv2mast_id, name) VALUES (20, 'North'), (21, 'South');"
    "INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid, lv2mast_id, lv1loc_id) VALUES (21, 'R-S', 21, 1), (20, 'R-N', 20, 1);"
    "INSERT INTO tsydata.lv3mast (lv3mast_id, name) VALUES (300, 'Upper'), (301, 'Lower'), (310, 'Coast');"
    "INSERT INTO tsydata.lv3loc (lv3loc_id, lv3loc_userid, lv3mast_id, lv2loc_id, lv1loc_id) VALUES "
    "(300, 'D-UP', 300, 20, 1), (301, 'D-LO', 301, 20, 1), (310, 'D-CO', 310, 21, 1);"
    "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (4001, 'High Street'), (4002, 'Station Road');"
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv3loc_id, lv2loc_id, lv1loc_id) VALUES "
    "(4001, 'S-12', 4001, 300, 20, 1), (4002, 'S-07', 4002, 300, 20, 1);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (1, 'Grocery'), (2, 'Household');"
    "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (201, 'Snacks'), (202, 'Drinks');"
    "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (21, 201, 1), (22, 202, 1);"
    "INSERT INTO tsydata.lv3cmast (lv3cmast_id, name) VALUES (301, 'Crisps');"
    "INSERT INTO tsydata.lv3ctree (lv3ctree_id, lv3cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id) VALUES (31, 301, 1, 21, 201);"
    "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (1, 'Planners');"
    "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id, init_loc_level, init_loc_id) VALUES "
    "(1, 'PLANNER', 1, 0, 0), (2, 'UPPER', 1, 3, 300);";

using testsupport::PumpMessages;




// The texts of the item's children, in order.
std::vector<std::string> Children(CTreeCtrl& tree, HTREEITEM hItem)
{
    // Lists direct children that are already in the tree and opens nothing itself. An item that
    // has not been read yet gives an empty list, which is how the tests tell that no query has
    // run.
    std::vector<std::string> texts;
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
        texts.push_back(testsupport::Str(tree.GetItemText(h)));
    return texts;
}

// The text must match exactly. A missing child is recorded as a failure without ending the test,
// and the null result is what lets OpenPath stop early.
HTREEITEM Child(CTreeCtrl& tree, HTREEITEM hItem, const char* text)
{
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
        if (testsupport::Str(tree.GetItemText(h)) == text)
            return h;
    ADD_FAILURE() << "no child " << text;
    return nullptr;
}

// Opens the item as the user does, and the tree with it.
void Open(CTreeCtrl& tree, HTREEITEM hItem)
{
    // The expansion makes the picker read the children; pumping handles what is still queued
    // before the test looks at the tree.
    tree.Expand(hItem, TVE_EXPAND);
    PumpMessages();
}

// Opens the root and the items of the path below it, each as the user does; the last item.
HTREEITEM OpenPath(CTreeCtrl& tree, std::initializer_list<const char*> path)
{
    // The root is opened even for an empty path, and is then the result. With {"LARK", "R-N"}
    // three items are opened and R-N is returned, its own children already read.
    HTREEITEM hItem = tree.GetRootItem();
    Open(tree, hItem);
    for (const char* text : path) {
        hItem = Child(tree, hItem, text);
        if (!hItem)
            return nullptr;
        Open(tree, hItem);
    }
    return hItem;
}

class HierarchyDialogs : public ::testing::Test {
protected:
    // The rows are inserted once for the whole suite, while logon, application and preferences are
    // made anew for each test. A test that changes these tables must therefore put them back
    // itself, as those that add a district or rename a table do.
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        testsupport::SchemaDatabase().Execute(kHierarchies);
    }
    // The process's database is shared by the suites after this one.
    static void TearDownTestSuite() { testsupport::EmptySchemaTables(); }
    void SetUp() override
    {
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_app = std::make_unique<testsupport::TestApp>();
        ASSERT_NE(m_app->GetLorvantiDb(), nullptr);
        // The preferences are read through the application's database, so the logon and the
        // application have to exist first.
        ASSERT_TRUE(CPreference::Initialize());
        // GetModuleHandle takes no reference on the module, so TearDown only removes it from the
        // resource search and frees nothing.
        m_resources = GetModuleHandle("oxel.DLL");
        ASSERT_NE(m_resources, nullptr);
        AfxAddResourceModule(m_resources, m_resources);
    }
    void TearDown() override
    {
        AfxRemoveResourceModule(m_resources, m_resources);
        // Preference rows, the preferences in memory and the initial location all outlive the
        // fixture object. Left behind, they would change the depth, the texts or the restriction
        // of the next test's tree.
        testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.userpref");
        CPreference::Cleanup();
        CTsyLogon::ClearInitialLocation();
        m_app.reset();
        testsupport::LogOff();
    }
    static void Setting(const char* key, const char* value)
    {
        // A plain INSERT, meant for a key that has no row yet. SetUp has already read the
        // preferences, so they are dropped and read again for the new value to count.
        testsupport::SchemaDatabase().Execute(std::string("INSERT INTO tsyapp.userpref VALUES (-1, '") + key + "', '" +
                                              value + "')");
        CPreference::Cleanup();
        ASSERT_TRUE(CPreference::Initialize());
    }

    std::unique_ptr<testsupport::TestApp> m_app;
    HINSTANCE m_resources = nullptr;
};

TEST_F(HierarchyDialogs, LocationTreeOpensLevelByLevelDownToTheStoresAndQueriesEachItemOnce)
{
    CLocationHierarchyDialog dialog;
    DialogScript script;
    // DoModal does not return until the dialog closes, so whatever needs the open window runs in
    // this script, registered beforehand for the dialog's id. The chosen values are checked after
    // DoModal.
    script.OnDialog(30003, [&](CDialog& d) {
        auto& picker = static_cast<CLocationHierarchyDialog&>(d);
        CTreeCtrl& tree = picker.m_ctlTree;
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(testsupport::Str(caption), "Location Hierarchy");
        HTREEITEM root = tree.GetRootItem();
        EXPECT_EQ(testsupport::Str(tree.GetItemText(root)), "Total Company");
        EXPECT_TRUE(tree.ItemHasChildren(root));
        EXPECT_TRUE(Children(tree, root).empty());  // nothing read before it opens

        Open(tree, root);
        EXPECT_EQ(Children(tree, root), std::vector<std::string>({"LARK"}));  // ids >= 0 only
        HTREEITEM chain = Child(tree, root, "LARK");
        Open(tree, chain);
        EXPECT_EQ(Children(tree, chain), std::vector<std::string>({"R-N", "R-S"}));  // by code
        HTREEITEM north = Child(tree, chain, "R-N");
        Open(tree, north);
        EXPECT_EQ(Children(tree, north), std::vector<std::string>({"D-LO", "D-UP"}));
        HTREEITEM upper = Child(tree, north, "D-UP");
        Open(tree, upper);
        // S-07 is row 4002, 'Station Road', and S-12 is row 4001, 'High Street'. Sorting by id or
        // by master name would put S-12 first, so this order shows that the code decides.
        EXPECT_EQ(Children(tree, upper), std::vector<std::string>({"S-07", "S-12"}));
        HTREEITEM store = Child(tree, upper, "S-12");
        EXPECT_FALSE(tree.ItemHasChildren(store));  // AUTO_LOC_LEVEL 4: stores stop
        // Calling ExpandItem directly goes past the missing button and shows that the level limit
        // holds in the expansion itself.
        picker.ExpandItem(store);
        EXPECT_TRUE(Children(tree, store).empty());

        // A district without stores loses its button; a second opening reads nothing again.
        HTREEITEM lower = Child(tree, north, "D-LO");
        Open(tree, lower);
        EXPECT_FALSE(tree.ItemHasChildren(lower));
        // A third district is added to region 20 behind the picker's back. If opening the item
        // again, or the direct call, ran the query once more, D-NEW would appear in the list.
        testsupport::SchemaDatabase().Execute("INSERT INTO tsydata.lv3loc (lv3loc_id, lv3loc_userid, lv3mast_id, "
                                              "lv2loc_id, lv1loc_id) VALUES (302, 'D-NEW', 301, 20, 1)");
        tree.Expand(north, TVE_COLLAPSE);
        Open(tree, north);
        picker.ExpandItem(north);
        EXPECT_EQ(Children(tree, north), std::vector<std::string>({"D-LO", "D-UP"}));
        // The data belongs to the whole suite, so the extra district is taken out again at once.
        testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.lv3loc WHERE lv3loc_id = 302");

        // The root is no location: refused, the picker stays open.
        tree.SelectItem(root);
        {
            // The script must stand before the click, because the message box is modal and the
            // click does not return until it is answered. The inner scope ends it before the next
            // click, which expects no box.
            MessageBoxScript boxes;
            boxes.Expect("You have to select a location", IDOK);
            ClickButton(d, IDOK);
        }
        EXPECT_TRUE(picker.ContinueModal());
        tree.SelectItem(upper);
        testsupport::SaveScreenshot(d, "CLocationHierarchyDialog");
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nSelectedId, 300);
    EXPECT_EQ(dialog.m_nSelectedLevel, HL_LOCATION3);
    EXPECT_EQ(testsupport::Str(dialog.m_strSelectedText), "D-UP");
    // D-UP has a sibling because region R-N also holds D-LO.
    EXPECT_EQ(dialog.m_bHasSiblings, 1);
    EXPECT_EQ(testsupport::Str(dialog.m_strParentText), "R-N");
}

TEST_F(HierarchyDialogs, RestrictedTreeShowsTheUsersDistrictAndItsAncestorsThenAllItsStores)
{
    // User 2 has the initial level 3 and the initial id 300, which is district D-UP.
    ASSERT_TRUE(CTsyLogon::ReadInitialLocation(m_app->GetLorvantiDb(), 2));
    // The initial location stays set for both rounds, so the constructor's argument alone decides
    // whether it narrows the tree. Restricted, one region and one district are left; below the
    // user's own district both stores appear either way.
    for (int restricted : {1, 0}) {
        CLocationHierarchyDialog dialog(restricted);
        DialogScript script;
        script.OnDialog(30003, [&](CDialog& d) {
            CTreeCtrl& tree = static_cast<CLocationHierarchyDialog&>(d).m_ctlTree;
            EXPECT_EQ(Children(tree, OpenPath(tree, {"LARK"})).size(), restricted ? 1u : 2u);
            // Walks again through items the line above already opened, which adds no children
            // because an item is read once.
            HTREEITEM north = OpenPath(tree, {"LARK", "R-N"});
            EXPECT_EQ(Children(tree, north), restricted ? std::vector<std::string>({"D-UP"})
                                                        : std::vector<std::string>({"D-LO", "D-UP"}));
            HTREEITEM upper = Child(tree, north, "D-UP");
            Open(tree, upper);
            EXPECT_EQ(Children(tree, upper), std::vector<std::string>({"S-07", "S-12"}));
            tree.SelectItem(Child(tree, upper, "S-07"));
            ClickButton(d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK) << restricted;
        EXPECT_EQ(dialog.m_nSelectedId, 4002);
        EXPECT_EQ(dialog.m_nSelectedLevel, HL_STORE);
        EXPECT_EQ(testsupport::Str(dialog.m_strParentText), "D-UP");
    }
}

TEST_F(HierarchyDialogs, StoresShowTheirMasterNameWhenAskedAndTheDeepestLevelFollowsThePreference)
{
    // Both settings are in place before the picker is constructed. Level 3 makes the districts the
    // deepest items, although D-UP has two stores.
    Setting("AUTO_CONCAT_MASTER_NAME", "1");
    Setting("AUTO_LOC_LEVEL", "3");
    CLocationHierarchyDialog dialog;
    DialogScript script;
    script.OnDialog(30003, [&](CDialog& d) {
        auto& picker = static_cast<CLocationHierarchyDialog&>(d);
        CTreeCtrl& tree = picker.m_ctlTree;
        // The exact lookup of "D-UP" is itself the check: with the master name added the text
        // would differ and Child would report a failure.
        HTREEITEM upper = Child(tree, OpenPath(tree, {"LARK", "R-N"}), "D-UP");  // other levels: the code only
        EXPECT_FALSE(tree.ItemHasChildren(upper));
        picker.ExpandItem(upper);
        EXPECT_TRUE(Children(tree, upper).empty());
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // Without the row the default depth is back and the stores appear. The master name setting
    // stays, so this second picker shows its effect on them.
    testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.userpref WHERE key_1 = 'AUTO_LOC_LEVEL'");
    CPreference::Cleanup();
    ASSERT_TRUE(CPreference::Initialize());
    CLocationHierarchyDialog stores;
    script.OnDialog(30003, [&](CDialog& d) {
        CTreeCtrl& tree = static_cast<CLocationHierarchyDialog&>(d).m_ctlTree;
        HTREEITEM upper = OpenPath(tree, {"LARK", "R-N", "D-UP"});
        EXPECT_EQ(Children(tree, upper), std::vector<std::string>({"S-07 Station Road", "S-12 High Street"}));
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(stores.DoModal(), IDCANCEL);
}

TEST_F(HierarchyDialogs, MerchandisePickerStopsAtTheRequiredLevelAndTakesOnlyItsItems)
{
    // With 0 as the first argument only items of the level given second can be chosen, here the
    // groups. The next test passes 1 and may choose the root.
    CMerchandiseHierarchyDialog dialog(0, 2);
    DialogScript script;
    script.OnDialog(30002, [&](CDialog& d) {
        auto& picker = static_cast<CMerchandiseHierarchyDialog&>(d);
        CTreeCtrl& tree = picker.m_ctlTree;
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(testsupport::Str(caption), "Merchandise Hierarchy");
        HTREEITEM root = tree.GetRootItem();
        EXPECT_EQ(testsupport::Str(tree.GetItemText(root)), "Total Merchandise");
        Open(tree, root);
        EXPECT_EQ(Children(tree, root), std::vector<std::string>({"Grocery", "Household"}));  // by name
        HTREEITEM grocery = Child(tree, root, "Grocery");
        // The right arrow opens the selected item wherever the mouse is.
        tree.SelectItem(grocery);
        tree.SendMessage(WM_KEYDOWN, VK_RIGHT);
        PumpMessages();
        EXPECT_EQ(Children(tree, grocery), std::vector<std::string>({"Drinks", "Snacks"}));
        HTREEITEM snacks = Child(tree, grocery, "Snacks");
        // Snacks has the department Crisps in the data, so the missing button comes from the level
        // limit and not from an empty branch.
        EXPECT_FALSE(tree.ItemHasChildren(snacks));  // the required level
        picker.ExpandItem(snacks);
        EXPECT_TRUE(Children(tree, snacks).empty());

        // The root is at level 0 and Grocery at level 1; both are refused with the same message
        // and the picker stays open.
        for (HTREEITEM wrong : {root, grocery}) {
            tree.SelectItem(wrong);
            MessageBoxScript boxes;
            boxes.Expect("You have to select an item at level 2", IDOK);
            ClickButton(d, IDOK);
        }
        EXPECT_TRUE(picker.ContinueModal());
        tree.SelectItem(snacks);
        testsupport::SaveScreenshot(d, "CMerchandiseHierarchyDialog");
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The two ids come from different tables: 201 is the master row of Snacks in lv2cmast, 21 its
    // place in the tree, lv2ctree.
    EXPECT_EQ(dialog.m_nSelectedId, 201);
    EXPECT_EQ(dialog.m_nSelectedTreeId, 21);
    EXPECT_EQ(dialog.m_nSelectedLevel, 2);
    EXPECT_EQ(testsupport::Str(dialog.m_strSelectedText), "Snacks");
}

TEST_F(HierarchyDialogs, MerchandiseRootIsChosenOnlyWithAnyLevel)
{
    CMerchandiseHierarchyDialog dialog(1, 3);
    DialogScript script;
    script.OnDialog(30002, [&](CDialog& d) {
        auto& picker = static_cast<CMerchandiseHierarchyDialog&>(d);
        CTreeCtrl& tree = picker.m_ctlTree;
        // With the limit at 3, Snacks now opens down to its department, unlike in the test before.
        EXPECT_EQ(Children(tree, OpenPath(tree, {"Grocery", "Snacks"})), std::vector<std::string>({"Crisps"}));
        tree.SelectItem(tree.GetRootItem());
        ClickButton(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nSelectedLevel, 0);
    EXPECT_EQ(dialog.m_nSelectedId, 0);
}

}  // namespace

namespace {

TEST_F(HierarchyDialogs, DatabaseErrorOfAnExpansionIsShownAndThePickerStaysOpen)
{
    // Only the table of the regions is renamed, so the root still opens to LARK and the failure
    // comes with the next level.
    testsupport::SchemaDatabase().Execute("ALTER TABLE tsydata.lv2loc RENAME TO lv2loc_gone");
    CLocationHierarchyDialog dialog;
    DialogScript script;
    script.OnDialog(30003, [&](CDialog& d) {
        auto& picker = static_cast<CLocationHierarchyDialog&>(d);
        CTreeCtrl& tree = picker.m_ctlTree;
        HTREEITEM chain = OpenPath(tree, {});
        chain = Child(tree, chain, "LARK");
        {
            MessageBoxScript boxes;
            // The same failure is met in two ways: opening the item through the tree ends in a
            // message box, while the direct call below lets the exception through to its caller.
            boxes.Expect("lv2loc", IDOK);
            Open(tree, chain);
        }
        EXPECT_TRUE(Children(tree, chain).empty());
        // Raised to the caller of the expansion, which the handlers are.
        bool raised = false;
        try {
            // The item is queried again here, so a failed read does not count as the one reading
            // an item gets.
            picker.ExpandItem(chain);
        } catch (CDBException* e) {
            raised = true;
            // MFC exceptions caught by pointer are released through Delete, not with the delete
            // operator.
            e->Delete();
        }
        EXPECT_TRUE(raised);
        EXPECT_TRUE(picker.ContinueModal());
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The other tests share this table, so its name is restored at the end.
    testsupport::SchemaDatabase().Execute("ALTER TABLE tsydata.lv2loc_gone RENAME TO lv2loc");
}

}  // namespace
