// The plan window's copy, records and information dialogs on the sample data set, reached
// through the frame's commands as a planner does: a copy as the next free version or under a
// new id with the plan's rows, a failed copy leaving nothing; the records choices a plan
// offers, batch keeping the frame where it is, records made now letting it go on; the plan's
// periods and merchandise described.
#include "PlanWindowFixture.h"

#include "workflow/AssInfo.h"
#include "workflow/AssortmentTrigger.h"
#include "workflow/AsstNew.h"
#include "workflow/AsstSaveAs.h"
#include "workflow/AssortplanModule.h"
#include "productgrids/ProductViewGrid.h"

#include "FieldIdConv.h"
#include "GXRange.h"

#include "Hierarchy.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::IsEnabled;
using testsupport::MessageBoxScript;

// Base of the tests below. Each one scripts the answers to a modal dialog, raises that dialog
// through a frame command or directly, and checks what the dialog showed and what the database
// then holds.
class SetupDialogs : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        // Runs before the base SetUp, so the plan window starts with no module status rows and no
        // remembered LAST_ preferences from an earlier test. The copy test reads LAST_ASSORTMENT
        // back and must find the value its own copy wrote.
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'");
        PlanWindowTest::SetUp();
    }
    // Joins the entries of a list box in the order shown, with a bar between them: two entries A
    // and B give "A|B". An empty list and a missing control both give an empty string, so an
    // expected "" proves something only where the control is known to exist.
    static std::string Entries(CDialog& dialog, int id)
    {
        auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(id));
        std::string entries;
        for (int i = 0; pList && i < pList->GetCount(); ++i) {
            CString text;
            pList->GetText(i, text);
            entries += (i ? "|" : "") + testsupport::Str(text);
        }
        return entries;
    }
};

}  // namespace

