// The layout view's overlay: a line drawn on the planogram and styled, texts beside it,
// saved under a name (its rows read back from the configuration tables), opened again,
// linked to the section through field 71 and unlinked.
#include "LayoutTools.h"
#include "LayoutViews.h"

#include "reportpages/LayOver.h"
#include "reportpages/OverlayOpen.h"

#include "CommandHistory.h"
#include "CubeDoc.h"
#include "ModelServices.h"

#include "Overlay.h"
#include "OverlayItem.h"
#include "OverlaySet.h"
#include "SavedOverlay.h"

#include "VObject.h"
#include "VViewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

namespace {

using layouttest::kCereal;

// Gives the name of the command that Undo would take back next, or an empty string without a
// document or such a command. The tests use it to see which overlay action was recorded last.
std::string OverlayUndoName()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CUserCommand* pCommand = pDoc ? pDoc->GetHistory()->GetUndoCommand() : nullptr;
    return pCommand ? std::string(pCommand->GetName()) : std::string();
}

// Grey pixels (the fixtures' fill) of a picture.
int FixturePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red has to lie between 151 and 229, with green and blue at most 7 away from it:
            // (200, 200, 205) counts and (200, 200, 210) does not.
            if (c.red() > 150 && c.red() < 230 && std::abs(c.red() - c.green()) < 8 && std::abs(c.red() - c.blue()) < 8)
                ++count;
        }
    return count;
}

// Dark pixels (the black line) in the window's rectangle.
int DarkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    // Clipped to the picture so that no pixel outside it is read; a band that reaches past the
    // edge simply counts fewer pixels.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 40 && c.green() < 40 && c.blue() < 40)
                ++count;
        }
    return count;
}

