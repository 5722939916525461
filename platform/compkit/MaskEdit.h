// SECMaskEdit: the component kit's masked edit on an edit control of a dialog. So far its
// masks are of digit places ("#", one per character): the edit then takes digits only, and
// no more than the mask has places, whether typed or pasted.
#pragma once

#include "afxwin.h"

class SECMaskEdit : public CEdit {
public:
    SECMaskEdit() = default;

    // Drives the dialog's edit control nCtlID from now on; FALSE when there is none.
    BOOL AttachEdit(int nCtlID, CWnd* pParent);
    // The mask: its length is the number of digit places; the text is cut to what it admits.
    // FALSE, and nothing changed, for a mask with anything but "#".
    BOOL SetMask(LPCTSTR lpszMask);
    const CString& GetMask() const { return m_strMask; }
    // The digits in the places.
    CString GetData() const;
    // Puts the digits of the text into the places in order; other characters, and digits
    // past the last place, are left out.
    void SetData(LPCTSTR lpszData);

private:
    void ApplyMask();

    CString m_strMask;
};