TEST_F(SetupDialogs, CopyingAVersionNumbersItAfterTheHighestAndCopiesThePlansRows)
{
    // Versions 1, 2 and 5 leave a gap, so the next version must be 6, not 3. Version 5 differs in
    // assort_kind and still counts. Header 71 is the one copied; its type, merchant and days
    // differ from those of 70, so a copy taken from the wrong header would show. The category and
    // period rows hang on 71 alone.
    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, spx_status, assort_desc,"
            " assort_type, merchant_id, assort_kind, globalplan_id, plan_days) VALUES"
            " (70, 'CPY', 1, 'A', 'First', 0, 1, 0, 1, 91), (71, 'CPY', 2, 'A', 'Second', 1, 2, 0, 1, 182),"
            " (72, 'CPY', 5, 'I', 'Fifth', 0, 1, 1, NULL, 0);"
            "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id) VALUES"
            " (710, 71, 4, 1), (711, 71, 4, 2);"
            "INSERT INTO tsydata.spx_periods (spx_periods_id, assortment_id, period_lkup_id, record_type) VALUES"
            " (712, 71, 1, 'P'), (713, 71, 2, 'H')");
    CClusterSplitterFrame* pFrame = OpenPlanList("CPY", 2);
    ASSERT_NE(pFrame, nullptr);
    CAssortmentDoc* pDoc = SetupOf(pFrame)->GetDocument();
    ASSERT_EQ(pDoc->m_AssortmentId, 71);
    {
        // The answer is registered before the command is sent, because the dialog runs modally
        // inside SendMessage. When the call returns the copy is finished, and the queries below
        // can read it.
        DialogScript dialogs;
        dialogs.OnDialog(CAsstSaveAs::IDD, [](CDialog& dialog) {
            CString text;
            dialog.GetDlgItemText(CAsstSaveAs::IDC_QUESTION, text);
            EXPECT_EQ(testsupport::Str(text),
                      "Would you like to create a new 'Version' or a new 'Assortment Id' for this assortment?");
            ClickButton(dialog, CAsstSaveAs::IDC_VERSION);
        });
        pFrame->SendMessage(WM_COMMAND, 346);
    }
    const std::string copy = Query("SELECT assortment_id FROM tsydata.lv9spx_mast WHERE assort_user_id = 'CPY' AND"
                                   " version_id = 6");
    // An assertion rather than an expectation: the id is pasted into the SQL that follows, and an
    // empty one would leave those statements malformed.
    ASSERT_FALSE(copy.empty()) << "after version 5 of the other kind";
    // Joining with || gives NULL as soon as one column is NULL, so this single comparison also
    // proves that each of these fields was filled. The status turns from 'A' to 'P', while
    // description, type 1, merchant 2, kind 0, global plan 1 and 182 days come from header 71.
    EXPECT_EQ(Query("SELECT spx_status || ' ' || assort_desc || ' ' || assort_type || ' ' || merchant_id || ' ' ||"
                    " assort_kind || ' ' || globalplan_id || ' ' || plan_days || ' ' || last_update_by ||"
                    " ' ' || (last_update > localtimestamp - interval '1 hour') FROM tsydata.lv9spx_mast WHERE"
                    " assortment_id = " + copy),
              "P Second 1 2 0 1 182 PLANNER true")
        << "in progress, the fields of the copy source copied";
    EXPECT_EQ(Query("SELECT string_agg(category_level || ':' || ctree_id, ',' ORDER BY ctree_id) FROM tsydata.spx_cat"
                    " WHERE assortment_id = " + copy),
              "4:1,4:2");
    EXPECT_EQ(Query("SELECT string_agg(period_lkup_id || record_type, ',' ORDER BY period_lkup_id) FROM"
                    " tsydata.spx_periods WHERE assortment_id = " + copy),
              "1P,2H");
    // The preference holds id and version joined by a hyphen, so it changes with a new version
    // even though the id stays CPY.
    EXPECT_EQ(testsupport::Str(CPreference::GetSetting("LAST_ASSORTMENT", "NONE")), "CPY-6");
    // The pointer was taken before the copy: the same document object now holds the new header, so
    // the frame switched plans without replacing its document.
    EXPECT_EQ(pDoc->m_AssortmentId, std::stol(copy)) << "the frame chose the copy";
    EXPECT_EQ(pDoc->m_Version, 6);

    // Under a new id: the header dialog in copy mode, without type or plan.
    Execute("DELETE FROM tsyapp.module_status");
    // Opens version 2 again, because the frame moved to version 6 after the first copy. The source
    // is header 71 once more.
    pFrame = OpenPlanList("CPY", 2);
    ASSERT_NE(pFrame, nullptr);
    {
        DialogScript dialogs;
        // One command raises two dialogs here: choosing a new id in the first leads to the header
        // dialog, whose handler is registered next to it.
        dialogs.OnDialog(CAsstSaveAs::IDD, [](CDialog& dialog) { ClickButton(dialog, CAsstSaveAs::IDC_NEW_ID); });
        dialogs.OnDialog(CAsstNew::IDD, [](CDialog& dialog) {
            EXPECT_FALSE(dialog.GetDlgItem(CAsstNew::IDC_TYPE)->IsWindowVisible());
            EXPECT_FALSE(dialog.GetDlgItem(CAsstNew::IDC_PLAN)->IsWindowVisible());
            testsupport::TypeText(dialog, CAsstNew::IDC_ID, "CPYNEW");
            testsupport::TypeText(dialog, CAsstNew::IDC_DESCRIPTION, "Copied plan");
            // The merchant is looked up by its exact text, so the test doesn't depend on the
            // entry's position in the combo box.
            auto* pMerchant = static_cast<CComboBox*>(dialog.GetDlgItem(CAsstNew::IDC_MERCHANT));
            testsupport::ChooseEntry(dialog, CAsstNew::IDC_MERCHANT, pMerchant->FindStringExact(-1, "J. Ortega"));
            ClickButton(dialog, IDOK);
        });
        pFrame->SendMessage(WM_COMMAND, 346);
    }
    const std::string renamed = Query("SELECT assortment_id FROM tsydata.lv9spx_mast WHERE assort_user_id = 'CPYNEW'");
    ASSERT_FALSE(renamed.empty());
    // Shows which side wins for each field. Description and merchant 1 come from the header
    // dialog, although the source has merchant 2; type 1 and 182 days come from the source, since
    // the dialog hid type and plan. A new id starts again at version 1.
    EXPECT_EQ(Query("SELECT version_id || ' ' || spx_status || ' ' || assort_desc || ' ' || assort_type || ' ' ||"
                    " merchant_id || ' ' || plan_days FROM tsydata.lv9spx_mast WHERE assortment_id = " + renamed),
              "1 P Copied plan 1 1 182");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.spx_cat WHERE assortment_id = " + renamed), "2");
    EXPECT_EQ(SetupOf(pFrame)->GetDocument()->m_AssortmentId, std::stol(renamed));
    EXPECT_EQ(testsupport::Str(CPreference::GetSetting("LAST_ASSORTMENT", "NONE")), "CPYNEW-1");

    // The copy procedure failing: its text told, no header left, the frame changes nothing.
    Execute("DELETE FROM tsyapp.module_status;"
            "CREATE FUNCTION tsydata.refuse_copy() RETURNS trigger LANGUAGE plpgsql AS"
            " $$ BEGIN RAISE EXCEPTION 'no copies today'; END $$;"
            "CREATE TRIGGER refuse_copy BEFORE INSERT ON tsydata.spx_cat FOR EACH ROW EXECUTE FUNCTION"
            " tsydata.refuse_copy()");
    pFrame = OpenPlanList("CPY", 2);
    ASSERT_NE(pFrame, nullptr);
    {
        DialogScript dialogs;
        MessageBoxScript boxes;
        // The text raised by the trigger has to reach the planner in a message box. The trigger
        // fires on the first category row inserted, and source 71 has two, so the copy can't get
        // past that point.
        boxes.Expect("no copies today", IDOK);
        dialogs.OnDialog(CAsstSaveAs::IDD, [](CDialog& dialog) { ClickButton(dialog, CAsstSaveAs::IDC_VERSION); });
        pFrame->SendMessage(WM_COMMAND, 346);
    }
    // Version 6 is left from the first copy above. A header surviving the failed copy would appear
    // here as 7.
    EXPECT_EQ(Query("SELECT string_agg(version_id::text, ',' ORDER BY version_id) FROM tsydata.lv9spx_mast WHERE"
                    " assort_user_id = 'CPY'"),
              "1,2,5,6");
    EXPECT_EQ(SetupOf(pFrame)->GetDocument()->m_AssortmentId, 71);
    // The order matters. The trigger goes before the function it depends on, and the category and
    // period rows go before the headers, because their subqueries find the ids through the header
    // table. The pattern CPY% takes in CPYNEW as well.
    Execute("DROP TRIGGER refuse_copy ON tsydata.spx_cat; DROP FUNCTION tsydata.refuse_copy();"
            "DELETE FROM tsydata.spx_cat WHERE assortment_id IN (SELECT assortment_id FROM tsydata.lv9spx_mast"
            " WHERE assort_user_id LIKE 'CPY%');"
            "DELETE FROM tsydata.spx_periods WHERE assortment_id IN (SELECT assortment_id FROM tsydata.lv9spx_mast"
            " WHERE assort_user_id LIKE 'CPY%');"
            "DELETE FROM tsydata.lv9spx_mast WHERE assort_user_id LIKE 'CPY%'");
}

