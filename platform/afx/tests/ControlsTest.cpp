/*
 * Drives buttons, edits, combo boxes, list boxes and a static through live windows, and checks
 * both the control's own state and what its parent was told. The ControlsTest fixture gives each
 * test a fresh CRecordingParent, on which the test creates its controls under chosen ids. Tests
 * act through the control's methods, through messages, or through helpers such as TypeText and
 * ChooseEntry that stand for the user. Notifications pass through the parent's OnCmdMsg into
 * m_notes unless the control's class takes them by reflection. That list grows until a test clears
 * it, so loops use a new id per case or empty it between cases.
 */
#include "afxwin.h"
#include "resources/dialogs.h"
#include "window/WindowRecord.h"

#include "DialogHooks.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testsupport::ChooseEntry;
using testsupport::ClickButton;
using testsupport::TypeText;

namespace {

// A parent that records the notifications and owner-draw requests of its controls.
class CRecordingParent : public CWnd {
public:
    struct Note {
        int id;
        int code;
    };
    std::vector<Note> m_notes;
    std::vector<UINT> m_drawn;       // item ids drawn by WM_DRAWITEM (not reflected)
    // Item data of the removed entries, in the order the requests arrived.
    std::vector<ULONG_PTR> m_deleted;

    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                        nullptr);
    }
    bool Saw(int id, int code) const
    {
        for (const Note& n : m_notes)
            if (n.id == id && n.code == code)
                return true;
        return false;
    }
    int Count(int id, int code) const
    {
        int n = 0;
        for (const Note& note : m_notes)
            n += note.id == id && note.code == code;
        return n;
    }

    // Control notifications that reach the parent's own handlers (not those reflected).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // A non-null pHandlerInfo only asks whether a handler exists, and CN_UPDATE_COMMAND_UI
        // only refreshes command state; neither is a notification. WM_NOTIFY codes arrive with the
        // message number in the high word, so a zero high word leaves the plain WM_COMMAND codes
        // such as BN_CLICKED.
        if (!pHandlerInfo && nCode != static_cast<int>(CN_UPDATE_COMMAND_UI) && HIWORD(nCode) == 0)
            m_notes.push_back({static_cast<int>(nID), nCode});
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS)
    {
        // Control 77 is answered here by the parent. Other ids go to the base class, which
        // reflects the request to the control's own MeasureItem; without that call CDrawnList
        // would not be asked for its height.
        if (nIDCtl == 77)
            lpMIS->itemHeight = 30;
        else
            CWnd::OnMeasureItem(nIDCtl, lpMIS);
    }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
    {
        if (nIDCtl == 77)
            m_drawn.push_back(lpDIS->itemID);
        else
            CWnd::OnDrawItem(nIDCtl, lpDIS);
    }
    afx_msg void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDIS)
    {
        // The item data is noted for any control id before the base class passes the request on.
        m_deleted.push_back(lpDIS->itemData);
        CWnd::OnDeleteItem(nIDCtl, lpDIS);
    }
    DECLARE_MESSAGE_MAP()
};

// The handlers are not virtual in CWnd, so these entries are what connects them to their messages.
BEGIN_MESSAGE_MAP(CRecordingParent, CWnd)
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
    ON_WM_DELETEITEM()
END_MESSAGE_MAP()

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        ASSERT_TRUE(m_parent.Make());
    }
    void TearDown() override
    {
        // Destroyed explicitly, while m_parent is still a complete CRecordingParent whose
        // overrides can run.
        m_parent.DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // Takes a size where CRect takes the far corner: Box(5, 25, 80, 20) is the rectangle 5, 25,
    // 85, 45.
    CRect Box(int x, int y, int cx, int cy) { return CRect(x, y, x + cx, y + cy); }
    CRecordingParent m_parent;
};

