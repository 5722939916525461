// The cross section dialog under the offscreen platform, driven through its controls: the cut
// moves in by a positive distance and no deeper than the layout; a distance that is not a
// number keeps the dialog open.
#include "viewcfg/WalkThru.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kDistanceEdit = 291;

class CrossSection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Qt application has to exist before any dialog is created.
        testsupport::QtApp();
        // The handle is kept in the fixture so that TearDown removes exactly the module that was
        // added.
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
    }
    void TearDown() override { AfxRemoveResourceModule(m_strings, m_strings); }
    HINSTANCE m_strings = nullptr;
};

}  // namespace

TEST_F(CrossSection, TheCutMovesInByAPositiveDistanceNoDeeperThanTheLayout)
{
    // From 10 a distance of 5 gives 15; from 98 it would give 103 and stops at the depth of 100,
    // while the distance stays 5. With -3 or 0 the position stays 10, yet the dialog closes with
    // OK and hands the typed distance back.
    const struct {
        float position, depth;
        const char* typed;
        float newPosition, distance;
    } cases[] = {{10, 100, "5", 15, 5}, {98, 100, "5", 100, 5}, {10, 100, "-3", 10, -3}, {10, 100, "0", 10, 0}};
    for (const auto& c : cases) {
        CWalkThru dialog;
        dialog.m_fCurrentPosition = c.position;
        dialog.m_fMaxDepth = c.depth;
        testsupport::DialogScript script;
        // The handler runs inside DoModal, so it must be set up before that call.
        script.OnDialog(CWalkThru::IDD, [&](CDialog& shown) {
            CString caption;
            shown.GetWindowText(caption);
            EXPECT_STREQ(caption, "Cross Section");
            testsupport::TypeText(shown, kDistanceEdit, c.typed);
            // Only the first case ends at 15, so one picture is taken; 15 is exact as a float,
            // which makes the comparison reliable.
            if (c.newPosition == 15)
                testsupport::SaveScreenshot(shown, "cross-section");
            testsupport::ClickButton(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.typed;
        EXPECT_FLOAT_EQ(dialog.m_fCurrentPosition, c.newPosition) << c.position << " " << c.typed;
        EXPECT_FLOAT_EQ(dialog.m_fDistance, c.distance) << c.typed;
    }
}

TEST_F(CrossSection, ADistanceThatIsNotANumberKeepsTheDialogOpen)
{
    CWalkThru dialog;
    dialog.m_fCurrentPosition = 10;
    dialog.m_fMaxDepth = 100;
    testsupport::DialogScript script;
    script.OnDialog(CWalkThru::IDD, [&](CDialog& shown) {
        testsupport::TypeText(shown, kDistanceEdit, "deep");
        {
            // The script covers only the OK click, the one step that should raise a box.
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Please enter a number.", IDOK);
            testsupport::ClickButton(shown, IDOK);
        }
        EXPECT_TRUE(shown.IsWindowVisible()) << "still open";
        // DoModal returns only once the dialog is closed, so the test has to cancel it itself.
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FLOAT_EQ(dialog.m_fCurrentPosition, 10);
}
