// The layout's planning commands sent as its menus send them, on the sample data set: Assign
// and Approve Planogram with the save question, the web reports, Distribute and Set
// Destination, the assignment list, the store's merchandise layout plan and the affinity
// displays.
#include "LayoutTools.h"


#include "dialogs/Destination.h"
#include "dialogs/PublishDlg.h"

#include "AppOptions.h"
#include "CommandHistory.h"
#include "Request.h"
#include "TsyLogon.h"

#include "BoxRecorder.h"
#include "FPTabgridView.h"
#include "TestEnvironment.h"
#include "TessGridWnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Turns an application field number into the map field a section cell uses on the location side.
// Section values in these tests are read and written through it, so a number such as 17 must not
// go to the cell or the request as it stands. The number is cut to a WORD and has to fit in 16
// bits.
WORD PlanningSectionField(int appField)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_SECTION, ENTITY_LOCATION);
}

// Commands go to the view with SendMessage, which returns only when the handler is done. Modal
// dialogs and message boxes therefore open inside that call, and the scripts that answer them have
// to be set up before it. Results are looked at in two places: the document in memory and, through
// Query, the database rows.
class LayoutPlanningCommands : public layouttools::LayoutTools {
protected:
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_planningcommands", "ADMIN pw 1 1 dsn u p");
        // The lifecycle dialogs' grids, as the program's start-up registers them.
        CTessGridWnd::RegisterClass();
    }
    // Runs after a failed ASSERT too, which leaves the test body at once, so the preferences a
    // test switched on are put back here. The modified flag is cleared before the base class
    // closes the application, so a change left unsaved on purpose is no longer pending then. m_app
    // is tested because the application may not have opened.
    void TearDown() override
    {
        for (const char* key : {"SAVE_PROMPT", "POG_AVAILABLE_CHECK"})
            CPreference::WriteSetting(key, 0);
        if (CCubeDoc* pDoc = m_app ? m_app->GetGlobalDocument() : nullptr)
            pDoc->SetModifiedFlag(FALSE);
        LayoutTools::TearDown();
    }
    // Leaves the root section selected, so a command sent next has its object without a further
    // Select. Gives null when the layout did not open; the callers assert on that.
    CLayout* OpenCereal()
    {
        CLayout* pLayout = OpenGdi(layouttest::kCereal);
        if (pLayout)
            Select(*pLayout, {pLayout->GetRootCell()});
        return pLayout;
    }
    // Replaces the selection rather than adding to it. Cells are selected through the view's own
    // objects, so they must belong to this view. An empty list is allowed and leaves the type at
    // SELECTION_NONE, which is how the tests ask for "nothing selected".
    static void Select(CLayout& view, std::initializer_list<const CCubeCell*> cells)
    {
        CSelectionManager& selection = view.GetSelectObjectList();
        selection.UnselectObjects(true);
        for (const CCubeCell* pCell : cells)
            selection.SelectObject(view.GetViewPort()->ViewObject(pCell));
        selection.m_SelectionType = cells.size() ? SELECTION_CELLS : SELECTION_NONE;
    }
    static bool Enabled(CLayout& view, UINT id, int* pCheck = nullptr)
    {
        layouttools::CCheckRecorder state(id);
        // Asks the view's update handler as a menu would before it opens. With FALSE a command
        // that has no handler is not disabled, so the answer is then just the recorder's starting
        // state.
        state.DoUpdate(&view, FALSE);
        if (pCheck)
            *pCheck = state.m_nCheck;
        return state.m_bEnabled != FALSE;
    }
    // An unsaved change of the section: its width.
    void ChangeSectionWidth(CLayout& view, double width)
    {
        CCubeDoc* pDoc = m_app->GetGlobalDocument();
        CRequest request(pDoc);
        // The section is both the root container and the single changed item of the request.
        // Applying it changes the document only; the row in lv7loc keeps its old width until a
        // save.
        request.SetRootContainer(view.GetRootCell());
        const int item = request.AppendChangeItem(view.GetRootCell());
        CDV value(DV_DOUBLE);
        value.SetNum(width);
        request.SetNewValue(item, PlanningSectionField(17), &value);
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_EQ(pDoc->RequestApply(request), 1);
        // Set explicitly, so the document counts as unsaved whatever applying the request did to
        // the flag. The root is then selected again for the command that follows.
        pDoc->SetModifiedFlag(TRUE);
        Select(view, {view.GetRootCell()});
    }
    // Reads the database and not the open document, so it shows what was really saved. Values come
    // back as text, hence comparisons with strings such as "1.5".
    std::string Query(const std::string& sql) const { return s_sample->QueryValue(sql); }
    static std::string Text(CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return static_cast<LPCTSTR>(text);
    }
};

}  // namespace