TEST_F(ControlsTest, ButtonsChangeStateAsTheirStyleSays)
{
    // Only the AUTO styles change their own state on a click. The three-state box cycles through
    // checked, indeterminate and unchecked, and a radio button that is already checked stays so.
    struct Case {
        DWORD style;
        std::vector<int> afterClicks;   // check state after each of three clicks
    } cases[] = {
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_RADIOBUTTON, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
        {BS_AUTORADIOBUTTON, {BST_CHECKED, BST_CHECKED, BST_CHECKED}},
        {BS_PUSHBUTTON, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
    };
    // Raised before use, so the buttons get 101, 102 and so on. The notes are not cleared between
    // cases, and a shared id would make Count include the clicks of earlier styles.
    int id = 100;
    for (const Case& c : cases) {
        CButton button;
        ASSERT_TRUE(button.Create("Button", c.style | WS_CHILD | WS_VISIBLE, Box(5, 5, 80, 20), &m_parent, ++id));
        std::vector<int> states;
        for (int i = 0; i < 3; ++i) {
            button.Click();
            states.push_back(button.GetCheck());
        }
        EXPECT_EQ(states, c.afterClicks) << c.style;
        // The click is reported whether or not the style changes the check state.
        EXPECT_EQ(m_parent.Count(id, BN_CLICKED), 3) << c.style;
        button.DestroyWindow();
    }
}

TEST_F(ControlsTest, AutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly)
{
    CButton one, two, three, other;
    // WS_GROUP opens a group that runs, in creation order, up to the next control with that style.
    // One, two and three therefore form one group and other starts the second, so the order of
    // these four calls matters.
    ASSERT_TRUE(one.Create("One", BS_AUTORADIOBUTTON | WS_GROUP | WS_CHILD, Box(5, 5, 80, 20), &m_parent, 11));
    ASSERT_TRUE(two.Create("Two", BS_AUTORADIOBUTTON | WS_CHILD, Box(5, 25, 80, 20), &m_parent, 12));
    ASSERT_TRUE(three.Create("Three", BS_AUTORADIOBUTTON | WS_CHILD, Box(5, 45, 80, 20), &m_parent, 13));
    ASSERT_TRUE(other.Create("Other", BS_AUTORADIOBUTTON | WS_GROUP | WS_CHILD, Box(5, 65, 80, 20), &m_parent, 14));
    other.SetCheck(BST_CHECKED);
    // Clicked first so that the click on three has a checked button to clear.
    one.Click();
    three.Click();
    EXPECT_EQ(one.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(two.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(three.GetCheck(), BST_CHECKED);
    EXPECT_EQ(other.GetCheck(), BST_CHECKED);
    // Looks through the ids 11 to 13, so the group's ids have to be consecutive.
    EXPECT_EQ(m_parent.GetCheckedRadioButton(11, 13), 13);
}

// Handles its own click and draws itself, which lets a test tell reflected messages from those
// left to the parent.
class CReflectingButton : public CButton {
public:
    int m_nClicks = 0;
    std::vector<UINT> m_drawn;

protected:
    afx_msg void OnClicked() { ++m_nClicks; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        m_drawn.push_back(lpDIS->itemState);
        // Draw something the test can see.
        CDC* pDC = CDC::FromHandle(lpDIS->hDC);
        pDC->FillSolidRect(&lpDIS->rcItem, RGB(0, 128, 0));
    }
    DECLARE_MESSAGE_MAP()
};

// With ON_CONTROL_REFLECT and a void handler the notification counts as handled and ends at the
// control.
BEGIN_MESSAGE_MAP(CReflectingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

TEST_F(ControlsTest, ReflectedClickReachesTheButtonAndOwnerDrawingItsDrawItem)
{
    CReflectingButton button;
    ASSERT_TRUE(button.Create("", BS_OWNERDRAW | WS_CHILD | WS_VISIBLE, Box(10, 10, 40, 30), &m_parent, 21));
    button.Click();
    EXPECT_EQ(button.m_nClicks, 1);
    // The reflected notification is the control's; the parent does not see it.
    EXPECT_FALSE(m_parent.Saw(21, BN_CLICKED));

    QWidget* widget = AfxGetWidget(button.GetSafeHwnd());
    // Grabbing the widget paints it synchronously, so by the next line DrawItem must have run at
    // least once.
    QImage shot = widget->grab().toImage();
    ASSERT_FALSE(button.m_drawn.empty());
    // The pixel at 20, 15 is the middle of the 40 by 30 button, away from its edges.
    EXPECT_EQ(QColor(shot.pixel(20, 15)), QColor(0, 128, 0));
}

TEST_F(ControlsTest, EditKeepsLimitSelectionModifyFlagAndReadOnlyState)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, Box(5, 5, 150, 22), &m_parent, 31));
    // Text set by the program raises EN_CHANGE but leaves the modify flag clear; only the user's
    // typing, further down, sets it.
    edit.SetWindowText("Planogram");
    EXPECT_FALSE(edit.GetModify());
    EXPECT_TRUE(m_parent.Saw(31, EN_CHANGE));

    // Positions 0 to 4 cover "Plan", so replacing them with "Store" leaves "Store" followed by
    // "ogram".
    edit.SetSel(0, 4);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    edit.ReplaceSel("Store");
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "Storeogram");

    // The text in place is already ten characters long, and setting the limit does not shorten it.
    // The result below has nothing left of it, so the test relies on TypeText replacing the
    // content. Six characters of "Shelf-edge" fit, and the next one raises EN_MAXTEXT.
    edit.LimitText(6);
    EXPECT_EQ(edit.GetLimitText(), 6u);
    TypeText(m_parent, 31, "Shelf-edge");
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "Shelf-");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(m_parent.Saw(31, EN_MAXTEXT));

    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    TypeText(m_parent, 31, "x");
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "Shelf-");
}

