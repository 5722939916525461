/*
 * Runs a set of property pages in one window, as a tabbed sheet or a wizard, modal or modeless.
 * Creating the window makes the buttons, sizes the sheet to its largest page template and
 * activates the first page that agrees; a page's own window is made when it is first shown. A move
 * by tab, wizard button or SetActivePage first lets the old page refuse in LeaveActivePage, then
 * goes through ShowPage. Page handlers may remove pages or end the sheet, so m_pages, m_nActive
 * and the window are checked again after such calls. EndDialog records the result but destroys
 * nothing.
 */
#include "dialog/PropertySheet.h"

#include "dialog/DialogInternal.h"

#include "afxres.h"
#include "gdi/Font.h"
#include "gdi/GdiApi.h"
#include "window/WinApp.h"
#include "resources/Resource.h"
#include "resources/ResourceTables.h"
#include "window/WindowRecord.h"

#include <algorithm>
#include <mutex>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_WM_CREATE()
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
    ON_COMMAND(ID_WIZBACK, OnWizardBack)
    ON_COMMAND(ID_WIZNEXT, OnWizardNext)
    ON_COMMAND(ID_WIZFINISH, OnWizardFinish)
    ON_COMMAND(ID_HELP, OnHelpButton)
    ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, OnTabChanged)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(PSM_SETCURSEL, HandleSetCurSel)
    ON_MESSAGE(PSM_REMOVEPAGE, HandleRemovePage)
    ON_MESSAGE(PSM_CHANGED, HandleChanged)
    ON_MESSAGE(PSM_UNCHANGED, HandleUnchanged)
    ON_MESSAGE(PSM_CANCELTOCLOSE, HandleCancelToClose)
    ON_MESSAGE(PSM_SETTITLE, HandleSetTitle)
    ON_MESSAGE(PSM_SETWIZBUTTONS, HandleSetWizButtons)
    ON_MESSAGE(PSM_PRESSBUTTON, HandlePressButton)
    ON_MESSAGE(PSM_SETFINISHTEXT, HandleSetFinishText)
    ON_MESSAGE(PSM_GETTABCONTROL, HandleGetTabControl)
    ON_MESSAGE(PSM_GETCURRENTPAGEHWND, HandleGetCurrentPage)
END_MESSAGE_MAP()

namespace {

AfxHookSlot<AFX_PROPERTY_SHEET_HOOK>& sheetHook()
{
    // Made on first use, so that a hook can be set while other static objects are still being
    // initialised.
    static AfxHookSlot<AFX_PROPERTY_SHEET_HOOK> slot;
    return slot;
}

// One list per thread, so AfxIsModalPropertySheet answers only for sheets that the calling thread
// runs. It is a list because one modal sheet can open another.
thread_local std::vector<const CPropertySheet*> t_modalSheets;

// The buttons of both kinds of sheet, in their order from the left.
struct ButtonSpec {
    UINT id;
    const char* text;
};
constexpr ButtonSpec kSheetButtons[] = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply"}, {ID_HELP, "Help"}};
constexpr ButtonSpec kWizardButtons[] = {{ID_WIZBACK, "< &Back"}, {ID_WIZNEXT, "&Next >"}, {ID_WIZFINISH, "Finish"},
                                         {IDCANCEL, "Cancel"}, {ID_HELP, "Help"}};
constexpr UINT kWizardLine = 0x3026;   // the etched line above a wizard's buttons

bool loadTemplate(const CPropertyPage* pPage, afxres::DialogTemplate& t)
{
    // The record comes first, so a template put into m_psp after construction is the one used, for
    // the title and the size as well as the window.
    LPCTSTR name = pPage->m_psp.pszTemplate ? pPage->m_psp.pszTemplate : pPage->m_lpszTemplateName;
    return name && afxres::LoadFromChain(name, t, nullptr);
}

// The template as a page: a child control parent at the sheet's page area, without frame.
afxres::DialogTemplate asPage(afxres::DialogTemplate t)
{
    // WS_VISIBLE is removed with the frame styles, so that a page stays hidden until ShowPage has
    // its agreement.
    t.style &= ~static_cast<std::uint32_t>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
                                           WS_VISIBLE | DS_CENTER | WS_DISABLED | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    t.style |= WS_CHILD | DS_CONTROL;
    // Lets keyboard navigation in the sheet walk into the page's own controls.
    t.exStyle |= WS_EX_CONTROLPARENT;
    t.x = 0;
    t.y = 0;
    return t;
}

void showButton(HWND hSheet, UINT id, bool show, bool enable)
{
    HWND h = ::GetDlgItem(hSheet, static_cast<int>(id));
    if (!h)
        return;
    ::ShowWindow(h, show ? SW_SHOWNA : SW_HIDE);
    ::EnableWindow(h, enable);
}

}  // namespace

