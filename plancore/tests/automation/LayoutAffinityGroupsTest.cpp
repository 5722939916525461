// The layout affinity group manager on a real database and real dialog windows: the
// merchandise tree read level by level, the groups and members of a node of the MLP level,
// new groups and members written by Save, renames, colours and sequence methods, members
// reordered and moved between groups, deletions that save at once, and the pending changes
// that choosing elsewhere asks about.
#include "affinity/AffinityNameDlgs.h"
#include "affinity/LayoutAffinityGrpMgrDlg.h"

#include "Preference.h"

#include "win32/Module.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

namespace {

// A chain and two stores; the merchandise tree: Grocery with Drinks (four products' groups
// below it) and Snacks, and Household without children. Tree ids differ from master ids, so
// that a statement mixing them up finds nothing. The MLP level is 2.
const char* const kData =
    "INSERT INTO tsydata.lv1mast (lv1mast_id, name) VALUES (1, 'Larkfield Stores');"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid, lv1mast_id) VALUES (1, 'LARK', 1);"
    "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (41, 'High Street'), (42, 'Station Road');"
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv1loc_id) VALUES (41, 'S-41', 41, 1),"
    " (42, 'S-42', 42, 1);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (1, 'Grocery'), (2, 'Household');"
    "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (11, 'Drinks'), (12, 'Snacks');"
    "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (511, 11, 1), (512, 12, 1);"
    "INSERT INTO tsydata.lv3cmast (lv3cmast_id, name) VALUES (101, 'Cola'), (102, 'Cola Light'), (103, 'Juice'),"
    " (104, 'Water'), (105, 'Crisps');"
    "INSERT INTO tsydata.lv3ctree (lv3ctree_id, lv3cmast_id, lv1cmast_id, lv2ctree_id, lv2cmast_id) VALUES"
    " (1101, 101, 1, 511, 11), (1102, 102, 1, 511, 11), (1103, 103, 1, 511, 11), (1104, 104, 1, 511, 11),"
    " (1105, 105, 1, 512, 12);";



// Looks only at direct children that are already in the tree, so the parent must have been
// expanded first. The first child with the text wins. A miss is recorded as a non-fatal failure
// and gives nullptr, so a caller that goes on to use the handle has to check it, as ChooseNode
// does.
HTREEITEM GroupTreeChild(CTreeCtrl& tree, HTREEITEM hItem, const char* text)
{
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
        if (testsupport::Str(tree.GetItemText(h)) == text)
            return h;
    ADD_FAILURE() << "no child " << text;
    return nullptr;
}

// Gives the direct children in the order shown. An empty result can mean that there are none or
// that they have not been read yet, and the tree test relies on both meanings.
std::vector<std::string> GroupTreeChildren(CTreeCtrl& tree, HTREEITEM hItem)
{
    std::vector<std::string> texts;
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
        texts.push_back(testsupport::Str(tree.GetItemText(h)));
    return texts;
}

// Keeps the list's own order, so comparing the result with a vector checks the order of the
// members as well as which ones are there.
std::vector<std::string> Entries(CListBox& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        texts.push_back(testsupport::Str(text));
    }
    return texts;
}


// Chooses the entry of a list by its text, as a click does.
void ChooseInList(CDialog& dlg, int listId, const char* text)
{
    auto* pList = static_cast<CListBox*>(CWnd::FromHandle(::GetDlgItem(dlg.m_hWnd, listId)));
    // The search covers whole entries from the top, so "Cola" cannot land on "Cola Light". A miss
    // gives -1, which the assertion below stops before it is used as an index. That assertion
    // leaves only this helper, and the calling test carries on.
    const int index = pList->FindStringExact(-1, text);
    ASSERT_GE(index, 0) << text;
    testsupport::ChooseEntry(dlg, listId, index);
}

