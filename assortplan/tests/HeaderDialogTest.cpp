// The plan header dialog on the sample data set, driven from the plan list's New and Edit as
// a planner does: the checks of the entries in their order, a new header and the plan list
// showing it, an edit in full and of the status only, the type change and the merchandise
// rows' status, read back from the tables.
#include "PlanWindowFixture.h"

#include "workflow/AsstNew.h"

#include "workflow/AssortplanModule.h"
#include "workflow/TsyDlgGrid.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ClickButton;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;

// Each test works through the real windows and then reads the tables back with SQL, so it covers
// what was stored as well as what the screen shows. The rows a test adds carry fixed ids from 60
// up, and the test deletes them again at its end.
class HeaderDialog : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        // Remembered LAST_ choices must go first: the tests read LAST_ASSORTMENT and LAST_CLUSTER
        // with the default NONE, and a value left by an earlier run could pass for one just
        // written.
        Execute("DELETE FROM tsyapp.module_status; DELETE FROM tsyapp.userpref WHERE key_1 LIKE 'LAST_%'");
        PlanWindowTest::SetUp();
    }
    CAssortSetup* OpenList(const char* id) { return SetupOf(OpenPlanList(id)); }
    // Finds an entry by its whole text, so a test need not know the order of the box. A missing
    // box and a missing text both give -1, which is also CB_ERR, so the result is no index until
    // it has been checked.
    static int EntryOf(CDialog& dialog, int id, const char* text)
    {
        auto* pBox = static_cast<CComboBox*>(dialog.GetDlgItem(id));
        return pBox ? pBox->FindStringExact(-1, text) : -1;
    }
    // Both arguments go into the SQL as they stand, so a caller quotes its own literals. Callers
    // join several columns with || into one string, so that a single comparison covers the whole
    // row.
    static std::string Header(const std::string& columns, const std::string& where)
    {
        return Query("SELECT " + columns + " FROM tsydata.lv9spx_mast WHERE " + where);
    }
};

// One entry of the checks: what the planner typed, whether a merchant was chosen, and the
// message that refuses it.
struct EntryCheck {
    std::string id;
    std::string description;
    bool merchant;
    std::string message;
};

// Builds the cases in the order in which the dialog checks its entries. Each case is valid up to
// the entry it tests, so its message shows that the earlier checks passed and that this one spoke
// first.
std::vector<EntryCheck> EntryChecks()
{
    std::vector<EntryCheck> checks = {
        {"", "Plan", true, "Assortment Id is a required field."},
        {"AS'1", "Plan", true, "Please do not insert Quotes in the Data Entered"},
    };
    // The characters come from the dialog's own constant, so one added there is tested here
    // without a change. A quote cannot be among them: AS'1 would then be expected to give two
    // different messages.
    for (char c : std::string(CAsstNew::kSpecialCharacters))
        checks.push_back({std::string("AS") + c + "1", "Plan", true,
                          "Please do not insert a special character in the Assortment Name"});
    // The stored ASDUP row has version 2 and no description, while the case types another
    // description. The refusal therefore rests on the id, not on a matching description or on
    // version 1.
    checks.push_back({"ASDUP", "Another description", true,
                      "An Assortment currently exists with this Assortment Description and Assortment Id.  If you "
                      "would like to create another version choose COPY."});
    // A cluster's id: the other kind, so the check of the id passes and the next one speaks.
    checks.push_back({"CLONLY", "", true, "Assortment Description is a required field."});
    // The same refusal with an id that no header has, so the description check is seen apart from
    // any lookup of a stored id.
    checks.push_back({"AS1", "", true, "Assortment Description is a required field."});
    checks.push_back({"AS1", "Joe's plan", true, "Please do not insert Quotes in the Data Entered"});
    for (char c : std::string(CAsstNew::kSpecialCharacters))
        checks.push_back({"AS1", std::string("Plan ") + c, true,
                          "Please do not insert a special character in the Assortment Description"});
    // Id and description are both good here, so the missing merchant is all that is left to
    // refuse. This is the one case that leaves the merchant box alone, and it relies on a new
    // dialog starting with none chosen.
    checks.push_back({"AS1", "Plan", false, "Merchant is a required field."});
    return checks;
}

}  // namespace