TEST_F(ControlsTest, BothKindsOfEditKeepTheirLimitForTypedAndPastedText)
{
    // Exactly one of typed and pasted is set; the null one selects the branch in the loop.
    struct Case {
        const char* kind;
        DWORD style;
        const char* typed;
        const char* pasted;
        const char* kept;
    } cases[] = {
        {"single-line, typed", ES_AUTOHSCROLL, "Shelf-edge", nullptr, "Shelf-"},
        {"multi-line, typed", ES_MULTILINE | ES_AUTOVSCROLL, "Shelf-edge", nullptr, "Shelf-"},
        {"single-line, pasted", ES_AUTOHSCROLL, nullptr, "Shelf-edge", "Shelf-"},
        {"multi-line, pasted", ES_MULTILINE | ES_AUTOVSCROLL, nullptr, "Shelf-edge", "Shelf-"},
        // A line break counts two characters: the second line's first letter no longer fits.
        {"multi-line, pasted lines", ES_MULTILINE | ES_AUTOVSCROLL, nullptr, "Shel\r\nf-edge", "Shel\r\n"},
    };
    // The first edit gets 61. A new id per case keeps an EN_MAXTEXT from an earlier edit from
    // satisfying the check for a later one.
    int id = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_WANTRETURN | c.style, Box(5, 5, 150, 60), &m_parent, ++id));
        edit.LimitText(6);
        if (c.typed) {
            TypeText(m_parent, id, c.typed);
        } else {
            // The clipboard is shared by the whole application, so it is filled right before it is
            // pasted.
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            edit.SetFocus();
            edit.Paste();
        }
        CString text;
        edit.GetWindowText(text);
        EXPECT_STREQ(text, c.kept);
        EXPECT_TRUE(m_parent.Saw(id, EN_MAXTEXT));

        // Text the program sets is not cut; the user still cannot make it longer.
        edit.SetWindowText("Planogram");
        // Puts the caret behind the ninth and last character with nothing selected, so the paste
        // can only add. The text is already over the limit of six, so the "s" is refused.
        edit.SetSel(9, 9);
        QGuiApplication::clipboard()->setText(QStringLiteral("s"));
        edit.Paste();
        edit.GetWindowText(text);
        EXPECT_STREQ(text, "Planogram");
    }
}

