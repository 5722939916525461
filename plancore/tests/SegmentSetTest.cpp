// Fixture segment sets on a real database: the rows a save replaces (traced statements and the
// rows read back), names as typed, new ids, the order numbers after removals and reordering,
// widths through a length format, a copy, and a save the database refuses.
#include "layoutdlgs/DefineSegmentsDlg.h"
#include "layoutdlgs/SegmentDefinition.h"

#include "SegmentPrint.h"

#include "AppOptions.h"
#include "LorvantiDb.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The statements the database layer traces while it lives.
struct SegmentSqlTrace {
    // The initialiser reads the working directory while it is still the old one; the body then
    // moves into the temporary folder.
    SegmentSqlTrace() : previous(std::filesystem::current_path())
    {
        // The trace is read back from this folder, so the move has to come before tracing starts.
        std::filesystem::current_path(folder.path());
        // An empty file made up front lets Statements() open one even when nothing has been traced
        // yet.
        std::ofstream("tessary.sql").close();
        CAppOptions::SetSaveSQL(TRUE);
    }
    // Tracing stops before the directory is put back, so no later statement is traced from the old
    // directory.
    ~SegmentSqlTrace()
    {
        CAppOptions::SetSaveSQL(FALSE);
        std::filesystem::current_path(previous);
    }
    std::vector<std::string> Statements() const
    {
        std::ifstream in(folder.path() / "tessary.sql");
        std::vector<std::string> statements;
        std::string line;
        // The search is case-sensitive and works line by line: a traced line counts if it holds
        // the table name in capitals, and other tables' statements drop out.
        while (std::getline(in, line))
            if (line.find("SEGMENTSETS") != std::string::npos)
                statements.push_back(line);
        return statements;
    }
    // Declared before previous and so destroyed after it. By then the destructor body has moved
    // the process out of the folder.
    testsupport::TempDir folder;
    std::filesystem::path previous;
};

}  // namespace

// Runs segment sets and their dialogs against one database shared by the suite. SetUp rewrites the
// table for each test, so set 17 is the only one present at the start, whatever earlier tests
// saved. Tests change a set or drive a dialog, save, and compare the stored rows through Rows().
class SegmentSet : public shelltest::GlobalViewsTest<> {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
    }
    // Released here because a static member would otherwise live until the program's static
    // objects are destroyed.
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        // Widths are stored in metres: the 1.2 of 'Left' is read as 1200 by a set in FMT_MM.
        // Clearing the whole table also removes sets that other tests saved under new ids.
        s_database->Execute("DELETE FROM tsyapp.segmentsets;"
                            "INSERT INTO tsyapp.segmentsets (segment_set_id, segment_order, name, width) VALUES"
                            " (17, 0, 'Left', 1.2), (17, 1, 'Middle', 0.6), (17, 2, 'Right', 0.9)");
        OpenApp(*s_database, "oxel_segmentset", "planner pw 1 1 dsn u p");
        // Remembered once the app is open and put back before it closes, because tests switch the
        // unit system themselves.
        m_metric = CAppOptions::Metric();
        CAppOptions::SetMeasureToMetric(TRUE);
    }
    void TearDown() override
    {
        CAppOptions::SetMeasureToMetric(m_metric);
        CloseApp();
    }
    // Gives "order name width" per segment, joined by "; ". Rounding hides float noise: 1.2f is
    // really 1.20000005, which rounds to 1.200000 and prints as 1.2 once cast to float8. A set
    // without rows yields an empty text.
    std::string Rows(long setId) const
    {
        // Widths to a float's precision.
        return s_database->QueryValue("SELECT string_agg(concat_ws(' ', segment_order, name, round(width::numeric, 6)::float8), '; ' ORDER BY "
                                      "segment_order) FROM tsyapp.segmentsets WHERE segment_set_id = " +
                                      std::to_string(setId));
    }
    // Writes the order number straight before the name, in list position. Position and number can
    // differ, so a gap shows: "0A,2C,3D" has C at position 1 with number 2.
    static std::string Orders(const CSegmentDefinition& set)
    {
        std::string text;
        for (int i = 0; i < set.GetNumItems(); ++i)
            text += (i ? "," : "") + std::to_string(set[i].m_nOrder) + std::string(set[i].m_strName);
        return text;
    }

    BOOL m_metric = FALSE;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

