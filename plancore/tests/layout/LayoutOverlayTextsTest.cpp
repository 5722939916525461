// The layout view's overlay texts and lines made with the palette's text and line tools:
// "Edit Overlay Text" driven by its controls, the texts drawn over the planogram (their
// pixels read from the screen), edited and emptied again, the lines drawn from a press to a
// release, and the line styles offered on a line.
#include "LayoutTools.h"

#include "reportpages/FormatFixture.h"
#include "reportpages/OverlayDlg.h"

#include "Overlay.h"
#include "OverlayItem.h"

#include "Preference.h"

#include "VViewport.h"
#include "WindowPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using layouttest::kCereal;
using layouttools::MenuChooser;

// Counts pixels whose red, green and blue are all below 60, so black text and lines count while
// lighter colours do not. The rectangle is in the picture's own pixels, and the tests compare such
// counts before and after drawing.
int DarkIn(const QImage& image, const CRect& rect)
{
    int count = 0;
    // A CRect excludes its right and bottom edges, so the QRect is built from width and height to
    // cover the same pixels. Clipping to the picture keeps pixelColor within its range, and a
    // rectangle wholly outside counts 0.
    const QRect area = QRect(rect.left, rect.top, rect.Width(), rect.Height()).intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                ++count;
        }
    return count;
}

// Reads the pushed bit of the button's state, which is how the alignment buttons show the current
// choice. The id must name a button of the dialog, as the pointer is used without a check.
bool Pressed(CDialog& dialog, int id) { return (static_cast<CButton*>(dialog.GetDlgItem(id))->GetState() & BST_PUSHED) != 0; }

class LayoutOverlayTexts : public layouttools::LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutovertexts", "ADMIN pw 1 1 dsn u p"); }
    // Clears the overlay's changed mark before the frame is destroyed, so the view closes with
    // nothing left to save. The view must not be used after this call.
    void Close(CLayout* pLayout)
    {
        if (CLayoutOverlayHolder* pHolder = pLayout->GetLayOver())
            pHolder->SetModified(0);
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // Null both when the view has no holder and when the holder has no overlay yet; Items turns
    // either case into 0, so a test can count before anything is drawn.
    static FOverlay* Overlay(CLayout& view) { return view.GetLayOver() ? view.GetLayOver()->GetOverlay() : nullptr; }
    static int Items(CLayout& view) { return Overlay(view) ? Overlay(view)->GetSize() : 0; }
    // Asks the viewport for its overlay state on each call, so the rectangle follows a zoom or a
    // moved item instead of repeating an earlier position.
    static CRect WinRect(CLayout& view, const FOverlayItem& item)
    {
        return item.GetWinRect(view.GetViewPort()->GetOverlayState());
    }
};

