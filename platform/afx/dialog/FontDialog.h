// CFontDialog: the font dialog, made from a template of the standard font-dialog controls
// (face, style and size lists, effects, colour list, sample): the program's own template with
// CF_ENABLETEMPLATE, else the framework's. It edits a LOGFONT and the text colour.
#pragma once

#include "dialog/CommonDialog.h"
#include "dialog/CommonDialogIds.h"
#include "gdi/GdiTypes.h"

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004
#define CF_ENABLEHOOK 0x00000008
#define CF_ENABLETEMPLATE 0x00000010
#define CF_ENABLETEMPLATEHANDLE 0x00000020
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_USESTYLE 0x00000080
#define CF_EFFECTS 0x00000100
#define CF_APPLY 0x00000200
#define CF_ANSIONLY 0x00000400
#define CF_SCRIPTSONLY CF_ANSIONLY
#define CF_NOVECTORFONTS 0x00000800
#define CF_NOOEMFONTS CF_NOVECTORFONTS
#define CF_NOSIMULATIONS 0x00001000
#define CF_LIMITSIZE 0x00002000
#define CF_FIXEDPITCHONLY 0x00004000
#define CF_WYSIWYG 0x00008000
#define CF_FORCEFONTEXIST 0x00010000
#define CF_SCALABLEONLY 0x00020000
#define CF_TTONLY 0x00040000
#define CF_NOFACESEL 0x00080000
#define CF_NOSTYLESEL 0x00100000
#define CF_NOSIZESEL 0x00200000
#define CF_SELECTSCRIPT 0x00400000
#define CF_NOSCRIPTSEL 0x00800000
#define CF_NOVERTFONTS 0x01000000

#define SCREEN_FONTTYPE 0x2000
#define PRINTER_FONTTYPE 0x4000
#define BOLD_FONTTYPE 0x0100
#define ITALIC_FONTTYPE 0x0200
#define REGULAR_FONTTYPE 0x0400

typedef struct tagCHOOSEFONTA {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;                 // the printer whose resolution the heights are in, or null
    LPLOGFONT lpLogFont;
    INT iPointSize;          // the chosen size in tenths of a point
    DWORD Flags;
    COLORREF rgbColors;      // the text colour (CF_EFFECTS)
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
    HINSTANCE hInstance;
    LPSTR lpszStyle;
    WORD nFontType;
    INT nSizeMin;            // the sizes allowed with CF_LIMITSIZE, in points
    INT nSizeMax;
} CHOOSEFONTA, CHOOSEFONT, *LPCHOOSEFONT;

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    // Starts from the font given (CF_INITTOLOGFONTSTRUCT is then set); heights are in the
    // printer's units when a printer DC is given, else the screen's.
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    ~CFontDialog() override;

    CHOOSEFONT m_cf{};
    LOGFONT m_lf{};   // the font chosen (m_cf.lpLogFont points here)

    // IDOK with m_lf, m_cf.iPointSize and m_cf.rgbColors holding the choice; IDCANCEL leaves
    // them as they were.
    INT_PTR DoModal() override;

    // While the dialog is open the font its controls show, afterwards the chosen one.
    void GetCurrentFont(LPLOGFONT lplf);
    CString GetFaceName() const { return CString(m_cf.lpLogFont->lfFaceName); }
    CString GetStyleName() const;
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return int(m_cf.lpLogFont->lfWeight); }
    BOOL IsStrikeOut() const { return m_cf.lpLogFont->lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_cf.lpLogFont->lfUnderline != 0; }
    BOOL IsBold() const { return m_cf.lpLogFont->lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_cf.lpLogFont->lfItalic != 0; }

protected:
    void PreInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    int PixelsPerInch() const;
    // The font and size (tenths of a point) the controls show; false when the size typed is
    // not a number.
    bool ReadControls(LOGFONT& lf, int& pointSize) const;
    COLORREF ChosenColor() const;
    void UpdateSample();

    LOGFONT m_lfStart{};    // what the dialog was opened with
    HFONT m_hSampleFont = nullptr;
};
