#include "afxdlgs.h"
#include "core/OleDateTime.h"
#include "resources/dialogs.h"
#include "window/WindowRecord.h"

#include "DialogHooks.h"
#include "QtApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::ClickButton;
using testsupport::ChooseEntry;
using testsupport::DialogScript;
using testsupport::MessageBoxScript;
using testsupport::PressKey;
using testsupport::TypeText;

namespace {

class COrderDialog : public CDialog {
public:
    enum { IDD = IDD_ORDER };
    explicit COrderDialog(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    CString m_strName = "Shelf labels";
    int m_nCount = 12;
    double m_dPrice = 2.5;
    COleDateTime m_date{2026, 3, 14, 0, 0, 0};
    int m_bUrgent = BST_UNCHECKED;
    int m_nTransport = 0;
    CString m_strStore = "Paris";
    int m_nShelf = -1;
    CString m_strNote;
    int m_nMoreResult = 0;
    std::vector<int> m_changes;   // control ids of EN_CHANGE seen by the dialog

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_ORDER_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 20);
        DDX_Text(pDX, IDC_ORDER_COUNT, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 99);
        DDX_Text(pDX, IDC_ORDER_PRICE, m_dPrice);
        DDV_MinMaxDouble(pDX, m_dPrice, 0.0, 1000.0);
        DDX_Text(pDX, IDC_ORDER_DATE, m_date);
        DDX_Check(pDX, IDC_ORDER_URGENT, m_bUrgent);
        DDX_Radio(pDX, IDC_ORDER_SEA, m_nTransport);
        DDX_CBString(pDX, IDC_ORDER_STORE, m_strStore);
        DDX_LBIndex(pDX, IDC_ORDER_SHELF, m_nShelf);
        DDX_Text(pDX, IDC_ORDER_NOTE, m_strNote);
    }

    afx_msg void OnChangeName() { m_changes.push_back(IDC_ORDER_NAME); }
    afx_msg void OnMore()
    {
        CDialog nested(IDD_NESTED, this);
        m_nMoreResult = static_cast<int>(nested.DoModal());
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COrderDialog, CDialog)
    ON_EN_CHANGE(IDC_ORDER_NAME, OnChangeName)
    ON_BN_CLICKED(IDC_ORDER_MORE, OnMore)
END_MESSAGE_MAP()

CString ItemText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

HWND Item(CWnd& dialog, int id) { return ::GetDlgItem(dialog.GetSafeHwnd(), id); }

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::QtApp(); }
    void TearDown() override { testsupport::ProcessPendingEvents(); }
};

