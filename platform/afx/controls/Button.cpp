/*
 * Runs the Win32 BUTTON control on Qt widgets and gives CButton its methods. makeButton picks the
 * widget class from the style's type bits when the window is made, and ButtonProc answers the
 * messages from then on. The widget's clicked signal goes to the parent as BN_CLICKED. CButton's
 * calls for check, state, style and bitmap turn into BM_ messages, so a message sent directly has
 * the same effect. Owner drawing runs the other way: from the Qt paint event through SendDrawItem,
 * and by reflection from the parent to DrawItem.
 */
#include "controls/Button.h"

#include "controls/ControlClasses.h"
#include "controls/ControlSupport.h"
#include "gdi/GdiRecord.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <strings.h>
#include <vector>

IMPLEMENT_DYNAMIC(CButton, CWnd)

using namespace afx::controls;

namespace {

// Asked afresh on each call, so a style set by BM_SETSTYLE counts from the next paint or click on.
// The kinds are numbers, not flags, and must be compared whole after masking; bits such as
// BS_NOTIFY fall away.
DWORD buttonType(HWND hWnd) { return StyleOf(hWnd) & BS_TYPEMASK; }

bool isRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool isCheck(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE; }

// The other radio buttons of the button's group (between the controls with WS_GROUP).
std::vector<HWND> radioGroup(HWND hButton)
{
    std::vector<HWND> group;
    HWND start = hButton;
    // Goes back to the control that opens the group, or to the first sibling when none has
    // WS_GROUP. A button with WS_GROUP itself is already the start.
    while (!(StyleOf(start) & WS_GROUP)) {
        HWND prev = ::GetWindow(start, GW_HWNDPREV);
        if (!prev)
            break;
        start = prev;
    }
    // With A (WS_GROUP), B, C and D (WS_GROUP) in order and hButton = B, the start is A; the loop
    // collects A and C and stops at D.
    for (HWND h = start; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h != start && (StyleOf(h) & WS_GROUP))
            break;
        char cls[16];
        // Labels and check boxes inside the group are passed over without ending it. Window class
        // names ignore case, hence strcasecmp.
        if (h != hButton && ::GetClassName(h, cls, sizeof cls) && strcasecmp(cls, "BUTTON") == 0 && isRadio(buttonType(h)))
            group.push_back(h);
    }
    return group;
}

// Each button kind keeps its handle; check boxes and radio buttons change state only where
// their style says the control does it itself (the automatic kinds).
class PushWidget : public QPushButton {
public:
    PushWidget(HWND hWnd, QWidget* parent) : QPushButton(parent), m_hWnd(hWnd) {}
    // The handle last given with BM_SETIMAGE, kept for BM_GETIMAGE. It is not owned: nothing here
    // deletes it.
    HBITMAP bitmap = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (buttonType(m_hWnd) != BS_OWNERDRAW) {
            QPushButton::paintEvent(e);
            return;
        }
        QPainter painter(this);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        // A Qt paint event does not say what changed, so the owner is asked for the whole button
        // each time.
        dis.itemAction = ODA_DRAWENTIRE;
        // Focus counts when either Qt or the Win32 side reports it. A button that is held down,
        // focused and enabled but not default gives ODS_SELECTED | ODS_FOCUS.
        dis.itemState = (isDown() ? ODS_SELECTED : 0) | (hasFocus() || ::GetFocus() == m_hWnd ? ODS_FOCUS : 0) |
                        (isEnabled() ? 0 : ODS_DISABLED) | (isDefault() ? ODS_DEFAULT : 0);
        dis.rcItem = RECT{0, 0, width(), height()};
        SendDrawItem(m_hWnd, painter, size(), dis);
    }

private:
    HWND m_hWnd;
};

class CheckWidget : public QCheckBox {
public:
    CheckWidget(HWND hWnd, QWidget* parent) : QCheckBox(parent), m_hWnd(hWnd) {}

protected:
    // Qt calls this during a click before it emits clicked, so the parent's BN_CLICKED handler
    // already reads the new state. For the kinds that are not automatic the state stays until
    // someone sends BM_SETCHECK.
    void nextCheckState() override
    {
        switch (buttonType(m_hWnd)) {
        case BS_AUTOCHECKBOX: setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); break;
        case BS_AUTO3STATE:
            // Unchecked, checked, indeterminate, unchecked ...
            setCheckState(checkState() == Qt::Unchecked ? Qt::Checked
                          : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
            break;
        default: break;
        }
    }

private:
    HWND m_hWnd;
};