// Gives the tests an empty set of saved overlays, a front view of fixed size, ready-made header
// and floating texts, and a way to save through the dialog. Results are then read from the view,
// from the screen or straight from the tables.
class LayoutOverlays : public layouttest::LayoutViews {
protected:
    void SetUp() override
    {
        OpenApp(*s_sample, "oxel_layoutoverlays", "ADMIN pw 1 1 dsn u p");
        // Tests look up a set by its type alone and expect counts to start at 0, so rows of
        // earlier tests must go. The dependent rows are deleted before the sets, and the type
        // limits the last statement to overlay sets.
        s_sample->Execute("DELETE FROM tsyapp.cfg_saved_overlay_fields; DELETE FROM tsyapp.cfg_saved_overlay_items; "
                          "DELETE FROM tsyapp.cfg_saved_overlays; DELETE FROM tsyapp.cfg_sets WHERE cfgmgr_type = 17");
    }
    void Close(CLayout* pLayout)
    {
        // With the changed mark cleared, the frame is destroyed with nothing left to save.
        if (CLayoutOverlayHolder* pHolder = pLayout->GetLayOver())
            pHolder->SetModified(0);
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    std::string Query(const std::string& sql) { return s_sample->QueryValue(sql); }
    // The planogram's front view drawn with GDI.
    CLayout* OpenFront()
    {
        CLayout* pLayout = OpenPlanogramAnswering(kCereal, IDYES);
        if (!pLayout)
            return nullptr;
        // The tests draw at fixed window points such as (120, 240) to (520, 240), so the view
        // needs a known size that contains them.
        Size(*pLayout, 640, 480);
        return pLayout;
    }
    // Reads field 71 of the root cell, the section's link to a saved overlay. A cleared link reads
    // as 0.
    static long LinkedOverlay(CLayout& view)
    {
        // Starts at -1 so that a read which stores nothing can be told from the 0 of an unlinked
        // section.
        int id = -1;
        view.GetRootCell()->GetIntValue(CFieldIdConv::AppField2MapField(71, HL_SECTION, ENTITY_LOCATION), &id);
        return id;
    }
    // A header text printed only, centred at the top of the page.
    static FOverlayTextItem* Header(CLayout& view, const char* text)
    {
        LOGFONT font;
        // Zeroing the structure first gives each font field not set below its default instead of
        // whatever was on the stack.
        std::memset(&font, 0, sizeof font);
        font.lfHeight = -16;
        font.lfWeight = 700;
        std::strcpy(font.lfFaceName, "Arial");
        FLabelFormat format;
        format.SetLogicalFont(font);
        // In the view's coding 2 is centred and 1 is right; the saved rows use other numbers,
        // which the saving test spells out.
        format.SetHorizontalJustification(static_cast<FHorizontalJustification>(2));
        FString string(text);
        FFormattedLabelSetup setup;
        const FOverlayState state = view.GetViewPort()->GetOverlayState();
        setup.viewportRect = view.GetViewPort()->GetBoundingRect();
        setup.rootRect = state.m_rootRect;
        setup.pConversion = &view.GetViewPort()->Converter();
        setup.size = CSize(120, 20);
        setup.horzPosition = 2;
        setup.vertPosition = 0;
        FOverlayTextItem* pText = FOverEasy::MakeFormattedTextBox(string, setup, format);
        pText->SetFormatted(TRUE);
        // Horizontal 2 is the centre and vertical 0 the top, the same codes as in the setup above,
        // so the item remembers the place it was made for.
        pText->SetPositions(2, 0);
        pText->SetText(text);
        // This mark makes the text count as a header or footer item; the floating texts from Note
        // do not carry it.
        pText->SetAssociation(FOverlayItem::associatePrintSpecific);
        return pText;
    }
    // A floating text, right-justified, between two fractions of the root.
    static FOverlayTextItem* Note(const char* text)
    {
        LOGFONT font;
        std::memset(&font, 0, sizeof font);
        font.lfHeight = -12;
        font.lfWeight = 400;
        std::strcpy(font.lfFaceName, "Arial");
        FLabelFormat format;
        format.SetLogicalFont(font);
        format.SetHorizontalJustification(static_cast<FHorizontalJustification>(1));
        format.SetScaleToFit(TRUE);
        FString string(text);
        // The corners are the top left and the bottom right, and the first has the larger second
        // ratio, so that ratio grows upwards: the box spans 1/4 to 1/2 of the width and 5/8 to 3/4
        // of the height.
        FOverlayTextItem* pText =
            FOverEasy::MakeTextBox(new FRootRatioAttachment(0.25, 0.75), new FRootRatioAttachment(0.5, 0.625), string, format);
        pText->SetFormatted(FALSE);
        pText->SetText(text);
        return pText;
    }
    // Saves the view's overlay under the name through Save Overlay (33018).
    static void SaveAs(CLayout& view, const char* name)
    {
        testsupport::DialogScript dialogs;
        // Dialog 411 serves both saving and opening. The label and the hidden Delete button show
        // that it came up for saving.
        dialogs.OnDialog(411, [&](CDialog& dialog) {
            EXPECT_FALSE(testsupport::FindControl(dialog, 219)->IsWindowVisible()) << "no Delete when saving";
            CString label;
            dialog.GetDlgItem(352)->GetWindowText(label);
            EXPECT_EQ(std::string(label), "Save Overlay as:");
            testsupport::TypeText(dialog, 351, name);
            testsupport::ClickButton(dialog, IDOK);
        });
        // SendMessage returns only after the command is handled, dialog included, so the captured
        // name is still valid and the rows can be queried right after SaveAs.
        view.SendMessage(WM_COMMAND, 33018);
    }
};

// Follows one line from drawing to hiding and back. The switch must change only what is shown, so
// the line has to reappear without being drawn again.
TEST_F(LayoutOverlays, ALineDrawnOnThePlanogramShowsAndTheSwitchHidesIt)
{
    CLayout* pLayout = OpenFront();
    ASSERT_NE(pLayout, nullptr);
    ASSERT_TRUE(pLayout->CanUseOverlays()) << "a planogram seen from the front";
    EXPECT_EQ(pLayout->GetOverlaysShown(), 0) << "the planogram links no overlay";
    // A band nine pixels high around y 240, somewhat wider than the line, so its whole thickness
    // and both ends fall inside.
    const QRect band(100, 236, 440, 9);
    const int before = DarkPixels(Shot(*pLayout, "overlay_none"), band);
    // Two clicks on the same point make no line.
    pLayout->OnEditLine(CPoint(120, 240), CPoint(120, 240));
    // The overlay may not exist yet, as nothing has been drawn; a missing one counts as empty.
    EXPECT_EQ(pLayout->GetLayOver()->GetOverlay() ? pLayout->GetLayOver()->GetOverlay()->GetSize() : 0, 0);
    pLayout->OnEditLine(CPoint(120, 240), CPoint(520, 240));
    ASSERT_NE(pLayout->GetLayOver()->GetOverlay(), nullptr);
    ASSERT_EQ(pLayout->GetLayOver()->GetOverlay()->GetSize(), 1);
    auto* pArrow = dynamic_cast<FOverlayArrowItem*>(pLayout->GetLayOver()->GetOverlay()->GetAt(0));
    ASSERT_NE(pArrow, nullptr);
    EXPECT_EQ(pArrow->GetArrowhead(), 1);
    EXPECT_EQ(pArrow->GetLineThickness(), 3);
    // Drawing turned the display of overlays on by itself, since it was 0 when the view opened.
    EXPECT_EQ(pLayout->GetOverlaysShown(), 1);
    EXPECT_EQ(pLayout->GetLayOver()->IsModified(), 1);
    const int with = DarkPixels(Shot(*pLayout, "overlay_line"), band);
    // 400 pixels by a thickness of 3 is about 1200 dark pixels, so the margin of 300 leaves plenty
    // of room for what the line covers.
    EXPECT_GT(with, before + 300) << "a medium line 400 pixels long";
    // The Overlays switch takes it off the drawing and puts it back.
    pLayout->SendMessage(WM_COMMAND, 32803);
    EXPECT_EQ(pLayout->GetOverlaysShown(), 0);
    EXPECT_LT(DarkPixels(Shot(*pLayout, "overlay_hidden"), band), before + 30);
    pLayout->SendMessage(WM_COMMAND, 32803);
    EXPECT_GT(DarkPixels(Shot(*pLayout, "overlay_back"), band), before + 300);
    Close(pLayout);
}

// Sends the style commands to one selected line and reads its thickness and arrowhead after each.
// The checks build on one another, so a command inserted in between changes what the following
// ones start from.
TEST_F(LayoutOverlays, LineStylesToggleOnTheSelectedLine)
{
    CLayout* pLayout = OpenFront();
    ASSERT_NE(pLayout, nullptr);
    pLayout->OnEditLine(CPoint(120, 240), CPoint(520, 240));
    auto* pArrow = static_cast<FOverlayArrowItem*>(pLayout->GetLayOver()->GetOverlay()->GetAt(0));
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    // The selection is set up by hand: emptied, given the viewport's object for the line, and
    // marked as holding items. The style commands and the deletion below work on it.
    selection.UnselectObjects(false);
    selection.AddTail(pLayout->GetViewPort()->ViewObject(pArrow));
    selection.m_SelectionType = SELECTION_ITEMS;
    // Drawing set the mark; clearing it shows that a command without effect leaves the overlay
    // unchanged.
    pLayout->GetLayOver()->SetModified(0);
    // Medium on a medium line changes nothing.
    pLayout->SendMessage(WM_COMMAND, 32996);
    EXPECT_EQ(pArrow->GetLineThickness(), 3);
    EXPECT_EQ(pLayout->GetLayOver()->IsModified(), 0);
    pLayout->SendMessage(WM_COMMAND, 32999);
    EXPECT_EQ(pArrow->GetLineThickness(), 5);
    EXPECT_EQ(pLayout->GetLayOver()->IsModified(), 1);
    // The same command a second time takes the thickness from 5 back to the medium 3, not to an
    // earlier value kept somewhere.
    pLayout->SendMessage(WM_COMMAND, 32999);
    EXPECT_EQ(pArrow->GetLineThickness(), 3) << "thick on a thick line makes it medium";
    pLayout->SendMessage(WM_COMMAND, 33007);
    EXPECT_EQ(pArrow->GetLineThickness(), 6);
    pLayout->SendMessage(WM_COMMAND, 32998);
    EXPECT_EQ(pArrow->GetLineThickness(), 1);
    // The arrowhead starts at 1 and goes through 3, 0, 2, 1 and 0 in the steps below. Only the
    // repeated 33002 works as a switch; 33003 removes the head.
    pLayout->SendMessage(WM_COMMAND, 33002);
    EXPECT_EQ(pArrow->GetArrowhead(), 3);
    pLayout->SendMessage(WM_COMMAND, 33002);
    EXPECT_EQ(pArrow->GetArrowhead(), 0);
    pLayout->SendMessage(WM_COMMAND, 33004);
    EXPECT_EQ(pArrow->GetArrowhead(), 2);
    pLayout->SendMessage(WM_COMMAND, 33005);
    EXPECT_EQ(pArrow->GetArrowhead(), 1);
    pLayout->SendMessage(WM_COMMAND, 33003);
    EXPECT_EQ(pArrow->GetArrowhead(), 0);
    // Resizing the line spans the new rectangle, keeping it level.
    const FOverlayState state = pLayout->GetViewPort()->GetOverlayState();
    const CRect old = pArrow->GetWinRect(state);
    // The target keeps the old height, so only the horizontal extent changes: the ends move from
    // 120 and 520 to 200 and 400.
    EXPECT_EQ(pLayout->ResizeText(pArrow, old, CRect(200, 300, 400, 300 + old.Height())), 1);
    // The state is fetched again after resizing so that the stored ratios are converted with the
    // current viewport.
    EXPECT_EQ(pArrow->GetStart().GetPoint(pLayout->GetViewPort()->GetOverlayState()).x, 200);
    EXPECT_EQ(pArrow->GetEnd().GetPoint(pLayout->GetViewPort()->GetOverlayState()).x, 400);
    // Deleting asks first; No keeps the line.
    {
        // The box is scripted before DeleteText because the question is answered while that call
        // runs.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Are you sure you want to delete the selected objects?", IDNO);
        pLayout->DeleteText();
    }
    EXPECT_EQ(pLayout->GetLayOver()->GetOverlay()->GetSize(), 1);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Are you sure you want to delete the selected objects?", IDYES);
        pLayout->DeleteText();
    }
    EXPECT_EQ(pLayout->GetLayOver()->GetOverlay()->GetSize(), 0);
    // The deleted line was the selected one, so the selection must let go of it too. pArrow is not
    // used from here on.
    EXPECT_TRUE(selection.IsEmpty());
    Close(pLayout);
}

