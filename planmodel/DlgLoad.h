// DlgLoad: the small modeless window shown while cells are read from the database: what is
// being loaded, the number of cells read so far, the elapsed time and a Stop button. The
// loaders update it between rows and ask it whether the user pressed Stop; it pumps the
// messages the user interface needs meanwhile. It deletes itself when its window goes.
#pragma once

#include "afxwin.h"

#include "HierarchyLevel.h"

#include <chrono>

class CCubeCell;

class DlgLoad : public CDialog {
public:
    enum { IDD = 20706 };

    // Makes the modeless window at once, without parent.
    explicit DlgLoad(CWnd* pParent = nullptr);
    ~DlgLoad() override;

    // The current time becomes the start of the elapsed time.
    void ResetStartTime();
    // The text of what is loaded; all three texts go to the window.
    void SetMessage(LPCTSTR lpszMessage);
    // "Loading <level plural>..." of a location or a product-hierarchy level.
    void ShowLocationLevel(HL_TYPE level);
    void ShowProductLevel(HL_TYPE level);
    // "Loading <level plural>\nfor <the cell's name>...": the products of a merchandise node.
    void ShowProductLevelFor(CCubeCell* pCell, HL_TYPE level);
    // "Loading <location level name>\nFINANCIALS..."; the period text is not shown.
    void ShowFinancials(CCubeCell* pCell, LPCTSTR lpszPeriod);
    // The count (16 bits, as the loaders count) and the elapsed minutes and seconds.
    void SetCellCount(WORD nCount);
    // Dispatches at most one waiting message, if it is painting or the window's own (Stop,
    // Escape), and returns the stop flag at once. Other input waits until the load ends.
    // Window-system events are taken at the first check and at most every 20 ms after it.
    int CheckStop();

    CButton m_btnStop;
    long long m_tStartTime = 0;  // seconds since 1970
    CString m_strElapsed;
    CString m_strCount;
    CString m_strMessage;
    int m_bStop = 0;             // 1 once the user pressed Stop

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Stop and Escape: the load stops at its next check; the window stays open.
    void OnCancel() override;
    void OnOK() override {}
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    // The filter of input while CheckStop pumps: the window's own input passes, Escape stops,
    // any other input is queued again to wait for the end of the load.
    static BOOL HoldInput(MSG* pMsg);
    BOOL IsOwnWindow(HWND hWnd) const;

    bool m_bYielded = false;  // whether a check took window-system events yet
    std::chrono::steady_clock::time_point m_lastYield;
};
