// The BPT manager's New and Copy on the sample database: the coordinate conflict question and
// its four answers, the BPT Add dialog's refusals, and the copy as a new version and for new
// coordinates with its master row, name and affinity groups, read back from the tables.
#include "autofront/BPTAddNewSelectionDialog.h"
#include "autofront/BPTView.h"
#include "BPTCoordinatesSelectionDialog.h"
#include "managers/IEAddBPTDialog.h"
#include "managers/IEGridWnd.h"
#include "managers/PogListGrid.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "Layout.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "Request.h"

#include "GXRange.h"

#include "DialogHooks.h"
#include "WindowPictures.h"
#include "helpers/GlobalViews.h"
#include "helpers/PogListLayouts.h"
#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

// Drives New and Copy through scripted dialogs and compares what the document and the tables hold
// afterwards. SetUp rebuilds the master rows and groups around section 90005, but sections added
// by earlier tests stay in lv7loc; without a master row they are not BPTs of the list. Tests that
// look for a copy take the highest section id of record type T, which relies on new keys being
// higher than old ones.
class BptNewCopy : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // Fields are deleted before their sets because the first statement finds them through the
    // sets. The order of the new layout matters: fixture type and orientation become rows 1 and 2
    // of the dialog's grid, and the tests fill them by those numbers.
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
        // The BPT Add dialog's layout: fixture type and orientation at the section level.
        s_sample->Execute(
            "DELETE FROM tsyapp.cfg_grid_fields WHERE cfg_set_id IN (SELECT cfg_set_id FROM tsyapp.cfg_sets"
            " WHERE cfgmgr_type = 64); DELETE FROM tsyapp.cfg_sets WHERE cfgmgr_type = 64;" +
            shelltest::PogListLayoutSql(9764, "BPT Add", 64,
                                        {{"fixture_type_id", "Fixture Type", 14},
                                         {"auto_orient_id", "Orientation", 14},
                                         {"lv7loc_name", "Name", 14}}));
    }
    static void TearDownTestSuite() { s_sample.reset(); }
    // The shifted source ids make the copy test meaningful: a copy that merely carried them over
    // would point to no position of 90005. The group element is tied to the lowest position id, so
    // its group has exactly one member.
    void SetUp() override
    {
        CIEGridWnd::RegisterClass();
        // Section 90005 is BPT 12_Cereal_A of coordinates (merchandise 11, store 4001 level 4,
        // fixture type 1, left to right), active, mapped to profile 5 and validated; its first
        // product is in the group "Kid's", the second group has no members. Its products were
        // copied from elsewhere themselves: their source ids name other positions.
        s_sample->Execute(
            "DELETE FROM tsydata.bpt_mast; DELETE FROM tsydata.affinity_element; DELETE FROM tsydata.affinity_group;"
            "UPDATE tsydata.lv7loc SET record_type = 'T', fixture_type_id = 1, auto_orient_id = 1,"
            " lv7loc_userid = '12_Cereal_A' WHERE lv7loc_id = 90005;"
            "UPDATE tsydata.lv10loc SET source_loc_id = lv10loc_id + 1000000 WHERE lv7loc_id = 90005;"
            "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_id, merch_level, location_id, location_level,"
            " active_status, valid_status, profile_id, merch_name, location_name) VALUES"
            " (90005, 11, 5, 4001, 4, 1, 1, 5, 'Batteries', 'Store 1');"
            "INSERT INTO tsydata.affinity_group (aff_grp_id, location_id, location_level, plan_type_id, aff_name)"
            " VALUES (801, 90005, 7, 0, 'Kid''s'), (802, 90005, 7, 0, 'Empty');"
            "INSERT INTO tsydata.affinity_element (aff_elem_id, aff_grp_id, lv10loc_id) SELECT 901, 801,"
            " min(lv10loc_id) FROM tsydata.lv10loc WHERE lv7loc_id = 90005");
        OpenApp(*s_sample, "oxel_bptnewcopy", "planner pw 1 1 dsn u p");
        m_app->m_bPOGAutomation = 1;
        ASSERT_TRUE(m_app->OnDbDocOpen(nullptr, DBDOC_BPT_MANAGER, HL_SECTION, 0, nullptr));
        auto views = ViewsOf<CBPTView>();
        // A failure here or above ends SetUp and skips the test body, so the tests can rely on
        // m_pView.
        ASSERT_EQ(views.size(), 1u);
        m_pView = views[0];
    }
    void TearDown() override { CloseApp(); }

    static std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    // An id that is not in the list leaves nothing selected and reports no failure, so a command
    // sent afterwards acts on an empty selection.
    void Select(long id)
    {
        m_pView->m_pGrid->SetSelection(nullptr);
        for (ROWCOL row = 1; row <= m_pView->m_pGrid->GetRowCount(); ++row)
            if (m_pView->GetRowPogId(row) == id)
                m_pView->m_pGrid->SelectRange(CGXRange().SetRows(row));
        m_pView->UpdateButtons();
    }
    // The request of a new BPT as the manager makes it, with fixture type and orientation.
    std::unique_ptr<CRequest> NewBptRequest(long fixtureType, long orientation)
    {
        // Record type T is what marks a section as a BPT; the rows the tests read back carry the
        // same letter.
        auto request = NewSectionRequest(m_app->GetGlobalDocument(), ENTITY_BPT, "T");
        const int item = 0;
        CDV value(DV_LONG);
        value.SetNum(fixtureType);
        // Fields 101 and 102 are looked up under the location entity and not under the BPT's,
        // because fixture type and orientation are kept with the section, in lv7loc.
        request->SetNewValue(item, CFieldIdConv::AppField2MapField(101, HL_SECTION, ENTITY_LOCATION), &value);
        value.SetNum(orientation);
        request->SetNewValue(item, CFieldIdConv::AppField2MapField(102, HL_SECTION, ENTITY_LOCATION), &value);
        return request;
    }

    // The BPT Add dialog filled in as a user does: merchandise 11 and store 4001 picked, the
    // fixture type and orientation chosen in the grid; then OK.
    static void FillBptAdd(CDialog& d, const char* fixtureType, const char* orientation)
    {
        // A cast to a reference throws if another dialog turns up under this id, so a mistaken
        // dialog cannot be filled in unnoticed.
        auto& add = dynamic_cast<CIEAddDlg&>(d);
        // The grid takes the text a user would see, and the dialog turns it back into an id:
        // "Gondola 4ft - 4 Shelves" with "Right To Left" is stored as 2 and 2.
        add.GetGrid()->SetControlTextRowCol(1, 1, fixtureType);
        add.GetGrid()->SetControlTextRowCol(2, 1, orientation);
        // Written straight into the members, so no picker has to be scripted. They must be set
        // before OK, which refuses a BPT without merchandise and location.
        add.m_lMerchId = 11;
        add.m_strMerchText = "Batteries";
        add.m_lLocationId = 4001;
        add.m_nLocationLevel = 4;
        add.m_strLocationText = "Store 1";
        ClickButton(d, IDOK);
    }
    // A stored BPT as the tables hold it: its section, then its master row.
    static std::string StoredBpt(long id)
    {
        const std::string key = std::to_string(id);
        // concat_ws leaves out NULL values together with their separator, so a missing column
        // shifts the rest and the comparison fails. When neither row exists both halves are empty
        // and the result is " / ", which the tests use to show that nothing is written yet.
        return Query("SELECT concat_ws('|', lv7loc_userid, record_type, fixture_type_id, auto_orient_id) FROM"
                     " tsydata.lv7loc WHERE lv7loc_id = " + key) +
               " / " +
               Query("SELECT concat_ws('|', merch_id, merch_level, merch_name, location_id, location_level,"
                     " location_name, active_status) FROM tsydata.bpt_mast WHERE lv7loc_id = " + key);
    }
    // The active BPTs of 90005's coordinates.
    static std::string ActiveOfCoordinates()
    {
        // Fixture type and orientation come from the section, the rest from the master row, hence
        // the join. 90005 itself is counted when it is active.
        return Query("SELECT count(*) FROM tsydata.bpt_mast B JOIN tsydata.lv7loc L ON L.lv7loc_id = B.lv7loc_id"
                     " WHERE B.merch_id = 11 AND B.location_id = 4001 AND B.location_level = 4 AND"
                     " L.fixture_type_id = 1 AND L.auto_orient_id = 1 AND B.active_status = 1");
    }
    // Reads the rows the grid holds now, not the tables, so it can tell a stored BPT from a listed
    // one.
    bool Listed(long id) const
    {
        for (ROWCOL row = 1; row <= m_pView->m_pGrid->GetRowCount(); ++row)
            if (m_pView->GetRowPogId(row) == id)
                return true;
        return false;
    }

    CBPTView* m_pView = nullptr;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
};

}  // namespace

