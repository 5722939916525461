// Opening the global document's views on a real database under the offscreen platform:
// planograms by id as layouts or model grids, the question before a second view of the same
// planogram (answered both ways, skipped in silent mode), the recent planogram list with its
// order and questions, the list of open grid views; the main frame's commands that open the
// store directory and the database catalogue and editor at their levels, the grid views'
// freeze-columns item and close handling, the database view types (the assortment library's
// own in its tests), and File, Save of the global document.
#include "shell/DbMultiDocTemplate.h"
#include "DrillPlane.h"
#include "shell/GlobalMultiDocTemplate.h"
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"
#include "shell/SPXMultiDocTemplate.h"

#include "CellBuilder.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "Request.h"

#include "EntityBits.h"

#include "LorvantiDb.h"

#include "SchemaMapping.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "LEGridView.h"
#include "Layout.h"

#include "StoreDirView.h"

#include "dbviews/DbCatGridView.h"
#include "dbviews/DbGridView.h"

#include "TsyViewGrid.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaDatabase.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A grid view that counts the close handling its frame gives it.
class CClosingGridView : public CTsyViewGrid {
    // Lets a document template create the view from its runtime class, which is how the close test
    // puts it into a frame.
    DECLARE_DYNCREATE(CClosingGridView)
public:
    // The count is static because the view is gone by the time the test reads it. The base class
    // is not called, so the frame's own closing must destroy the window.
    void OnClose() override { ++s_closes; }
    static inline int s_closes = 0;
};
IMPLEMENT_DYNCREATE(CClosingGridView, CTsyViewGrid)

namespace {

// The application as the program makes it for the global views.
class CViewApp : public shelltest::CTemplatesApp {
public:
    using CRivletApp::CheckForMatch;
};

// Yes brings the open view to the front, No opens another one beside it.
const char* const kQuestion = "There is already an open view for that selection.";

// The database is made once for all tests of the suite, while each test gets a new application on
// it. A test that changes stored rows must put them back, since the others rely on them.
class ViewOpening : public shelltest::GlobalViewsTest<CViewApp> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The three planograms cover the cases of the recent list. 9102 is the model of an
        // assignment that is not approved, and is auto-split; 9103 is the model of an approved
        // one; 9101 appears only as the live planogram of both, so it raises no question.
        s_database->Execute(
            // The layout editor is made with the everybody's grid set of its type.
            "INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag) "
            "VALUES (1, 'Layout Editor', 1, 3, 0, 1);"
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, version_id, record_type, "
            "auto_split) VALUES (9101, 1, 'POG-A', 'Cereal 4ft', 2, 'M', 0), (9102, 1, 'MY POG', 'Soup', 1, 'M', 1),"
            " (9103, 1, 'APPROVED', 'Tea', 1, 'M', 0);"
            "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, approval_status) VALUES "
            "(1, 9102, 9101, 0), (2, 9103, 9101, 1);"
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (41, 'Planners');"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1041, 'PLANNER41', 41);"
            "INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted) VALUES (41, 7, 2, 1)");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    // The user and group ids in the logon text, 1041 and 41, are those of the rows inserted above,
    // among them the group's right on module level 7.
    void SetUp() override { OpenApp(*s_database, "oxel_viewopening", "planner pw 1041 41 dsn u p"); }
    void TearDown() override { CloseApp(); }

