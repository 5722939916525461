// Formatting in a layout on the sample database: the format pages on a cell and a request,
// the view's Format and Format Product sheets, colour, facings and resizing.
#include "MapChanges.h"

#include "layoutdlgs/FormatPages.h"
#include "layoutdlgs/DragDrop.h"
#include "layoutdlgs/PositionPage.h"
#include "SizingTool.h"

#include "CubeDoc.h"
#include "Request.h"

#include "afxdlgs.h"

#include "Hierarchy.h"

#include "MapField.h"
#include "MBounding.h"
#include "VViewport.h"

#include "WindowPictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <cmath>
#include <functional>

namespace layouttools {
namespace {

using testsupport::ClickButton;
using testsupport::IsEnabled;
using testsupport::Str;

// False both for a writable edit and for an id that the page has no control for.
bool IsReadOnlyEdit(CWnd& page, int id)
{
    CWnd* pEdit = page.GetDlgItem(id);
    return pEdit && (pEdit->GetStyle() & ES_READONLY) != 0;
}

std::string TextOf(CWnd& page, int id)
{
    CString text;
    page.GetDlgItemText(id, text);
    return Str(text);
}

// Pages are tested in two ways. RunPage shows a page alone, then Changes collects its edits in a
// request that these helpers do not apply, and NewValue reads that request, so the document keeps
// its old values. The other tests send the view's commands and look at the cells and at UndoNames.
class FormatTest : public MapChangingTools {
protected:
    const char* AppName() const override { return "oxel_layoutformat"; }
    // The capping test sets this preference to 1. It is put back after each test, even a failed
    // one, so that no later test opens a page with it.
    void TearDown() override
    {
        CPreference::WriteSetting("ENABLE_FILL_CAPS_DEEP", "0");
        MapChangingTools::TearDown();
    }
    // The page alone in a sheet; the action runs on it once it shows and ends the sheet.
    static INT_PTR RunPage(CFormatPage& page, std::function<void(CPropertySheet&, CPropertyPage&)> action)
    {
        // The page reads its data before it is added to the sheet. A failure is recorded, but the
        // sheet is still shown.
        EXPECT_EQ(page.InitializeData(), 1);
        CPropertySheet sheet("Format");
        sheet.AddPage(&page);
        testsupport::SheetScript script;
        // Id 0 takes whichever page shows first, so one helper serves pages with different ids. A
        // test that needs a certain page names it, as 355 for the facings page.
        script.OnPage(0, std::move(action));
        return sheet.DoModal();
    }
    static void Ok(CPropertySheet& sheet, CPropertyPage&) { ClickButton(sheet, IDOK); }
    // The page's changes as a change item of the cell; the request keeps them.
    int Changes(CFormatPage& page, const CCubeCell* pCell)
    {
        // Each call replaces the request, so NewValue speaks only of the latest one. The page
        // object has to outlive its sheet, because its edits are asked for after the sheet has
        // closed.
        m_request = std::make_unique<CRequest>(m_app->GetGlobalDocument());
        m_item = m_request->AppendChangeItem(pCell);
        return page.GetChanges(*m_request, m_item);
    }
    // The new value of the field in the last Changes, or "-" when none was written.
    std::string NewValue(const CCubeCell* pCell, int app)
    {
        CDV value;
        // The field is mapped at the level of the cell passed in, so that cell must be of the same
        // level as the one given to Changes. Before the first Changes there is no request and the
        // answer is "-" too.
        if (!m_request || !m_request->GetNewValue(m_item, FieldOf(pCell, app), &value))
            return "-";
        return Str(value.GetString());
    }
    // The same application number is a different field at each level: 17 is the width of a
    // product, a shelf or a section, depending on the cell.
    static WORD FieldOf(const CCubeCell* pCell, int app)
    {
        return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), pCell->GetHierarchyLevel(), 0);
    }
    CLayout* Open()
    {
        CLayout* pLayout = OpenGdi(layouttest::kCereal);
        return pLayout;
    }
    // Null when the view has no more than index objects at the level, so the tests assert the
    // result before they use it.
    static const CCubeCell* First(CLayout& view, HL_TYPE level, int index = 0)
    {
        const auto objects = ObjectsAt(view, level);
        return static_cast<int>(objects.size()) > index ? objects[index]->Cell() : nullptr;
    }
    static void Select(CLayout& view, std::initializer_list<const CCubeCell*> cells)
    {
        // Whatever was selected before is dropped first, so a command acts on the given cells
        // alone. The selection type is written last and is what the command finds.
        CSelectionManager& selection = view.GetSelectObjectList();
        selection.UnselectObjects(true);
        for (const CCubeCell* pCell : cells)
            selection.SelectObject(view.GetViewPort()->ViewObject(pCell));
        selection.m_SelectionType = SELECTION_CELLS;
    }
    // Kept as a member because NewValue reads it after Changes has returned. The item number means
    // something only together with this request.
    std::unique_ptr<CRequest> m_request;
    int m_item = -1;
};

// Every page opened on a cell whose fields hold values and closed with OK writes nothing; so
// does the view's Format Product sheet, which then makes no command.
TEST_F(FormatTest, PagesClosedWithoutEditsWriteNothing)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = First(*pLayout, HL_PRODUCT);
    const CCubeCell* pShelf = First(*pLayout, HL_SUBFIXTURE);
    ASSERT_TRUE(pProduct && pShelf);
    // The table holds makers instead of pages, so each page is made just before its sheet and is
    // gone before the next one. Product pages get the product, and pages for fixtures get the
    // shelf.
    const std::vector<std::pair<const CCubeCell*, std::function<CFormatPage*(const CCubeCell*)>>> cases = {
        {pProduct, [](const CCubeCell* p) { return new CFacingsPage(p); }},
        {pProduct, [](const CCubeCell* p) { return new CCappingPage(p); }},
        {pProduct, [](const CCubeCell* p) { return new CStackPage(p); }},
        {pProduct, [](const CCubeCell* p) { return new CNestPage(p); }},
        {pProduct, [](const CCubeCell* p) { return new CDimensionPage(p); }},
        {pProduct, [](const CCubeCell* p) { return new CPositionPage(p); }},
        {pShelf, [](const CCubeCell* p) { return new COverhangPage(p); }},
        {pShelf, [](const CCubeCell* p) { return new CDimensionPage(p); }},
        {pShelf, [](const CCubeCell* p) { return new CJustifyPage(p); }},
        {pShelf, [](const CCubeCell* p) { return new CPositionPage(p); }},
    };
    for (const auto& [pCell, make] : cases) {
        std::unique_ptr<CFormatPage> page(make(pCell));
        // The help id is the only thing that tells in a failure message which page of the loop was
        // open.
        SCOPED_TRACE(page->m_nIDHelp);
        // No box is expected while an unedited page opens and closes.
        testsupport::MessageBoxScript none;
        EXPECT_EQ(RunPage(*page, Ok), IDOK);
        EXPECT_EQ(Changes(*page, pCell), 0);
    }
    Select(*pLayout, {pProduct});
    testsupport::SheetScript script;
    // The product's sheet opens on its facings page, 355. OK there closes the whole sheet, not
    // just this page.
    script.OnPage(355, Ok);
    pLayout->SendMessage(WM_COMMAND, 32947);
    EXPECT_TRUE(UndoNames().empty());
}

