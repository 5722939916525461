// "Set Gridlines" on its real template: the spacings shown in the display unit, refused outside
// 0 to 10000 with the dialog left open, given back in metres.
#include "SetGrid.h"

#include "ProgramDialogTest.h"

#include "AppOptions.h"

#include "BoxRecorder.h"
#include "DialogHooks.h"
#include "QtApp.h"
#include "win32/Module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs the "Set Gridlines" dialog on two spacings in metres and checks the conversion to the
// display unit and back. The unit comes from the program-wide CAppOptions setting, which has to be
// set before the dialog is constructed. Scripts read the fields, type new values and press a
// button; the members are compared once DoModal has returned.
class SetGridTest : public ProgramDialogTest {
protected:
    // The setting is static and would carry over into later tests, so feet are put back even after
    // a failed test.
    void TearDown() override { CAppOptions::SetMeasureToMetric(FALSE); }

    static std::string Text(CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItem(id)->GetWindowText(text);
        return testsupport::Str(text);
    }
};

TEST_F(SetGridTest, SpacingsShowInTheDisplayUnitAndComeBackInMetres)
{
    struct Case {
        BOOL metric;
        float x, y;              // metres in
        const char* units;
        double shownX, shownY;   // display unit
        const char* typedX;
        const char* typedY;
        double backX, backY;     // metres out
    };
    // Typed values are in the display unit: 3 ft is 3 * 0.3048 = 0.9144 m. 10000 and 0 are the
    // ends of the range and are accepted; 10000 ft comes back as 3048 m.
    const Case cases[] = {
        {FALSE, 0.3048f, 0.6096f, "(ft.)", 1.0, 2.0, "3", "10000", 0.9144, 3048.0},
        {TRUE, 0.5f, 2.0f, "(m.)", 0.5, 2.0, "0", "1.25", 0.0, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        CAppOptions::SetMeasureToMetric(c.metric);
        CSetGrid dialog(c.x, c.y);
        // Checked before DoModal: the unit text is already set by the constructor.
        EXPECT_EQ(std::string(dialog.m_strUnits), c.units);
        std::string caption, unitX, unitY, shownX, shownY;
        testsupport::DialogScript script;
        script.OnDialog(CSetGrid::IDD, [&](CDialog& shown) {
            CString text;
            shown.GetWindowText(text);
            caption = testsupport::Str(text);
            unitX = Text(shown, 501);
            unitY = Text(shown, 500);
            // Control 499 holds X and 475 holds Y; the differing numbers in each case would reveal
            // a swap. Both are read before typing replaces them.
            shownX = Text(shown, 499);
            shownY = Text(shown, 475);
            testsupport::TypeText(shown, 499, c.typedX);
            testsupport::TypeText(shown, 475, c.typedY);
            testsupport::ClickButton(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(caption, "Set Gridlines");
        EXPECT_EQ(unitX, c.units);
        EXPECT_EQ(unitY, c.units);
        EXPECT_NEAR(std::stod(shownX), c.shownX, 1e-4) << shownX;
        EXPECT_NEAR(std::stod(shownY), c.shownY, 1e-4) << shownY;
        // A wider tolerance than above, as single precision near 3048 has steps of about 0.00024.
        EXPECT_NEAR(dialog.m_fGridX, c.backX, 1e-3);
        EXPECT_NEAR(dialog.m_fGridY, c.backY, 1e-3);
    }
}

TEST_F(SetGridTest, AValueOutsideTheRangeIsRefusedAndTheDialogStaysOpen)
{
    for (const char* typed : {"10000.5", "-1"}) {
        SCOPED_TRACE(typed);
        // 0.3048 m is 1 ft, and feet are the unit in force here, hence the 1.0 expected at the
        // end.
        CSetGrid dialog(0.3048f, 0.3048f);
        // Has to exist before DoModal so that the message box of the refusal is recorded.
        BoxRecorder boxes;
        bool open = false;
        std::string keptY;
        testsupport::DialogScript script;
        script.OnDialog(CSetGrid::IDD, [&](CDialog& shown) {
            testsupport::TypeText(shown, 475, typed);
            testsupport::ClickButton(shown, IDOK);
            // Reached with the dialog still running, because the refused OK did not end it.
            open = ::IsWindow(shown.GetSafeHwnd()) && shown.IsWindowVisible();
            keptY = Text(shown, 475);
            // Cancel ends the dialog without the range check standing in the way; otherwise
            // DoModal would not return.
            testsupport::ClickButton(shown, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(open) << "the dialog stays open";
        EXPECT_EQ(keptY, typed) << "what was typed stays";
        // Exactly one box for one refused OK; the stop also guards the access to the first entry
        // below.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_NE(std::string(boxes.boxes[0].text).find("10000"), std::string::npos) << boxes.boxes[0].text;
        // Nothing converted back: the values are still those shown.
        EXPECT_NEAR(dialog.m_fGridX, 1.0, 1e-4);
    }
}

}  // namespace