TEST_F(SegmentSet, LoadReadsTheSegmentsInOrderWithWidthsInTheSetsFormat)
{
    CSegmentDefinition set;
    // The format is set before Load, which converts the stored metres into it: 1.2 becomes 1200
    // and 0.9 becomes 900.
    set.SetFormat(FMT_MM);
    ASSERT_EQ(set.Load(17), 1);
    ASSERT_EQ(set.GetNumItems(), 3);
    EXPECT_EQ(set.GetId(), 17);
    EXPECT_EQ(Orders(set), "0Left,1Middle,2Right");
    EXPECT_NEAR(set[0].m_fWidth, 1200.0f, 0.01f);
    EXPECT_NEAR(set[2].m_fWidth, 900.0f, 0.01f);
    EXPECT_EQ(set[1].m_lSetId, 17);
}

TEST_F(SegmentSet, SaveDeletesTheSetsRowsAndInsertsOneRowPerSegment)
{
    CSegmentDefinition set;
    set.SetFormat(FMT_MM);
    ASSERT_EQ(set.Load(17), 1);
    // Given in the set's format: 750 mm must reach the statement as 0.75 m.
    set[1].m_fWidth = 750.0f;
    // Started after Load, so only the statements of the save are counted.
    SegmentSqlTrace trace;
    EXPECT_EQ(set.Save(), 1);
    const std::vector<std::string> statements = trace.Statements();
    // One DELETE and three INSERTs. The DELETE comes first, so the new rows with the same set id
    // and order numbers replace the old ones instead of joining them; index 2 is therefore the
    // segment with order 1.
    ASSERT_EQ(statements.size(), 4u);
    EXPECT_EQ(statements[0], "DELETE FROM TSYAPP.SEGMENTSETS WHERE TSYAPP.SEGMENTSETS.SEGMENT_SET_ID = 17");
    EXPECT_NE(statements[2].find("INSERT INTO TSYAPP.SEGMENTSETS (segment_set_id, segment_order, name, width) "
                                 "VALUES (17, 1, 'Middle', 0.750000000)"),
              std::string::npos)
        << statements[2];
    EXPECT_EQ(Rows(17), "0 Left 1.2; 1 Middle 0.75; 2 Right 0.9");
}

TEST_F(SegmentSet, NamesAreStoredAsTyped)
{
    // 255 characters still fit the name column. The other two names hold quotes, and one also
    // reads like SQL; they must come back unchanged as plain text.
    const std::string longName(255, 'n');
    for (const std::string& name : {std::string("Kids' corner"), longName, std::string("x'); DROP TABLE x; --")}) {
        CSegmentDefinition set;
        // AppendItem returns a reference to the item inside the set, so filling it in changes what
        // Save writes.
        CSegDefItem& item = set.AppendItem();
        item.m_strName = name.c_str();
        item.m_fWidth = 1.5f;
        ASSERT_EQ(set.Save(), 1);
        // A new set receives its id from Save, so the id can be passed to Load only after this
        // point.
        ASSERT_GT(set.GetId(), 0);
        CSegmentDefinition read;
        ASSERT_EQ(read.Load(set.GetId()), 1);
        ASSERT_EQ(read.GetNumItems(), 1);
        EXPECT_EQ(std::string(read[0].m_strName), name);
        EXPECT_NEAR(read[0].m_fWidth, 1.5f, 1e-6f);
    }
}

TEST_F(SegmentSet, ANewEmptySetGetsAnIdAndAnEmptySetStaysEmpty)
{
    CSegmentDefinition set;
    // Saving without segments still succeeds and assigns an id, although no row carries that id
    // yet.
    EXPECT_EQ(set.Save(), 1);
    EXPECT_GT(set.GetId(), 0);
    EXPECT_EQ(Rows(set.GetId()), "");

    CSegmentDefinition emptied;
    ASSERT_EQ(emptied.Load(17), 1);
    // These are list positions, which here equal the stored order numbers.
    const int all[] = {0, 1, 2};
    emptied.RemoveItems(all, 3);
    EXPECT_EQ(emptied.Save(), 1);
    EXPECT_EQ(Rows(17), "");
    CSegmentDefinition read;
    // Load reports success for a set without rows, so a caller must look at GetNumItems() to tell
    // an empty set from a filled one.
    EXPECT_EQ(read.Load(17), 1);
    EXPECT_EQ(read.GetNumItems(), 0);
}