AFX_PROPERTY_SHEET_HOOK AfxSetPropertySheetHook(AFX_PROPERTY_SHEET_HOOK hook)
{
    return sheetHook().Exchange(std::move(hook));
}

AFX_PROPERTY_SHEET_HOOK AfxGetPropertySheetHook() { return sheetHook().Get(); }

BOOL AfxIsModalPropertySheet(const CPropertySheet* pSheet)
{
    return pSheet && std::find(t_modalSheets.begin(), t_modalSheets.end(), pSheet) != t_modalSheets.end();
}

CPropertySheet::CPropertySheet() { CommonConstruct(nullptr, 0); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    // Done here and not left to the base class, because the messages of destruction can reach this
    // class's handlers only while its part of the object still exists.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    // Pages may outlive the sheet; with the pointer cleared, their destructors do not call back
    // into it.
    for (CPropertyPage* pPage : m_pages)
        if (pPage)
            pPage->m_pSheet = nullptr;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption.LoadString(nIDCaption);
    // The header points into m_strCaption, so it is set after the string has its text.
    m_psh.pszCaption = m_strCaption;
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption = pszCaption ? pszCaption : "";
    m_psh.pszCaption = m_strCaption;
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    m_psh.dwSize = sizeof(PROPSHEETHEADER);
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_HASHELP;
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

// Pages

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // A page already in the sheet is not added twice, which keeps GetPageIndex unambiguous.
    if (!pPage || GetPageIndex(pPage) >= 0)
        return;
    m_pages.push_back(pPage);
    pPage->m_pSheet = this;
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    // Tabs and pages share their indexes: the third page added becomes tab 2.
    if (m_tabCtrl.GetSafeHwnd())
        m_tabCtrl.InsertItem(GetPageCount() - 1, PageTitle(pPage));
    // A page added to an empty sheet that is shown becomes its active page.
    if (m_hWnd && m_nActive < 0)
        MoveTo(0, 1);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* pPage = m_pages[static_cast<size_t>(nPage)];
    const bool wasActive = nPage == m_nActive;
    // List, tabs and active index are settled before the page's window is destroyed, so that code
    // run by the destruction finds them in step.
    m_pages.erase(m_pages.begin() + nPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (m_tabCtrl.GetSafeHwnd())
        m_tabCtrl.DeleteItem(nPage);
    // With page 3 active, removing page 1 makes the active index 2. Removing page 3 itself leaves
    // -1 until MoveTo finds another page.
    if (nPage < m_nActive)
        --m_nActive;
    else if (wasActive)
        m_nActive = -1;
    if (pPage && pPage->m_hWnd)
        pPage->DestroyWindow();
    if (pPage)
        pPage->m_pSheet = nullptr;
    // The page that slid into the gap is tried first, then those after it, then those before.
    // Removing the last of three pages starts at min(2, 1) = 1. The removed page gets no
    // OnKillActive call.
    if (wasActive && m_hWnd && !m_pages.empty())
        MoveTo(std::min(nPage, GetPageCount() - 1), 1) || MoveTo(std::min(nPage, GetPageCount() - 1), -1);
    UpdateApplyButton();
}

void CPropertySheet::ForgetPage(CPropertyPage* pPage)
{
    // A page deleted while still in the sheet leaves an empty place, so that the indexes of
    // the others (and the count) stay as they were for whoever deletes the pages in a loop.
    for (CPropertyPage*& slot : m_pages)
        if (slot == pPage)
            slot = nullptr;
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    // Null for an index out of range and also for a place emptied by ForgetPage, so callers have
    // to test the result.
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    // Before the window exists, the start page stands in for the active one.
    if (!m_hWnd)
        return GetPage(static_cast<int>(m_psh.nStartPage));
    return GetPage(m_nActive);
}

int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_nActive : static_cast<int>(m_psh.nStartPage); }

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (!m_hWnd) {
        // Without a window only the start page is noted, and no page handler is called.
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    if (nPage == m_nActive)
        return TRUE;
    // The old page saves and checks its controls first. If the new page then refuses in ShowPage,
    // m_nActive still names the old one.
    if (!LeaveActivePage())
        return FALSE;
    return ShowPage(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

CString CPropertySheet::PageTitle(CPropertyPage* pPage) const
{
    // An emptied place still gets a tab, with an empty title, so that tab and page indexes keep
    // matching.
    if (!pPage)
        return CString();
    // A title set in the record wins; otherwise the caption of the template is used.
    if ((pPage->m_psp.dwFlags & PSP_USETITLE) && pPage->m_psp.pszTitle)
        return pPage->m_psp.pszTitle;
    afxres::DialogTemplate t;
    return loadTemplate(pPage, t) ? CString(t.caption.c_str()) : CString();
}

BOOL CPropertySheet::CreatePage(CPropertyPage* pPage)
{
    afxres::DialogTemplate t;
    if (!loadTemplate(pPage, t)) {
        TRACE("Cannot find the template of a property page.\n");
        return FALSE;
    }
    // OnInitDialog loads the controls of each new window, so the first OnSetActive has to skip its
    // own load. That holds again when the page gets a new window in a later run.
    pPage->m_bFirstSetActive = TRUE;
    if (!pPage->CreateDlgIndirect(asPage(t), this))
        return FALSE;
    // Placed in the page area but kept hidden; ShowPage shows it once OnSetActive has returned
    // TRUE.
    pPage->SetWindowPos(nullptr, m_rectPage.left, m_rectPage.top, m_rectPage.Width(), m_rectPage.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    return TRUE;
}

// The old page is hidden and m_nActive changed only after the new page has its window and has
// agreed to become active, so a refusal leaves the old page in place.
BOOL CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* pPage = GetPage(nPage);
    if (!pPage || !m_hWnd)
        return FALSE;
    if (!pPage->m_hWnd && !CreatePage(pPage))
        return FALSE;
    if (!pPage->OnSetActive())
        return FALSE;
    // The handler may have ended the sheet or removed the page.
    if (!m_hWnd || GetPageIndex(pPage) < 0 || !pPage->m_hWnd)
        return FALSE;
    // Looked up again, as the handler may have changed the list: if page 1 was removed, the page
    // that was at 3 is now at 2.
    nPage = GetPageIndex(pPage);
    if (CPropertyPage* pOld = GetPage(m_nActive); pOld && pOld != pPage && pOld->m_hWnd)
        pOld->ShowWindow(SW_HIDE);
    m_nActive = nPage;
    // DoModal compares this count with its own to see that the hook is due.
    ++m_nActivations;
    // Keeps the tab right when the page was reached from code and not by a click on it.
    if (m_tabCtrl.GetSafeHwnd())
        m_tabCtrl.SetCurSel(nPage);
    ::SetWindowPos(pPage->m_hWnd, HWND_TOP, m_rectPage.left, m_rectPage.top, m_rectPage.Width(), m_rectPage.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (IsWizard()) {
        // A wizard's caption is that of its current page.
        CString title;
        // The page lost its caption bar in asPage, but its window text is still the template's
        // caption.
        pPage->GetWindowText(title);
        SetWindowText(title.IsEmpty() ? m_strCaption : title);
    }
    if (HWND help = ::GetDlgItem(m_hWnd, ID_HELP))
        ::EnableWindow(help, (pPage->m_psp.dwFlags & PSP_HASHELP) != 0);
    // A last argument other than 0 means that the first one is the window to get the focus.
    if (HWND first = ::GetNextDlgTabItem(pPage->m_hWnd, nullptr, FALSE))
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), 1);
    return TRUE;
}

BOOL CPropertySheet::MoveTo(int nPage, int nDirection)
{
    // With four pages, a start at 1 and direction 1 tries 1, 2 and 3. A start outside the range,
    // such as -1 from Back on the first page, returns FALSE at once. The count is read again on
    // each pass because ShowPage may change it, and nDirection must not be 0.
    for (int i = nPage; i >= 0 && i < GetPageCount(); i += nDirection)
        if (ShowPage(i))
            return TRUE;
    return FALSE;
}

BOOL CPropertySheet::LeaveActivePage()
{
    CPropertyPage* pPage = GetPage(m_nActive);
    // A page without a window has no controls to save and cannot refuse.
    return !pPage || !pPage->m_hWnd || pPage->OnKillActive();
}

BOOL CPropertySheet::ApplyPages()
{
    // The active page has not been left yet, so its controls are saved and checked here; the other
    // pages did this when the user left them.
    if (!LeaveActivePage())
        return FALSE;
    // Copied: a handler may remove pages.
    std::vector<CPropertyPage*> pages = m_pages;
    for (CPropertyPage* pPage : pages) {
        // A page that was never shown has no window and is skipped, so its OnApply is not called.
        if (!pPage || !pPage->m_hWnd || GetPageIndex(pPage) < 0)
            continue;
        // Applying stops at the first refusal and undoes nothing: if the second of three pages
        // refuses, the first stays applied and the third is not asked.
        if (!pPage->OnApply()) {
            SetActivePage(pPage);
            return FALSE;
        }
        pPage->m_bModified = FALSE;
    }
    UpdateApplyButton();
    return TRUE;
}

void CPropertySheet::ResetPages()
{
    // A copy again, with the index test below skipping a page that an earlier OnReset removed.
    std::vector<CPropertyPage*> pages = m_pages;
    for (CPropertyPage* pPage : pages)
        if (pPage && pPage->m_hWnd && GetPageIndex(pPage) >= 0)
            pPage->OnReset();
}

// The window

BOOL CPropertySheet::CreateSheetWindow(CWnd* pOwner, DWORD dwStyle, DWORD dwExStyle)
{
    AfxRegisterDialogClasses();
    InitCommonControls();
    // Counting is not enough here, as ForgetPage can leave places that are all empty.
    if (std::none_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p != nullptr; })) {
        TRACE("A property sheet needs a page.\n");
        return FALSE;
    }
    m_nActive = -1;
    m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    HWND hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    // The size of 100 by 100 is provisional; LayOut replaces it during creation. WS_VISIBLE is
    // held back until the first page is in place and the sheet is centred.
    if (!CreateEx(dwExStyle | WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME, AFX_WNDDIALOG, m_strCaption, dwStyle & ~WS_VISIBLE,
                  CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, hOwner, nullptr, nullptr))
        return FALSE;
    // Kept aside because a handler run by WM_INITDIALOG may destroy the window, after which m_hWnd
    // can no longer be used for the test.
    HWND hSheet = m_hWnd;
    // FALSE alone is no failure, since an override of OnInitDialog may return it after a page
    // became active. What decides is whether m_nActive was set.
    if (!SendMessage(WM_INITDIALOG) && ::IsWindow(hSheet) && m_nActive < 0) {
        DestroyWindow();
        return FALSE;
    }
    if (!::IsWindow(hSheet) || m_nActive < 0) {
        if (::IsWindow(hSheet))
            DestroyWindow();
        return FALSE;
    }
    CenterWindow(pOwner);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

