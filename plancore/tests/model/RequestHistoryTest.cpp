// Change requests reaching cells and the database, their undo and redo through the document's
// history in real layout and grid views, and saving the document's cubes in one transaction.
#include "RivletFixture.h"

#include "CommandHistory.h"
#include "Cube.h"
#include "CubeCell.h"
#include "PlanRootCell.h"
#include "PlanmodelModule.h"
#include "Request.h"
#include "RequestItem.h"
#include "TrackCell.h"
#include "FactCell.h"
#include "FixtureAssembly.h"
#include "AddCell.h"
#include "IndexItems.h"
#include "SqlTrace.h"
#include "ModelServices.h"

#include "shell/GlobalDoc.h"

#include "Layout.h"
#include "LEGridView.h"
#include "CfgSet.h"
#include "DrillPlane.h"
#include "StoreDirView.h"

#include "EntityBits.h"

#include "DV.h"
#include "Data.h"
#include "IdGen.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "Preference.h"

#include "DialogHooks.h"
#include "QtApp.h"

#include "GXInit.h"

#include "afxext.h"

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Store 4001 with aisle 6001, section 9001 and its fixtures 8101 and 8102.
const char* const kRequestHistoryRows =
    "INSERT INTO tsydata.lv1mast (lv1mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv4mast (lv4mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv5mast (lv5mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv6mast (lv6mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (1, 'Dairy');"
    "INSERT INTO tsydata.lv8mast (lv8mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1mast_id) VALUES (1001, 1);"
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id) VALUES (4001, 'S1', 1);"
    "INSERT INTO tsydata.lv5loc (lv5loc_id, lv4loc_id, lv5loc_userid, lv5mast_id) VALUES (5001, 4001, 'D1', 1);"
    "INSERT INTO tsydata.lv6loc (lv6loc_id, lv5loc_id, lv4loc_id, lv6loc_userid, lv6mast_id) VALUES"
    "  (6001, 5001, 4001, 'A1', 1);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv4loc_id, lv5loc_id, lv6loc_id, lv7mast_id) VALUES"
    "  (9001, 'SEC1', 4001, 5001, 6001, 1);"
    "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, userid, lv8mast_id) VALUES (8101, 9001, 'F1', 1),"
    "  (8102, 9001, 'F2', 1);";

// Wraps a literal as a text value, the form in which requests and cells take it.
CDV Text(const char* text)
{
    CDV value(DV_TEXT);
    value.SetString(text);
    return value;
}

// A layout view or layout editor grid whose frame made it show a root at a level.
template <typename View>
class Shown : public View {
public:
    // Puts the view in the state a frame would have given it by writing the view's own members. It
    // can be called again on the same view, which is how a test moves to another root or level
    // after a command was recorded.
    void Show(HL_TYPE level, CCubeCell* pRoot)
    {
        auto* pStep = new CDrillPlane;
        pStep->m_pCell = pRoot;
        pStep->m_Level = level;
        // The two views keep this state in members of different names, so the branch has to be
        // chosen at compile time: the other one would not compile for this view. The members are
        // reached through this because the base class depends on the template parameter.
        if constexpr (std::is_same_v<View, CLayout>) {
            // The layout view keeps its level, root and drill steps itself.
            this->m_nCurrentLevel = level;
            this->m_pRootCell = pRoot;
            // The array holds plain pointers and RemoveAll does not free what they point at, so
            // the old steps are deleted first. The new step then belongs to the view.
            for (INT_PTR i = 0; i < this->m_DrillPlanes.GetSize(); ++i)
                delete this->m_DrillPlanes[i];
            this->m_DrillPlanes.RemoveAll();
            this->m_DrillPlanes.Add(pStep);
        } else {
            // The layout editor shows the level of its top drill step under the step's cell.
            this->m_nLevel = level;
            this->m_pRootCell = pRoot;
            for (INT_PTR i = 0; i < this->m_DrillPlaneArray.GetSize(); ++i)
                delete this->m_DrillPlaneArray[i];
            this->m_DrillPlaneArray.RemoveAll();
            this->m_DrillPlaneArray.Add(pStep);
        }
    }
};
using ShownLayout = Shown<CLayout>;
// The layout editor is made only with a grid set; the test database has none to give.
class CHistoryLayoutEditor : public CLEGridView {
protected:
    // A new set, its one reference the view's, which the view drops as it does the
    // configuration manager's.
    CGridSet* ReadEditorGridSet() override { return new CGridSet(1, "Layout Editor", 1); }
};
using ShownGrid = Shown<CHistoryLayoutEditor>;

// Shared base of the suites below: a document over the rows above, helpers to change and read a
// fixture, and a main frame made on demand. A test that expects a CUserCommand in the history must
// call ActiveView first, because the command records the active view when it is constructed and
// stays outside the history when there is no main window.
class RequestsAndHistory : public RivletFixture {
protected:
    // Runs once for each test suite, the derived ones included, before its first test; what a
    // single test needs is set up in SetUp.
    static void SetUpTestSuite()
    {
        testsupport::QtApp();
        GXInit();
        ASSERT_NE(__InitPlanmodelDll(), nullptr);
    }
    // The rows must be in the database before the document opens on them.
    void SetUp() override
    {
        OpenApp(kRequestHistoryRows);
        ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
        m_userId = Field("TSYDATA.LV8LOC", "userid");
    }
    // The views go first because they hold plain pointers to cells of the document, then the
    // document's contents, and the application and database of the base fixture last.
    void TearDown() override
    {
        CloseViews();
        m_doc.DeleteContents();
        RivletFixture::TearDown();
    }

    // Finds a fixture cell by its key. The document hands out const cells, while requests and
    // links in the tests change them, hence the cast. The result is null when there is no such
    // fixture, so tests check it before use.
    CCubeCell* Fixture(long id)
    {
        return const_cast<CCubeCell*>(m_doc.GetCell(HL_FIXTURE, ENTITY_LOCATION, std::to_string(id).c_str(), 1));
    }
    // Asks the database directly and not the document, so it shows a change only after a save has
    // written it.
    std::string Stored(long id) const
    {
        return testsupport::SchemaDatabase().QueryValue("SELECT userid FROM tsydata.lv8loc WHERE lv8loc_id = " +
                                                        std::to_string(id));
    }
    std::string Shown(const CCubeCell* pCell) const
    {
        CDV value;
        return pCell->GetValue(m_userId, &value) ? std::string(value.GetString().GetString()) : std::string("<none>");
    }
    // Changes the fixture's user id through a request of the command (none: no undo record).
    int Rename(CCubeCell* pCell, const char* text, CUserCommand* pCommand = nullptr)
    {
        CRequest request(&m_doc);
        const int item = request.AppendChangeItem(pCell);
        CDV value = Text(text);
        request.SetNewValue(item, m_userId, &value);
        if (!pCommand)
            return m_doc.RequestApply(request);
        // The unit is handed over with the call: RequestApply puts it under the command or, when
        // the request is refused, destroys it. The caller keeps no pointer to it.
        return m_doc.RequestApply(request, new CUnitCommandItem("Rename", pCommand));
    }

    // A main frame whose active view is the given one, showing the root at the level.
    template <typename View>
    View* ActiveView(HL_TYPE level, CCubeCell* pRoot)
    {
        // The frame is made by the first call and used again by later ones in the same test, so a
        // second view becomes the active one while the first still exists beside it.
        if (!m_pMain) {
            m_pMain = new CFrameWnd;
            EXPECT_TRUE(m_pMain->Create(nullptr, "Space Planner"));
            AfxGetApp()->m_pMainWnd = m_pMain;
        }
        auto* pView = new View;
        EXPECT_TRUE(pView->Create(nullptr, "View", WS_CHILD, CRect(0, 0, 10, 10), m_pMain, AFX_IDW_PANE_FIRST, nullptr));
        // The store directory view has no Show; for it the level and the root are ignored.
        if constexpr (!std::is_same_v<View, CStoreDirView>)
            pView->Show(level, pRoot);
        // This is the step that counts for commands: a CUserCommand takes its view type and
        // context from the active view.
        m_pMain->SetActiveView(pView);
        return pView;
    }
    // Can be called with no frame, so a test may close its views early and TearDown calls it again
    // without effect.
    void CloseViews()
    {
        if (!m_pMain)
            return;
        // The active view is cleared before the window goes, and the application's main window
        // pointer after it, so that neither keeps pointing at a destroyed object. There is no
        // delete: an MFC frame window frees itself, and its child views, when it is destroyed.
        m_pMain->SetActiveView(nullptr);
        m_pMain->DestroyWindow();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain = nullptr;
    }

    CGlobalDoc m_doc;
    WORD m_userId = 0;
    CFrameWnd* m_pMain = nullptr;
};

TEST_F(RequestsAndHistory, ChangeReachesTheCellAndMarksTheDocumentModified)
{
    CCubeCell* pFixture = Fixture(8101);
    ASSERT_NE(pFixture, nullptr);
    // RequestApply gives 1 for success. The change is then in the cell and in the document's
    // modified flag, but not yet in the database.
    ASSERT_EQ(Rename(pFixture, "F1-new"), 1);
    EXPECT_EQ(Shown(pFixture), "F1-new");
    EXPECT_EQ(pFixture->GetCellState(), CELL_CHANGED);
    EXPECT_TRUE(m_doc.IsModified());
}

