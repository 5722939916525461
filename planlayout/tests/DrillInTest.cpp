// The drill-in chooser on its real template: list mode gives the chosen entry's id (0 when
// nothing is chosen), table mode lists the caller's names and gives the chosen text.
#include "DrillIn.h"

#include "ProgramDialogTest.h"

#include "win32/Module.h"

#include "DialogHooks.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Shows the CDrillIn chooser modally and checks what it lists, what it returns and what it leaves
// behind. One test builds it from parallel lists of names and ids and reads back an id; the other
// fills its name table and reads back a text. Run registers an action and then starts DoModal, so
// the action works on the live dialog and has to end it. Captions and rows are copied out inside
// the action, while the choice is read from the dialog object after DoModal has returned.
class DrillInTest : public ProgramDialogTest {
protected:
    // The script must be registered before DoModal, which does not return until the dialog has
    // ended. The cast to a reference throws std::bad_cast if the shown dialog is not a CDrillIn.
    static INT_PTR Run(CDrillIn& dialog, const std::function<void(CDrillIn&)>& action)
    {
        testsupport::DialogScript script;
        script.OnDialog(CDrillIn::IDD, [&](CDialog& shown) { action(dynamic_cast<CDrillIn&>(shown)); });
        return dialog.DoModal();
    }
    static std::vector<std::string> Entries(CDrillIn& dialog)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < dialog.m_ctlList.GetCount(); ++i) {
            CString text;
            dialog.m_ctlList.GetText(i, text);
            entries.push_back(testsupport::Str(text));
        }
        return entries;
    }
};

struct ListCase {
    const char* name;
    int choose;       // entry chosen before the ending; -1 none chosen; -2 leave the first
    bool doubleClick;  // end by a double click on the entry, else by the ending button
    int button;        // IDOK or IDCANCEL
    long expected;
};

TEST_F(DrillInTest, ListModeGivesTheChosenEntrysIdAndZeroWithoutAChoice)
{
    // The double-click row has 0 as its button because that field is not used there; the dialog is
    // still expected to end with IDOK.
    const ListCase cases[] = {
        {"first entry preselected", -2, false, IDOK, 301},
        {"second chosen", 1, false, IDOK, 302},
        {"third double-clicked", 2, true, 0, 303},
        {"nothing chosen", -1, false, IDOK, 0},
        {"cancelled", 1, false, IDCANCEL, 0},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        CList<CString, const CString&> names;
        CList<long, long> ids;
        // Names and ids pair up by position, so both lists need the same order: entry 1 is
        // POG-CER-8 and gives 302.
        for (const char* name : {"POG-CER-4", "POG-CER-8", "POG-SNK-4"})
            names.AddTail(CString(name));
        for (long id : {301L, 302L, 303L})
            ids.AddTail(id);
        CDrillIn dialog(names, ids);
        std::string caption;
        std::vector<std::string> entries;
        // GetCurSel gives -1 or an index from 0 up, so -5 can only remain if the action never ran.
        int preselected = -5;
        const INT_PTR result = Run(dialog, [&](CDrillIn& shown) {
            CString text;
            shown.GetWindowText(text);
            caption = testsupport::Str(text);
            entries = Entries(shown);
            // Read before the branches below change the selection.
            preselected = shown.m_ctlList.GetCurSel();
            // A choose of -2 matches neither branch, which leaves the dialog's own preselection to
            // be confirmed.
            if (c.choose == -1)
                shown.m_ctlList.SetCurSel(-1);
            else if (c.choose >= 0 && !c.doubleClick)
                testsupport::ChooseEntry(shown, 486, c.choose);
            // The double click both chooses the entry and ends the dialog, so no separate choice
            // is made for it above.
            if (c.doubleClick)
                testsupport::DoubleClickEntry(shown, 486, c.choose);
            else
                testsupport::ClickButton(shown, c.button);
        });
        EXPECT_EQ(result, c.button == IDCANCEL ? IDCANCEL : IDOK);
        EXPECT_EQ(caption, "Select Planogram");
        EXPECT_EQ(entries, (std::vector<std::string>{"POG-CER-4", "POG-CER-8", "POG-SNK-4"}));
        EXPECT_EQ(preselected, 0);
        // Cancelling drops a choice already made: entry 1 is selected there, yet the result is 0
        // and not 302.
        EXPECT_EQ(dialog.GetSelection(), c.expected);
    }
}

TEST_F(DrillInTest, TableModeListsTheCallersNamesAndGivesTheChosenText)
{
    CDrillIn dialog;
    dialog.m_strNames[0] = "Shelf 1";
    dialog.m_strNames[1] = "Shelf 2";
    dialog.m_strNames[2] = "Peg Board";
    dialog.m_nCount = 3;  // the first two names are listed
    std::string caption;
    std::vector<std::string> entries;
    const INT_PTR result = Run(dialog, [&](CDrillIn& shown) {
        CString text;
        shown.GetWindowText(text);
        caption = testsupport::Str(text);
        entries = Entries(shown);
        testsupport::ChooseEntry(shown, 486, 1);
        testsupport::ClickButton(shown, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, "Select Drill-In Entity");
    EXPECT_EQ(entries, (std::vector<std::string>{"Shelf 1", "Shelf 2"}));
    EXPECT_EQ(testsupport::Str(dialog.m_strSelection), "Shelf 2");
    // No ids were handed in, so the id stays 0 even though an entry was chosen; the text is the
    // result here.
    EXPECT_EQ(dialog.GetSelection(), 0);
}

}  // namespace