int CPropertySheet::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The sheet's font and dialog units are those of its first page.
    afxres::DialogTemplate first;
    AfxDialogInfo& info = AfxMakeDialogInfo(m_hWnd);
    // Without a template: the system's dialog font.
    auto firstPage = std::find_if(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p != nullptr; });
    if (firstPage != m_pages.end())
        loadTemplate(*firstPage, first);
    LOGFONT lf = AfxDialogTemplateFont(first);
    AfxDialogTemplateBaseUnits(first, info.baseX, info.baseY);
    info.font = ::CreateFontIndirect(&lf);
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(info.font), FALSE);
    // The order matters: CreateButtons needs the font stored above, and LayOut looks the buttons
    // up by id and uses the base units.
    CreateButtons();
    LayOut();
    return 0;
}

void CPropertySheet::CreateButtons()
{
    AfxDialogInfo* info = AfxGetDialogInfo(m_hWnd);
    HFONT font = info ? info->font : nullptr;
    auto make = [&](const ButtonSpec& b) {
        // Buttons are made at a dummy size and place, which LayOut corrects.
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND h = ::CreateWindowEx(0, "BUTTON", b.text, style, 0, 0, 10, 10, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), nullptr, nullptr);
        if (h && font)
            ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    };
    if (IsWizard()) {
        HWND line = ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, 0, 10, 2, m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kWizardLine)), nullptr, nullptr);
        (void)line;
        // Finish is made for every wizard, even when it is not to be seen; ShowWizardButtons
        // decides which buttons appear.
        for (const ButtonSpec& b : kWizardButtons)
            if (b.id != ID_HELP || (m_psh.dwFlags & (PSH_HASHELP | PSH_WIZARDCONTEXTHELP)))
                make(b);
        ShowWizardButtons();
        return;
    }
    m_tabCtrl.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, CRect(0, 0, 10, 10), this, AFX_IDC_TAB_CONTROL);
    if (font)
        m_tabCtrl.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (int i = 0; i < GetPageCount(); ++i)
        m_tabCtrl.InsertItem(i, PageTitle(m_pages[static_cast<size_t>(i)]));
    for (const ButtonSpec& b : kSheetButtons) {
        if (b.id == ID_APPLY_NOW && (m_psh.dwFlags & PSH_NOAPPLYNOW))
            continue;
        if (b.id == ID_HELP && !(m_psh.dwFlags & PSH_HASHELP))
            continue;
        make(b);
    }
    SendMessage(DM_SETDEFID, IDOK);
    UpdateApplyButton();
}