TEST_F(SetupDialogs, TheCopyDialogOfAClusterNamesTheClusterAndCancelMakesNothing)
{
    // A bare document with only the cluster flag set, without a frame or an opened plan. That is
    // enough for the wording, and it gives the version button no header to copy.
    CAssortmentDoc doc;
    doc.m_bCluster = 1;
    CAsstSaveAs dialog(doc.GetDb(), &doc, nullptr);
    DialogScript dialogs;
    dialogs.OnDialog(CAsstSaveAs::IDD, [](CDialog& d) {
        CString text;
        d.GetDlgItemText(CAsstSaveAs::IDC_QUESTION, text);
        EXPECT_EQ(testsupport::Str(text), "Would you like to create a new 'Version' or a new 'Cluster Id' for this cluster?");
        // The button's caption changes along with the question, so both have to follow the cluster
        // flag.
        d.GetDlgItemText(CAsstSaveAs::IDC_NEW_ID, text);
        EXPECT_EQ(testsupport::Str(text), "Cluster Id");
        ClickButton(d, CAsstSaveAs::IDC_VERSION);  // no current header: nothing
        // The version click must leave the dialog open; had it closed, the cancel below would have
        // nothing to click.
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        ClickButton(d, CAsstSaveAs::IDC_CANCEL);
    });
    // The result 0 is neither IDOK (1) nor IDCANCEL (2), so a caller can't test for a cancelled
    // copy with IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), 0);
}