TEST_F(BptNewCopy, TheConflictQuestionStartsOnMakingTheNewBptActiveAndReturnsTheChoice)
{
    // The dialog answers with the id of the chosen radio button, not with IDOK: 542, 543 or 544.
    // Cancel is IDCANCEL even when a choice was clicked before, which the last case shows with
    // 544.
    struct Case {
        int radio;   // 0: leave the first choice
        int button;
        INT_PTR result;
    };
    const Case cases[] = {{0, IDOK, 542}, {543, IDOK, 543}, {544, IDOK, 544}, {544, IDCANCEL, IDCANCEL}};
    bool shot = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        DialogScript dialogs;
        dialogs.OnDialog(484, [&c, &shot](CDialog& dialog) {
            // Checked at each opening: the preselection is 542 every time, also after a run that
            // ended on another choice.
            EXPECT_EQ(dialog.IsDlgButtonChecked(542), static_cast<UINT>(BST_CHECKED));
            if (!shot) {
                testsupport::SaveScreenshot(dialog, "bpt-coordinate-conflict");
                shot = true;
            }
            if (c.radio)
                ClickButton(dialog, c.radio);
            ClickButton(dialog, c.button);
        });
        // Built after the script, which must be ready when DoModal starts, since DoModal does not
        // return until the handler has pressed a button.
        CBPTAddNewSelectionDialog dialog(m_pView);
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
}