// Takes one text through its whole life with three clicks: an empty text that places nothing, a
// text that is placed and drawn, and the same text emptied, which removes it.
TEST_F(LayoutOverlayTexts, TheTextToolPlacesATextFromTheDialogAndEditsIt)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 609);
    const CPoint at(200, 120);
    // Covers x 200 to 269 and y 120 to 139, starting at the click because the new box is expected
    // to have its top left corner there.
    const CRect area(at, CSize(70, 20));
    // The planogram may have dark pixels of its own here, so the later checks compare with this
    // count and not with zero.
    const int before = DarkIn(Shot(*pLayout, "overlay_text_none"), area);
    // A dialog confirmed with an empty text places nothing.
    {
        // The answer has to be registered before the click, since the dialog runs while the click
        // is being handled. The block ends this script before the next one is set up.
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayDlg::IDD, [](CDialog& dialog) {
            CString text;
            dialog.GetDlgItem(267)->GetWindowText(text);
            EXPECT_TRUE(text.IsEmpty());
            // Buttons 282, 283 and 284 are left, centre and right. Their order differs from the
            // stored codes: 282 gives justification 0 and 284 gives 1.
            EXPECT_TRUE(Pressed(dialog, 283)) << "a new text is centred";
            EXPECT_FALSE(Pressed(dialog, 282));
            EXPECT_FALSE(Pressed(dialog, 284));
            testsupport::ClickButton(dialog, IDOK);
        });
        Click(*pLayout, at);
    }
    EXPECT_EQ(Items(*pLayout), 0);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayDlg::IDD, [](CDialog& dialog) {
            testsupport::ClickButton(dialog, 282);
            EXPECT_TRUE(Pressed(dialog, 282));
            EXPECT_FALSE(Pressed(dialog, 283)) << "only the chosen alignment is pressed";
            testsupport::TypeText(dialog, 267, "Promo bay");
            testsupport::ClickButton(dialog, IDOK);
        });
        // Command 609 is not sent again, so this click also shows that the text tool stays chosen
        // after a dialog that placed nothing.
        Click(*pLayout, at);
    }
    ASSERT_EQ(Items(*pLayout), 1);
    auto* pText = dynamic_cast<FOverlayTextItem*>(Overlay(*pLayout)->GetAt(0));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetKind(), 1) << "a floating text";
    // The item keeps a line end after the typed text. The dialog strips it when it shows the text
    // again, so editing does not pile up line ends.
    EXPECT_EQ(std::string(pText->GetText()), "Promo bay\r\n");
    EXPECT_EQ(static_cast<int>(pText->GetHorizontalJustification()), 0);
    EXPECT_EQ(std::string(pText->GetFont().lfFaceName), "Arial");
    // A negative lfHeight asks for a character height of 16 units, without the extra leading that
    // a positive cell height would include.
    EXPECT_EQ(pText->GetFont().lfHeight, -16);
    EXPECT_TRUE(pText->GetFormat().GetScaleToFit());
    // Colour 0 is black, which the dark pixel count below depends on.
    EXPECT_EQ(pText->GetColor(), 0u);
    EXPECT_EQ(pLayout->GetOverlaysShown(), 1);
    EXPECT_EQ(pLayout->GetLayOver()->IsModified(), 1);
    const CRect box = WinRect(*pLayout, *pText);
    EXPECT_EQ(box.TopLeft(), at) << "the box starts at the click";
    EXPECT_GT(box.Width(), 20);
    // The margin of 40 keeps small drawing differences from passing as text: with 5 dark pixels
    // before, more than 45 are needed now.
    EXPECT_GT(DarkIn(Shot(*pLayout, "overlay_text"), area), before + 40) << "the text is drawn";
    // A click on the text opens it again; an emptied text is deleted.
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayDlg::IDD, [](CDialog& dialog) {
            CString text;
            dialog.GetDlgItem(267)->GetWindowText(text);
            EXPECT_EQ(std::string(text), "Promo bay") << "without its line end";
            EXPECT_TRUE(Pressed(dialog, 282));
            dialog.GetDlgItem(267)->SetWindowText("");
            testsupport::ClickButton(dialog, IDOK);
        });
        // The click goes to the middle of the box measured above, so it hits the text and not its
        // edge. The emptied item leaves the overlay during this call, and pText is not read
        // afterwards.
        Click(*pLayout, box.CenterPoint());
    }
    EXPECT_EQ(Items(*pLayout), 0);
    // The click may have selected the text, so the selection has to be cleared along with it and
    // must not go on naming a removed item.
    EXPECT_TRUE(pLayout->GetSelectObjectList().IsEmpty());
    EXPECT_LT(DarkIn(Shot(*pLayout, "overlay_text_gone"), area), before + 10);
    Close(pLayout);
}

