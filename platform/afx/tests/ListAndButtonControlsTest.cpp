// The check list box, the drag list box, the bitmap button and the date-time exchange, and a
// dialog holding one control of each kind.
#include "ControlTestSupport.h"

#include "afxdlgs.h"
#include "afxext.h"
#include "core/OleDateTime.h"
#include "resources/sheets.h"

#include "DialogHooks.h"

#include <QDir>
#include <QImage>

#include <string>
#include <vector>

using namespace ctrltest;
using testsupport::ClickButton;
using testsupport::DialogScript;

namespace {

// Reads the texts back from the control by index, so a comparison covers the order of the entries
// as well as their number.
std::vector<CString> Entries(CListBox& list)
{
    std::vector<CString> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        out.push_back(text);
    }
    return out;
}

QPoint RowCenter(CListBox& list, int index)
{
    CRect r;
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and therefore
    // works only in void functions.
    EXPECT_NE(list.GetItemRect(index, &r), LB_ERR);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class CheckListBoxTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, CRect(5, 5, 205, 205), Parent(), 611));
        for (const char* text : {"Facings", "Capping", "Nesting"})
            m_list.AddString(text);
        testsupport::ProcessPendingEvents();
        // Creating and filling the list may already have caused notifications. They are dropped
        // after the pending events have run, so a test sees just what its own actions cause.
        Notices().clear();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the child list goes first, then whatever the base class set up.
        m_list.DestroyWindow();
        ControlTest::TearDown();
    }
    // The WM_COMMAND notifications other than the focus ones.
    static std::vector<UINT> Changes()
    {
        // Focus notices come along with clicks and SetFocus calls. Leaving them out lets the tests
        // compare the complete sequence of the remaining codes.
        std::vector<UINT> out;
        for (UINT code : Codes(WM_COMMAND))
            if (code != LBN_SETFOCUS && code != LBN_KILLFOCUS)
                out.push_back(code);
        return out;
    }
    std::vector<int> Checks()
    {
        std::vector<int> out;
        for (int i = 0; i < m_list.GetCount(); ++i)
            out.push_back(m_list.GetCheck(i));
        return out;
    }
    CCheckListBox m_list;
};