void CPropertySheet::LayOut()
{
    AfxDialogInfo* info = AfxGetDialogInfo(m_hWnd);
    const int bx = info ? info->baseX : 6;
    const int by = info ? info->baseY : 13;
    // Template units are a quarter of the base width and an eighth of the base height. With base
    // units 6 and 13, du(50) is 75 and dv(14) is 22.75, rounded to 23.
    auto du = [bx](int x) { return MulDiv(x, bx, 4); };
    auto dv = [by](int y) { return MulDiv(y, by, 8); };
    // The page area holds the largest page.
    CSize page(0, 0);
    // Measured from the templates, because most pages have no window yet at this point.
    for (CPropertyPage* pPage : m_pages) {
        afxres::DialogTemplate t;
        if (!pPage || !loadTemplate(pPage, t))
            continue;
        SIZE s = AfxDialogTemplateSize(t);
        page.cx = std::max(page.cx, s.cx);
        page.cy = std::max(page.cy, s.cy);
    }
    const int margin = du(7);
    const int marginY = dv(7);
    const int buttonW = du(50);
    const int buttonH = dv(14);
    const int gap = du(4);
    std::vector<UINT> row;   // the buttons laid out from the left, 0 for a gap
    int top = 0;
    int width = 0;
    if (IsWizard()) {
        m_rectPage = CRect(0, 0, page.cx, page.cy);
        top = page.cy + dv(4);
        row = {ID_WIZBACK, ID_WIZNEXT};
        if (m_psh.dwFlags & PSH_WIZARDHASFINISH)
            row.push_back(ID_WIZFINISH);
        row.push_back(0);
        row.push_back(IDCANCEL);
        width = page.cx;
    } else {
        CRect tab(0, 0, page.cx, page.cy);
        // The page size is first widened to the whole tab control, tabs included, and moved to the
        // margins. The second AdjustRect goes the other way and gives the page area inside the
        // placed control.
        m_tabCtrl.AdjustRect(TRUE, &tab);
        tab.OffsetRect(margin - tab.left, marginY - tab.top);
        m_tabCtrl.SetWindowPos(nullptr, tab.left, tab.top, tab.Width(), tab.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        m_rectPage = tab;
        m_tabCtrl.AdjustRect(FALSE, &m_rectPage);
        top = tab.bottom;
        row = {IDOK, 0, IDCANCEL};
        // Asks for the button itself, not the flag, so the row follows what CreateButtons made.
        if (::GetDlgItem(m_hWnd, ID_APPLY_NOW))
            row.insert(row.end(), {0, ID_APPLY_NOW});
        width = tab.right + margin;
    }
    if (::GetDlgItem(m_hWnd, ID_HELP))
        row.insert(row.end(), {0, ID_HELP});
    int rowWidth = 0;
    for (UINT id : row)
        rowWidth += id ? buttonW : gap;
    // Small pages do not squeeze the buttons: with a base width of 6, four buttons of 75 and three
    // gaps of 6 take 318, and two margins of 11 make the sheet at least 340 wide.
    width = std::max(width, rowWidth + 2 * margin);
    const int buttonsTop = top + marginY;
    if (HWND line = ::GetDlgItem(m_hWnd, kWizardLine))
        ::SetWindowPos(line, nullptr, 0, top, width, 2, SWP_NOZORDER | SWP_NOACTIVATE);
    // Starts the row so that its last button ends one margin from the right edge.
    int x = width - margin - rowWidth;
    for (UINT id : row) {
        if (!id) {
            x += gap;
            continue;
        }
        if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(id)))
            ::SetWindowPos(h, nullptr, x, buttonsTop, buttonW, buttonH, SWP_NOZORDER | SWP_NOACTIVATE);
        // Finish shares Next's place unless the wizard shows both.
        if (id == ID_WIZNEXT && !(m_psh.dwFlags & PSH_WIZARDHASFINISH))
            if (HWND finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH))
                ::SetWindowPos(finish, nullptr, x, buttonsTop, buttonW, buttonH, SWP_NOZORDER | SWP_NOACTIVATE);
        x += buttonW;
    }
    CRect client(0, 0, width, buttonsTop + buttonH + marginY);
    CRect window;
    GetWindowRect(&window);
    CRect now;
    GetClientRect(&now);
    // The call takes the outer size, so the frame, which is window less client, is added to the
    // client size wanted: 100 outside and 94 inside adds 6.
    SetWindowPos(nullptr, 0, 0, window.Width() - now.Width() + client.Width(),
                 window.Height() - now.Height() + client.Height(), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

BOOL CPropertySheet::OnInitDialog()
{
    // A start page past the end becomes the last one: 9 with three pages gives 2.
    // CreateSheetWindow has made sure that there is a page, so the upper limit is not below 0.
    int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
    // With three pages and a start at 1, pages 1 and 2 are tried, then 1 again and 0.
    return MoveTo(start, 1) || MoveTo(start, -1);
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

INT_PTR CPropertySheet::DoModal()
{
    AfxModalOwnerScope owner(m_pParentWnd);
    // Set before the window is made, because a page handler may call EndDialog during creation.
    // That clears m_bContinueModal, and the loop below is then not entered.
    m_bModal = TRUE;
    m_bContinueModal = TRUE;
    // Also the value returned when the window cannot be made.
    m_nModalResult = -1;
    // Added before creation, so that AfxIsModalPropertySheet already answers TRUE to the first
    // page's handlers.
    t_modalSheets.push_back(this);
    AfxModalInputScope input;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | WS_VISIBLE;
    if (CreateSheetWindow(CWnd::FromHandle(owner.Owner()), style, 0)) {
        AfxMakeWindowModal(m_hWnd);
        // The hook runs in the loop after each activation, outside the handlers that made it
        // and once the messages they posted (the wizard's buttons) have been handled.
        unsigned hooked = 0;
        // Comparing counts joins several activations into one call when they happen before the
        // queue is empty.
        auto pending = [this, &hooked] { return hooked != m_nActivations && AfxGetPropertySheetHook(); };
        auto settled = [] {
            MSG msg{};
            return !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD);
        };
        while (m_bContinueModal && ::IsWindow(m_hWnd)) {
            if (pending() && settled()) {
                // Noted before the call, so that a page change made by the hook itself counts as
                // new and brings another call.
                hooked = m_nActivations;
                if (AFX_PROPERTY_SHEET_HOOK hook = AfxGetPropertySheetHook())
                    hook(this);
                continue;
            }
            // The condition also holds when the hook is due, which brings control back to the top
            // of the loop to call it.
            if (!AfxRunModalLoop(m_hWnd, [&] { return !m_bContinueModal || (pending() && settled()); }))
                break;
        }
    }
    t_modalSheets.erase(std::remove(t_modalSheets.begin(), t_modalSheets.end(), this), t_modalSheets.end());
    // The owner is restored before the sheet goes, so that activation can pass back to it.
    owner.Restore(m_hWnd);
    if (m_hWnd)
        DestroyWindow();
    m_nActive = -1;
    m_bModal = FALSE;
    m_bContinueModal = FALSE;
    return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    // -1 stands for the default style, the same set that DoModal uses.
    if (dwStyle == static_cast<DWORD>(-1))
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | WS_VISIBLE;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    m_psh.dwFlags |= PSH_MODELESS;
    // -1 means not ended yet; HandleGetCurrentPage tests for it.
    m_nModalResult = -1;
    return CreateSheetWindow(m_pParentWnd ? m_pParentWnd : AfxGetMainWnd(), dwStyle, dwExStyle);
}

void CPropertySheet::EndDialog(int nEndID)
{
    m_nModalResult = nEndID;
    if (m_bModal) {
        // Only ends the loop. The window lives until DoModal destroys it, so the handler that
        // called this can finish with its page intact.
        m_bContinueModal = FALSE;
        return;
    }
    // A modeless sheet is hidden, not destroyed.
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || !pMsg || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    // IsDialogMessage also dispatches what it handles, so anything but keyboard input is left to
    // the normal loop.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText ? lpszText : "";
    if (nStyle & PSH_PROPTITLE)
        m_strCaption = "Properties for " + m_strCaption;
    // Assigning the string may move its buffer, so the pointer in the header is renewed.
    m_psh.pszCaption = m_strCaption;
    if (m_hWnd)
        SetWindowText(m_strCaption);
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    if (m_hWnd)
        SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
    else
        m_dwWizButtons = dwFlags;
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    if (m_hWnd)
        SendMessage(PSM_SETFINISHTEXT, 0, reinterpret_cast<LPARAM>(lpszText));
}

BOOL CPropertySheet::PressButton(int nButton)
{
    return m_hWnd ? static_cast<BOOL>(SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton))) : FALSE;
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    // Null for a wizard, which makes no tab control, and before the window exists.
    return m_tabCtrl.GetSafeHwnd() ? const_cast<CTabCtrl*>(&m_tabCtrl) : nullptr;
}