// Calls the edit entry point directly with the item, which leaves hit testing out and lets Cancel,
// OK and an unknown item be compared on the same view.
TEST_F(LayoutOverlayTexts, EditingATextKeepsItsCornerAndTakesTheNewText)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 609);
    const CPoint at(150, 100);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayDlg::IDD, [](CDialog& dialog) {
            testsupport::TypeText(dialog, 267, "Cereal");
            testsupport::ClickButton(dialog, IDOK);
        });
        Click(*pLayout, at);
    }
    ASSERT_EQ(Items(*pLayout), 1);
    auto* pText = static_cast<FOverlayTextItem*>(Overlay(*pLayout)->GetAt(0));
    const CRect first = WinRect(*pLayout, *pText);
    // Placing the text marked the overlay as changed. With the mark cleared, the checks below can
    // tell that Cancel leaves it at 0 and that a confirmed edit sets it to 1.
    pLayout->GetLayOver()->SetModified(0);
    // Cancel changes nothing.
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayDlg::IDD, [](CDialog& dialog) {
            testsupport::TypeText(dialog, 267, "Nothing");
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        pLayout->OnEditExistingOverlayText(pText, 1);
    }
    EXPECT_EQ(std::string(pText->GetText()), "Cereal\r\n");
    EXPECT_EQ(pLayout->GetLayOver()->IsModified(), 0);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayDlg::IDD, [](CDialog& dialog) {
            testsupport::TypeText(dialog, 267, "Cereal and muesli");
            // Right alignment is chosen on purpose: the box must still grow from its top left
            // corner, as the comparison of both rectangles shows.
            testsupport::ClickButton(dialog, 284);
            testsupport::ClickButton(dialog, IDOK);
        });
        pLayout->OnEditExistingOverlayText(pText, 1);
    }
    ASSERT_EQ(Items(*pLayout), 1);
    EXPECT_EQ(std::string(pText->GetText()), "Cereal and muesli\r\n");
    EXPECT_EQ(static_cast<int>(pText->GetHorizontalJustification()), 1) << "right";
    const CRect second = WinRect(*pLayout, *pText);
    // The corner is the fixed point of an edit, and the longer text only moves the right edge.
    EXPECT_EQ(second.TopLeft(), first.TopLeft());
    EXPECT_GT(second.Width(), first.Width()) << "a longer text, a wider box";
    EXPECT_EQ(pLayout->GetLayOver()->IsModified(), 1);
    // An item the overlay does not hold is reported.
    {
        // This item is never added to the overlay, so looking it up there fails. The message is
        // expected before the call because the box is answered while the call runs.
        FOverlayTextItem stray(new FRootRatioAttachment(0.1, 0.9), new FRootRatioAttachment(0.2, 0.8), "Stray");
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Overlay item not found in list.", IDOK);
        pLayout->OnEditExistingOverlayText(&stray, 1);
    }
    Close(pLayout);
}

// A floating text stores its corners as fractions of the root. After a zoom the fractions should
// stay nearly the same while the width in pixels grows with the scale.
TEST_F(LayoutOverlayTexts, AFloatingTextKeepsItsShareOfTheRootWhenZoomed)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 609);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayDlg::IDD, [](CDialog& dialog) {
            testsupport::TypeText(dialog, 267, "Top shelf");
            testsupport::ClickButton(dialog, IDOK);
        });
        Click(*pLayout, CPoint(250, 150));
    }
    ASSERT_EQ(Items(*pLayout), 1);
    auto* pText = static_cast<FOverlayTextItem*>(Overlay(*pLayout)->GetAt(0));
    // Both lambdas fetch the corner anew on each call, so reads after the zoom see the attachments
    // the item holds then. The casts rely on a floating text being attached by root ratios.
    auto first = [pText]() -> FRootRatioAttachment& { return static_cast<FRootRatioAttachment&>(pText->GetTopLeft()); };
    auto second = [pText]() -> FRootRatioAttachment& {
        return static_cast<FRootRatioAttachment&>(pText->GetBottomRight());
    };
    const double x1 = first().RatioX(), y1 = first().RatioY();
    const double width = second().RatioX() - x1;
    // The width is the divisor of the comparison below, so a box without width has to stop the
    // test here.
    ASSERT_GT(width, 0);
    const float factorBefore = pLayout->GetLayoutScaleFactor();
    const int pixelsBefore = WinRect(*pLayout, *pText).Width();
    pLayout->Zoom(2.0f, CPoint(0, 0));
    // Runs the messages the zoom left waiting before the texts are refitted and the new scale is
    // read.
    testsupport::PumpMessages();
    pLayout->RescaleFloatingOverlayTexts(1);
    const float factorAfter = pLayout->GetLayoutScaleFactor();
    // The tolerance is a fraction of the root: 0.005 of a root 800 pixels wide is 4 pixels.
    EXPECT_NEAR(first().RatioX(), x1, 0.005) << "the first corner stays";
    EXPECT_NEAR(first().RatioY(), y1, 0.005);
    // Refitted to its text in the zoomed view, the box covers the same share of the root as
    // before: the layout's scale grows with the zoom as the root does on the screen.
    ASSERT_GT(factorAfter, factorBefore * 1.5f);
    // Compares the shares as a quotient: a text that covered 0.10 of the root's width may cover
    // 0.095 to 0.105 after refitting.
    EXPECT_NEAR((second().RatioX() - x1) / width, 1.0, 0.05);
    // A box 80 pixels wide at scale 1 should be about 160 wide at scale 2, give or take 4 pixels
    // for whole font sizes and rounding.
    EXPECT_NEAR(WinRect(*pLayout, *pText).Width(), pixelsBefore * factorAfter / factorBefore, 4.0);
    Close(pLayout);
}

