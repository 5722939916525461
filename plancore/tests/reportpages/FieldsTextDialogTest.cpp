// The text editor of a report page's text pane, dialog 55045, with the field picker: the
// font of a new text, fields inserted at the caret and never inside a run, what OK stores.
#include "reportpages/EditFieldsTextDlg.h"
#include "reportpages/ReportPageFixture.h"

#include "DialogHooks.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using reportpagetest::MakePane;

namespace {

// Each test acts from inside a script callback: Run shows the dialog modally on a pane, the action
// types, clicks and checks while it is open, and the pane is read after it has closed. DoModal
// returns only when the dialog ends, so an action finishes by clicking OK or Cancel.
class FieldsTextDialog : public reportpagetest::ReportPageTest {
protected:
    // Runs the dialog on the pane with the action; its result.
    INT_PTR Run(CPaneDef& pane, std::function<void(CEditFieldsTextDlg&)> action)
    {
        // The dialog gets the caller's own pane, so what OK stores is visible in the test once Run
        // returns.
        CEditFieldsTextDlg dialog(&pane, m_pMain);
        testsupport::DialogScript dialogs;
        // The handler must be registered before DoModal, which blocks. The cast is unchecked and
        // holds because the dialog shown under 55045 is the one constructed above.
        dialogs.OnDialog(55045, [&](CDialog& shown) { action(static_cast<CEditFieldsTextDlg&>(shown)); });
        return dialog.DoModal();
    }
    // The reference is good only while the dialog's window exists, so read the text inside the
    // action, not after Run.
    static CEdit& Text(CDialog& dialog) { return *static_cast<CEdit*>(dialog.GetDlgItem(55042)); }
    static std::string TextOf(CDialog& dialog)
    {
        CString text;
        Text(dialog).GetWindowText(text);
        return std::string(text);
    }
    // Fields... with the caret at the position, picking the picker's first field.
    static void InsertFirstField(CDialog& dialog, int at, testsupport::DialogScript& dialogs)
    {
        // Equal start and end place the caret without selecting anything; a real selection would
        // make the dialog refuse the field.
        Text(dialog).SetSel(at, at);
        // Registered ahead of the click, because the picker opens modally within it. The script
        // belongs to the caller and comes on top of the one in Run.
        dialogs.OnDialog(450, [](CDialog& picker) {
            CString caption;
            picker.GetWindowText(caption);
            EXPECT_STREQ(caption, "Field Selection");
            testsupport::ChooseEntry(picker, 483, 0);
            testsupport::ClickButton(picker, IDOK);
        });
        testsupport::ClickButton(dialog, 55043);
    }
};

TEST_F(FieldsTextDialog, ANewTextPaneStartsEmptyInArialOfNormalWeight)
{
    CPaneDef pane = MakePane(0, 1, 0, 1, CONTENT_FIELDS_TEXT);
    pane.m_bHasContent = 0;
    Run(pane, [](CEditFieldsTextDlg& dialog) {
        EXPECT_EQ(TextOf(dialog), "");
        EXPECT_STREQ(dialog.GetFont().lfFaceName, "Arial");
        // A negative height in a LOGFONT means character height rather than cell height: 16
        // pixels, which is 12 points at 96 dpi.
        EXPECT_EQ(dialog.GetFont().lfHeight, -16);
        EXPECT_EQ(dialog.GetFont().lfWeight, 400);
        EXPECT_EQ(Text(dialog).GetLimitText(), 250u);
        // A text of 250 characters cannot grow further.
        testsupport::TypeText(dialog, 55042, std::string(255, 'a'));
        // Of the 255 letters typed, the last five are dropped.
        EXPECT_EQ(TextOf(dialog), std::string(250, 'a'));
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    // Cancel must not write back, even though the edit control held 250 letters.
    EXPECT_TRUE(pane.m_strText.IsEmpty());
}

TEST_F(FieldsTextDialog, AFieldInsertedAtTheStartComesBeforeTheTextAndIsStoredFromZero)
{
    CPaneDef pane = MakePane(0, 1, 0, 1, CONTENT_FIELDS_TEXT);
    pane.m_bHasContent = 0;
    std::string run;
    EXPECT_EQ(Run(pane,
                  [&](CEditFieldsTextDlg& dialog) {
                      testsupport::TypeText(dialog, 55042, "abc");
                      testsupport::DialogScript picker;
                      InsertFirstField(dialog, 0, picker);
                      const std::string text = TextOf(dialog);
                      // The last "abc" starts three characters before the end only if the field
                      // went in front of it. What precedes it is taken as the run, so the test
                      // need not know which field the picker lists first.
                      ASSERT_EQ(text.rfind("abc"), text.size() - 3) << text;
                      run = text.substr(0, text.size() - 3);
                      testsupport::ClickButton(dialog, IDOK);
                  }),
              IDOK);
    ASSERT_EQ(run.substr(0, 2), "$#");
    EXPECT_EQ(run.substr(run.size() - 2), "#$");
    EXPECT_EQ(std::string(pane.m_strText), run + "abc");
    ASSERT_EQ(pane.m_nEncodedFields, 1);
    EXPECT_EQ(std::string(pane.m_aEncodedFields[0].m_strEncoded), run);
    EXPECT_EQ(pane.m_aEncodedFields[0].m_nStart, 0);
    // Start and end are zero-based and both inclusive: a run of 25 characters stored from 0 ends
    // at 24.
    EXPECT_EQ(pane.m_aEncodedFields[0].m_nEnd, static_cast<int>(run.size()) - 1);
    EXPECT_GT(pane.m_aEncodedFields[0].m_nFieldId, 0);
}

TEST_F(FieldsTextDialog, FieldsInsideARunOrOverASelectionAreRefused)
{
    CPaneDef pane = MakePane(0, 1, 0, 1, CONTENT_FIELDS_TEXT);
    // The run fills positions 0 to 24, the blank is 25 and "tail" starts at 26.
    pane.m_strText = "$#Sections:Section Name#$ tail";
    pane.m_nEncodedFields = 1;
    pane.m_aEncodedFields[0].m_strEncoded = "$#Sections:Section Name#$";
    pane.m_aEncodedFields[0].m_nFieldId = 2704;
    pane.m_aEncodedFields[0].m_nStart = 0;
    pane.m_aEncodedFields[0].m_nEnd = 24;
    Run(pane, [](CEditFieldsTextDlg& dialog) {
        // The first pair is a caret inside the run. The second selects "ta", outside the run, and
        // is refused merely for being a selection.
        for (std::pair<int, int> selection : {std::pair{5, 5}, std::pair{26, 28}}) {
            Text(dialog).SetSel(selection.first, selection.second);
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Inserting at the encoded field text not allowed.", IDOK);
            testsupport::ClickButton(dialog, 55043);
            // The selected letters must survive the refusal too, not be replaced.
            EXPECT_EQ(TextOf(dialog), "$#Sections:Section Name#$ tail");
        }
        testsupport::ClickButton(dialog, IDCANCEL);
    });
}

TEST_F(FieldsTextDialog, AnEmptyTextIsRefusedAndA26thFieldToo)
{
    CPaneDef pane = MakePane(0, 1, 0, 1, CONTENT_FIELDS_TEXT);
    pane.m_bHasContent = 0;
    Run(pane, [](CEditFieldsTextDlg& dialog) {
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Please enter some text or select a field.", IDOK);
            testsupport::ClickButton(dialog, IDOK);
        }
        EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd())) << "the dialog stays open";
        for (int i = 0; i < 25; ++i) {
            testsupport::DialogScript picker;
            // Appending puts the caret behind the last run's closing mark, so none of the 25
            // insertions falls inside a run.
            InsertFirstField(dialog, static_cast<int>(TextOf(dialog).size()), picker);
        }
        testsupport::MessageBoxScript boxes;
        // The wording tells this refusal from the one for a caret inside a run.
        boxes.Expect("no more than 25 fields", IDOK);
        Text(dialog).SetSel(0, 0);
        testsupport::ClickButton(dialog, 55043);
        testsupport::ClickButton(dialog, IDOK);
    });
    EXPECT_LE(pane.m_nEncodedFields, 25);
}

}  // namespace