// A thousands comma typed into a field of data type 11 is stored without it, and the page
// keeps the stripped text; the view's sheet applies it as "Format Product".
TEST_F(FormatTest, AThousandsCommaInADecimalFieldIsStoredPlain)
{
    // The first text is the change and the second the one that undoes it. The map is changed
    // before the layout opens, as in the other tests that change it.
    ChangeMap("data_type = 11", "data_type = 3",
              std::to_string(CFieldIdConv::AppField2MapField(426, HL_PRODUCT, ENTITY_LOCATION)));
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = First(*pLayout, HL_PRODUCT);
    ASSERT_NE(pProduct, nullptr);
    CFacingsPage page(pProduct);
    RunPage(page, [](CPropertySheet& sheet, CPropertyPage& p) {
        testsupport::TypeText(p, 319, "1,200");
        ClickButton(sheet, IDOK);
    });
    // GetChanges gives 1 when the page wrote something and 0 when it did not, as for the unedited
    // pages above.
    EXPECT_EQ(Changes(page, pProduct), 1);
    EXPECT_EQ(NewValue(pProduct, 426), "1200");
    // Entry 2 of the page's texts belongs to control 319. It was typed as "1,200" and reads "1200"
    // once the changes were collected.
    EXPECT_EQ(Str(page.m_strText[2]), "1200");

    Select(*pLayout, {pProduct});
    testsupport::SheetScript script;
    // A number other than 1,200, so the 2500 found in the document can only have come from this
    // sheet; the request above was not applied.
    script.OnPage(355, [](CPropertySheet& sheet, CPropertyPage& p) {
        testsupport::TypeText(p, 319, "2,500");
        ClickButton(sheet, IDOK);
    });
    pLayout->SendMessage(WM_COMMAND, 32947);
    EXPECT_EQ(Number(pProduct, 426), 2500);
    // One sheet closed with OK makes one command.
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Format Product/FormatProduct"}));
}

// The permission to change a field, as a table; the master fields ask once each, and No
// keeps just that one.
TEST_F(FormatTest, MasterFieldsAskOnceEachAndNoKeepsThatOne)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = First(*pLayout, HL_PRODUCT);
    ASSERT_NE(pProduct, nullptr);
    // Field 403 may be changed without a question, field 29 follows the answer given, and 9999 is
    // refused with 0 and no box at all.
    const struct {
        int app;
        const char* box;  // the question, or "" for none
        int answer;
        int expected;
    } cases[] = {
        {403, "", 0, 1},
        {29, "Changing master field Product Name will change Product Name for all locations.", IDYES, 1},
        {29, "Changing master field Product Name will change Product Name for all locations.", IDNO, 0},
        {9999, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.app);
        testsupport::MessageBoxScript boxes;
        if (*c.box)
            boxes.Expect(c.box, c.answer);
        EXPECT_EQ(CFormatPage::ConfirmFieldEdit(c.app, HL_PRODUCT), c.expected);
        // No is the default button, so pressing Enter alone leaves the master field as it is for
        // the other locations.
        if (*c.box) {
            ASSERT_EQ(boxes.Seen().size(), 1u);
            EXPECT_EQ(boxes.Seen()[0].buttons, static_cast<unsigned>(MB_YESNO));
            EXPECT_EQ(boxes.Seen()[0].defaultButton, IDNO);
        }
    }
    CRequest request(m_app->GetGlobalDocument());
    const int item = request.AppendChangeItem(pProduct);
    CString name("Renamed"), image("front.png");
    testsupport::MessageBoxScript boxes;
    // A part of the message is enough for a match. The order matters: the name is asked about
    // first and the image second, each with its own answer.
    boxes.Expect("master field Product Name", IDYES).Expect("master field Front Image", IDNO);
    EXPECT_EQ(CFormatPage::ApplyTextChange(request, item, 29, name, HL_PRODUCT), 1);
    EXPECT_EQ(CFormatPage::ApplyTextChange(request, item, 49, image, HL_PRODUCT), 0);
    // The request is never applied. The accepted name is in the item and the refused image is
    // absent from it, so the answer No to one field does not undo the other.
    CDV value;
    EXPECT_TRUE(request.GetNewValue(item, FieldOf(pProduct, 29), &value));
    EXPECT_FALSE(request.GetNewValue(item, FieldOf(pProduct, 49), &value));
}

// A field the schema marks as not editable: refused with string 4016, and its dimension
// edit disabled.
TEST_F(FormatTest, AFieldThatIsNotEditableIsRefusedAndDisabled)
{
    // The field is mapped by hand instead of with FieldOf, because the map has to be changed
    // before the layout opens and there is no cell until then.
    const WORD width = CFieldIdConv::AppField2MapField(17, HL_PRODUCT, ENTITY_LOCATION);
    ChangeMap("editable = 0", "editable = 1", std::to_string(width));
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = First(*pLayout, HL_PRODUCT);
    ASSERT_NE(pProduct, nullptr);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Field 'Block Width' cannot be edited.", IDOK);
        // The refusal comes before any question: one error box to acknowledge, then 0, so the
        // caller writes nothing.
        EXPECT_EQ(CFormatPage::ConfirmFieldEdit(17, HL_PRODUCT), 0);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONERROR));
    }
    CDimensionPage page(pProduct);
    RunPage(page, [](CPropertySheet& sheet, CPropertyPage& p) {
        // Only the width's field was changed in the map, so the height edit staying enabled shows
        // that each edit follows its own field.
        EXPECT_FALSE(IsEnabled(p, 105)) << "width";
        EXPECT_TRUE(IsEnabled(p, 104)) << "height";
        ClickButton(sheet, IDOK);
    });
}