TEST_F(ControlsTest, EditStylesFilterWhatIsTyped)
{
    // The filters drop or convert characters as they come in: "12ab3" loses its letters and
    // becomes "123". ES_PASSWORD changes only what is displayed, so the window text is still the
    // one typed.
    struct Case {
        DWORD style;
        const char* typed;
        const char* kept;
    } cases[] = {
        {ES_NUMBER, "12ab3", "123"},
        {ES_UPPERCASE, "bay 4", "BAY 4"},
        {ES_LOWERCASE, "Bay 4", "bay 4"},
        {ES_PASSWORD, "secret", "secret"},
    };
    int id = 40;
    for (const Case& c : cases) {
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | c.style, Box(5, 5, 150, 22), &m_parent, ++id));
        TypeText(m_parent, id, c.typed);
        CString text;
        edit.GetWindowText(text);
        EXPECT_STREQ(text, c.kept) << c.style;
        edit.DestroyWindow();
    }
}

TEST_F(ControlsTest, MultiLineEditCountsItsLines)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, Box(5, 5, 200, 80),
                            &m_parent, 51));
    edit.SetWindowText("First line\r\nSecond\r\nThird one");
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(edit.LineIndex(1), 12);
    // LineLength takes a character index, not a line number; 12 lies in "Second", which has six
    // characters.
    EXPECT_EQ(edit.LineLength(12), 6);
    char buffer[32] = {};
    // GetLine does not promise a terminating zero, so the string is built from the returned
    // length.
    int n = edit.GetLine(2, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)), "Third one");
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "First line\r\nSecond\r\nThird one");
}

// Counts its own changes by reflection and still lets the parent have them.
class CCountingEdit : public CEdit {
public:
    int m_nChanges = 0;

protected:
    afx_msg BOOL OnChange()
    {
        ++m_nChanges;
        return FALSE;   // the parent sees it too
    }
    DECLARE_MESSAGE_MAP()
};

// The EX form uses the handler's result: FALSE sends the notification on to the parent, TRUE would
// stop it here.
BEGIN_MESSAGE_MAP(CCountingEdit, CEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

TEST_F(ControlsTest, SubclassedEditGetsItsReflectedNotificationsAndThenTheParent)
{
    // For a child window the menu parameter carries the control id, here 61. The window is made
    // without a CWnd object, and SubclassDlgItem then finds it by that id and attaches one.
    HWND hEdit = ::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, m_parent.GetSafeHwnd(),
                                  reinterpret_cast<HMENU>(61), nullptr, nullptr);
    ASSERT_NE(hEdit, nullptr);
    CCountingEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(61, &m_parent));
    TypeText(m_parent, 61, "ab");
    // Typing "ab" into the empty edit changes it once per character, so both the control and its
    // parent count two.
    EXPECT_EQ(edit.m_nChanges, 2);
    EXPECT_EQ(m_parent.Count(61, EN_CHANGE), 2);
    // Driving the control through its class or its messages gives the same result.
    edit.SetSel(0, -1);
    // The selection from 0 to -1 covers the whole text, "ab". EM_GETSEL returns the start in the
    // low word and the end in the high word, hence 0 and 2.
    EXPECT_EQ(::SendMessage(hEdit, EM_GETSEL, 0, 0), MAKELONG(0, 2));
}

