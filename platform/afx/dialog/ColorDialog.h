// CColorDialog: the colour dialog on Qt's own colour dialog (never the desktop's native one,
// so that it can be driven), with the program's sixteen custom colours.
#pragma once

#include "dialog/CommonDialog.h"

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

typedef struct tagCHOOSECOLORA {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;       // the colour the dialog starts from (CC_RGBINIT) and the choice
    COLORREF* lpCustColors;   // sixteen custom colours, read and written back on OK
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
} CHOOSECOLORA, CHOOSECOLOR, *LPCHOOSECOLOR;

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    // A colour other than 0 is the starting colour (CC_RGBINIT is then set).
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    ~CColorDialog() override;

    CHOOSECOLOR m_cc{};

    // IDOK with m_cc.rgbResult the chosen colour; IDCANCEL leaves m_cc as it was.
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr);
    // The custom colours every colour dialog of the program starts with (sixteen, white at
    // first); m_cc.lpCustColors points to them unless the caller gives its own.
    static COLORREF* PASCAL GetSavedCustomColors();
};