// The capping method: code 0 clears and disables fill caps deep, a code after 0 sets it from
// ENABLE_FILL_CAPS_DEEP, only code 4 makes "High:" writable; a method left as it was writes
// no field 450.
TEST_F(FormatTest, TheCappingMethodRulesTheFillCapsAndHighControls)
{
    const WORD method = CFieldIdConv::AppField2MapField(450, HL_PRODUCT, ENTITY_LOCATION);
    // The codes 0 and 4 are added for the test and deleted after it. Code 1, "Left To Right", is
    // not added here and has to come from the sample.
    ChangeData("INSERT INTO tsydata.auto_orient_lkup VALUES (0, 'No Caps'), (4, 'Caps High')",
               "DELETE FROM tsydata.auto_orient_lkup WHERE auto_orient_id IN (0, 4)");
    // The method field is given its lookup before the layout opens, so that the combo can offer
    // the texts of the codes.
    ChangeMap("lookup_field_id = 13401, return_field_id = 13402", "lookup_field_id = 0, return_field_id = 0",
              std::to_string(method));
    // The preference says 1 while field 453 is set to 0 below. The two differ on purpose: the
    // state of the check box then tells which of them it was taken from.
    CPreference::WriteSetting("ENABLE_FILL_CAPS_DEEP", "1");
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = First(*pLayout, HL_PRODUCT);
    ASSERT_NE(pProduct, nullptr);
    SetNumber(pProduct, 450, 1);
    SetNumber(pProduct, 453, 0);
    // Entries are found by their text, as their position depends on the order of the list.
    // Starting at -1 searches from the first entry.
    auto entry = [](CWnd& page, const char* text) {
        return static_cast<int>(page.GetDlgItem(454)->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                  reinterpret_cast<LPARAM>(text)));
    };
    CCappingPage page(pProduct);
    // The path is code 1, then 0, then 4. At 1 the box is unticked as stored, at 0 it is unticked
    // and locked, and at 4 it is unlocked and ticked from the preference, with "High:" writable.
    RunPage(page, [&](CPropertySheet& sheet, CPropertyPage& p) {
        EXPECT_EQ(TextOf(p, 454), "Left To Right");
        EXPECT_TRUE(IsReadOnlyEdit(p, 451));
        EXPECT_TRUE(IsEnabled(p, 494));
        EXPECT_FALSE(p.IsDlgButtonChecked(494)) << "opening keeps field 453";
        testsupport::ChooseEntry(p, 454, entry(p, "No Caps"));
        EXPECT_FALSE(IsEnabled(p, 494));
        EXPECT_FALSE(p.IsDlgButtonChecked(494));
        testsupport::ChooseEntry(p, 454, entry(p, "Caps High"));
        EXPECT_TRUE(IsEnabled(p, 494));
        EXPECT_TRUE(p.IsDlgButtonChecked(494)) << "from ENABLE_FILL_CAPS_DEEP after code 0";
        EXPECT_FALSE(IsReadOnlyEdit(p, 451));
        ClickButton(sheet, IDOK);
    });
    // Both fields differ from what was stored: the method went from 1 to 4 and fill caps deep from
    // 0 to 1.
    EXPECT_EQ(Changes(page, pProduct), 1);
    EXPECT_EQ(NewValue(pProduct, 450), "4");
    EXPECT_EQ(NewValue(pProduct, 453), "1");

    // The first page's request was not applied, so the cell still holds method 1 and this page
    // opens on it. OK without a choice then has nothing to write.
    CCappingPage same(pProduct);
    RunPage(same, Ok);
    EXPECT_EQ(Changes(same, pProduct), 0);
    EXPECT_EQ(NewValue(pProduct, 450), "-");
}

// A stored x-justification of 2 shows "Right"; choosing "Center" writes 3.
TEST_F(FormatTest, TheXJustificationSwapsRightAndCenter)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pShelf = First(*pLayout, HL_SUBFIXTURE);
    ASSERT_NE(pShelf, nullptr);
    SetNumber(pShelf, 26, 2);
    CJustifyPage page(pShelf);
    RunPage(page, [](CPropertySheet& sheet, CPropertyPage& p) {
        // The stored codes do not follow the order of the buttons. Center is 363 and is stored as
        // 3, Right is 364 and is stored as 2, so counting from the first button would mix the two
        // up.
        EXPECT_EQ(p.GetCheckedRadioButton(361, 364), 364);
        p.CheckRadioButton(361, 364, 363);
        ClickButton(sheet, IDOK);
    });
    EXPECT_EQ(Changes(page, pShelf), 1);
    EXPECT_EQ(NewValue(pShelf, 26), "3");
}

// Nesting turned on with a visible depth of 0 stays open with its message; a direction and a
// depth then write both fields.
TEST_F(FormatTest, NestingOnWithNoVisibleDepthStaysOpen)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = First(*pLayout, HL_PRODUCT);
    ASSERT_NE(pProduct, nullptr);
    // With 0 in field 413 the page opens with nesting off, which is why the depth edit 307 and the
    // direction 170 start out disabled.
    SetNumber(pProduct, 413, 0);
    CNestPage page(pProduct);
    bool stayedOpen = false;
    RunPage(page, [&](CPropertySheet& sheet, CPropertyPage& p) {
        EXPECT_FALSE(IsEnabled(p, 307));
        EXPECT_FALSE(IsEnabled(p, 170));
        // The nesting check box; it unlocks both controls at once, before any value is typed.
        ClickButton(p, 306);
        EXPECT_TRUE(IsEnabled(p, 307));
        EXPECT_TRUE(IsEnabled(p, 170));
        testsupport::TypeText(p, 307, "0");
        {
            testsupport::MessageBoxScript boxes;
            boxes.Expect("Nesting visible value should be greater than zero", IDOK);
            ClickButton(sheet, IDOK);
            // Asked right after the refused OK: a non-zero answer means that the sheet's modal
            // loop has not been ended, so the steps below still work on an open page.
            stayedOpen = sheet.ContinueModal() != 0;
        }
        testsupport::TypeText(p, 307, "2");
        ClickButton(p, 170);
        ClickButton(sheet, IDOK);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Changes(page, pProduct), 1);
    EXPECT_EQ(NewValue(pProduct, 413), "1");
    // For this field the test asks only whether something was written, not which value.
    EXPECT_NE(NewValue(pProduct, 414), "-");
}