TEST_F(DialogTest, DataExchangeFillsTheControlsAndWritesTheirValuesBack)
{
    COrderDialog dialog;
    std::vector<std::string> shown;
    DialogScript script;
    script.OnDialog(IDD_ORDER, [&](CDialog& dlg) {
        // What UpdateData(FALSE) and the initial data put in the controls.
        shown = {ItemText(dlg, IDC_ORDER_NAME).GetString(), ItemText(dlg, IDC_ORDER_COUNT).GetString(),
                 ItemText(dlg, IDC_ORDER_PRICE).GetString(), ItemText(dlg, IDC_ORDER_STORE).GetString()};
        EXPECT_EQ(dlg.SendDlgItemMessage(IDC_ORDER_STORE, CB_GETCOUNT), 3);
        EXPECT_EQ(dlg.SendDlgItemMessage(IDC_ORDER_SHELF, LB_GETCOUNT), 2);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ORDER_SEA), static_cast<UINT>(BST_CHECKED));

        TypeText(dlg, IDC_ORDER_NAME, "Price tags");
        TypeText(dlg, IDC_ORDER_COUNT, "40");
        TypeText(dlg, IDC_ORDER_PRICE, "7.25");
        TypeText(dlg, IDC_ORDER_DATE, "2026-05-02");
        ClickButton(dlg, IDC_ORDER_URGENT);
        ClickButton(dlg, IDC_ORDER_ROAD);
        ChooseEntry(dlg, IDC_ORDER_STORE, 2);
        // The list is sorted: the initial data's "Top" comes after "Bottom".
        char second[16] = {};
        dlg.SendDlgItemMessage(IDC_ORDER_SHELF, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(second));
        EXPECT_STREQ(second, "Top");
        ChooseEntry(dlg, IDC_ORDER_SHELF, 0);
        dlg.SetDlgItemText(IDC_ORDER_NOTE, "Two lines\r\nof note");
        ClickButton(dlg, IDOK);
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);

    EXPECT_EQ(shown, (std::vector<std::string>{"Shelf labels", "12", "2.5", "Paris"}));
    EXPECT_STREQ(dialog.m_strName, "Price tags");
    EXPECT_EQ(dialog.m_nCount, 40);
    EXPECT_DOUBLE_EQ(dialog.m_dPrice, 7.25);
    EXPECT_EQ(dialog.m_date, COleDateTime(2026, 5, 2, 0, 0, 0));
    EXPECT_EQ(dialog.m_bUrgent, BST_CHECKED);
    EXPECT_EQ(dialog.m_nTransport, 2);
    EXPECT_STREQ(dialog.m_strStore, "Rome");
    EXPECT_EQ(dialog.m_nShelf, 0);
    EXPECT_STREQ(dialog.m_strNote, "Two lines\r\nof note");
    // Typing changed the name (one notification per character); loading it did not count.
    EXPECT_EQ(dialog.m_changes.size(), std::string("Price tags").size());
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST_F(DialogTest, ValidationFailureShowsTheMessageAndKeepsTheDialogOpen)
{
    COrderDialog dialog;
    bool stayedOpen = false;
    bool focusOnCount = false;
    MessageBoxScript boxes;
    boxes.Expect("Please enter an integer between 1 and 99.", IDOK);
    DialogScript script;
    script.OnDialog(IDD_ORDER, [&](CDialog& dlg) {
        TypeText(dlg, IDC_ORDER_COUNT, "500");
        ClickButton(dlg, IDOK);
        stayedOpen = dlg.ContinueModal() && ::IsWindowVisible(dlg.GetSafeHwnd());
        focusOnCount = ::GetFocus() == Item(dlg, IDC_ORDER_COUNT);
        TypeText(dlg, IDC_ORDER_COUNT, "5");
        ClickButton(dlg, IDOK);
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);

    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focusOnCount);
    EXPECT_EQ(dialog.m_nCount, 5);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes.Seen()[0].buttons, static_cast<unsigned>(MB_OK));
}