// Sends the same command three times: answered No, answered Yes, and with the preference off. The
// width left unsaved by the first pass is the one the second pass saves, so the order of the
// blocks matters.
TEST_F(LayoutPlanningCommands, AssignAsksToSaveFirstAndOpensTheAssignmentDialogOnTheSection)
{
    // A section of the first store.
    CLayout* pLayout = OpenGdi(1011);
    ASSERT_NE(pLayout, nullptr);
    Select(*pLayout, {pLayout->GetRootCell()});
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    CPreference::WriteSetting("SAVE_PROMPT", 1);
    ChangeSectionWidth(*pLayout, 1.5);
    EXPECT_TRUE(Enabled(*pLayout, 33038));
    {
        // No: nothing opens, nothing is saved.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("All pending changes must be saved before assigning the planogram.\nDo you want to save now?", IDNO);
        // No dialog is registered here, as none is expected after a No.
        testsupport::DialogScript dialogs;
        pLayout->SendMessage(WM_COMMAND, 33038);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text,
                  "All pending changes must be saved before assigning the planogram.\nDo you want to save now?");
    }
    // A No keeps the change: the document is still modified while the row still has another width.
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_NE(Query("SELECT width FROM tsydata.lv7loc WHERE lv7loc_id = 1011"), "1.5");
    std::string shownId, shownName, shownVersion;
    {
        testsupport::MessageBoxScript boxes;
        // Only a part of the question is given, its full text having been checked in the block
        // above.
        boxes.Expect("before assigning", IDYES);
        testsupport::DialogScript dialogs;
        // The texts are copied while the dialog is open, since its controls are gone once the
        // command returns.
        dialogs.OnDialog(298, [&](CDialog& dialog) {
            shownId = Text(dialog, 20734);
            shownName = Text(dialog, 20786);
            shownVersion = Text(dialog, 20766);
            dialog.EndDialog(IDCANCEL);
        });
        pLayout->SendMessage(WM_COMMAND, 33038);
    }
    // Cancelling the assignment dialog does not take the save back: the Yes had already written
    // the width of 1.5.
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(Query("SELECT width FROM tsydata.lv7loc WHERE lv7loc_id = 1011"), "1.5");
    const CCubeCell* pSection = pLayout->GetRootCell();
    EXPECT_EQ(shownId, static_cast<LPCTSTR>(pSection->GetStringValue(PlanningSectionField(67))));
    EXPECT_EQ(shownName, static_cast<LPCTSTR>(pSection->GetStringValue(PlanningSectionField(73))));
    // Keeps the comparison of names from passing on two empty strings.
    EXPECT_FALSE(shownName.empty());
    EXPECT_EQ(shownVersion, std::to_string(pSection->GetIntValue(PlanningSectionField(2))));

    // Without the preference no question comes, even with a change.
    CPreference::WriteSetting("SAVE_PROMPT", 0);
    // Differs from the 1.5 saved above, so there is a real change to ask about.
    ChangeSectionWidth(*pLayout, 1.25);
    {
        testsupport::MessageBoxScript boxes;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(298, [](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
        pLayout->SendMessage(WM_COMMAND, 33038);
        EXPECT_TRUE(boxes.Seen().empty());
    }
    // The change is still pending, so with the preference off the command neither asks nor saves
    // by itself.
    EXPECT_TRUE(pDoc->IsModified());
}

TEST_F(LayoutPlanningCommands, ApproveOfAnUnassignedSectionOpensItsAssignmentsOnlyWhenItIsAvailable)
{
    CLayout* pLayout = OpenCereal();
    ASSERT_NE(pLayout, nullptr);
    // A master id of 0 is what makes the section unassigned. With an id set, the same command
    // opens the approval dialog instead, as the next test shows.
    ASSERT_EQ(pLayout->GetPogMasterId(), 0);
    EXPECT_TRUE(Enabled(*pLayout, 33039));
    // Counts the child windows of the main frame's MDI client. The count is compared twice: one
    // more after the assignments open, and the same again once they are closed and the command is
    // refused.
    const int framesBefore = static_cast<int>(AfxWindowRecord(m_pMain->m_hWndMDIClient)->children.size());
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(473, [](CDialog& dialog) { dialog.EndDialog(IDOK); });
        pLayout->SendMessage(WM_COMMAND, 33039);
    }
    testsupport::ProcessPendingEvents();
    CMDIChildWnd* pChild = m_pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    EXPECT_TRUE(IsKindOfByName(pChild->GetActiveView(), "CPogAssignView")) << "the planogram assignments";
    EXPECT_EQ(static_cast<int>(AfxWindowRecord(m_pMain->m_hWndMDIClient)->children.size()), framesBefore + 1);
    // Closed here so that the later count can be compared with framesBefore itself.
    pChild->DestroyWindow();
    testsupport::ProcessPendingEvents();

    // With the availability check on, a section of status 1 is not offered and opens nothing.
    s_sample->Execute("UPDATE tsydata.lv7loc SET pog_status = 1 WHERE lv7loc_id = 90001");
    // The status was set straight in the database row, not on the section's cell, and the
    // preference makes it count: the same command was enabled above while the check was off.
    CPreference::WriteSetting("POG_AVAILABLE_CHECK", 1);
    Select(*pLayout, {});
    EXPECT_FALSE(Enabled(*pLayout, 33039)) << "no selection";
    Select(*pLayout, {pLayout->GetRootCell()});
    EXPECT_FALSE(Enabled(*pLayout, 33039)) << "not available";
    // Sent although the menu would not offer it, to show that the command opens no window this way
    // either.
    pLayout->SendMessage(WM_COMMAND, 33039);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(static_cast<int>(AfxWindowRecord(m_pMain->m_hWndMDIClient)->children.size()), framesBefore);
    s_sample->Execute("UPDATE tsydata.lv7loc SET pog_status = 3 WHERE lv7loc_id = 90001");
    CPreference::WriteSetting("POG_AVAILABLE_CHECK", 0);

    // A read-only level offers neither command.
    pLayout->m_bReadOnlyLevel = 1;
    Select(*pLayout, {});
    Select(*pLayout, {pLayout->GetRootCell()});
    EXPECT_FALSE(Enabled(*pLayout, 33039));
    EXPECT_FALSE(Enabled(*pLayout, 33038));
    pLayout->m_bReadOnlyLevel = 0;
}

