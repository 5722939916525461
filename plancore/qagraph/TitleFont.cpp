#include "qagraph/TitleFont.h"

#include "viewcfg/LabelFont.h"

#include "Label.h"

int EditTitleFont(FLabel& label, CWnd* pParent)
{
    LOGFONT font = label.GetLogicalFont();
    CLabelFont dialog(&font, CF_TTONLY | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_ENABLETEMPLATE | CF_SCREENFONTS,
                      nullptr, pParent);
    dialog.m_cf.lpTemplateName = MAKEINTRESOURCE(CLabelFont::IDD);
    dialog.m_cf.hInstance = AfxGetResourceHandle();
    dialog.m_bScaleToFit = label.GetScaleToFit();
    dialog.m_crText = label.GetColor();
    dialog.m_nBackground = label.GetBackgroundVisible();
    dialog.m_crBackground = label.GetBackgroundColor();
    dialog.m_nMinFontSize = label.GetMinFontSize();
    if (dialog.DoModal() != IDOK)
        return 0;
    label.SetScaleToFit(dialog.m_bScaleToFit);
    label.SetColor(dialog.m_crText);
    label.SetBackgroundColor(dialog.m_crBackground);
    label.SetBackgroundVisible(dialog.m_nBackground);
    label.SetMinFontSize(dialog.m_nMinFontSize);
    label.SetLogicalFont(dialog.m_logFont);
    return 1;
}