void CPropertySheet::ShowWizardButtons()
{
    const DWORD flags = m_dwWizButtons;
    // A finish text, either of the Finish flags or PSH_WIZARDHASFINISH brings the button up.
    // PSWIZB_DISABLEDFINISH shows it without enabling it.
    const bool finishShown = !m_strFinishText.IsEmpty() || (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) ||
                             (m_psh.dwFlags & PSH_WIZARDHASFINISH);
    const bool finishEnabled = !m_strFinishText.IsEmpty() || (flags & PSWIZB_FINISH);
    // Next and Finish take the same place unless the wizard shows both, so here one hides the
    // other. Flags of Back and Finish alone give Back and Finish, with Next hidden.
    const bool nextShown = (m_psh.dwFlags & PSH_WIZARDHASFINISH) || !finishShown;
    // Once a finish text is set there is no way back: Back and Next go and Finish remains.
    const bool backShown = m_strFinishText.IsEmpty();
    showButton(m_hWnd, ID_WIZBACK, backShown, (flags & PSWIZB_BACK) != 0);
    showButton(m_hWnd, ID_WIZNEXT, nextShown && m_strFinishText.IsEmpty(), (flags & PSWIZB_NEXT) != 0);
    showButton(m_hWnd, ID_WIZFINISH, finishShown, finishEnabled);
    // Enter presses Next while it can be pressed, else Finish.
    UINT def = ID_WIZNEXT;
    // With Back and a disabled Finish, Next is hidden and Finish cannot be pressed, so Back
    // becomes the default; without Back it is Cancel.
    if (!nextShown || !(flags & PSWIZB_NEXT))
        def = finishShown && finishEnabled ? ID_WIZFINISH : ((flags & PSWIZB_BACK) ? ID_WIZBACK : IDCANCEL);
    SendMessage(DM_SETDEFID, def);
}