TEST_F(CheckListBoxTest, ChecksAndItemDataTravelWithTheirEntries)
{
    m_list.SetItemData(1, 77);
    m_list.SetCheck(1, BST_CHECKED);
    // Capping moves from index 1 to 2, so its check and its 77 must both be found at 2, and the
    // new entry must start unchecked.
    m_list.InsertString(0, "Stacking");
    EXPECT_EQ(Checks(), (std::vector<int>{BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
    EXPECT_EQ(m_list.GetItemData(2), 77u);
    // Through the window message as well as the class.
    EXPECT_EQ(m_list.SendMessage(LB_GETITEMDATA, 2), 77);
    m_list.DeleteString(0);
    EXPECT_EQ(m_list.GetCheck(1), BST_CHECKED);
    // Index 9 is past the last of the three entries. The answer is -1, which is no check state and
    // so cannot be mistaken for BST_UNCHECKED.
    EXPECT_EQ(m_list.GetCheck(9), -1);
    // 7 is above the highest state, so the entry ends up with that highest state,
    // BST_INDETERMINATE, instead of keeping a value outside the range.
    m_list.SetCheck(0, 7);
    EXPECT_EQ(m_list.GetCheck(0), BST_INDETERMINATE);
    m_list.ResetContent();
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(CheckListBoxTest, ClickOnTheBoxChangesTheCheckAndTellsTheParent)
{
    QWidget* rows = Client(m_list.GetSafeHwnd());
    CRect row;
    m_list.GetItemRect(1, &row);
    // CheckBoxRect takes the row's rectangle and returns the box in the same coordinates, so the
    // centre can be clicked without knowing the size of the box.
    CRect box = m_list.CheckBoxRect(row);
    Click(rows, Center(box));
    EXPECT_EQ(Checks(), (std::vector<int>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
    // The order counts: the parent hears of the changed check before it hears of the changed
    // selection.
    EXPECT_EQ(Changes(), (std::vector<UINT>{CLBN_CHKCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(m_list.GetCurSel(), 1);

    // On the text the click only selects; a disabled entry keeps its check.
    Notices().clear();
    // Ten pixels in from the right edge is far from the box, which stands in front of the text.
    Click(rows, QPoint(row.right - 10, RowCenter(m_list, 2).y()));
    EXPECT_EQ(m_list.GetCheck(2), BST_UNCHECKED);
    m_list.Enable(0, FALSE);
    m_list.GetItemRect(0, &row);
    Click(rows, Center(m_list.CheckBoxRect(row)));
    EXPECT_EQ(m_list.GetCheck(0), BST_UNCHECKED);
    // One LBN_SELCHANGE per click: the disabled entry can still be selected, but its box neither
    // changes nor reports a change.
    EXPECT_EQ(Changes(), (std::vector<UINT>{LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(CheckListBoxTest, CheckStyleDecidesWhatTheUserCanChange)
{
    struct Case {
        UINT style;
        std::vector<int> afterClicks;   // the entry's check after one, two and three clicks
    };
    // BS_AUTO3STATE walks through all three states and is back at unchecked after the third press.
    // BS_CHECKBOX never changes by itself; the control just notifies and leaves the new state to
    // the parent.
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
    };
    for (const Case& c : cases) {
        m_list.SetCheckStyle(c.style);
        // Each style starts from unchecked, and the notices are cleared after this call so that
        // only the key presses are counted.
        m_list.SetCheck(0, BST_UNCHECKED);
        Notices().clear();
        std::vector<int> seen;
        m_list.SetFocus();
        // Selecting from code sends no LBN_SELCHANGE, so three presses leave exactly three
        // notices.
        for (int i = 0; i < 3; ++i) {
            // The space bar acts on the entry with the caret as a click on its box does.
            m_list.SetCurSel(0);
            Key(Client(m_list.GetSafeHwnd()), Qt::Key_Space, QStringLiteral(" "));
            seen.push_back(m_list.GetCheck(0));
        }
        EXPECT_EQ(seen, c.afterClicks) << c.style;
        // The parent hears of every click, also when the style leaves the change to it.
        EXPECT_EQ(Changes(), (std::vector<UINT>(3, CLBN_CHKCHANGE))) << c.style;
    }
}

// Records what the drag handlers are called with.
class CRecordingDragList : public CDragListBox {
public:
    BOOL BeginDrag(CPoint pt) override
    {
        // Logged before allowDrag is looked at, so a refused start appears in calls too. When it
        // is refused, the base class is not called at all.
        calls.push_back("begin " + std::to_string(ItemFromPt(pt)));
        return allowDrag && CDragListBox::BeginDrag(pt);
    }
    void CancelDrag(CPoint pt) override
    {
        calls.push_back("cancel");
        CDragListBox::CancelDrag(pt);
    }
    void Dropped(int nSrcIndex, CPoint pt) override
    {
        // Notes the source and the target row as they are before the base class moves the entry.
        calls.push_back("dropped " + std::to_string(nSrcIndex) + " at " + std::to_string(ItemFromPt(pt)));
        CDragListBox::Dropped(nSrcIndex, pt);
    }
    std::vector<std::string> calls;
    bool allowDrag = true;
};

class DragListBoxTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, CRect(30, 5, 230, 205), Parent(), 612));
        // A gets 10, B gets 11 and so on up to 14 for E, so Data() shows whether the item data
        // moved together with the text.
        int data = 10;
        for (const char* text : {"A", "B", "C", "D", "E"})
            m_list.SetItemData(m_list.AddString(text), static_cast<DWORD_PTR>(data++));
        testsupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        ControlTest::TearDown();
    }
    // Presses on one entry, moves in steps to the point and releases there.
    void Drag(int from, QPoint to, bool release = true)
    {
        QWidget* rows = Client(m_list.GetSafeHwnd());
        QPoint start = RowCenter(m_list, from);
        Mouse(rows, QEvent::MouseButtonPress, start);
        // Moves in quarters of the way, the last one exactly onto the target, so that the list
        // sees a pointer travelling with the button down rather than a plain click.
        for (int step = 1; step <= 4; ++step)
            Mouse(rows, QEvent::MouseMove, start + (to - start) * step / 4);
        // Without the release the drag stays open, and the caller can look at its state or cancel
        // it.
        if (release)
            Mouse(rows, QEvent::MouseButtonRelease, to);
    }
    std::vector<DWORD_PTR> Data()
    {
        std::vector<DWORD_PTR> out;
        for (int i = 0; i < m_list.GetCount(); ++i)
            out.push_back(m_list.GetItemData(i));
        return out;
    }
    CRecordingDragList m_list;
};

TEST_F(DragListBoxTest, DroppedEntryMovesBeforeTheEntryUnderThePointer)
{
    // B leaves index 1 and goes in front of D. Taking B out moves D from 3 to 2, so B ends at
    // index 2 and not at the 3 it was dropped on.
    Drag(1, RowCenter(m_list, 3));
    EXPECT_EQ(Entries(m_list), (std::vector<CString>{"A", "C", "B", "D", "E"}));
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{10, 12, 11, 13, 14}));
    EXPECT_EQ(m_list.GetCurSel(), 2);
    EXPECT_EQ(m_list.calls, (std::vector<std::string>{"begin 1", "dropped 1 at 3"}));
    EXPECT_EQ(m_list.GetDragIndex(), -1);

    // Below the last entry it goes to the end; upwards it lands before the entry pointed at.
    CRect last;
    // Eight pixels under the last row there is no entry to insert before, so the dragged one is
    // appended.
    m_list.GetItemRect(4, &last);
    Drag(0, QPoint(last.left + 20, last.bottom + 8));
    EXPECT_EQ(Entries(m_list), (std::vector<CString>{"C", "B", "D", "E", "A"}));
    // Upwards the source lies behind the target, so its removal shifts nothing and E lands at
    // index 0 itself.
    Drag(3, RowCenter(m_list, 0));
    EXPECT_EQ(Entries(m_list), (std::vector<CString>{"E", "C", "B", "D", "A"}));
}

TEST_F(DragListBoxTest, EscapeOrARefusedStartLeavesTheEntriesInPlace)
{
    // The button is still down here, so the source row and the row of the insertion mark can both
    // be read.
    Drag(0, RowCenter(m_list, 3), false);
    EXPECT_EQ(m_list.GetDragIndex(), 0);
    EXPECT_EQ(m_list.GetInsertIndex(), 3);
    m_list.SetFocus();
    Key(Client(m_list.GetSafeHwnd()), Qt::Key_Escape);
    // This release comes after Escape and must not drop anything: the calls compared below hold a
    // cancel but no dropped entry.
    Mouse(Client(m_list.GetSafeHwnd()), QEvent::MouseButtonRelease, RowCenter(m_list, 3));
    EXPECT_EQ(m_list.GetInsertIndex(), -1);

    m_list.allowDrag = false;
    Drag(4, RowCenter(m_list, 1));
    EXPECT_EQ(Entries(m_list), (std::vector<CString>{"A", "B", "C", "D", "E"}));
    // The log covers both attempts: the first drag began and was cancelled, the refused one got no
    // further than its begin.
    EXPECT_EQ(m_list.calls, (std::vector<std::string>{"begin 0", "cancel", "begin 4"}));
    // A click without moving is no drag.
    m_list.calls.clear();
    Click(Client(m_list.GetSafeHwnd()), RowCenter(m_list, 2));
    EXPECT_TRUE(m_list.calls.empty());
    EXPECT_EQ(m_list.GetCurSel(), 2);
}

// A dialog with one control of each kind, filled as a program would fill it.
class CFixtureDialog : public CDialog {
public:
    enum { IDD = IDD_EVERY_CONTROL };
    CFixtureDialog() : CDialog(IDD) {}

    CCheckListBox m_ctlChecks;
    CDragListBox m_ctlOrder;
    CBitmapButton m_btnRaise;
    COleDateTime m_date{2026, 3, 14, 0, 0, 0};
    CString m_strFixture = "Gondola 4 ft";

protected:
    // Runs when the dialog opens and again when OK is accepted. The first pass attaches the two
    // list members to their windows and fills the edit and date controls; the pass on OK copies
    // text and date back into the members.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_EVERY_CHECKLIST, m_ctlChecks);
        DDX_Control(pDX, IDC_EVERY_DRAGLIST, m_ctlOrder);
        DDX_Text(pDX, IDC_EVERY_EDIT, m_strFixture);
        DDX_DateTimeCtrl(pDX, IDC_EVERY_DATE, m_date);
    }
    BOOL OnInitDialog() override
    {
        // Has to come first: it triggers the data exchange that attaches m_ctlChecks and
        // m_ctlOrder, and the AddString calls below need their windows.
        CDialog::OnInitDialog();
        // Attaches the button and derives the bitmap names from its caption by adding U, D, F and
        // X for up, down, focused and disabled.
        m_btnRaise.AutoLoad(IDC_EVERY_BITMAP, this);
        SetDlgItemText(IDC_EVERY_NOTE, "Shelves notched every 25 mm.");
        CheckDlgButton(IDC_EVERY_CHECK, BST_CHECKED);
        CheckRadioButton(IDC_EVERY_RADIO1, IDC_EVERY_RADIO2, IDC_EVERY_RADIO2);
        SendDlgItemMessage(IDC_EVERY_COMBO, CB_SETCURSEL, 1);
        for (const char* text : {"Top shelf", "Middle", "Base deck"})
            SendDlgItemMessage(IDC_EVERY_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendDlgItemMessage(IDC_EVERY_LIST, LB_SETCURSEL, 0);
        for (const char* text : {"Facings", "Capping", "Nesting"})
            m_ctlChecks.AddString(text);
        m_ctlChecks.SetCheck(0, BST_CHECKED);
        m_ctlChecks.SetCheck(2, BST_INDETERMINATE);
        for (const char* text : {"Bay 1", "Bay 2", "Bay 3"})
            m_ctlOrder.AddString(text);
        // From here on the controls are attached by hand instead of through DDX_Control. Each
        // SubclassDlgItem must precede the first call on its member, which has no window until
        // then.
        m_tree.SubclassDlgItem(IDC_EVERY_TREE, this);
        HTREEITEM store = m_tree.InsertItem("Store 12");
        m_tree.InsertItem("Aisle 1", store);
        m_tree.InsertItem("Aisle 2", store);
        // Expanded after its children are in, because an item without children has nothing to
        // open.
        m_tree.Expand(store, TVE_EXPAND);
        m_report.SubclassDlgItem(IDC_EVERY_REPORT, this);
        m_report.InsertColumn(0, "Product", LVCFMT_LEFT, 110);
        m_report.InsertColumn(1, "Facings", LVCFMT_RIGHT, 60);
        m_report.InsertItem(0, "Cereal 500 g");
        m_report.SetItemText(0, 1, "4");
        m_report.InsertItem(1, "Oats 1 kg");
        m_report.SetItemText(1, 1, "2");
        m_tabs.SubclassDlgItem(IDC_EVERY_TABS, this);
        m_tabs.InsertItem(0, "Front");
        m_tabs.InsertItem(1, "Side");
        m_tabs.InsertItem(2, "Top");
        m_spin.SubclassDlgItem(IDC_EVERY_SPIN, this);
        // Range before position, here and for the controls below, since a position is limited by
        // the range in force when it is set.
        m_spin.SetRange(0, 20);
        m_spin.SetPos(6);
        m_progress.SubclassDlgItem(IDC_EVERY_PROGRESS, this);
        m_progress.SetRange(0, 100);
        m_progress.SetPos(40);
        m_slider.SubclassDlgItem(IDC_EVERY_SLIDER, this);
        m_slider.SetRange(0, 10);
        m_slider.SetPos(3);
        m_scroll.SubclassDlgItem(IDC_EVERY_SCROLL, this);
        m_scroll.SetScrollRange(0, 50);
        m_scroll.SetScrollPos(20);
        // TRUE leaves it to the dialog to give the focus to its first control.
        return TRUE;
    }

private:
    CTreeCtrl m_tree;
    CListCtrl m_report;
    CTabCtrl m_tabs;
    CSpinButtonCtrl m_spin;
    CProgressCtrl m_progress;
    CSliderCtrl m_slider;
    CScrollBar m_scroll;
};

// Whether a part of a picture holds more than one colour (something is drawn there).
bool ControlHasDrawing(const QImage& image, const QRect& part)
{
    // Clipped first, because reading a pixel outside the image is invalid. A part that lies wholly
    // outside counts as not drawn.
    QRect r = part.intersected(image.rect());
    if (r.isEmpty())
        return false;
    QRgb first = image.pixel(r.topLeft());
    // The loops include bottom() and right(), which in a QRect are the last row and column inside.
    // One pixel that differs from the top-left one settles the answer.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

using ListAndButtonControlsTest = ControlTest;

TEST_F(ListAndButtonControlsTest, ScreenshotShowsOneControlOfEachKindLaidOutFromItsTemplate)
{
    CFixtureDialog dialog;
    QImage shot;
    CRect bitmapButton;
    DialogScript script;
    // Registered before DoModal, which does not return until the dialog closes. The function runs
    // while the dialog is open and ends it through IDOK.
    script.OnDialog(IDD_EVERY_CONTROL, [&](CDialog& dlg) {
        testsupport::ProcessPendingEvents();
        // Written as a PNG file in the test's temporary folder and read back with the image library.
        QString file = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("every-control.png"));
        ASSERT_TRUE(AfxGetWidget(dlg.GetSafeHwnd())->grab().save(file, "PNG"));
        shot = QImage(file);
        ::GetWindowRect(::GetDlgItem(dlg.GetSafeHwnd(), IDC_EVERY_BITMAP), &bitmapButton);
        // GetWindowRect answers in screen coordinates; the picture starts at the dialog's own
        // corner.
        dlg.ScreenToClient(&bitmapButton);
        // The user picks another date before OK.
        SYSTEMTIME st{};
        st.wYear = 2026;
        st.wMonth = 7;
        st.wDay = 1;
        // This changes the control alone. m_date follows when OK runs the data exchange, which is
        // what the comparison after DoModal proves.
        dlg.SendDlgItemMessage(IDC_EVERY_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
        ClickButton(dlg, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(dialog.m_date, COleDateTime(2026, 7, 1, 0, 0, 0));

    // Every control sits where its template puts it, in dialog units of the dialog's font.
    CFixtureDialog probe;
    // The modal dialog's window is gone by now, so a second one from the same template supplies
    // the positions, while the pixels still come from the first one's picture.
    ASSERT_TRUE(probe.Create(IDD_EVERY_CONTROL));
    CRect whole(0, 0, 330, 250);
    probe.MapDialogRect(&whole);
    EXPECT_EQ(shot.size(), QSize(whole.Width(), whole.Height()));
    struct Placed {
        int id;
        CRect units;
    };
    // The units are edges, not sizes: the edit control's {40, 7, 130, 21} is 90 wide and 14 high.
    const Placed placed[] = {
        {IDC_EVERY_EDIT, {40, 7, 130, 21}},        {IDC_EVERY_NOTE, {7, 25, 130, 53}},
        {IDC_EVERY_CHECK, {14, 68, 64, 78}},       {IDC_EVERY_RADIO2, {70, 82, 120, 92}},
        {IDC_EVERY_LIST, {7, 126, 67, 172}},       {IDC_EVERY_CHECKLIST, {70, 126, 130, 172}},
        {IDC_EVERY_DRAGLIST, {7, 176, 67, 222}},   {IDC_EVERY_TREE, {70, 176, 130, 222}},
        {IDC_EVERY_REPORT, {138, 7, 323, 67}},     {IDC_EVERY_TABS, {138, 72, 323, 102}},
        {IDC_EVERY_PROGRESS, {138, 130, 323, 142}}, {IDC_EVERY_SLIDER, {138, 148, 323, 168}},
        {IDC_EVERY_SCROLL, {138, 174, 323, 184}},  {IDC_EVERY_DATE, {196, 108, 323, 122}},
        {IDOK, {216, 230, 266, 244}},
    };
    for (const Placed& p : placed) {
        // MapDialogRect converts in place, so it works on a copy of the constant table entry.
        CRect expected = p.units;
        probe.MapDialogRect(&expected);
        CRect actual;
        ::GetWindowRect(::GetDlgItem(probe.GetSafeHwnd(), p.id), &actual);
        probe.ScreenToClient(&actual);
        EXPECT_EQ(actual, expected) << p.id;
        EXPECT_TRUE(ControlHasDrawing(shot, QRect(actual.left, actual.top, actual.Width(), actual.Height()))) << p.id;
    }
    probe.DestroyWindow();

    // The bitmap button took its bitmap's size and shows its up picture (the blue arrow).
    EXPECT_EQ(bitmapButton.Size(), CSize(32, 24));
    QPoint arrow(bitmapButton.left + 16, bitmapButton.top + 10);
    EXPECT_EQ(QColor(shot.pixel(arrow)), QColor(0, 0, 160));
    // The check list box draws a box in front of each entry, ticked for the first.
    CRect checks(70, 126, 130, 172);
    // The conversion depends on the font of an existing dialog window, and probe has been
    // destroyed, so another dialog is created just for this one rectangle.
    CDialog units(IDD_EVERY_CONTROL);
    ASSERT_TRUE(units.Create(IDD_EVERY_CONTROL));
    units.MapDialogRect(&checks);
    units.DestroyWindow();
    // Starts two pixels inside the control's corner, so that a thin edge line does not pass for a
    // check box.
    EXPECT_TRUE(ControlHasDrawing(shot, QRect(checks.left + 2, checks.top + 2, 14, 14)));
}

TEST_F(ListAndButtonControlsTest, BitmapButtonShowsItsDisabledAndPressedPictures)
{
    // A plain CDialog, because CFixtureDialog attaches its own m_btnRaise to this button in
    // OnInitDialog.
    CDialog dialog(IDD_EVERY_CONTROL);
    ASSERT_TRUE(dialog.Create(IDD_EVERY_CONTROL));
    CBitmapButton button;
    ASSERT_TRUE(button.AutoLoad(IDC_EVERY_BITMAP, &dialog));
    // Three of the four pictures exist: the focused one is missing and the up one serves.
    EXPECT_TRUE(button.m_bitmapSel.GetSafeHandle());
    EXPECT_FALSE(button.m_bitmapFocus.GetSafeHandle());
    EXPECT_TRUE(button.m_bitmapDisabled.GetSafeHandle());
    // Naming a picture that does not exist makes the call fail, while a null name, as in the next
    // call, means that none is wanted.
    EXPECT_FALSE(button.LoadBitmaps("RAISEU", "RAISED", "RAISEF"));
    // RAISEX is named again because the disabled button grabbed below has to show it.
    EXPECT_TRUE(button.LoadBitmaps("RAISEU", "RAISED", nullptr, "RAISEX"));
    dialog.ShowWindow(SW_SHOW);
    button.EnableWindow(FALSE);
    testsupport::ProcessPendingEvents();
    QImage disabled = AfxGetWidget(button.GetSafeHwnd())->grab().toImage();
    EXPECT_EQ(QColor(disabled.pixel(16, 10)), QColor(150, 150, 150));
    CBitmapButton missing;
    // AutoLoad fails here since no up picture can be loaded for this button; a missing focused
    // picture alone did not make it fail above.
    EXPECT_FALSE(missing.AutoLoad(IDC_EVERY_PUSH, &dialog));
    dialog.DestroyWindow();
}

}  // namespace