TEST_F(SetupDialogs, TheInformationDescribesThePeriodsInOrderAndTheMerchandiseInTheListsOrder)
{
    // Two weeks of 2009 and one of 2008. The single-digit week 3 is there to show the padding to
    // "03".
    Execute("INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_name, period_year, period_id,"
            " period_label) VALUES (9001, 'Week', 'Wk', 2009, 3, 'Jan'), (9002, 'Week', 'Wk', 2009, 12, 'Dec'),"
            " (9003, 'Week', 'Wk', 2008, 40, 'Oct')");
    CString plural;
    // The expected merchandise label is read from the hierarchy instead of being written out, so
    // the test holds whatever name the data gives that level. Type 14 here goes with merchandise
    // level 4 in the document.
    CProductHierarchy().GetPluralName(static_cast<HL_TYPE>(14), plural);
    ASSERT_FALSE(plural.IsEmpty());
    CAssortmentDoc doc;
    doc.m_MerchLevel = 4;
    CPtrList categories;
    // Added against the order of both name and id, so a list box that sorted its entries would
    // fail the comparison.
    categories.AddTail(new CIdText(7, "ZED - last by name"));
    categories.AddTail(new CIdText(3, "ALPHA - first by name"));
    CPtrList plan;
    // Week 12 is added before week 3, and the dialog is expected to show week 3 first. Periods are
    // put in order, unlike the merchandise, which stays as listed.
    plan.AddTail(new long(9002));
    plan.AddTail(new long(9001));
    CPtrList history;
    history.AddTail(new long(9003));
    CPtrList none;
    doc.m_pCategoryList = &categories;
    doc.m_pPlanPeriods = &plan;
    doc.m_pHistoryPeriods = &history;
    // Opens the dialog once on the document's present state and returns six strings: the entries
    // of the plan, history and merchandise lists, then the three labels in the same order. Each
    // call builds a new script and dialog, so a changed document is read afresh.
    auto run = [&] {
        DialogScript dialogs;
        std::vector<std::string> seen;
        dialogs.OnDialog(CAssInfo::IDD, [&](CDialog& dialog) {
            for (int id : {CAssInfo::IDC_PLAN, CAssInfo::IDC_HISTORY, CAssInfo::IDC_MERCHANDISE})
                seen.push_back(Entries(dialog, id));
            for (int id : {CAssInfo::IDC_PLAN_LABEL, CAssInfo::IDC_HISTORY_LABEL, CAssInfo::IDC_MERCHANDISE_LABEL}) {
                CString text;
                dialog.GetDlgItemText(id, text);
                seen.push_back(testsupport::Str(text));
            }
            ClickButton(dialog, IDOK);
        });
        CAssInfo dialog(nullptr, &doc);
        dialog.DoModal();
        return seen;
    };
    EXPECT_EQ(run(), (std::vector<std::string>{"2009 - 03 - Wk( Jan )|2009 - 12 - Wk( Dec )", "2008 - 40 - Wk( Oct )",
                                               "ZED - last by name|ALPHA - first by name", "Plan Week", "History Week",
                                               testsupport::Str(plural)}));
    doc.m_pPlanPeriods = &none;
    // Element 0 is the plan list. The first run found entries in that control, so an empty string
    // now means an empty list, not a missing control.
    EXPECT_EQ(run()[0], "") << "no plan periods: none shown";
    // The document was declared before the lists and is destroyed after them. Its pointers are
    // cleared so that its destructor never sees a list that is already gone.
    doc.m_pCategoryList = nullptr;
    doc.m_pPlanPeriods = nullptr;
    doc.m_pHistoryPeriods = nullptr;
    // CPtrList stores plain void pointers and doesn't free what they point to, so each element is
    // deleted through its real type: long for periods, CIdText for categories.
    for (CPtrList* pList : {&plan, &history})
        while (!pList->IsEmpty())
            delete static_cast<long*>(pList->RemoveHead());
    while (!categories.IsEmpty())
        delete static_cast<CIdText*>(categories.RemoveHead());
    Execute("DELETE FROM tsyapp.period_lkup WHERE period_lkup_id IN (9001, 9002, 9003)");
}