// Runs the dialog on its own, without the text tool, once for each row of a table. A refused row
// must leave the dialog open and able to accept a corrected text.
TEST_F(LayoutOverlayTexts, TheDialogRefusesLongTextsTinyFontsAndCancelsOnLineBreaksOnly)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    struct Case {
        std::string text;
        LONG height;
        const char* message;  // null: none
        // What DoModal returns in the end. The refused rows hold IDOK here too, because the
        // handler then enters an acceptable text and confirms again.
        int result;
        // Tells whether the first OK closes the dialog; if not, the handler goes on with its
        // second attempt.
        bool closes;
    };
    // The first two rows sit on either side of the limit: 250 characters pass and 251 are refused.
    // Line breaks alone end in IDCANCEL although OK is clicked, while a line break between words
    // is accepted.
    const Case cases[] = {
        {std::string(250, 'a'), -16, nullptr, IDOK, true},
        {std::string(251, 'a'), -16, "Text should not exceed 250 characters", IDOK, false},
        {"\r\n\r\n", -16, nullptr, IDCANCEL, true},
        {"Tiny", -1, "Overlay text will not be visible using the current font size.", IDOK, false},
        {"Two\r\nlines", -16, nullptr, IDOK, true},
    };
    for (const Case& c : cases) {
        COverlayDlg dlg(pLayout);
        // The view and the font are set by hand because no tool has prepared this dialog. The
        // height comes from the row, so -1 reaches the check for invisible text.
        dlg.m_pLayout = pLayout;
        dlg.m_logFont = FOverlayTextItem::DefaultFont();
        dlg.m_logFont.lfHeight = c.height;
        testsupport::DialogScript dialogs;
        testsupport::MessageBoxScript boxes;
        if (c.message)
            boxes.Expect(c.message, IDOK);
        // Captures by reference are valid here, as the handler runs inside DoModal while the row
        // and the dialog object still exist.
        dialogs.OnDialog(COverlayDlg::IDD, [&](CDialog& dialog) {
            dialog.GetDlgItem(267)->SetWindowText(c.text.c_str());
            testsupport::ClickButton(dialog, IDOK);
            // An accepted OK has ended the dialog, so its controls must not be touched any more.
            if (c.closes)
                return;
            // Refused: the dialog is still there and takes a text it accepts (in the font a
            // user would pick in the font dialog).
            dlg.m_logFont.lfHeight = -16;
            dialog.GetDlgItem(267)->SetWindowText("Fine");
            testsupport::ClickButton(dialog, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.text.size() << " characters";
        // A cancelled dialog has no text worth comparing. For the others m_strText is the text as
        // entered, without the line end that the overlay item carries.
        if (c.result == IDOK)
            EXPECT_EQ(std::string(dlg.m_strText), c.closes ? c.text : std::string("Fine"));
    }
    Close(pLayout);
}

// A text placed with the text tool and an arrow drawn with the line tool, both over the
// planogram at once.
TEST_F(LayoutOverlayTexts, ATextAndAnArrowShowTogetherOverThePlanogram)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    const CRect textArea(CPoint(200, 120), CSize(70, 20));
    // Nine rows around y 200, far below the text at y 120 to 139, so neither count can include the
    // other item's pixels.
    const CRect lineBand(120, 196, 520, 205);
    // One picture taken before either item exists serves as the baseline for both areas.
    const QImage bare = Shot(*pLayout, "overlay_text_arrow_none");
    pLayout->SendMessage(WM_COMMAND, 609);
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(COverlayDlg::IDD, [](CDialog& dialog) {
            testsupport::TypeText(dialog, 267, "Promo bay");
            testsupport::ClickButton(dialog, IDOK);
        });
        Click(*pLayout, textArea.TopLeft());
    }
    pLayout->SendMessage(WM_COMMAND, 610);
    // The view gets to settle after the press, so it has taken in the start point before the move
    // and the release arrive. The release carries no MK_LBUTTON because the button is up by then.
    Post(*pLayout, WM_LBUTTONDOWN, MK_LBUTTON, CPoint(120, 200));
    Settle(pLayout);
    Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON, CPoint(300, 200));
    Post(*pLayout, WM_LBUTTONUP, 0, CPoint(520, 200));
    testsupport::PumpMessages();
    ASSERT_EQ(Items(*pLayout), 2);
    // Items keep the order in which they were added: the text of kind 1 first, then the arrow of
    // kind 2.
    EXPECT_EQ(Overlay(*pLayout)->GetAt(0)->GetKind(), 1);
    EXPECT_EQ(Overlay(*pLayout)->GetAt(1)->GetKind(), 2);
    const QImage shot = Shot(*pLayout, "overlay_text_arrow");
    testsupport::SaveScreenshot(*pLayout, "layout-overlay-text-and-arrow");
    EXPECT_GT(DarkIn(shot, textArea), DarkIn(bare, textArea) + 40) << "the text";
    // The line is 400 pixels long and 3 thick, about 1200 dark pixels, so 300 more than before is
    // a low bar that a missing arrow still fails.
    EXPECT_GT(DarkIn(shot, lineBand), DarkIn(bare, lineBand) + 300) << "the arrow";
    Close(pLayout);
}