// One database serves the whole suite, while groups, members and preferences start afresh for each
// test. The stores and the merchandise tree from kData are loaded once and not reset, so a test
// that changes them has to put them back itself.
class LayoutAffinityGroups : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(kData);
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        // Members go before the groups they point to. The MLP level is stored as a preference
        // here, ahead of CPreference::Initialize below, and level 2 is what makes Drinks and
        // Snacks the nodes that carry groups.
        Execute("DELETE FROM tsydata.affinity_tree; DELETE FROM tsydata.affinity_group; DELETE FROM tsyapp.userpref;"
                "INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_MLP_LEVEL', '2')");
        testsupport::LogOnTo(*s_database, "oxel_affinity");
        m_app = std::make_unique<testsupport::TestApp>();
        testsupport::LoadMap(*m_app, m_map);
        ASSERT_TRUE(CPreference::Initialize());
        // GetModuleHandle only finds a module that is already loaded and takes no reference to it,
        // so TearDown unregisters the module but has nothing to free. Registering it lets the
        // dialogs find their resources.
        m_resources = GetModuleHandle("oxel.DLL");
        ASSERT_NE(m_resources, nullptr);
        AfxAddResourceModule(m_resources, m_resources);
    }
    void TearDown() override
    {
        // Undoes SetUp in the opposite order, so the preferences and the application object go
        // while the logon is still there.
        AfxRemoveResourceModule(m_resources, m_resources);
        CPreference::Cleanup();
        m_app.reset();
        testsupport::LogOff();
    }

    static void Execute(const std::string& sql) { s_database->Execute(sql); }
    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }
    // The groups as "name location_level location_id method colour", by name.
    static std::string Groups()
    {
        // Gives eight fields per group. "Kept 1 2 511 1 1 1 0" reads as plan type 1, merchandise
        // level 2 and tree id 511, location level 1 and id 1, sequence method 1, colour 0.
        // concat_ws leaves out a null column, which would shift the later fields to the left.
        // Without groups the aggregate is null, which the tests compare as an empty string.
        return Query("SELECT string_agg(concat_ws(' ', aff_name, plan_type_id, merch_level, merch_id, location_level,"
                     " location_id, sequence_method, aff_color), '; ' ORDER BY aff_name) FROM tsydata.affinity_group");
    }
    // The members of the group named as "merch_id:Sequence", in sequence order.
    static std::string Members(const std::string& group)
    {
        // The name goes into the SQL text as it stands, so a caller has to double any quote in it.
        // Each member reads as level/tree id:sequence, such as "3/1104:0". The inner join means
        // that rows whose group is gone do not show up here, and a group without members gives an
        // empty string.
        return Query("SELECT string_agg(concat(t.merch_level, '/', t.merch_id, ':', t.sequence), ' ' ORDER BY"
                     " t.sequence) FROM tsydata.affinity_tree t JOIN tsydata.affinity_group g USING (aff_grp_id)"
                     " WHERE g.aff_name = '" + group + "'");
    }
    // A group of Drinks at a store (level 4) with members (tree ids) in order; its key is
    // 9000 + id, clear of the keys the database gives.
    static void AddGroup(int id, const char* name, int store, int method, int color, std::vector<int> members)
    {
        // Plan type 1, level 2 and tree id 511 place the group at Drinks, and id 7 becomes key
        // 9007. Method 0 is list order, where members can be moved, and 1 is display order, where
        // they cannot. The name is not escaped, so it must not contain a quote.
        Execute("INSERT INTO tsydata.affinity_group (aff_grp_id, aff_name, plan_type_id, merch_level, merch_id,"
                " location_level, location_id, sequence_method, aff_color) VALUES (" +
                std::to_string(9000 + id) + ", '" + name + "', 1, 2, 511, 4, " + std::to_string(store) + ", " +
                std::to_string(method) + ", " + std::to_string(color) + ")");
        // Sequences count from 0 in the order of the vector: {1101, 1103, 1104} is stored as
        // 1101:0 1103:1 1104:2. An empty vector leaves a group without rows.
        for (size_t i = 0; i < members.size(); ++i)
            Execute("INSERT INTO tsydata.affinity_tree (aff_grp_id, merch_level, merch_id, sequence) VALUES (" +
                    std::to_string(9000 + id) + ", 3, " + std::to_string(members[i]) + ", " + std::to_string(i) + ")");
    }

    // Runs the manager; the action works in it and ends it.
    int Run(const std::function<void(CLayoutAffinityGrpMgrDlg&)>& action, DialogScript& dialogs)
    {
        // The script has to be in place before DoModal, which does not return until the dialog is
        // closed. So the action must finish by clicking OK or Cancel, and the button that closed
        // the dialog is the result. Capturing the action by reference works because it runs
        // entirely within this call.
        CLayoutAffinityGrpMgrDlg dlg(nullptr, nullptr);
        dialogs.OnDialog(2052, [&](CDialog& shown) { action(static_cast<CLayoutAffinityGrpMgrDlg&>(shown)); });
        return static_cast<int>(dlg.DoModal());
    }
    // Opens the tree down to Drinks and chooses it.
    static void ChooseDrinks(CLayoutAffinityGrpMgrDlg& dlg) { ChooseNode(dlg, {"Grocery", "Drinks"}); }
    static void ChooseNode(CLayoutAffinityGrpMgrDlg& dlg, std::initializer_list<const char*> path)
    {
        // Children are read when a node opens, so every step expands the node it has just found
        // before the next name is looked up. The last node is expanded too, then selected, and
        // pending messages are handled before the caller looks at the lists.
        CMerchTreeCtrl& tree = dlg.GetTree();
        HTREEITEM hItem = tree.GetRootItem();
        tree.Expand(hItem, TVE_EXPAND);
        for (const char* text : path) {
            hItem = GroupTreeChild(tree, hItem, text);
            ASSERT_NE(hItem, nullptr);
            tree.Expand(hItem, TVE_EXPAND);
        }
        tree.SelectItem(hItem);
        testsupport::PumpMessages();
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    std::unique_ptr<testsupport::TestApp> m_app;
    CSchemaMapping m_map;
    HINSTANCE m_resources = nullptr;
};

}  // namespace