TEST_F(BptNewCopy, TheBptAddAsksForCoordinatesAndResolvesAnActiveBptByTheAnswer)
{
    // Answer 0 uses fixture type 2, where no BPT is active, so the new one is active without a
    // question. With type 1, 90005 is the rival: 542 makes the new one active and 90005 inactive,
    // 543 adds the new one inactive, 544 adds none but still ends with IDOK, and Cancel ends with
    // nothing changed.
    struct Case {
        int answer;          // of the conflict question; 0: no conflict (other fixture type)
        long fixtureType;
        const char* added;   // the new BPT's active status; empty: none added
        const char* existing;  // 90005's active status afterwards
        INT_PTR result;
    };
    const Case cases[] = {{0, 2, "1", "1", IDOK},
                          {542, 1, "1", "0", IDOK},
                          {543, 1, "0", "1", IDOK},
                          {544, 1, "", "1", IDOK},
                          {IDCANCEL, 1, "", "1", IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Makes 90005 the only active BPT again. BPTs added by earlier cases remain in the table,
        // and the one from answer 542 would otherwise be the rival in the next case.
        s_sample->Execute("UPDATE tsydata.bpt_mast SET active_status = CASE WHEN lv7loc_id = 90005 THEN 1 ELSE 0 END");
        // Counted anew for each case because the cases before have added rows.
        const std::string before = Query("SELECT count(*) FROM tsydata.bpt_mast");
        // The dialog gets a plain pointer, so the request is declared first and outlives it.
        auto request = NewBptRequest(c.fixtureType, 1);
        CIEAddBPTDialog dialog(request.get(), IEADD_BPT, HL_SECTION, m_app->GetGlobalDocument(), 1, ENTITY_BPT,
                               m_pView, 0, 0);
        DialogScript dialogs;
        dialogs.OnDialog(104, [&c](CDialog& d) {
            // Static, so it is shared by the handlers of all five cases and the picture is taken
            // once. A plain local would start as false for each dialog.
            static bool shot = false;
            if (!shot) {
                testsupport::SaveScreenshot(d, "bpt-add-dialog");
                shot = true;
            }
            auto& add = dynamic_cast<CIEAddDlg&>(d);
            {
                // Covers the first OK only, pressed while merchandise and location are still
                // missing. The dialog has to survive that refusal, because the same window is
                // filled in next.
                MessageBoxScript boxes;
                boxes.Expect("You have to select merchandise and location items.", IDOK);
                ClickButton(d, IDOK);
            }
            // The fixture type and orientation as the grid shows them once chosen.
            add.GetGrid()->SetValueRange(CGXRange(1, 1), "Gondola 4ft - 5 Shelves");
            // These are texts for display. The stored fixture type is the one in the request: with
            // answer 0 the grid shows the five-shelf text, yet type 2 is what the save writes.
            add.GetGrid()->SetValueRange(CGXRange(2, 1), "Left To Right");
            add.m_lMerchId = 11;
            add.m_strMerchText = "Batteries";
            add.m_lLocationId = 4001;
            add.m_nLocationLevel = 4;
            add.m_strLocationText = "Store 1";
            ClickButton(d, IDOK);
        });
        // The question is expected only where there is a rival, so no handler is registered for
        // answer 0.
        if (c.answer)
            dialogs.OnDialog(484, [&c](CDialog& d) {
                // 542 is already chosen when the dialog opens and needs no click, and IDCANCEL is
                // a button and not a choice.
                if (c.answer != IDCANCEL && c.answer != 542)
                    ClickButton(d, c.answer);
                ClickButton(d, c.answer == IDCANCEL ? IDCANCEL : IDOK);
            });
        EXPECT_EQ(dialog.DoModal(), c.result);
        // No new cell means that no BPT was added, which is right only for 544 and Cancel; the
        // other branch checks that.
        if (const CCubeCell* pNew = dialog.GetNewCell()) {
            // The new BPT as the document holds it: its coordinates, active state and name.
            auto text = [pNew](int app, DWORD entity) {
                CDV value;
                pNew->GetValue(CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_SECTION, entity), &value);
                CString out;
                value.GetString(out);
                return std::string(static_cast<LPCTSTR>(out));
            };
            EXPECT_GT(dialog.m_lBptId, 0);
            EXPECT_EQ(text(116, ENTITY_BPT), c.added);
            EXPECT_EQ(text(110, ENTITY_BPT) + "|" + text(113, ENTITY_BPT) + "|" + text(112, ENTITY_BPT) + "|" +
                          text(111, ENTITY_BPT),
                      "11|4001|4|Batteries");
            // Field 108 carries the BPT's id, the same one the dialog offers in m_lBptId, so the
            // caller and the document agree on which section is new.
            EXPECT_EQ(text(108, ENTITY_BPT), std::to_string(dialog.m_lBptId));
        } else {
            EXPECT_STREQ(c.added, "");
            // Here m_lBptId names an existing BPT, so an id in it does not by itself mean that one
            // was added; GetNewCell tells the two apart.
            if (c.answer == 544) {
                EXPECT_EQ(dialog.m_lBptId, 90005) << "the existing BPT is the one to open";
            }
        }
        // Nothing is written before the document saves; then the new BPT and the change of
        // the existing one together.
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.bpt_mast"), before);
        m_app->GetGlobalDocument()->Save(0);
        // True for "1" and "0", false for the empty text, so an inactive new BPT is still checked
        // in full.
        if (*c.added) {
            // The name is cut to 20 characters. With an id of five digits such as 90006,
            // "90006_11_4001_" takes 14, so six letters of the fixture type remain:
            // "90006_11_4001_Gondol".
            const std::string name = (std::to_string(dialog.m_lBptId) + "_11_4001_Gondola 4ft - 5 Shelves").substr(0, 20);
            EXPECT_EQ(StoredBpt(dialog.m_lBptId),
                      name + "|T|" + std::to_string(c.fixtureType) + "|1 / 11|5|Batteries|4001|4|Store 1|" + c.added);
        } else {
            EXPECT_EQ(Query("SELECT count(*) FROM tsydata.bpt_mast"), before) << "nothing added";
        }
        EXPECT_EQ(Query("SELECT active_status FROM tsydata.bpt_mast WHERE lv7loc_id = 90005"), c.existing);
        // The rule behind the question: whatever the answer, one active BPT is left on these
        // coordinates. With answer 0 that is 90005 alone, since the new BPT has fixture type 2 and
        // is not counted.
        EXPECT_EQ(ActiveOfCoordinates(), "1");
    }
}