TEST_F(ControlsTest, ComboBoxSortsFindsAndSelectsEntries)
{
    CComboBox combo;
    // With CBS_SORT the entries end up as end cap, Freezer, Gondola, Pallet, at 0 to 3. The
    // indexes below count in that order, not in the order of adding.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, Box(5, 5, 150, 120),
                             &m_parent, 71));
    // AddString returns the sorted position, so the data lands on the entry just added. The
    // pointers stay valid because string literals live as long as the program.
    for (const char* name : {"Gondola", "end cap", "Pallet", "Freezer"})
        combo.SetItemData(combo.AddString(name), reinterpret_cast<DWORD_PTR>(name));
    CString first;
    combo.GetLBText(0, first);
    EXPECT_STREQ(first, "end cap");   // sorted without regard to case
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // FindString matches a beginning, and -1 starts the search at the first entry. FindStringExact
    // needs the whole text, so "Pal" finds nothing below. Neither regards case.
    EXPECT_EQ(combo.FindString(-1, "g"), 2);
    EXPECT_EQ(combo.FindString(2, "G"), 2);   // searched round from after the start
    EXPECT_EQ(combo.FindStringExact(-1, "pallet"), 3);
    EXPECT_EQ(combo.FindStringExact(-1, "Pal"), CB_ERR);
    EXPECT_EQ(combo.SelectString(-1, "fr"), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(combo.GetItemData(1)), "Freezer");
    CString shown;
    combo.GetWindowText(shown);
    EXPECT_STREQ(shown, "Freezer");
    // The program's selections are not notified; the user's are.
    EXPECT_FALSE(m_parent.Saw(71, CBN_SELCHANGE));
    ChooseEntry(m_parent, 71, 3);
    EXPECT_TRUE(m_parent.Saw(71, CBN_SELCHANGE));
    EXPECT_EQ(combo.GetCurSel(), 3);
    // DeleteString returns how many entries are left. The selection stays on Pallet, whose index
    // drops from 3 to 2 because the entry removed was in front of it.
    EXPECT_EQ(combo.DeleteString(0), 3);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.InsertString(0, "Wall bay"), 0);   // inserted where asked, even sorted
    // Unlike a selection made by the program, opening and closing the list from code is notified,
    // as the two checks below show.
    combo.ShowDropDown(TRUE);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_TRUE(m_parent.Saw(71, CBN_DROPDOWN));
    EXPECT_TRUE(m_parent.Saw(71, CBN_CLOSEUP));
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ControlsTest, ADropDownBoxMovedToTheHeightOfItsListStaysOneLineAndShowsItsChoice)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, Box(5, 5, 110, 30), &m_parent, 72));
    for (const char* name : {"Fixture", "Sub-Fixture", "Product"})
        combo.AddString(name);
    combo.SetCurSel(2);
    CRect box;
    combo.GetWindowRect(&box);
    // Height of the closed box, kept for comparison. The bound of 40 makes sure that it cannot be
    // mistaken for the list height of 140 set below.
    const int line = box.Height();
    ASSERT_LT(line, 40);
    // As a tool bar places its box: the height given is that of the open list.
    combo.MoveWindow(10, 4, 120, 140);
    combo.GetWindowRect(&box);
    EXPECT_EQ(box.Width(), 120);
    EXPECT_EQ(box.Height(), line);
    CRect dropped;
    combo.GetDroppedControlRect(&dropped);
    // The height passed to MoveWindow is reported here, for the opened control, while the window
    // itself stays one line high.
    EXPECT_EQ(dropped.Height(), 140);
    // The choice is drawn in the box: dark text pixels in its left part.
    QImage shot = AfxGetWidget(combo.GetSafeHwnd())->grab().toImage();
    // Only the left half is scanned, which keeps the arrow at the right end out of the count.
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width() / 2; ++x)
            if (QColor(shot.pixel(x, y)).lightness() < 100)
                ++dark;
    EXPECT_GT(dark, 20) << "the text of Product";
    // A move alone keeps the list's height.
    combo.SetWindowPos(nullptr, 20, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    combo.GetDroppedControlRect(&dropped);
    EXPECT_EQ(dropped.Height(), 140);
}

