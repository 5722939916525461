// COverlayHFDlg: the header and footer texts of a layout view (template 30008), the print-only
// texts its overlay holds at the six page positions. One position is edited at a time; its
// text goes back into the overlay when the user moves to another position or presses OK.
#pragma once

#include "viewcfg/TelvoEdit.h"

#include "HFPlaces.h"

#include "afxext.h"
#include "afxwin.h"

class CLayout;
class CLayoutOverlayHolder;
class EncodedFieldData;
class FOverlayTextItem;

class COverlayHFDlg : public CDialog {
public:
    enum { IDD = 30008 };
    enum { kText = 267, kFont = 220, kClear = 276, kFields = 134 };
    // The encoded fields one dialog holds.
    enum { kMaxEncodedFields = 100 };

    // The parent is the layout view whose overlay holds the texts.
    explicit COverlayHFDlg(CWnd* pParent);
    ~COverlayHFDlg() override;
    COverlayHFDlg(const COverlayHFDlg&) = delete;
    COverlayHFDlg& operator=(const COverlayHFDlg&) = delete;

    // Starts on the text of the position (the layout calls it once before the dialog shows).
    void BeginEditingHFText(O_POS position);
    // Writes the text being edited back into the overlay.
    void EndEditingHFText();
    void BeginEditingNewHFText(O_POS& position);
    void BeginEditingExistingHFText(const FOverlayTextItem* pItem, O_POS& position);
    void EndEditingNewHFText(O_POS& position);
    void EndEditingExistingHFText(O_POS& position);
    // The dialog's fields become copies of the item's, also listed in the edit.
    void InitialiseExistingEncodedData(const FOverlayTextItem* pItem);
    // Records the position and, for 1 to 6, takes its position codes.
    void CustmiseForPrintSpOverlay(O_POS position);

    O_POS GetPosition() const { return m_nPosition; }
    const CString& GetText() const { return m_strText; }
    const LOGFONT& GetLogFont() const { return m_logFont; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTopLeft();
    afx_msg void OnTopCentre();
    afx_msg void OnTopRight();
    afx_msg void OnBottomLeft();
    afx_msg void OnBottomCentre();
    afx_msg void OnBottomRight();
    afx_msg void OnFont();
    afx_msg void OnFields();
    afx_msg void OnClear();
    DECLARE_MESSAGE_MAP()

private:
    CLayout* Layout() const;
    void SwitchTo(O_POS position);
    void ShowPosition();
    void DeleteEncodedFields();
    // The overlay's text at the current position and its index; -1 and null when none.
    int CurrentItem(FOverlayTextItem*& pItem) const;
    // The edit's text, kept as the text being edited; the layout's overlay holder, or null
    // without one or before the dialog shows.
    CLayoutOverlayHolder* ReadEditedText(CString& text);
    // A print-only text placed at the current position from the edit's text and runs.
    FOverlayTextItem* MakeItem(const CString& text);

    EncodedFieldData* m_aEncodedFields[kMaxEncodedFields] = {};  // owned
    int m_nEncodedFields = 0;
    CString m_strText;
    LOGFONT m_logFont{};
    int m_nHorzPosition = 0;
    int m_nVertPosition = 0;
    O_POS m_nPosition = 0;
    BOOL m_bExisting = FALSE;
    int m_nLevel = 0;
    CLayout* m_pLayout;  // the parent
    CTelvoEdit m_edText;
    CBitmapButton m_btnPositions[6];
};