// New through the manager and its dialog: the BPT opens in a layout, its rows are written
// when the document saves, and the list shows it once read again. A save the database
// refuses says so and writes neither row.
TEST_F(BptNewCopy, NewFromTheManagerIsStoredWhenTheDocumentSavesAndListedAfterRedraw)
{
    DialogScript dialogs;
    // These choices give coordinates that differ from 90005's in both fixture type and
    // orientation, so the conflict question does not come and needs no handler.
    dialogs.OnDialog(104, [](CDialog& d) { FillBptAdd(d, "Gondola 4ft - 4 Shelves", "Right To Left"); });
    m_pView->SendMessage(WM_COMMAND, 6301);
    const auto layouts = ViewsOf<CLayout>();
    ASSERT_EQ(layouts.size(), 1u);
    ASSERT_NE(layouts[0]->GetRootCell(), nullptr);
    // The opened layout is the way to the new id, because the tables do not hold the BPT yet.
    // Value 1 of the root cell is the section's id, the key used in the queries below.
    const long id = layouts[0]->GetRootCell()->GetLongValue(1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(StoredBpt(id), " / ") << "not written before the save";

    // Another planner's row under the key: the save fails as a whole.
    const std::string key = std::to_string(id);
    // The planted row has the key the new master row needs, so that insert must fail. The count of
    // zero sections after the command shows that the section's own row was not left behind.
    s_sample->Execute("INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_id) VALUES (" + key + ", 99)");
    m_pMain->SendMessage(WM_COMMAND, 32990);
    EXPECT_STREQ(m_pMain->GetStatusBar()->GetPaneText(0), "All changes have NOT been saved.");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_id = " + key), "0");

    // With the row gone the same command succeeds, and the BPT was not entered again: the document
    // had kept its changes after the refused save.
    s_sample->Execute("DELETE FROM tsydata.bpt_mast WHERE lv7loc_id = " + key);
    m_pMain->SendMessage(WM_COMMAND, 32990);
    EXPECT_STREQ(m_pMain->GetStatusBar()->GetPaneText(0), "All changes have been saved.");
    EXPECT_EQ(StoredBpt(id), (key + "_11_4001_Gondola 4ft - 4 Shelves").substr(0, 20) +
                                 "|T|2|2 / 11|5|Batteries|4001|4|Store 1|1");
    EXPECT_EQ(Query("SELECT version_id FROM tsydata.lv7loc WHERE lv7loc_id = " + key), "1") << "first of its coordinates";
    // Saving does not touch the manager's grid. 32940 reads the list again, and only then does the
    // new BPT appear.
    EXPECT_FALSE(Listed(id));
    m_pView->SendMessage(WM_COMMAND, 32940);
    EXPECT_TRUE(Listed(id));
}

// Cancel in the dialog must stop the command before a layout is opened, so the list of layouts
// stays empty.
TEST_F(BptNewCopy, NewFromTheManagerOpensNothingWhenCancelled)
{
    DialogScript dialogs;
    dialogs.OnDialog(104, [](CDialog& d) { ClickButton(d, IDCANCEL); });
    m_pView->SendMessage(WM_COMMAND, 6301);
    EXPECT_TRUE(ViewsOf<CLayout>().empty());
}

TEST_F(BptNewCopy, ANewVersionKeepsTheCoordinatesAsksForTheActiveOneAndCopiesTheGroups)
{
    // No is tried before Yes, in one session and with the same source. The copy made in the first
    // pass is still there in the second, where the highest id picks out the newer one.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        // Gives both passes an active source whatever their order; without one there would be
        // nothing to ask about.
        s_sample->Execute("UPDATE tsydata.bpt_mast SET active_status = 1 WHERE lv7loc_id = 90005");
        DialogScript dialogs;
        dialogs.OnDialog(483, [](CDialog& d) { ClickButton(d, 537); });  // a new version, with products and groups
        MessageBoxScript boxes;
        boxes.Expect("Only one  BPT with the same coordinates can be Active.", answer);
        Select(90005);
        m_pView->SendMessage(WM_COMMAND, 6304);
        const std::string id = Query("SELECT max(lv7loc_id) FROM tsydata.lv7loc WHERE record_type = 'T'");
        ASSERT_NE(id, "90005");
        // The number in front of the name is replaced by the new id and the rest is kept:
        // 12_Cereal_A becomes 90006_Cereal_A for an id of 90006. Fixture type and orientation stay
        // the same, so this is a version and not a new set of coordinates.
        EXPECT_EQ(Query("SELECT concat_ws('|', lv7loc_userid, lv4loc_id, fixture_type_id, auto_orient_id) FROM"
                        " tsydata.lv7loc WHERE lv7loc_id = " + id),
                  id + "_Cereal_A|-1|1|1");
        // Profile 5 and the valid state go along with a new version, unlike a copy to new
        // coordinates, which loses both. The active state alone depends on the answer.
        EXPECT_EQ(Query("SELECT concat_ws('|', merch_id, location_id, location_level, profile_id, valid_status,"
                        " active_status) FROM tsydata.bpt_mast WHERE lv7loc_id = " + id),
                  std::string("11|4001|4|5|1|") + (answer == IDYES ? "1" : "0"));
        // Yes moves the active state from the source to the copy, and No leaves it where it was,
        // so the two are never active together.
        EXPECT_EQ(Query("SELECT active_status FROM tsydata.bpt_mast WHERE lv7loc_id = 90005"),
                  answer == IDYES ? "0" : "1");
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10loc WHERE lv7loc_id = " + id),
                  Query("SELECT count(*) FROM tsydata.lv10loc WHERE lv7loc_id = 90005"));
        // Each copied position names the one it was copied from.
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10loc C JOIN tsydata.lv10loc S ON S.lv10loc_id ="
                        " C.source_loc_id WHERE C.lv7loc_id = " + id + " AND S.lv7loc_id = 90005"),
                  Query("SELECT count(*) FROM tsydata.lv10loc WHERE lv7loc_id = 90005"));
        // The group without members is copied too, so the groups are not found through their
        // elements.
        EXPECT_EQ(Query("SELECT string_agg(aff_name, ',' ORDER BY aff_name) FROM tsydata.affinity_group"
                        " WHERE location_id = " + id),
                  "Empty,Kid's");
        // Kid's had one member and its copy has one as well, in the group that belongs to the new
        // section. The doubled quote is SQL's way to write one.
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.affinity_element E JOIN tsydata.affinity_group G ON"
                        " G.aff_grp_id = E.aff_grp_id WHERE G.location_id = " + id + " AND G.aff_name = 'Kid''s'"),
                  "1");
    }
    EXPECT_EQ(ViewsOf<CLayout>().size(), 2u) << "each copy opened in a BPT layout";
}