// Walks from the closed root down to a chosen group and checks at each stop which lists are filled
// and which buttons are enabled. Products of level 3 never appear as tree nodes; they are the
// candidates in the list of available merchandise.
TEST_F(LayoutAffinityGroups, TheTreeOpensLevelByLevelAndOnlyTheMlpLevelShowsGroupsAndCandidates)
{
    AddGroup(7, "Fizzy", 41, 1, RGB(0, 128, 0), {1101});
    DialogScript dialogs;
    Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            CMerchTreeCtrl& tree = dlg.GetTree();
            HTREEITEM root = tree.GetRootItem();
            EXPECT_EQ(testsupport::Str(tree.GetItemText(root)), "Total Merchandise");
            EXPECT_TRUE(GroupTreeChildren(tree, root).empty()) << "nothing is read before the root opens";
            // Control ids as these tests use them: 2060 lists the groups, 2061 the available
            // merchandise and 2062 the members of the chosen group. 2066 is New, 2067 rename, 2068
            // colour, 2053 delete and 2070 Save. 2054 adds a member, 2055 removes one, 2057 moves
            // it up and 2058 down. 2063 to 2065 are the sequence methods.
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 2066));
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 2070));
            EXPECT_EQ(dlg.IsDlgButtonChecked(2064), 1u);
            tree.Expand(root, TVE_EXPAND);
            EXPECT_EQ(GroupTreeChildren(tree, root), (std::vector<std::string>{"Grocery", "Household"}));
            HTREEITEM household = GroupTreeChild(tree, root, "Household");
            // Whether a node has children is found out only by opening it, so Household can show
            // an expand button until this call.
            tree.Expand(household, TVE_EXPAND);
            EXPECT_FALSE(tree.ItemHasChildren(household)) << "a node without children loses its button";

            ChooseNode(dlg, {"Grocery"});
            EXPECT_EQ(GroupTreeChildren(tree, GroupTreeChild(tree, root, "Grocery")), (std::vector<std::string>{"Drinks", "Snacks"}));
            EXPECT_FALSE(tree.ItemHasChildren(GroupTreeChild(tree, GroupTreeChild(tree, root, "Grocery"), "Drinks")))
                << "the last level has no expand button";
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 2066)) << "New only at the MLP level";
            EXPECT_EQ(dlg.GetGroupsList().GetCount(), 0);
            EXPECT_EQ(dlg.GetAvailableList().GetCount(), 0);

            ChooseDrinks(dlg);
            EXPECT_TRUE(GroupTreeChildren(tree, tree.GetSelectedItem()).empty()) << "nothing below the last level, though opened";
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 2066));
            // A group at a store is listed as the store's user id, the store's name, a colon and
            // the group's name. A group at the chain shows the chain's name without a user id, as
            // in "Larkfield Stores: ...".
            EXPECT_EQ(Entries(dlg.GetGroupsList()), (std::vector<std::string>{"S-41 High Street: Fizzy"}));
            EXPECT_EQ(dlg.GetGroupsList().GetTextColor("S-41 High Street: Fizzy"), RGB(0, 128, 0));
            CColorListBox& available = dlg.GetAvailableList();
            // These are the level 3 children of tree id 511. Crisps hangs below 512 and must not
            // appear.
            EXPECT_EQ(Entries(available), (std::vector<std::string>{"Cola", "Cola Light", "Juice", "Water"}));
            EXPECT_EQ(available.GetTextColor("Cola"), RGB(0, 0, 0)) << "a member of a group is black";
            EXPECT_EQ(available.GetTextColor("Juice"), RGB(255, 0, 0)) << "a free one red";
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 2067)) << "nothing to edit before a group is chosen";

            ChooseInList(dlg, 2060, "S-41 High Street: Fizzy");
            EXPECT_EQ(Entries(dlg.GetSelectedList()), (std::vector<std::string>{"Cola"}));
            EXPECT_EQ(dlg.GetSelectedList().GetTextColor("Cola"), RGB(0, 128, 0)) << "members in the group's colour";
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 2067));
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 2056));
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 2057)) << "display order: no moving";
            ChooseInList(dlg, 2061, "Juice");
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 2054));
            testsupport::SaveScreenshot(dlg, "layout-affinity-group-manager");
            ClickButton(dlg, IDCANCEL);
        },
        dialogs);
}