// Three items of different kinds are put in one request that is never applied, so types and copies
// can be checked without touching the document. Indexes follow the order of appending: change 0,
// delete 1, mirror 2.
TEST_F(RequestsAndHistory, ItemTypesCopiesAndInverses)
{
    CCubeCell* pFixture = Fixture(8101);
    ASSERT_NE(pFixture, nullptr);
    CRequest request(&m_doc);
    EXPECT_EQ(request.IsApproved(), 1);
    const int change = request.AppendChangeItem(pFixture);
    const int remove = request.AppendDeleteItem(pFixture);
    const int mirror = request.AppendMirrorItem(pFixture);
    EXPECT_EQ(request.GetType(change), REQITEM_CHANGE);
    EXPECT_EQ(request.GetType(remove), REQITEM_DELETE);
    EXPECT_EQ(request.GetType(mirror), REQITEM_MIRROR);
    try {
        request.GetType(3);
        ADD_FAILURE() << "an item past the end gave a type";
    } catch (CInvalidArgException* e) {
        // MFC exceptions are thrown as pointers, and the handler has to release them with Delete.
        e->Delete();
    }

    // Copy(1) gives the item that undoes this one and Copy(0) another of the same kind. A delete
    // turns into a restore, while a change and a mirror are undone by an item of their own class.
    const struct {
        int item, inverse;
        const char* copyClass;
    } cases[] = {
        {remove, 1, "CRestoreReqItem"}, {remove, 0, "CDelReqItem"}, {mirror, 1, "CMirrorReqItem"},
        {change, 1, "CChangeReqItem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copyClass);
        CRequestItem* pCopy = request.GetItem(c.item)->Copy(c.inverse);
        ASSERT_NE(pCopy, nullptr);
        EXPECT_STREQ(pCopy->GetRuntimeClass()->m_lpszClassName, c.copyClass);
        EXPECT_EQ(pCopy->GetOldCell(), pFixture);
        // The inverse of the inverse must still refer to the same cell, or an undo followed by a
        // redo would act on another one.
        CRequestItem* pBack = pCopy->Copy(1);
        EXPECT_EQ(pBack->GetOldCell(), pFixture);
        delete pBack;
        delete pCopy;
    }
    // A mirror does nothing in memory and fails in the database.
    EXPECT_EQ(request.GetItem(mirror)->ApplyToMemory(), 1);
    EXPECT_EQ(request.GetItem(mirror)->ApplyToDatabase(), 0);
}

TEST_F(RequestsAndHistory, DeleteTakesTheCellAndItsInverseBringsItBack)
{
    CCubeCell* pFixture = Fixture(8102);
    ASSERT_NE(pFixture, nullptr);
    CRequest request(&m_doc);
    request.AppendDeleteItem(pFixture);
    // The inverse is taken before the request is applied and is owned by the test, so it does not
    // depend on what becomes of the request's items.
    std::unique_ptr<CRequestItem> restore(request.GetItem(0)->Copy(1));
    ASSERT_EQ(m_doc.RequestApply(request), 1);
    EXPECT_EQ(pFixture->GetCellState(), CELL_DELETED);
    ASSERT_EQ(restore->ApplyToMemory(), 1);
    // A restore gives back the state from before the delete. This fixture was unchanged; a cell
    // that was new before its delete becomes new again, as the tests of added fixtures show.
    EXPECT_EQ(pFixture->GetCellState(), CELL_UNCHANGED);
}

TEST_F(RequestsAndHistory, AFailingItemLeavesCellsAsBefore)
{
    CCubeCell* pFirst = Fixture(8101);
    CCubeCell* pSecond = Fixture(8102);
    ASSERT_TRUE(pFirst && pSecond);
    // A cell of a level the document has no cube of: its change cannot apply.
    CPlanRootCell stray(ENTITY_SUBASSORTMENT, static_cast<HL_TYPE>(23));
    // Gives the first fixture a known user id in memory, so that the check after the failure can
    // tell the old value from the one the request tried to set.
    ASSERT_EQ(Rename(pFirst, "F1"), 1);
    // Cleared so that the modified flag checked at the end speaks of the failing request alone,
    // and not of the rename just made.
    m_doc.SetModifiedFlag(FALSE);
    CRequest request(&m_doc);
    request.m_nType = 1;
    // Item 0 is the one that fails, 1 the delete, 2 the good change. Since changes run from the
    // last, item 2 has already altered the first fixture when item 0 fails, and has to be taken
    // back: the user id must be F1 and not "changed".
    request.AppendChangeItem(&stray);
    request.AppendDeleteItem(pSecond);
    const int change = request.AppendChangeItem(pFirst);
    CDV value = Text("changed");
    request.SetNewValue(change, m_userId, &value);
    // Changes apply from the last: the first fixture's change, then the stray one fails.
    EXPECT_EQ(m_doc.RequestApply(request), 0);
    EXPECT_EQ(Shown(pFirst), "F1");
    EXPECT_EQ(pSecond->GetCellState(), CELL_UNCHANGED);
    EXPECT_FALSE(m_doc.IsModified());
    // The items stay in the request.
    EXPECT_EQ(request.GetCount(), 3);
}

// The undo position counts the commands undone so far: 2 after two undos, 1 after the redo that
// follows, 0 after a new command. Undo and redo return 0 when there is nothing left in their
// direction.
TEST_F(RequestsAndHistory, UndoAndRedoFollowTheUndoPosition)
{
    CCubeCell* pFixture = Fixture(8101);
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ASSERT_TRUE(pFixture && pSection);
    ActiveView<ShownLayout>(HL_FIXTURE, pSection);
    CCommandHistory* pHistory = m_doc.GetHistory();

    for (const char* text : {"A", "B", "C"}) {
        // The constructor itself enters the command in the document's history, before any unit is
        // attached to it, and from then on the history holds it; the test does not delete it.
        auto* pCommand = new CUserCommand("Rename", &m_doc);
        ASSERT_TRUE(pCommand->IsInHistory());
        ASSERT_EQ(Rename(pFixture, text, pCommand), 1);
    }
    ASSERT_EQ(pHistory->GetCount(), 3);
    EXPECT_EQ(pHistory->RedoCommand(), 0);
    ASSERT_EQ(pHistory->UndoCommand(), 1);
    EXPECT_EQ(Shown(pFixture), "B");
    ASSERT_EQ(pHistory->UndoCommand(), 1);
    EXPECT_EQ(Shown(pFixture), "A");
    EXPECT_EQ(pHistory->GetUndoPosition(), 2);
    ASSERT_EQ(pHistory->RedoCommand(), 1);
    EXPECT_EQ(Shown(pFixture), "B");
    EXPECT_EQ(pHistory->GetUndoPosition(), 1);

    // A new command drops the undone one: nothing is left to redo.
    auto* pCommand = new CUserCommand("Rename", &m_doc);
    // At this point A and B are applied and C is undone. The rename to D takes C's place, so the
    // count stays 3 (A, B, D), and one undo leads from D back to B.
    ASSERT_EQ(Rename(pFixture, "D", pCommand), 1);
    EXPECT_EQ(pHistory->GetCount(), 3);
    EXPECT_EQ(pHistory->GetUndoPosition(), 0);
    EXPECT_EQ(pHistory->RedoCommand(), 0);
    ASSERT_EQ(pHistory->UndoCommand(), 1);
    EXPECT_EQ(Shown(pFixture), "B");
    // Down to the first command: the fixture had no user id loaded, and has none again.
    ASSERT_EQ(pHistory->UndoCommand(), 1);
    // Of three commands this is the third undo in a row, so the next one returns 0.
    ASSERT_EQ(pHistory->UndoCommand(), 1);
    CDV value;
    EXPECT_TRUE(!pFixture->GetValue(m_userId, &value) || value.IsNull());
    EXPECT_EQ(pHistory->UndoCommand(), 0);
}

// A history of depth 2 receives three commands: the oldest drops out when the third arrives, and
// the newest is the one to undo. The first pointer is not used after the loop.
TEST_F(RequestsAndHistory, HistoryKeepsItsDepth)
{
    CCommandHistory history(&m_doc, 2);
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ActiveView<ShownLayout>(HL_SECTION, pSection);
    CUserCommand* pCommands[3] = {};
    for (auto*& pCommand : pCommands) {
        pCommand = new CUserCommand("Move", &m_doc);
        // The constructor has already put the command in the document's history. It is taken out
        // there before it goes into the history under test, so that two histories do not hold the
        // same command.
        m_doc.GetHistory()->RemoveCommand(pCommand);
        history.AddCommand(pCommand);
    }
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.GetUndoCommand(), pCommands[2]);
    history.RemoveCommand(pCommands[2]);
    EXPECT_EQ(history.GetUndoCommand(), pCommands[1]);
    // RemoveCommand only detaches a command. Whoever removes it owns it from then on, hence the
    // delete.
    delete pCommands[2];
}

// A command can be undone only in the view state it was made in, and how strict that is depends on
// the view class. The test goes through a layout, an editor grid, another view class and no window
// at all.
TEST_F(RequestsAndHistory, ContextOfTheRecordedViewDecidesValidity)
{
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    CCubeCell* pStore = const_cast<CCubeCell*>(m_doc.GetCell(HL_STORE, ENTITY_LOCATION, "4001", 1));
    ASSERT_TRUE(pSection && pStore);
    CCommandHistory* pHistory = m_doc.GetHistory();

    // A layout view at a section root: drilling deeper keeps the command valid.
    auto* pLayout = ActiveView<ShownLayout>(HL_SECTION, pSection);
    // Recorded in a layout at section level under the section. Fixture level below the same root
    // is still valid; the same level under the store is not.
    auto* pCommand = new CUserCommand("Move", &m_doc);
    EXPECT_EQ(pCommand->GetViewType(), VIEW_LAYOUT);
    pLayout->Show(HL_FIXTURE, pSection);
    EXPECT_EQ(pCommand->IsContextValid(), 1);
    // Another root: no longer valid.
    pLayout->Show(HL_FIXTURE, pStore);
    EXPECT_EQ(pCommand->IsContextValid(), 0);

    // A grid view: the same root and level only.
    auto* pGrid = ActiveView<ShownGrid>(HL_FIXTURE, pSection);
    auto* pGridCommand = new CUserCommand("Facings", &m_doc);
    EXPECT_EQ(pGridCommand->GetViewType(), VIEW_LEGRID);
    EXPECT_EQ(pGridCommand->IsContextValid(), 1);
    // The root is the same and only the level goes deeper. For a layout that was allowed, for the
    // grid it ends the command's validity.
    pGrid->Show(HL_PRODUCT, pSection);
    EXPECT_EQ(pGridCommand->IsContextValid(), 0);
    // Undoing a command whose context is gone drops it and every older one.
    EXPECT_EQ(pHistory->UndoCommand(), 0);
    EXPECT_EQ(pHistory->GetCount(), 0);

    // Another view class records an empty context and never validates.
    ActiveView<CStoreDirView>(HL_NONE, nullptr);
    auto* pOther = new CUserCommand("Other", &m_doc);
    EXPECT_EQ(pOther->GetViewType(), VIEW_OTHER);
    EXPECT_EQ(pOther->IsContextValid(), 0);

    // Without a main window nothing is recorded and the command stays outside the history.
    CloseViews();
    // It can live on the stack because no history takes it; a command made under an active view
    // has to come from new.
    CUserCommand orphan("Lost", &m_doc);
    EXPECT_FALSE(orphan.IsInHistory());
}

// One disapproved item is enough to refuse the request. A refused request ends up empty, while one
// that fails during applying keeps its items.
TEST_F(RequestsAndHistory, RefusedRequestDestroysItsUnit)
{
    CCubeCell* pFixture = Fixture(8101);
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ActiveView<ShownLayout>(HL_FIXTURE, pSection);
    auto* pCommand = new CUserCommand("Rename", &m_doc);
    CRequest request(&m_doc);
    request.AppendChangeItem(pFixture);
    request.Disapprove(0);
    EXPECT_EQ(m_doc.RequestApply(request, new CUnitCommandItem("Rename", pCommand)), 0);
    EXPECT_EQ(request.GetCount(), 0);
    // The emptied command left the history.
    EXPECT_EQ(m_doc.GetHistory()->GetCount(), 0);
    // With its only unit destroyed the command has left the history but was not freed, so the test
    // still owns it.
    delete pCommand;
}