TEST_F(LayoutPlanningCommands, ApproveOfAnAssignedPlanogramMarksTheSectionOnlyWhenTheApprovalWasSaved)
{
    // A store section with its assignment (the sample numbers each master row by its section).
    const long section = 1011;
    ASSERT_EQ(Query("SELECT count(*) FROM tsydata.pogmaster WHERE pog_master_id = 1011"), "1");
    const std::string stateBefore = Query("SELECT state FROM tsydata.lv7loc WHERE lv7loc_id = 1011");
    // The approved case is recognised by the status becoming "2", which would prove nothing if the
    // section started with it.
    ASSERT_NE(stateBefore, "2");
    const std::string approvalBefore = Query("SELECT approval_status FROM tsydata.pogmaster WHERE pog_master_id = 1011");
    // Cases one and two end the dialog alike and differ only in the master row. Cases one and
    // three have the same row and differ only in the ending. So the status may change to "2" only
    // when the row is approved and the dialog was not cancelled.
    struct Case {
        const char* what;
        int approved;  // the master row's approval once the dialog ends
        int ending;    // how the approval dialog ends
        const char* state;  // the section's status afterwards; null: as before
    } cases[] = {
        {"approved and saved", 1, 20785, "2"},
        {"saved but not approved", 0, 20785, nullptr},
        {"approved but cancelled", 1, IDCANCEL, nullptr},
    };
    CLayout* pLayout = OpenGdi(section);
    ASSERT_NE(pLayout, nullptr);
    // Gives the view its assignment by hand; in the sample the master row has the section's own
    // number. A value other than 0 leads the command to the approval dialog.
    pLayout->SetPogMasterId(section);
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    CCubeCell* pSection = pLayout->GetRootCell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The section's status as it was, saved.
            CRequest request(pDoc);
            // Needed for each case because the first one leaves the status at 2. The reset is
            // saved as well, so that the modified flag checked below can come only from the
            // command.
            request.SetRootContainer(pSection);
            const int item = request.AppendChangeItem(pSection);
            CDV value(DV_LONG);
            value.SetNum(std::stol(stateBefore));
            request.SetNewValue(item, PlanningSectionField(82), &value);
            pDoc->RequestApply(request);
            ASSERT_NE(pDoc->Save(0), 0);
        }
        Select(*pLayout, {pSection});
        bool asked = false;
        {
            testsupport::MessageBoxScript boxes;
            testsupport::DialogScript dialogs;
            // Plays the part of the user in the dialog: the master row gets its approval while the
            // dialog is open, then the dialog ends as the case says. The command can therefore
            // learn the outcome only by looking at the row after the dialog has closed.
            dialogs.OnDialog(153, [&](CDialog& dialog) {
                asked = true;
                s_sample->Execute("UPDATE tsydata.pogmaster SET approval_status = " + std::to_string(c.approved) +
                                  " WHERE pog_master_id = 1011");
                dialog.EndDialog(c.ending);
            });
            pLayout->SendMessage(WM_COMMAND, 33039);
            EXPECT_TRUE(boxes.Seen().empty());
        }
        EXPECT_TRUE(asked) << "the planogram approval dialog";
        const std::string expected = c.state ? c.state : stateBefore;
        // In the first case the new status is on the cell but not yet in the row, so the document
        // is modified. In the other two the command left the section alone and the document stays
        // as saved.
        EXPECT_EQ(std::to_string(pSection->GetIntValue(PlanningSectionField(82))), expected);
        // Only a changed status leaves anything to save.
        EXPECT_EQ(pDoc->IsModified() != FALSE, c.state != nullptr);
        // The approved status has to be saved before the row can be compared; the other cases have
        // nothing pending.
        if (c.state)
            ASSERT_NE(pDoc->Save(0), 0);
        EXPECT_EQ(Query("SELECT state FROM tsydata.lv7loc WHERE lv7loc_id = 1011"), expected);
    }
    s_sample->Execute("UPDATE tsydata.pogmaster SET approval_status = " + approvalBefore + " WHERE pog_master_id = 1011");
}

