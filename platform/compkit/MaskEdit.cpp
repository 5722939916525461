/*
 * Keeps an edit control to digits by combining the control's own style and length limit with
 * filtering in SetData. The mask and the control may be set in either order, since SetMask and
 * AttachEdit both end in ApplyMask. The text lives only in the control, so without a window
 * GetData is empty and SetData has no effect.
 */
#include "MaskEdit.h"

#include <cctype>

BOOL SECMaskEdit::AttachEdit(int nCtlID, CWnd* pParent)
{
    if (!pParent || !SubclassDlgItem(static_cast<UINT>(nCtlID), pParent))
        return FALSE;
    ApplyMask();
    return TRUE;
}

BOOL SECMaskEdit::SetMask(LPCTSTR lpszMask)
{
    const CString mask = lpszMask ? lpszMask : "";
    // An empty or null mask passes and means no length limit.
    for (int i = 0; i < mask.GetLength(); ++i)
        if (mask[i] != '#')
            return FALSE;
    m_strMask = mask;
    ApplyMask();
    return TRUE;
}

void SECMaskEdit::ApplyMask()
{
    if (!m_hWnd)
        return;
    // Digit places: the edit's own number style keeps letters out and the limit the length,
    // for typing and pasting alike.
    ModifyStyle(0, ES_NUMBER);
    LimitText(m_strMask.IsEmpty() ? 0 : m_strMask.GetLength());
    // The limit doesn't shorten text already there, so it is written back through the filter: with
    // mask "###", "12-345" becomes "123".
    SetData(GetData());
}

CString SECMaskEdit::GetData() const
{
    CString text;
    if (m_hWnd)
        GetWindowText(text);
    CString digits;
    for (int i = 0; i < text.GetLength(); ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i])))
            digits += text[i];
    return digits;
}

void SECMaskEdit::SetData(LPCTSTR lpszData)
{
    const CString data = lpszData ? lpszData : "";
    CString digits;
    for (int i = 0; i < data.GetLength(); ++i)
        if (std::isdigit(static_cast<unsigned char>(data[i])) &&
            (m_strMask.IsEmpty() || digits.GetLength() < m_strMask.GetLength()))
            digits += data[i];
    if (m_hWnd)
        SetWindowText(digits);
}