// One change and one delete are saved together. After the save the cells count as unchanged and
// the history is empty, so an undo cannot lead back behind what was stored.
TEST_F(RequestsAndHistory, SaveWritesTheRowsAndClearsStatesAndHistory)
{
    CCubeCell* pFixture = Fixture(8101);
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ActiveView<ShownLayout>(HL_FIXTURE, pSection);
    auto* pCommand = new CUserCommand("Rename", &m_doc);
    ASSERT_EQ(Rename(pFixture, "Saved", pCommand), 1);
    CRequest removal(&m_doc);
    removal.AppendDeleteItem(Fixture(8102));
    ASSERT_EQ(m_doc.RequestApply(removal), 1);

    ASSERT_EQ(m_doc.Save(0), 1);
    EXPECT_EQ(Stored(8101), "Saved");
    EXPECT_EQ(testsupport::SchemaDatabase().QueryValue("SELECT count(*) FROM tsydata.lv8loc WHERE lv8loc_id = 8102"),
              "0");
    EXPECT_EQ(pFixture->GetCellState(), CELL_UNCHANGED);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.GetHistory()->GetCount(), 0);
    // Nothing modified: nothing to save.
    EXPECT_EQ(m_doc.Save(0), 0);
}

// The save is one transaction: whichever fixture is written first, the update that finds no row
// takes the other back too. The cells keep their changed state and the document its modified flag,
// which is what lets the same save be repeated later.
TEST_F(RequestsAndHistory, SaveFailingHalfWayLeavesDatabaseAndCellsAsBefore)
{
    CCubeCell* pFirst = Fixture(8101);
    CCubeCell* pSecond = Fixture(8102);
    ASSERT_TRUE(pFirst && pSecond);
    ASSERT_EQ(Rename(pFirst, "First"), 1);
    ASSERT_EQ(Rename(pSecond, "Second"), 1);
    // Another planner removed the second fixture: its update finds no row.
    testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.lv8loc WHERE lv8loc_id = 8102");

    EXPECT_EQ(m_doc.Save(0), 0);
    EXPECT_EQ(Stored(8101), "F1");
    EXPECT_EQ(pFirst->GetCellState(), CELL_CHANGED);
    EXPECT_EQ(pSecond->GetCellState(), CELL_CHANGED);
    EXPECT_TRUE(m_doc.IsModified());

    // Once the row is back, the same save writes both.
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, userid, lv8mast_id) VALUES (8102, 9001, 'F2', 1)");
    ASSERT_EQ(m_doc.Save(0), 1);
    EXPECT_EQ(Stored(8101), "First");
    EXPECT_EQ(Stored(8102), "Second");
}

TEST_F(RequestsAndHistory, SaveModifiedAsksYesNoOrCancel)
{
    // Cancel keeps the document open, No closes it without writing, Yes writes and closes. Yes
    // comes last because it alters the stored user id that the two other cases expect to be F1.
    const struct {
        int answer;
        BOOL closes;
        const char* stored;
    } cases[] = {{IDCANCEL, FALSE, "F1"}, {IDNO, TRUE, "F1"}, {IDYES, TRUE, "Asked"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Renamed in every pass, since a saved document is no longer modified and would not ask.
        ASSERT_EQ(Rename(Fixture(8101), "Asked"), 1);
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Do you want to save your changes?", c.answer);
            EXPECT_EQ(m_doc.SaveModified(), c.closes);
        }
        EXPECT_EQ(Stored(8101), c.stored);
    }
    // With the flag clear SaveModified agrees to close at once; no answer is scripted for a
    // question here.
    m_doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(m_doc.SaveModified(), TRUE);
}

}  // namespace

namespace {

// Adds nothing to its base; the type gives these tests a suite name of their own on the same
// fixture.
class TrackingCopies : public RequestsAndHistory {};

TEST_F(TrackingCopies, AnswerOnlyFromTheirOwnRows)
{
    CCubeCell* pFixture = Fixture(8101);
    ASSERT_NE(pFixture, nullptr);
    ASSERT_EQ(Rename(pFixture, "Tracked"), 1);
    const WORD sectionCode = Field("TSYDATA.LV7LOC", "lv7loc_id");
    const WORD masterName = Field("TSYDATA.LV8MAST", "name");
    CDV value;
    ASSERT_NE(m_doc.GetParentCell(pFixture), nullptr);
    // The fixture itself answers for its section's field, through its parent. That makes the
    // copy's refusal of the same field below meaningful: the value exists, but not in the copy.
    ASSERT_TRUE(pFixture->GetValue(sectionCode, &value));

    // The copy takes over the primary entity of the cell, but neither its values nor its parent.
    // What it can answer has to be written into it first, and writing to it leaves the cell alone.
    CTrackCell copy(pFixture);
    EXPECT_EQ(copy.GetPrimaryEntity(), pFixture->GetPrimaryEntity());
    EXPECT_EQ(copy.GetParent(), nullptr);
    // A blank copy: neither the cell's own value nor its parent's is found.
    EXPECT_FALSE(copy.GetValue(m_userId, &value));
    EXPECT_FALSE(copy.GetValue(sectionCode, &value));
    CDV code = Text("Mine");
    ASSERT_TRUE(copy.SetValue(m_userId, &code));
    ASSERT_TRUE(copy.GetValue(m_userId, &value));
    EXPECT_EQ(std::string(value.GetString().GetString()), "Mine");
    EXPECT_EQ(Shown(pFixture), "Tracked");

    // A field of the linked master goes into the copy's track row; the master keeps its own.
    CDV name = Text("Copy only");
    ASSERT_TRUE(copy.SetValue(masterName, &name));
    EXPECT_EQ(copy.GetCellState(), CELL_CHANGED);
    ASSERT_TRUE(copy.GetValue(masterName, &value));
    EXPECT_EQ(std::string(value.GetString().GetString()), "Copy only");
    // The fixture may have no master name at all or the master's own one; both are accepted, as
    // long as the copy's text has not reached it.
    EXPECT_TRUE(!pFixture->GetValue(masterName, &value) || std::string(value.GetString().GetString()) != "Copy only");
    // A field the schema map does not know is refused.
    EXPECT_FALSE(copy.SetValue(65000, &name));

    // Copies of copies carry the values.
    CTrackCell second;
    // The second copy starts without any cell behind it, so the name and the primary entity it
    // reports can only come from the first one.
    second.CopyData(copy);
    ASSERT_TRUE(second.GetValue(masterName, &value));
    EXPECT_EQ(std::string(value.GetString().GetString()), "Copy only");
    EXPECT_EQ(second.GetPrimaryEntity(), pFixture->GetPrimaryEntity());
}

}  // namespace

namespace {

class FactCellEdits : public RequestsAndHistory {};

// Works on the document the model services name and not on the fixture's m_doc, because that is
// where a plan cell sends a change of the cell it wraps.
TEST_F(FactCellEdits, LocationFieldOfAWrappedCellGoesToTheGlobalDocumentAsARequest)
{
    CCubeDoc* pGlobal = CModelServices::GlobalDocument();
    ASSERT_NE(pGlobal, nullptr);
    auto* pFixture = const_cast<CCubeCell*>(pGlobal->GetCell(HL_FIXTURE, ENTITY_LOCATION, "8101", 1));
    ASSERT_NE(pFixture, nullptr);
    CFinPlanCell plan;
    plan.SetWrappedCell(pFixture);
    // Cleared first, so that the flag found set below comes from the plan cell's SetValue.
    pGlobal->SetModifiedFlag(FALSE);

    CDV code = Text("Planned");
    EXPECT_TRUE(plan.SetValue(m_userId, &code));
    EXPECT_EQ(Shown(pFixture), "Planned");
    EXPECT_EQ(pFixture->GetCellState(), CELL_CHANGED);
    EXPECT_TRUE(pGlobal->IsModified());
    // Plan measures of a joined cell are refused.
    CDV measure;
    measure.SetNum(1.5);
    EXPECT_FALSE(plan.SetValue(15204, &measure));
    // The planned code was never meant to be saved, so the document is left as unmodified.
    pGlobal->SetModifiedFlag(FALSE);
}

}  // namespace