TEST_F(ControlsTest, EditableComboBoxesNotifyTheirEditsChanges)
{
    // The casts give both list elements the type DWORD; the loop's braced list needs a single
    // type.
    for (DWORD kind : {static_cast<DWORD>(CBS_DROPDOWN), static_cast<DWORD>(CBS_SIMPLE)}) {
        CComboBox combo;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | kind, Box(5, 5, 150, 120), &m_parent, 72));
        combo.AddString("Aisle");
        combo.AddString("Bay");
        TypeText(m_parent, 72, "Ba");
        EXPECT_TRUE(m_parent.Saw(72, CBN_EDITCHANGE)) << kind;
        CString text;
        combo.GetWindowText(text);
        EXPECT_STREQ(text, "Ba") << kind;
        // Choosing an entry puts its text in the edit part.
        ChooseEntry(m_parent, 72, 0);
        combo.GetWindowText(text);
        EXPECT_STREQ(text, "Aisle") << kind;
        EXPECT_EQ(combo.GetCurSel(), 0) << kind;
        // Both rounds use id 72, so without this the first box's CBN_EDITCHANGE would satisfy the
        // check on the second.
        m_parent.m_notes.clear();
        combo.DestroyWindow();
    }
}

TEST_F(ControlsTest, ListBoxSelectionsFollowItsStyle)
{
    CListBox single, multiple;
    ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_VSCROLL, Box(5, 5, 100, 100), &m_parent, 81));
    ASSERT_TRUE(multiple.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_EXTENDEDSEL, Box(110, 5, 100, 100), &m_parent, 82));
    for (CListBox* list : {&single, &multiple})
        for (const char* name : {"Aisle 1", "Aisle 2", "Aisle 3", "Aisle 4"})
            list->AddString(name);

    EXPECT_EQ(single.SetCurSel(2), 2);
    EXPECT_EQ(single.GetCurSel(), 2);
    EXPECT_EQ(single.SetSel(1), LB_ERR);   // no multiple selection in a single-selection list
    // Passing -1 clears the selection and returns LB_ERR even though it worked; the next line
    // checks the effect.
    EXPECT_EQ(single.SetCurSel(-1), LB_ERR);
    EXPECT_EQ(single.GetCurSel(), LB_ERR);

    // SetCurSel serves single-selection lists only, so this one refuses it and stays without a
    // selection.
    EXPECT_EQ(multiple.SetCurSel(1), LB_ERR);
    multiple.SetSel(0);
    // Adds entries 2 and 3 to the already selected entry 0, which gives the three indexes expected
    // below, in ascending order.
    multiple.SelItemRange(TRUE, 2, 3);
    EXPECT_EQ(multiple.GetSelCount(), 3);
    int selected[4] = {};
    // The 4 is the room in the array; the result is the number of indexes written.
    EXPECT_EQ(multiple.GetSelItems(4, selected), 3);
    EXPECT_EQ(std::vector<int>(selected, selected + 3), (std::vector<int>{0, 2, 3}));
    // Index -1 applies the new state to the whole list.
    multiple.SetSel(-1, FALSE);
    EXPECT_EQ(multiple.GetSelCount(), 0);
    // Nothing so far came from the user, so the parent must not have been told.
    EXPECT_FALSE(m_parent.Saw(82, LBN_SELCHANGE));

    ChooseEntry(m_parent, 81, 3);
    EXPECT_TRUE(m_parent.Saw(81, LBN_SELCHANGE));
    EXPECT_EQ(single.GetCurSel(), 3);
    CString text;
    single.GetText(3, text);
    EXPECT_STREQ(text, "Aisle 4");
    EXPECT_EQ(single.FindStringExact(-1, "aisle 2"), 1);
}