TEST_F(HeaderDialog, EachCheckInItsOrderRefusesWithItsMessageAndWritesNothing)
{
    // CLONLY is stored with kind 1, a cluster, and ASDUP with kind 0, an assortment. New is
    // pressed in the assortment list, so only ASDUP may count as a duplicate.
    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, assort_kind) VALUES"
            " (60, 'CLONLY', 1, 1), (64, 'ASDUP', 2, 0)");
    CAssortSetup* pSetup = OpenList("AS-CER-26");
    ASSERT_NE(pSetup, nullptr);
    // Taken after the two rows above are in, so that they are part of the baseline. A header
    // written by mistake would raise the count.
    const std::string before = Query("SELECT count(*) || ' ' || max(assortment_id) FROM tsydata.lv9spx_mast");
    for (const EntryCheck& check : EntryChecks()) {
        SCOPED_TRACE(check.id + " / " + check.description);
        DialogScript dialogs;
        MessageBoxScript boxes;
        boxes.Expect(check.message, IDOK);
        // The script has to be registered before New is clicked, because the dialog is filled in
        // and answered while that click is still running. The references it captures stay valid
        // for the same reason.
        dialogs.OnDialog(CAsstNew::IDD, [&](CDialog& dialog) {
            testsupport::TypeText(dialog, CAsstNew::IDC_ID, check.id);
            testsupport::TypeText(dialog, CAsstNew::IDC_DESCRIPTION, check.description);
            if (check.merchant)
                testsupport::ChooseEntry(dialog, CAsstNew::IDC_MERCHANT, EntryOf(dialog, CAsstNew::IDC_MERCHANT, "J. Ortega"));
            ClickButton(dialog, IDOK);
            EXPECT_TRUE(::IsWindow(dialog.m_hWnd)) << "the dialog stays open";
            // The refused OK leaves the dialog up, so it has to be cancelled before the click on
            // New can return and the next case can start.
            ClickButton(dialog, IDCANCEL);
        });
        ClickButton(*pSetup, CAssortSetup::IDC_NEW);
    }
    EXPECT_EQ(Query("SELECT count(*) || ' ' || max(assortment_id) FROM tsydata.lv9spx_mast"), before);
    Execute("DELETE FROM tsydata.lv9spx_mast WHERE assortment_id IN (60, 64)");
}

TEST_F(HeaderDialog, ANewHeaderIsWrittenInProgressRememberedAndChosenInTheList)
{
    CAssortSetup* pSetup = OpenList("AS-CER-26");
    ASSERT_NE(pSetup, nullptr);
    {
        DialogScript dialogs;
        dialogs.OnDialog(CAsstNew::IDD, [&](CDialog& dialog) {
            CString caption;
            dialog.GetWindowText(caption);
            EXPECT_EQ(testsupport::Str(caption), "New Assortment");
            EXPECT_EQ(dialog.IsDlgButtonChecked(CAsstNew::IDC_IN_PROGRESS), 1u);
            EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(CAsstNew::IDC_TYPE))->GetCurSel(), 0) << "the first type";
            EXPECT_TRUE(dialog.GetDlgItem(CAsstNew::IDC_PLAN)->IsWindowVisible());
            testsupport::TypeText(dialog, CAsstNew::IDC_ID, "ASNEW1");
            testsupport::TypeText(dialog, CAsstNew::IDC_DESCRIPTION, "New cereal plan");
            testsupport::ChooseEntry(dialog, CAsstNew::IDC_MERCHANT, EntryOf(dialog, CAsstNew::IDC_MERCHANT, "M. Lindqvist"));
            testsupport::ChooseEntry(dialog, CAsstNew::IDC_TYPE, EntryOf(dialog, CAsstNew::IDC_TYPE, "Softline"));
            ClickButton(dialog, IDOK);
        });
        ClickButton(*pSetup, CAssortSetup::IDC_NEW);
    }
    // Read in column order: status P, version 1, kind 0 for an assortment, type 1 for Softline,
    // merchant 2 for M. Lindqvist, business view 0, then the user and the description. In
    // PostgreSQL a null in any column would make the whole joined string null, so this also shows
    // that none was left unset.
    EXPECT_EQ(Header("spx_status || ' ' || version_id || ' ' || assort_kind || ' ' || assort_type || ' ' || merchant_id"
                     " || ' ' || business_view || ' ' || last_update_by || ' ' || assort_desc",
                     "assort_user_id = 'ASNEW1'"),
              "P 1 0 1 2 0 PLANNER New cereal plan");
    // The program assigns the key, so it is looked up by the typed id and compared below with the
    // document's plan.
    const std::string key = Header("assortment_id", "assort_user_id = 'ASNEW1'");
    ASSERT_FALSE(key.empty());
    // The time is compared on the database's own clock, with an hour's margin, since the exact
    // moment cannot be known.
    EXPECT_EQ(Header("count(*)", "assort_user_id = 'ASNEW1' AND last_update > localtimestamp - interval '1 hour'"), "1");
    // The remembered choice is the id and the version joined by a hyphen, here ASNEW1 and 1.
    EXPECT_EQ(testsupport::Str(CPreference::GetSetting("LAST_ASSORTMENT", "NONE")), "ASNEW1-1");
    // The list was opened on AS-CER-26, yet it now holds one row, the new header.
    ASSERT_EQ(pSetup->GetGrid()->GetCount(), 1u);
    EXPECT_EQ(testsupport::Str(pSetup->GetGrid()->GetValueRowCol(1, CAssortSetup::COL_ID)), "ASNEW1");
    EXPECT_EQ(pSetup->GetDocument()->m_AssortmentId, std::stol(key)) << "the new header is the plan";
    EXPECT_EQ(testsupport::Str(pSetup->GetGrid()->GetValueRowCol(1, CAssortSetup::COL_STATUS)), "In Progress");

    // Made again by another planner meanwhile: the table refuses a second version 1.
    EXPECT_THROW(Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, assort_kind)"
                         " VALUES (61, 'ASNEW1', 1, 0)"),
                 std::runtime_error);
    Execute("DELETE FROM tsydata.lv9spx_mast WHERE assort_user_id = 'ASNEW1'");
}