class RadioWidget : public QRadioButton {
public:
    RadioWidget(HWND hWnd, QWidget* parent) : QRadioButton(parent), m_hWnd(hWnd) {}

protected:
    void nextCheckState() override
    {
        if (buttonType(m_hWnd) != BS_AUTORADIOBUTTON)
            return;
        // The others are cleared by message, so their own window procedures see the change.
        // BM_SETCHECK raises no clicked signal, so the parent gets a single BN_CLICKED, for the
        // button pressed.
        setChecked(true);
        for (HWND other : radioGroup(m_hWnd))
            ::SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }

private:
    HWND m_hWnd;
};

class GroupWidget : public QGroupBox {
public:
    explicit GroupWidget(QWidget* parent) : QGroupBox(parent)
    {
        // A group box only frames its neighbours: clicks go to the controls inside it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
};

// The widget is chosen once; a later BM_SETSTYLE changes style bits and the default mark but keeps
// the widget. Kinds that match no test, BS_OWNERDRAW among them, get a PushWidget.
QWidget* makeButton(HWND hWnd, QWidget* parent)
{
    DWORD type = buttonType(hWnd);
    QAbstractButton* button = nullptr;
    // A QGroupBox is not a QAbstractButton, so it leaves before the focus policy and the click
    // connection below.
    if (type == BS_GROUPBOX)
        return new GroupWidget(parent);
    if (isCheck(type)) {
        auto* check = new CheckWidget(hWnd, parent);
        // BM_SETCHECK looks at this flag: without it BST_INDETERMINATE would be stored as
        // unchecked.
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        button = check;
    } else if (isRadio(type)) {
        auto* radio = new RadioWidget(hWnd, parent);
        // Qt's own exclusion joins all radio buttons of one parent and will not let the checked
        // one be cleared. Groups here follow WS_GROUP, so RadioWidget does the clearing.
        radio->setAutoExclusive(false);
        button = radio;
    } else {
        auto* push = new PushWidget(hWnd, parent);
        // An auto-default button in a QDialog becomes the default when it gets the focus; here the
        // style alone decides.
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
    }
    button->setFocusPolicy(Qt::StrongFocus);
    // Mouse, keyboard and BM_CLICK all end here. setChecked and setDown do not emit clicked, so
    // BM_SETCHECK and BM_SETSTATE stay silent towards the parent.
    QObject::connect(button, &QAbstractButton::clicked, button, [hWnd] { NotifyParent(hWnd, BN_CLICKED); });
    return button;
}

void showText(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return;
    QString text = ToQt(rec->text.c_str());
    if (auto* group = WidgetOf<QGroupBox>(hWnd))
        group->setTitle(text);
    else if (auto* button = WidgetOf<QAbstractButton>(hWnd))
        button->setText(text);
}

// A check box is asked for checkState because isChecked is also true for a partially checked one.
// A null button gives BST_UNCHECKED.
UINT checkOf(QAbstractButton* button)
{
    if (auto* check = dynamic_cast<QCheckBox*>(button)) {
        switch (check->checkState()) {
        case Qt::Checked: return BST_CHECKED;
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
        }
    }
    return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// What HandleCommonMessage claims never reaches the switch. For a group box `button` is null, so
// the cases below test it or use dynamic_cast, which gives null for null.
LRESULT CALLBACK ButtonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(hWnd, message, wParam, lParam, result))
        return result;
    auto* button = WidgetOf<QAbstractButton>(hWnd);
    DWORD type = buttonType(hWnd);
    switch (message) {
    case WM_CREATE:
        showText(hWnd);
        return 0;
    // DefWindowProc has to store the text first, since showText reads it back from the window
    // record.
    case WM_SETTEXT:
        ::DefWindowProc(hWnd, message, wParam, lParam);
        showText(hWnd);
        return TRUE;
    case WM_GETDLGCODE:
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        if (isRadio(type))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (isCheck(type))
            return DLGC_BUTTON;
        return DLGC_BUTTON | (type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_GETCHECK:
        return isCheck(type) || isRadio(type) ? checkOf(button) : BST_UNCHECKED;
    // Affects this one button only: the rest of a radio group is cleared by a click, not by this
    // message.
    case BM_SETCHECK:
        if (auto* check = dynamic_cast<QCheckBox*>(button)) {
            Qt::CheckState state = wParam == BST_CHECKED ? Qt::Checked
                                   : wParam == BST_INDETERMINATE && check->isTristate() ? Qt::PartiallyChecked
                                                                                         : Qt::Unchecked;
            check->setCheckState(state);
        } else if (auto* radio = dynamic_cast<QRadioButton*>(button)) {
            radio->setChecked(wParam == BST_CHECKED);
        }
        return 0;
    case BM_GETSTATE:
        // The check value fills the low two bits and the flags lie above it: a checked box with
        // the focus gives 1 | 8 = 9.
        return (isCheck(type) || isRadio(type) ? checkOf(button) : 0) | (button && button->isDown() ? BST_PUSHED : 0) |
               (::GetFocus() == hWnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
        if (button)
            button->setDown(wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        // Only the low word, the button's own styles, is replaced: 0x50010000 with
        // BS_DEFPUSHBUTTON (1) becomes 0x50010001, so WS_CHILD, WS_VISIBLE and the like survive.
        DWORD style = (StyleOf(hWnd) & ~0xFFFFu) | static_cast<DWORD>(wParam & 0xFFFF);
        ::SetWindowLongPtr(hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        if (auto* push = dynamic_cast<QPushButton*>(button))
            push->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        if (button && LOWORD(lParam))
            button->update();
        return 0;
    }
    case BM_CLICK:
        // Qt's click changes the check and emits clicked just as the mouse does.
        if (button && button->isEnabled())
            button->click();
        return 0;
    case BM_SETIMAGE:
    case BM_GETIMAGE: {
        auto* push = dynamic_cast<PushWidget*>(button);
        if (!push || wParam != IMAGE_BITMAP)
            return 0;
        HBITMAP old = push->bitmap;
        if (message == BM_GETIMAGE)
            return reinterpret_cast<LRESULT>(old);
        push->bitmap = reinterpret_cast<HBITMAP>(lParam);
        HGDIOBJ__* rec = afx::gdi::Record(push->bitmap);
        if (rec && rec->bitmap) {
            // The pixmap is a copy: later drawing into the bitmap shows only after another
            // BM_SETIMAGE.
            QPixmap picture = QPixmap::fromImage(rec->bitmap->upright(QRect(0, 0, rec->bitmap->width(), rec->bitmap->height())));
            push->setIcon(QIcon(picture));
            // Without this Qt would scale the picture down to the style's icon size.
            push->setIconSize(picture.size());
        } else {
            push->setIcon(QIcon());
        }
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_SETFOCUS:
        if (StyleOf(hWnd) & BS_NOTIFY)
            NotifyParent(hWnd, BN_SETFOCUS);
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    case WM_KILLFOCUS:
        if (StyleOf(hWnd) & BS_NOTIFY)
            NotifyParent(hWnd, BN_KILLFOCUS);
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterButtonClass() { RegisterControlClass("BUTTON", ButtonProc, makeButton); }

CButton::CButton() = default;
CButton::~CButton() = default;

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The class name must be registered before a window can be created from it.
    AfxRegisterControlClasses();
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
// The low word holds flags such as BS_NOTIFY beside the kind, so mask with BS_TYPEMASK before
// comparing.
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    SendMessage(BM_SETSTYLE, nStyle & 0xFFFF, static_cast<LPARAM>(bRedraw));
}

// Returns the handle that was set before, or null. The caller stays the owner of both and must
// keep the new one alive while it is set.
HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0)); }

void CButton::Click() { SendMessage(BM_CLICK); }

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // TRUE marks WM_DRAWITEM as handled, even where DrawItem is the empty one above.
    return TRUE;
}