TEST_F(ControlsTest, ListBoxMovesItsSelectionOnASentNavigationKey)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | WS_VSCROLL, Box(5, 5, 120, 100), &m_parent, 84));
    for (int i = 1; i <= 20; ++i)
        list.AddString(CString("Bay ") + std::to_string(i).c_str());
    CRect item, client;
    ASSERT_NE(list.GetItemRect(0, &item), LB_ERR);
    list.GetClientRect(&client);
    // A page is one entry less than fit in the client area, and at least one. With entries 16 high
    // in a client area 100 high, six fit and the step is 5.
    const int page = std::max(1, client.Height() / item.Height() - 1);
    // Clears the notes before sending, so that a following Saw speaks of this key alone, and
    // returns the selection after it.
    const auto key = [&](UINT vk) {
        m_parent.m_notes.clear();
        list.SendMessage(WM_KEYDOWN, vk, 1);
        return list.GetCurSel();
    };
    struct Step {
        UINT key;
        int selection;
        bool told;
    };
    // The steps form one sequence: each starts from the selection the previous one left, so they
    // cannot be reordered. A key that leaves the selection where it was, such as VK_DOWN on the
    // last entry, 19, is not notified.
    const Step steps[] = {
        {VK_DOWN, 0, true},  // nothing selected: the first entry
        {VK_DOWN, 1, true},          {VK_UP, 0, true},    {VK_UP, 0, false},  // the top stops it
        {VK_NEXT, page, true},       {VK_PRIOR, 0, true}, {VK_END, 19, true}, {VK_DOWN, 19, false},
        {VK_HOME, 0, true},          {'A', 0, false},     // other keys move nothing
    };
    for (const Step& step : steps) {
        EXPECT_EQ(key(step.key), step.selection) << "key " << step.key;
        EXPECT_EQ(m_parent.Saw(84, LBN_SELCHANGE), step.told) << "key " << step.key;
    }
    // A posted key moves it when the queue is served.
    list.PostMessage(WM_KEYDOWN, VK_DOWN, 1);
    testsupport::PumpMessages();
    EXPECT_EQ(list.GetCurSel(), 1);
    // A key the user presses moves it once.
    list.SetFocus();
    // PressKey is given no window, so the list must have the focus. If the key were handled both
    // as a Qt event and as a message, the selection would go from 1 to 3 instead of 2.
    testsupport::PressKey(VK_DOWN);
    EXPECT_EQ(list.GetCurSel(), 2);

    CListBox extended;
    ASSERT_TRUE(extended.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL, Box(130, 5, 100, 100), &m_parent, 85));
    for (const char* name : {"Aisle 1", "Aisle 2", "Aisle 3"})
        extended.AddString(name);
    // Starts with three entries selected and the caret on the first, so that the key has both a
    // caret to move and a selection to collapse.
    extended.SelItemRange(TRUE, 0, 2);
    extended.SetCaretIndex(0);
    extended.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(extended.GetCaretIndex(), 1);
    EXPECT_EQ(extended.GetSelCount(), 1) << "the moved caret alone is selected";
    EXPECT_TRUE(extended.GetSel(1));
}

TEST_F(ControlsTest, ListBoxKeepsItemDataTabStopsAndExtent)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS | WS_HSCROLL, Box(5, 5, 150, 100), &m_parent, 83));
    int stops[2] = {40, 80};
    EXPECT_TRUE(list.SetTabStops(2, stops));
    int index = list.AddString("Bay\t12\t4.5 m");
    list.SetItemData(index, 0xBEEF);
    EXPECT_EQ(list.GetItemData(index), 0xBEEFu);
    list.SetHorizontalExtent(600);
    EXPECT_EQ(list.GetHorizontalExtent(), 600);
    CRect item;
    EXPECT_NE(list.GetItemRect(0, &item), LB_ERR);
    EXPECT_GT(item.Height(), 0);
    // Starts as TRUE, so that the FALSE below proves the call has written it.
    BOOL outside = TRUE;
    // One pixel below the top of entry 0 is inside it. The index comes back unsigned, hence 0u.
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, item.top + 1), outside), 0u);
    EXPECT_FALSE(outside);
    // Removing an entry with item data tells the owner.
    list.ResetContent();
    EXPECT_EQ(m_parent.m_deleted, (std::vector<ULONG_PTR>{0xBEEF}));
}

// Draws, measures and orders its entries by their item data, which the test uses as a colour. The
// requests go to the parent first and reach these overrides through its base class handlers.
class CDrawnList : public CListBox {
public:
    std::vector<UINT> m_drawn;
    int m_nCompared = 0;