TEST_F(SegmentSet, RemovalsAndReorderingNumberTheSegments)
{
    CSegmentDefinition set;
    for (const char* name : {"A", "B", "C", "D"})
        set.AppendItem().m_strName = name;
    EXPECT_EQ(Orders(set), "0A,1B,2C,3D");

    // Removing a single item leaves the other numbers as they are, so number 1 is missing
    // afterwards. Save stores that gap and Load brings it back.
    set.RemoveItem(1);
    EXPECT_EQ(Orders(set), "0A,2C,3D");
    ASSERT_EQ(set.Save(), 1);
    CSegmentDefinition read;
    ASSERT_EQ(read.Load(set.GetId()), 1);
    EXPECT_EQ(Orders(read), "0A,2C,3D");

    const int removed[] = {0};
    // Removing through a list renumbers what is left from 0: without A, C goes from 2 to 0 and D
    // from 3 to 1.
    read.RemoveItems(removed, 1);
    EXPECT_EQ(Orders(read), "0C,1D");

    read.AppendItem().m_strName = "E";
    CWordArray order;
    // Entry i names the old position of the item that moves to position i. With C, D, E at 0, 1,
    // 2, the list 2, 0, 1 gives E, C, D; read the other way round it would give D, E, C. The
    // numbers are then assigned anew from 0.
    for (WORD old : {2, 0, 1})
        order.Add(old);
    read.UpdateOrder(order);
    EXPECT_EQ(Orders(read), "0E,1C,2D");
}

TEST_F(SegmentSet, ASavedFormatKeepsTheStoredMetresAndACopyGetsANewId)
{
    // The second pass loads what the first one saved, so a width left in millimetres would show up
    // as 1200 instead of 1.2.
    for (FMT_TYPE format : {FMT_MM, FMT_M}) {
        CSegmentDefinition set;
        set.SetFormat(format);
        ASSERT_EQ(set.Load(17), 1);
        ASSERT_EQ(set.Save(), 1);
        EXPECT_EQ(Rows(17), "0 Left 1.2; 1 Middle 0.6; 2 Right 0.9") << format;
    }
    CSegmentDefinition copy;
    // Copy stores the new rows itself: they are read back without a call to Save.
    const long copied = copy.Copy(17);
    EXPECT_GT(copied, 0);
    EXPECT_NE(copied, 17);
    EXPECT_EQ(Rows(copied), Rows(17));

    CSegmentDefinition none;
    // Copying an id without rows also yields a new id, again with no rows behind it.
    const long copiedNone = none.Copy(999);
    EXPECT_GT(copiedNone, 0);
    EXPECT_EQ(Rows(copiedNone), "");
}

TEST_F(SegmentSet, ASaveTheDatabaseRefusesKeepsTheStoredSetWhole)
{
    CSegmentDefinition set;
    ASSERT_EQ(set.Load(17), 1);
    // This segment is valid and comes before the refused one, so a save that was only half undone
    // would show "Changed" in the stored rows.
    set[0].m_strName = "Changed";
    set.AppendItem().m_strName = std::string(300, 'x').c_str();  // longer than the column
    // Set up before Save, so the box raised by the failure is answered during the call.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("", IDOK);
    EXPECT_EQ(set.Save(), 0);
    EXPECT_EQ(Rows(17), "0 Left 1.2; 1 Middle 0.6; 2 Right 0.9");
    // A transaction left open would take in the later statements on this connection.
    EXPECT_FALSE(m_app->GetLorvantiDb()->IsInTransaction());
}

namespace {

// Joins the entries of list box 435 with "|", so three lines hold two separators. If the control
// is missing the result is empty, and the comparison fails instead of a null pointer being used.
std::string ListLines(CDialog& dialog)
{
    auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(435));
    std::string lines;
    for (int i = 0; pList && i < pList->GetCount(); ++i) {
        CString line;
        pList->GetText(i, line);
        lines += (i ? "|" : "") + std::string(line);
    }
    return lines;
}

std::string ItemText(CDialog& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    // The text is copied into the returned string before the local CString is destroyed.
    return static_cast<LPCTSTR>(text);
}

// The segment dialog's fields typed and OK pressed.
void TypeSegment(CDialog& dialog, const std::string& name, const std::string& width)
{
    // 443 is the name field here, and also the id of the dialog that holds it; 444 is the width,
    // typed as text.
    testsupport::TypeText(dialog, 443, name);
    testsupport::TypeText(dialog, 444, width);
    testsupport::ClickButton(dialog, IDOK);
}

}  // namespace