TEST_F(SetupDialogs, BatchRecordsKeepTheFrameWhereItIsAndRecordsMadeNowLetItGoOn)
{
    // Removes the records of plan 3, so the dialog must treat the plan as one that has none.
    Execute("DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3");
    CClusterSplitterFrame* pFrame = OpenPlanList("AS-CER-27");
    ASSERT_NE(pFrame, nullptr);
    // The first step forward raises no records dialog; the dialog comes on the way from step 1 to
    // step 2.
    pFrame->OnNext();
    ASSERT_EQ(pFrame->GetCurrentStep(), 1);
    const std::string batch = "You have selected to generate the master assortment records in batch mode.  You cannot "
                              "move to the master assortment screen until this batch process has been run. Please "
                              "return to the assortment setup screen and select another assortment.";
    {
        DialogScript dialogs;
        MessageBoxScript boxes;
        boxes.Expect(batch, IDOK);
        dialogs.OnDialog(CAssortmentTrigger::IDD, [](CDialog& dialog) {
            for (int id : {CAssortmentTrigger::IDC_NOW, CAssortmentTrigger::IDC_BATCH})
                EXPECT_TRUE(IsEnabled(dialog, id)) << id;
            for (int id : {CAssortmentTrigger::IDC_UPDATE_NEW, CAssortmentTrigger::IDC_UPDATE_HISTORY,
                           CAssortmentTrigger::IDC_EXISTING})
                EXPECT_FALSE(IsEnabled(dialog, id)) << "no records yet: " << id;
            // Making the records now is the default choice. The second pass below relies on it and
            // presses OK alone.
            EXPECT_EQ(dialog.IsDlgButtonChecked(CAssortmentTrigger::IDC_NOW), 1u);
            ClickButton(dialog, CAssortmentTrigger::IDC_BATCH);
            ClickButton(dialog, IDOK);
        });
        pFrame->OnNext();
    }
    EXPECT_EQ(pFrame->GetCurrentStep(), 1) << "the frame does not move on";
    // The batch choice is stored on the header as state 2, and no records are made yet.
    EXPECT_EQ(Query("SELECT generation_state FROM tsydata.lv9spx_mast WHERE assortment_id = 3"), "2");

    {
        DialogScript dialogs;
        dialogs.OnDialog(CAssortmentTrigger::IDD, [](CDialog& dialog) { ClickButton(dialog, IDOK); });
        pFrame->OnNext();
    }
    EXPECT_EQ(pFrame->GetCurrentStep(), 2) << "records made now";
    // The expected number is counted from the products under the plan's level 4 category. The
    // subquery is compared with =, so the plan must have exactly one such category, or PostgreSQL
    // rejects the statement.
    const std::string products = Query("SELECT count(*) FROM tsydata.lv10mast WHERE lv4ctree_id = (SELECT ctree_id"
                                       " FROM tsydata.spx_cat WHERE assortment_id = 3 AND category_level = 4)");
    // Without this check the comparison below would also pass with no products and no records at
    // all.
    EXPECT_NE(products, "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 3"), products)
        << "the procedure with option 1";

    // The same plan read-only without records: nothing can be made, OK says why.
    CAssortmentDoc* pDoc = SetupOf(pFrame)->GetDocument();
    Execute("DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3");
    // The frame already stands at step 2, so the dialog is run directly below on the same
    // document, now flagged read-only and without records.
    pDoc->SetAccessFlag(1);
    {
        DialogScript dialogs;
        dialogs.OnDialog(CAssortmentTrigger::IDD, [](CDialog& dialog) {
            for (int id : std::initializer_list<int>{CAssortmentTrigger::IDC_NOW, CAssortmentTrigger::IDC_BATCH, CAssortmentTrigger::IDC_UPDATE_NEW,
                           CAssortmentTrigger::IDC_UPDATE_HISTORY, CAssortmentTrigger::IDC_EXISTING, int(IDOK)})
                EXPECT_FALSE(IsEnabled(dialog, id)) << id;
            CString reason;
            dialog.GetDlgItemText(CAssortmentTrigger::IDC_REASON, reason);
            EXPECT_NE(testsupport::Str(reason).find("read-only"), std::string::npos);
            ClickButton(dialog, IDCANCEL);
        });
        // Starts as TRUE so that the FALSE checked afterwards must have been written by
        // RunRecords. The next test starts from FALSE for the same reason.
        BOOL bRecords = TRUE;
        EXPECT_EQ(CAssortDialogs::Get()->RunRecords(pDoc, pFrame, bRecords), IDCANCEL);
        EXPECT_FALSE(bRecords);
    }
    // Puts back the access flag and the generation state, which the batch choice had set to 2,
    // since the header row outlasts this test.
    pDoc->SetAccessFlag(0);
    Execute("UPDATE tsydata.lv9spx_mast SET generation_state = 0 WHERE assortment_id = 3");
}