// A copy gets a copy of its source's segment set; the source keeps its own.
TEST_F(BptNewCopy, ACopyTakesACopyOfItsSourcesSegmentSet)
{
    // The source is made inactive so that the copy raises no question and needs no message box
    // script. The two segments differ in name and width, so a wrong order or a lost row would show
    // in the text compared below.
    s_sample->Execute("INSERT INTO tsyapp.segmentsets (segment_set_id, segment_order, name, width) VALUES"
                      " (9301, 0, 'Left', 0.5), (9301, 1, 'Right', 0.75);"
                      "UPDATE tsydata.lv7loc SET seg_set_id = 9301 WHERE lv7loc_id = 90005;"
                      "UPDATE tsydata.bpt_mast SET active_status = 0 WHERE lv7loc_id = 90005");
    DialogScript dialogs;
    dialogs.OnDialog(483, [](CDialog& d) { ClickButton(d, 537); });
    Select(90005);
    m_pView->SendMessage(WM_COMMAND, 6304);
    const std::string id = Query("SELECT max(lv7loc_id) FROM tsydata.lv7loc WHERE record_type = 'T'");
    ASSERT_NE(id, "90005");
    // A missing set reads as 0, so the two checks that follow tell three cases apart: no set, the
    // source's own set shared, and a set of the copy's own.
    const std::string set = Query("SELECT coalesce(seg_set_id, 0) FROM tsydata.lv7loc WHERE lv7loc_id = " + id);
    EXPECT_NE(set, "0");
    EXPECT_NE(set, "9301");
    EXPECT_EQ(Query("SELECT string_agg(name || ':' || width, ',' ORDER BY segment_order) FROM tsyapp.segmentsets"
                    " WHERE segment_set_id = " + set),
              "Left:0.5,Right:0.75");
    EXPECT_EQ(Query("SELECT seg_set_id FROM tsydata.lv7loc WHERE lv7loc_id = 90005"), "9301");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.segmentsets WHERE segment_set_id = 9301"), "2");
}