TEST_F(SegmentSet, TheDialogShowsTheSetWithTheUnitOfItsFormat)
{
    struct Case {
        BOOL metric;
        FMT_TYPE format;
        const char* width;
        const char* total;
        const char* line;
    };
    // The first case looks only for the unit, the second for a converted number with its unit, and
    // the third for a bare number, because FMT_GENERAL has no suffix.
    for (const Case& c : {Case{FALSE, static_cast<FMT_TYPE>(12), "Width (ft.):", "Total (ft.):", " (ft.)"},
                          Case{TRUE, FMT_MM, "Width (mm.):", "Total (mm.):", "Left\t  1200.000 (mm.)"},
                          Case{TRUE, FMT_GENERAL, "Width:", "Total:", "Left\t     1.200"}}) {
        CAppOptions::SetMeasureToMetric(c.metric);
        CDefineSegmentsDlg dlg;
        ASSERT_EQ(dlg.Attach(17, c.format), 1);
        dlg.SetSegmentFixed(0);
        dlg.SetSectionWidth("2.700");
        // The handler has to be registered before DoModal, which returns only after the dialog has
        // been closed.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(442, [&](CDialog& dialog) {
            EXPECT_EQ(ItemText(dialog, 440), c.width);
            EXPECT_EQ(ItemText(dialog, 455), c.total);
            const std::string section = ItemText(dialog, 457);
            // Only the first 13 characters, exactly "Section Width", and the final colon are
            // compared; what stands between them is left open.
            EXPECT_EQ(section.substr(0, 13), "Section Width");
            EXPECT_EQ(section.back(), ':');
            EXPECT_EQ(ItemText(dialog, 458), "2.700");
            const std::string lines = ListLines(dialog);
            EXPECT_NE(lines.find(c.line), std::string::npos) << lines;
            EXPECT_EQ(std::count(lines.begin(), lines.end(), '|'), 2);
            // With a variable set the add button 436 is usable and the fixed width field 434 is
            // not.
            EXPECT_TRUE(testsupport::IsEnabled(dialog, 436));
            EXPECT_FALSE(testsupport::IsEnabled(dialog, 434));
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    CDefineSegmentsDlg fresh;
    // Filled beforehand, so the test shows that the call empties the text when no set is attached,
    // besides returning 0.
    CString suffix = "x";
    EXPECT_EQ(fresh.GetFormatSuffix(suffix), 0);
    EXPECT_TRUE(suffix.IsEmpty());
}

TEST_F(SegmentSet, SegmentLinesPadTheirWidthsToTenCharacters)
{
    // Three decimals, right-aligned in ten characters: "2.500" gets five blanks. The 11 characters
    // of 1234567.500 are kept whole. The list line puts a blank before a unit, while
    // SegmentWidthText appends it directly.
    EXPECT_EQ(std::string(SegmentListLine("A", 2.5, "")), "A\t     2.500");
    EXPECT_EQ(std::string(SegmentListLine("B", 1234567.5, "(m.)")), "B\t1234567.500 (m.)");
    EXPECT_EQ(std::string(SegmentWidthText(1.2, "(in.)")), "     1.200(in.)");
}

TEST_F(SegmentSet, VariableWithoutASetSavesTheNewSegmentsUnderANewId)
{
    CDefineSegmentsDlg dlg;
    dlg.SetFixedWidth(FMT_M, 0.0f);
    // The three handlers for dialog 443 serve its three openings in turn: add, add, then edit.
    // They run nested inside the handler for 442, whose clicks open that dialog.
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(442, [&](CDialog& dialog) {
        testsupport::ClickButton(dialog, 433);
        EXPECT_TRUE(testsupport::IsEnabled(dialog, 436));
        testsupport::ClickButton(dialog, 436);
        testsupport::ClickButton(dialog, 436);
        // The total of both segments: 1.25 + 0.5.
        EXPECT_EQ(ItemText(dialog, 456), "1.750");
        // Edit the first line, then remove the second.
        testsupport::DoubleClickEntry(dialog, 435, 0);
        EXPECT_EQ(ListLines(dialog), "Left end\t     1.000 (m.)|Right\t     0.500 (m.)");
        testsupport::ChooseEntry(dialog, 435, 1);
        EXPECT_TRUE(testsupport::IsEnabled(dialog, 438));
        testsupport::ClickButton(dialog, 438);
        EXPECT_EQ(ListLines(dialog), "Left end\t     1.000 (m.)");
        testsupport::ClickButton(dialog, IDOK);
    });
    dialogs.OnDialog(443, [](CDialog& dialog) {
        EXPECT_EQ(ItemText(dialog, 458), "Width (m.):");
        EXPECT_EQ(ItemText(dialog, 443), "");
        EXPECT_EQ(ItemText(dialog, 444), "");
        TypeSegment(dialog, "Left", "1.25");
    });
    dialogs.OnDialog(443, [](CDialog& dialog) { TypeSegment(dialog, "Right", "0.5"); });
    dialogs.OnDialog(443, [](CDialog& dialog) {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(std::string(caption), "Edit Segment");
        // Editing starts from the current width, shown with six decimals, not the three of the
        // list.
        EXPECT_EQ(ItemText(dialog, 444), "1.250000");
        TypeSegment(dialog, "Left end", "1");
    });
    // Must exist before DoModal, as the question comes up while the dialog is running. Answering
    // yes is what lets the removal go through.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Remove selected segments?", IDYES);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.IsSegmentFixed(), 0);
    EXPECT_EQ(boxes.Seen().at(0).buttons, static_cast<unsigned>(MB_YESNO));
    // OK only closes the dialog; the caller stores the set through Save, which returns the new id.
    const long id = dlg.Save();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Rows(id), "0 Left end 1");
}