// The properties page's controls by level and fixture type; field 314 only for type 2.
TEST_F(FormatTest, ThePropertiesPageLocksItsControlsByFixtureType)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pFixture = First(*pLayout, HL_FIXTURE);
    const CCubeCell* pShelf = First(*pLayout, HL_SUBFIXTURE);
    ASSERT_TRUE(pFixture && pShelf);
    // The front edit 334 has a rule of its own. Type 4 on a shelf leaves it writable while the
    // other three edits are locked, type 5 locks all four, and types 1 and 2 open all four.
    const struct {
        const CCubeCell* pCell;
        long type;
        bool frontWritable, othersWritable, gap, behind;
    } cases[] = {
        {pFixture, 5, false, false, false, false},
        {pFixture, 1, true, true, true, false},
        {pShelf, 4, true, false, false, false},
        {pShelf, 2, true, true, true, true},
    };
    for (const auto& c : cases) {
        // Level and type in one number: the last two digits are the type and the rest is the
        // level.
        SCOPED_TRACE(c.pCell->GetHierarchyLevel() * 100 + c.type);
        // The type is written to the cell before the page is made, as the page takes its rules
        // from the cell.
        SetNumber(c.pCell, 25, c.type);
        COverhangPage page(c.pCell);
        RunPage(page, [&](CPropertySheet& sheet, CPropertyPage& p) {
            EXPECT_EQ(!IsReadOnlyEdit(p, 334), c.frontWritable);
            for (int id : {333, 119, 332})
                EXPECT_EQ(!IsReadOnlyEdit(p, id), c.othersWritable) << id;
            EXPECT_EQ(IsEnabled(p, 1018), c.gap);
            EXPECT_EQ(p.GetDlgItem(1019)->IsWindowVisible() != 0, c.behind);
            ClickButton(sheet, IDOK);
        });
        // The value is set on the page itself, because control 1019 is hidden for three of the
        // four cases. Every page is then asked to write a 1, which shows that the type decides
        // about the write and not just about the control.
        page.m_nBehind = 1;
        Changes(page, c.pCell);
        EXPECT_EQ(NewValue(c.pCell, 314) != "-", c.behind) << "field 314 only for type 2";
    }
}

// An orientation of 450 shows 90; the orient button turns 90, 180, -90, 0 and the sample
// turns with it, the document unchanged; Cancel's reset brings back the angles read.
TEST_F(FormatTest, TheOrientButtonTurnsTheSampleByQuarters)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = First(*pLayout, HL_PRODUCT);
    ASSERT_NE(pProduct, nullptr);
    // A stored 450 is one full turn too many, 450 - 360 = 90. A stored -90 is shown as it is and
    // not as 270.
    for (const auto& [stored, shown] : {std::pair<long, const char*>{450, "90"}, {-90, "-90"}}) {
        SetNumber(pProduct, 21, stored);
        CPositionPage page(pProduct);
        // A name from a structured binding is copied into a capture of its own, as C++17 does not
        // allow it to be captured directly.
        RunPage(page, [shown = shown](CPropertySheet& sheet, CPropertyPage& p) {
            EXPECT_EQ(TextOf(p, 322), shown);
            ClickButton(sheet, IDCANCEL);
        });
    }
    SetNumber(pProduct, 21, 0);
    CPositionPage page(pProduct);
    std::vector<std::string> shown, sampled;
    RunPage(page, [&](CPropertySheet& sheet, CPropertyPage& p) {
        CSample3d* pSample = page.GetSample();
        ASSERT_NE(pSample, nullptr);
        EXPECT_EQ(pSample->GetDlgCtrlID(), 150);
        ASSERT_NE(pSample->GetViewport(), nullptr);
        ASSERT_NE(pSample->GetSampleCell(), nullptr);
        // Four clicks go once round. The third would be 270 and is shown as -90, and the fourth is
        // back at 0.
        for (int i = 0; i < 4; ++i) {
            ClickButton(p, 357);
            shown.push_back(TextOf(p, 322));
            CDV angle;
            // The sample keeps a request of its own, and its item 0 carries the angle that is
            // drawn. Reading it shows that the sample follows the button while the product's cell
            // is left alone.
            pSample->GetRequest()->GetNewValue(0, FieldOf(pProduct, 21), &angle);
            sampled.push_back(Str(angle.GetString()));
        }
        // A fifth click leaves the page at 90, so the 0 found after Cancel can only come from the
        // reset.
        ClickButton(p, 357);
        ClickButton(sheet, IDCANCEL);
        EXPECT_EQ(page.m_lOrientation, 0) << "the reset of Cancel";
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"90", "180", "-90", "0"}));
    EXPECT_EQ(sampled, shown) << "the sample's own request turns with the page";
    EXPECT_EQ(Number(pProduct, 21), 0) << "the document is unchanged";
    EXPECT_TRUE(UndoNames().empty());
}