TEST_F(HeaderDialog, ActivatingAHeaderSetsItsMerchandiseInScopeAndKeepsItsClusterWithEditedFields)
{
    // Version 3 and business view 77 are values this test never enters in the dialog, so they show
    // whether an edit keeps what it does not change. Row 622 belongs to assortment 3 and is the
    // control: activating 62 must leave it at 0.
    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, spx_status, assort_desc,"
            " assort_type, merchant_id, business_view) VALUES (62, 'ASED1', 3, 'P', 'To edit', 0, 1, 77);"
            "INSERT INTO tsydata.spx_cat (spx_cat_id, assortment_id, category_level, ctree_id, cat_status) VALUES"
            " (620, 62, 4, 1, 0), (621, 62, 4, 2, 0), (622, 3, 4, 2, 0)");
    CAssortSetup* pSetup = OpenList("ASED1");
    ASSERT_NE(pSetup, nullptr);
    ASSERT_EQ(pSetup->GetDocument()->m_AssortmentId, 62);
    EXPECT_EQ(pSetup->m_FullEdit, 1);
    {
        DialogScript dialogs;
        dialogs.OnDialog(CAsstNew::IDD, [&](CDialog& dialog) {
            CString caption;
            dialog.GetWindowText(caption);
            EXPECT_EQ(testsupport::Str(caption), "Edit Assortment");
            CString text;
            dialog.GetDlgItemText(CAsstNew::IDC_ID, text);
            EXPECT_EQ(testsupport::Str(text), "ASED1");
            EXPECT_EQ(dialog.IsDlgButtonChecked(CAsstNew::IDC_IN_PROGRESS), 1u);
            EXPECT_TRUE(testsupport::IsEnabled(dialog, CAsstNew::IDC_DESCRIPTION)) << "in full";
            testsupport::TypeText(dialog, CAsstNew::IDC_DESCRIPTION, "Edited");
            ClickButton(dialog, CAsstNew::IDC_ACTIVE);
            ClickButton(dialog, IDOK);
        });
        ClickButton(*pSetup, CAssortSetup::IDC_EDIT);
    }
    EXPECT_EQ(Header("spx_status || ' ' || version_id || ' ' || assort_desc || ' ' || business_view",
                     "assortment_id = 62"),
              "A 3 Edited 77");
    // Rows 620 and 621 go from 0 to 1 with their header, and 622 stays at 0, so the update is
    // limited to the one assortment.
    EXPECT_EQ(Query("SELECT string_agg(spx_cat_id || ':' || cat_status, ',' ORDER BY spx_cat_id) FROM tsydata.spx_cat"
                    " WHERE spx_cat_id IN (620, 621, 622)"),
              "620:1,621:1,622:0")
        << "Update tsydata.spx_cat set cat_status = 1 where assortment_id = 62";
    EXPECT_EQ(testsupport::Str(CPreference::GetSetting("LAST_ASSORTMENT", "NONE")), "ASED1-3") << "its own version";
    EXPECT_EQ(pSetup->GetDocument()->m_AssortmentId, 62) << "chosen again";
    EXPECT_EQ(pSetup->m_FullEdit, 0) << "active now: the status only";

    // An active header: only the status can change; Inactive sets the merchandise out of scope.
    {
        DialogScript dialogs;
        dialogs.OnDialog(CAsstNew::IDD, [&](CDialog& dialog) {
            for (int id : {CAsstNew::IDC_ID, CAsstNew::IDC_DESCRIPTION, CAsstNew::IDC_MERCHANT, CAsstNew::IDC_TYPE,
                           CAsstNew::IDC_PLAN})
                EXPECT_FALSE(testsupport::IsEnabled(dialog, id)) << id;
            EXPECT_TRUE(testsupport::IsEnabled(dialog, CAsstNew::IDC_INACTIVE));
            ClickButton(dialog, CAsstNew::IDC_INACTIVE);
            ClickButton(dialog, IDOK);
        });
        ClickButton(*pSetup, CAssortSetup::IDC_EDIT);
    }
    // The description is still the one from the first edit, so a change of status alone does not
    // blank the disabled fields.
    EXPECT_EQ(Header("spx_status || ' ' || assort_desc", "assortment_id = 62"), "I Edited");
    EXPECT_EQ(Query("SELECT string_agg(cat_status::text, ',' ORDER BY spx_cat_id) FROM tsydata.spx_cat WHERE"
                    " assortment_id = 62"),
              "0,0");
    Execute("DELETE FROM tsydata.spx_cat WHERE spx_cat_id IN (620, 621, 622);"
            "DELETE FROM tsydata.lv9spx_mast WHERE assortment_id = 62");

    // A stored id with a hyphen, which the planner cannot change here, does not stop a
    // change of the status.
    pSetup = OpenList("AS-CER-26");
    ASSERT_EQ(pSetup->GetDocument()->m_AssortmentId, 1);
    {
        DialogScript dialogs;
        dialogs.OnDialog(CAsstNew::IDD, [&](CDialog& dialog) {
            ClickButton(dialog, CAsstNew::IDC_INACTIVE);
            ClickButton(dialog, IDOK);
        });
        ClickButton(*pSetup, CAssortSetup::IDC_EDIT);
    }
    EXPECT_EQ(Header("spx_status || ' ' || assort_user_id", "assortment_id = 1"), "I AS-CER-26");
    Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'A' WHERE assortment_id = 1");
}