TEST_F(LayoutAffinityGroups, ANewGroupAndItsMembersAreWrittenBySaveWithTheNameQuoted)
{
    DialogScript dialogs;
    const int result = Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            ChooseDrinks(dlg);
            // The New dialog is modal: the click on 2066 below returns only after it has closed.
            // Its script must therefore be registered before the click.
            dialogs.OnDialog(2074, [&](CDialog& add) {
                CString text;
                add.GetDlgItemText(2074, text);
                EXPECT_EQ(testsupport::Str(text), "Drinks");
                add.GetDlgItemText(2073, text);
                EXPECT_EQ(testsupport::Str(text), "Chains : LARK") << "the first chain by default";
                EXPECT_FALSE(testsupport::IsEnabled(add, IDOK));
                EXPECT_FALSE(testsupport::IsEnabled(add, 2069));
                testsupport::TypeText(add, 2072, "  ");
                EXPECT_FALSE(testsupport::IsEnabled(add, IDOK)) << "blanks are no name";
                // The name has blanks at both ends, a quote that would end an SQL literal, and a
                // statement after it. The list entry and the stored row must show the same text
                // with just the outer blanks gone, and the member rows read back at the end show
                // that the table is still there.
                testsupport::TypeText(add, 2072, " O'Brien's; DROP TABLE tsydata.affinity_tree -- ");
                EXPECT_TRUE(testsupport::IsEnabled(add, IDOK));
                EXPECT_TRUE(testsupport::IsEnabled(add, 2069));
                testsupport::SaveScreenshot(add, "new-layout-affinity-group");
                ClickButton(add, IDOK);
            });
            ClickButton(dlg, 2066);
            EXPECT_EQ(Entries(dlg.GetGroupsList()),
                      (std::vector<std::string>{"Larkfield Stores: O'Brien's; DROP TABLE tsydata.affinity_tree --"}));
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 2070));
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 2067)) << "an unsaved group cannot be renamed";
            // Water is added before Cola, against the order of the available list, so the stored
            // rows 1104:0 and 1101:1 can only come from the order of the clicks.
            ChooseInList(dlg, 2061, "Water");
            ClickButton(dlg, 2054);
            ChooseInList(dlg, 2061, "Cola");
            ClickButton(dlg, 2054);
            EXPECT_EQ(Entries(dlg.GetSelectedList()), (std::vector<std::string>{"Water", "Cola"}));
            EXPECT_EQ(dlg.GetAvailableList().GetTextColor("Water"), RGB(0, 0, 0));
            EXPECT_EQ(Groups(), "") << "nothing is written before Save";
            ClickButton(dlg, 2070);
            EXPECT_FALSE(testsupport::IsEnabled(dlg, 2070));
            EXPECT_FALSE(dlg.HasPendingChanges());
            ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    EXPECT_EQ(result, IDCANCEL);
    // The group lies at chain level 1 with id 1, the default location the dialog offered, and has
    // the display order method 1 and colour 0, none of which was set by hand.
    EXPECT_EQ(Groups(), "O'Brien's; DROP TABLE tsydata.affinity_tree -- 1 2 511 1 1 1 0")
        << "Cancel after Save keeps what Save wrote";
    // The quotes are doubled because Members puts the name straight into its SQL.
    EXPECT_EQ(Members("O''Brien''s; DROP TABLE tsydata.affinity_tree --"), "3/1104:0 3/1101:1");
}

TEST_F(LayoutAffinityGroups, CancelDropsWhatWasNotSavedAndOkSaves)
{
    DialogScript dialogs;
    // Both runs use the same database and the same dialog script, and each run registers the New
    // dialog again with its own name. The single check at the end therefore covers both: "Dropped"
    // would be listed before "Kept" had Cancel written it.
    auto addGroupAndClose = [&](const char* name, int button) {
        return Run(
            [&](CLayoutAffinityGrpMgrDlg& dlg) {
                ChooseDrinks(dlg);
                dialogs.OnDialog(2074, [name](CDialog& add) {
                    testsupport::TypeText(add, 2072, name);
                    ClickButton(add, IDOK);
                });
                ClickButton(dlg, 2066);
                ClickButton(dlg, button);
            },
            dialogs);
    };
    EXPECT_EQ(addGroupAndClose("Dropped", IDCANCEL), IDCANCEL);
    EXPECT_EQ(addGroupAndClose("Kept", IDOK), IDOK);
    EXPECT_EQ(Groups(), "Kept 1 2 511 1 1 1 0");
}