void CPropertySheet::UpdateApplyButton()
{
    // A wizard and a sheet with PSH_NOAPPLYNOW have no such button, and nothing is done.
    HWND apply = m_hWnd ? ::GetDlgItem(m_hWnd, ID_APPLY_NOW) : nullptr;
    if (!apply)
        return;
    bool modified = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p && p->m_bModified; });
    ::EnableWindow(apply, modified);
}

// Buttons

void CPropertySheet::OnOK()
{
    // A page that refuses keeps the sheet open.
    if (!ApplyPages())
        return;
    EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow() { ApplyPages(); }

void CPropertySheet::OnCancel()
{
    HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
    // The command can arrive without a click on the button, so the disabled state left by
    // CancelToClose is tested here too.
    if (cancel && !::IsWindowEnabled(cancel))
        return;
    // Only the active page can refuse; the others first hear of it through OnReset.
    if (CPropertyPage* pPage = GetActivePage(); pPage && pPage->m_hWnd && !pPage->OnQueryCancel())
        return;
    ResetPages();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnWizardBack()
{
    CPropertyPage* pPage = GetPage(m_nActive);
    if (!pPage)
        return;
    LRESULT to = pPage->OnWizardBack();
    if (to == -1 || !LeaveActivePage())
        return;
    // Looked up after both handlers, as they may have removed pages. A template id that matches no
    // page leaves -1, for which MoveTo does nothing and the current page stays.
    int target = to == 0 ? GetPageIndex(pPage) - 1 : -1;
    // There is no early exit, so the last page with a matching id wins.
    for (int i = 0; to != 0 && i < GetPageCount(); ++i)
        if (GetPage(i) && GetPage(i)->m_nIDHelp == static_cast<UINT>(to))
            target = i;
    // Direction -1 passes over pages that refuse, towards the first.
    MoveTo(target, -1);
}

void CPropertySheet::OnWizardNext()
{
    CPropertyPage* pPage = GetPage(m_nActive);
    if (!pPage)
        return;
    LRESULT to = pPage->OnWizardNext();
    if (to == -1 || !LeaveActivePage())
        return;
    // On the last page, and for an id that matches no page, the target equals the page count, so
    // MoveTo does nothing.
    int target = to == 0 ? GetPageIndex(pPage) + 1 : GetPageCount();
    for (int i = 0; to != 0 && i < GetPageCount(); ++i)
        if (GetPage(i) && GetPage(i)->m_nIDHelp == static_cast<UINT>(to))
            target = i;
    MoveTo(target, 1);
}

void CPropertySheet::OnWizardFinish()
{
    CPropertyPage* pPage = GetPage(m_nActive);
    // Neither OnKillActive nor OnApply is called on this path, so a page that wants its controls
    // saved has to do so in OnWizardFinish.
    if (pPage && !pPage->OnWizardFinish())
        return;
    EndDialog(ID_WIZFINISH);
}

void CPropertySheet::OnHelpButton()
{
    // Goes to the page's window, as the sheet's own handler for ID_HELP is this one.
    if (CPropertyPage* pPage = GetPage(m_nActive); pPage && pPage->m_hWnd)
        pPage->SendMessage(WM_COMMAND, ID_HELP);
}

// A result of TRUE forbids the change of tab, so the answer is turned round.
void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* pResult) { *pResult = LeaveActivePage() ? FALSE : TRUE; }

void CPropertySheet::OnTabChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    int chosen = m_tabCtrl.GetCurSel();
    // The tab has already changed by now, so a refusal puts the old one back. Unlike MoveTo, this
    // tries no other page.
    if (!ShowPage(chosen))
        m_tabCtrl.SetCurSel(m_nActive);
}

