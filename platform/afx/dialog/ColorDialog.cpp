/*
 * Runs a colour choice modally on a QColorDialog that sits in a framework window, and carries the
 * colours between the CHOOSECOLOR record and that widget. DoModal creates the window, fills the
 * widget from m_cc, sends WM_INITDIALOG, hands the widget to RunQtDialog and copies the colours
 * back only on IDOK. The saved custom colours are one static array, so what one dialog writes back
 * there the next one starts with.
 */
#include "dialog/ColorDialog.h"

#include "afxres.h"
#include "dialog/CommonDialogIds.h"
#include "gdi/GdiTypes.h"
#include "window/WindowRecord.h"

#include <QColorDialog>

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace {

QColor qtColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Alpha is dropped; red is the low byte, so pure red gives 0x000000FF.
COLORREF colorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The window class whose windows the colour dialog's Qt dialog shows, so that the dialog has
// a window for its OnInitDialog and its hook, as the system's colour dialog has.
const char* const kColorDialogClass = "AfxColorDialog";

void RegisterColorDialogClass()
{
    // Later dialogs find the class already there, so it is registered once.
    if (AfxFindWindowClass(kColorDialogClass))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = kColorDialogClass;
    AfxRegisterWidgetClass(wc, [](HWND, QWidget*) -> QWidget* {
        auto* dialog = new QColorDialog;
        dialog->setOptions(QColorDialog::DontUseNativeDialog);
        return dialog;
    });
}

}  // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_cc.lStructSize = sizeof(CHOOSECOLOR);
    m_cc.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    if (clrInit != 0) {
        m_cc.rgbResult = clrInit;
        m_cc.Flags |= CC_RGBINIT;
    }
}

CColorDialog::~CColorDialog() = default;

COLORREF* PASCAL CColorDialog::GetSavedCustomColors()
{
    static COLORREF colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return colors;
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    m_cc.rgbResult = clr;
    // Outside RunQtDialog there is no Qt dialog to get; the cast then gives null and only the
    // record changes.
    if (auto* dialog = qobject_cast<QColorDialog*>(GetQtDialog()))
        dialog->setCurrentColor(qtColor(clr));
}

INT_PTR CColorDialog::DoModal()
{
    SetExtendedError(0);
    RegisterColorDialogClass();
    // The owner is disabled and set while it runs, as every common dialog's.
    if (!CreateEx(0, kColorDialogClass, "Color", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, nullptr, nullptr)) {
        SetExtendedError(CDERR_DIALOGFAILURE);
        return IDCANCEL;
    }
    auto* dialog = qobject_cast<QColorDialog*>(AfxGetWidget(m_hWnd));
    if (!dialog) {
        // The window exists by now, so it is destroyed before the failure is reported.
        DestroyWindow();
        SetExtendedError(CDERR_DIALOGFAILURE);
        return IDCANCEL;
    }
    dialog->setWindowTitle(QStringLiteral("Color"));
    // Qt keeps its custom colours for the whole application, so they are set anew from this
    // dialog's array each time.
    if (m_cc.lpCustColors)
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, qtColor(m_cc.lpCustColors[i]));
    dialog->setCurrentColor((m_cc.Flags & CC_RGBINIT) ? qtColor(m_cc.rgbResult) : QColor(Qt::black));
    dialog->adjustSize();
    // The dialog's own start, before it shows.
    SendMessage(WM_INITDIALOG, 0, 0);
    const INT_PTR result = RunQtDialog(*dialog);
    if (result == IDOK) {
        // The widget is read before DestroyWindow takes down the window it belongs to.
        m_cc.rgbResult = colorRef(dialog->currentColor());
        if (m_cc.lpCustColors)
            for (int i = 0; i < 16; ++i)
                m_cc.lpCustColors[i] = colorRef(QColorDialog::customColor(i));
    }
    DestroyWindow();
    return result;
}