TEST_F(HeaderDialog, ChangingTheTypeAsksAndYesDeletesTheMasterAssortmentWithTheHeaderWritten)
{
    // The sub row 6301 names only its parent 6300, not the assortment, so deleting it depends on
    // following the chain from header 63 through 6300.
    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, spx_status, assort_desc,"
            " assort_type, merchant_id) VALUES (63, 'ASTY1', 1, 'P', 'Typed', 0, 1);"
            "INSERT INTO tsydata.lv10spx_sku (lv10spx_sku_id, assortment_id, lv10mast_id) VALUES (6300, 63, 1);"
            "INSERT INTO tsydata.lv10spx_subsku (lv10spx_subsku_id, lv10spx_sku_id, spx_mast_id) VALUES (6301, 6300, 1)");
    CAssortSetup* pSetup = OpenList("ASTY1");
    ASSERT_NE(pSetup, nullptr);
    const std::string question = "You have changed the type of this assortment.  This will cause the deletion of all "
                                 "Master Assortment and Sub Assortment data. Are you sure you want to change the type "
                                 "of this assortment?";
    // Runs one whole edit that picks Softline and gives the question the chosen answer. The
    // scripts live inside the lambda, so each call starts with fresh ones.
    auto edit = [&](const char* description, int answer) {
        DialogScript dialogs;
        MessageBoxScript boxes;
        boxes.Expect(question, answer);
        dialogs.OnDialog(CAsstNew::IDD, [&](CDialog& dialog) {
            testsupport::TypeText(dialog, CAsstNew::IDC_DESCRIPTION, description);
            testsupport::ChooseEntry(dialog, CAsstNew::IDC_TYPE, EntryOf(dialog, CAsstNew::IDC_TYPE, "Softline"));
            ClickButton(dialog, IDOK);
        });
        ClickButton(*pSetup, CAssortSetup::IDC_EDIT);
    };
    // No holds back only the type: it stays 0 and the master row survives, but the new description
    // is still written.
    edit("Kept type", IDNO);
    EXPECT_EQ(Header("assort_type || ' ' || assort_desc", "assortment_id = 63"), "0 Kept type");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 63"), "1");
    // The stored type is still 0 after the No, so choosing Softline is a change again and the
    // question comes a second time.
    edit("New type", IDYES);
    EXPECT_EQ(Header("assort_type || ' ' || assort_desc", "assortment_id = 63"), "1 New type");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_sku WHERE assortment_id = 63"), "0");
    // Counted by its own id, because a search through the parent would find nothing once 6300 is
    // gone, even if this row had been left behind.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv10spx_subsku WHERE lv10spx_subsku_id = 6301"), "0");
    Execute("DELETE FROM tsydata.lv9spx_mast WHERE assortment_id = 63");
}