TEST_F(SegmentSet, CancelStoresNothingAndFixedKeepsTheWidthTyped)
{
    {
        CDefineSegmentsDlg dlg;
        ASSERT_EQ(dlg.Attach(17, FMT_M), 1);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(442, [&](CDialog& dialog) {
            testsupport::ClickButton(dialog, 433);
            testsupport::ClickButton(dialog, 436);
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        dialogs.OnDialog(443, [](CDialog& dialog) { TypeSegment(dialog, "More", "2"); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    // No Save is called after the cancel: adding a segment in the dialog must not write to the
    // table by itself.
    EXPECT_EQ(Rows(17), "0 Left 1.2; 1 Middle 0.6; 2 Right 0.9");

    CAppOptions::SetMeasureToMetric(TRUE);
    CDefineSegmentsDlg dlg;
    dlg.SetSegmentFixed(1);
    // The width passes in and out in metres, while the field shows the format's unit: 1.2 appears
    // as 1200.000000, and a typed 600 comes back as 0.6.
    dlg.SetFixedWidth(FMT_MM, 1.2f);
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(442, [&](CDialog& dialog) {
        EXPECT_EQ(ItemText(dialog, 434), "1200.000000");
        EXPECT_FALSE(testsupport::IsEnabled(dialog, 435));
        testsupport::TypeText(dialog, 434, "600");
        testsupport::ClickButton(dialog, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.IsSegmentFixed(), 1);
    float width = 0.0f;
    dlg.GetFixedWidth(width);
    EXPECT_NEAR(width, 0.6f, 1e-6f);
    // With a fixed width and no set attached there is no id to return, so the result is 0.
    EXPECT_EQ(dlg.Save(), 0) << "no set attached";
}

TEST_F(SegmentSet, TheSegmentPrintDialogListsAVariableSetInItsUnit)
{
    struct Case {
        BOOL metric;
        FMT_TYPE format;
        const char* lines;
    };
    for (const Case& c : {Case{TRUE, FMT_M, "Left\t     1.200 (m.)|Middle\t     0.600 (m.)|Right\t     0.900 (m.)"},
                          Case{TRUE, FMT_GENERAL, "Left\t     1.200|Middle\t     0.600|Right\t     0.900"}}) {
        CAppOptions::SetMeasureToMetric(c.metric);
        CSegmentPrint dlg;
        dlg.SetParm(17, c.format, 1, 0.0f, 0, 0.0f);
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(449, [&](CDialog& dialog) {
            auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(474));
            std::string lines;
            // A missing list box leaves the text empty, so the comparison below fails instead of a
            // null pointer being used.
            for (int i = 0; pList && i < pList->GetCount(); ++i) {
                CString line;
                pList->GetText(i, line);
                lines += (i ? "|" : "") + std::string(line);
            }
            EXPECT_EQ(lines, c.lines);
            testsupport::ClickButton(dialog, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // The handler picks no line before pressing OK, yet all three are chosen: the dialog
        // starts with the whole set selected.
        EXPECT_EQ(dlg.m_ChosenIndexes.GetSize(), 3);
    }
}