    std::vector<CLayout*> Layouts() const { return ViewsOf<CLayout>(); }
    // The newest view: its frame is the active one.
    CLayout* ActiveLayout() const
    {
        // Null without a child frame, and null as well when the active view is not a layout, so
        // callers check the result first.
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? dynamic_cast<CLayout*>(pChild->GetActiveView()) : nullptr;
    }
    // The state the main frame's update handler gives the command.
    CTestCmdUI Update(UINT id) const
    {
        CTestCmdUI ui;
        ui.m_nID = id;
        // TRUE disables a command that has no handler, so a disabled state can also mean that
        // nobody handles it.
        ui.DoUpdate(m_pMain, TRUE);
        return ui;
    }
    static std::string Title(CWnd* pWnd)
    {
        CString text;
        pWnd->GetWindowText(text);
        return std::string(static_cast<LPCTSTR>(text));
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

}  // namespace

TEST_F(ViewOpening, APlanogramOpensAsALayoutOfItsSectionInPlanogramMode)
{
    // Taken before any view is open, to compare with the state of the same command at the end.
    CTestCmdUI before;
    before.m_nID = 33170;
    before.DoUpdate(m_pMain, TRUE);
    EXPECT_FALSE(before.m_bEnabled) << "33170 needs an active layout";
    CLayout* pLayout = m_app->LoadPlanogramAuto(9101, 1, TSWA_LAYOUT);
    testsupport::ProcessPendingEvents();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(Layouts().size(), 1u);
    EXPECT_EQ(pLayout->m_bSinglePlanogram, 1);
    EXPECT_EQ(pLayout->m_bReadOnlyPlanogram, 1);
    CCubeCell* pSection = pLayout->GetRootCell();
    ASSERT_NE(pSection, nullptr);
    EXPECT_EQ(pSection->GetHierarchyLevel(), HL_SECTION);
    // A planogram's section takes three parts at once: it is the view's root, its planogram cell
    // and its context cell.
    EXPECT_EQ(pLayout->m_pPlanogramCell, pSection);
    EXPECT_EQ(pLayout->m_pContextCell, pSection);
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT) << "a planogram shows its products";
    // The section's part of the title is made of name, code and version: "Cereal 4ft", "POG-A" and
    // 2 from the inserted row.
    EXPECT_EQ(Title(pLayout->GetParentFrame()), "Model Layout Window : Section - Cereal 4ft - POG-A v2 - [Products]");
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 3u);
    EXPECT_STREQ(m_app->GetCurrentGlobalDoc()->GetCurrentPogKey(), "9101");
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pLayout->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->m_pMainLayout, pLayout);
    EXPECT_EQ(pFrame->m_pDrillPlanes, nullptr) << "the view keeps its own copies";
    // GetView works as an iterator: null asks for the first view of the type, a view asks for the
    // one after it, and null comes back at the end.
    EXPECT_EQ(m_app->GetView(VIEWTYPE_LAYOUT, nullptr), pLayout);
    EXPECT_EQ(m_app->GetView(VIEWTYPE_LAYOUT, pLayout), nullptr);
    CTestCmdUI after;
    after.m_nID = 33170;
    after.DoUpdate(m_pMain, TRUE);
    EXPECT_TRUE(after.m_bEnabled);
    testsupport::SaveScreenshot(*m_pMain, "main-frame-with-layout");
}

TEST_F(ViewOpening, OtherTypesOpenTheModelGridOfTheProducts)
{
    // The function returns a layout, so for a grid it gives null although a view has opened. The
    // grid has to be found through the frames.
    EXPECT_EQ(m_app->LoadPlanogramAuto(9101, 1, TSWA_NOTIFICATION), nullptr);
    testsupport::ProcessPendingEvents();
    ASSERT_EQ(Frames().size(), 1u);
    auto* pGrid = dynamic_cast<CLEGridView*>(Frames()[0]->GetActiveView());
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->m_bModelGrid, 1);
    EXPECT_EQ(pGrid->m_bReadOnlyPlanogram, 1);
    EXPECT_EQ(pGrid->GetCurrentLevel(), HL_PRODUCT);
    EXPECT_EQ(pGrid->GetRootCell()->GetHierarchyLevel(), HL_SECTION);
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 4u);
}

TEST_F(ViewOpening, AnUnknownPlanogramIsReportedAndOpensNothing)
{
    // The script answers the message box with the given button, so it must exist while the call
    // runs.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Unable to load Planogram", IDOK);
    m_app->LoadPlanogram(9999, 0, TSWA_LAYOUT);
    EXPECT_TRUE(Frames().empty());
}

TEST_F(ViewOpening, TheSameSelectionAsksBeforeASecondViewAndSilentModeNeverAsks)
{
    // No script is set up for the first load, as there is no open view to ask about yet.
    m_app->LoadPlanogram(9101, 0, TSWA_LAYOUT);
    ASSERT_EQ(Layouts().size(), 1u);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kQuestion, IDNO);
        m_app->LoadPlanogram(9101, 0, TSWA_LAYOUT);
    }
    ASSERT_EQ(Layouts().size(), 2u) << "No opens a second view";

    // The document's first view is the first one asked about.
    auto* pFirst = dynamic_cast<CLayout*>(m_app->GetView(VIEWTYPE_LAYOUT, nullptr));
    ASSERT_NE(pFirst, nullptr);
    // Minimised so that Yes has two things to do, activate the frame and restore it, and both can
    // be checked.
    pFirst->GetParentFrame()->ShowWindow(SW_MINIMIZE);
    testsupport::ProcessPendingEvents();
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kQuestion, IDYES);
        // Without cells there is no selection to compare, so no question is asked. The one answer
        // in the script is left for the load that follows.
        CFrameWnd* pFrame = m_app->OnGlobalViewOpen(nullptr, TSWA_LAYOUT, 0, 0, nullptr);
        EXPECT_EQ(pFrame, nullptr) << "no cells: nothing to look for";
        m_app->LoadPlanogram(9101, 0, TSWA_LAYOUT);
    }
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(Layouts().size(), 2u) << "Yes activates the first view";
    EXPECT_FALSE(pFirst->GetParentFrame()->IsIconic()) << "and restores it";
    EXPECT_EQ(m_pMain->MDIGetActive(), pFirst->GetParentFrame());

    // Silent mode does not answer Yes for the user: the load opens a third view instead of going
    // back to the first.
    m_app->m_bSilentMode = 1;
    {
        testsupport::MessageBoxScript none;
        m_app->LoadPlanogram(9101, 0, TSWA_LAYOUT);
        EXPECT_TRUE(none.Seen().empty());
    }
    EXPECT_EQ(Layouts().size(), 3u);
    m_app->m_bSilentMode = 0;

    // Another planogram on the same section is not the same view.
    const CCubeCell* pOther = m_app->GetCurrentGlobalDoc()->GetCell(HL_SECTION, ENTITY_LOCATION, "9103", 1);
    ASSERT_NE(pOther, nullptr);
    testsupport::MessageBoxScript none;
    CObList cells;
    // The root cell is the one the open layouts show, so only the planogram given as the last
    // argument differs. That alone makes it a different view, and no question comes.
    cells.AddTail(Layouts()[0]->GetRootCell());
    EXPECT_NE(m_app->OnGlobalViewOpen(&cells, TSWA_LAYOUT, 0, 0, const_cast<CCubeCell*>(pOther)), nullptr);
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(Layouts().size(), 4u);
}