// Saves one item of each kind and compares the rows with what the view holds, then unlinks and
// checks that the saved rows outlive the link.
TEST_F(LayoutOverlays, SavingWritesTheItemsRowsAndLinksTheSection)
{
    CLayout* pLayout = OpenFront();
    ASSERT_NE(pLayout, nullptr);
    pLayout->OnEditLine(CPoint(120, 240), CPoint(520, 240));
    // Fetched after the first line is drawn, because the view may have no overlay before that.
    FOverlay* pOverlay = pLayout->GetLayOver()->GetOverlay();
    pOverlay->Add(Note("Promo bay"));
    pOverlay->Add(Header(*pLayout, "Cereal aisle"));
    const int fixtures = FixturePixels(Shot(*pLayout, "overlay_unsaved"));
    // Guards the later comparison: with almost no grey pixels at the start, the check after saving
    // would prove nothing.
    ASSERT_GT(fixtures, 1000);
    // Of the three items only the header is meant for printing alone, so the line and the floating
    // text are not counted.
    EXPECT_EQ(pLayout->GetLayOver()->CountHFTextItems(), 1);
    // Cancel writes nothing and keeps the overlay changed.
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(411, [](CDialog& dialog) { testsupport::ClickButton(dialog, IDCANCEL); });
        pLayout->SendMessage(WM_COMMAND, 33018);
    }
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets WHERE cfgmgr_type = 17"), "0");
    // The overlay is still marked as changed after Cancel, so the work still counts as unsaved.
    EXPECT_EQ(pLayout->GetLayOver()->IsModified(), 1);
    SaveAs(*pLayout, "Aisle notes");
    EXPECT_EQ(pLayout->GetLayOver()->IsModified(), 0);
    const std::string id = Query("SELECT cfg_set_id FROM tsyapp.cfg_sets WHERE cfgmgr_type = 17 AND cfg_set_name = 'Aisle notes'");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(Query("SELECT overlay_level FROM tsyapp.cfg_saved_overlays WHERE cfg_set_id = " + id), "7");
    EXPECT_EQ(Query("SELECT string_agg(item_kind::text, ',' ORDER BY item_pos) FROM tsyapp.cfg_saved_overlay_items "
                    "WHERE cfg_set_id = " + id),
              "2,1,0");
    EXPECT_EQ(Query("SELECT arrowhead || '/' || line_thickness FROM tsyapp.cfg_saved_overlay_items WHERE cfg_set_id = " +
                    id + " AND item_kind = 2"),
              "1/3");
    // The view codes right as 1 and the table as 2, so saving has to translate the value and not
    // copy it.
    EXPECT_EQ(Query("SELECT item_text || '/' || h_just || '/' || print_only::int FROM tsyapp.cfg_saved_overlay_items "
                    "WHERE cfg_set_id = " + id + " AND item_kind = 1"),
              "Promo bay/2/0")
        << "right justification is stored as 2";
    // Rounded to three decimals so that floating point noise does not break a text comparison. The
    // four values are the corners that Note was given.
    EXPECT_EQ(Query("SELECT round(x1::numeric, 3) || ',' || round(y1::numeric, 3) || ',' || round(x2::numeric, 3) || ',' || "
                    "round(y2::numeric, 3) FROM tsyapp.cfg_saved_overlay_items WHERE cfg_set_id = " + id +
                    " AND item_kind = 1"),
              "0.250,0.750,0.500,0.625");
    // Centre is 2 in the view and 1 in the table, for the justification as well as for the
    // horizontal place. The vertical 0 for the top is the same in both.
    EXPECT_EQ(Query("SELECT item_text || '/' || h_just || '/' || h_place || '/' || v_place || '/' || print_only::int || '/' || "
                    "font_weight FROM tsyapp.cfg_saved_overlay_items WHERE cfg_set_id = " + id + " AND item_kind = 0"),
              "Cereal aisle/1/1/0/1/700")
        << "a centred header at the top, printed only";
    EXPECT_EQ(LinkedOverlay(*pLayout), std::stol(id)) << "the section links the saved overlay";
    EXPECT_EQ(OverlayUndoName(), "Save Linked Overlay");
    // Allows for the pixels the texts and line cover differently: of 5000 grey pixels before
    // saving, more than 4500 must remain. A section that lost its drawing would fall far below.
    EXPECT_GT(FixturePixels(Shot(*pLayout, "overlay_saved")), fixtures * 9 / 10)
        << "linking the section keeps its drawing";
    // Unlinking clears field 71 and takes the overlay off.
    pLayout->SendMessage(WM_COMMAND, 33019);
    // Unlinking writes 0 into the field; the -1 that LinkedOverlay starts with would mean that
    // nothing was read.
    EXPECT_EQ(LinkedOverlay(*pLayout), 0);
    EXPECT_EQ(OverlayUndoName(), "Disassociate Overlay");
    EXPECT_EQ(pLayout->GetOverlaysShown(), 0);
    EXPECT_EQ(pLayout->GetLayOver()->GetOverlay(), nullptr);
    // Unlinking touches the section and the view only, so all three item rows are still there to
    // be opened again.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_saved_overlay_items WHERE cfg_set_id = " + id), "3")
        << "the saved overlay stays";
    Close(pLayout);
}