// The box of the sample's pixels of the colour, empty when none shows.
QRect SampleBox(CSample3d& sample, QRgb colour)
{
    const QImage picture = testsupport::ClientPicture(sample);
    // An empty QRect united with another gives the other, so the first matching pixel starts the
    // box and a picture without one leaves it empty.
    QRect box;
    // The mask drops the top byte, the alpha, so only red, green and blue are compared.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The sample draws the product in its colour inside the window; a quarter turn shows its
// depth side instead of its front, and four bring the first picture back.
TEST_F(FormatTest, TheSampleDrawsTheProductAndTurnsItsPixels)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    // A product whose front is much wider than its side is deep.
    const CCubeCell* pProduct = nullptr;
    // The first product that fits is kept. At a width of 1.6 times the depth, the turn from front
    // to side narrows the picture to 1 / 1.6 = 0.625 of its width, well beyond the fifth asked for
    // below.
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_PRODUCT)) {
        const CCubeCell* pCell = pObject->Cell();
        const double width = pCell->GetDoubleValue(FieldOf(pCell, 17)), depth = pCell->GetDoubleValue(FieldOf(pCell, 19));
        if (depth > 0 && width > 1.6 * depth && !pProduct)
            pProduct = pCell;
    }
    ASSERT_NE(pProduct, nullptr);
    // The product starts unturned, so the boxes below stand for 0, 90, 180, -90 and 0 degrees.
    SetNumber(pProduct, 21, 0);
    SetNumber(pProduct, 13, RGB(255, 0, 0));
    // The same red in Qt's byte order. RGB above puts red in the lowest byte, qRgb puts it in the
    // third, so the two values must not be exchanged.
    const QRgb red = qRgb(255, 0, 0);
    CPositionPage page(pProduct);
    std::vector<QRect> boxes;
    QImage first;
    // One box is taken before the first click and one after each of the four, five in all.
    RunPage(page, [&](CPropertySheet& sheet, CPropertyPage& p) {
        CSample3d* pSample = page.GetSample();
        ASSERT_NE(pSample, nullptr);
        first = testsupport::ClientPicture(*pSample);
        boxes.push_back(SampleBox(*pSample, red));
        for (int i = 0; i < 4; ++i) {
            ClickButton(p, 357);
            boxes.push_back(SampleBox(*pSample, red));
        }
        ClickButton(sheet, IDCANCEL);
    });
    ASSERT_EQ(boxes.size(), 5u);
    const QRect window(0, 0, first.width(), first.height());
    for (const QRect& box : boxes) {
        ASSERT_FALSE(box.isEmpty()) << "the product shows in its colour";
        EXPECT_TRUE(window.contains(box)) << "inside the window";
        EXPECT_GT(box.width() * box.height(), window.width() * window.height() / 10) << "fitted to the page";
    }
    // The box is not empty here, which was asserted above, so the height is at least 1 and the
    // division holds.
    const auto aspect = [](const QRect& box) { return double(box.width()) / double(box.height()); };
    // 0, 90, 180, -90, 0: the sides alternate, the front coming back at 180 and 0.
    EXPECT_GT(std::abs(aspect(boxes[1]) - aspect(boxes[0])), 0.2 * aspect(boxes[0])) << "a quarter turn";
    // Opposite sides are compared by their proportions within a tenth and not by pixels, since
    // each angle is fitted to the window by itself.
    EXPECT_NEAR(aspect(boxes[2]), aspect(boxes[0]), 0.1 * aspect(boxes[0]));
    EXPECT_NEAR(aspect(boxes[3]), aspect(boxes[1]), 0.1 * aspect(boxes[1]));
    // Four quarter turns draw the first picture again, but for the few pixels by which the
    // zooms to whole window rectangles round.
    for (const auto& [back, start] : {std::pair{boxes[4].topLeft(), boxes[0].topLeft()},
                                      std::pair{boxes[4].bottomRight(), boxes[0].bottomRight()}}) {
        EXPECT_LE(std::abs(back.x() - start.x()), 4);
        EXPECT_LE(std::abs(back.y() - start.y()), 4);
    }
    EXPECT_EQ(Number(pProduct, 21), 0) << "the document is unchanged";
}

// The sheets' pages by level and fixture type.
TEST_F(FormatTest, TheSheetsShowTheirPagesByKindAndType)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pProduct = First(*pLayout, HL_PRODUCT);
    const CCubeCell* pFixture = First(*pLayout, HL_FIXTURE);
    ASSERT_TRUE(pProduct && pFixture);
    // The product's pages depend on the type of the fixture it stands on, so the product cases
    // write the type to this shelf and not to the product.
    const auto* pShelf = dynamic_cast<const CCubeCell*>(pProduct->GetParent());
    ASSERT_NE(pShelf, nullptr);
    const CCubeCell* pSection = pLayout->GetRootCell();
    ASSERT_EQ(pSection->GetHierarchyLevel(), HL_SECTION);
    // The product's merchandise row, added for the softlines cases: they have no facings page.
    const WORD merchType = CFieldIdConv::AppField2MapField(926, HL_PRODUCT, 0x800000);
    // Without this field in the map the softlines row could not be written, so the test stops
    // here. The next check makes sure that the product is not softlines from the start.
    ASSERT_NE(merchType, 0);
    ASSERT_FALSE(m_app->IsSoftLines(const_cast<CCubeCell*>(pProduct)));
    // The caption of a section's sheet uses the level's name from the location hierarchy, so it is
    // read from there instead of being spelled out.
    CString sectionName;
    CHierarchy(HT_LOCATION).GetName(HL_SECTION, sectionName);
    const std::string formatSection = "Format " + Str(sectionName);
    // The pages are given by their help ids in the order of their tabs. On type 2 a product has
    // six pages, on type 4 it loses 1546 and 322, and as softlines it loses 355.
    const struct {
        const CCubeCell* pCell;
        const CCubeCell* pTyped;  // the cell whose type is set
        long type;
        bool softlines;
        std::string caption;
        std::vector<unsigned> pages;
    } cases[] = {
        {pProduct, pShelf, 2, false, "Format Product", {355, 1546, 425, 322, 4, 343}},
        {pProduct, pShelf, 4, false, "Format Product", {355, 425, 4, 343}},
        {pShelf, pShelf, 2, false, "Format Sub-Fixture", {424, 425, 406, 4}},
        {pShelf, pShelf, 5, false, "Format Sub-Fixture", {425, 406, 4}},
        {pFixture, pFixture, 3, false, "Format Fixture", {425, 406, 4}},
        {pFixture, pFixture, 1, false, "Format Fixture", {424, 425, 406, 4}},
        {pSection, pShelf, 2, false, formatSection, {425, 406, 4}},
        // From here on the product is softlines.
        {pProduct, pShelf, 2, true, "Format Product", {1546, 425, 322, 4, 343}},
        {pProduct, pShelf, 6, true, "Format Product", {425, 4, 343}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pCell->GetHierarchyLevel()) + " type " + std::to_string(c.type) +
                     (c.softlines ? " softlines" : ""));
        SetNumber(c.pTyped, 25, c.type);
        // The row is added once, at the first softlines case, and stays for the rest of the loop.
        // The softlines cases therefore have to be the last ones in the table.
        if (c.softlines && !m_app->IsSoftLines(const_cast<CCubeCell*>(pProduct))) {
            AddRow(pProduct, HL_PRODUCT, 0x800000, {{merchType, 2}});
            ASSERT_TRUE(m_app->IsSoftLines(const_cast<CCubeCell*>(pProduct)));
        }
        Select(*pLayout, {c.pCell});
        std::vector<unsigned> pages;
        std::string caption;
        testsupport::SheetScript script;
        // The sheets begin with different pages, so the script takes whichever shows. Cancel
        // closes each one without a command, and the list of undo names stays empty to the end.
        script.OnPage(0, [&](CPropertySheet& sheet, CPropertyPage&) {
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                pages.push_back(sheet.GetPage(i)->m_nIDHelp);
            CString text;
            sheet.GetWindowText(text);
            caption = Str(text);
            ClickButton(sheet, IDCANCEL);
        });
        pLayout->SendMessage(WM_COMMAND, 32947);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(caption, c.caption);
    }
    EXPECT_TRUE(UndoNames().empty());
}