// Messages

LRESULT CPropertySheet::HandleSetCurSel(WPARAM wParam, LPARAM lParam)
{
    // A page pointer takes precedence over the index. An unknown page gives -1, which
    // SetActivePage refuses.
    int nPage = lParam ? GetPageIndex(reinterpret_cast<CPropertyPage*>(lParam)) : static_cast<int>(wParam);
    return SetActivePage(nPage);
}

LRESULT CPropertySheet::HandleRemovePage(WPARAM wParam, LPARAM)
{
    RemovePage(static_cast<int>(wParam));
    return 0;
}

LRESULT CPropertySheet::HandleChanged(WPARAM wParam, LPARAM)
{
    for (CPropertyPage* pPage : m_pages)
        if (pPage && pPage->m_hWnd == reinterpret_cast<HWND>(wParam))
            pPage->m_bModified = TRUE;
    UpdateApplyButton();
    return 0;
}

LRESULT CPropertySheet::HandleUnchanged(WPARAM wParam, LPARAM)
{
    for (CPropertyPage* pPage : m_pages)
        if (pPage && pPage->m_hWnd == reinterpret_cast<HWND>(wParam))
            pPage->m_bModified = FALSE;
    UpdateApplyButton();
    return 0;
}

LRESULT CPropertySheet::HandleCancelToClose(WPARAM, LPARAM)
{
    // It is the OK button that becomes "Close"; Cancel is disabled, which also makes OnCancel
    // ignore the command.
    if (HWND ok = ::GetDlgItem(m_hWnd, IDOK))
        ::SetWindowText(ok, "Close");
    if (HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL))
        ::EnableWindow(cancel, FALSE);
    return 0;
}