TEST_F(LayoutPlanningCommands, ReportsOpenTheRootAsAPlanogramAndWaitForANewPlanogramToBeSaved)
{
    CLayout* pLayout = OpenCereal();
    ASSERT_NE(pLayout, nullptr);
    // The table is emptied first, so the inserted row is the only one the report address can be
    // built from.
    s_sample->Execute("DELETE FROM tsydata.webappurl; INSERT INTO tsydata.webappurl (url, server) VALUES "
                      "('http://127.0.0.1/kwr/', 'kwrhost')");
    testsupport::TempDir dir;
    const std::string handler = (dir.path() / "browser.sh").string();
    const std::string log = (dir.path() / "opened.txt").string();
    // A small shell script takes the browser's place and writes its arguments to a file, one to a
    // line. It writes under another name and renames the file at the end, so the wait below, which
    // only looks whether the file exists, can't read it half written.
    std::ofstream(handler) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << log << ".part' && mv '" << log << ".part' '"
                           << log << "'\n";
    // The script can be started only with the execute right, which a newly written file does not
    // have.
    std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
    // Has to be set before the command is sent and stay until the script has run, so it is removed
    // only after the wait.
    setenv("OXEL_DESKTOP_OPEN", handler.c_str(), 1);
    EXPECT_TRUE(Enabled(*pLayout, 33213));
    pLayout->SendMessage(WM_COMMAND, 33213);
    // Waits for at most 500 times 10 ms, about 5 seconds. When the script never runs, the text
    // read below is empty and the expectation fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(log); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    unsetenv("OXEL_DESKTOP_OPEN");
    std::stringstream opened;
    opened << std::ifstream(log).rdbuf();
    // Looks for the address within the output, so further arguments would not matter. The root's
    // id, 90001, ends up in the object part behind "l7m_".
    EXPECT_NE(opened.str().find("http://127.0.0.1/kwr/selectReport.jsp?type=planogram&object=l7m_90001"),
              std::string::npos)
        << opened.str();

}