// Objects of a store drawn in the CAD program (field 90 = 3) are neither formatted, nor
// resized, nor sized with the sizing tool: each refuses with its own text and changes nothing.
TEST_F(FormatTest, ObjectsOfTheDrawingProgramRefuseFormatAndSizing)
{
    // The sections get a field of application number 90 of their own for the test.
    ChangeMap("app_id = 90", "app_id = 0",
              "SELECT field_id FROM tsyapp.map_fields WHERE table_no = 14 AND column_name = 'main_space'");
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pSection = pLayout->GetRootCell();
    ASSERT_EQ(pSection->GetHierarchyLevel(), HL_SECTION);
    // The section alone gets the mark, and it is also the only cell selected for the command.
    SetNumber(pSection, 90, 3);
    const double width = pSection->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_SECTION, 0));
    Select(*pLayout, {pSection});
    {
        // No dialog is expected: the script is there so that a sheet which opened in spite of the
        // refusal would be seen.
        testsupport::DialogScript dialogs;
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Planmoor Plus objects can not be formatted", IDOK);
        pLayout->SendMessage(WM_COMMAND, 32947);
        EXPECT_TRUE(dialogs.Seen().empty()) << "no sheet";
    }
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Planmoor Plus objects can not be sized", IDOK);
        // From 100 to 200 pixels the width would double if the resize went through, so the
        // unchanged width below shows that it was refused and not merely small.
        EXPECT_EQ(pLayout->ResizeCubeCell(pSection, CRect(0, 0, 100, 100), CRect(0, 0, 200, 100)), 0);
    }
    EXPECT_DOUBLE_EQ(pSection->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_SECTION, 0)), width);
    EXPECT_TRUE(UndoNames().empty());
    SetNumber(pSection, 90, 0);
}


// Colouring the head fixture of an assembly instance colours its children of that instance,
// not those of another.
TEST_F(FormatTest, ColouringAnAssemblyHeadReachesItsInstanceOnly)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pFixture = First(*pLayout, HL_FIXTURE);
    ASSERT_NE(pFixture, nullptr);
    std::vector<const CCubeCell*> children;
    POSITION pos = nullptr;
    // Both calls share pos, which holds the place in the list of children. Children that are not
    // cells of the sub-fixture level are passed over.
    for (CRelative* p = pFixture->GetFirstChild(pos); p; p = pFixture->GetNextChild(pos))
        if (auto* pChild = dynamic_cast<const CCubeCell*>(p); pChild && pChild->GetHierarchyLevel() == HL_SUBFIXTURE)
            children.push_back(pChild);
    ASSERT_GE(children.size(), 2u);
    // Field 164 is 9 on all three cells and only field 165 differs, with 1, 1 and 2. The second
    // child being left out therefore depends on field 165 alone.
    SetNumber(pFixture, 164, 9);
    SetNumber(pFixture, 165, 1);
    SetNumber(children[0], 164, 9);
    SetNumber(children[0], 165, 1);
    SetNumber(children[1], 164, 9);
    SetNumber(children[1], 165, 2);
    // Read after the set-up and before the command, so that it is the colour the other instance
    // must keep.
    const long before = Number(children[1], 13);
    Select(*pLayout, {pFixture});
    testsupport::DialogScript dialogs;
    // Id 0 again takes whichever dialog opens, here the colour dialog.
    dialogs.OnDialog(0, [](CDialog& d) { testsupport::ChooseColor(d, RGB(10, 20, 30)); });
    pLayout->SendMessage(WM_COMMAND, 32971);
    EXPECT_EQ(Number(pFixture, 13), static_cast<long>(RGB(10, 20, 30)));
    EXPECT_EQ(Number(children[0], 13), static_cast<long>(RGB(10, 20, 30)));
    EXPECT_EQ(Number(children[1], 13), before) << "another instance";
    // The head and its child are coloured by one command, so one undo takes both back.
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Change Color/ChangeColor"}));
}

// Facings steps stop at the first product with one facing; typed facings keep within the
// product's limits and skip fixtures of types 4 and 6; field 452 chooses the count.
TEST_F(FormatTest, FacingsStepsAndTypedCountsKeepTheirRules)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pA = First(*pLayout, HL_PRODUCT, 0);
    const CCubeCell* pB = First(*pLayout, HL_PRODUCT, 1);
    const CCubeCell* pC = First(*pLayout, HL_PRODUCT, 2);
    ASSERT_TRUE(pA && pB && pC);
    SetNumber(pA, 403, 3);
    SetNumber(pB, 403, 1);
    SetNumber(pC, 403, 2);
    Select(*pLayout, {pA, pB, pC});
    // The products are taken in the order of the selection. A goes from 3 to 2, B has one facing
    // and ends the walk, and C is not reached although it could go down to 1. The result is 0, yet
    // A's change stays and has its undo entry.
    EXPECT_EQ(pLayout->ChangeFacings(-1, 0), 0);
    EXPECT_EQ(Number(pA, 403), 2);
    EXPECT_EQ(Number(pB, 403), 1);
    EXPECT_EQ(Number(pC, 403), 2) << "after the product with one facing";
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Change Facings/ChangeFacings"}));

    const auto* pShelf = dynamic_cast<const CCubeCell*>(pA->GetParent());
    ASSERT_NE(pShelf, nullptr);
    // A typed 9 is cut to the maximum 6 and a typed 1 is raised to the minimum 2. A maximum of 0
    // sets no limit, so 7 stays 7. On types 4 and 6 the 5 is ignored and the count stays 2.
    const struct {
        long type, minimum, maximum;
        int typed;
        long expected;
    } cases[] = {{2, 0, 6, 9, 6}, {2, 2, 6, 1, 2}, {2, 0, 0, 7, 7}, {4, 0, 0, 5, 2}, {6, 0, 0, 5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SetNumber(pShelf, 25, c.type);
        // Each case starts from 2 facings again, whatever the case before it left.
        SetNumber(pA, 403, 2);
        SetNumber(pA, 426, c.minimum);
        SetNumber(pA, 425, c.maximum);
        Select(*pLayout, {pA});
        // As each case starts from 2, an expected 2 means that nothing changed and the call
        // returns 0. This holds for the typed 1 as well: raised to 2, it equals the count already
        // there.
        EXPECT_EQ(pLayout->AssignFacings(c.typed) != 0, c.expected != 2);
        EXPECT_EQ(Number(pA, 403), c.expected);
    }
    // The last case left type 6 on the shelf, on which the command below would be skipped.
    SetNumber(pShelf, 25, 2);

    // With field 452 at 1 the step counts in field 404, which goes from 1 to 2, while field 403
    // keeps its 2.
    SetNumber(pA, 452, 1);
    SetNumber(pA, 404, 1);
    Select(*pLayout, {pA});
    pLayout->SendMessage(WM_COMMAND, 32958);
    EXPECT_EQ(Number(pA, 404), 2);
    EXPECT_EQ(Number(pA, 403), 2);

    // A digit that changes nothing beeps.
    std::vector<UINT> beeps;
    // The recorder is a plain function pointer, so its lambda may capture nothing. It reaches the
    // local list through this static pointer instead.
    static std::vector<UINT>* s_beeps = nullptr;
    s_beeps = &beeps;
    const AFX_BEEP_RECORDER previous = AfxSetMessageBeepRecorder([](UINT type) { s_beeps->push_back(type); });
    // Back to counting in field 403, which already holds 2; the digit 2 is then a change to the
    // same number.
    SetNumber(pA, 452, 0);
    Select(*pLayout, {pA});
    pLayout->SendMessage(WM_CHAR, '2');
    // The former recorder returns before the list goes out of scope, so no later beep is written
    // to it.
    AfxSetMessageBeepRecorder(previous);
    // The value -1 is the simple beep of MessageBeep.
    EXPECT_EQ(beeps, (std::vector<UINT>{static_cast<UINT>(-1)}));
}

