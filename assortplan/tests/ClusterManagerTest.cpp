// The cluster manager and the new cluster dialog on a real database under the offscreen
// platform: clusters and stores listed, stores moved in and removed, clusters added and
// deleted, and what reaches the cluster tables at once, at OK and never after Cancel.
#include "cluster/AddCluster.h"
#include "cluster/Clustman.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;
using testsupport::TypeText;

// Runs the cluster manager and the new cluster dialog modally, with a scripted action doing the
// planner's clicks, and compares the lists on screen with the rows in the cluster tables. The
// action is registered before the dialog opens and has to close it, as control returns to the test
// only then. Checks inside the action therefore show what is written at once, and checks after it
// what OK or Cancel leaves behind. Message boxes and nested dialogs are scripted in the same way,
// before the click that raises them.
const int kClusterBox = 20810;
const int kMoveButton = 20812;
const int kAddClusterButton = 20814;
const int kDeleteClusterButton = 20815;
const int kRemoveStoreButton = 20816;

// The texts of a list box from top to bottom, so a comparison covers the order as well as the
// contents.
std::vector<std::string> Entries(const CListBox& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        entries.emplace_back(text.GetString());
    }
    return entries;
}

// The same for a combo box, which hands out its texts through a different call.
std::vector<std::string> Entries(const CComboBox& box)
{
    std::vector<std::string> entries;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetLBText(i, text);
        entries.emplace_back(text.GetString());
    }
    return entries;
}

// The kinds of a list's entries, in list order.
std::vector<int> Kinds(const CListBox& list)
{
    std::vector<int> kinds;
    // Each entry carries its ClusterStoreItem as item data. Kind 1 is an entry of the store list,
    // 2 a member already in the database and 3 a store moved in but not yet written.
    for (int i = 0; i < list.GetCount(); ++i)
        kinds.push_back(static_cast<const ClusterStoreItem*>(list.GetItemDataPtr(i))->kind);
    return kinds;
}

// Finds an entry by its exact text. A missing one is recorded as a failure here, so a misspelt
// name is reported by name and not only through the -1 that follows.
int IndexOf(const CListBox& list, const char* text)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CString entry;
        list.GetText(i, entry);
        if (entry == text)
            return i;
    }
    ADD_FAILURE() << "no entry " << text;
    return -1;
}

// Selects the entries of the Store Selection List with the texts, as clicks toggle them.
void SelectStores(CClustman& dialog, const std::vector<const char*>& names)
{
    for (const char* name : names)
        dialog.m_storeList.SetSel(IndexOf(dialog.m_storeList, name), TRUE);
}

// The index is the place in the box, not the cluster's id: with the fixture's clusters 0 is BIG
// and 1 is SMALL.
void ChooseCluster(CClustman& dialog, int index) { testsupport::ChooseEntry(dialog, kClusterBox, index); }