LRESULT CPropertySheet::HandleSetTitle(WPARAM wParam, LPARAM lParam)
{
    SetTitle(reinterpret_cast<LPCTSTR>(lParam), static_cast<UINT>(wParam));
    return 0;
}

LRESULT CPropertySheet::HandleSetWizButtons(WPARAM, LPARAM lParam)
{
    m_dwWizButtons = static_cast<DWORD>(lParam);
    if (IsWizard())
        ShowWizardButtons();
    return 0;
}

LRESULT CPropertySheet::HandlePressButton(WPARAM wParam, LPARAM)
{
    // Indexed by the PSBTN_ codes, so the order is fixed: 0 is Back, 3 is OK and 6 is Help.
    static const UINT ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, ID_HELP};
    // WPARAM is unsigned, so a negative code turns into a large number and is refused as well.
    if (wParam >= sizeof ids / sizeof ids[0])
        return FALSE;
    UINT id = ids[wParam];
    HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    // As the user: a button that is hidden or disabled cannot be pressed.
    if (!h || !::IsWindowVisible(h) || !::IsWindowEnabled(h))
        return FALSE;
    // Sent, not posted: the button's handler has run by the time the caller gets TRUE.
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(h));
    return TRUE;
}

LRESULT CPropertySheet::HandleSetFinishText(WPARAM, LPARAM lParam)
{
    // Stored because ShowWizardButtons reads it as well: a text that is not empty shows and
    // enables Finish and hides the other two wizard buttons.
    m_strFinishText = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
    if (HWND finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH); finish && !m_strFinishText.IsEmpty())
        ::SetWindowText(finish, m_strFinishText);
    if (IsWizard())
        ShowWizardButtons();
    return 0;
}

LRESULT CPropertySheet::HandleGetTabControl(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_tabCtrl.GetSafeHwnd());
}

LRESULT CPropertySheet::HandleGetCurrentPage(WPARAM, LPARAM)
{
    // Null once the sheet was ended (a modeless sheet's owner then destroys it).
    if (m_nModalResult != -1 && !m_bContinueModal)
        return 0;
    CPropertyPage* pPage = GetPage(m_nActive);
    return reinterpret_cast<LRESULT>(pPage ? pPage->m_hWnd : nullptr);
}