TEST_F(ViewOpening, TheRecentListKeepsTheLatestFirstWithoutDuplicates)
{
    m_app->LoadRUPOGs();
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    CRecentFileList& list = *m_app->m_pRecentFileList;
    // Each new entry goes to the front, so the last four additions come back in reverse order, and
    // "a 1" keeps the spelling it was added with.
    for (const char* text : {"A 1", "B 1", "C 2", "a 1", "D 3", "E 1"})
        m_app->AddToRecentFileList(text);
    const char* expected[] = {"E 1", "D 3", "a 1", "C 2"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(list[i], expected[i]) << i;

    // With the option off an addition is ignored and "E 1" stays first. The option is set back to
    // 1 below, or "G 1" would be ignored as well.
    CPreference::WriteSetting("OPTIONS_RUPOG_LIST", 0);
    m_app->AddToRecentFileList("F 1");
    EXPECT_STREQ(list[0], "E 1");
    CPreference::WriteSetting("OPTIONS_RUPOG_LIST", 1);

    m_app->SaveRUPOGs();
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(CPreference::GetRUPOGs(i), expected[i]) << i;
    // Added after the save, so it exists only in memory. Loading replaces the list with the four
    // saved entries and "G 1" is gone.
    m_app->AddToRecentFileList("G 1");
    m_app->LoadRUPOGs();
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ((*m_app->m_pRecentFileList)[i], expected[i]) << i;
}

TEST_F(ViewOpening, ARecentPlanogramIsFoundByItsCodeAndVersionAndAsksWhenAssignedOrApproved)
{
    // Code and version must both match; 0 means that no such planogram was found.
    EXPECT_EQ(m_app->GetLocIdFromUserIDandVersion("MY POG", 1), 9102);
    EXPECT_EQ(m_app->GetLocIdFromUserIDandVersion("MY POG", 2), 0);
    m_app->LoadRUPOGs();
    // The last one added is first in the list: "MY POG 1" is entry 1, "APPROVED 1" entry 2 and
    // "POG-A 2" entry 3. The code may contain spaces itself, so the version is what follows the
    // last one.
    for (const char* text : {"POG-A 2", "APPROVED 1", "MY POG 1"})
        m_app->AddToRecentFileList(text);

    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Store Assignments have been made for this planogram.  Are you sure you want to modify this "
                     "planogram?",
                     IDNO);
        // 57616 is the framework's command for the first recent entry, and 57617 and 57618 follow
        // it. Opening an entry does not move it in the list, as the first command still means "MY
        // POG 1" further down.
        m_pMain->SendMessage(WM_COMMAND, 57616);
    }
    EXPECT_TRUE(Layouts().empty()) << "No opens nothing";
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("This planogram has been approved for some stores.  Are you sure you want to modify this "
                     "planogram?",
                     IDYES);
        m_pMain->SendMessage(WM_COMMAND, 57617);
    }
    ASSERT_EQ(Layouts().size(), 1u);
    // 9103 is not auto-split, so after Yes it can be edited although it is approved.
    EXPECT_EQ(ActiveLayout()->m_bReadOnlyPlanogram, 0);
    {
        testsupport::MessageBoxScript boxes;
        // The beginning of the question is enough for the script to recognise it.
        boxes.Expect("Store Assignments have been made", IDYES);
        m_pMain->SendMessage(WM_COMMAND, 57616);
    }
    ASSERT_EQ(Layouts().size(), 2u);
    // Yes allows the opening but not the editing: 9102 has auto_split 1, and that decides the
    // flag.
    EXPECT_EQ(ActiveLayout()->m_bReadOnlyPlanogram, 1) << "an auto-split planogram opens read-only";
    {
        testsupport::MessageBoxScript none;
        m_pMain->SendMessage(WM_COMMAND, 57618);  // neither assigned nor approved
        EXPECT_TRUE(none.Seen().empty());
    }
    EXPECT_EQ(Layouts().size(), 3u);
}