TEST_F(HeaderDialog, EditWithoutAPlanSaysSoAndAClusterHeaderAsksNoTypeOrPlan)
{
    // Opens the list by its command rather than through OpenList, so no plan has been chosen when
    // Edit is clicked.
    ASSERT_EQ(assortplan::OnMessage(118), 1);
    CAssortSetup* pSetup = SetupOf(NewestFrame());
    ASSERT_NE(pSetup, nullptr);
    {
        MessageBoxScript boxes;
        boxes.Expect("You must first select an assortment to edit.", IDOK);
        ClickButton(*pSetup, CAssortSetup::IDC_EDIT);
    }
    // An assortment with the id the cluster is about to take, and also at version 1, so the two
    // differ only in kind.
    Execute("INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_user_id, version_id, assort_kind) VALUES"
            " (65, 'ASBOTH', 1, 0)");
    ASSERT_EQ(assortplan::OnMessage(135), 1);
    CAssortSetup* pClusters = SetupOf(NewestFrame());
    ASSERT_NE(pClusters, nullptr);
    ASSERT_FALSE(pClusters->GetDocument()->IsModified());
    {
        DialogScript dialogs;
        dialogs.OnDialog(CAsstNew::IDD, [&](CDialog& dialog) {
            CString caption;
            dialog.GetWindowText(caption);
            EXPECT_EQ(testsupport::Str(caption), "New Cluster");
            EXPECT_FALSE(dialog.GetDlgItem(CAsstNew::IDC_TYPE)->IsWindowVisible());
            EXPECT_FALSE(dialog.GetDlgItem(CAsstNew::IDC_PLAN)->IsWindowVisible());
            CString label;
            dialog.GetDlgItemText(CAsstNew::IDC_ID_LABEL, label);
            EXPECT_EQ(testsupport::Str(label), "Cluster Id");
            testsupport::TypeText(dialog, CAsstNew::IDC_ID, "ASBOTH");
            testsupport::TypeText(dialog, CAsstNew::IDC_DESCRIPTION, "Cluster of the same id");
            testsupport::ChooseEntry(dialog, CAsstNew::IDC_MERCHANT, 0);
            ClickButton(dialog, IDOK);
        });
        ClickButton(*pClusters, CAssortSetup::IDC_NEW);
    }
    // Two headers now share the id, so the kind is needed to pick out the cluster. It gets version
    // 1 of its own, and type 0 although the type box was hidden.
    EXPECT_EQ(Header("assort_kind || ' ' || version_id || ' ' || assort_type", "assort_user_id = 'ASBOTH' AND"
                                                                                " assort_kind = 1"),
              "1 1 0")
        << "the other kind may have the id; the first type is written";
    // Clusters are remembered under a key of their own, apart from LAST_ASSORTMENT.
    EXPECT_EQ(testsupport::Str(CPreference::GetSetting("LAST_CLUSTER", "NONE")), "ASBOTH-1");
    Execute("DELETE FROM tsydata.lv9spx_mast WHERE assort_user_id = 'ASBOTH'");
}