TEST_F(SetupDialogs, AReadOnlyPlanWithRecordsCanOnlyUseThem)
{
    CClusterSplitterFrame* pFrame = OpenPlanList("AS-CER-26");
    ASSERT_NE(pFrame, nullptr);
    CAssortmentDoc* pDoc = SetupOf(pFrame)->GetDocument();
    ASSERT_TRUE(pDoc->GetAccessFlag()) << "an Active plan";
    // The sample plan has to own records already; otherwise the dialog would offer the read-only
    // plan nothing to use.
    ASSERT_NE(Query("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 1"), "0");
    DialogScript dialogs;
    dialogs.OnDialog(CAssortmentTrigger::IDD, [](CDialog& dialog) {
        for (int id : {CAssortmentTrigger::IDC_NOW, CAssortmentTrigger::IDC_BATCH, CAssortmentTrigger::IDC_UPDATE_NEW,
                       CAssortmentTrigger::IDC_UPDATE_HISTORY})
            EXPECT_FALSE(IsEnabled(dialog, id)) << id;
        EXPECT_TRUE(IsEnabled(dialog, CAssortmentTrigger::IDC_EXISTING));
        // The one choice left is also preselected, so OK works without a click on an option.
        EXPECT_EQ(dialog.IsDlgButtonChecked(CAssortmentTrigger::IDC_EXISTING), 1u);
        ClickButton(dialog, IDOK);
    });
    BOOL bRecords = FALSE;
    EXPECT_EQ(CAssortDialogs::Get()->RunRecords(pDoc, pFrame, bRecords), IDOK);
    EXPECT_TRUE(bRecords);
}