TEST_F(LayoutOverlayTexts, TheLineToolDrawsFromPressToReleaseAndOffersTheStylesOnALine)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 610);
    // A press and a release at the same point draw nothing.
    Click(*pLayout, CPoint(300, 60));
    // Holds whether the view made no overlay at all or an empty one, since Items gives 0 for both.
    EXPECT_EQ(Items(*pLayout), 0);
    const QRect band(100, 56, 440, 9);
    Post(*pLayout, WM_LBUTTONDOWN, MK_LBUTTON, CPoint(120, 60));
    Settle(pLayout);
    Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON, CPoint(300, 60));
    // The release is 220 pixels beyond the last move, so the end point checked below must come
    // from the release and not from the move.
    Post(*pLayout, WM_LBUTTONUP, 0, CPoint(520, 60));
    testsupport::PumpMessages();
    ASSERT_EQ(Items(*pLayout), 1);
    auto* pArrow = dynamic_cast<FOverlayArrowItem*>(Overlay(*pLayout)->GetAt(0));
    ASSERT_NE(pArrow, nullptr);
    const FOverlayState state = pLayout->GetViewPort()->GetOverlayState();
    // The ends are stored relative to the root; converting them with the current state gives back
    // the window points of the press and the release.
    EXPECT_EQ(pArrow->GetStart().GetPoint(state), CPoint(120, 60));
    EXPECT_EQ(pArrow->GetEnd().GetPoint(state), CPoint(520, 60));
    EXPECT_EQ(pArrow->GetArrowhead(), 1);
    EXPECT_EQ(pArrow->GetLineThickness(), 3);
    // The start point is back at zero once the line is finished, so no half drawn line is left
    // waiting.
    EXPECT_EQ(pLayout->m_LineStartPoint, CPoint(0, 0));
    const QImage shot = Shot(*pLayout, "overlay_line_tool");
    EXPECT_GT(DarkIn(shot, CRect(band.left(), band.top(), band.right(), band.bottom())), 300);
    // A press on the line offers the line styles, the current ones checked.
    MenuChooser chooser;
    // Clicks the middle of the line from 120 to 520. The chooser already exists at this point, so
    // it records the menu that the click opens.
    Click(*pLayout, CPoint(320, 60));
    ASSERT_EQ(chooser.m_menus.size(), 1u);
    // 32996 is the command of the medium thickness, the 3 that a new line has; 33002 is one of the
    // arrowhead commands.
    const auto* pMedium = layouttools::FindEntry(chooser.m_menus[0], 32996);
    ASSERT_NE(pMedium, nullptr);
    EXPECT_EQ(pMedium->text, "&Medium Line");
    EXPECT_NE(layouttools::FindEntry(chooser.m_menus[0], 33002), nullptr);
    EXPECT_EQ(Items(*pLayout), 1) << "no second line";
    Close(pLayout);
}