// An arrow, a floating text and two header texts saved and loaded again come back whole;
// the header texts count and strip apart from the rest.
TEST_F(LayoutOverlays, ASavedOverlayComesBackWithEveryPropertyAndItsHeaderTextsStripApart)
{
    CLayout* pLayout = OpenFront();
    ASSERT_NE(pLayout, nullptr);
    // A sloping line, so that its ends differ in height too and exchanged vertical values would be
    // noticed after loading.
    pLayout->OnEditLine(CPoint(120, 240), CPoint(520, 300));
    FOverlay* pOverlay = pLayout->GetLayOver()->GetOverlay();
    auto* pArrow = dynamic_cast<FOverlayArrowItem*>(pOverlay->GetAt(0));
    ASSERT_NE(pArrow, nullptr);
    // Head 3 and thickness 5 differ from the 1 and 3 of a new line; items rebuilt with defaults
    // would fail the checks after loading.
    pArrow->SetArrowhead(3);
    pArrow->SetLineThickness(5);
    // The ratios are noted before saving, because the loaded overlay is made of new items and the
    // old arrow is no longer consulted.
    const double arrow[4] = {static_cast<const FRootRatioAttachment&>(pArrow->GetStart()).RatioX(),
                             static_cast<const FRootRatioAttachment&>(pArrow->GetStart()).RatioY(),
                             static_cast<const FRootRatioAttachment&>(pArrow->GetEnd()).RatioX(),
                             static_cast<const FRootRatioAttachment&>(pArrow->GetEnd()).RatioY()};
    FOverlayTextItem* pNote = Note("Promo bay");
    // The font is taken as a copy, changed and handed back with SetFont; altering the copy alone
    // would leave the item as it was.
    LOGFONT font = pNote->GetFont();
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    font.lfPitchAndFamily = 0x22;
    std::strcpy(font.lfFaceName, "Courier New");
    pNote->SetFont(font);
    pNote->SetColor(RGB(200, 30, 40));
    pOverlay->Add(pNote);
    FOverlayTextItem* pTop = Header(*pLayout, "Aisle $#Sections:Code#$ of $#Sections:Name#$");
    // The starts are positions in the text counted from 0. "Aisle " has 6 characters, the first
    // run has 17 and " of " has 4, so the second run starts at 6 + 17 + 4 = 27.
    for (const auto& [run, id, start] : {std::tuple{"$#Sections:Code#$", 22701, 6}, std::tuple{"$#Sections:Name#$", 22702, 27}}) {
        EncodedFieldData field;
        field.m_strEncoded = run;
        field.m_nFieldId = id;
        field.m_nStart = start;
        // The end is the last character of the run itself: the first run goes from 6 to 6 + 17 - 1
        // = 22. Changing the text above means changing the starts as well.
        field.m_nEnd = start + int(std::strlen(run)) - 1;
        pTop->AddEncodedField(field);
    }
    pOverlay->Add(pTop);
    FOverlayTextItem* pBottom = Header(*pLayout, "Page &p");
    pBottom->SetPositions(1, 2);  // bottom right
    pOverlay->Add(pBottom);
    // The argument 1 asks for the count alone; the same call with 0 further down takes the items
    // out.
    EXPECT_EQ(pLayout->GetLayOver()->StripHFTextItems(1), 2u);
    EXPECT_EQ(pOverlay->GetSize(), 4) << "counting removes nothing";
    SaveAs(*pLayout, "Whole");
    // The type is enough to find the set, since SetUp emptied the table and this test saves once.
    const std::string id = Query("SELECT cfg_set_id FROM tsyapp.cfg_sets WHERE cfgmgr_type = 17");
    ASSERT_FALSE(id.empty());
    // Each entry reads kind, horizontal place, vertical place and print only. The bottom right
    // header has view codes 1 and 2 and is stored as 2 and 2: the horizontal code is translated,
    // the vertical one is not.
    EXPECT_EQ(Query("SELECT string_agg(item_kind || ':' || h_place || '/' || v_place || '/' || print_only::int, ',' "
                    "ORDER BY item_pos) FROM tsyapp.cfg_saved_overlay_items WHERE cfg_set_id = " + id),
              "2:0/0/0,1:0/0/0,0:1/0/1,0:2/2/1")
        << "a bottom right header is stored at 2 and 2";
    // The header with the fields is the third item, at index 2 in the overlay, so item_pos 3 shows
    // that saved positions count from 1.
    EXPECT_EQ(Query("SELECT string_agg(field_id || '=' || encoded_text, ',' ORDER BY field_pos) FROM "
                    "tsyapp.cfg_saved_overlay_fields WHERE cfg_set_id = " + id + " AND item_pos = 3"),
              "22701=$#Sections:Code#$,22702=$#Sections:Name#$");
    // Loaded again from the rows.
    ASSERT_EQ(pLayout->GetLayOver()->LoadOverlay(std::stol(id)), 1);
    // Loading replaces the overlay's contents, so the overlay and each item are fetched again; the
    // pointers from before the load must not be used.
    pOverlay = pLayout->GetLayOver()->GetOverlay();
    ASSERT_NE(pOverlay, nullptr);
    ASSERT_EQ(pOverlay->GetSize(), 4);
    pArrow = dynamic_cast<FOverlayArrowItem*>(pOverlay->GetAt(0));
    ASSERT_NE(pArrow, nullptr);
    EXPECT_EQ(pArrow->GetArrowhead(), 3);
    EXPECT_EQ(pArrow->GetLineThickness(), 5);
    // The ratios pass through the database as numbers, so they are compared with a small tolerance
    // and not for equality.
    EXPECT_NEAR(static_cast<const FRootRatioAttachment&>(pArrow->GetStart()).RatioX(), arrow[0], 1e-5);
    EXPECT_NEAR(static_cast<const FRootRatioAttachment&>(pArrow->GetStart()).RatioY(), arrow[1], 1e-5);
    EXPECT_NEAR(static_cast<const FRootRatioAttachment&>(pArrow->GetEnd()).RatioX(), arrow[2], 1e-5);
    EXPECT_NEAR(static_cast<const FRootRatioAttachment&>(pArrow->GetEnd()).RatioY(), arrow[3], 1e-5);
    pNote = dynamic_cast<FOverlayTextItem*>(pOverlay->GetAt(1));
    ASSERT_NE(pNote, nullptr);
    EXPECT_EQ(pNote->GetKind(), 1);
    EXPECT_FALSE(pNote->IsPrintSpecific());
    // A floating text is fitted to the layout again once loaded: its corner stays within a
    // pixel, its size follows its text.
    EXPECT_NEAR(static_cast<const FRootRatioAttachment&>(pNote->GetTopLeft()).RatioX(), 0.25, 0.002);
    EXPECT_NEAR(static_cast<const FRootRatioAttachment&>(pNote->GetTopLeft()).RatioY(), 0.75, 0.003);
    EXPECT_EQ(std::string(pNote->GetFont().lfFaceName), "Courier New");
    EXPECT_EQ(pNote->GetFont().lfWeight, 700);
    EXPECT_EQ(pNote->GetFont().lfItalic, 1);
    EXPECT_EQ(pNote->GetFont().lfUnderline, 1);
    EXPECT_EQ(pNote->GetFont().lfPitchAndFamily, 0x22);
    EXPECT_EQ(pNote->GetColor(), RGB(200, 30, 40));
    // The stored 2 has been translated back to the view's 1, the reverse of what saving does.
    EXPECT_EQ(static_cast<int>(pNote->GetHorizontalJustification()), 1) << "right";
    EXPECT_TRUE(pNote->GetFormat().GetScaleToFit());
    EXPECT_EQ(pNote->GetFormat().GetMinFontSize(), 2);
    pTop = dynamic_cast<FOverlayTextItem*>(pOverlay->GetAt(2));
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->GetKind(), 0);
    EXPECT_TRUE(pTop->IsPrintSpecific());
    // Both codes are back in the view's own numbering after loading: 1 and 0 in the row become 2
    // and 0 here.
    EXPECT_EQ(pTop->GetHorzPosition(), 2) << "top centre";
    EXPECT_EQ(pTop->GetVertPosition(), 0);
    EXPECT_EQ(static_cast<int>(pTop->GetHorizontalJustification()), 2) << "centred";
    ASSERT_EQ(pTop->GetEncodedFieldCount(), 2);
    // Index 1 is the second field, so this also shows that the fields come back in the order of
    // their places in the text.
    EXPECT_EQ(std::string(pTop->GetEncodedField(1).m_strEncoded), "$#Sections:Name#$");
    EXPECT_EQ(pTop->GetEncodedField(1).m_nFieldId, 22702);
    pBottom = dynamic_cast<FOverlayTextItem*>(pOverlay->GetAt(3));
    ASSERT_NE(pBottom, nullptr);
    EXPECT_EQ(pBottom->GetHorzPosition(), 1);
    EXPECT_EQ(pBottom->GetVertPosition(), 2);
    // Stripping takes the two header texts out and leaves the rest.
    EXPECT_EQ(pLayout->GetLayOver()->StripHFTextItems(0), 2u);
    // The overlay is changed in place, so pOverlay still holds; the header items themselves are
    // gone, and pTop and pBottom must not be used.
    ASSERT_EQ(pOverlay->GetSize(), 2);
    EXPECT_EQ(pOverlay->GetAt(0)->GetKind(), 2);
    EXPECT_EQ(pOverlay->GetAt(1)->GetKind(), 1);
    EXPECT_EQ(pLayout->GetLayOver()->CountHFTextItems(), 0);
    Close(pLayout);
}

