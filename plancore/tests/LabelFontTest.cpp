// The label font dialog on its template: the label settings shown and given back (a
// smallest size outside the size list as typed, colours by their entries), the opaque
// sample painted in the background colour and the transparent one not, and the strike-out
// and underline choices never shown.
#include "viewcfg/LabelFont.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"
#include "window/WindowRecord.h"

#include "afxdlgs.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Control id of the sample; PixelsOf grabs the widget behind it and counts the colours painted
// there.
constexpr int kSample = 1092;

// Each test builds its own CLabelFont over m_font, runs Prepare on it and hands DoModal to a
// DialogScript whose handler works the controls while the dialog is up. What the dialog gives back
// is read from its members after DoModal has returned.
class LabelFontDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made, so this comes first.
        testsupport::QtApp();
        m_program = GetModuleHandle("oxel.DLL");
        // The module is registered for resource lookup here and taken out again in TearDown with
        // the same handle, so the pairing holds from test to test.
        AfxAddResourceModule(m_program, m_program);
        std::strcpy(m_font.lfFaceName, "DejaVu Sans");
        m_font.lfHeight = -16;
        m_font.lfWeight = FW_BOLD;
        // Set on purpose: a dialog that reset the underline would give back 0, which the first
        // test would notice.
        m_font.lfUnderline = 1;
    }
    void TearDown() override { AfxRemoveResourceModule(m_program, m_program); }

    // The dialog as the label editor opens it.
    void Prepare(CLabelFont& dialog)
    {
        // With CF_ENABLETEMPLATE the font dialog takes its template by this name from the module
        // in hInstance, so both must be set before DoModal.
        dialog.m_cf.lpTemplateName = MAKEINTRESOURCE(CLabelFont::IDD);
        dialog.m_cf.hInstance = m_program;
    }
    static std::string Text(CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.GetString();
    }
    // How many pixels of the sample have the colour.
    static int PixelsOf(CWnd& dialog, QColor colour)
    {
        // The widget is rendered into a pixmap, so the count does not depend on what else is on
        // the screen.
        QImage shot = AfxGetWidget(dialog.GetDlgItem(kSample)->GetSafeHwnd())->grab().toImage();
        int count = 0;
        // The match is exact: a pixel blended at the edge of a letter counts for neither the text
        // nor the background colour. The alpha of the grabbed pixel is ignored.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (QColor(shot.pixel(x, y)) == colour)
                    ++count;
        return count;
    }
    // Finds the entry by its item data, which holds the COLORREF, not by its name. Gives -1 when
    // no entry has the colour; the callers pass the result straight on, so they must ask for a
    // listed colour.
    static int IndexOfColour(CWnd& dialog, int id, COLORREF colour)
    {
        const int count = static_cast<int>(dialog.SendDlgItemMessage(id, CB_GETCOUNT));
        for (int i = 0; i < count; ++i)
            if (static_cast<COLORREF>(dialog.SendDlgItemMessage(id, CB_GETITEMDATA, i)) == colour)
                return i;
        return -1;
    }

    HINSTANCE m_program = nullptr;
    // Zeroed first, so the fields SetUp leaves alone are 0. As a fixture member it outlives the
    // dialogs that get its address.
    LOGFONT m_font{};
};

TEST_F(LabelFontDialog, ShowsTheLabelSettingsAndGivesBackTheChoices)
{
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from m_font. CF_EFFECTS normally brings
    // strike-out and underline controls with it, hence the check for hidden controls below.
    CLabelFont dialog(&m_font, CF_TTONLY | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLETEMPLATE | CF_SCREENFONTS);
    Prepare(dialog);
    // The font is already taken over by the constructor, before the dialog is shown.
    EXPECT_STREQ(dialog.m_logFont.lfFaceName, "DejaVu Sans");
    dialog.m_bScaleToFit = 1;
    dialog.m_nBackground = 0;
    dialog.m_nMinFontSize = 3;
    dialog.m_crText = RGB(255, 0, 0);
    dialog.m_crBackground = RGB(255, 255, 0);
    testsupport::DialogScript script;
    script.OnDialog(CLabelFont::IDD, [](CDialog& shown) {
        EXPECT_EQ(Text(shown, 1006), "3");
        // Equal counts show that displaying the unlisted 3 did not add an entry to this list
        // alone.
        EXPECT_EQ(shown.SendDlgItemMessage(1006, CB_GETCOUNT), shown.SendDlgItemMessage(1138, CB_GETCOUNT));
        // Button 223 follows m_bScaleToFit. Buttons 222 and 221 stand for m_nBackground 0 and 1,
        // so with 0 the first is checked and the second is not.
        EXPECT_EQ(shown.IsDlgButtonChecked(223), 1u);
        EXPECT_EQ(shown.IsDlgButtonChecked(222), 1u);
        EXPECT_EQ(shown.IsDlgButtonChecked(221), 0u);
        EXPECT_EQ(Text(shown, 1139), "Red");
        EXPECT_EQ(Text(shown, 1141), "Yellow");
        for (int hidden : {1040, 1041, 1072})
            EXPECT_FALSE(shown.GetDlgItem(hidden)->IsWindowVisible()) << hidden;
        EXPECT_TRUE(shown.GetDlgItem(1141)->IsWindowVisible());
        // The planner picks blue text on an opaque aqua background, no scaling, size 9.
        testsupport::ChooseEntry(shown, 1139, IndexOfColour(shown, 1139, RGB(0, 0, 255)));
        testsupport::ClickButton(shown, 221);
        testsupport::ChooseEntry(shown, 1141, IndexOfColour(shown, 1141, RGB(0, 255, 255)));
        // The button was checked, so this click clears it and m_bScaleToFit comes back as 0.
        testsupport::ClickButton(shown, 223);
        testsupport::TypeText(shown, 1006, "9");
        testsupport::ClickButton(shown, IDOK);
    });
    // An assertion that stops the test: without OK the members below would still hold the values
    // set above.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_bScaleToFit, 0);
    EXPECT_EQ(dialog.m_nBackground, 1);
    EXPECT_EQ(dialog.m_nMinFontSize, 9);
    EXPECT_EQ(dialog.m_crText, RGB(0, 0, 255));
    EXPECT_EQ(dialog.m_crBackground, RGB(0, 255, 255));
    EXPECT_STREQ(dialog.m_logFont.lfFaceName, "DejaVu Sans");
    EXPECT_EQ(dialog.m_logFont.lfWeight, FW_BOLD);
    // Underline is not offered: the font keeps its own.
    EXPECT_EQ(dialog.m_logFont.lfUnderline, 1);
}