TEST_F(ViewOpening, GridViewsAreListedOnceAndRedrawnTogether)
{
    // Any two different window handles will do, as the list stores handles and does not look at
    // what kind of window they belong to.
    HWND a = m_pMain->GetSafeHwnd();
    HWND b = m_pMain->m_hWndMDIClient;
    m_app->SetLastGridView(a, 1);
    m_app->SetLastGridView(b, 1);
    // The list goes from a, b to a, b again: a repeated handle is not added twice. With 0 as the
    // second argument a handle is taken out, and taking out one that is not there changes nothing.
    m_app->SetLastGridView(a, 1);
    ASSERT_EQ(m_app->m_GridViewWindows.GetSize(), 2);
    m_app->SetLastGridView(a, 0);
    ASSERT_EQ(m_app->m_GridViewWindows.GetSize(), 1);
    EXPECT_EQ(m_app->m_GridViewWindows[0], b);
    m_app->SetLastGridView(a, 0);
    EXPECT_EQ(m_app->m_GridViewWindows.GetSize(), 1);
}

TEST_F(ViewOpening, TheStoreDirectoryOpensMaximisedAndASecondRequestOffersTheOpenOne)
{
    // Sent to the main frame as the menu does, with no script, because no store directory is open
    // yet.
    m_pMain->SendMessage(WM_COMMAND, 142);
    testsupport::ProcessPendingEvents();
    ASSERT_EQ(ViewsOf<CStoreDirView>().size(), 1u);
    CFrameWnd* pFrame = ViewsOf<CStoreDirView>()[0]->GetParentFrame();
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_TRUE(pFrame->IsZoomed());
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 8u);
    EXPECT_EQ(m_pMain->MDIGetActive(), pFrame);
    {
        // Any store directory is the same view, whatever it shows.
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kQuestion, IDYES);
        m_pMain->SendMessage(WM_COMMAND, 142);
    }
    EXPECT_EQ(ViewsOf<CStoreDirView>().size(), 1u);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kQuestion, IDNO);
        m_pMain->SendMessage(WM_COMMAND, 142);
    }
    EXPECT_EQ(ViewsOf<CStoreDirView>().size(), 2u);
    // The module code of the store directory opens it the same way.
    m_app->m_bSilentMode = 1;
    InvokeModule("5");
    EXPECT_EQ(ViewsOf<CStoreDirView>().size(), 3u);
    // The catalogue directory handler opens the view the template showed last, maximised.
    m_pMain->OnOpenCatdir();
    ASSERT_EQ(ViewsOf<CStoreDirView>().size(), 4u);
    EXPECT_TRUE(m_pMain->MDIGetActive()->IsZoomed());
    EXPECT_EQ(m_app->m_pGlobalTemplate->m_nIDResource, 8u);
}

TEST_F(ViewOpening, TheCatalogueOpensAtTheListLevelWhichItsLevelItemsChangeFirst)
{
    // The level items stand in a row, one for each level, with the check mark on the current one.
    // An item's level is its distance from the first plus 1, so the first item is level 1.
    EXPECT_EQ(Update(CMainFrame::kDbListLast).m_nCheck, 1) << "level 10 at construction";
    EXPECT_EQ(Update(CMainFrame::kDbListFirst).m_nCheck, 0);
    m_pMain->SendMessage(WM_COMMAND, 159);
    ASSERT_EQ(ViewsOf<CDbCatGridView>().size(), 1u);
    EXPECT_EQ(ViewsOf<CDbCatGridView>()[0]->m_nLevel, HL_PRODUCT);
    EXPECT_EQ(m_app->m_pDbTemplate->m_nIDResource, 101u);

    m_pMain->SendMessage(WM_COMMAND, CMainFrame::kDbListFirst + 2);
    // First item plus 2 gives level 3. Choosing an item stores the level and opens a catalogue at
    // once, which makes two.
    EXPECT_EQ(m_app->m_DbListLevel, 3u);
    auto catalogues = ViewsOf<CDbCatGridView>();
    ASSERT_EQ(catalogues.size(), 2u);
    // Either view may come first, as the test does not count on the order in which the frames are
    // listed.
    EXPECT_TRUE(catalogues[0]->m_nLevel == HL_LOCATION3 || catalogues[1]->m_nLevel == HL_LOCATION3);
    EXPECT_EQ(Update(CMainFrame::kDbListFirst + 2).m_nCheck, 1);
    EXPECT_EQ(Update(CMainFrame::kDbListLast).m_nCheck, 0);
    // The catalogue command keeps the level the items chose last.
    m_pMain->SendMessage(WM_COMMAND, 159);
    EXPECT_EQ(m_app->m_DbListLevel, 3u);
    EXPECT_EQ(ViewsOf<CDbCatGridView>().size(), 3u);
    testsupport::SaveScreenshot(*m_pMain, "main-frame-with-catalogues");
}

