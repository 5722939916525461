// The segment template chooser on real windows: the templates that fit, their previews
// drawn in the members' colours with their names, the scroll bar and scrolling, the click
// that chooses one, and the message when none fits. Pictures are read from the screen.
#include "AssignSegmentTemplateDlg.h"

#include "ProgramDialogTest.h"

#include "CubeCell.h"
#include "DV.h"
#include "SegmentTemplateMgr.h"

#include "afxres.h"
#include "resources/Resource.h"
#include "win32/Module.h"
#include "win32/ScrollInfo.h"

#include "DialogHooks.h"
#include "MouseClicks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Ratios = CSegmentTemplateMgr::Ratios;

// Shares the template manager's set-up and the modal run between the tests; each test defines the
// templates it needs.
class AssignSegmentTemplateDlgTest : public ProgramDialogTest {
protected:
    // The manager is reached through a static function and outlives a test, so templates left in
    // it would show up in the next one's list.
    void TearDown() override { Manager().ForgetTemplates(); }

    static CSegmentTemplateMgr& Manager() { return *CSegmentTemplateMgr::GetSTMgr(); }
    // Templates for two members of equal shares on 4 shelves: 1 vertical strips, 2 bands one
    // above the other, 3 the second member above the first, 4 vertical again; 5 for three.
    static void DefineEqualTemplates(int count)
    {
        for (int id = 1; id <= count; ++id)
            Manager().DefineTemplate({id, 4, id % 2 ? AUTO_ORIENT_VERTICAL : AUTO_ORIENT_HORIZONTAL, false, {0.5, 0.5}, 0, 0});
        if (count >= 3)
            Manager().DefineTemplateDrawing(3, {{0, 0, 1, 0.5, 2, 1, 0, 2}, {0, 0.5, 1, 1, 1, 1, 0, 1}});
        // Defined whatever the count is. Its three shares cannot match two members, so the lists
        // expected below also prove that it is left out.
        Manager().DefineTemplate({50, 4, AUTO_ORIENT_VERTICAL, false, {0.5, 0.25, 0.25}, 0, 0});
    }
    // Runs the chooser for two members "Cereal" and "Snacks" at 50 % each, 4 shelves, 1.2 m.
    static int RunChooser(const std::function<void(CAssignSegmentTemplateDlg&)>& action, long preselected = 0,
                          CArray<long, long>* pRatios = nullptr, CArray<CString, CString>* pNames = nullptr)
    {
        // The defaults are built in any case and used only where the caller passes no array of its
        // own.
        CArray<CString, CString> names;
        names.Add("Cereal");
        names.Add("Snacks");
        CArray<long, long> ratios;
        ratios.Add(50);
        ratios.Add(50);
        double width = 1.2;
        CAssignSegmentTemplateDlg dialog(pNames ? *pNames : names, 4, pRatios ? *pRatios : ratios, width, nullptr);
        // Set before DoModal, so that the dialog already knows the template when it builds its
        // window and scrolls to it.
        dialog.m_lSelectedTemplateId = preselected;
        testsupport::DialogScript script;
        // DoModal does not return until the dialog ends, so the script runs the action on the
        // shown window. The actions passed in by the tests call EndDialog themselves.
        script.OnDialog(CAssignSegmentTemplateDlg::IDD, [&](CDialog& shown) {
            action(dynamic_cast<CAssignSegmentTemplateDlg&>(shown));
        });
        return static_cast<int>(dialog.DoModal());
    }
};

// A section or member cell answering its fields from a table.
class ChooserFieldCell : public CCubeCell {
public:
    // The table is taken by value and moved in, so a cell does not depend on the map it was made
    // from.
    ChooserFieldCell(std::map<WORD, CDV> values) : m_values(std::move(values)) {}
    BOOL GetValue(WORD appField, CDV* pValue, int, HL_TYPE, CSectionContext*, CSectionContext*,
                  CSectionContext*) const override
    {
        // A field missing from the table gives FALSE and leaves the caller's value as it was. The
        // context arguments play no part in the answer.
        auto it = m_values.find(appField);
        if (it == m_values.end())
            return FALSE;
        *pValue = it->second;
        return TRUE;
    }
    // Numbers come from the same table by way of GetValue, so one entry serves both calls.
    BOOL GetNumberValue(WORD appField, double& number) const override { return NumberThroughGetValue(appField, number); }
    DWORD GetPrimaryEntity() const override { return 0x2; }
    // The new cell gets its own copy of the table and belongs to the caller.
    CCubeCell* NewCell() const override { return new ChooserFieldCell(m_values); }

private:
    std::map<WORD, CDV> m_values;
};