TEST_F(LayoutOverlayTexts, TheToolsDoNothingInAReadOnlyView)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Set before a tool is chosen, so both the choice and the mouse input meet a read-only view.
    // No dialog is scripted, because the text tool is expected to open none.
    pLayout->m_bReadOnlyPlanogram = 1;
    pLayout->SendMessage(WM_COMMAND, 609);
    Click(*pLayout, CPoint(200, 120));
    pLayout->SendMessage(WM_COMMAND, 610);
    Post(*pLayout, WM_LBUTTONDOWN, MK_LBUTTON, CPoint(120, 60));
    Settle(pLayout);
    Post(*pLayout, WM_LBUTTONUP, 0, CPoint(520, 60));
    testsupport::PumpMessages();
    EXPECT_EQ(Items(*pLayout), 0);
    // Restored so that the view closes in the state in which it was opened.
    pLayout->m_bReadOnlyPlanogram = 0;
    Close(pLayout);
}

// A title placed by its codes at the top centre of the layout, and a header printed only.
FOverlayTextItem* PlacedText(CLayout& view, const char* text, bool printOnly)
{
    FLabelFormat format;
    format.SetLogicalFont(FOverlayTextItem::DefaultFont());
    // Collects what the placement needs: the viewport and root rectangles, the converter between
    // them and the window, and the size of the box. The converter is passed as a pointer to the
    // view's own.
    FFormattedLabelSetup setup;
    const FOverlayState state = view.GetViewPort()->GetOverlayState();
    setup.viewportRect = view.GetViewPort()->GetBoundingRect();
    setup.rootRect = state.m_rootRect;
    setup.pConversion = &view.GetViewPort()->Converter();
    setup.size = CSize(120, 20);
    // Horizontally 2 is the centre and 1 the right; vertically 0 is the top and 2 the bottom.
    setup.horzPosition = 2;
    setup.vertPosition = 0;
    FOverlayTextItem* pText = FOverEasy::MakeFormattedTextBox(FString(text), setup, format);
    // The association decides how the text is treated later: repositioning the view's titles
    // leaves a print-specific one where it is.
    pText->SetAssociation(printOnly ? FOverlayItem::associatePrintSpecific : FOverlayItem::associateView);
    return pText;
}