// Unlinking a changed overlay offers to save it first: No loses the change, Yes writes it
// under its name before the link is cleared.
TEST_F(LayoutOverlays, UnlinkingAChangedOverlayOffersToSaveItFirst)
{
    // Runs the whole story once for each answer, with its own view and emptied tables, so the two
    // results do not mix.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        s_sample->Execute("DELETE FROM tsyapp.cfg_saved_overlay_items; DELETE FROM tsyapp.cfg_saved_overlays; "
                          "DELETE FROM tsyapp.cfg_sets WHERE cfgmgr_type = 17");
        CLayout* pLayout = OpenFront();
        ASSERT_NE(pLayout, nullptr);
        pLayout->OnEditLine(CPoint(120, 240), CPoint(520, 240));
        SaveAs(*pLayout, "Aisle notes");
        const std::string id = Query("SELECT cfg_set_id FROM tsyapp.cfg_sets WHERE cfgmgr_type = 17");
        ASSERT_FALSE(id.empty());
        // The second line is drawn after saving. It makes the overlay differ from its single saved
        // row, which is what the counts at the end tell apart.
        pLayout->OnEditLine(CPoint(120, 300), CPoint(520, 300));
        ASSERT_EQ(pLayout->GetLayOver()->IsModified(), 1);
        {
            testsupport::MessageBoxScript boxes;
            testsupport::DialogScript dialogs;
            boxes.Expect("The current overlay has been changed.  Do you want to save it?", answer);
            // The save dialog is scripted for Yes only; after No the command is expected to finish
            // without one.
            if (answer == IDYES)
                dialogs.OnDialog(411, [](CDialog& dialog) {
                    CString name;
                    dialog.GetDlgItem(351)->GetWindowText(name);
                    EXPECT_EQ(std::string(name), "Aisle notes") << "saved under its own name";
                    testsupport::ClickButton(dialog, IDOK);
                });
            pLayout->SendMessage(WM_COMMAND, 33019);
            // Exactly one question was asked, so neither answer leads to a second prompt.
            EXPECT_EQ(boxes.Seen().size(), 1u);
        }
        EXPECT_EQ(LinkedOverlay(*pLayout), 0) << "unlinked either way";
        EXPECT_EQ(OverlayUndoName(), "Disassociate Overlay");
        EXPECT_EQ(pLayout->GetLayOver()->GetOverlay(), nullptr);
        // With Yes both lines are in the table; with No just the one saved before the change.
        EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_saved_overlay_items WHERE cfg_set_id = " + id),
                  answer == IDYES ? "2" : "1");
        Close(pLayout);
    }
}

