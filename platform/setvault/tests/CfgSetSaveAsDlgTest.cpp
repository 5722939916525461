// The save-as dialog of a named set, driven as a user does: its caption and names, the owner
// choice, an empty name refused, and a taken name replaced only after the user agreed.
#include "CfgSetSaveAsDlg.h"

#include "ConfigRights.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "SchemaFixture.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A logon with both configuration rights: every owner can be chosen.
class CfgSetSaveAs : public SchemaFixture {
protected:
    // The rights are granted before a dialog exists, so that the group and global choices can be
    // clicked. The two names serve as the taken ones.
    void SetUp() override
    {
        testsupport::QtApp();
        setvaulttest::GrantBothConfigRights(*s_database, s_db.get());
        m_names.AddTail("Cereal aisle");
        m_names.AddTail("Soup");
    }
    // The rights are held by CTsyLogon and not by the fixture, so they would otherwise carry over
    // into later tests.
    void TearDown() override { setvaulttest::RevokeConfigRights(*s_database); }

    static CString Text(CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    CStringList m_names;
};

}  // namespace

TEST_F(CfgSetSaveAs, ShowsTheCaptionAndNamesAndGivesTheTypedNameAndTheChosenOwner)
{
    CCfgSetSaveAsDlg dialog("", m_names, "Set Package Template");
    // The handler has to be registered before DoModal, which returns only when the dialog closes;
    // the checks inside run while it is open.
    testsupport::DialogScript script;
    script.OnDialog(IDD_CFGSET_SAVEAS, [&](CDialog& shown) {
        EXPECT_STREQ(Text(shown, IDC_CFGSET_NAME), "");
        CString caption;
        shown.GetWindowText(caption);
        EXPECT_STREQ(caption, "Set Package Template");
        auto* pNames = static_cast<CComboBox*>(shown.GetDlgItem(IDC_CFGSET_NAME));
        EXPECT_EQ(pNames->GetCount(), 2);
        EXPECT_EQ(shown.GetCheckedRadioButton(IDC_CFGSET_USER, IDC_CFGSET_GLOBAL), IDC_CFGSET_USER);
        // The blanks around the name are there to be trimmed: GetName below gives "Tea".
        testsupport::TypeText(shown, IDC_CFGSET_NAME, "  Tea  ");
        testsupport::ClickButton(shown, IDC_CFGSET_GROUP);
        testsupport::SaveScreenshot(shown, "cfgset-save-as");
        testsupport::ClickButton(shown, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.GetName(), "Tea");
    // Owners count from 1 here: the group button gives 2, and the global button gives 3 in the
    // next test.
    EXPECT_EQ(dialog.GetPrivs(), 2);
}

TEST_F(CfgSetSaveAs, AnEmptyNameIsRefusedAndATakenNameIsReplacedOnlyAfterYes)
{
    CCfgSetSaveAsDlg dialog("", m_names, "");
    testsupport::MessageBoxScript boxes;
    // One answer per OK click, in click order: the blank name, then "soup" answered with No, then
    // with Yes. The list holds "Soup", so names are compared without regard to case, while the
    // question shows the name as typed.
    boxes.Expect("Please enter a name.", IDOK)
        .Expect("soup already exists. Do you want to replace it?", IDNO)
        .Expect("soup already exists.", IDYES);
    testsupport::DialogScript script;
    script.OnDialog(IDD_CFGSET_SAVEAS, [&](CDialog& shown) {
        // Three blanks count as no name at all.
        testsupport::TypeText(shown, IDC_CFGSET_NAME, "   ");
        testsupport::ClickButton(shown, IDOK);
        EXPECT_TRUE(shown.IsWindowVisible()) << "an empty name keeps the dialog open";
        testsupport::TypeText(shown, IDC_CFGSET_NAME, "soup");
        testsupport::ClickButton(shown, IDC_CFGSET_GLOBAL);
        testsupport::ClickButton(shown, IDOK);
        EXPECT_TRUE(shown.IsWindowVisible()) << "No keeps the dialog open";
        // Clicked again without retyping: after No the dialog still has the name and the owner,
        // and this time the answer is Yes.
        testsupport::ClickButton(shown, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.GetName(), "soup");
    EXPECT_EQ(dialog.GetPrivs(), 3);
    // Exactly three boxes, so no question was asked twice or left out.
    EXPECT_EQ(boxes.Seen().size(), 3u);
}

TEST_F(CfgSetSaveAs, CancelLeavesTheInitialName)
{
    CCfgSetSaveAsDlg dialog("Soup", m_names, "");
    testsupport::DialogScript script;
    script.OnDialog(IDD_CFGSET_SAVEAS, [&](CDialog& shown) {
        EXPECT_STREQ(Text(shown, IDC_CFGSET_NAME), "Soup");
        testsupport::TypeText(shown, IDC_CFGSET_NAME, "Other");
        testsupport::ClickButton(shown, IDCANCEL);
    });
    // The typed "Other" must not reach the dialog's result: after a cancel GetName still gives the
    // name it was opened with.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(dialog.GetName(), "Soup");
}