TEST_F(LayoutOverlayTexts, TitlesAreCentredInThePageOrPlacedByTheirCodes)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Nothing has been drawn in this view, so the overlay is created explicitly before items are
    // added to it.
    FOverlay* pOverlay = pLayout->GetLayOver()->CreateOverlay();
    FOverlayTextItem* pTitle = PlacedText(*pLayout, "Cereal", false);
    FOverlayTextItem* pHeader = PlacedText(*pLayout, "Store 12", true);
    pOverlay->Add(pTitle);
    pOverlay->Add(pHeader);
    VViewport& viewport = *pLayout->GetViewPort();
    const CRect header = WinRect(*pLayout, *pHeader);
    const CRect placed = WinRect(*pLayout, *pTitle);
    CRect page = viewport.Converter().Convert(viewport.GetPageRect());
    // The conversion can exchange top and bottom where the two axes run in opposite directions, so
    // the edges are put in order first.
    page.NormalizeRect();
    pLayout->RepositionOverlays();
    const CRect centred = WinRect(*pLayout, *pTitle);
    EXPECT_EQ(centred.Size(), placed.Size());
    // Halving odd widths and converting to whole pixels can shift the centre, hence the tolerance
    // of one pixel.
    EXPECT_NEAR(centred.CenterPoint().x, page.CenterPoint().x, 1);
    EXPECT_NEAR(centred.CenterPoint().y, page.CenterPoint().y, 1);
    EXPECT_TRUE(pTitle->GetFormatted()) << "still a placed text";
    EXPECT_EQ(WinRect(*pLayout, *pHeader), header) << "a header printed only stays";
    // Back at its codes in the root's rectangle; the header moves only while it is printed.
    const MBoundingRect root = viewport.GetBoundingRect(*pLayout->GetRootCell());
    pLayout->ResetTitlePositions(root, 1);
    // The expected place is computed from the same size, root and codes 2 and 0, so the check is
    // that the reset uses exactly these inputs.
    const CRect expected = FOverEasy::PositionTextBox(placed.Size(), root, viewport.Converter(), 2, 0);
    EXPECT_EQ(WinRect(*pLayout, *pTitle), expected);
    EXPECT_EQ(WinRect(*pLayout, *pHeader), header);
    // Raised only around this one call. With the same arguments as before, the header now moves to
    // the centre of the page, which shows that the flag makes the difference.
    pLayout->m_bPrintingHFItems = 1;
    pLayout->ResetTitlePositions(root, 1);
    pLayout->m_bPrintingHFItems = 0;
    EXPECT_NEAR(WinRect(*pLayout, *pHeader).CenterPoint().x, page.CenterPoint().x, 1) << "centred in the first page";
    EXPECT_NEAR(WinRect(*pLayout, *pHeader).CenterPoint().y, page.CenterPoint().y, 1);
    Close(pLayout);
}

TEST_F(LayoutOverlayTexts, TheFixtureFormatDialogExchangesItsValues)
{
    CFormatFixture dlg(AfxGetMainWnd());
    // -1 means that no radio button of the group is chosen, which is why button 327 is found
    // unchecked when the dialog opens.
    EXPECT_EQ(dlg.m_nAlignment, -1) << "no choice at the start";
    EXPECT_EQ(dlg.m_nAttach, -1);
    // Set before DoModal, which copies the members into the controls. The width is read there, and
    // m_dZ is left alone to show that an untouched value survives the exchange.
    dlg.m_dWidth = 1.25;
    dlg.m_dZ = 0.5;
    testsupport::DialogScript dialogs;
    dialogs.OnDialog(CFormatFixture::IDD, [](CDialog& dialog) {
        CString width;
        dialog.GetDlgItem(331)->GetWindowText(width);
        // Compared as a number, so the count of decimals the control shows does not matter.
        EXPECT_EQ(std::stod(std::string(width)), 1.25);
        EXPECT_EQ(dialog.IsDlgButtonChecked(327), 0u);
        testsupport::TypeText(dialog, 330, "2.5");
        testsupport::TypeText(dialog, 119, "0.75");
        dialog.CheckDlgButton(1016, BST_CHECKED);
        // A group's member receives the position of the chosen button counted from 0: 328 in the
        // group from 327 gives 1, and 336 in the group from 335 gives 1 as well.
        dialog.CheckRadioButton(327, 329, 328);
        dialog.CheckRadioButton(335, 336, 336);
        testsupport::ClickButton(dialog, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_dHeight, 2.5);
    EXPECT_EQ(dlg.m_dX, 0.75);
    EXPECT_EQ(dlg.m_dZ, 0.5);
    EXPECT_EQ(dlg.m_bLockPosition, 1);
    EXPECT_EQ(dlg.m_bApplyToAll, 0);
    EXPECT_EQ(dlg.m_nAlignment, 1) << "centre";
    EXPECT_EQ(dlg.m_nAttach, 1) << "peg";
}

}  // namespace