TEST_F(BptNewCopy, CopyToNewCoordinatesIsActiveUnvalidatedAndNamedFromThem)
{
    DialogScript dialogs;
    // 538 asks for new coordinates, so a second dialog follows in which they are chosen; both
    // handlers are registered before the command.
    dialogs.OnDialog(483, [](CDialog& d) { ClickButton(d, 538); });
    dialogs.OnDialog(129, [](CDialog& d) {
        // The same merchandise and store with the other orientation.
        CWnd* pCombo = d.GetDlgItem(CBPTCoordinatesSelectionDialog::IDC_ORIENTATION);
        ASSERT_NE(pCombo, nullptr);
        // Looks for the entry by its data, orientation 2, and not by its position or text, so the
        // order of the list does not matter.
        for (int i = 0; i < static_cast<int>(pCombo->SendMessage(CB_GETCOUNT)); ++i)
            if (pCombo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i)) == 2)
                testsupport::ChooseEntry(d, CBPTCoordinatesSelectionDialog::IDC_ORIENTATION, i);
        ClickButton(d, IDOK);
    });
    Select(90005);
    // 33050 starts the same copy as the button's 6304, so both ways in are covered.
    m_pView->SendMessage(WM_COMMAND, 33050);
    const std::string id = Query("SELECT max(lv7loc_id) FROM tsydata.lv7loc WHERE record_type = 'T'");
    ASSERT_NE(id, "90005");
    const std::string name = Query("SELECT lv7loc_userid FROM tsydata.lv7loc WHERE lv7loc_id = " + id);
    // Built from the new coordinates like the name of a new BPT, so nothing of 12_Cereal_A remains
    // in it.
    EXPECT_EQ(name, (id + "_11_4001_Gondola 4ft - 5 Shelves").substr(0, 20));
    // Neither the valid state nor profile 5 of the source is taken over; the missing profile reads
    // as 0. The copy is active at once, beside the active 90005, whose orientation is 1 and not 2.
    EXPECT_EQ(Query("SELECT concat_ws('|', active_status, valid_status, coalesce(profile_id, 0), merch_name) FROM"
                    " tsydata.bpt_mast WHERE lv7loc_id = " + id),
              "1|0|0|Batteries");
    EXPECT_EQ(Query("SELECT active_status FROM tsydata.bpt_mast WHERE lv7loc_id = 90005"), "1") << "no conflict check";
}

