// The layout's Define Segments command on the sample planogram's section: the dialog opens
// from the section's segment fields, and OK writes the choice back to the section.
#include "LayoutViews.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "DV.h"
#include "FieldIdConv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using layouttest::kCereal;

// Each test sets the section's two segment columns in the database, opens the planogram with its
// section selected, registers a handler for dialog 442 and then sends command 33006. The outcome
// is read back from the open planogram's root cell, not from the database row.
class LayoutSegments : public layouttest::LayoutViews {
protected:
    void SetUp() override
    {
        // The table is emptied first, so set 23 with its two bays is the only one there, whatever
        // an earlier test left.
        s_sample->Execute("DELETE FROM tsyapp.segmentsets; INSERT INTO tsyapp.segmentsets (segment_set_id, "
                          "segment_order, name, width) VALUES (23, 0, 'Bay 1', 1.0), (23, 1, 'Bay 2', 0.5)");
        OpenApp(*s_sample, "oxel_layoutsegments", "ADMIN pw 1 1 dsn u p");
        // The measure setting is kept before it is forced to metric, and TearDown puts it back
        // while the application is still open.
        m_metric = CAppOptions::Metric();
        CAppOptions::SetMeasureToMetric(TRUE);
    }
    void TearDown() override
    {
        CAppOptions::SetMeasureToMetric(m_metric);
        LayoutViews::TearDown();
    }
    // Makes the planogram's root the only selected object, dropping whatever was selected on
    // opening. Returns null when the planogram does not open, so callers assert on it before using
    // the view.
    CLayout* OpenSelectingTheSection()
    {
        CLayout* pLayout = OpenPlanogram(kCereal);
        if (!pLayout)
            return nullptr;
        CSelectionManager& selection = pLayout->GetSelectObjectList();
        selection.UnselectObjects(true);
        selection.SelectObject(pLayout->GetViewPort()->Root());
        selection.m_SelectionType = SELECTION_CELLS;
        return pLayout;
    }
    // Reads a section's value by its application field number, which is first mapped to the cell's
    // own field at section level. The tests use 17 for the section's width, 69 for the fixed
    // segment width and 70 for the segment set.
    static CDV Value(const CCubeCell* pCell, int app)
    {
        CDV value;
        pCell->GetValue(CFieldIdConv::AppField2MapField(app, HL_SECTION, 0), &value);
        return value;
    }
    static std::string Text(CDialog& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return static_cast<LPCTSTR>(text);
    }
    BOOL m_metric = FALSE;
};

}  // namespace

TEST_F(LayoutSegments, ASectionWithASetAndNoFixedWidthOpensVariableAndOkWritesTheSet)
{
    s_sample->Execute("UPDATE tsydata.lv7loc SET seg_fixed_width = NULL, seg_set_id = 23 WHERE lv7loc_id = 90001");
    CLayout* pLayout = OpenSelectingTheSection();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = pLayout->GetRootCell();
    double sectionWidth = 0.0;
    Value(pSection, 17).GetNum(&sectionWidth);
    const FMT_TYPE format = Value(pSection, 69).GetFormatType();
    // The cell holds metres while the dialog shows the unit of field 69's format, so the expected
    // text is converted the same way and rounded to three decimals.
    CString shown;
    shown.Format("%.3f", CDV::ConvertFromMeters(sectionWidth, format));

    testsupport::DialogScript dialogs;
    // The handler has to be registered before the command is sent. A failed ASSERT inside it
    // leaves only the handler, not the test.
    dialogs.OnDialog(442, [&](CDialog& dialog) {
        EXPECT_EQ(dialog.IsDlgButtonChecked(433), 1u);
        EXPECT_EQ(Text(dialog, 458), std::string(shown));
        auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(435));
        ASSERT_EQ(pList->GetCount(), 2);
        CString line;
        pList->GetText(1, line);
        // Only the name and the tab after it are compared, six characters; the width that follows
        // is left out.
        EXPECT_EQ(std::string(line).substr(0, 6), "Bay 2\t");
        testsupport::ClickButton(dialog, IDOK);
    });
    pLayout->SendMessage(WM_COMMAND, 33006);
    EXPECT_EQ(dialogs.Seen().size(), 1u);
    double setId = 0.0;
    EXPECT_TRUE(Value(pSection, 70).GetNum(&setId));
    EXPECT_EQ(static_cast<long>(setId), 23);
    EXPECT_TRUE(Value(pSection, 69).IsNull());
    // OK with nothing edited leaves the set's own rows as SetUp inserted them.
    EXPECT_EQ(s_sample->QueryValue("SELECT string_agg(name || ' ' || width, '; ' ORDER BY segment_order) FROM "
                                   "tsyapp.segmentsets WHERE segment_set_id = 23"),
              "Bay 1 1; Bay 2 0.5");
}

TEST_F(LayoutSegments, ASectionWithoutSegmentsProposesTheDefaultFixedWidthAndCancelChangesNothing)
{
    s_sample->Execute("UPDATE tsydata.lv7loc SET seg_fixed_width = NULL, seg_set_id = NULL WHERE lv7loc_id = 90001");
    CLayout* pLayout = OpenSelectingTheSection();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = pLayout->GetRootCell();
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(442, [&](CDialog& dialog) {
        EXPECT_EQ(dialog.IsDlgButtonChecked(432), 1u);
        EXPECT_EQ(Text(dialog, 434), "");
        testsupport::ClickButton(dialog, IDCANCEL);
    });
    pLayout->SendMessage(WM_COMMAND, 33006);
    EXPECT_EQ(dialogs.Seen().size(), 1u);
    // Both fields started as null, so a value in either would show that Cancel had written
    // something.
    EXPECT_TRUE(Value(pSection, 69).IsNull());
    EXPECT_TRUE(Value(pSection, 70).IsNull());
}

TEST_F(LayoutSegments, FixedSegmentsWriteTheWidthTyped)
{
    // The starting width differs from the 0.9 typed below, so finding 0.9 afterwards proves that
    // OK wrote it.
    s_sample->Execute("UPDATE tsydata.lv7loc SET seg_fixed_width = 0.6, seg_set_id = NULL WHERE lv7loc_id = 90001");
    CLayout* pLayout = OpenSelectingTheSection();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = pLayout->GetRootCell();
    const FMT_TYPE format = Value(pSection, 69).GetFormatType();
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(442, [&](CDialog& dialog) {
        EXPECT_EQ(dialog.IsDlgButtonChecked(432), 1u);
        CString typed;
        typed.Format("%f", CDV::ConvertFromMeters(0.9, format));
        testsupport::TypeText(dialog, 434, static_cast<LPCTSTR>(typed));
        testsupport::ClickButton(dialog, IDOK);
    });
    pLayout->SendMessage(WM_COMMAND, 33006);
    double width = 0.0;
    ASSERT_TRUE(Value(pSection, 69).GetNum(&width));
    // The width went through text with six decimals and a unit conversion each way, so it is
    // compared within a tolerance.
    EXPECT_NEAR(width, 0.9, 1e-5);
}