TEST_F(LayoutAffinityGroups, TheGroupDialogsRefuseANameTakenAtTheLocationAndLongNames)
{
    AddGroup(7, "Fizzy", 41, 1, 0, {});
    AddGroup(8, "Still", 41, 1, 0, {});
    // This group belongs to Snacks (512) but lies at the chain, where a new group starts by
    // default. It never shows in the list of Drinks, yet its name still counts as taken: the check
    // goes by location, not by merchandise node.
    Execute("INSERT INTO tsydata.affinity_group (aff_name, location_level, location_id, plan_type_id, merch_level,"
            " merch_id) VALUES ('Taken', 1, 1, 1, 2, 512)");
    // One character over the limit of 50, so both name fields must cut it.
    const std::string longName(51, 'x');
    DialogScript dialogs;
    MessageBoxScript boxes;
    // The first box answers the New dialog, the second the rename. The later change from "Fizzy"
    // to "FIZZY" has no box scripted, as it must pass without a question.
    boxes.Expect("Taken Affinity Group already exists.\nEnter a unique group name.", IDOK);
    boxes.Expect("Still Affinity Group already exists.", IDOK);
    Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            ChooseDrinks(dlg);
            dialogs.OnDialog(2074, [&](CDialog& add) {
                testsupport::TypeText(add, 2072, longName);
                CString text;
                add.GetDlgItemText(2072, text);
                EXPECT_EQ(text.GetLength(), 50);
                testsupport::TypeText(add, 2072, "Taken");
                ClickButton(add, IDOK);
                EXPECT_TRUE(::IsWindowVisible(add.m_hWnd)) << "the dialog stays for another name";
                ClickButton(add, IDCANCEL);
            });
            ClickButton(dlg, 2066);
            // The two are Fizzy and Still; "Taken" belongs to another node.
            EXPECT_EQ(dlg.GetGroupsList().GetCount(), 2) << "Cancel adds no group";

            ChooseInList(dlg, 2060, "S-41 High Street: Fizzy");
            dialogs.OnDialog(2080, [&](CDialog& rename) {
                CString text;
                rename.GetDlgItemText(2079, text);
                EXPECT_EQ(testsupport::Str(text), "Fizzy");
                testsupport::TypeText(rename, 2079, longName);
                rename.GetDlgItemText(2079, text);
                EXPECT_EQ(text.GetLength(), 50);
                testsupport::TypeText(rename, 2079, "Still");
                // Still is taken at the same store, so this click is refused and the dialog stays
                // open for the next two names.
                ClickButton(rename, IDOK);
                testsupport::TypeText(rename, 2079, " ");
                EXPECT_FALSE(testsupport::IsEnabled(rename, IDOK));
                testsupport::TypeText(rename, 2079, "FIZZY");
                ClickButton(rename, IDOK);
            });
            ClickButton(dlg, 2067);
            EXPECT_EQ(Entries(dlg.GetGroupsList()),
                      (std::vector<std::string>{"S-41 High Street: FIZZY", "S-41 High Street: Still"}))
                << "a change of letter case needs no check";
            ClickButton(dlg, IDOK);
        },
        dialogs);
    // Read by key: the new spelling has to be in the row the group had from the start.
    EXPECT_EQ(Query("SELECT aff_name FROM tsydata.affinity_group WHERE aff_grp_id = 9007"), "FIZZY");
}

TEST_F(LayoutAffinityGroups, AGroupsNewNameMethodAndColourAreAllWritten)
{
    AddGroup(7, "Fizzy", 41, 1, RGB(0, 0, 255), {1101, 1103});
    DialogScript dialogs;
    Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            ChooseDrinks(dlg);
            ChooseInList(dlg, 2060, "S-41 High Street: Fizzy");
            dialogs.OnDialog(2080, [&](CDialog& rename) {
                testsupport::TypeText(rename, 2079, "Sparkling");
                ClickButton(rename, IDOK);
            });
            ClickButton(dlg, 2067);
            // A method chosen after the rename, before a save, keeps the rename.
            dlg.CheckRadioButton(2063, 2065, 2063);
            // CheckRadioButton only sets the marks and tells the dialog nothing. The click brings
            // the notification that makes the manager take over the new method.
            ClickButton(dlg, 2063);
            EXPECT_TRUE(testsupport::IsEnabled(dlg, 2057)) << "list order lets the user move members";
            EXPECT_TRUE(dlg.GetSelectedList().IsDragDropEnabled());
            MessageBoxScript boxes;
            // The rename and the method are still pending when the colour button is clicked, so
            // the manager asks about them before the colour dialog opens.
            boxes.Expect("Do you wish to save the changes?", IDYES);
            dialogs.OnDialog(0, [](CDialog& colors) { testsupport::ChooseColor(colors, RGB(200, 10, 20)); });
            ClickButton(dlg, 2068);
            EXPECT_EQ(dlg.GetSelectedList().GetTextColor("Juice"), RGB(200, 10, 20));
            ClickButton(dlg, IDOK);
        },
        dialogs);
    // Method 0 is the list order chosen above. The colour is stored as one number, red + 256 *
    // green + 65536 * blue, here 200 + 2560 + 1310720 = 1313480.
    EXPECT_EQ(Groups(), "Sparkling 1 2 511 4 41 0 " + std::to_string(RGB(200, 10, 20)));
    EXPECT_EQ(Members("Sparkling"), "3/1101:0 3/1103:1");
}