// No dialog is scripted, since the command must return before it shows one. Sections are counted,
// as a copy would add one.
TEST_F(BptNewCopy, CopyWithoutOneSelectedBptDoesNothing)
{
    const std::string before = Query("SELECT count(*) FROM tsydata.lv7loc");
    m_pView->m_pGrid->SetSelection(nullptr);
    m_pView->SendMessage(WM_COMMAND, 6304);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc"), before);
}

TEST_F(BptNewCopy, OpenAndGroupTakeTheSelectedBptFromTheManagersOwnRecords)
{
    Select(90005);
    std::vector<long> ids;
    EXPECT_EQ(m_pView->GetSelectedPogIds(ids), 1);
    EXPECT_EQ(ids, (std::vector<long>{90005}));
    std::string label;
    testsupport::DialogScript dialogs;
    // The label is taken out of the dialog and compared after the command. Cancel closes it, so
    // the groups are not changed.
    dialogs.OnDialog(455, [&label](CDialog& dialog) {
        CString text;
        dialog.GetDlgItemText(526, text);
        label = static_cast<LPCTSTR>(text);
        ClickButton(dialog, IDCANCEL);
    });
    m_pView->SendMessage(WM_COMMAND, 6309);
    EXPECT_NE(label.find("12_Cereal_A"), std::string::npos) << label;
    Select(90005);  // the list was read again
    // Needs the fresh selection made just before; opening then yields exactly one layout.
    m_pView->SendMessage(WM_COMMAND, 6302);
    EXPECT_EQ(ViewsOf<CLayout>().size(), 1u);
}