namespace {

class FixtureAssemblies : public RequestsAndHistory {
protected:
    // A sub-fixture of an assembly with its fixture type and depth position, rows owned here.
    CCubeCell* Subfixture(long assembly, int type, double depth)
    {
        CCube* pCube = m_doc.GetCube(HL_SUBFIXTURE);
        auto* pCell = m_doc.CreateNewCell(HL_SUBFIXTURE, ENTITY_LOCATION, PLANE_LOCATION);
        auto* pMaster = m_doc.CreateNewCell(HL_SUBFIXTURE, ENTITY_MASTER, PLANE_MASTER);
        // The location cell and its master each get a row from the cube. The cells hold plain
        // pointers to these rows, and m_rows keeps them alive until TearDown.
        for (auto [pOwner, entity] : {std::pair{pCell, ENTITY_LOCATION}, std::pair{pMaster, ENTITY_MASTER}}) {
            CData* pRow = pCube->NewData(entity);
            m_rows.emplace_back(pRow);
            pOwner->AddData(pRow);
        }
        // The link has to exist before the type is set below: the type is a field of the master,
        // and the location cell can take it only through this link.
        pCell->UpdateLinkTo(pMaster, 0, 1);
        m_masters.emplace_back(pMaster);
        // Pairs of application field number and value. Field 164 takes the assembly's number and
        // 165 the value 1, the two numbers the test later gives CFixtureAssembly(7, 1) to find its
        // members; 16 takes the depth.
        const std::pair<int, double> values[] = {{164, double(assembly)}, {165, 1}, {16, depth}, {14, 0}};
        for (const auto& [appField, number] : values) {
            CDV value;
            value.SetNum(number);
            EXPECT_TRUE(pCell->SetValue(CFieldIdConv::AppField2MapField(appField, HL_SUBFIXTURE, ENTITY_LOCATION), &value));
        }
        CDV typeValue;
        typeValue.SetNum(type);
        EXPECT_TRUE(pCell->SetValue(CFieldIdConv::AppField2MapField(25, HL_SUBFIXTURE, ENTITY_MASTER), &typeValue));
        m_cells.emplace_back(pCell);
        return pCell;
    }
    // Links are cleared on all cells before any is freed, so that no destructor meets a cell
    // already gone. Rows go last because cells and masters point at them, and the base fixture
    // takes down the document after that.
    void TearDown() override
    {
        for (auto& pCell : m_cells)
            pCell->ClearLinks();
        m_cells.clear();
        m_masters.clear();
        m_rows.clear();
        RequestsAndHistory::TearDown();
    }
    std::vector<std::unique_ptr<CCubeCell>> m_cells, m_masters;
    std::vector<std::unique_ptr<CData>> m_rows;
};

// Three members of assembly 7 and a stranger of assembly 8: the peg has type 4 at depth 0.5, the
// shelf type 2 at 0.3, the front one type 2 at 0.1. The stranger lies shallowest at 0.0 and must
// still not be chosen.
TEST_F(FixtureAssemblies, TheBestRankedShallowestSubfixtureLeadsTheAssembly)
{
    CCubeCell* pOther = Subfixture(8, 8, 0.0);
    CCubeCell* pPeg = Subfixture(7, 4, 0.5);
    CCubeCell* pShelf = Subfixture(7, 2, 0.3);
    CCubeCell* pFront = Subfixture(7, 2, 0.1);
    CObList cells;
    for (CCubeCell* pCell : {pOther, pPeg, pShelf, pFront})
        cells.AddTail(pCell);

    CFixtureAssembly assembly(7, 1);
    CCubeCell* pFound = nullptr;
    ASSERT_NE(assembly.GetFirstSubfixtureOfThisAssembly(cells, pFound), nullptr);
    // "First" means first in the list: the stranger at the head is passed over and the peg is the
    // first member, whatever its type or depth.
    EXPECT_EQ(pFound, pPeg);
    ASSERT_NE(assembly.GetMaxSubfixtureOfThisAssembly(cells, pFound), nullptr);
    // Type 2 ranks above type 4, which leaves the shelf and the front one; of these the smaller
    // depth wins, 0.1 against 0.3.
    EXPECT_EQ(pFound, pFront);

    assembly.SortSubfixturesOfThisAssembly(cells);
    std::vector<CObject*> order;
    for (POSITION pos = cells.GetHeadPosition(); pos;)
        order.push_back(cells.GetNext(pos));
    // Sorting brings the leader ahead of the other members, which keep their order among
    // themselves (peg, shelf). The sub-fixture of the other assembly keeps its place at the head.
    EXPECT_EQ(order, (std::vector<CObject*>{pOther, pFront, pPeg, pShelf}));

    // An assembly without members gives a null position and leaves the caller's pointer as it was,
    // so the pointer is set to null before the calls.
    CFixtureAssembly none(9, 9);
    pFound = nullptr;
    EXPECT_EQ(none.GetFirstSubfixtureOfThisAssembly(cells, pFound), nullptr);
    EXPECT_EQ(none.GetMaxSubfixtureOfThisAssembly(cells, pFound), nullptr);
    EXPECT_EQ(pFound, nullptr);
}

}  // namespace

namespace {

class PlanRoots : public RequestsAndHistory {};

TEST_F(PlanRoots, SubAssortmentRootIsFilledFromItsRow)
{
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsydata.subassortment (subassortment_id, name) VALUES (5, 'Spring')");
    CDV id;
    id.SetNum(5L);

    CPlanRootCell root(ENTITY_SUBASSORTMENT, static_cast<HL_TYPE>(23));
    // Init reads the row with the given key into the root cell. Being filled this way is loading
    // and not editing, so the state stays unchanged.
    ASSERT_EQ(root.Init(&id, &m_doc), 1);
    CDV name;
    ASSERT_TRUE(root.GetValue(Field("TSYDATA.SUBASSORTMENT", "name"), &name));
    EXPECT_EQ(std::string(name.GetString().GetString()), "Spring");
    EXPECT_EQ(root.GetCellState(), CELL_UNCHANGED);

    // Only a sub-assortment root is filled, without a query.
    CPlanRootCell other(ENTITY_SUBASSORTMENT | ENTITY_MASTER, static_cast<HL_TYPE>(23));
    EXPECT_EQ(other.Init(&id, &m_doc), 0);
    EXPECT_EQ(other.GetDataList().GetCount(), 0);
    // Removes the row this test added, which is not among the rows the fixture puts in.
    testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.subassortment");
}

}  // namespace

namespace {

class ItemIndexing : public RequestsAndHistory {
protected:
    // Moves the fixture along x through a request of the global document.
    static void MoveAlong(CCubeDoc* pGlobal, CCubeCell* pFixture, WORD x, double position)
    {
        CRequest request(pGlobal);
        const int item = request.AppendChangeItem(pFixture);
        CDV value;
        value.SetNum(position);
        request.SetNewValue(item, x, &value);
        // A failed check here returns from this helper only; the test that called it goes on.
        ASSERT_EQ(pGlobal->RequestApply(request), 1);
    }
};

TEST_F(ItemIndexing, FixturesAreNumberedInReadingOrderThroughRequests)
{
    CCubeDoc* pGlobal = CModelServices::GlobalDocument();
    ASSERT_NE(pGlobal, nullptr);
    auto* pSection = const_cast<CCubeCell*>(pGlobal->GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ASSERT_NE(pSection, nullptr);
    const WORD x = Field("TSYDATA.LV8LOC", "x_coord");
    const WORD index = CFieldIdConv::AppField2MapField(456, HL_FIXTURE, 0);
    CCubeCell* pFixtures[2] = {};
    // Fixture 8101 stands at 1.0 and 8102 at 0.0, so reading from the left reverses the order of
    // their keys. Numbers handed out by key would be caught.
    const double positions[] = {1.0, 0.0};
    for (int i = 0; i < 2; ++i) {
        pFixtures[i] = const_cast<CCubeCell*>(pGlobal->GetCell(HL_FIXTURE, ENTITY_LOCATION, i ? "8102" : "8101", 1));
        ASSERT_NE(pFixtures[i], nullptr);
        // Makes the fixture a child of the section, which is where the indexer looks for the items
        // to number. It is undone at the end of the test.
        pFixtures[i]->SetParent(pSection, 0);
        MoveAlong(pGlobal, pFixtures[i], x, positions[i]);
    }
    CIndexItems indexer;
    // Order 1 reads from left to right: 8102 at 0.0 becomes 1 and 8101 at 1.0 becomes 2. Order 5
    // below gives the same two fixtures the opposite numbers.
    indexer.SetItemsIndex(pSection, 1);
    EXPECT_EQ(pFixtures[1]->GetIntValue(index), 1);
    EXPECT_EQ(pFixtures[0]->GetIntValue(index), 2);
    // Right to left turns the numbers round.
    CIndexItems again;
    again.SetItemsIndex(pSection, 5);
    EXPECT_EQ(pFixtures[0]->GetIntValue(index), 1);
    EXPECT_EQ(pFixtures[1]->GetIntValue(index), 2);
    for (CCubeCell* pFixture : pFixtures)
        pFixture->SetParent(nullptr, 0);
    pGlobal->SetModifiedFlag(FALSE);
}

// Saving with automatic indexing: a model planogram whose fixtures moved is indexed, through
// requests, before its rows are written; with the setting off nothing is numbered.
TEST_F(ItemIndexing, SaveIndexesAMovedModelPlanogramOnlyWhenAutomaticIndexingIsOn)
{
    CCubeDoc* pGlobal = CModelServices::GlobalDocument();
    ASSERT_NE(pGlobal, nullptr);
    auto* pSection = const_cast<CCubeCell*>(pGlobal->GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ASSERT_NE(pSection, nullptr);
    {
        // Two conditions for indexing during a save are set on the section: the record type M of a
        // model planogram and the reading order 1.
        CRequest request(pGlobal);
        const int item = request.AppendChangeItem(pSection);
        CDV kind = Text("M"), order;
        order.SetNum(1L);
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION), &kind);
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(457, HL_SECTION, ENTITY_LOCATION), &order);
        ASSERT_EQ(pGlobal->RequestApply(request), 1);
    }
    const WORD x = Field("TSYDATA.LV8LOC", "x_coord");
    const WORD index = CFieldIdConv::AppField2MapField(456, HL_FIXTURE, 0);
    const CMapField* pIndexField = CModelServices::FromApp()->GetMapField(index);
    ASSERT_NE(pIndexField, nullptr);
    // The column's name comes from the schema map, so the query reads the same column that the
    // save writes the number to.
    const std::string column = static_cast<LPCTSTR>(pIndexField->GetField());
    auto stored = [&column](const char* id) {
        return testsupport::SchemaDatabase().QueryValue("SELECT " + column + " FROM tsydata.lv8loc WHERE lv8loc_id = " +
                                                        id);
    };
    CCubeCell* pFixtures[2] = {};
    for (int i = 0; i < 2; ++i) {
        pFixtures[i] = const_cast<CCubeCell*>(pGlobal->GetCell(HL_FIXTURE, ENTITY_LOCATION, i ? "8102" : "8101", 1));
        ASSERT_NE(pFixtures[i], nullptr);
        pFixtures[i]->SetParent(pSection, 0);
    }
    auto move = [&](double first, double second) {
        MoveAlong(pGlobal, pFixtures[0], x, first);
        MoveAlong(pGlobal, pFixtures[1], x, second);
    };

    // With the setting off the save writes the moved fixtures, but their numbers stay at the
    // stored 0.
    CPreference::WriteSetting("AUTO_INDEXING_ENABLED", 0);
    move(1.0, 0.0);
    ASSERT_EQ(pGlobal->Save(0), 1);
    EXPECT_EQ(stored("8101"), "0");
    EXPECT_EQ(stored("8102"), "0");

    CPreference::WriteSetting("AUTO_INDEXING_ENABLED", 1);
    // Moved again, because the save before has left nothing changed. Fixture 8102 at 0.5 comes
    // before 8101 at 2.0, so they get 1 and 2.
    move(2.0, 0.5);
    ASSERT_EQ(pGlobal->Save(0), 1);
    EXPECT_EQ(pFixtures[1]->GetIntValue(index), 1);
    EXPECT_EQ(pFixtures[0]->GetIntValue(index), 2);
    EXPECT_EQ(stored("8102"), "1");
    EXPECT_EQ(stored("8101"), "2");
    // The numbering itself changes cells in the middle of the save. That they end up unchanged,
    // with the numbers stored, shows that it happens before the rows are written and not after.
    EXPECT_EQ(pFixtures[0]->GetCellState(), CELL_UNCHANGED);

    // The setting is switched off again and the parents are taken back, so that what this test
    // turned on does not reach others.
    CPreference::WriteSetting("AUTO_INDEXING_ENABLED", 0);
    for (CCubeCell* pFixture : pFixtures)
        pFixture->SetParent(nullptr, 0);
    pGlobal->SetModifiedFlag(FALSE);
}

