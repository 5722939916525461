#include "dialog/ColorDialog.h"

#include "afxres.h"
#include "gdi/GdiTypes.h"

#include <QColorDialog>

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace {

QColor qtColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF colorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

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
    if (auto* dialog = qobject_cast<QColorDialog*>(GetQtDialog()))
        dialog->setCurrentColor(qtColor(clr));
}

INT_PTR CColorDialog::DoModal()
{
    SetExtendedError(0);
    QColorDialog dialog;
    dialog.setOptions(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QStringLiteral("Color"));
    if (m_cc.lpCustColors)
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, qtColor(m_cc.lpCustColors[i]));
    dialog.setCurrentColor((m_cc.Flags & CC_RGBINIT) ? qtColor(m_cc.rgbResult) : QColor(Qt::black));
    if (RunQtDialog(dialog) != IDOK)
        return IDCANCEL;
    m_cc.rgbResult = colorRef(dialog.currentColor());
    if (m_cc.lpCustColors)
        for (int i = 0; i < 16; ++i)
            m_cc.lpCustColors[i] = colorRef(QColorDialog::customColor(i));
    return IDOK;
}