TEST_F(DialogTest, EachBadValueGetsTheFrameworksOwnMessage)
{
    struct Case {
        int control;
        const char* text;
        const char* message;
    } cases[] = {
        {IDC_ORDER_COUNT, "twelve", "Please enter an integer."},
        {IDC_ORDER_COUNT, "0", "Please enter an integer between 1 and 99."},
        {IDC_ORDER_PRICE, "cheap", "Please enter a number."},
        {IDC_ORDER_PRICE, "1e9", "Please enter a number between 0 and 1000."},
        {IDC_ORDER_DATE, "soon", "Please enter a date and/or time."},
        {IDC_ORDER_NAME, "A name far longer than twenty", "Please enter no more than 20 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        COrderDialog dialog;
        MessageBoxScript boxes;
        boxes.Expect(c.message, IDOK);
        int focus = 0;
        DialogScript script;
        script.OnDialog(IDD_ORDER, [&](CDialog& dlg) {
            // Text set by the program is not held to the edit's limit; typing would be.
            dlg.SetDlgItemText(c.control, c.text);
            ClickButton(dlg, IDOK);
            focus = ::GetDlgCtrlID(::GetFocus());
            ClickButton(dlg, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(focus, c.control);
    }
}

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheDialogFont)
{
    COrderDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_ORDER));
    CRect client;
    dialog.GetClientRect(&client);
    CRect expected(0, 0, 260, 170);
    dialog.MapDialogRect(&expected);
    EXPECT_EQ(client.Width(), expected.Width());
    EXPECT_EQ(client.Height(), expected.Height());

    CRect name;
    ::GetWindowRect(Item(dialog, IDC_ORDER_NAME), &name);
    dialog.ScreenToClient(&name);
    CRect nameUnits(50, 7, 150, 21);
    dialog.MapDialogRect(&nameUnits);
    EXPECT_EQ(name, nameUnits);

    // The base units come from the font: a wider font would give wider controls.
    LONG units = GetDialogBaseUnits();
    EXPECT_GT(LOWORD(units), 3);
    EXPECT_GT(HIWORD(units), 8);

    // A drop-down list is one line high, whatever height the template gives its list.
    CRect store;
    ::GetWindowRect(Item(dialog, IDC_ORDER_STORE), &store);
    CRect storeUnits(50, 95, 150, 155);
    dialog.MapDialogRect(&storeUnits);
    EXPECT_LT(store.Height(), storeUnits.Height() / 2);

    EXPECT_EQ(dialog.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    // Tab order: the template's order of the controls that have WS_TABSTOP.
    std::vector<int> order;
    HWND h = ::GetNextDlgTabItem(dialog.GetSafeHwnd(), nullptr, FALSE);
    for (int i = 0; i < 20 && h; ++i) {
        order.push_back(::GetDlgCtrlID(h));
        h = ::GetNextDlgTabItem(dialog.GetSafeHwnd(), h, FALSE);
        if (::GetDlgCtrlID(h) == order.front())
            break;
    }
    EXPECT_EQ(order, (std::vector<int>{IDC_ORDER_NAME, IDC_ORDER_COUNT, IDC_ORDER_PRICE, IDC_ORDER_DATE,
                                       IDC_ORDER_URGENT, IDC_ORDER_SEA, IDC_ORDER_STORE, IDC_ORDER_SHELF,
                                       IDC_ORDER_NOTE, IDC_ORDER_MORE, IDOK, IDCANCEL}));
    // The arrows move inside the radio group only.
    EXPECT_EQ(::GetNextDlgGroupItem(dialog.GetSafeHwnd(), Item(dialog, IDC_ORDER_ROAD), FALSE), Item(dialog, IDC_ORDER_SEA));
    dialog.DestroyWindow();
}

class CKeysDialog : public CDialog {
public:
    CKeysDialog() : CDialog(IDD_KEYS) {}
    int m_nApplied = 0;

protected:
    afx_msg void OnApply() { ++m_nApplied; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeysDialog, CDialog)
    ON_BN_CLICKED(IDC_KEYS_APPLY, OnApply)
END_MESSAGE_MAP()

TEST_F(DialogTest, EnterPressesTheDefaultButtonEscapeCancelsAndTabMovesOn)
{
    struct Case {
        std::vector<unsigned> keys;
        INT_PTR result;
        int applied;
    } cases[] = {
        {{VK_RETURN}, IDOK, 0},
        {{VK_ESCAPE}, IDCANCEL, 0},
        // Tab twice reaches Apply; Enter there presses it, not the default button.
        {{VK_TAB, VK_TAB, VK_RETURN, VK_ESCAPE}, IDCANCEL, 1},
    };
    for (const Case& c : cases) {
        CKeysDialog dialog;
        int focusAfterTab = 0;
        DialogScript script;
        script.OnDialog(IDD_KEYS, [&](CDialog& dlg) {
            EXPECT_EQ(::GetFocus(), Item(dlg, IDC_KEYS_FIRST));
            for (unsigned key : c.keys) {
                PressKey(key);
                if (key == VK_TAB && !focusAfterTab)
                    focusAfterTab = ::GetDlgCtrlID(::GetFocus());
            }
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_nApplied, c.applied);
        if (focusAfterTab) {
            EXPECT_EQ(focusAfterTab, IDC_KEYS_SECOND);
        }
    }
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAfterAnApplicationHasComeAndGone)
{
    { CWinApp app("Oxel"); }
    CKeysDialog dialog;
    DialogScript script;
    script.OnDialog(IDD_KEYS, [&](CDialog&) { PressKey(VK_RETURN); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(DialogTest, KeyboardTypingReachesTheEditAndShiftTabGoesBack)
{
    CKeysDialog dialog;
    CString typed;
    int back = 0;
    DialogScript script;
    script.OnDialog(IDD_KEYS, [&](CDialog& dlg) {
        for (unsigned key : {unsigned('A'), unsigned('B'), unsigned('7')})
            PressKey(key, key == 'A');
        dlg.GetDlgItemText(IDC_KEYS_FIRST, typed);
        PressKey(VK_TAB);
        PressKey(VK_TAB, true);
        back = ::GetDlgCtrlID(::GetFocus());
        dlg.EndDialog(5);
    });
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_STREQ(typed, "Ab7");
    EXPECT_EQ(back, IDC_KEYS_FIRST);
}

TEST_F(DialogTest, NestedModalDialogRunsInsideTheOuterOne)
{
    COrderDialog dialog;
    int depthInside = 0;
    DialogScript script;
    script.OnDialog(IDD_ORDER, [&](CDialog& dlg) { ClickButton(dlg, IDC_ORDER_MORE); ClickButton(dlg, IDCANCEL); })
        .OnDialog(IDD_NESTED, [&](CDialog& dlg) {
            depthInside = AfxModalDialogDepth();
            // The outer dialog is disabled while the nested one runs; the nested one is not.
            EXPECT_FALSE(::IsWindowEnabled(dlg.GetParent()->GetSafeHwnd()));
            EXPECT_TRUE(AfxGetWidget(dlg.GetSafeHwnd())->isEnabled());
            ClickButton(dlg, IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_nMoreResult, IDOK);
    EXPECT_EQ(depthInside, 2);
    EXPECT_EQ(script.Seen(), (std::vector<unsigned>{IDD_ORDER, IDD_NESTED}));
}

class CEndsAtOnce : public CDialog {
public:
    CEndsAtOnce() : CDialog(IDD_NESTED) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        EndDialog(-7);
        return TRUE;
    }
};

TEST_F(DialogTest, EndDialogDuringInitialisationEndsWithItsCode)
{
    CEndsAtOnce dialog;
    EXPECT_EQ(dialog.DoModal(), -7);
}

class CSelfDeleting : public CDialog {
public:
    explicit CSelfDeleting(bool* deleted) : CDialog(IDD_KEYS), m_deleted(deleted) {}
    ~CSelfDeleting() override { *m_deleted = true; }

protected:
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    bool* m_deleted;
};

TEST_F(DialogTest, ModelessDialogDeletesItselfWhenItsWindowGoes)
{
    bool deleted = false;
    auto* dialog = new CSelfDeleting(&deleted);
    ASSERT_TRUE(dialog->Create(IDD_KEYS));
    HWND hDlg = dialog->GetSafeHwnd();
    EXPECT_FALSE(::IsWindowVisible(hDlg));   // the template has no WS_VISIBLE
    dialog->ShowWindow(SW_SHOW);
    dialog->SetDlgItemInt(IDC_KEYS_FIRST, static_cast<UINT>(-42));
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(dialog->GetDlgItemInt(IDC_KEYS_FIRST, &ok)), -42);
    EXPECT_TRUE(ok);
    dialog->GetDlgItemInt(IDC_KEYS_FIRST, &ok, FALSE);
    EXPECT_FALSE(ok);
    // Closing the window is Cancel.
    ::SendMessage(hDlg, WM_CLOSE, 0, 0);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hDlg));
}

TEST_F(DialogTest, ChildTemplateMakesAFormInsideItsParent)
{
    CKeysDialog owner;
    ASSERT_TRUE(owner.Create(IDD_KEYS));
    CWnd form;
    ASSERT_TRUE(form.CreateDlg(MAKEINTRESOURCE(IDD_CHILDFORM), &owner));
    EXPECT_TRUE(form.GetStyle() & WS_CHILD);
    EXPECT_EQ(form.GetParent(), &owner);
    EXPECT_NE(Item(form, IDC_FORM_VALUE), nullptr);
    // The form's controls take part in the owner's tab order.
    EXPECT_EQ(::GetNextDlgTabItem(owner.GetSafeHwnd(), Item(owner, IDCANCEL), FALSE), Item(owner, IDC_KEYS_FIRST));
    HWND afterCancel = ::GetNextDlgTabItem(owner.GetSafeHwnd(), Item(owner, IDC_KEYS_APPLY), FALSE);
    EXPECT_EQ(::GetDlgCtrlID(afterCancel), IDOK);
    form.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(DialogTest, CheckAndRadioFunctionsWorkOnTheButtons)
{
    COrderDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_ORDER));
    dialog.CheckRadioButton(IDC_ORDER_SEA, IDC_ORDER_ROAD, IDC_ORDER_AIR);
    EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_ORDER_SEA, IDC_ORDER_ROAD), IDC_ORDER_AIR);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ORDER_SEA), 0u);
    dialog.CheckDlgButton(IDC_ORDER_URGENT, BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ORDER_URGENT), static_cast<UINT>(BST_CHECKED));
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_nTransport, 1);
    EXPECT_EQ(dialog.m_bUrgent, BST_CHECKED);
    dialog.GotoDlgCtrl(dialog.GetDlgItem(IDC_ORDER_PRICE));
    EXPECT_EQ(::GetFocus(), Item(dialog, IDC_ORDER_PRICE));
    dialog.NextDlgCtrl();
    EXPECT_EQ(::GetFocus(), Item(dialog, IDC_ORDER_DATE));
    dialog.SetDefID(IDCANCEL);
    EXPECT_EQ(LOWORD(dialog.GetDefID()), IDCANCEL);
    EXPECT_EQ(::GetWindowLongPtr(Item(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(::GetWindowLongPtr(Item(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    dialog.DestroyWindow();
}

TEST_F(DialogTest, MessageBoxesAreRecordedWithTheirTextIconAndButtons)
{
    MessageBoxScript boxes;
    boxes.Expect("The order was sent.", IDOK).Expect("Delete", IDNO).Expect("Disk", IDRETRY);
    EXPECT_EQ(AfxMessageBox(IDS_ORDER_SENT, MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(AfxMessageBox("Delete the order?", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    CKeysDialog owner;
    ASSERT_TRUE(owner.Create(IDD_KEYS));
    EXPECT_EQ(owner.MessageBox("Disk full", "Saving", MB_RETRYCANCEL | MB_ICONSTOP | MB_TASKMODAL), IDRETRY);
    owner.DestroyWindow();
    ASSERT_EQ(boxes.Seen().size(), 3u);
    EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONINFORMATION));
    EXPECT_EQ(boxes.Seen()[1].defaultButton, IDNO);
    EXPECT_EQ(boxes.Seen()[1].buttons, static_cast<unsigned>(MB_YESNOCANCEL));
    EXPECT_EQ(boxes.Seen()[2].caption, "Saving");
    EXPECT_TRUE(boxes.Seen()[2].type & MB_TASKMODAL);
}

// Whether a part of a picture holds more than one colour (something is drawn there).
bool HasDrawing(const QImage& image, const QRect& part)
{
    QRect r = part.intersected(image.rect());
    if (r.isEmpty())
        return false;
    QRgb first = image.pixel(r.topLeft());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

TEST_F(DialogTest, ScreenshotShowsEachControlWhereItsTemplatePlacesIt)
{
    CDialog dialog(IDD_GALLERY);
    ASSERT_TRUE(dialog.Create(IDD_GALLERY));
    dialog.SetDlgItemText(IDC_GALLERY_EDIT, "Gondola 4 ft");
    dialog.CheckDlgButton(IDC_GALLERY_CHECK, BST_CHECKED);
    dialog.CheckDlgButton(IDC_GALLERY_3STATE, BST_INDETERMINATE);
    dialog.CheckRadioButton(IDC_GALLERY_RADIO1, IDC_GALLERY_RADIO2, IDC_GALLERY_RADIO2);
    dialog.SendDlgItemMessage(IDC_GALLERY_COMBO, CB_SETCURSEL, 1);
    for (const char* shelf : {"Top shelf", "Middle shelf", "Base deck"})
        dialog.SendDlgItemMessage(IDC_GALLERY_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shelf));
    dialog.SendDlgItemMessage(IDC_GALLERY_LIST, LB_SETCURSEL, 1);
    dialog.SetDlgItemText(IDC_GALLERY_NOTE, "Shelves are notched every 25 mm.\r\nGlass shelves need lighting.");
    dialog.ShowWindow(SW_SHOW);
    testsupport::ProcessPendingEvents();

    // The picture is written as a PNG file and read back with the image library.
    QString file = QDir::temp().filePath(QStringLiteral("oxel-dialog-gallery-%1.png").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(AfxGetWidget(dialog.GetSafeHwnd())->grab().save(file, "PNG"));
    QImage shot(file);
    QFile::remove(file);
    ASSERT_FALSE(shot.isNull());
    CRect whole(0, 0, 280, 180);
    dialog.MapDialogRect(&whole);
    EXPECT_EQ(shot.width(), whole.Width());
    EXPECT_EQ(shot.height(), whole.Height());
    for (int id : {IDC_GALLERY_EDIT, IDC_GALLERY_CHECK, IDC_GALLERY_3STATE, IDC_GALLERY_RADIO1, IDC_GALLERY_RADIO2,
                   IDC_GALLERY_COMBO, IDC_GALLERY_LIST, IDC_GALLERY_NOTE, IDC_GALLERY_HELP, IDOK, IDCANCEL}) {
        CRect r;
        ::GetWindowRect(Item(dialog, id), &r);
        dialog.ScreenToClient(&r);
        EXPECT_TRUE(HasDrawing(shot, QRect(r.left, r.top, r.Width(), r.Height()))) << id;
    }
    // Between the controls the dialog's face shows.
    CRect gap(172, 140, 178, 145);
    dialog.MapDialogRect(&gap);
    EXPECT_FALSE(HasDrawing(shot, QRect(gap.left, gap.top, gap.Width(), gap.Height())));
    dialog.DestroyWindow();
}

INT_PTR g_unscriptedResult = 0;

TEST_F(DialogTest, UnscriptedMessageBoxOrDialogFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(AfxMessageBox("Surprise", MB_OKCANCEL), "Unexpected message box \"Surprise\"");
    EXPECT_NONFATAL_FAILURE(g_unscriptedResult = CKeysDialog().DoModal(), "Unexpected modal dialog 401");
    EXPECT_EQ(g_unscriptedResult, IDCANCEL);
}

}  // namespace

TEST_F(DialogTest, AControlMadeWithoutTheVisibleStyleStaysHiddenWhenItsDialogShows)
{
    COrderDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_ORDER));
    HWND hidden = ::CreateWindowEx(0, "BUTTON", "Hidden", WS_CHILD | BS_AUTORADIOBUTTON, 5, 5, 60, 12,
                                   dialog.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(4711)), nullptr,
                                   nullptr);
    HWND shown = ::CreateWindowEx(0, "BUTTON", "Shown", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 5, 20, 60, 12,
                                  dialog.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(4712)), nullptr,
                                  nullptr);
    ASSERT_TRUE(hidden && shown);
    dialog.ShowWindow(SW_SHOW);
    QCoreApplication::processEvents();
    EXPECT_FALSE(AfxGetWidget(hidden)->isVisible());
    EXPECT_FALSE(::IsWindowVisible(hidden));
    EXPECT_TRUE(AfxGetWidget(shown)->isVisible());
    ::ShowWindow(hidden, SW_SHOW);
    EXPECT_TRUE(AfxGetWidget(hidden)->isVisible());
    dialog.DestroyWindow();
}

namespace {

// A dialog that puts itself at a place of its own while it initialises.
class CPlacedDialog : public CDialog {
public:
    explicit CPlacedDialog(CWnd* pParent) : CDialog(IDD_KEYS, pParent) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetWindowPos(nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
};

CPoint Centre(const CRect& rect) { return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

}  // namespace

// A modal dialog whose template leaves its place to the framework opens centred on its owner;
// one that places itself while it initialises stays there; a modeless one, whose owner stays
// enabled, keeps the template's place in the owner's client area.
TEST_F(DialogTest, AModalDialogOpensCentredOnItsOwnerUnlessItPlacedItself)
{
    CFrameWnd* pOwner = new CFrameWnd;
    ASSERT_TRUE(pOwner->Create(nullptr, "Owner", WS_OVERLAPPEDWINDOW, CRect(100, 80, 1000, 700)));
    pOwner->ShowWindow(SW_SHOW);
    CRect owner;
    pOwner->GetWindowRect(&owner);
    struct Case {
        const char* name;
        bool placesItself;
    };
    for (const Case& c : {Case{"framework's place", false}, Case{"its own place", true}}) {
        SCOPED_TRACE(c.name);
        CRect shown;
        DialogScript script;
        script.OnDialog(0, [&shown](CDialog& dialog) {
            dialog.GetWindowRect(&shown);
            dialog.EndDialog(IDCANCEL);
        });
        if (c.placesItself)
            CPlacedDialog(pOwner).DoModal();
        else
            CDialog(IDD_KEYS, pOwner).DoModal();
        ASSERT_FALSE(shown.IsRectEmpty());
        if (c.placesItself) {
            // Where it put itself (give or take its frame), not over the owner's middle.
            EXPECT_LE(std::abs(shown.left - 30), 4);
            EXPECT_LE(std::abs(shown.top - 20), 4);
        } else {
            EXPECT_LE(std::abs(Centre(shown).x - Centre(owner).x), 1);
            EXPECT_LE(std::abs(Centre(shown).y - Centre(owner).y), 1);
        }
    }
    CDialog modeless;
    ASSERT_TRUE(modeless.Create(IDD_KEYS, pOwner));
    CRect kept;
    modeless.GetWindowRect(&kept);
    CPoint origin(0, 0);
    pOwner->ClientToScreen(&origin);
    EXPECT_EQ(kept.TopLeft(), origin);
    modeless.DestroyWindow();
    pOwner->DestroyWindow();
}