TEST_F(ViewOpening, TheEditorOpensAtTheEditLevelWhichItsLevelItemsChangeFirst)
{
    // The editor's items go on to level 20, so here level 10 is the first item plus 9 and not the
    // last one, as it is for the catalogue.
    EXPECT_EQ(Update(CMainFrame::kDbEditFirst + 9).m_nCheck, 1) << "level 10 at construction";
    EXPECT_EQ(Update(CMainFrame::kDbEditLast).m_nCheck, 0);
    m_pMain->SendMessage(WM_COMMAND, 160);
    ASSERT_EQ(ViewsOf<CDbGridView>().size(), 1u);
    EXPECT_EQ(ViewsOf<CDbGridView>()[0]->m_nLevel, HL_PRODUCT);
    EXPECT_EQ(m_app->m_pDbTemplate->m_nIDResource, 102u);
    // The template is shared by the database views: each opening sets its resource and view class,
    // and these stay set until the next one.
    EXPECT_EQ(m_app->m_pDbTemplate->m_pNewViewClass, RUNTIME_CLASS(CDbGridView));

    m_pMain->SendMessage(WM_COMMAND, CMainFrame::kDbEditLast);
    EXPECT_EQ(m_app->m_DbEditLevel, 20u);
    // The two levels are kept apart, so choosing one for the editor does not change where the
    // catalogue opens.
    EXPECT_EQ(m_app->m_DbListLevel, 10u) << "the list level is its own";
    ASSERT_EQ(ViewsOf<CDbGridView>().size(), 2u);
    EXPECT_EQ(Update(CMainFrame::kDbEditLast).m_nCheck, 1);
    EXPECT_EQ(Update(CMainFrame::kDbEditFirst + 9).m_nCheck, 0);
    m_pMain->SendMessage(WM_COMMAND, 160);
    EXPECT_EQ(m_app->m_DbEditLevel, 20u);
    auto editors = ViewsOf<CDbGridView>();
    ASSERT_EQ(editors.size(), 3u);
    // The newest view is in the active frame, so this is the editor the plain command has just
    // opened at the level chosen last.
    EXPECT_EQ(static_cast<CDbGridView*>(m_pMain->MDIGetActive()->GetActiveView())->m_nLevel, static_cast<HL_TYPE>(20));

    // A level and a value given: the editor starts from them.
    ASSERT_NE(m_app->OnDbDocOpen(nullptr, DBDOC_EDITOR, HL_FIXTURE, 5, nullptr), nullptr);
    auto* pEditor = static_cast<CDbGridView*>(m_pMain->MDIGetActive()->GetActiveView());
    EXPECT_EQ(pEditor->m_nLevel, HL_FIXTURE);
    // The value reaches the view in its opening data. No cell was passed, so there is no drill
    // plane in it.
    EXPECT_EQ(pEditor->m_opening.openValue, 5);
    EXPECT_FALSE(pEditor->m_opening.bHasDrillPlane);
}

TEST_F(ViewOpening, FreezeColumnsFollowsTheActiveGridViewAndLeavesOtherViewsAlone)
{
    m_pMain->SendMessage(WM_COMMAND, 160);
    auto* pEditor = dynamic_cast<CDbGridView*>(m_pMain->MDIGetActive()->GetActiveView());
    ASSERT_NE(pEditor, nullptr);
    // The grid needs rows and columns before a current cell can be set. Freezing takes the columns
    // up to the current one, so column 2 gives two frozen columns.
    pEditor->SetRowCount(5);
    pEditor->SetColCount(6);
    pEditor->SetCurrentCell(1, 2);
    EXPECT_TRUE(Update(33042).m_bEnabled);
    EXPECT_EQ(Update(33042).m_nCheck, 0);
    m_pMain->SendMessage(WM_COMMAND, 33042);
    EXPECT_TRUE(pEditor->m_bFrozen);
    EXPECT_EQ(pEditor->GetFrozenCols(), 2u);
    EXPECT_EQ(Update(33042).m_nCheck, 1);

    // A layout view active: the item keeps whatever it showed.
    m_app->LoadPlanogram(9101, 0, TSWA_LAYOUT);
    ASSERT_NE(ActiveLayout(), nullptr);
    CTestCmdUI ui;
    ui.m_nID = 33042;
    // Set beforehand so that a handler which cleared the mark would be noticed; the value must
    // come back as it went in.
    ui.m_nCheck = 1;
    ui.DoUpdate(m_pMain, TRUE);
    EXPECT_EQ(ui.m_nCheck, 1);
}