TEST_F(LabelFontDialog, AnUnlistedSizeAndColoursComeBackUnchanged)
{
    CLabelFont dialog(&m_font, CF_TTONLY | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLETEMPLATE | CF_SCREENFONTS);
    Prepare(dialog);
    dialog.m_nMinFontSize = 3;
    dialog.m_nBackground = 1;
    // Neither colour is changed in the dialog. One that fell back to the nearest entry would turn
    // 1, 2, 3 into something like black and fail here.
    dialog.m_crText = RGB(1, 2, 3);
    dialog.m_crBackground = RGB(200, 100, 50);
    testsupport::DialogScript script;
    script.OnDialog(CLabelFont::IDD, [](CDialog& shown) { testsupport::ClickButton(shown, IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nMinFontSize, 3);
    EXPECT_EQ(dialog.m_nBackground, 1);
    EXPECT_EQ(dialog.m_crText, RGB(1, 2, 3));
    EXPECT_EQ(dialog.m_crBackground, RGB(200, 100, 50));
}

TEST_F(LabelFontDialog, AMinimumSizeThatIsNoNumberGivesNought)
{
    CLabelFont dialog(&m_font, CF_TTONLY | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLETEMPLATE | CF_SCREENFONTS);
    Prepare(dialog);
    // Starts at 4, so the 0 expected at the end must come from the unreadable text and not from a
    // value left alone.
    dialog.m_nMinFontSize = 4;
    testsupport::DialogScript script;
    script.OnDialog(CLabelFont::IDD, [](CDialog& shown) {
        testsupport::TypeText(shown, 1006, "small");
        testsupport::ClickButton(shown, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nMinFontSize, 0);
}

TEST_F(LabelFontDialog, TheOpaqueSampleIsPaintedInTheBackgroundColour)
{
    CLabelFont dialog(&m_font, CF_TTONLY | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLETEMPLATE | CF_SCREENFONTS);
    Prepare(dialog);
    // Starts transparent with yellow already set, so the colour is known to the dialog but must
    // not be painted.
    dialog.m_nBackground = 0;
    dialog.m_crBackground = RGB(255, 255, 0);
    testsupport::DialogScript script;
    script.OnDialog(CLabelFont::IDD, [this](CDialog& shown) {
        const QColor yellow(255, 255, 0);
        const QColor lime(0, 255, 0);
        EXPECT_EQ(PixelsOf(shown, yellow), 0);
        testsupport::ClickButton(shown, 221);
        // A loose lower bound, since the sample's text covers part of the background and blended
        // pixels are not counted.
        EXPECT_GT(PixelsOf(shown, yellow), 200);
        testsupport::ChooseEntry(shown, 1141, IndexOfColour(shown, 1141, RGB(0, 255, 0)));
        // The closing of the drop-down list is announced by hand: the control id in the low word,
        // the notification in the high word and the control's window in lParam. The sample is
        // checked for the new colour after that.
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(1141, CBN_CLOSEUP),
                          reinterpret_cast<LPARAM>(shown.GetDlgItem(1141)->GetSafeHwnd()));
        EXPECT_GT(PixelsOf(shown, lime), 200);
        EXPECT_EQ(PixelsOf(shown, yellow), 0);
        testsupport::SaveScreenshot(shown, "label-font-opaque");
        // Back to transparent with lime still chosen: the paint must go although the colour stays.
        testsupport::ClickButton(shown, 222);
        EXPECT_EQ(PixelsOf(shown, lime), 0);
        testsupport::ClickButton(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel gives nothing back.
    EXPECT_EQ(dialog.m_nBackground, 0);
    // Lime was the chosen entry when Cancel was clicked, so yellow here shows that the choice was
    // dropped.
    EXPECT_EQ(dialog.m_crBackground, RGB(255, 255, 0));
}

}  // namespace