    // In a list of fixed entry height this one answer holds for the whole list.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override { lpMIS->itemHeight = 24; }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        m_drawn.push_back(lpDIS->itemID);
        CDC::FromHandle(lpDIS->hDC)->FillSolidRect(&lpDIS->rcItem, static_cast<COLORREF>(lpDIS->itemData));
    }
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override
    {
        ++m_nCompared;
        // Compared rather than subtracted, since the difference of two unsigned pointer-sized
        // values need not fit an int or keep its sign.
        return lpCIS->itemData1 < lpCIS->itemData2 ? -1 : lpCIS->itemData1 > lpCIS->itemData2 ? 1 : 0;
    }
};

TEST_F(ControlsTest, OwnerDrawnListMeasuresSortsAndDrawsThroughItsOwnObject)
{
    CDrawnList list;
    // LBS_HASSTRINGS is left out on purpose: with it, AddString would read the colour values as
    // addresses of text.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, Box(5, 5, 120, 120), &m_parent, 84));
    // Without strings, the entries are their item data, ordered by CompareItem.
    list.AddString(reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(RGB(0, 0, 200))));
    list.AddString(reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(RGB(200, 0, 0))));
    EXPECT_GT(list.m_nCompared, 0);
    // RGB keeps red in the lowest byte, so RGB(200, 0, 0) is 200 while RGB(0, 0, 200) is 13107200.
    // Red therefore sorts to the front although it was added second.
    EXPECT_EQ(list.GetItemData(0), static_cast<DWORD_PTR>(RGB(200, 0, 0)));
    EXPECT_EQ(list.GetItemHeight(0), 24);

    testsupport::ProcessPendingEvents();
    QWidget* widget = AfxGetWidget(list.GetSafeHwnd());
    QImage shot = widget->grab().toImage();
    ASSERT_FALSE(list.m_drawn.empty());
    CRect second;
    list.GetItemRect(1, &second);
    // Item rectangles count from the client area, but the picture shows the whole widget with its
    // frame. This is the client area's offset in the picture.
    QPoint viewport = AfxGetClientWidget(list.GetSafeHwnd())->mapTo(widget, QPoint(0, 0));
    // Ten pixels below its top is well inside an entry 24 high.
    EXPECT_EQ(QColor(shot.pixel(viewport + QPoint(10, second.top + 10))), QColor(0, 0, 200));
}

TEST_F(ControlsTest, OwnerDrawnVariableComboAsksEachEntrysHeightFromItsParent)
{
    CComboBox combo;
    // Id 77 is the one CRecordingParent measures and draws itself, so a plain CComboBox without
    // overrides will do. CBS_HASSTRINGS makes the box keep the text, which GetLBText reads back at
    // the end.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                             Box(5, 5, 120, 150), &m_parent, 77));
    combo.AddString("Tall");
    // The 30 comes from the parent's OnMeasureItem.
    EXPECT_EQ(combo.GetItemHeight(0), 30);
    // The closed box draws its selected entry, so one is selected before the grab makes it paint.
    combo.SetCurSel(0);
    AfxGetWidget(combo.GetSafeHwnd())->grab();
    EXPECT_FALSE(m_parent.m_drawn.empty());
    CString text;
    combo.GetLBText(0, text);
    EXPECT_STREQ(text, "Tall");
}

TEST_F(ControlsTest, StaticShowsItsTextWithoutMnemonicsAndItsParentsColours)
{
    CStatic label;
    ASSERT_TRUE(label.Create("&Name && place", WS_CHILD | WS_VISIBLE | SS_LEFT, Box(5, 5, 150, 20), &m_parent, 91));
    // The cast gives null if the static is backed by another kind of widget, which the next line
    // reports before text() is used.
    auto* widget = dynamic_cast<QLabel*>(AfxGetWidget(label.GetSafeHwnd()));
    ASSERT_NE(widget, nullptr);
    // A single ampersand marks the mnemonic and is not shown, and a double one shows as one. The
    // window text read back below keeps the string as it was given.
    EXPECT_EQ(widget->text(), QStringLiteral("Name & place"));
    CString text;
    label.GetWindowText(text);
    EXPECT_STREQ(text, "&Name && place");
    EXPECT_EQ(::SendMessage(label.GetSafeHwnd(), WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace
