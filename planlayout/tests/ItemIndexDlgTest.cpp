// "Indexing Order" on its real template: the controls of each order code with its example
// rows, a code outside 1 to 16 opening as 3, and clicks recomputing the code and the rows.
#include "ItemIndexDlg.h"

#include "ProgramDialogTest.h"

#include "DialogHooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Opens the "Indexing Order" dialog on a given code and compares its check states, example rows
// and resulting code with tables. The code is 1 plus a weight for each choice: 1 for vertical
// first, 2 for bottom to top, 4 for right to left and 8 for control 514. Read takes a snapshot of
// the open dialog, and Open wraps it in a whole modal run ended by one button. The click test
// drives the dialog itself, because it needs a snapshot after each click.
class ItemIndexDlgTest : public ProgramDialogTest {
protected:
    struct Shown {
        std::string caption;
        // Slot is control id less 508. Slots 0 and 1 are left and right start, 2 and 3 top and
        // bottom, 4 and 5 horizontal and vertical first; slot 6 stands alone.
        bool checked[7] = {};  // 508 to 514
        std::string row1, row2;
    };
    static Shown Read(CDialog& dialog)
    {
        Shown shown;
        CString text;
        dialog.GetWindowText(text);
        shown.caption = testsupport::Str(text);
        for (int id = 508; id <= 514; ++id)
            shown.checked[id - 508] = dialog.IsDlgButtonChecked(id) == BST_CHECKED;
        dialog.GetDlgItem(515)->GetWindowText(text);
        shown.row1 = testsupport::Str(text);
        dialog.GetDlgItem(516)->GetWindowText(text);
        shown.row2 = testsupport::Str(text);
        return shown;
    }
    // What the dialog shows when opened on the code, ended with the button; its result and
    // the code after it.
    static Shown Open(int code, int button, int& result, int& after)
    {
        CItemIndexDlg dialog;
        dialog.m_nIndexOrder = code;
        Shown shown;
        testsupport::DialogScript script;
        script.OnDialog(CItemIndexDlg::IDD, [&](CDialog& open) {
            // The snapshot has to come before the click, which ends the dialog and its controls.
            shown = Read(open);
            testsupport::ClickButton(open, button);
        });
        result = static_cast<int>(dialog.DoModal());
        after = dialog.m_nIndexOrder;
        return shown;
    }
};

TEST_F(ItemIndexDlgTest, EachCodeShowsItsChoicesAndExampleRowsAndComesBackUnchanged)
{
    struct Case {
        int base;
        bool rightToLeft, bottomToTop, verticalFirst;
        const char* row1;
        const char* row2;
    };
    const Case cases[] = {
        {1, false, false, false, " 1  2  3  4", " 5  6  7  8"}, {2, false, false, true, " 1  3  5  7", " 2  4  6  8"},
        {3, false, true, false, " 5  6  7  8", " 1  2  3  4"},  {4, false, true, true, " 2  4  6  8", " 1  3  5  7"},
        {5, true, false, false, " 4  3  2  1", " 8  7  6  5"},  {6, true, false, true, " 7  5  3  1", " 8  6  4  2"},
        {7, true, true, false, " 8  7  6  5", " 4  3  2  1"},   {8, true, true, true, " 8  6  4  2", " 7  5  3  1"},
    };
    for (const Case& c : cases) {
        for (int separate = 0; separate < 2; ++separate) {
            // Base 6 with the separate flag gives 14: right to left, top to bottom, vertical
            // first, and 514 checked.
            const int code = c.base + 8 * separate;
            SCOPED_TRACE(code);
            int result = 0, after = 0;
            const Shown shown = Open(code, IDOK, result, after);
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(shown.caption, "Indexing Order");
            EXPECT_EQ(shown.checked[0], !c.rightToLeft);
            EXPECT_EQ(shown.checked[1], c.rightToLeft);
            EXPECT_EQ(shown.checked[2], !c.bottomToTop);
            EXPECT_EQ(shown.checked[3], c.bottomToTop);
            EXPECT_EQ(shown.checked[4], !c.verticalFirst);
            EXPECT_EQ(shown.checked[5], c.verticalFirst);
            EXPECT_EQ(shown.checked[6], separate == 1);
            // The rows are expected to be the same in both passes: control 514 changes the code by
            // 8 but not the example.
            EXPECT_EQ(shown.row1, c.row1);
            EXPECT_EQ(shown.row2, c.row2);
            EXPECT_EQ(after, code);
        }
    }
}

TEST_F(ItemIndexDlgTest, ACodeOutsideTheRangeOpensAsLeftToRightBottomToTopHorizontalFirst)
{
    // 0 and 17 lie directly beside the valid range on either side; -1 and 99 stand for values
    // further out.
    for (int code : {0, -1, 17, 99}) {
        SCOPED_TRACE(code);
        int result = 0, after = 0;
        const Shown shown = Open(code, IDCANCEL, result, after);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(shown.checked[0]);
        EXPECT_TRUE(shown.checked[3]);
        EXPECT_TRUE(shown.checked[4]);
        // One expectation covers the four remaining controls: the OR is false only when all of
        // them are clear.
        EXPECT_FALSE(shown.checked[1] || shown.checked[2] || shown.checked[5] || shown.checked[6]);
        EXPECT_EQ(shown.row1, " 5  6  7  8");
        EXPECT_EQ(shown.row2, " 1  2  3  4");
    }
}

TEST_F(ItemIndexDlgTest, ClicksRecomputeTheCodeAndTheExampleRows)
{
    // From 3: each click and the code and first example row it leaves.
    struct Step {
        int control;
        int code;
        const char* row1;
    };
    // The steps build on each other, so their order matters. From 3, 509 adds 4 (7), 513 adds 1
    // (8), 514 adds 8 (16), 510 takes off 2 (14), 508 takes off 4 (10), 514 takes off 8 (2) and
    // 512 takes off 1 (1).
    const Step steps[] = {
        {509, 7, " 8  7  6  5"}, {513, 8, " 8  6  4  2"},  {514, 16, " 8  6  4  2"},
        {510, 14, " 7  5  3  1"}, {508, 10, " 1  3  5  7"}, {514, 2, " 1  3  5  7"}, {512, 1, " 1  2  3  4"},
    };
    CItemIndexDlg dialog;
    dialog.m_nIndexOrder = 3;
    std::vector<std::pair<int, std::string>> seen;
    testsupport::DialogScript script;
    script.OnDialog(CItemIndexDlg::IDD, [&](CDialog& open) {
        for (const Step& step : steps) {
            testsupport::ClickButton(open, step.control);
            // The member is read while the dialog is still open, so the code has to follow each
            // click and not just the closing OK.
            seen.emplace_back(dialog.m_nIndexOrder, Read(open).row1);
        }
        testsupport::ClickButton(open, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Without this stop, a script that never ran would leave the list empty and the loop below
    // would check nothing.
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].first, steps[i].code);
        EXPECT_EQ(seen[i].second, steps[i].row1);
    }
    EXPECT_EQ(dialog.m_nIndexOrder, 1);
}

}  // namespace