// Gives each test the same five stores and two clusters, and has the library's resources
// registered for as long as the test runs, since the dialogs are built from them.
class ClusterManager : public SchemaFixture {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        m_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_resources, m_resources);
        ResetClusters();
    }
    void TearDown() override { AfxRemoveResourceModule(m_resources, m_resources); }

    // Five stores (one of id 0) and two clusters: BIG with North and South, SMALL with East.
    static void ResetClusters()
    {
        // Memberships are deleted before the clusters and stores they refer to, and inserted after
        // them. No store_count is given, so it stays null until the dialog writes one.
        Execute(
            "DELETE FROM tsydata.cluster_store; DELETE FROM tsydata.cluster; DELETE FROM tsydata.lv4loc;"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid) VALUES (0, 'Chain Warehouse'),"
            " (1, 'Store North'), (2, 'Store South'), (3, 'Store East'), (4, 'Store West Retail Park');"
            "INSERT INTO tsydata.cluster (cluster_id, cluster_code, description) VALUES"
            " (10, 'BIG', 'Big Stores'), (20, 'SMALL', 'Small Stores');"
            "INSERT INTO tsydata.cluster_store (cluster_id, lv4loc_id) VALUES (10, 1), (10, 2), (20, 3)");
    }

    // Runs the cluster manager with the action once it has opened; the action ends it.
    static INT_PTR Run(const std::function<void(CClustman&)>& action)
    {
        // The script has to be in place before DoModal, which does not return until the action has
        // clicked a button that ends the dialog.
        DialogScript script;
        script.OnDialog(CClustman::IDD, [&](CDialog& d) { action(dynamic_cast<CClustman&>(d)); });
        CClustman dialog(s_db.get(), nullptr);
        return dialog.DoModal();
    }

    // The stores of a cluster on the database, by store id.
    static std::string Members(long cluster)
    {
        // A cluster without stores would give null from string_agg; coalesce makes it an empty
        // text. BIG starts as "1,2".
        return Query("SELECT coalesce(string_agg(lv4loc_id::text, ',' ORDER BY lv4loc_id), '') FROM tsydata.cluster_store"
                     " WHERE cluster_id = " +
                     std::to_string(cluster));
    }
    static std::string StoreCount(long cluster)
    {
        // The word null keeps a count that was never written apart from a count of 0.
        return Query("SELECT coalesce(store_count::text, 'null') FROM tsydata.cluster WHERE cluster_id = " +
                     std::to_string(cluster));
    }

    HINSTANCE m_resources = nullptr;
};

}  // namespace

TEST_F(ClusterManager, OpensWithEveryClusterAndEveryStoreByNameAndNoClusterChosen)
{
    Run([](CClustman& dialog) {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, "Cluster Manager");
        EXPECT_EQ(Entries(dialog.m_clusterBox), (std::vector<std::string>{"BIG - Big Stores", "SMALL - Small Stores"}));
        // No cluster is chosen on opening, which is why the list of selected stores is empty
        // below.
        EXPECT_EQ(dialog.m_clusterBox.GetCurSel(), CB_ERR);
        // The store of id 0 is not a store to cluster.
        EXPECT_EQ(Entries(dialog.m_storeList),
                  (std::vector<std::string>{"Store East", "Store North", "Store South", "Store West Retail Park"}));
        EXPECT_EQ(Kinds(dialog.m_storeList), (std::vector<int>{1, 1, 1, 1}));
        EXPECT_EQ(dialog.m_selectedList.GetCount(), 0);
        // Both lists scroll to the longest name.
        CClientDC dc(&dialog.m_storeList);
        // The width depends on the font, so the list's own font is selected for measuring, and the
        // old one is put back before the device context goes away.
        CFont* pOld = dc.SelectObject(dialog.m_storeList.GetFont());
        const int width = dc.GetTextExtent(CString("Store West Retail Park")).cx;
        dc.SelectObject(pOld);
        EXPECT_GT(width, 0);
        EXPECT_EQ(dialog.m_storeList.GetHorizontalExtent(), width);
        // The right-hand list has the same extent although it is still empty, so the longest name
        // can be scrolled to as soon as it is moved there.
        EXPECT_EQ(dialog.m_selectedList.GetHorizontalExtent(), width);
        // Chosen only so that the picture shows both lists filled.
        ChooseCluster(dialog, 0);
        testsupport::SaveScreenshot(dialog, "cluster-manager");
        ClickButton(dialog, IDCANCEL);
    });
}

TEST_F(ClusterManager, ChoosingAClusterListsItsStores)
{
    Run([](CClustman& dialog) {
        ChooseCluster(dialog, 1);
        EXPECT_EQ(Entries(dialog.m_selectedList), (std::vector<std::string>{"Store East"}));
        // The second choice must replace the entries of the first and not add to them.
        ChooseCluster(dialog, 0);
        EXPECT_EQ(Entries(dialog.m_selectedList), (std::vector<std::string>{"Store North", "Store South"}));
        EXPECT_EQ(Kinds(dialog.m_selectedList), (std::vector<int>{2, 2}));
        ClickButton(dialog, IDCANCEL);
    });
}