TEST_F(LayoutAffinityGroups, MovingAMemberRewritesTheGroupsRowsInTheNewOrder)
{
    // Method 0 lets members be moved from the start. They are listed as Cola, Juice, Water.
    AddGroup(7, "Fizzy", 41, 0, 0, {1101, 1103, 1104});
    DialogScript dialogs;
    Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            ChooseDrinks(dlg);
            ChooseInList(dlg, 2060, "S-41 High Street: Fizzy");
            EXPECT_EQ(dlg.IsDlgButtonChecked(2063), 1u);
            ChooseInList(dlg, 2062, "Water");
            // Two steps up: Cola, Water, Juice and then Water, Cola, Juice. The selection has to
            // travel with Water, otherwise the second click would move another member.
            ClickButton(dlg, 2057);
            ClickButton(dlg, 2057);
            EXPECT_EQ(Entries(dlg.GetSelectedList()), (std::vector<std::string>{"Water", "Cola", "Juice"}));
            EXPECT_EQ(dlg.GetSelectedList().GetCurSel(), 0);
            ClickButton(dlg, 2057);  // the first does not move up
            // Cola goes from the middle to the end, which gives Water, Juice, Cola. The rows
            // checked after Save also show that the extra click up on the first member changed
            // nothing.
            ChooseInList(dlg, 2062, "Cola");
            ClickButton(dlg, 2058);
            ClickButton(dlg, 2070);
            EXPECT_EQ(Members("Fizzy"), "3/1104:0 3/1103:1 3/1101:2");

            // Dragged below the last member, the first one goes to the end.
            CDragDropListBox& members = dlg.GetSelectedList();
            // The drop point lies 4 pixels under the last of the three entries, outside any item.
            // Dropped expects screen coordinates, hence the conversion. Water leaves index 0 and
            // lands at the end: Juice, Cola, Water.
            CRect last;
            members.GetItemRect(2, &last);
            CPoint below(last.left + 10, last.bottom + 4);
            members.ClientToScreen(&below);
            members.Dropped(0, below);
            EXPECT_TRUE(dlg.HasPendingChanges());
            ClickButton(dlg, 2070);
            EXPECT_EQ(Members("Fizzy"), "3/1103:0 3/1101:1 3/1104:2");

            // Removing every member one by one leaves the group without rows.
            for (int i = 0; i < 3; ++i) {
                // Index 0 is chosen again in every round because the remaining members move up
                // after a removal.
                testsupport::ChooseEntry(dlg, 2062, 0);
                ClickButton(dlg, 2055);
            }
            EXPECT_EQ(dlg.GetAvailableList().GetTextColor("Cola"), RGB(255, 0, 0)) << "a removed member is free";
            ClickButton(dlg, IDOK);
        },
        dialogs);
    EXPECT_EQ(Members("Fizzy"), "");
    // The group's own row outlives its last member.
    EXPECT_EQ(Groups(), "Fizzy 1 2 511 4 41 0 0");
}

// A product can be in one group per location. Cola is in Fizzy at the same store and needs the
// user's consent, while Juice is in a group at store 42 and is added without a question.
TEST_F(LayoutAffinityGroups, AMemberOfAnotherGroupAtTheLocationMovesOnlyWhenTheUserAgrees)
{
    AddGroup(7, "Fizzy", 41, 1, 0, {1101, 1102});
    AddGroup(8, "Still", 41, 1, 0, {1104});
    AddGroup(9, "Elsewhere", 42, 1, 0, {1103});
    DialogScript dialogs;
    Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            ChooseDrinks(dlg);
            ChooseInList(dlg, 2060, "S-41 High Street: Still");
            EXPECT_EQ(dlg.GetAvailableList().GetTextColor("Juice"), RGB(255, 0, 0))
                << "a member of a group at another store is free here";
            {
                // The block ends this script before the next one starts, so No and Yes each answer
                // just their own click.
                MessageBoxScript boxes;
                boxes.Expect("'Cola'  is already linked with the Affinity Group 'Fizzy'. Do you want to remove it from"
                             " 'Fizzy' and add it to the current 'Still'?",
                             IDNO);
                ChooseInList(dlg, 2061, "Cola");
                ClickButton(dlg, 2054);
                ASSERT_EQ(boxes.Seen().size(), 1u);
                EXPECT_EQ(boxes.Seen()[0].buttons, static_cast<unsigned>(MB_YESNO));
            }
            EXPECT_EQ(Entries(dlg.GetSelectedList()), (std::vector<std::string>{"Water"}));
            {
                MessageBoxScript boxes;
                boxes.Expect("'Cola'  is already linked", IDYES);
                // No new choice is needed here: after No, Cola is still selected among the
                // candidates.
                ClickButton(dlg, 2054);
            }
            // A name that begins a member's name is another merchandise: it is added too.
            ChooseInList(dlg, 2061, "Juice");
            ClickButton(dlg, 2054);
            ClickButton(dlg, 2054);  // but the same one only once
            EXPECT_EQ(Entries(dlg.GetSelectedList()), (std::vector<std::string>{"Water", "Cola", "Juice"}));
            ClickButton(dlg, IDOK);
        },
        dialogs);
    // Cola leaves Fizzy without the rest being renumbered, so Cola Light keeps sequence 1 and no
    // row has 0.
    EXPECT_EQ(Members("Fizzy"), "3/1102:1");
    EXPECT_EQ(Members("Still"), "3/1104:0 3/1101:1 3/1103:2");
    EXPECT_EQ(Members("Elsewhere"), "3/1103:0");
}