CDV ChooserNumber(double number)
{
    CDV value(DV_DOUBLE);
    value.SetNum(number);
    return value;
}

CDV ChooserText(const char* text)
{
    CDV value(DV_TEXT);
    value.SetString(text);
    return value;
}

// COLORREF keeps red in its low byte and QRgb in its third, so the channels are moved one by one.
// qRgb also sets alpha to 255, which is why comparisons with masked pixels mask this value too.
QRgb Rgb(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

// The colour at a point of a preview: template index, x and y inside its 200-pixel box.
QRgb PreviewPixel(const QImage& picture, const CAssignSegmentTemplateDlg& dialog, int index, int x, int y)
{
    // Previews repeat every 220 pixels, a 200-pixel box and a gap of 20. With the origin at (45,
    // 45), point (10, 190) of index 1 is client pixel (55, 455). The origin moves with scrolling,
    // so the same indices hold in a scrolled view.
    return picture.pixel(dialog.m_ptOrigin.x + x, dialog.m_ptOrigin.y + 220 * index + y) & 0xFFFFFF;
}

void ClickChooser(CWnd& dialog, CPoint at) { testsupport::ClickAt(dialog, at.x, at.y); }

SCROLLINFO ChooserScroll(CAssignSegmentTemplateDlg& dialog)
{
    // Zeroed first, so a call that fills nothing reads as an empty range instead of leftover stack
    // contents.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    dialog.m_scrollBar.GetScrollInfo(&info);
    return info;
}

// The bounding box of the pixels inside the rectangle (client pixels) that are not its fill.
QRect InkIn(const QImage& picture, const QRect& rect, QRgb fill)
{
    // Starts as a null rectangle, which uniting with a pixel simply replaces; it stays empty when
    // the whole area has the fill colour. QRect's right and bottom are inclusive, hence the <= in
    // the loops.
    QRect ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != (fill & 0xFFFFFF))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace

// Both two-member templates are 50/50, so shares of 60/40 leave the list empty as soon as the
// dialog is constructed; DoModal then only reports it and returns IDCANCEL.
TEST_F(AssignSegmentTemplateDlgTest, WithoutAFittingTemplateItSaysSoAndEndsAsCancelled)
{
    DefineEqualTemplates(2);
    CArray<long, long> ratios;
    ratios.Add(60);
    ratios.Add(40);
    CArray<CString, CString> names;
    names.Add("Cereal");
    names.Add("Snacks");
    double width = 1.2;
    CAssignSegmentTemplateDlg dialog(names, 4, ratios, width, nullptr);
    EXPECT_TRUE(dialog.m_vecTemplateIds.empty());
    // The expected box must be known before DoModal opens it, since a modal box waits for an
    // answer.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("There is no Segment Template that meets the\nautomation requirements for this", IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONINFORMATION));
}

TEST_F(AssignSegmentTemplateDlgTest, ThePreviewsShowTheMembersColoursAndAClickChoosesOne)
{
    DefineEqualTemplates(2);
    // A value no template has, so the check at the end fails if the action never ran.
    long chosen = -1;
    EXPECT_EQ(RunChooser([&](CAssignSegmentTemplateDlg& dialog) {
                  EXPECT_EQ(dialog.m_vecTemplateIds, (std::vector<long>{1, 2})) << "50 fits neither";
                  EXPECT_FALSE(dialog.m_scrollBar.IsWindowVisible()) << "two templates need no scroll bar";
                  EXPECT_EQ(dialog.m_nSelectedIndex, -1);
                  QImage picture = testsupport::ClientPicture(dialog);
                  const QRgb first = Rgb(CAssignSegmentTemplateDlg::MemberColor(1));
                  const QRgb second = Rgb(CAssignSegmentTemplateDlg::MemberColor(2));
                  EXPECT_EQ(first, qRgb(255, 0, 0));
                  EXPECT_EQ(second, qRgb(50, 150, 100));
                  // Template 1: side by side; template 2: one above the other.
                  EXPECT_EQ(PreviewPixel(picture, dialog, 0, 10, 10), first & 0xFFFFFF);
                  // The sample points keep 10 pixels from the box edges, away from the names in
                  // the middle of the rectangles. Template 1 divides its box at x = 100, so x =
                  // 190 belongs to the second member.
                  EXPECT_EQ(PreviewPixel(picture, dialog, 0, 190, 10), second & 0xFFFFFF);
                  EXPECT_EQ(PreviewPixel(picture, dialog, 1, 190, 10), first & 0xFFFFFF);
                  EXPECT_EQ(PreviewPixel(picture, dialog, 1, 10, 190), second & 0xFFFFFF);
                  // The names are written in the middle of their rectangles.
                  const QRect cereal(45 + 10, 45 + 80, 80, 40);
                  // The rectangle lies wholly inside the left half of preview 0, around its middle
                  // at y = 145, so any pixel of another colour comes from the name.
                  EXPECT_FALSE(InkIn(picture, cereal, first).isEmpty());
                  testsupport::SaveScreenshot(dialog, "segment_template_chooser");

                  // y = 365 is 320 below the origin and 320 / 220 gives index 1, the second
                  // preview.
                  ClickChooser(dialog, CPoint(45 + 100, 45 + 220 + 100));
                  EXPECT_EQ(dialog.m_nSelectedIndex, 1);
                  // Taken anew, because the earlier picture shows the window before the click.
                  picture = testsupport::ClientPicture(dialog);
                  // The chosen preview's frame is black and three pixels thick: rows 0 to 2 are
                  // frame, and row 3 has the member's colour again.
                  for (int edge = 0; edge < 3; ++edge)
                      EXPECT_EQ(PreviewPixel(picture, dialog, 1, 150, edge), 0u) << "the frame's row " << edge;
                  EXPECT_EQ(PreviewPixel(picture, dialog, 1, 150, 3), first & 0xFFFFFF);
                  EXPECT_EQ(PreviewPixel(picture, dialog, 0, 150, 0), second & 0xFFFFFF) << "the other one is not framed";
                  testsupport::SaveScreenshot(dialog, "segment_template_chooser_chosen");
                  chosen = dialog.GetSelectedSegmentTemplateID();
                  dialog.EndDialog(IDOK);
              }),
              IDOK);
    EXPECT_EQ(chosen, 2);
}

// Two previews fit the view, so the furthest offset is (templates - 2) x 220. Template 4 of four
// has index 3 and would need 660 to stand at the top, but scrolling stops at 440, where it is the
// lower of the two.
TEST_F(AssignSegmentTemplateDlgTest, ThreeTemplatesScrollAndAPreselectedOneIsBroughtIntoView)
{
    DefineEqualTemplates(4);
    struct Case {
        int templates;
        long preselected;
        int offset;
        int selected;
    } cases[] = {{3, 0, 0, -1}, {3, 1, 0, 0}, {4, 4, 440, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preselected);
        Manager().ForgetTemplates();
        DefineEqualTemplates(c.templates);
        RunChooser([&](CAssignSegmentTemplateDlg& dialog) {
            const SCROLLINFO info = ChooserScroll(dialog);
            EXPECT_TRUE(dialog.m_scrollBar.IsWindowVisible());
            EXPECT_EQ(info.nMin, 0);
            // A scroll bar's last reachable position is nMax - nPage + 1: for three templates 440
            // - 220 + 1 = 221, which leaves 220 as the last whole step.
            EXPECT_EQ(info.nMax, (c.templates - 1) * 220);
            EXPECT_EQ(info.nPage, 220u);
            EXPECT_EQ(info.nPos, c.offset);
            EXPECT_EQ(dialog.m_nScrollOffset, c.offset);
            // Scrolling moves the drawing origin up: an offset of 440 puts it at 45 - 440 = -395.
            EXPECT_EQ(dialog.m_ptOrigin, CPoint(45, 45 - c.offset));
            EXPECT_EQ(dialog.m_nSelectedIndex, c.selected);
            dialog.EndDialog(IDCANCEL);
        }, c.preselected);
    }

    // Scrolling three templates: a line down shows the second one at the top, and no further.
    Manager().ForgetTemplates();
    DefineEqualTemplates(3);
    RunChooser([&](CAssignSegmentTemplateDlg& dialog) {
        const QRgb first = Rgb(CAssignSegmentTemplateDlg::MemberColor(1)) & 0xFFFFFF;
        const QRgb second = Rgb(CAssignSegmentTemplateDlg::MemberColor(2)) & 0xFFFFFF;
        // Takes a fresh picture at each call. The pixel near the top right corner tells the
        // templates apart: the second member's colour in template 1, the first member's in
        // template 2.
        auto topRight = [&] { return testsupport::ClientPicture(dialog).pixel(45 + 190, 45 + 10) & 0xFFFFFF; };
        EXPECT_EQ(topRight(), second) << "template 1 at the top";
        // The bar is a control of the dialog, so its handle goes in LPARAM as it would in a real
        // notification. One line moves a whole preview.
        dialog.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(dialog.m_scrollBar.m_hWnd));
        EXPECT_EQ(ChooserScroll(dialog).nPos, 220);
        EXPECT_EQ(dialog.m_ptOrigin.y, 45 - 220);
        EXPECT_EQ(topRight(), first) << "template 2 at the top";
        dialog.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(dialog.m_scrollBar.m_hWnd));
        EXPECT_EQ(ChooserScroll(dialog).nPos, 220) << "the last two are in view already";
        dialog.SendMessage(WM_VSCROLL, SB_PAGEUP, reinterpret_cast<LPARAM>(dialog.m_scrollBar.m_hWnd));
        EXPECT_EQ(ChooserScroll(dialog).nPos, 0);
        EXPECT_EQ(dialog.m_ptOrigin.y, 45);
        // The thumb's position travels in the high word of WPARAM.
        dialog.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 220),
                           reinterpret_cast<LPARAM>(dialog.m_scrollBar.m_hWnd));
        EXPECT_EQ(dialog.m_ptOrigin.y, 45 - 220);
        // A click now lands on the scrolled preview: template 3 lies at the top of the view's
        // second half.
        ClickChooser(dialog, CPoint(45 + 100, 45 + 220 + 100));
        // The origin is now at y = -175, so the click at y = 365 lies 540 below it, and 540 / 220
        // gives index 2, which is template 3.
        EXPECT_EQ(dialog.GetSelectedSegmentTemplateID(), 3);
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(AssignSegmentTemplateDlgTest, NamesTooWideAreWrittenUpwardsOrInsideCutAndPartsAreLabelledOnce)
{
    // Shares of 0.8, 0.1 and 0.1 divide the 200-pixel box into strips of 160, 20 and 20 pixels:
    // room for a short name across, then only for upward or cut text.
    Manager().DefineTemplate({7, 4, AUTO_ORIENT_VERTICAL, false, {0.8, 0.1, 0.1}, 0, 0});
    CArray<CString, CString> names;
    names.Add("Cereal   ");
    names.Add("Breakfast Biscuits");
    names.Add("Hot and Cold Breakfast Cereals, Porridge Oats, Muesli and Granola of Every Brand");
    CArray<long, long> ratios;
    for (long r : {80, 10, 10})
        ratios.Add(r);
    RunChooser([&](CAssignSegmentTemplateDlg& dialog) {
        ASSERT_EQ(dialog.m_arrRectangles.size(), 3u);
        EXPECT_EQ(testsupport::Str(dialog.m_arrRectangles[0].label), "Cereal") << "trailing blanks go";
        EXPECT_EQ(dialog.m_arrRectangles[0].orientation, CDialogRectangle::kLabelHorizontal);
        EXPECT_EQ(dialog.m_arrRectangles[1].orientation, CDialogRectangle::kLabelVertical);
        EXPECT_EQ(dialog.m_arrRectangles[2].orientation, CDialogRectangle::kLabelInside);
        const QImage picture = testsupport::ClientPicture(dialog);
        const QRgb second = Rgb(CAssignSegmentTemplateDlg::MemberColor(2));
        const QRgb third = Rgb(CAssignSegmentTemplateDlg::MemberColor(3));
        // The strip of the second member, x 160 to 180 in the box, over its full height.
        const QRect upwards = InkIn(picture, QRect(45 + 160, 45, 20, 200), second);
        ASSERT_FALSE(upwards.isEmpty());
        EXPECT_GT(upwards.height(), 2 * upwards.width()) << "written upwards";
        const QRect inside = InkIn(picture, QRect(45 + 180, 45, 20, 200), third);
        ASSERT_FALSE(inside.isEmpty());
        // Text running across keeps to one line's height, and its top below y = 125 puts it near
        // the middle of the 200-pixel strip, not at its start.
        EXPECT_LT(inside.height(), 20) << "one line across the middle";
        EXPECT_GT(inside.top(), 45 + 80);
        testsupport::SaveScreenshot(dialog, "segment_template_chooser_labels");
        dialog.EndDialog(IDCANCEL);
    }, 0, &ratios, &names);

    // Blocks: a member in parts is named once, on its largest part.
    Manager().ForgetTemplates();
    // A fills shelf 1 and 0.6 of shelf 2; B has the other 0.4, shelf 3 and 0.2 of shelf 4; C has
    // the last 0.8. That makes two, three and one rectangles, with the names on the whole shelves
    // of A and B.
    Manager().DefineTemplate({8, 4, AUTO_ORIENT_BLOCK, false, {0.4, 0.4, 0.2}, 0, 0});
    // The arrays are used again, so the earlier names and shares must go first; names and ratios
    // have to stay equally long.
    names.RemoveAll();
    for (const char* name : {"A", "B", "C"})
        names.Add(name);
    ratios.RemoveAll();
    for (long r : {40, 40, 20})
        ratios.Add(r);
    RunChooser([&](CAssignSegmentTemplateDlg& dialog) {
        std::vector<std::string> labels;
        for (const CDialogRectangle& drawn : dialog.m_arrRectangles)
            labels.push_back(testsupport::Str(drawn.label));
        // Over four shelves A fills 1.6 of them, B the next 1.6, C the last 0.8.
        EXPECT_EQ(labels, (std::vector<std::string>{"A", "", "", "B", "", "C"}));
        dialog.EndDialog(IDCANCEL);
    }, 0, &ratios, &names);
}