// A resize sets only the fields whose move or scale is not 0; no change makes no command.
TEST_F(FormatTest, AResizeWritesOnlyWhatMoved)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pShelf = First(*pLayout, HL_SUBFIXTURE);
    ASSERT_NE(pShelf, nullptr);
    CRect old;
    pLayout->WorldToWindow(pLayout->GetViewPort()->GetBoundingRect(*pShelf), old, 0);
    // The corners may come out of the conversion in either order. Normalized, the rectangle has a
    // positive width, which the quarter added below relies on.
    old.NormalizeRect();
    EXPECT_EQ(pLayout->ResizeCubeCell(pShelf, old, old), 0);
    EXPECT_TRUE(UndoNames().empty());

    const double x = CLayout::GetLocation(pShelf).x;
    const double width = pShelf->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_SUBFIXTURE, 0));
    const double depth = pShelf->GetDoubleValue(CFieldIdConv::AppField2MapField(19, HL_SUBFIXTURE, 0));
    // Only the right edge moves, by a quarter of the width: 100 pixels would become 125, a factor
    // of 1.25. The check asks for more than 1.1, which leaves room for whole pixels.
    CRect wider = old;
    wider.right += old.Width() / 4;
    EXPECT_EQ(pLayout->ResizeCubeCell(pShelf, old, wider), 1);
    EXPECT_GT(pShelf->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_SUBFIXTURE, 0)), width * 1.1);
    // The left edge did not move, so the position keeps its exact value. The depth cannot be seen
    // in the window rectangle and stays as well.
    EXPECT_DOUBLE_EQ(CLayout::GetLocation(pShelf).x, x);
    EXPECT_DOUBLE_EQ(pShelf->GetDoubleValue(CFieldIdConv::AppField2MapField(19, HL_SUBFIXTURE, 0)), depth);
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"ReSize/ReSizeObject"}));

}