// "Cola" is the beginning of the member "Cola Light". A check for duplicates that matched by
// prefix would take it as already present and refuse it.
TEST_F(LayoutAffinityGroups, ACandidateThatBeginsAMembersNameCanBeAdded)
{
    AddGroup(7, "Fizzy", 41, 1, 0, {1102});
    DialogScript dialogs;
    Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            ChooseDrinks(dlg);
            ChooseInList(dlg, 2060, "S-41 High Street: Fizzy");
            ChooseInList(dlg, 2061, "Cola");
            ClickButton(dlg, 2054);
            EXPECT_EQ(Entries(dlg.GetSelectedList()), (std::vector<std::string>{"Cola Light", "Cola"}));
            ClickButton(dlg, IDOK);
        },
        dialogs);
    EXPECT_EQ(Members("Fizzy"), "3/1102:0 3/1101:1");
}

TEST_F(LayoutAffinityGroups, DeletingAGroupAsksThenSavesAtOnceWithThePendingChanges)
{
    AddGroup(7, "Fizzy", 41, 1, 0, {1101});
    AddGroup(8, "Still", 41, 1, 0, {1104});
    DialogScript dialogs;
    Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            ChooseDrinks(dlg);
            ChooseInList(dlg, 2060, "S-41 High Street: Still");
            ChooseInList(dlg, 2061, "Juice");
            // Leaves a change pending in the very group that is deleted below; the added Juice has
            // to disappear with it.
            ClickButton(dlg, 2054);
            {
                MessageBoxScript boxes;
                boxes.Expect("Are you sure you want to delete the selected Affinity Group?", IDNO);
                ClickButton(dlg, 2053);
            }
            EXPECT_EQ(dlg.GetGroupsList().GetCount(), 2);
            ChooseInList(dlg, 2060, "S-41 High Street: Still");
            MessageBoxScript boxes;
            boxes.Expect("Are you sure", IDYES);
            ClickButton(dlg, 2053);
            // After the deletion the remaining group is chosen by itself, and its members are
            // listed without another click.
            EXPECT_EQ(Entries(dlg.GetGroupsList()), (std::vector<std::string>{"S-41 High Street: Fizzy"}));
            EXPECT_EQ(Entries(dlg.GetSelectedList()), (std::vector<std::string>{"Cola"}));
            EXPECT_EQ(Groups(), "Fizzy 1 2 511 4 41 1 0") << "written before the dialog closes";
            // Counted by key, since Members joins to the group and would be empty even if rows of
            // the deleted group were left behind.
            EXPECT_EQ(Query("SELECT count(*) FROM tsydata.affinity_tree WHERE aff_grp_id = 9008"), "0");
            ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    // Cancel does not bring the deleted group back.
    EXPECT_EQ(Groups(), "Fizzy 1 2 511 4 41 1 0");
}