// Members 1 to 10 take entries 0 to 9. Above that the entry is the number modulo 10: 11 gives
// entry 1, the colour of member 2, and 20 gives entry 0, that of member 1.
TEST_F(AssignSegmentTemplateDlgTest, MembersAboveTenTakeTheirNumberModuloTen)
{
    struct Case {
        int member;
        COLORREF color;
    } cases[] = {{1, RGB(255, 0, 0)}, {10, RGB(128, 0, 255)}, {11, RGB(50, 150, 100)}, {20, RGB(255, 0, 0)}};
    for (const Case& c : cases)
        EXPECT_EQ(CAssignSegmentTemplateDlg::MemberColor(c.member), c.color) << c.member;
    EXPECT_EQ(CAssignSegmentTemplateDlg::FrameColor(), RGB(0, 0, 0));

    // Eleven members side by side in whole percent (ten of 9 %, one of 10 %): the eleventh
    // is drawn in entry 1.
    Ratios shares(11, 0.09);
    // Ten shares of 0.09 and one of 0.1 add up to 1.
    shares[10] = 0.1;
    Manager().DefineTemplate({9, 4, AUTO_ORIENT_VERTICAL, false, shares, 0, 0});
    CArray<CString, CString> names;
    CArray<long, long> ratios;
    for (int m = 1; m <= 11; ++m) {
        // Empty names keep text off the narrow strips, so the sampled pixels show the plain fill.
        names.Add("");
        ratios.Add(m == 11 ? 10 : 9);
    }
    RunChooser([&](CAssignSegmentTemplateDlg& dialog) {
        const QImage picture = testsupport::ClientPicture(dialog);
        // The strips are 18 pixels wide up to x = 180, and the eleventh takes the last 20, so x =
        // 195 is member 11 and x = 175 member 10, whose strip runs from 162 to 180.
        EXPECT_EQ(PreviewPixel(picture, dialog, 0, 195, 100), Rgb(RGB(50, 150, 100)) & 0xFFFFFF);
        EXPECT_EQ(PreviewPixel(picture, dialog, 0, 175, 100), Rgb(RGB(128, 0, 255)) & 0xFFFFFF) << "member 10";
        dialog.EndDialog(IDCANCEL);
    }, 0, &ratios, &names);
}