TEST_F(ClusterManager, MovedStoresAreWrittenAtOkWithTheStoreCountAndNeverAfterCancel)
{
    // A store already listed is not moved again; the selection is cleared after the move.
    Run([](CClustman& dialog) {
        ChooseCluster(dialog, 0);
        // North is a member of BIG already, so of the three only West and East are new.
        SelectStores(dialog, {"Store North", "Store West Retail Park", "Store East"});
        ClickButton(dialog, kMoveButton);
        EXPECT_EQ(Entries(dialog.m_selectedList),
                  (std::vector<std::string>{"Store East", "Store North", "Store South", "Store West Retail Park"}));
        // In the order of the names: East and West are waiting to be written, North and South were
        // there before.
        EXPECT_EQ(Kinds(dialog.m_selectedList), (std::vector<int>{3, 2, 2, 3}));
        EXPECT_EQ(dialog.m_bMoved, 1);
        // A cleared selection keeps a second click from moving the same stores again.
        EXPECT_EQ(dialog.m_storeList.GetSelCount(), 0);
        ClickButton(dialog, IDCANCEL);
    });
    // Cancel has dropped both moved stores, and the count was not touched either.
    EXPECT_EQ(Members(10), "1,2");
    EXPECT_EQ(StoreCount(10), "null");

    // A new dialog on the unchanged tables, this time closed with OK.
    const INT_PTR result = Run([](CClustman& dialog) {
        ChooseCluster(dialog, 0);
        SelectStores(dialog, {"Store West Retail Park", "Store East"});
        ClickButton(dialog, kMoveButton);
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The two members from before, plus East (3) and West (4), which also makes the count 4.
    EXPECT_EQ(Members(10), "1,2,3,4");
    EXPECT_EQ(StoreCount(10), "4");
    EXPECT_EQ(Members(20), "3") << "the other cluster keeps its stores";
}

TEST_F(ClusterManager, MovingOnlyStoresAlreadyListedSetsNoMovedFlagAndOkStillWritesTheCount)
{
    Run([](CClustman& dialog) {
        ChooseCluster(dialog, 1);
        // East is the only store of SMALL, so the move has nothing to add.
        SelectStores(dialog, {"Store East"});
        ClickButton(dialog, kMoveButton);
        EXPECT_EQ(Kinds(dialog.m_selectedList), (std::vector<int>{2}));
        EXPECT_EQ(dialog.m_bMoved, 0);
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(Members(20), "3");
    // OK counts the chosen cluster's stores even if none were moved. BIG was not chosen and keeps
    // its null.
    EXPECT_EQ(StoreCount(20), "1");
    EXPECT_EQ(StoreCount(10), "null");
}

// The question on a cluster change names the cluster the stores were moved into; Yes writes
// them to it at once, No drops them and lists the newly chosen cluster, so a later OK gives
// nothing of the first cluster's to the second.
TEST_F(ClusterManager, ChangingTheClusterAsksWhetherTheMovedStoresJoinTheClusterTheyWereMovedInto)
{
    // One answer to the question, with the members each cluster has to have afterwards.
    struct Case {
        int answer;
        std::string big;
        std::string small;
    };
    for (const Case& c : {Case{IDYES, "1,2,4", "3"}, Case{IDNO, "1,2", "3"}}) {
        SCOPED_TRACE(c.answer == IDYES ? "Yes" : "No");
        // Both answers start from the same tables; otherwise the store written after Yes would
        // still be there for No.
        ResetClusters();
        Run([&](CClustman& dialog) {
            ChooseCluster(dialog, 0);
            SelectStores(dialog, {"Store West Retail Park"});
            ClickButton(dialog, kMoveButton);
            {
                MessageBoxScript boxes;
                boxes.Expect("Do you want to add the moved stores to the Cluster  BIG - Big Stores", c.answer);
                // The question comes up during this call, so the box is scripted just before it.
                ChooseCluster(dialog, 1);
            }
            // Read while the dialog is still open, so OK cannot have been what wrote it.
            EXPECT_EQ(Members(10), c.big) << "written at once";
            EXPECT_EQ(dialog.m_bMoved, 0);
            EXPECT_EQ(Entries(dialog.m_selectedList), (std::vector<std::string>{"Store East"}));
            // OK now applies to SMALL, the cluster on screen, and must not give it the West store.
            ClickButton(dialog, IDOK);
        });
        EXPECT_EQ(Members(10), c.big);
        EXPECT_EQ(Members(20), c.small);
        EXPECT_EQ(StoreCount(20), "1");
    }
}

TEST_F(ClusterManager, AMovedStoreRemovedBeforeTheChangeStillAsksAndYesWritesNothing)
{
    Run([](CClustman& dialog) {
        ChooseCluster(dialog, 0);
        SelectStores(dialog, {"Store East"});
        ClickButton(dialog, kMoveButton);
        {
            MessageBoxScript boxes;
            boxes.Expect("Do you want to remove the store Store East", IDYES);
            // East is only waiting to be written at this point, so removing it takes it off the
            // list and has no row to delete.
            dialog.m_selectedList.SetCurSel(IndexOf(dialog.m_selectedList, "Store East"));
            ClickButton(dialog, kRemoveStoreButton);
        }
        EXPECT_EQ(Entries(dialog.m_selectedList), (std::vector<std::string>{"Store North", "Store South"}));
        MessageBoxScript boxes;
        // Taking the store off the list does not reset the moved flag, so the question still
        // comes. Yes then finds no waiting store to write.
        boxes.Expect("Do you want to add the moved stores", IDYES);
        ChooseCluster(dialog, 1);
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(Members(10), "1,2");
}

TEST_F(ClusterManager, RemovingAStoredMemberDeletesItsRowAtOnceAfterTheQuestion)
{
    Run([](CClustman& dialog) {
        {
            MessageBoxScript boxes;
            boxes.Expect("Cannot delete.Store not selected", IDOK);
            // Nothing is selected yet, so the click gives a message and not the question.
            ClickButton(dialog, kRemoveStoreButton);
        }
        ChooseCluster(dialog, 0);
        dialog.m_selectedList.SetCurSel(IndexOf(dialog.m_selectedList, "Store South"));
        {
            MessageBoxScript boxes;
            boxes.Expect("Do you want to remove the store Store South", IDNO);
            ClickButton(dialog, kRemoveStoreButton);
        }
        // After No the member must still be in the table.
        EXPECT_EQ(Members(10), "1,2");
        {
            MessageBoxScript boxes;
            boxes.Expect("Do you want to remove the store Store South", IDYES);
            ClickButton(dialog, kRemoveStoreButton);
        }
        EXPECT_EQ(Members(10), "1") << "deleted at once";
        EXPECT_EQ(Entries(dialog.m_selectedList), (std::vector<std::string>{"Store North"}));
        ClickButton(dialog, IDCANCEL);
    });
    // Cancel does not bring the store back: a removal is final once the question has been answered
    // with Yes.
    EXPECT_EQ(Members(10), "1");
    EXPECT_EQ(StoreCount(10), "null") << "the count waits for OK";
}

TEST_F(ClusterManager, AddClusterRefusesAUsedIdAsksAgainAndAppendsTheNewClusterUnselected)
{
    Run([](CClustman& dialog) {
        ChooseCluster(dialog, 1);
        // The two dialogs are answered in the order in which they are registered. Both must be
        // scripted before the click, which returns only when the adding is over.
        DialogScript dialogs;
        MessageBoxScript boxes;
        boxes.Expect("Cluster id already exists.", IDOK);
        dialogs.OnDialog(assortplan::AddCluster::IDD, [](CDialog& d) {
            // This id is taken by the fixture's first cluster, so OK leads to the message and to a
            // second dialog.
            TypeText(d, 20736, "BIG");
            TypeText(d, 20737, "Another big one");
            ClickButton(d, IDOK);
        });
        dialogs.OnDialog(assortplan::AddCluster::IDD, [](CDialog& d) {
            CString id, description;
            d.GetDlgItemText(20736, id);
            d.GetDlgItemText(20737, description);
            EXPECT_EQ(id, "") << "a fresh dialog";
            EXPECT_EQ(description, "");
            TypeText(d, 20736, "MEDIUM");
            TypeText(d, 20737, "Medium Stores");
            ClickButton(d, IDOK);
        });
        ClickButton(dialog, kAddClusterButton);
        // The new entry is sorted in between the others and shows the id alone, without the
        // description the others have.
        EXPECT_EQ(Entries(dialog.m_clusterBox),
                  (std::vector<std::string>{"BIG - Big Stores", "MEDIUM", "SMALL - Small Stores"}));
        CString chosen;
        // Comparing the text matters here: the new entry pushes SMALL from index 1 to 2, and the
        // selection has to go with it.
        dialog.m_clusterBox.GetLBText(dialog.m_clusterBox.GetCurSel(), chosen);
        EXPECT_EQ(chosen, "SMALL - Small Stores") << "the selection does not change";
        ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.cluster WHERE cluster_code = 'BIG'"), "1");
    // The new cluster_id must lie above 20, the highest one in use. Its count stays null because
    // OK writes that of the chosen cluster, which is SMALL.
    EXPECT_EQ(Query("SELECT description || ' ' || coalesce(store_count::text, 'null') || ' ' || (cluster_id > 20)::text"
                    " FROM tsydata.cluster WHERE cluster_code = 'MEDIUM'"),
              "Medium Stores null true");
}

// Typed texts reach the statements as values: a quote is part of the id, not of the SQL.
TEST_F(ClusterManager, AnIdWithQuotesIsStoredAsTypedAndFoundAgain)
{
    const char* id = "O'Neil's";
    // Pasted into a statement, this text would end the list of values early and empty the table.
    // As a value it is only an odd description.
    const char* description = "x'); DELETE FROM tsydata.cluster; --";
    Run([&](CClustman& dialog) {
        DialogScript dialogs;
        MessageBoxScript boxes;
        dialogs.OnDialog(assortplan::AddCluster::IDD, [&](CDialog& d) {
            TypeText(d, 20736, id);
            TypeText(d, 20737, description);
            ClickButton(d, IDOK);
        });
        ClickButton(dialog, kAddClusterButton);
        // Entering the same id again shows that the check for used ids also copes with the quotes.
        boxes.Expect("Cluster id already exists.", IDOK);
        dialogs.OnDialog(assortplan::AddCluster::IDD, [&](CDialog& d) {
            TypeText(d, 20736, id);
            ClickButton(d, IDOK);
        });
        // The refusal brings up one more dialog, which has to be cancelled to end the adding.
        dialogs.OnDialog(assortplan::AddCluster::IDD, [](CDialog& d) { ClickButton(d, IDCANCEL); });
        ClickButton(dialog, kAddClusterButton);
        ClickButton(dialog, IDCANCEL);
    });
    // The two clusters of the fixture and the new one: the description has deleted nothing.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.cluster"), "3");
    // Inside an SQL literal each quote is written twice, so this looks for the id exactly as it
    // was typed.
    EXPECT_EQ(Query("SELECT description FROM tsydata.cluster WHERE cluster_code = 'O''Neil''s'"), description);
}

TEST_F(ClusterManager, CancelledAddClusterWritesNothing)
{
    Run([](CClustman& dialog) {
        DialogScript dialogs;
        dialogs.OnDialog(assortplan::AddCluster::IDD, [](CDialog& d) {
            // An id is typed first, so that Cancel has something to throw away.
            TypeText(d, 20736, "LOST");
            ClickButton(d, IDCANCEL);
        });
        ClickButton(dialog, kAddClusterButton);
        EXPECT_EQ(dialog.m_clusterBox.GetCount(), 2);
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.cluster"), "2");
}

TEST_F(ClusterManager, DeleteClusterRemovesItsStoresAndItsRowWithoutAQuestion)
{
    Run([](CClustman& dialog) {
        {
            MessageBoxScript boxes;
            boxes.Expect("Cannot delete .Invalid cluster selected", IDOK);
            // Without a chosen cluster there is only a message, and both clusters stay.
            ClickButton(dialog, kDeleteClusterButton);
        }
        ChooseCluster(dialog, 0);
        ClickButton(dialog, kDeleteClusterButton);
        EXPECT_EQ(Entries(dialog.m_clusterBox), (std::vector<std::string>{"SMALL - Small Stores"}));
        // The choice goes with the deleted cluster and does not pass to the one that is left.
        EXPECT_EQ(dialog.m_clusterBox.GetCurSel(), CB_ERR);
        EXPECT_EQ(dialog.m_selectedList.GetCount(), 0);
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.cluster WHERE cluster_id = 10"), "0") << "deleted at once";
        ClickButton(dialog, IDCANCEL);
    });
    // The memberships are gone as well as the cluster, although the dialog was cancelled.
    EXPECT_EQ(Members(10), "");
    EXPECT_EQ(Members(20), "3");
}

TEST_F(ClusterManager, WithoutClustersMovingOnlySaysNoClusterIsChosen)
{
    // Memberships go before clusters again; the stores stay, so there is still something to
    // select.
    Execute("DELETE FROM tsydata.cluster_store; DELETE FROM tsydata.cluster");
    Run([](CClustman& dialog) {
        EXPECT_EQ(dialog.m_clusterBox.GetCount(), 0);
        SelectStores(dialog, {"Store East"});
        MessageBoxScript boxes;
        boxes.Expect("Invalid Cluster Selected", IDOK);
        ClickButton(dialog, kMoveButton);
        EXPECT_EQ(dialog.m_selectedList.GetCount(), 0);
        // A refused move must not set the flag, or a later change of cluster would ask about
        // stores that were never moved.
        EXPECT_EQ(dialog.m_bMoved, 0);
        ClickButton(dialog, IDCANCEL);
    });
}

// A write that fails is shown with the driver's text and OK leaves the dialog open, so the
// planner is not told the stores were saved.
TEST_F(ClusterManager, AFailedWriteAtOkIsShownAndKeepsTheDialogOpen)
{
    Run([this](CClustman& dialog) {
        ChooseCluster(dialog, 0);
        SelectStores(dialog, {"Store East"});
        ClickButton(dialog, kMoveButton);
        // Another planner adds the same store meanwhile.
        Execute("INSERT INTO tsydata.cluster_store (cluster_id, lv4loc_id) VALUES (10, 3)");
        {
            MessageBoxScript boxes;
            // Part of PostgreSQL's own message for a second row with the same key, here cluster 10
            // and store 3.
            boxes.Expect("duplicate key", IDOK);
            ClickButton(dialog, IDOK);
        }
        EXPECT_TRUE(dialog.IsWindowVisible()) << "still open";
        // OK did not close the dialog, so the action has to end it another way.
        ClickButton(dialog, IDCANCEL);
    });
    // The failed insert also kept the store count from being written.
    EXPECT_EQ(StoreCount(10), "null");
}

TEST_F(ClusterManager, ACursorThatFailsShowsTheDriversTextAndListsNothing)
{
    // The stores are still listed on opening, but every read of a cluster's members now fails.
    Execute("ALTER TABLE tsydata.cluster_store RENAME TO cluster_store_gone");
    Run([](CClustman& dialog) {
        MessageBoxScript boxes;
        // The name of the table the query could not find is part of the driver's text.
        boxes.Expect("cluster_store", IDOK);
        ChooseCluster(dialog, 0);
        EXPECT_EQ(dialog.m_selectedList.GetCount(), 0);
        ClickButton(dialog, IDCANCEL);
    });
    // The name is put back for the tests that follow, whose setup deletes from this table.
    Execute("ALTER TABLE tsydata.cluster_store_gone RENAME TO cluster_store");
}

namespace {

// Tests the new cluster dialog on its own and without a database, so only its input rules and the
// values it hands back are covered.
class NewCluster : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        m_resources = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_resources, m_resources);
    }
    void TearDown() override { AfxRemoveResourceModule(m_resources, m_resources); }

    // Runs the dialog of the mode with the action; the dialog's result.
    static INT_PTR Run(assortplan::AddCluster& dialog, const std::function<void(CDialog&)>& action)
    {
        // The caller owns the dialog and can read its members after it has closed.
        DialogScript script;
        script.OnDialog(assortplan::AddCluster::IDD, action);
        return dialog.DoModal();
    }

    HINSTANCE m_resources = nullptr;
};

}  // namespace

TEST_F(NewCluster, PlainModeHidesTheWorksheetChoiceAndRefusesOnlyAnEmptyId)
{
    // Mode 0 is the plain form the cluster manager's button is about; mode 1 adds the choice of
    // worksheet.
    assortplan::AddCluster dialog(0, nullptr);
    const INT_PTR result = Run(dialog, [](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "New Cluster");
        // The controls exist in both modes and are merely hidden here, so looking them up gives a
        // window.
        for (int id : {1024, 1025, 1026, 1027})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowVisible()) << id;
        {
            MessageBoxScript boxes;
            boxes.Expect("Cluster UserId must have atleast one character", IDOK);
            ClickButton(d, IDOK);
        }
        // A refused id leaves the dialog open, so the same action can go on and correct it.
        EXPECT_TRUE(d.IsWindowVisible());
        // Blanks are an id; the description may stay empty.
        TypeText(d, 20736, "   ");
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The blanks come back untrimmed.
    EXPECT_EQ(dialog.m_strClusterId, "   ");
    EXPECT_EQ(dialog.m_strDescription, "");
    // The hidden choice still has its starting value, 1, which is Now.
    EXPECT_EQ(dialog.m_nWorksheet, 1);
}

TEST_F(NewCluster, TheIdTakesTwentyCharactersAndTheDescription255)
{
    assortplan::AddCluster dialog(0, nullptr);
    Run(dialog, [](CDialog& d) {
        // Twenty-one letters, A to U. The id ends at T, the twentieth.
        TypeText(d, 20736, "ABCDEFGHIJKLMNOPQRSTU");
        // One character more than fits, so exactly the last one is lost.
        TypeText(d, 20737, std::string(256, 'd'));
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(dialog.m_strClusterId, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(dialog.m_strDescription.GetLength(), 255);
}

TEST_F(NewCluster, WorksheetModeReturnsTheChosenWorksheet)
{
    struct Case {
        int button;  // 0: leave Now
        int worksheet;
    };
    // Now gives 1 without a click, button 1025 gives 2 and button 1026 gives 0, so the values do
    // not follow the order of the ids.
    for (const Case& c : {Case{0, 1}, Case{1025, 2}, Case{1026, 0}}) {
        SCOPED_TRACE(c.button);
        // A new dialog for each case, as a choice left over from the last one would hide a wrong
        // starting value.
        assortplan::AddCluster dialog(1, nullptr);
        Run(dialog, [&](CDialog& d) {
            EXPECT_TRUE(d.GetDlgItem(1027)->IsWindowVisible());
            EXPECT_EQ(dialog.m_btnNow.GetCheck(), BST_CHECKED);
            if (c.button)
                ClickButton(d, c.button);
            TypeText(d, 20736, "C1");
            // One picture is enough, taken with the id typed and the second choice made.
            if (c.button == 1025)
                testsupport::SaveScreenshot(d, "new-cluster");
            ClickButton(d, IDOK);
        });
        EXPECT_EQ(dialog.m_nWorksheet, c.worksheet);
    }
}
