#include "DlgLoad.h"

#include "CubeCell.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"

#include "DV.h"

#include "win32/FormatMessage.h"
#include "window/WaitCursor.h"
#include "window/WindowRecord.h"

#include <chrono>
#include <ctime>

BEGIN_MESSAGE_MAP(DlgLoad, CDialog)
END_MESSAGE_MAP()

namespace {

constexpr UINT kLoadingLevel = 20001;       // "Loading %1..."
constexpr UINT kLoadingFor = 20002;         // "Loading %1\nfor %2..."
constexpr UINT kLoadingFinancials = 20003;  // "Loading %1\nFINANCIALS..."
// How often a check gives the window system its turn: often enough for painting and Stop
// to answer at once to the eye, rarely enough that a load checking between its rows does not
// spend its time there.
constexpr std::chrono::milliseconds kLoadYieldInterval{20};

// The string with its inserts %1 and %2.
CString FormatString(UINT nID, LPCTSTR lpsz1, LPCTSTR lpsz2 = "")
{
    CString format;
    format.LoadString(nID);
    DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(lpsz1), reinterpret_cast<DWORD_PTR>(lpsz2)};
    LPTSTR buffer = nullptr;
    DWORD n = ::FormatMessage(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                              static_cast<LPCTSTR>(format), 0, 0, reinterpret_cast<LPTSTR>(&buffer), 0,
                              reinterpret_cast<va_list*>(inserts));
    CString text = n ? CString(buffer) : format;
    if (buffer)
        ::LocalFree(buffer);
    return text;
}

BOOL IsInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           message == WM_SYSCOMMAND;
}

// The window whose check runs now, and the filter it replaced.
DlgLoad* g_pChecking = nullptr;
AfxMessageFilter g_previousFilter = nullptr;

}  // namespace

DlgLoad::DlgLoad(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_strElapsed.Empty();
    m_strCount.Empty();
    m_strMessage.Empty();
    m_bStop = 0;
    m_tStartTime = 0;
    Create(IDD, nullptr);
}

DlgLoad::~DlgLoad() = default;

void DlgLoad::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, m_btnStop);
    DDX_Text(pDX, 27010, m_strElapsed);
    DDV_MaxChars(pDX, m_strElapsed, 8);
    DDX_Text(pDX, 27009, m_strCount);
    DDV_MaxChars(pDX, m_strCount, 8);
    DDX_Text(pDX, 27011, m_strMessage);
}

BOOL DlgLoad::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    ResetStartTime();
    return TRUE;
}

void DlgLoad::ResetStartTime() { m_tStartTime = static_cast<long long>(std::time(nullptr)); }

void DlgLoad::SetMessage(LPCTSTR lpszMessage)
{
    m_strMessage = lpszMessage ? lpszMessage : "";
    UpdateData(FALSE);
}

void DlgLoad::ShowLocationLevel(HL_TYPE level)
{
    CString name;
    CLocationHierarchy().GetPluralName(level, name);
    SetMessage(FormatString(kLoadingLevel, name));
}

void DlgLoad::ShowProductLevel(HL_TYPE level)
{
    CString name;
    CProductHierarchy().GetPluralName(level, name);
    SetMessage(FormatString(kLoadingLevel, name));
}

void DlgLoad::ShowProductLevelFor(CCubeCell* pCell, HL_TYPE level)
{
    CString name, cellText;
    CProductHierarchy().GetPluralName(level, name);
    if (pCell) {
        CDV value;
        WORD fieldId = CFieldIdConv::AppField2MapField(29, pCell->GetLevel(), 0);
        if (pCell->GetValue(fieldId, &value))
            cellText = value.GetText();
    }
    SetMessage(FormatString(kLoadingFor, name, cellText));
}

void DlgLoad::ShowFinancials(CCubeCell* pCell, LPCTSTR)
{
    CString name;
    if (pCell)
        CLocationHierarchy().GetName(pCell->GetLevel(), name);
    SetMessage(FormatString(kLoadingFinancials, name));
}

void DlgLoad::SetCellCount(WORD nCount)
{
    AfxWaitCursor(0);
    m_strCount.Format("%d", static_cast<int>(nCount));
    // The wait cursor shows only while no cell has been counted.
    if (m_strCount != "0")
        AfxWaitCursor(-1);
    long long s = static_cast<long long>(std::time(nullptr)) - m_tStartTime;
    long long m = s / 60, h = s / 3600;
    m_strElapsed.Format("%d:%02d", static_cast<int>(m - 60 * h), static_cast<int>(s - 60 * m));
    UpdateData(FALSE);
}

BOOL DlgLoad::IsOwnWindow(HWND hWnd) const
{
    return m_hWnd != nullptr && (hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd));
}

BOOL DlgLoad::HoldInput(MSG* pMsg)
{
    DlgLoad* pDialog = g_pChecking;
    if (pDialog == nullptr || !IsInput(pMsg->message) || pDialog->IsOwnWindow(pMsg->hwnd))
        return g_previousFilter ? g_previousFilter(pMsg) : FALSE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        pDialog->OnCancel();
        return TRUE;
    }
    // A window closed during the load stops it; the close waits for the load to unwind, so
    // that nothing the load runs through goes while it runs.
    if (pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_CLOSE)
        pDialog->OnCancel();
    // Mouse moves lose nothing when dropped; every other input waits in the queue for the end
    // of the load, where the message loop dispatches it.
    if (pMsg->message != WM_MOUSEMOVE)
        ::PostMessage(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

int DlgLoad::CheckStop()
{
    // Window-system events first, with other windows' input held back; at the first check
    // and then once an interval.
    MSG msg;
    const auto now = std::chrono::steady_clock::now();
    if (!m_bYielded || now - m_lastYield >= kLoadYieldInterval) {
        m_bYielded = true;
        m_lastYield = now;
        g_pChecking = this;
        g_previousFilter = AfxGetMessageFilter();
        AfxSetMessageFilter(&DlgLoad::HoldInput);
        ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        AfxSetMessageFilter(g_previousFilter);
        g_pChecking = nullptr;
        g_previousFilter = nullptr;
    }
    // A close waiting for the end of a load stops every load until it comes, the later loads
    // of the same command too, so that the window closes soon.
    if (::PeekMessage(&msg, nullptr, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_NOREMOVE | PM_NOYIELD) &&
        (msg.wParam & 0xFFF0) == SC_CLOSE)
        m_bStop = 1;

    // Then at most one queued message: painting, or the window's own.
    BOOL bTaken = ::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_NOYIELD);
    if (!bTaken && m_hWnd)
        bTaken = ::PeekMessage(&msg, m_hWnd, 0, 0, PM_REMOVE | PM_NOYIELD);
    if (!bTaken && m_btnStop.m_hWnd)
        bTaken = ::PeekMessage(&msg, m_btnStop.m_hWnd, 0, 0, PM_REMOVE | PM_NOYIELD);
    if (bTaken && msg.message != WM_QUIT && !PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    if (bTaken && msg.message == WM_QUIT)
        ::PostQuitMessage(static_cast<int>(msg.wParam));
    return m_bStop;
}

void DlgLoad::OnCancel() { m_bStop = 1; }

void DlgLoad::PostNcDestroy() { delete this; }