TEST_F(AssignSegmentTemplateDlgTest, ASectionsOwnTemplateIsOfferedAndPreselectedOrElseTheOptimum)
{
    // Templates for 60/40 on 4 shelves: 1 and 2 fit exactly, 3 is valid but other ratios, 4 is
    // for another orientation.
    Manager().DefineTemplate({1, 4, AUTO_ORIENT_VERTICAL, false, {0.6, 0.4}, 0, 0});
    Manager().DefineTemplate({2, 4, AUTO_ORIENT_VERTICAL, false, {0.6, 0.4}, 0, 0});
    Manager().DefineTemplate({3, 4, AUTO_ORIENT_VERTICAL, false, {0.7, 0.3}, 0, 0});
    Manager().DefineTemplate({4, 4, AUTO_ORIENT_HORIZONTAL, false, {0.7, 0.3}, 0, 0});
    ChooserFieldCell cereal({{73, ChooserText("Cereal")}, {104, ChooserNumber(0.6)}});
    ChooserFieldCell snacks({{73, ChooserText("Snacks")}, {104, ChooserNumber(0.4)}});
    // Holds plain pointers to the cells on the stack, which outlive each dialog made in the loop.
    CArray<CCubeCell*, CCubeCell*> members;
    members.Add(&cereal);
    members.Add(&snacks);
    struct Case {
        const char* name;
        long current;
        int orientation;
        std::vector<long> offered;
        long preselected;
    } cases[] = {
        {"the section's own template, valid but not matching", 3, AUTO_ORIENT_VERTICAL, {1, 2, 3}, 3},
        {"none: the manager's optimum", 0, AUTO_ORIENT_VERTICAL, {1, 2}, 1},
        {"a template no longer valid", 4, AUTO_ORIENT_VERTICAL, {1, 2}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The section answers with 4 shelves, a width of 1.2, and the case's current template and
        // orientation, so only the last two differ between the cases.
        ChooserFieldCell section({{100, ChooserNumber(4)}, {17, ChooserNumber(1.2)}, {105, ChooserNumber(c.current)},
                                  {102, ChooserNumber(c.orientation)}});
        CAssignSegmentTemplateDlg dialog(&section, members);
        // List and preselection are settled by the constructor, before there is a window. Template
        // 3 is offered only in the first case, where it is the section's own, although its 70/30
        // differs from the members' 60/40.
        EXPECT_EQ(dialog.m_vecTemplateIds, c.offered);
        EXPECT_EQ(dialog.m_lSelectedTemplateId, c.preselected);
        EXPECT_EQ(dialog.m_arrMemberNames.size(), 2u);
        testsupport::DialogScript script;
        script.OnDialog(CAssignSegmentTemplateDlg::IDD, [&](CDialog& shown) {
            auto& chooser = dynamic_cast<CAssignSegmentTemplateDlg&>(shown);
            // In the last case template 4 stays preselected but is not in the list, so no index
            // can stand for it.
            const bool listed = std::find(c.offered.begin(), c.offered.end(), c.preselected) != c.offered.end();
            EXPECT_EQ(chooser.m_nSelectedIndex >= 0, listed) << "a template not listed is not framed";
            EXPECT_EQ(testsupport::Str(chooser.m_arrRectangles[0].label), "Cereal");
            chooser.EndDialog(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The answer comes from the framed preview: with none framed it is 0, even though
        // m_lSelectedTemplateId started as 4.
        EXPECT_EQ(dialog.GetSelectedSegmentTemplateID(), c.preselected == 4 ? 0 : c.preselected);
    }
}