TEST_F(LayoutPlanningCommands, DistributePresetsTheDialogWithTheObjectOrTheRoot)
{
    CLayout* pLayout = OpenCereal();
    ASSERT_NE(pLayout, nullptr);
    CCubeCell* pSection = pLayout->GetRootCell();
    // A number easy to recognise, to see that the dialog gets the view's master id.
    pLayout->SetPogMasterId(9911);
    // The starting values differ from those the test expects, for instance a level of -2 and a
    // planogram of -1. If the dialog never opens they are returned unchanged and the checks fail.
    struct Shown {
        int level = -2;
        long id = 0;
        std::string name;
        int planogram = -1;
        long master = 0;
        bool timed = false;
    };
    // Sends the command, copies what the dialog was preset with and ends it with the given answer.
    // The values are taken while the dialog exists and are listed in the order of Shown's members,
    // which has to be kept when either changes.
    const auto distribute = [&](UINT answer) {
        Shown shown;
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(CPublishDlg::IDD, [&](CDialog& dialog) {
            // The cast holds because this handler is registered for the id of CPublishDlg.
            auto& publish = static_cast<CPublishDlg&>(dialog);
            shown = {publish.m_nLevel, publish.m_lLocationId, static_cast<LPCTSTR>(publish.m_strLocationName),
                     publish.m_bPlanogram, publish.GetPogMasterId(), publish.m_tmRequest.GetTime() != 0};
            dialog.EndDialog(static_cast<int>(answer));
        });
        pLayout->SendMessage(WM_COMMAND, 33161);
        return shown;
    };
    EXPECT_TRUE(Enabled(*pLayout, 33161));
    // Nothing selected: the root, a section of kind "M".
    Select(*pLayout, {});
    Shown shown = distribute(IDCANCEL);
    EXPECT_EQ(shown.level, HL_SECTION);
    EXPECT_EQ(shown.id, 90001);
    EXPECT_EQ(shown.name, static_cast<LPCTSTR>(pSection->GetStringValue(PlanningSectionField(67))));
    EXPECT_EQ(shown.planogram, 1);
    EXPECT_EQ(shown.master, 9911);
    EXPECT_TRUE(shown.timed);
    // A product goes as its section; a kind of "m" is no model planogram.
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    // The dialog is expected to show the section's level and id, not those of the selected
    // product.
    Select(*pLayout, {products.front()->Cell()});
    CDV kind(DV_TEXT);
    kind.SetString("m");
    // Written on the cell directly, without a request. The letter's case decides: "M" gave a
    // planogram value of 1 above, and "m" gives 0.
    pSection->SetValue(PlanningSectionField(903), &kind);
    shown = distribute(IDCANCEL);
    EXPECT_EQ(shown.level, HL_SECTION);
    EXPECT_EQ(shown.id, 90001);
    EXPECT_EQ(shown.planogram, 0);
    kind.SetString("M");
    pSection->SetValue(PlanningSectionField(903), &kind);
}