// Saves and unlinks an overlay to have something to open, then opens it through the dialog, and
// finally deletes it there. The view is checked after opening and the tables after deleting.
TEST_F(LayoutOverlays, OpeningLoadsTheSavedItemsAndLinksThem)
{
    CLayout* pLayout = OpenFront();
    ASSERT_NE(pLayout, nullptr);
    pLayout->OnEditLine(CPoint(120, 240), CPoint(520, 240));
    pLayout->GetLayOver()->GetOverlay()->Add(Note("Promo bay"));
    SaveAs(*pLayout, "Aisle notes");
    const long id = std::stol(Query("SELECT cfg_set_id FROM tsyapp.cfg_sets WHERE cfgmgr_type = 17"));
    pLayout->SendMessage(WM_COMMAND, 33019);
    // The link must be gone first, or the check after opening could pass on the link that saving
    // left behind.
    ASSERT_EQ(LinkedOverlay(*pLayout), 0);
    // A name not in the list keeps the dialog open with 52048; the listed one opens.
    {
        testsupport::DialogScript dialogs;
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The specified overlay does not exist.", IDOK);
        dialogs.OnDialog(411, [](CDialog& dialog) {
            CString label;
            dialog.GetDlgItem(352)->GetWindowText(label);
            EXPECT_EQ(std::string(label), "Open Overlay:");
            auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(350));
            // One entry is expected because SetUp cleared the tables. A failed ASSERT leaves just
            // this handler, not the whole test.
            ASSERT_EQ(pList->GetCount(), 1);
            testsupport::TypeText(dialog, 351, "Nothing like it");
            testsupport::ClickButton(dialog, IDOK);
            // OK with an unknown name shows the message and leaves the window open, so the same
            // dialog can go on to the listed entry.
            EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd()));
            // Choosing an entry copies its name into the edit field, which replaces the wrong name
            // typed before, and enables Delete.
            testsupport::ChooseEntry(dialog, 350, 0);
            EXPECT_TRUE(testsupport::IsEnabled(dialog, 219)) << "Delete with a selection";
            CString name;
            dialog.GetDlgItem(351)->GetWindowText(name);
            EXPECT_EQ(std::string(name), "Aisle notes");
            testsupport::ClickButton(dialog, IDOK);
        });
        pLayout->SendMessage(WM_COMMAND, 32913);
    }
    FOverlay* pOverlay = pLayout->GetLayOver()->GetOverlay();
    ASSERT_NE(pOverlay, nullptr);
    ASSERT_EQ(pOverlay->GetSize(), 2);
    EXPECT_EQ(pOverlay->GetAt(0)->GetKind(), 2);
    auto* pNote = dynamic_cast<FOverlayTextItem*>(pOverlay->GetAt(1));
    ASSERT_NE(pNote, nullptr);
    // The note was created without a line end, yet the loaded text has one, in the form that texts
    // from the dialog have.
    EXPECT_EQ(std::string(pNote->GetText()), "Promo bay\r\n");
    EXPECT_EQ(static_cast<int>(pNote->GetFormat().GetHorizontalJustification()), 1) << "right, as the view codes it";
    EXPECT_EQ(pLayout->GetOverlaysShown(), 1);
    // Opening links the section as saving does, so field 71 holds the id of the opened overlay
    // again.
    EXPECT_EQ(LinkedOverlay(*pLayout), id);
    EXPECT_EQ(OverlayUndoName(), "Open Overlay");
    EXPECT_GT(DarkPixels(Shot(*pLayout, "overlay_opened"), QRect(100, 236, 440, 9)), 300);
    // Delete in the dialog removes the saved overlay and its list entry.
    {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(411, [](CDialog& dialog) {
            testsupport::ChooseEntry(dialog, 350, 0);
            testsupport::ClickButton(dialog, 219);
            EXPECT_EQ(static_cast<CListBox*>(dialog.GetDlgItem(350))->GetCount(), 0);
            CString name;
            dialog.GetDlgItem(351)->GetWindowText(name);
            EXPECT_TRUE(name.IsEmpty());
            // Deleting empties the name, and without a name there is nothing to open, so OK is
            // disabled and the dialog is left with Cancel.
            EXPECT_FALSE(testsupport::IsEnabled(dialog, IDOK));
            testsupport::ClickButton(dialog, IDCANCEL);
        });
        pLayout->SendMessage(WM_COMMAND, 32913);
    }
    // Counts the whole table, which works because this test saved the only overlay in it.
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_saved_overlay_items"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM tsyapp.cfg_sets WHERE cfgmgr_type = 17"), "0");
    // A saved overlay of id 0 is an empty one.
    EXPECT_EQ(pLayout->GetLayOver()->LoadOverlay(0), 1);
    // Loading id 0 succeeds and leaves an overlay object without items, which is different from
    // the null that unlinking leaves.
    EXPECT_EQ(pLayout->GetLayOver()->GetOverlay()->GetSize(), 0);
    Close(pLayout);
}