// A stored order outside 1 to 16 (the schema's default 0 included) is no order: saving leaves
// the section's numbers as they were.
TEST_F(ItemIndexing, SaveSkipsASectionWhoseOrderIsOutsideTheCodes)
{
    CCubeDoc* pGlobal = CModelServices::GlobalDocument();
    ASSERT_NE(pGlobal, nullptr);
    auto* pSection = const_cast<CCubeCell*>(pGlobal->GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ASSERT_NE(pSection, nullptr);
    const WORD x = Field("TSYDATA.LV8LOC", "x_coord");
    const WORD index = CFieldIdConv::AppField2MapField(456, HL_FIXTURE, 0);
    CCubeCell* pFixtures[2] = {};
    for (int i = 0; i < 2; ++i) {
        pFixtures[i] = const_cast<CCubeCell*>(pGlobal->GetCell(HL_FIXTURE, ENTITY_LOCATION, i ? "8102" : "8101", 1));
        ASSERT_NE(pFixtures[i], nullptr);
        pFixtures[i]->SetParent(pSection, 0);
    }
    CPreference::WriteSetting("AUTO_INDEXING_ENABLED", 1);
    // Grows by 2 in each pass (3, 5, 7), so both fixtures really move every time and the save has
    // a reason to look at the section.
    double along = 3.0;
    // The values just outside the range 1 to 16 on either side, and a negative one.
    for (long code : {0L, 17L, -1L}) {
        SCOPED_TRACE(code);
        CRequest request(pGlobal);
        const int item = request.AppendChangeItem(pSection);
        CDV kind = Text("M"), order;
        order.SetNum(code);
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION), &kind);
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(457, HL_SECTION, ENTITY_LOCATION), &order);
        ASSERT_EQ(pGlobal->RequestApply(request), 1);
        // Read anew in each pass, because the positions below are chosen against these numbers.
        // With 1 and 2, for example, 8101 goes to the right of 8102, and a numbering would give 2
        // and 1; with two equal numbers it would make them differ.
        const int before[] = {pFixtures[0]->GetIntValue(index), pFixtures[1]->GetIntValue(index)};
        // Swapped along x: an order would turn their numbers round.
        MoveAlong(pGlobal, pFixtures[0], x, before[0] < before[1] ? along + 1 : along);
        MoveAlong(pGlobal, pFixtures[1], x, before[0] < before[1] ? along : along + 1);
        along += 2;
        ASSERT_EQ(pGlobal->Save(0), 1);
        EXPECT_EQ(pFixtures[0]->GetIntValue(index), before[0]);
        EXPECT_EQ(pFixtures[1]->GetIntValue(index), before[1]);
    }
    CPreference::WriteSetting("AUTO_INDEXING_ENABLED", 0);
    for (CCubeCell* pFixture : pFixtures)
        pFixture->SetParent(nullptr, 0);
    pGlobal->SetModifiedFlag(FALSE);
}

}  // namespace

namespace {

// Tests of cells that exist in memory before they have a row: adding, deleting and restoring them,
// and what a save then writes.
class PendingAdds : public RequestsAndHistory {
protected:
    // Adds a fixture under the section through a request of the command.
    const CCubeCell* AddFixture(CCubeCell* pSection, const char* code, CUserCommand* pCommand = nullptr)
    {
        CRequest request(&m_doc);
        // Set before the item is appended, so that the new fixture gets the section as its parent.
        request.SetRootContainer(pSection);
        const int item = request.AppendAddItem(PLANE_LOCATION, HL_FIXTURE, ENTITY_LOCATION, nullptr);
        EXPECT_EQ(request.GetType(item), REQITEM_ADD);
        EXPECT_EQ(request.GetNewParent(item), pSection);
        CDV value = Text(code);
        EXPECT_EQ(request.SetNewValue(item, m_userId, &value), 1);
        // Taken before the request is applied. The request is local to this helper, while the new
        // cell lives on in the document's cubes, so the pointer can be returned.
        const CCubeCell* pNew = request.GetNewCell(item);
        const int applied = pCommand ? m_doc.RequestApply(request, new CUnitCommandItem("Add", pCommand))
                                     : m_doc.RequestApply(request);
        EXPECT_EQ(applied, 1);
        return pNew;
    }
    // Counts in the database and not in the document; the condition is put into the query as it
    // is.
    std::string Count(const std::string& where) const
    {
        return testsupport::SchemaDatabase().QueryValue("SELECT count(*) FROM tsydata.lv8loc WHERE " + where);
    }
};

TEST_F(PendingAdds, AnAddBuildsTheTriggeredCellsAndJoinsTheCubes)
{
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ASSERT_NE(pSection, nullptr);
    {
        // This request is never applied. Its cells can be examined as they are built, and the
        // document does not get them.
        CRequest request(&m_doc);
        const int item = request.AppendAddItem(PLANE_LOCATION, HL_FIXTURE, ENTITY_LOCATION, nullptr);
        CAddCell* pAdd = request.GetItem(item)->GetAddCell();
        ASSERT_NE(pAdd, nullptr);
        const CCubeCell* pNew = pAdd->GetNewCell();
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->GetCellState(), CELL_NEW);
        // The trigger of a fixture location brings its master along, linked.
        const CCubeCell* pMaster = pNew->GetSingleLink(ENTITY_MASTER);
        ASSERT_NE(pMaster, nullptr);
        EXPECT_EQ(pMaster->GetCellState(), CELL_NEW);
        CDV value;
        // A new cell has no earlier value to report, and field 65000 is one the schema map does
        // not know; both questions are answered with 0.
        EXPECT_EQ(pAdd->GetOldValue(m_userId, &value), 0);
        EXPECT_EQ(pAdd->GetNewValue(65000, &value), 0);
        // Masters are not placed under the root container.
        const int master = request.AppendAddItem(PLANE_MASTER, HL_FIXTURE, ENTITY_MASTER, nullptr);
        request.SetRootContainer(pSection);
        EXPECT_EQ(request.GetNewParent(master), nullptr);
    }
    const CCubeCell* pNew = AddFixture(pSection, "F9");
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetParent(), pSection);
    EXPECT_EQ(Shown(pNew), "F9");
    CString key;
    // Applying gave the fixture its key, and under that key the document now finds this very cell
    // although nothing has been saved.
    ASSERT_TRUE(pNew->CreatePrimaryKey(key));
    EXPECT_EQ(m_doc.GetCell(HL_FIXTURE, ENTITY_LOCATION, key, 0), pNew);

    ASSERT_EQ(m_doc.Save(0), 1);
    // The section's id in the stored row was never set by hand; it comes from the parent the
    // request gave the fixture.
    EXPECT_EQ(Count("userid = 'F9' AND lv7loc_id = 9001"), "1");
    EXPECT_EQ(pNew->GetCellState(), CELL_UNCHANGED);
}

// A fixture added and deleted again before the save was never stored: the save writes the
// rest and no delete of it; added, deleted and restored, it is stored.
TEST_F(PendingAdds, AnAddDeletedBeforeTheSaveIsNotWrittenAndTheSaveGoesOn)
{
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ASSERT_NE(pSection, nullptr);
    const CCubeCell* pGone = AddFixture(pSection, "Gone");
    const CCubeCell* pBack = AddFixture(pSection, "Back");
    ASSERT_TRUE(pGone && pBack);
    CRequest removal(&m_doc);
    removal.AppendDeleteItem(pGone);
    const int back = removal.AppendDeleteItem(pBack);
    // Taken from the request before it is applied, like any inverse that has to outlast the
    // request.
    std::unique_ptr<CRequestItem> restore(removal.GetItem(back)->Copy(1));
    ASSERT_EQ(m_doc.RequestApply(removal), 1);
    ASSERT_EQ(restore->ApplyToMemory(), 1);
    // New and not unchanged: the restored fixture still has no row, and this state is what makes
    // the save insert it.
    EXPECT_EQ(pBack->GetCellState(), CELL_NEW);
    // An ordinary change beside the two adds, to show that the deleted add does not stop the save
    // from writing the rest.
    ASSERT_EQ(Rename(Fixture(8101), "Renamed", nullptr), 1);

    ASSERT_EQ(m_doc.Save(0), 1);
    EXPECT_EQ(Count("userid = 'Gone'"), "0");
    EXPECT_EQ(Count("userid = 'Back' AND lv7loc_id = 9001"), "1");
    EXPECT_EQ(Stored(8101), "Renamed");
    EXPECT_FALSE(m_doc.IsModified());
}

// Adds apply from the last to the first, but the first two sub-fixtures met that way trade
// places once (with the one two places back when that is a sub-fixture too). New keys are
// drawn in the order the adds apply.
TEST_F(PendingAdds, SubfixtureAddsTradePlacesOnceBeforeTheyApply)
{
    CCubeCell* pFixture = Fixture(8101);
    ASSERT_NE(pFixture, nullptr);
    // With four adds the last one, 3, trades with 1, two places back: the request reads 0, 3, 2, 1
    // and applied from its end gives 1, 2, 3, 0. With three, 2 trades with 0 and the order is 0,
    // 1, 2. With two there is nothing two places back, so 1 trades with its neighbour 0. A single
    // add has no partner.
    const struct {
        int adds;
        std::vector<int> applied;  // request positions in the order their keys were drawn
    } cases[] = {{1, {0}}, {2, {0, 1}}, {3, {0, 1, 2}}, {4, {1, 2, 3, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adds);
        CRequest request(&m_doc);
        request.SetRootContainer(pFixture);
        std::vector<const CCubeCell*> cells;
        for (int i = 0; i < c.adds; ++i)
            cells.push_back(request.GetNewCell(request.AppendAddItem(PLANE_LOCATION, HL_SUBFIXTURE, ENTITY_LOCATION, nullptr)));
        ASSERT_EQ(m_doc.RequestApply(request), 1);
        // The order is not observable directly, so it is read from the keys: the request positions
        // are sorted by the key in field 1, and a smaller key was drawn earlier.
        std::vector<int> order(cells.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return cells[a]->GetLongValue(1) < cells[b]->GetLongValue(1); });
        EXPECT_EQ(order, c.applied);
    }
}