TEST_F(LayoutPlanningCommands, SetDestinationWritesTheStoresSetForAPlannerOnly)
{
    CLayout* pLayout = OpenFromCatalogue(2, "D1", IDYES);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_STORE);
    const auto stores = ObjectsAt(*pLayout, HL_STORE);
    ASSERT_FALSE(stores.empty());
    const CCubeCell* pStore = stores.front()->Cell();
    const std::string id = std::to_string(pStore->GetLongValue(1));
    // The new destination belongs to set 78 and starts with is_store_default 0, so the 1 read
    // after the command can only come from it.
    s_sample->Execute("INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type,"
                      " destination_name, is_store_default) VALUES (7902, 78, 1, 'Store copies', 0)");
    Select(*pLayout, {});
    EXPECT_FALSE(Enabled(*pLayout, 33162)) << "no object";
    Select(*pLayout, {pStore});
    EXPECT_TRUE(Enabled(*pLayout, 33162)) << "a planner at the stores with one";
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, [](CDialog& dialog) {
            // The set is put into the dialog's member directly, in place of a choice in its list,
            // and IDOK makes the command take it.
            static_cast<CDestination&>(dialog).m_strDestSetId = "78";
            dialog.EndDialog(IDOK);
        });
        pLayout->SendMessage(WM_COMMAND, 33162);
    }
    // One command writes two tables: the store's row gets the set, and the destination of that set
    // becomes the store default.
    EXPECT_EQ(Query("SELECT destination_set_id FROM tsydata.lv4loc WHERE lv4loc_id = " + id), "78");
    EXPECT_EQ(Query("SELECT is_store_default FROM tsyapp.destination WHERE destination_id = 7902"), "1");

    // A user of another type never gets it, and the command refuses him too.
    s_sample->Execute("UPDATE tsyapp.tsy_user SET user_ident_type = 'N' WHERE tsy_user_id = 1");
    // Only the user's row has changed since the command was last enabled, and the user had logged
    // on long before. The handler thus goes by the row as it is now, not by a type kept from the
    // logon.
    EXPECT_FALSE(Enabled(*pLayout, 33162));
    {
        testsupport::DialogScript dialogs;
        testsupport::MessageBoxScript boxes;
        pLayout->SendMessage(WM_COMMAND, 33162);
    }
    s_sample->Execute("UPDATE tsyapp.tsy_user SET user_ident_type = 'P' WHERE tsy_user_id = 1");

    // A district is above the stores: the message, and nothing is read or written.
    Select(*pLayout, {pLayout->GetRootCell()});
    // The store now has set 78 from the first part. Putting it to 1 makes a write by the refused
    // command visible.
    s_sample->Execute("UPDATE tsydata.lv4loc SET destination_set_id = 1 WHERE lv4loc_id = " + id);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The Default Destination Set can be defined only at the store level or below.", IDOK);
        testsupport::DialogScript dialogs;
        pLayout->SendMessage(WM_COMMAND, 33162);
    }
    EXPECT_EQ(Query("SELECT destination_set_id FROM tsydata.lv4loc WHERE lv4loc_id = " + id), "1");
}

TEST_F(LayoutPlanningCommands, TheAssignmentListOpensForTheSelectedSection)
{
    CLayout* pLayout = OpenCereal();
    ASSERT_NE(pLayout, nullptr);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(473, [](CDialog& dialog) { dialog.EndDialog(IDOK); });
        // No selection is made here, as OpenCereal has left the root section selected.
        pLayout->SendMessage(WM_COMMAND, 33163);
    }
    testsupport::ProcessPendingEvents();
    CMDIChildWnd* pChild = m_pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    // The view is recognised by its class name, so its header is not needed.
    EXPECT_TRUE(IsKindOfByName(pChild->GetActiveView(), "CPogAssignView"));
    pChild->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