TEST_F(ViewOpening, TheMainWindowGoesWhileALayoutIsActiveBesideAnotherFrame)
{
    // The closing global document walks the frames while the active one is being destroyed;
    // the cycling never comes back to that one, and the walk used to go on for ever.
    m_pMain->SendMessage(WM_COMMAND, 159);
    m_app->LoadPlanogram(9101, 0, TSWA_LAYOUT);
    ASSERT_NE(ActiveLayout(), nullptr);
    // The handle is copied because the window object cannot be asked for it once the window is
    // destroyed.
    const HWND main = m_pMain->m_hWnd;
    m_pMain->DestroyWindow();
    // An MFC frame deletes itself along with its window, so the application must not keep the
    // pointer.
    m_app->m_pMainWnd = nullptr;
    EXPECT_FALSE(::IsWindow(main));
    // The layout was a view of the global document, and the document goes when its views have
    // gone.
    EXPECT_EQ(m_app->GetCurrentGlobalDoc(), nullptr);
}

TEST_F(ViewOpening, AClosingFrameLetsItsGridViewCloseFirst)
{
    CClosingGridView::s_closes = 0;
    // Puts the counting view into the template for the next document. The catalogue command below
    // sets the template's class again, so only this first frame holds a counting view.
    m_app->m_pDbTemplate->m_pNewViewClass = RUNTIME_CLASS(CClosingGridView);
    ASSERT_NE(m_app->m_pDbTemplate->OpenDbDocument(nullptr, HL_STORE, 0, nullptr), nullptr);
    CMDIChildWnd* pFrame = m_pMain->MDIGetActive();
    ASSERT_NE(dynamic_cast<CClosingGridView*>(pFrame->GetActiveView()), nullptr);
    m_pMain->SendMessage(WM_COMMAND, 159);
    CMDIChildWnd* pCatalogue = m_pMain->MDIGetActive();
    ASSERT_NE(pCatalogue, pFrame);

    // Only the handle may be used after WM_CLOSE, because the frame object is deleted with its
    // window.
    const HWND catalogue = pCatalogue->m_hWnd;
    pCatalogue->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(CClosingGridView::s_closes, 0) << "only the closing frame's view";
    EXPECT_FALSE(::IsWindow(catalogue));
    const HWND closing = pFrame->m_hWnd;
    pFrame->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    // The view was told exactly once, although its handler leaves the window alone; the frame
    // closes after it.
    EXPECT_EQ(CClosingGridView::s_closes, 1);
    EXPECT_FALSE(::IsWindow(closing)) << "the framework's close follows";
}

// The clustering and assortment types open the assortment library's templates: its tests
// show them (assortplan/tests/AssortmentViewTypesTest.cpp).
TEST_F(ViewOpening, ACatalogueOpensAtTheCellsLevelAndAnUnknownTypeThePreviousView)
{
    // A cell and a level given: the frame starts the view from the cell's drill plane.
    CDocument* pCatalogue = m_app->OnDbDocOpen(nullptr, DBDOC_CATALOG, HL_FIXTURE, 7, nullptr);
    ASSERT_NE(pCatalogue, nullptr);
    // The level and the value 7 given to the call reach the view, in place of the list level the
    // menu commands use.
    EXPECT_EQ(ViewsOf<CDbCatGridView>().back()->m_nLevel, HL_FIXTURE);
    EXPECT_EQ(ViewsOf<CDbCatGridView>().back()->m_opening.openValue, 7);
    const size_t frames = Frames().size();
    EXPECT_EQ(frames, 1u);

    // Any other type: the template's previous resource and view, at the level given.
    ASSERT_NE(m_app->OnDbDocOpen(nullptr, static_cast<DBDOC_VIEW_TYPE>(16), HL_STORE, 0, nullptr), nullptr);
    EXPECT_EQ(Frames().size(), frames + 1);
    EXPECT_EQ(m_app->m_pDbTemplate->m_nIDResource, 101u) << "the template stays as it was";
    // The catalogue was opened just before, so its resource and class are the previous ones. The
    // type 16 changes neither, and only the level is new.
    auto* pPrevious = dynamic_cast<CDbCatGridView*>(m_pMain->MDIGetActive()->GetActiveView());
    ASSERT_NE(pPrevious, nullptr);
    EXPECT_EQ(pPrevious->m_nLevel, HL_STORE);
}