// Dragging a selected line moves it; dragging it with Ctrl leaves a copy behind.
class LayoutOverlayDrags : public layouttools::LayoutTools {
protected:
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutoverdrags", "ADMIN pw 1 1 dsn u p"); }
    // Plays a drag as the view would receive it: a press, one move for each point of the path and
    // a release at the last point. The path must hold at least one point, because the release uses
    // its end.
    static void Drag(CLayout& view, CPoint from, const std::vector<CPoint>& path, UINT keys = 0)
    {
        Post(view, WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
        Settle(&view);
        for (const CPoint& p : path) {
            // The extra keys go along with every message, so Ctrl counts as held from the press to
            // the release. Pumping after each move has the view handle the points one by one.
            Post(view, WM_MOUSEMOVE, MK_LBUTTON | keys, p);
            testsupport::PumpMessages();
        }
        // The left button is no longer in the flags at the release, while keys such as Ctrl still
        // are.
        Post(view, WM_LBUTTONUP, keys, path.back());
        testsupport::PumpMessages();
    }
};

TEST_F(LayoutOverlayDrags, ADraggedLineMovesAndACtrlDragCopiesIt)
{
    CLayout* pLayout = OpenGdi(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->OnEditLine(CPoint(120, 240), CPoint(520, 240));
    FOverlay* pOverlay = pLayout->GetLayOver()->GetOverlay();
    auto* pArrow = static_cast<FOverlayArrowItem*>(pOverlay->GetAt(0));
    // The middle of the line from 120 to 520, so the press grabs the line as a whole and not one
    // of its ends.
    const CPoint at(320, 240);
    // The path starts with a step of 2 pixels and ends 40 above the start, so the line should go
    // from y 240 to y 200 with x unchanged.
    Drag(*pLayout, at, {at + CPoint(0, -2), at + CPoint(0, -10), at + CPoint(0, -40)});
    EXPECT_EQ(pLayout->GetSelectObjectList().m_SelectionType, SELECTION_ITEMS);
    const FOverlayState state = pLayout->GetViewPort()->GetOverlayState();
    EXPECT_NEAR(pArrow->GetStart().GetPoint(state).y, 200, 2);
    EXPECT_NEAR(pArrow->GetStart().GetPoint(state).x, 120, 2);
    EXPECT_EQ(pOverlay->GetSize(), 1);
    EXPECT_EQ(pLayout->GetLayOver()->IsModified(), 1);
    const QRect moved(100, 196, 440, 9);
    EXPECT_GT(DarkPixels(Shot(*pLayout, "overlay_moved"), moved), 300);
    // Looks only at x 100 to 199 of the old band, which includes the line's left end, and allows a
    // few dark pixels that the planogram may have there.
    EXPECT_LT(DarkPixels(Shot(*pLayout, "overlay_moved"), QRect(100, 236, 100, 9)), 30) << "nothing left at the old place";
    const CPoint up(320, 200);
    // Starts where the first drag left the line and ends 60 lower, so the copy and the original
    // should lie at y 200 and y 260.
    Drag(*pLayout, up, {up + CPoint(0, 2), up + CPoint(0, 10), up + CPoint(0, 60)}, MK_CONTROL);
    ASSERT_EQ(pOverlay->GetSize(), 2) << "a copy";
    const FOverlayState after = pLayout->GetViewPort()->GetOverlayState();
    std::vector<int> ys;
    for (int i = 0; i < pOverlay->GetSize(); ++i)
        ys.push_back(static_cast<FOverlayArrowItem*>(pOverlay->GetAt(i))->GetStart().GetPoint(after).y);
    // Which of the two items is the copy depends on how the view adds it. Sorting the heights
    // makes the check independent of their order in the overlay.
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[0], 200, 2);
    EXPECT_NEAR(ys[1], 260, 2);
    // The changed mark is cleared before the frame is destroyed, so the view closes with nothing
    // left to save.
    pLayout->GetLayOver()->SetModified(0);
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
}

}  // namespace