TEST_F(LayoutAffinityGroups, ChoosingElsewhereWithPendingChangesAsksToSaveThem)
{
    AddGroup(7, "Fizzy", 41, 1, 0, {1101});
    AddGroup(8, "Still", 41, 1, 0, {});
    DialogScript dialogs;
    Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            ChooseDrinks(dlg);
            ChooseInList(dlg, 2060, "S-41 High Street: Fizzy");
            ChooseInList(dlg, 2061, "Juice");
            ClickButton(dlg, 2054);
            {
                // Cancel: back on the group and the node, the change still pending.
                MessageBoxScript boxes;
                // Two questions are expected: one for choosing another group and one for choosing
                // another node. Cancel has to undo both selections.
                boxes.Expect("Do you wish to save the changes?", IDCANCEL).Expect("Do you wish to save", IDCANCEL);
                ChooseInList(dlg, 2060, "S-41 High Street: Still");
                ChooseNode(dlg, {"Grocery", "Snacks"});
            }
            CMerchTreeCtrl& tree = dlg.GetTree();
            EXPECT_EQ(testsupport::Str(tree.GetItemText(tree.GetSelectedItem())), "Drinks");
            CString group;
            dlg.GetGroupsList().GetText(dlg.GetGroupsList().GetCurSel(), group);
            EXPECT_EQ(testsupport::Str(group), "S-41 High Street: Fizzy");
            EXPECT_TRUE(dlg.HasPendingChanges());
            {
                // No: the change is dropped and the lists read again.
                MessageBoxScript boxes;
                boxes.Expect("Do you wish to save the changes?", IDNO);
                ChooseInList(dlg, 2060, "S-41 High Street: Still");
            }
            EXPECT_FALSE(dlg.HasPendingChanges());
            // Going back to Fizzy shows what the database holds: the dropped Juice is gone.
            ChooseInList(dlg, 2060, "S-41 High Street: Fizzy");
            EXPECT_EQ(Entries(dlg.GetSelectedList()), (std::vector<std::string>{"Cola"}));
            ChooseInList(dlg, 2061, "Water");
            ClickButton(dlg, 2054);
            {
                // Yes: saved before the other node is shown.
                MessageBoxScript boxes;
                boxes.Expect("Do you wish to save the changes?", IDYES);
                ChooseNode(dlg, {"Grocery", "Snacks"});
            }
            EXPECT_EQ(Entries(dlg.GetAvailableList()), (std::vector<std::string>{"Crisps"}));
            EXPECT_EQ(dlg.GetGroupsList().GetCount(), 0);
            // Closing with Cancel makes sure that Water in the final rows comes from the Yes above
            // and not from a save on closing.
            ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    // Water takes sequence 1, directly after Cola, because the dropped Juice never reached the
    // table.
    EXPECT_EQ(Members("Fizzy"), "3/1101:0 3/1104:1");
}

TEST_F(LayoutAffinityGroups, ANewGroupStartsAtLevelOneLocationZeroWithoutAChain)
{
    // Stores refer to the chain through lv1loc_id, so they are deleted first.
    Execute("DELETE FROM tsydata.lv4loc; DELETE FROM tsydata.lv1loc");
    DialogScript dialogs;
    Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            ChooseDrinks(dlg);
            dialogs.OnDialog(2074, [&](CDialog& add) {
                testsupport::TypeText(add, 2072, "Fizzy");
                ClickButton(add, IDOK);
            });
            ClickButton(dlg, 2066);
            ClickButton(dlg, IDOK);
        },
        dialogs);
    // SetUp does not restore locations, and later tests in the suite need the chain and both
    // stores, so the rows from kData are put back here, the chain first.
    Execute("INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid, lv1mast_id) VALUES (1, 'LARK', 1);"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv1loc_id) VALUES (41, 'S-41', 41, 1),"
            " (42, 'S-42', 42, 1)");
    // Without a chain to offer, the location is stored as level 1 with id 0.
    EXPECT_EQ(Groups(), "Fizzy 1 2 511 1 0 1 0");
}

TEST_F(LayoutAffinityGroups, ANameTakenBeforeTheSaveIsNotWrittenAndTheUserIsTold)
{
    DialogScript dialogs;
    Run(
        [&](CLayoutAffinityGrpMgrDlg& dlg) {
            ChooseDrinks(dlg);
            dialogs.OnDialog(2074, [&](CDialog& add) {
                testsupport::TypeText(add, 2072, "Fizzy");
                ClickButton(add, IDOK);
            });
            ClickButton(dlg, 2066);
            ChooseInList(dlg, 2061, "Cola");
            ClickButton(dlg, 2054);
            // Another planner saves a group of that name at the location meanwhile.
            Execute("INSERT INTO tsydata.affinity_group (aff_name, location_level, location_id, plan_type_id,"
                    " merch_level, merch_id) VALUES ('Fizzy', 1, 1, 1, 2, 512)");
            // The name was free when the New dialog accepted it, so the check has to be made again
            // while saving. The other group belongs to Snacks but lies at the same chain location,
            // which is enough for a clash.
            MessageBoxScript boxes;
            boxes.Expect("Fizzy Affinity Group already exists.", IDOK);
            ClickButton(dlg, 2070);
            ClickButton(dlg, IDCANCEL);
        },
        dialogs);
    // The other planner's INSERT names neither method nor colour, so 0 and 16777215 are the
    // defaults of the columns.
    EXPECT_EQ(Groups(), "Fizzy 1 2 512 1 1 0 16777215") << "only the other planner's group";
    // Counts the whole table, so Cola would be noticed under any group key.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.affinity_tree"), "0") << "nor its members";
}