TEST_F(ViewOpening, SaveWritesTheGlobalDocumentAndIsEnabledOnlyWhileThereIsSomethingToSave)
{
    EXPECT_FALSE(Update(32990).m_bEnabled) << "no global document yet";
    m_app->LoadPlanogram(9101, 0, TSWA_LAYOUT);
    CCubeDoc* pDoc = m_app->GetCurrentGlobalDoc();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_FALSE(Update(32990).m_bEnabled) << "nothing changed";
    // The main frame's own flag is enough to enable the item even with an unchanged document. It
    // is cleared again so that the next check depends on the document alone.
    m_pMain->m_bPendingSave = 1;
    EXPECT_TRUE(Update(32990).m_bEnabled);
    m_pMain->m_bPendingSave = 0;

    CCubeCell* pSection = ActiveLayout()->GetRootCell();
    ASSERT_NE(pSection, nullptr);
    // The edit goes through a request: the cell is added as an item, the item gets its new value,
    // and the document applies the whole. Field 73 is mapped for the section level and ends up in
    // lv7loc_name, as the query after the save shows.
    CRequest request(pDoc);
    const int item = request.AppendChangeItem(pSection);
    CDV name = Textual("Cereal 6ft");
    request.SetNewValue(item, CFieldIdConv::AppField2MapField(73, HL_SECTION, ENTITY_LOCATION), &name);
    ASSERT_EQ(pDoc->RequestApply(request), 1);
    EXPECT_TRUE(Update(32990).m_bEnabled);

    // Without a status bar of its own the document cannot report elsewhere, so the text checked
    // below must come from the save command's handling.
    pDoc->SetStatusBar(nullptr);
    m_pMain->SendMessage(WM_COMMAND, 32990);
    // Read from the table and not from the cell, which had the new name before the save already.
    EXPECT_EQ(s_database->QueryValue("SELECT lv7loc_name FROM tsydata.lv7loc WHERE lv7loc_id = 9101"), "Cereal 6ft");
    EXPECT_FALSE(pDoc->IsModified());
    // The save showed its progress in the main status bar.
    EXPECT_STREQ(m_pMain->GetStatusBar()->GetPaneText(0), "All changes have been saved.");
    EXPECT_FALSE(Update(32990).m_bEnabled);
    // The suite's tests share this row, and the one that checks the layout title expects "Cereal
    // 4ft".
    s_database->Execute("UPDATE tsydata.lv7loc SET lv7loc_name = 'Cereal 4ft' WHERE lv7loc_id = 9101");
}

TEST_F(ViewOpening, AFilterMatchesExactlyTheCellsItsLocationsName)
{
    std::unique_ptr<CCubeCell> a(CCellBuilder::CreateCell(HL_STORE, ENTITY_LOCATION, PLANE_LOCATION));
    std::unique_ptr<CCubeCell> b(CCellBuilder::CreateCell(HL_STORE, ENTITY_LOCATION, PLANE_LOCATION));
    // The comparison is that of two sets: order does not count, two empty sides match, and a cell
    // that is on one side only makes it fail, whichever side that is.
    struct {
        std::vector<CCubeCell*> cells;
        std::vector<CCubeCell*> locations;
        BOOL match;
    } cases[] = {
        {{}, {}, TRUE},
        {{a.get()}, {a.get()}, TRUE},
        {{a.get(), b.get()}, {b.get(), a.get()}, TRUE},
        {{a.get()}, {}, FALSE},
        {{}, {a.get()}, FALSE},
        {{a.get()}, {b.get()}, FALSE},
        {{a.get(), b.get()}, {a.get()}, FALSE},
        {{a.get()}, {a.get(), b.get()}, FALSE},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A new list and filter for each case, so no cell is carried over. The list does not own
        // the cells; a and b free them at the end of the test.
        CObList cells;
        for (CCubeCell* pCell : cases[i].cells)
            cells.AddTail(pCell);
        CFilterExp filter;
        for (CCubeCell* pCell : cases[i].locations)
            filter.AddLocationExpression(pCell);
        EXPECT_EQ(CViewApp::CheckForMatch(cells, filter), cases[i].match) << "case " << i;
    }
}

TEST_F(ViewOpening, BelowASectionRootTheDrillPlanesSelectedCellIsTheSelectionSearchedFor)
{
    m_app->LoadPlanogram(9101, 0, TSWA_LAYOUT);
    ASSERT_EQ(Layouts().size(), 1u);
    CCubeCell* pSection = Layouts()[0]->GetRootCell();
    // A second section that no view shows. The plane gets it as its own cell and the section on
    // screen as its selection, so the question appears or not depending on which of the two is
    // searched for.
    std::unique_ptr<CCubeCell> other(CCellBuilder::CreateCell(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION));
    CDrillPlane plane;
    plane.m_pCell = other.get();
    plane.m_Level = HL_FIXTURE;
    plane.m_PlaneSel.AddSelection(pSection);
    // The array holds only the pointer; the plane lives on the stack and must outlast both calls.
    CArray<CDrillPlane*, CDrillPlane*> planes;
    planes.Add(&plane);
    {
        // Root level 7: the selected section is the one shown already.
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kQuestion, IDYES);
        m_app->OpenDocumentGlobal(nullptr, TSWA_LAYOUT, &planes, HL_FIXTURE, HL_SECTION, nullptr);
        // One box seen means the selected cell was the one compared, and Yes then led back to the
        // open layout.
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    EXPECT_EQ(Layouts().size(), 1u);
    {
        // Root level 4: the plane's own cell, which no view shows.
        testsupport::MessageBoxScript none;
        m_app->OpenDocumentGlobal(nullptr, TSWA_LAYOUT, &planes, HL_FIXTURE, HL_STORE, nullptr);
        EXPECT_TRUE(none.Seen().empty());
    }
    // No view had the plane's own cell as its root, so a second layout opened without a question.
    EXPECT_EQ(Layouts().size(), 2u);
    // The new view copied the planes; close it before the cell goes.
    for (CLayout* pLayout : Layouts())
        if (pLayout->GetRootCell() == other.get())
            pLayout->GetParentFrame()->DestroyWindow();
    // Handles what the closing left in the queue while the other cell still exists.
    testsupport::ProcessPendingEvents();
}