// Sub-fixtures added as the head (1) and members (2, 3) of an assembly all name the head's id;
// a member added later names the head the process met last.
TEST_F(PendingAdds, AssemblyMembersTakeTheHeadsIdAndLaterMembersTheLastHead)
{
    CCubeCell* pFixture = Fixture(8101);
    ASSERT_NE(pFixture, nullptr);
    const WORD headField = CFieldIdConv::AppField2MapField(167, HL_SUBFIXTURE, ENTITY_LOCATION);
    // Appends a sub-fixture whose field 167 first holds its place in the assembly: 1 for the head,
    // higher numbers for members, 0 for none. Applying replaces the place by the head's id.
    auto add = [&](CRequest& request, long position) {
        const int item = request.AppendAddItem(PLANE_LOCATION, HL_SUBFIXTURE, ENTITY_LOCATION, nullptr);
        CDV value;
        value.SetNum(position);
        EXPECT_EQ(request.SetNewValue(item, headField, &value), 1);
        return request.GetNewCell(item);
    };
    std::vector<const CCubeCell*> members;
    {
        CRequest request(&m_doc);
        request.SetRootContainer(pFixture);
        // With three adds the trade of places makes them apply in the order they were appended, so
        // the head has its key before the members ask for it.
        for (long position : {1L, 2L, 3L})
            members.push_back(add(request, position));
        ASSERT_EQ(m_doc.RequestApply(request), 1);
    }
    const long head = members[0]->GetLongValue(1);
    // The head must have a real key, or members left at 0 would pass the comparison below.
    ASSERT_NE(head, 0);
    for (const CCubeCell* pMember : members)
        EXPECT_EQ(pMember->GetLongValue(167), head);
    CRequest later(&m_doc);
    later.SetRootContainer(pFixture);
    const CCubeCell* pLater = add(later, 2);
    const CCubeCell* pAlone = add(later, 0);
    ASSERT_EQ(m_doc.RequestApply(later), 1);
    // The head belongs to the earlier request, so the id it left is still remembered when this one
    // is applied. The sub-fixture with place 0 takes no head and keeps 0.
    EXPECT_EQ(pLater->GetLongValue(167), head);
    EXPECT_EQ(pAlone->GetLongValue(167), 0);
}

// A fixture added after a template whose master is linked takes the master's key: the add
// finds the master the database holds, and the new fixture links to the document's master
// instead of adding one.
TEST_F(PendingAdds, ATemplatesMasterKeyFindsTheExistingMaster)
{
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    CCubeCell* pTemplate = Fixture(8101);
    ASSERT_NE(pTemplate, nullptr);
    const WORD masterId = Field("TSYDATA.LV8MAST", "lv8mast_id");
    // The row outlives the cell that holds it.
    std::unique_ptr<CData> masterRow(m_doc.GetCube(HL_FIXTURE)->NewData(ENTITY_MASTER));
    std::unique_ptr<CCubeCell> master(m_doc.CreateNewCell(HL_FIXTURE, ENTITY_MASTER, PLANE_MASTER));
    CDV one, previous;
    one.SetNum(1L);
    ASSERT_TRUE(masterRow->SetValue(masterId, &one, &previous, 1));
    master->AddData(masterRow.get());
    // The template gets a master that exists only in this test and not in the document, but its
    // key 1 is that of the stored master row.
    pTemplate->UpdateLinkTo(master.get(), 0, 1);
    ASSERT_EQ(pTemplate->GetSingleLink(ENTITY_MASTER), master.get());

    CRequest request(&m_doc);
    request.SetRootContainer(pSection);
    const int item = request.AppendAddItem(PLANE_LOCATION, HL_FIXTURE, ENTITY_LOCATION, pTemplate);
    const CCubeCell* pNew = request.GetNewCell(item);
    ASSERT_NE(pNew, nullptr);
    // Before the request is applied the new fixture has a master cell of its own that carries the
    // template's key. It is a stand-by that applying replaces.
    const CCubeCell* pNewMaster = pNew->GetSingleLink(ENTITY_MASTER);
    ASSERT_NE(pNewMaster, nullptr);
    CDV value;
    ASSERT_TRUE(pNewMaster->GetValue(masterId, &value));
    EXPECT_EQ(std::string(value.GetString().GetString()), "1");
    CDV code = Text("F3");
    request.SetNewValue(item, m_userId, &code);
    ASSERT_EQ(m_doc.RequestApply(request), 1);
    // The local master is destroyed when the test ends, while the template lives on in the
    // document. The link has to go first, or the template would keep pointing at it.
    pTemplate->ClearLink(master.get());

    // Asked for again, because applying has changed the link. An unchanged state means the cell
    // was read from the database and not added, and it is not the test's own master either.
    const CCubeCell* pLinked = pNew->GetSingleLink(ENTITY_MASTER);
    ASSERT_NE(pLinked, nullptr);
    EXPECT_NE(pLinked, master.get());
    EXPECT_EQ(pLinked->GetCellState(), CELL_UNCHANGED);
    ASSERT_EQ(m_doc.Save(0), 1);
    // Still one master row: nothing was added for the new fixture, which refers to the existing
    // key 1.
    EXPECT_EQ(testsupport::SchemaDatabase().QueryValue("SELECT count(*) FROM tsydata.lv8mast"), "1");
    EXPECT_EQ(Count("userid = 'F3' AND lv8mast_id = 1"), "1");
}

// A rename, an add and a delete, each under a command of its own. The delete is undone and redone,
// so all three are in force when the document is saved.
TEST_F(PendingAdds, ChangeAddAndDeleteUndoneAndRedoneSaveWhatIsLeft)
{
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ActiveView<ShownLayout>(HL_FIXTURE, pSection);
    CCommandHistory* pHistory = m_doc.GetHistory();

    ASSERT_EQ(Rename(Fixture(8101), "Renamed", new CUserCommand("Rename", &m_doc)), 1);
    ASSERT_NE(AddFixture(pSection, "Added", new CUserCommand("Add", &m_doc)), nullptr);
    {
        auto* pCommand = new CUserCommand("Delete", &m_doc);
        CRequest request(&m_doc);
        request.AppendDeleteItem(Fixture(8102));
        ASSERT_EQ(m_doc.RequestApply(request, new CUnitCommandItem("Delete", pCommand)), 1);
    }
    // Undo the delete, redo it.
    ASSERT_EQ(pHistory->UndoCommand(), 1);
    EXPECT_EQ(Fixture(8102)->GetCellState(), CELL_UNCHANGED);
    ASSERT_EQ(pHistory->RedoCommand(), 1);
    ASSERT_EQ(m_doc.Save(0), 1);

    // A new document reads exactly what was saved.
    CloseViews();
    // The views were closed just before, because they point at cells that are freed here. With the
    // document empty, what the second one shows can only come from the database.
    m_doc.DeleteContents();
    CGlobalDoc reread;
    ASSERT_TRUE(reread.OnOpenGlobalDocument());
    // Two fixtures are left in the section: the renamed 8101 and the added one; 8102 was deleted.
    EXPECT_EQ(Count("lv7loc_id = 9001"), "2");
    EXPECT_EQ(Stored(8101), "Renamed");
    EXPECT_EQ(Count("lv8loc_id = 8102"), "0");
    EXPECT_EQ(Count("userid = 'Added'"), "1");
    EXPECT_NE(reread.GetCell(HL_FIXTURE, ENTITY_LOCATION, "8101", 1), nullptr);
    EXPECT_EQ(reread.GetCell(HL_FIXTURE, ENTITY_LOCATION, "8102", 1), nullptr);
    reread.DeleteContents();
    // Opened again so that TearDown finds the document in the state it expects.
    ASSERT_TRUE(m_doc.OnOpenGlobalDocument());
}

// A new BPT as the BPT Add dialog leaves it: its master row's values and the section's, both
// under the section's reserved key.
class BptAdds : public PendingAdds {
protected:
    // The caller supplies the key, which goes into the request twice: as field 1 of the section
    // and as field 108 of the BPT. The two rows belong together only because both carry this
    // number.
    const CCubeCell* AddBpt(long id)
    {
        CRequest request(&m_doc);
        request.SetRootContainer(m_doc.GetCell(HL_LOCATION6, ENTITY_LOCATION, "6001", 1));
        const int item = request.AppendAddItem(HL_SECTION, ENTITY_BPT, nullptr, 0);
        // Takes the application's field number and the entity it belongs to, since one item holds
        // the values of both rows. A value that is refused is reported with its field number.
        auto set = [&](int app, DWORD entity, CDV value) {
            EXPECT_EQ(request.SetNewValue(item, CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_SECTION, entity),
                                          &value),
                      1)
                << app;
        };
        auto number = [](long n) {
            CDV value(DV_LONG);
            value.SetNum(n);
            return value;
        };
        set(903, ENTITY_LOCATION, Text("T"));
        set(67, ENTITY_LOCATION, Text("BPT1"));
        set(101, ENTITY_LOCATION, number(2));
        set(102, ENTITY_LOCATION, number(1));
        set(2, ENTITY_LOCATION, number(3));
        set(1, ENTITY_LOCATION, number(id));
        set(108, ENTITY_BPT, number(id));
        set(110, ENTITY_BPT, number(11));
        set(111, ENTITY_BPT, Text("Batteries"));
        set(113, ENTITY_BPT, number(4001));
        set(112, ENTITY_BPT, number(4));
        set(116, ENTITY_BPT, number(1));
        const CCubeCell* pNew = request.GetNewCell(item);
        EXPECT_EQ(m_doc.RequestApply(request), 1);
        return pNew;
    }
    // Draws a fresh number from the key generator, which returns it as text. Every call draws
    // again, so a test calls it once and keeps the result; no row is created by it.
    long NewSectionKey() const
    {
        CIdGen keys(m_pDb);
        return std::atol(keys.GetNextId(HL_SECTION, ENTITY_LOCATION));
    }
    static std::string Query(const std::string& sql) { return testsupport::SchemaDatabase().QueryValue(sql); }
    // Joins the checked columns into one string so that a row compares in one step. In PostgreSQL
    // concat_ws leaves out NULL columns, which shortens the string, and without a row the result
    // is empty.
    static std::string Section(long id)
    {
        return Query("SELECT concat_ws('|', lv7loc_userid, record_type, fixture_type_id, auto_orient_id, version_id)"
                     " FROM tsydata.lv7loc WHERE lv7loc_id = " + std::to_string(id));
    }
    static std::string Master(long id)
    {
        return Query("SELECT concat_ws('|', merch_id, merch_name, location_id, location_level, active_status) FROM"
                     " tsydata.bpt_mast WHERE lv7loc_id = " + std::to_string(id));
    }
};

// The request names only the BPT. Its section comes along as a linked new cell, and the section in
// turn has a master, so one item leads to three rows in the save.
TEST_F(BptAdds, ANewBptBringsItsSectionAndTheSaveWritesBothUnderTheSectionsKey)
{
    const long id = NewSectionKey();
    const CCubeCell* pBpt = AddBpt(id);
    ASSERT_NE(pBpt, nullptr);
    ASSERT_EQ(pBpt->GetPrimaryEntity(), static_cast<DWORD>(ENTITY_BPT));
    const CCubeCell* pSection = pBpt->GetSingleLink(ENTITY_LOCATION);
    ASSERT_NE(pSection, nullptr);
    EXPECT_EQ(pSection->GetCellState(), CELL_NEW);
    ASSERT_NE(pSection->GetSingleLink(ENTITY_MASTER), nullptr);
    EXPECT_EQ(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, std::to_string(id).c_str(), 0), pSection);

    ASSERT_EQ(m_doc.Save(0), 1);
    EXPECT_EQ(Section(id), "BPT1|T|2|1|3");
    EXPECT_EQ(Master(id), "11|Batteries|4001|4|1");
    // The join finds a row only if the section's master was written as well and the section refers
    // to it.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc L JOIN tsydata.lv7mast M ON M.lv7mast_id = L.lv7mast_id"
                    " WHERE L.lv7loc_id = " + std::to_string(id)),
              "1");
    EXPECT_EQ(pSection->GetCellState(), CELL_UNCHANGED);
    EXPECT_EQ(pBpt->GetCellState(), CELL_UNCHANGED);
}