// The sizing tool: the first press puts the tracker on the object, a press inside it does
// nothing, a drag of a handle resizes the cell as one command while the status bar shows the
// sizes it would get; a factor of 0 shows the current value.
TEST_F(FormatTest, TheSizingToolResizesWithTwoPresses)
{
    CLayout* pLayout = Open();
    ASSERT_NE(pLayout, nullptr);
    pLayout->SendMessage(WM_COMMAND, 603);
    // Command 603 makes the sizing tool the view's state. The pointer belongs to the view and is
    // fetched again each time the command is sent.
    auto* pTool = dynamic_cast<CSizingTool*>(pLayout->m_pToolState);
    ASSERT_NE(pTool, nullptr);
    const CCubeCell* pShelf = First(*pLayout, HL_SUBFIXTURE);
    ASSERT_NE(pShelf, nullptr);
    // Worked out anew at each call, because the bounds change with the shelf's width.
    auto windowRect = [&] {
        CRect rect;
        pLayout->WorldToWindow(pLayout->GetViewPort()->GetBoundingRect(*pShelf), rect, 0);
        rect.NormalizeRect();
        return rect;
    };
    const CRect old = windowRect();
    // The shelf has to be wide enough for its centre to lie clear of the handles at its edges.
    ASSERT_GT(old.Width(), 20);
    pTool->OnLButtonDown(MK_LBUTTON, old.CenterPoint());
    ASSERT_NE(pTool->GetTracker(), nullptr);
    ASSERT_NE(pTool->GetObject(), nullptr);
    EXPECT_EQ(pTool->GetObject()->Cell(), pShelf);
    EXPECT_EQ(pTool->GetTracker()->m_rect, old);
    EXPECT_TRUE(UndoNames().empty()) << "the first press only puts the tracker on";

    pTool->OnLButtonDown(MK_LBUTTON, old.CenterPoint());
    EXPECT_EQ(pTool->GetTracker()->m_rect, old) << "a press inside does nothing";
    EXPECT_TRUE(UndoNames().empty());

    const double width = pShelf->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_SUBFIXTURE, 0));
    CString unchanged[3];
    // Measured against its own rectangle the shelf has a factor of 0 in each direction, so the
    // texts give the current sizes: width, height and depth in this order.
    ASSERT_TRUE(pTool->GetTracker()->DimensionTexts(old, unchanged));
    CDV shown(DV_DOUBLE);
    shown.SetNum(width);
    const CMapField* pWidth = m_app->GetMapField(CFieldIdConv::AppField2MapField(17, HL_SUBFIXTURE, 0));
    ASSERT_NE(pWidth, nullptr);
    const std::string suffix = Str(CDV::GetUnitText(static_cast<FMT_TYPE>(pWidth->GetFormatType()), CAppOptions::Metric()));
    // The expected text is built with the field's own format, decimals and unit, so it holds for
    // metric and for other units alike.
    EXPECT_EQ(Str(unchanged[0]),
              "W: " + Str(shown.GetFormatedText(static_cast<FMT_TYPE>(pWidth->GetFormatType()), pWidth->GetDecimals())) +
                  " " + suffix);
    EXPECT_EQ(Str(unchanged[1]).rfind("H: ", 0), 0u);
    EXPECT_EQ(Str(unchanged[2]).rfind("D: ", 0), 0u);

    // A right-hand handle dragged 40 pixels to the right.
    CPoint handle(-1, -1);
    // Searches the seven pixel columns at the right edge from the top down and stops at the first
    // hit. In the numbering of CRectTracker 5 is the right handle and 2 the one at the bottom
    // right; both move the right edge.
    for (int y = old.top; y < old.bottom && handle.x < 0; ++y)
        for (int x = old.right - 1; x > old.right - 8 && handle.x < 0; --x)
            if (pTool->GetTracker()->HitTest(CPoint(x, y)) == 5 || pTool->GetTracker()->HitTest(CPoint(x, y)) == 2)
                handle = CPoint(x, y);
    ASSERT_GE(handle.x, 0) << old.left << "," << old.top << "," << old.right << "," << old.bottom;
    QWidget* pClient = AfxGetClientWidget(pLayout->GetSafeHwnd());
    // The events are posted, not sent, so they wait in the queue. On a release the left button is
    // named as the cause but is no longer among the buttons held down.
    auto queue = [&](QEvent::Type type, CPoint at) {
        const QPoint point(at.x, at.y);
        QCoreApplication::postEvent(
            pClient, new QMouseEvent(type, QPointF(point), QPointF(pClient->mapToGlobal(point)), Qt::LeftButton,
                                     type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton),
                                     Qt::NoModifier));
    };
    // The moves and the release are queued before the press, because a press on a handle tracks
    // the mouse inside the call and returns only when the button is let go.
    queue(QEvent::MouseMove, CPoint(handle.x + 20, handle.y));
    queue(QEvent::MouseMove, CPoint(handle.x + 40, handle.y));
    queue(QEvent::MouseButtonRelease, CPoint(handle.x + 40, handle.y));
    pTool->OnLButtonDown(MK_LBUTTON, handle);
    testsupport::PumpMessages();
    EXPECT_GT(pShelf->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_SUBFIXTURE, 0)), width * 1.05);
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"ReSize/ReSizeObject"}));
    ASSERT_NE(pTool->GetTracker(), nullptr);
    // The old tracker would still frame the former size; the next press on a handle has to find
    // the new edges.
    EXPECT_EQ(pTool->GetTracker()->m_rect, windowRect()) << "made again around the new bounds";
    ASSERT_NE(pLayout->GetStatusBar(), nullptr);
    CString pane;
    // The pane still shows the text of the drag after the release. It begins like the width text
    // taken before and differs from it in the number.
    pLayout->GetStatusBar()->GetPaneText(2, pane);
    EXPECT_EQ(Str(pane).rfind("W: ", 0), 0u);
    EXPECT_NE(Str(pane), Str(unchanged[0])) << "the dragged width";
    pLayout->GetStatusBar()->GetPaneText(4, pane);
    // Dragging a right-hand handle leaves the depth alone, so its pane shows the very text that
    // was built before the drag.
    EXPECT_EQ(Str(pane), Str(unchanged[2])) << "the depth's factor is 0";

    // Undone and redone from the Edit menu's commands.
    const double widened = pShelf->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_SUBFIXTURE, 0));
    // Undo brings back the exact width and redo the exact widened one, so the command keeps the
    // values and does not resize a second time from pixels.
    pLayout->SendMessage(WM_COMMAND, 33043);
    EXPECT_DOUBLE_EQ(pShelf->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_SUBFIXTURE, 0)), width);
    pLayout->SendMessage(WM_COMMAND, 33044);
    EXPECT_DOUBLE_EQ(pShelf->GetDoubleValue(CFieldIdConv::AppField2MapField(17, HL_SUBFIXTURE, 0)), widened);
    // The tool is chosen again after undo and redo, and its pointer is fetched anew before the
    // press on the product.
    pLayout->SendMessage(WM_COMMAND, 603);
    pTool = dynamic_cast<CSizingTool*>(pLayout->m_pToolState);
    ASSERT_NE(pTool, nullptr);

    // A product gets no tracker: a beep.
    const CCubeCell* pProduct = First(*pLayout, HL_PRODUCT);
    ASSERT_NE(pProduct, nullptr);
    CRect product;
    pLayout->WorldToWindow(pLayout->GetViewPort()->GetBoundingRect(*pProduct), product, 0);
    product.NormalizeRect();
    static std::vector<UINT>* s_beeps = nullptr;
    std::vector<UINT> beeps;
    s_beeps = &beeps;
    const AFX_BEEP_RECORDER previous = AfxSetMessageBeepRecorder([](UINT type) { s_beeps->push_back(type); });
    // The press goes to the centre of the product, which lies on the shelf in the same view; the
    // tool must neither frame the product nor fall back on the fixture behind it.
    pTool->OnLButtonDown(MK_LBUTTON, product.CenterPoint());
    AfxSetMessageBeepRecorder(previous);
    EXPECT_EQ(pTool->GetTracker(), nullptr);
    EXPECT_EQ(beeps.size(), 1u);
}

// The drop choice closed with Esc gives 2; the bar view with no field chosen gives 0xFFFF.
TEST_F(FormatTest, TheChoiceDialogsEndWithTheirCodes)
{
    {
        DragDrop dialog("", HL_SECTION, nullptr);
        testsupport::DialogScript script;
        // Esc ends the dialog with IDCANCEL, which is 2.
        script.OnDialog(DragDrop::IDD, [](CDialog&) { testsupport::PressKey(VK_ESCAPE); });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    CBarView bar;
    bar.m_level = HL_PRODUCT;
    // A field that the level does not have selects nothing in the combo, although the list itself
    // is filled. OK with no selection then replaces this 1 with 0xFFFF, so the caller can tell it
    // from a real field.
    bar.m_wField = 1;  // no field of the level
    testsupport::DialogScript script;
    script.OnDialog(CBarView::IDD, [](CDialog& d) {
        EXPECT_EQ(d.SendDlgItemMessage(227, CB_GETCURSEL), CB_ERR);
        EXPECT_GT(d.SendDlgItemMessage(227, CB_GETCOUNT), 0);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(bar.DoModal(), IDOK);
    EXPECT_EQ(bar.m_wField, 0xFFFF);
}

}  // namespace
}  // namespace layouttools