TEST_F(ViewOpening, AResizedLayoutFrameGivesItsSideViewsAQuarterOfTheWidthEach)
{
    CLayout* pMainView = m_app->LoadPlanogramAuto(9101, 0, TSWA_LAYOUT);
    ASSERT_NE(pMainView, nullptr);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pMainView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    // A maximised child keeps filling the main frame, so it has to be restored before it can be
    // given sizes.
    m_pMain->MDIRestore(pFrame);
    CCreateContext context;
    context.m_pCurrentDoc = pMainView->GetDocument();
    context.m_pCurrentFrame = pFrame;
    // Side views are children of the same frame and share the main view's document through the
    // context. Position 1 is the right side, 2 the left; the small first size does not matter,
    // since the next resize places them.
    const auto sideView = [&](UINT id) {
        auto* pView = static_cast<CLayout*>(RUNTIME_CLASS(CLayout)->CreateObject());
        EXPECT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, id, &context));
        pView->m_nSideViewPos = id == 0xE911 ? 1 : 2;
        return pView;
    };
    // Window rectangles are in screen coordinates; turning them into the frame's client
    // coordinates makes them comparable with the free area.
    const auto placeOf = [&](CWnd* pView) {
        CRect rect;
        pView->GetWindowRect(&rect);
        pFrame->ScreenToClient(&rect);
        return rect;
    };
    // The size given is that of the whole frame. The client area returned is smaller by the
    // borders and the caption, so the expected places are worked out from it.
    const auto resize = [&](int width, int height) {
        pFrame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
        CRect client;
        pFrame->GetClientRect(&client);
        return client;
    };

    // The part of the frame its bars leave: the tool bar above, the palette on the left, the
    // status bar below.
    const auto freeOf = [&](CRect area) {
        // Each bar only moves an edge inwards: max and min leave the area as it is where a bar
        // does not reach into it.
        area.top = std::max(area.top, placeOf(pMainView->GetToolBar()).bottom);
        area.left = std::max(area.left, placeOf(pMainView->GetPalette()).right);
        area.bottom = std::min(area.bottom, placeOf(pMainView->GetStatusBar()).top);
        return area;
    };

    // Without side views the framework's sizing alone fills that part with the main view.
    CRect client = resize(420, 300);
    CRect area = freeOf(client);
    EXPECT_GT(area.top, 0);
    EXPECT_GT(area.left, 0);
    EXPECT_LT(area.bottom, client.bottom);
    EXPECT_EQ(placeOf(pMainView), area);

    // A new side view is placed by the next resize, and a size message is sent only if the size
    // really changes, so each step uses a different one.
    pFrame->m_pSideView1 = sideView(0xE911);  // right
    area = freeOf(resize(500, 320));
    // The division drops the remainder. For a free width of 437 a quarter is 109: the main view
    // ends at 437 - 109 = 328, and the right view goes from 3 * 109 = 327 to the edge, 110 wide.
    const int quarter = area.Width() / 4;
    EXPECT_EQ(placeOf(pMainView), CRect(area.left, area.top, area.right - quarter, area.bottom));
    EXPECT_EQ(placeOf(pFrame->m_pSideView1), CRect(area.left + 3 * quarter, area.top, area.right, area.bottom));

    pFrame->m_pSideView2 = sideView(0xE912);  // left
    area = freeOf(resize(640, 360));
    // With a view on both sides the main view gives up a quarter on each and keeps about half of
    // the width.
    const int q = area.Width() / 4;
    EXPECT_EQ(placeOf(pFrame->m_pSideView2), CRect(area.left, area.top, area.left + q, area.bottom));
    EXPECT_EQ(placeOf(pMainView), CRect(area.left + q, area.top, area.right - q, area.bottom));
    EXPECT_EQ(placeOf(pFrame->m_pSideView1), CRect(area.left + 3 * q, area.top, area.right, area.bottom));

    // Given a size, the panes divide that part of it instead of the client area.
    pMainView->ResizeLayouts(400, 200);
    area = freeOf(CRect(0, 0, 400, 200));
    const int given = area.Width() / 4;
    EXPECT_EQ(placeOf(pFrame->m_pSideView2), CRect(area.left, area.top, area.left + given, area.bottom));
    EXPECT_EQ(placeOf(pMainView), CRect(area.left + given, area.top, area.right - given, area.bottom));
    EXPECT_EQ(placeOf(pFrame->m_pSideView1), CRect(area.left + 3 * given, area.top, area.right, area.bottom));
}