// A row of another planner under the same key makes the BPT row's insert fail: the section
// is not written either, and the next save writes both once the key is free.
TEST_F(BptAdds, ARefusedRowLeavesTheNewBptUnwrittenAndStillToSave)
{
    const long id = NewSectionKey();
    ASSERT_NE(AddBpt(id), nullptr);
    // Takes the key in the BPT table only. The section's row could still be inserted, so its
    // absence after the save shows that the whole transaction was taken back.
    testsupport::SchemaDatabase().Execute("INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_id) VALUES (" +
                                          std::to_string(id) + ", 99)");

    EXPECT_EQ(m_doc.Save(0), 0);
    EXPECT_EQ(Section(id), "");
    // Four values and not five: the name is NULL and left out, the other three are the columns'
    // defaults.
    EXPECT_EQ(Master(id), "99|0|0|1") << "the other planner's row as it was";
    EXPECT_TRUE(m_doc.IsModified());

    testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.bpt_mast WHERE lv7loc_id = " + std::to_string(id));
    // Nothing is entered again between the two saves. The new cells kept their state through the
    // failure, and the repeated save writes the full set of values.
    ASSERT_EQ(m_doc.Save(0), 1);
    EXPECT_EQ(Section(id), "BPT1|T|2|1|3");
    EXPECT_EQ(Master(id), "11|Batteries|4001|4|1");
}

}  // namespace

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::TypeText;

// Turns an application field number of a section into the number the schema map uses, which is
// what requests expect.
WORD SectionMapField(int appField)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, ENTITY_LOCATION);
}

class CopyForms : public RequestsAndHistory {
protected:
    // Section 9001 as a model planogram of store 4001, version 3.
    CCubeCell* ModelSection()
    {
        // Written to the table and not to the cell: the copy looks for a free version in the
        // database, so the 3 has to be there.
        testsupport::SchemaDatabase().Execute("UPDATE tsydata.lv7loc SET version_id = 3 WHERE lv7loc_id = 9001");
        auto* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
        CRequest request(&m_doc);
        const int item = request.AppendChangeItem(pSection);
        CDV id = Text("SEC1"), kind = Text("M"), store;
        store.SetNum(4001L);
        request.SetNewValue(item, SectionMapField(67), &id);
        request.SetNewValue(item, SectionMapField(903), &kind);
        request.SetNewValue(item, SectionMapField(7), &store);
        EXPECT_EQ(m_doc.RequestApply(request), 1);
        return pSection;
    }
    static std::string NewText(CRequest& request, int item, int appField)
    {
        CDV value;
        if (!request.GetNewValue(item, SectionMapField(appField), &value))
            return "<none>";
        return value.GetString().GetString();
    }
};

// Dialog 713 asks how to copy: button 7018 takes a new version, 7019 leads to dialog 714, where an
// id is typed. The scripted handlers answer the dialogs in the order in which they come up.
TEST_F(CopyForms, PlanogramCopyAsksForVersionOrIdAndChecksTheDatabase)
{
    CCubeCell* pSection = ModelSection();
    ASSERT_NE(pSection, nullptr);
    {
        SCOPED_TRACE("new version");
        CRequest request(&m_doc);
        DialogScript script;
        script.OnDialog(713, [](CDialog& d) {
            CString text;
            d.GetDlgItemText(7017, text);
            EXPECT_EQ(std::string(text.GetString()), "Do you want to copy the planogram:\n'SEC1'\nto a new version or enter a new ID?");
            ClickButton(d, 7018);
        });
        ASSERT_EQ(request.AppendAddItem(HL_SECTION, ENTITY_LOCATION, pSection, 1), 0);
        EXPECT_EQ(NewText(request, 0, 67), "SEC1");
        // The same id with the next version: 3 is stored, so the copy gets 4.
        EXPECT_EQ(NewText(request, 0, 2), "4");
    }
    {
        SCOPED_TRACE("a taken id, then a free one");
        CRequest request(&m_doc);
        DialogScript script;
        script.OnDialog(713, [](CDialog& d) { ClickButton(d, 7019); })
            .OnDialog(714, [](CDialog& d) {
                // SEC1 is already stored, so the copy does not accept it and returns to the first
                // dialog, now with a text that names the id. The second try with SEC9 finds no
                // such planogram and starts at version 1.
                TypeText(d, 7020, "SEC1");
                ClickButton(d, IDOK);
            })
            .OnDialog(713, [](CDialog& d) {
                CString text;
                d.GetDlgItemText(7017, text);
                EXPECT_NE(std::string(text.GetString()).find("create a new version of the planogram:  'SEC1'"),
                          std::string::npos);
                ClickButton(d, 7019);
            })
            .OnDialog(714, [](CDialog& d) {
                TypeText(d, 7020, "SEC9");
                ClickButton(d, IDOK);
            });
        ASSERT_EQ(request.AppendAddItem(HL_SECTION, ENTITY_LOCATION, pSection, 1), 0);
        EXPECT_EQ(NewText(request, 0, 67), "SEC9");
        EXPECT_EQ(NewText(request, 0, 2), "1");
    }
    {
        SCOPED_TRACE("cancel");
        CRequest request(&m_doc);
        DialogScript script;
        script.OnDialog(713, [](CDialog& d) { d.EndDialog(IDCANCEL); });
        // The result -1 is what tells the caller that the copy was given up. The count is no guide
        // here: the item is still in the request.
        EXPECT_EQ(request.AppendAddItem(HL_SECTION, ENTITY_LOCATION, pSection, 1), -1);
        EXPECT_EQ(request.GetCount(), 1);
    }
    {
        SCOPED_TRACE("copy mode 2: the id at once, again after a cancel");
        CRequest request(&m_doc);
        DialogScript script;
        // Mode 2 skips the question about a version and goes straight to the id. Cancelling that
        // dialog brings it up once more and does not end the copy, so two dialogs are seen.
        script.OnDialog(714, [](CDialog& d) { d.EndDialog(IDCANCEL); })
            .OnDialog(714, [](CDialog& d) {
                TypeText(d, 7020, "SEC7");
                ClickButton(d, IDOK);
            });
        ASSERT_EQ(request.AppendAddItem(HL_SECTION, ENTITY_LOCATION, pSection, 2), 0);
        EXPECT_EQ(NewText(request, 0, 67), "SEC7");
        EXPECT_EQ(script.Seen().size(), 2u);
    }
}

// The database cannot answer the copy's checks (a column is gone for the while): each check
// shows its own message with the driver's text and the copy ends with -1.
TEST_F(CopyForms, DatabaseErrorsOfTheCopyChecksEndTheCopyWithTheirMessage)
{
    // The section is prepared while the column still has its name; once it is renamed, statements
    // that use it fail.
    CCubeCell* pSection = ModelSection();
    ASSERT_NE(pSection, nullptr);
    // Renames the column for as long as the object lives. The destructor puts it back even when a
    // fatal check leaves the test early, so the table is whole again for the tests that follow.
    struct ColumnAway {
        ColumnAway() { Rename("lv7loc_userid", "lv7loc_userid_away"); }
        ~ColumnAway() { Rename("lv7loc_userid_away", "lv7loc_userid"); }
        static void Rename(const char* from, const char* to)
        {
            testsupport::SchemaDatabase().Execute(std::string("ALTER TABLE tsydata.lv7loc RENAME COLUMN ") + from +
                                                  " TO " + to);
        }
    } away;
    const struct {
        const char* name;
        int answer;
        const char* message;
    } cases[] = {
        {"new version", 7018,
         "Planogram copy failed due to database error while trying to determine unique version number."},
        {"new id", 7019, "Planogram copy failed due to database error while checking for unique user ID."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRequest request(&m_doc);
        DialogScript script;
        const int answer = c.answer;
        script.OnDialog(713, [answer](CDialog& d) { ClickButton(d, answer); });
        // Only the way through button 7019 opens the dialog for the id; with 7018 the check of the
        // version fails straight after the first dialog.
        if (answer == 7019)
            script.OnDialog(714, [](CDialog& d) {
                TypeText(d, 7020, "SEC9");
                ClickButton(d, IDOK);
            });
        testsupport::MessageBoxScript boxes;
        boxes.Expect(c.message, IDOK);
        EXPECT_EQ(request.AppendAddItem(HL_SECTION, ENTITY_LOCATION, pSection, 1), -1);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        // The driver's text names the column it could not find, which shows that the database's
        // own message is passed on along with the fixed one.
        EXPECT_NE(boxes.Seen()[0].text.find("lv7loc_userid"), std::string::npos) << boxes.Seen()[0].text;
    }
}

TEST_F(CopyForms, BptCopyTakesTheNextVersionOfItsCoordinatesOrIsTakenOut)
{
    // One stored BPT with version 2 whose five coordinates (location and its level, merchandise
    // and its level, orientation, type) agree with the variables below.
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, version_id, fixture_type_id, auto_orient_id) VALUES "
        "(65001, 'BPT1', 2, 1, 2);"
        "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_level, merch_id, location_level, location_id) VALUES "
        "(65001, 2, 201, 3, 300)");
    CCubeCell* pSection = ModelSection();
    // The variables go into the copy by reference: they offer the coordinates and take back what
    // the dialogs changed, the counts and the button pressed. They are shared by the three blocks,
    // so the second block's orientation is still set in the third.
    int location = 300, locationLevel = 3, merch = 201, merchLevel = 2, orient = 2, type = 1;
    CString locationName = "North", merchName = "Snacks", orientName = "Right to Left", typeName = "Gondola";
    int products = 0, groups = 0, result = 0;
    {
        CRequest request(&m_doc);
        DialogScript script;
        // Button 537 keeps the coordinates. The highest stored version for them is 2, so the copy
        // gets 3, while its id stays that of the section copied.
        script.OnDialog(483, [](CDialog& d) { ClickButton(d, 537); });
        const int item = request.AppendAddItem(pSection, location, locationLevel, locationName, merch, merchLevel,
                                               merchName, orient, orientName, type, typeName, products, groups, result);
        EXPECT_EQ(result, 537);
        EXPECT_EQ(products, 1);
        EXPECT_EQ(NewText(request, item, 67), "SEC1");
        EXPECT_EQ(NewText(request, item, 2), "3");
    }
    {
        // New coordinates: the orientation changed, the copy named after its coordinates.
        testsupport::SchemaDatabase().Execute(
            "INSERT INTO tsydata.auto_orient_lkup (auto_orient_id, auto_orient_name) VALUES (1, 'Left to Right'), "
            "(2, 'Right to Left');"
            "INSERT INTO tsydata.fixture_type_lkup (fixture_type_id, fixture_type_name) VALUES (1, 'Gondola');");
        CRequest request(&m_doc);
        DialogScript script;
        script.OnDialog(483, [](CDialog& d) { ClickButton(d, 538); })
            .OnDialog(129, [](CDialog& d) {
                // The entry is looked up by its text because its index depends on how the list is
                // filled. A failed check here leaves only this handler, not the test.
                auto* pOrientations = static_cast<CComboBox*>(d.GetDlgItem(1004));
                ASSERT_NE(pOrientations, nullptr);
                testsupport::ChooseEntry(d, 1004, pOrientations->FindStringExact(-1, "Left to Right"));
                ClickButton(d, IDOK);
            });
        const int item = request.AppendAddItem(pSection, location, locationLevel, locationName, merch, merchLevel,
                                               merchName, orient, orientName, type, typeName, products, groups, result);
        EXPECT_EQ(result, 538);
        EXPECT_EQ(orient, 1);
        EXPECT_EQ(std::string(orientName.GetString()), "Left to Right");
        // The id is built from the coordinates: merchandise 201, location 300, the type's name and
        // the new orientation's name. No BPT is stored for this combination, so the version starts
        // at 1.
        EXPECT_EQ(NewText(request, item, 67), "_201_300_Gondola_Left to Right");
        EXPECT_EQ(NewText(request, item, 2), "1");
        EXPECT_EQ(request.GetCount(), 1);
    }
    {
        CRequest request(&m_doc);
        DialogScript script;
        script.OnDialog(483, [](CDialog& d) { d.EndDialog(IDCANCEL); });
        request.AppendAddItem(pSection, location, locationLevel, locationName, merch, merchLevel, merchName, orient,
                              orientName, type, typeName, products, groups, result);
        // IDCANCEL has the value 2. Here the item is taken out of the request again, unlike a
        // cancelled planogram copy, which leaves it in.
        EXPECT_EQ(result, 2);
        EXPECT_EQ(request.GetCount(), 0);
    }
}

}  // namespace