// The records made now stamp the plan's header on the database; the planner's save at the
// master assortment step then writes the header and the moved SKU as its own changes, not as
// another user's.
TEST_F(SetupDialogs, ASaveAfterTheRecordsWereMadeNowWritesThePlanAndItsSkus)
{
    // The fixed stamp is written before the plan is opened, so the document loads it as the
    // header's last change. Any later stamp can then be told apart from it below.
    Execute("DELETE FROM tsydata.lv10spx_sku WHERE assortment_id = 3;"
            "UPDATE tsydata.lv9spx_mast SET last_update = '2026-01-02 03:04:05', generation_state = 0"
            " WHERE assortment_id = 3");
    CClusterSplitterFrame* pFrame = OpenPlanList("AS-CER-27");
    ASSERT_NE(pFrame, nullptr);
    pFrame->OnNext();
    ASSERT_EQ(pFrame->GetCurrentStep(), 1);
    {
        DialogScript dialogs;
        dialogs.OnDialog(CAssortmentTrigger::IDD, [](CDialog& dialog) {
            ClickButton(dialog, CAssortmentTrigger::IDC_NOW);
            ClickButton(dialog, IDOK);
        });
        pFrame->OnNext();
    }
    ASSERT_EQ(pFrame->GetCurrentStep(), 2);
    auto* pGrid = dynamic_cast<CProductViewGrid*>(pFrame->GetStepWindow(2));
    ASSERT_NE(pGrid, nullptr);
    // Finds the first row from 2 on that has a row cell. If there is none the loop ends one past
    // the last row, and the assertion after it stops the test.
    ROWCOL row = 2;
    while (row <= pGrid->GetRowCount() && !pGrid->RowCell(row))
        ++row;
    ASSERT_LE(row, pGrid->GetRowCount());
    const WORD keyField = CFieldIdConv::AppField2MapField(958, static_cast<HL_TYPE>(10), 0x10000);
    // The key is read before the row is moved; it's the lv10spx_sku_id by which the saved row is
    // looked up later.
    const long moved = static_cast<long>(pGrid->NumberOf(pGrid->RowCell(row), keyField));
    // Drops any earlier selection, so the clearance command works on this one row.
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(row, row));
    pGrid->OnClearance();
    testsupport::PumpMessages();
    CAssortmentDoc* pDoc = SetupOf(pFrame)->GetDocument();
    ASSERT_TRUE(pDoc->IsModified());
    {
        MessageBoxScript boxes;   // no box: an unscripted one fails the test with its text
        pFrame->OnSave();
    }
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(Query("SELECT clearance FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + std::to_string(moved)), "1");
    // A boolean selected on its own comes back as "1", whereas the first test joins one to text
    // and gets "true".
    EXPECT_EQ(Query("SELECT last_update > '2026-01-02 03:04:05' FROM tsydata.lv9spx_mast WHERE assortment_id = 3"), "1");
    // A second SKU moved and saved: the header's stamp is now the one the first save wrote.
    ROWCOL second = 2;
    // Also passes over hidden rows, which the search for the first SKU didn't need to do. The
    // inequality below makes sure the row found isn't the one already moved.
    while (second <= pGrid->GetRowCount() && (!pGrid->RowCell(second) || pGrid->IsRowHidden(second)))
        ++second;
    ASSERT_LE(second, pGrid->GetRowCount());
    const long movedToo = static_cast<long>(pGrid->NumberOf(pGrid->RowCell(second), keyField));
    ASSERT_NE(movedToo, moved);
    pGrid->SetSelection(nullptr);
    pGrid->SelectRange(CGXRange().SetRows(second, second));
    pGrid->OnClearance();
    testsupport::PumpMessages();
    {
        // Again no box is expected: the save must recognise the stamp left by the previous save as
        // its own.
        MessageBoxScript boxes;
        pFrame->OnSave();
    }
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(Query("SELECT clearance FROM tsydata.lv10spx_sku WHERE lv10spx_sku_id = " + std::to_string(movedToo)), "1");
    // A failed expectation above doesn't end the test, so the document could still be marked
    // modified here. Clearing the flag lets it close without a prompt to save.
    pDoc->SetModifiedFlag(FALSE);
}