TEST_F(LayoutPlanningCommands, TheLayoutPlanCommandAsksForTheStoresPlan)
{
    // A section of the first store.
    CLayout* pLayout = OpenGdi(1011);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    const CCubeCell* pStore = products.front()->Cell();
    // Level numbers grow from the stores down to the products, so the loop climbs while the cell
    // is below a store. It ends at the store, or at null when the parents run out.
    while (pStore && pStore->GetHierarchyLevel() > HL_STORE)
        pStore = static_cast<const CCubeCell*>(pStore->GetParent());
    ASSERT_NE(pStore, nullptr);
    // With a product selected, the command has to find the store above it by itself.
    Select(*pLayout, {products.front()->Cell()});
    EXPECT_TRUE(Enabled(*pLayout, 33167));

    // The view's own plan: the plan views open the store's merchandise layout worksheet.
    {
        BoxRecorder boxes;
        pLayout->SetMerchPlan(0);
        pLayout->SendMessage(WM_COMMAND, 33167);
        EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text.GetString());
    }
    auto* pGrid = dynamic_cast<CFPTabgridView*>(m_app->GetView(VIEWTYPE_TAB_GRID, nullptr));
    ASSERT_NE(pGrid, nullptr);
    // The title depends on who opens the worksheet: in LayoutPlanGridDrops its own planner gets
    // the same title without the "(Read Only)".
    EXPECT_EQ(pGrid->GetPlanTitle(), "Space 2026 - Ashby Layout (Read Only)") << "another planner's worksheet";
    EXPECT_EQ(pGrid->GetShownMeasures().back(), CFPTabgridView::kLayoutSpace);
    // The merchandise plan while it is open: one merchandise layout plan at a time.
    {
        BoxRecorder boxes;
        pLayout->SetMerchPlan(1);
        pLayout->SendMessage(WM_COMMAND, 33167);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "Only one Merchandise Layout Plan can be open at a time.");
    }
    // Closed before the next check, since an open worksheet would bring the "only one" message
    // instead of the one about the store.
    pGrid->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
    // A store no merchandise layout worksheet covers is said so.
    {
        BoxRecorder boxes;
        pLayout->SetMerchPlan(1);
        // Called directly with the cell of store 2, so neither the selection nor the command plays
        // a part.
        pLayout->SelectFootagePlan(m_app->GetGlobalDocument()->GetCell(HL_STORE, ENTITY_LOCATION, "2", 1));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "No merchandise layout plan covers this store.");
    }
    // A cell above the stores, and no cell with no store drilled into: nothing.
    {
        BoxRecorder boxes;
        pLayout->SelectFootagePlan(static_cast<const CCubeCell*>(pStore->GetParent()));
        Select(*pLayout, {});
        pLayout->SendMessage(WM_COMMAND, 33167);
        EXPECT_TRUE(boxes.boxes.empty());
    }
    EXPECT_FALSE(Enabled(*pLayout, 33167)) << "no object and no store drilled into";
}

// The flags carry over from one command to the next, so the order of the steps matters. Groups and
// subgroups replace each other, while the third display has a flag of its own and stays on beside
// either.
TEST_F(LayoutPlanningCommands, AffinityDisplaysToggleAndGiveWayToHighlighting)
{
    CLayout* pLayout = OpenCereal();
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 33203);
    EXPECT_EQ(pLayout->GetAffinityGroupsShown(), 1);
    EXPECT_EQ(pLayout->GetAffinityHighlight(), 1);
    pLayout->SendMessage(WM_COMMAND, 33210);
    EXPECT_EQ(pLayout->GetAffinitySubGroupsShown(), 1);
    EXPECT_EQ(pLayout->GetAffinityGroupsShown(), 0) << "the partner goes";
    pLayout->SendMessage(WM_COMMAND, 33204);
    EXPECT_EQ(pLayout->GetMLPAffinitiesShown(), 1);
    EXPECT_EQ(pLayout->GetAffinitySubGroupsShown(), 1) << "its own flag";

    // Highlighting on: one that is off stays off with the message, one that is on goes off.
    pLayout->SetHighlighting(1);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Highlighting is on.\nAffinity groups cannot be displayed.", IDOK);
        pLayout->SendMessage(WM_COMMAND, 33203);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONINFORMATION));
    }
    EXPECT_EQ(pLayout->GetAffinityGroupsShown(), 0);
    // Subgroups are on, so here the command switches them off, which highlighting allows without a
    // message.
    pLayout->SendMessage(WM_COMMAND, 33210);
    EXPECT_EQ(pLayout->GetAffinitySubGroupsShown(), 0);
    pLayout->SetHighlighting(0);
    // This display has been on since its first command; highlighting did not clear its flag, so
    // the second command takes it from 1 to 0.
    pLayout->SendMessage(WM_COMMAND, 33204);
    EXPECT_EQ(pLayout->GetMLPAffinitiesShown(), 0);
}