namespace {

class SaveReports : public RequestsAndHistory {};

TEST_F(SaveReports, StatusBarAndTraceTellHowTheSaveWent)
{
    // The status bar needs a window to stand on, and this call makes the main frame.
    ActiveView<CStoreDirView>(HL_NONE, nullptr);
    CStatusBar bar;
    static const UINT indicators[] = {ID_SEPARATOR};
    ASSERT_TRUE(bar.Create(m_pMain));
    ASSERT_TRUE(bar.SetIndicators(indicators, 1));
    m_doc.SetStatusBar(&bar);
    // The trace file is opened before the save, so that it catches the statements the save sends.
    SqlTrace trace;
    trace.CreateFile();

    ASSERT_EQ(Rename(Fixture(8101), "Traced"), 1);
    ASSERT_EQ(m_doc.Save(0), 1);
    EXPECT_EQ(std::string(bar.GetPaneText(0).GetString()), "All changes have been saved.");
    const std::string text = trace.Text();
    EXPECT_NE(text.find("Start SaveCubes:"), std::string::npos);
    EXPECT_NE(text.find("Elapsed Time For SaveCubes: "), std::string::npos);
    // Compared in lower case, so that the way the statement is written does not matter. The cast
    // to unsigned char is needed because tolower is undefined for negative values other than EOF.
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("update tsydata.lv8loc"), std::string::npos);

    ASSERT_EQ(Rename(Fixture(8102), "Lost"), 1);
    // The row disappears behind the document's back, so the update finds nothing and the save
    // fails; the status bar must then say so.
    testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.lv8loc WHERE lv8loc_id = 8102");
    EXPECT_EQ(m_doc.Save(0), 0);
    EXPECT_EQ(std::string(bar.GetPaneText(0).GetString()), "All changes have NOT been saved.");
    // The bar is a local variable and the document outlives it, so the document has to let go of
    // it first.
    m_doc.SetStatusBar(nullptr);
    m_doc.SetModifiedFlag(FALSE);
}

// The argument is a set of flags for the kinds of change to write. 1 | 2 succeeds but leaves the
// deleted fixture alone, both in its state and in the table; 4 writes the delete.
TEST_F(SaveReports, ACubeWritesOnlyTheKindsAsked)
{
    CCubeCell* pFixture = Fixture(8102);
    CRequest removal(&m_doc);
    removal.AppendDeleteItem(pFixture);
    ASSERT_EQ(m_doc.RequestApply(removal), 1);
    CCube* pCube = m_doc.GetCube(HL_FIXTURE);
    ASSERT_EQ(pCube->Save(1 | 2), 1);
    EXPECT_EQ(pFixture->GetCellState(), CELL_DELETED);
    EXPECT_EQ(testsupport::SchemaDatabase().QueryValue("SELECT count(*) FROM tsydata.lv8loc WHERE lv8loc_id = 8102"), "1");
    ASSERT_EQ(pCube->Save(4), 1);
    EXPECT_EQ(pFixture->GetCellState(), CELL_UNCHANGED);
    EXPECT_EQ(testsupport::SchemaDatabase().QueryValue("SELECT count(*) FROM tsydata.lv8loc WHERE lv8loc_id = 8102"), "0");
    // The cube was saved directly and not through the document's Save, so the modified flag is
    // cleared by hand.
    m_doc.SetModifiedFlag(FALSE);
}

}  // namespace

namespace {

class RequestChildren : public RequestsAndHistory {};

TEST_F(RequestChildren, AnItemsCellGetsItsDirectChildrenRead)
{
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ASSERT_NE(pSection, nullptr);
    ASSERT_FALSE(pSection->IsDirectChildrenLoaded());
    CRequest request(&m_doc);
    // The delete is never applied. It only gives the request an item that refers to the section,
    // and reading the children, fixtures 8101 and 8102, works through the item's index.
    const int item = request.AppendDeleteItem(pSection);
    request.LoadImmediateChildren(item);
    EXPECT_TRUE(pSection->IsDirectChildrenLoaded());
    EXPECT_EQ(pSection->GetNumChildren(), 2);
}

}  // namespace

namespace {

// Takes its base for the Count helper. These tests call ApplyToDatabase on single items, past the
// document's Save.
class DatabaseSteps : public PendingAdds {};

TEST_F(DatabaseSteps, ARestoreBringsTheRowBackAndNeverDeletesIt)
{
    CCubeCell* pFixture = Fixture(8102);
    ASSERT_NE(pFixture, nullptr);
    // Made while the fixture is still in place and used twice: once for a cell deleted in memory
    // only, once for a row that is really gone.
    CRestoreReqItem restore(pFixture, &m_doc);
    {
        // Deleted in memory only: the stored row stays, the cell comes back.
        CRequest removal(&m_doc);
        removal.AppendDeleteItem(pFixture);
        ASSERT_EQ(m_doc.RequestApply(removal), 1);
        ASSERT_EQ(pFixture->GetCellState(), CELL_DELETED);
        // The row still exists, so the restore has only the cell to bring back. The count of 1
        // shows that it neither removed the row nor inserted a second one.
        EXPECT_EQ(restore.ApplyToDatabase(), 1);
        EXPECT_NE(pFixture->GetCellState(), CELL_DELETED);
        EXPECT_EQ(Count("lv8loc_id = 8102"), "1");
    }
    {
        // Deleted in the database: the restore inserts the row again.
        CDelReqItem removal(pFixture, &m_doc);
        // This writes the delete at once, without a save, and so puts the restore before the other
        // case, where the row has to be inserted again.
        ASSERT_EQ(removal.ApplyToDatabase(), 1);
        ASSERT_EQ(Count("lv8loc_id = 8102"), "0");
        EXPECT_EQ(restore.ApplyToDatabase(), 1);
        EXPECT_EQ(Count("lv8loc_id = 8102"), "1");
    }
    m_doc.SetModifiedFlag(FALSE);
}

TEST_F(DatabaseSteps, AnAddSavedStraightToTheDatabaseReportsItsSaves)
{
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    CRequest request(&m_doc);
    request.SetRootContainer(pSection);
    const int item = request.AppendAddItem(PLANE_LOCATION, HL_FIXTURE, ENTITY_LOCATION, nullptr);
    CDV code = Text("Direct");
    ASSERT_EQ(request.SetNewValue(item, m_userId, &code), 1);
    // The add writes its new fixture to the table by itself; the row can be counted although the
    // document was never saved.
    EXPECT_EQ(request.GetItem(item)->ApplyToDatabase(), 1);
    EXPECT_EQ(Count("userid = 'Direct'"), "1");
}

// Views keep what they read while the model's change count stands: applying a change, its
// undo and its redo each move it.
TEST_F(RequestsAndHistory, ApplyUndoAndRedoEachMoveTheModelChangeCount)
{
    CCubeCell* pFixture = Fixture(8101);
    CCubeCell* pSection = const_cast<CCubeCell*>(m_doc.GetCell(HL_SECTION, ENTITY_LOCATION, "9001", 1));
    ASSERT_TRUE(pFixture && pSection);
    ActiveView<ShownLayout>(HL_FIXTURE, pSection);
    CCommandHistory* pHistory = m_doc.GetHistory();
    // The count is compared for being different and not for being one higher, because a single
    // step may move it more than once.
    unsigned long count = CCubeCell::ModelChangeCount();
    ASSERT_EQ(Rename(pFixture, "Kept", new CUserCommand("Rename", &m_doc)), 1);
    EXPECT_NE(CCubeCell::ModelChangeCount(), count) << "apply";
    // Taken again after each step, so that every comparison speaks of one step alone. Reading a
    // value in between must not move it, or views would throw away what they keep for nothing.
    count = CCubeCell::ModelChangeCount();
    EXPECT_EQ(Shown(pFixture), "Kept");
    EXPECT_EQ(CCubeCell::ModelChangeCount(), count) << "a read";
    ASSERT_EQ(pHistory->UndoCommand(), 1);
    EXPECT_NE(CCubeCell::ModelChangeCount(), count) << "undo";
    count = CCubeCell::ModelChangeCount();
    ASSERT_EQ(pHistory->RedoCommand(), 1);
    EXPECT_NE(CCubeCell::ModelChangeCount(), count) << "redo";
    EXPECT_EQ(Shown(pFixture), "Kept");
}

}  // namespace
