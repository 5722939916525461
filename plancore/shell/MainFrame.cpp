/*
 * Runs the main window from creation to destruction and sends its commands and messages on to the
 * objects that do the work. Creation builds and docks the bars, the first opening of the home page
 * applies the saved placement, and closing writes placement and bar state back. Commands check the
 * user's rights through the rights object, and custom ones go to the integration object. Module
 * codes from a web launch are turned into ordinary menu commands, so they take the same path as a
 * click.
 */
#include "shell/MainFrame.h"

#include "shell/RegistryKey.h"
#include "shell/RivletApp.h"
#include "shell/SecThreadCntrl.h"

#include "MainFrameMessages.h"

#include "Layout.h"
#include "LineShape.h"

#include "LorvantiDb.h"
#include "MoneyPlanEntries.h"
#include "SegmentTemplateMgr.h"

#include "Preference.h"
#include "TSAccess.h"
#include "TsyIntApi.h"
#include "TsyLogon.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace {
// Status bar panes: messages, the three lock keys, and "Read" (105), which stays empty.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, 105};

// Module rights of the frame's commands.
const int kPlanogramModule = 7;
// Both ends belong to the range. 41001 and 42002 lie inside it too, but OnCommand takes them
// before the message map is searched.
const int kCustomFirst = 40000;
const int kCustomLast = 50000;
}  // namespace

const char* const CMainFrame::kPreferencesKey = "Software\\Tessary Inc\\Oxel\\Preferences";
const char* const CMainFrame::kBarStateName = "SorviMainToolbars";

// 33011, 33042 and 33170 have only an update entry here: the frame sets the state of these items
// but does not carry them out.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_PALETTECHANGED()
    ON_WM_QUERYNEWPALETTE()
    ON_MESSAGE(WM_CLOSE_REPORTING, OnCloseReporting)
    ON_MESSAGE(WM_ADMIN, OnAdmin)
    ON_MESSAGE(WM_LAUNCH_SPECIFIC_MODULE, LaunchSpecificModule)
    ON_MESSAGE(WM_SEC_THREAD_START, OnSecThreadStart)
    ON_MESSAGE(WM_SEC_THREAD_DONE, OnSecThreadDone)
    ON_MESSAGE(WM_SEC_THREAD_ERROR, OnSecThreadError)
    ON_MESSAGE(WM_SELECT_PLANOGRAM, OnSelectPlanogram)
    ON_COMMAND(33142, OnHomePage)
    ON_COMMAND(33167, OnMerchLayoutPlan)
    ON_UPDATE_COMMAND_UI(105, OnUpdateReadPane)
    ON_COMMAND(33030, OnAttachPegboard)
    ON_COMMAND(33031, OnPlanogramNew)
    ON_UPDATE_COMMAND_UI(33030, OnUpdateAttachPegboard)
    ON_COMMAND(33029, OnAttachShelf)
    ON_UPDATE_COMMAND_UI(33029, OnUpdateAttachShelf)
    ON_COMMAND_RANGE(kCustomFirst, kCustomLast, OnCustomCommand)
    ON_UPDATE_COMMAND_UI(33170, OnUpdateLayoutActive)
    ON_UPDATE_COMMAND_UI(51718, OnUpdateNever)
    ON_UPDATE_COMMAND_UI(33197, OnUpdateLayoutAutomation)
    ON_COMMAND(33197, OnLayoutAutomationResults)
    ON_COMMAND(33068, OnOpenBPTManager)
    ON_COMMAND(33100, OnAutomationResults)
    ON_COMMAND(33195, OnLayoutAutomationSettings)
    ON_UPDATE_COMMAND_UI(33195, OnUpdateLayoutAutomation)
    ON_COMMAND(33198, OnLayoutAffinityGroupManager)
    ON_UPDATE_COMMAND_UI(33198, OnUpdateLayoutAutomation)
    ON_UPDATE_COMMAND_UI(33196, OnUpdateLayoutAutomation)
    ON_COMMAND(33196, OnLayoutJobManager)
    ON_COMMAND(33099, OnJobManager)
    ON_UPDATE_COMMAND_UI(33101, OnUpdatePlanogramMaintenance)
    ON_COMMAND(142, OnOpenStoredir)
    ON_COMMAND(33149, OnOpenNotification)
    ON_COMMAND(159, OnOpenDbCatalog)
    ON_COMMAND_RANGE(kDbListFirst, kDbListLast, OnDbListLevel)
    ON_UPDATE_COMMAND_UI_RANGE(kDbListFirst, kDbListLast, OnUpdateDbListLevel)
    ON_COMMAND(160, OnOpenDbEditor)
    ON_COMMAND_RANGE(kDbEditFirst, kDbEditLast, OnDbEditLevel)
    ON_UPDATE_COMMAND_UI_RANGE(kDbEditFirst, kDbEditLast, OnUpdateDbEditLevel)
    ON_UPDATE_COMMAND_UI(33042, OnUpdateFreezeCols)
    ON_COMMAND(33169, OnWebReports)
    ON_COMMAND(33040, OnEditPrintSpecificOverlays)
    ON_UPDATE_COMMAND_UI(33040, OnUpdateEditPrintSpecificOverlays)
    ON_COMMAND(33062, OnItemAnalysis)
    ON_COMMAND(33036, OnDimensionMatrix)
    ON_UPDATE_COMMAND_UI(33036, OnUpdateSoftlines)
    ON_COMMAND(33037, OnQuantityMatrix)
    ON_UPDATE_COMMAND_UI(33037, OnUpdateSoftlines)
    ON_COMMAND(33191, OnSetupAutomationCycle)
    ON_UPDATE_COMMAND_UI(33191, OnUpdateSetupAutomCycle)
    ON_COMMAND(33190, OnManageLayers)
    ON_UPDATE_COMMAND_UI(33190, OnUpdateManageLayers)
    ON_COMMAND(33192, OnKpiProfileManager)
    ON_UPDATE_COMMAND_UI(33192, OnUpdateKpiProfileManager)
    ON_COMMAND(33161, OnPublish)
    ON_UPDATE_COMMAND_UI(33161, OnUpdatePublish)
    ON_COMMAND(32990, OnFileSave)
    ON_UPDATE_COMMAND_UI(32990, OnUpdateFileSave)
    ON_COMMAND(118, OnAssortmentManager)
    ON_COMMAND(135, OnStandaloneCluster)
    ON_COMMAND(114, OnClusterManager)
    ON_COMMAND(33067, OnAutomationSettings)
    ON_COMMAND(33045, OnPogMgr)
    ON_COMMAND(33059, OnPogAssignMgr)
    ON_COMMAND(33027, OnModelProducts)
    ON_UPDATE_COMMAND_UI(33027, OnUpdateSoftlines)
    ON_COMMAND(51720, OnFixtAssembManager)
    ON_COMMAND(51719, OnModelingManager)
    ON_COMMAND(33101, OnPlanogramMaintenance)
    ON_UPDATE_COMMAND_UI(33011, OnUpdateDefineUsers)
    ON_UPDATE_COMMAND_UI(33031, OnUpdatePlanogramNew)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : m_pAccess(new CTSAccess), m_pIntApi(new CTsyIntApi)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    // Without the automation right or an open connection the manager stays null, so users of
    // GetSegmentTemplateMgr must test for it.
    if (pApp && pApp->IsPOGAutomationAllowed() && pDb && pDb->IsOpen())
        m_pSegmentTemplateMgr = new CSegmentTemplateMgr(pDb, 0);
}

CMainFrame::~CMainFrame()
{
    delete m_pSegmentTemplateMgr;
    CloseReport();
    delete m_pToolBar;
    delete m_pAccess;
    delete m_pIntApi;
    // The choice is stored as a word, not a number: 2 writes PEGBOARD and 1 writes OPEN_SHELF. It
    // is written only here, so a change made during the session is not stored before the frame is
    // destroyed.
    const char* choice = m_nAttachType == 2 ? "PEGBOARD" : m_nAttachType == 1 ? "OPEN_SHELF" : "";
    CPreference::WriteSetting("FORCED_ATTACH_CHOICE", choice);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style &= ~FWS_ADDTOTITLE;
    cs.x = 0;
    cs.y = 0;
    return TRUE;
}

void CMainFrame::OnUpdateFrameTitle(BOOL) {}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The framework's part comes first, as the bars below are created as children of this window.
    // Each -1 makes the creation of the window fail.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The member is set before the bar is created, so the destructor frees the bar even when a
    // later step fails.
    m_pToolBar = new CToolBar;
    if (!m_pToolBar->CreateEx(this, TBSTYLE_FLAT,
                              WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                  CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                              CRect(2, 2, 2, 2), AFX_IDW_TOOLBAR))
        return -1;
    CString title;
    title.LoadString(4029);
    m_pToolBar->SetWindowText(title);
    m_pAccess->BuildToolbar(m_pToolBar, 1, 0, 0);
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    // The bar and the frame must both allow docking before the bar can be docked. The saved state
    // is loaded last because it rearranges bars that already exist.
    m_pToolBar->EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(m_pToolBar, AFX_IDW_DOCKBAR_TOP);
    LoadBarState(kBarStateName);
    return 0;
}

void CMainFrame::OnClose()
{
    // Both saves come before the base call, which may destroy the window and its bars. If the user
    // then cancels the close, the state has been written all the same.
    SaveWindowMetrics();
    SaveBarState(kBarStateName);
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    CMDIFrameWnd::OnDestroy();
    // The line shapes are the process's, kept for the main window's lifetime.
    delete CLineShapeHolder::Existing();
}

void CMainFrame::SaveWindowMetrics()
{
    // A minimised window reports a parked position off the screen, which would be useless at the
    // next start; the values saved earlier stay.
    if (IsIconic())
        return;
    try {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, kPreferencesKey, TRUE);
        CRect rect;
        GetWindowRect(&rect);
        // A negative edge survives the unsigned storage: -8 is written as 4294967288 and
        // RestoreWindowMetrics casts it back to -8.
        key.WriteDWORD("LastWindowX", static_cast<DWORD>(rect.left));
        key.WriteDWORD("LastWindowY", static_cast<DWORD>(rect.top));
        key.WriteDWORD("LastWindowW", static_cast<DWORD>(rect.Width()));
        key.WriteDWORD("LastWindowH", static_cast<DWORD>(rect.Height()));
        key.WriteDWORD("LastWindowState", IsZoomed() ? 1 : 0);
    } catch (CRegistryException* e) {
        // MFC exceptions caught by pointer must be released with Delete.
        e->Delete();  // no placement is kept this time
    }
}

void CMainFrame::RestoreWindowMetrics()
{
    if (CTsyLogon::IsLaunchedFromWeb())
        return;
    // The last preset is the state, 1 for maximised, so a value that the reading leaves untouched
    // leads to a maximised window.
    DWORD values[5] = {0, 0, 0, 0, 1};
    try {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, kPreferencesKey, TRUE);
        const char* names[5] = {"LastWindowX", "LastWindowY", "LastWindowW", "LastWindowH", "LastWindowState"};
        for (int i = 0; i < 5; ++i)
            key.ReadDWORD(names[i], values[i]);
    } catch (CRegistryException* e) {
        e->Delete();
        // Leaves before ShowWindow, so after a registry failure the window stays as it is.
        return;
    }
    const int x = static_cast<int>(values[0]);
    const int y = static_cast<int>(values[1]);
    CRect rect(x, y, x + static_cast<int>(values[2]), y + static_cast<int>(values[3]));
    DWORD state = values[4];
    // A normal state is kept only when cutting the rectangle to the work area changes nothing.
    // With a work area of 1920 by 1040 at 0,0, a window at 100,100 sized 800 by 600 is restored.
    // One at 1500,100 of that size would end at 2300, is cut to 1920, and so is maximised.
    // SPI_GETWORKAREA describes the primary monitor, so a window saved on another monitor is
    // maximised as well.
    if (state != 1) {
        CRect workArea;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
        CRect inside;
        inside.IntersectRect(&rect, &workArea);
        // The empty test is needed because an all-zero rectangle equals its own intersection and
        // would pass the comparison.
        if (inside != rect || rect.IsRectEmpty())
            state = 1;
        else
            MoveWindow(&rect);
    }
    ShowWindow(state == 1 ? SW_SHOWMAXIMIZED : SW_RESTORE);
}

void CMainFrame::OnHomePage()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->OnGlobalViewOpen(nullptr, TSWA_HOME_PAGE, 0, 0, nullptr);
    // The placement is applied once, after the first home page is opened; later visits leave the
    // window where the user has put it.
    if (!m_bMetricsRestored) {
        m_bMetricsRestored = true;
        RestoreWindowMetrics();
    }
}

void CMainFrame::OnMerchLayoutPlan() { CMoneyPlanEntries::OpenAnyWorksheet(); }

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Returning TRUE ends the routing, so neither the views nor OnCustomCommand receive these two
    // ids.
    if (id == 41001 || id == 42002) {
        m_pIntApi->CallExternFunc(id, 0, 0);
        return TRUE;
    }
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

// Reached through normal routing, so an active child frame or view that handles the id takes it
// first.
void CMainFrame::OnCustomCommand(UINT nID) { m_pIntApi->CallExternFunc(nID, 0, 0); }

LRESULT CMainFrame::OnAdmin(WPARAM, LPARAM)
{
    m_bAdmin = 1;
    return 1;
}

LRESULT CMainFrame::LaunchSpecificModule(WPARAM, LPARAM)
{
    const CString context = CTsyLogon::GetInitialContext();
    // Both conditions must hold, and the answer is 1 whether or not a module was opened. A context
    // of "2", for example, opens the planogram manager through InvokeModule.
    if (CTsyLogon::IsLaunchedFromWeb() && !context.IsEmpty())
        InvokeModule(context);
    return 1;
}

namespace {
// The controller of the application, when it has one (a report may come after it went).
CSecThreadCntrl* AppSecThreadCntrl()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->m_pSecThreadCntrl : nullptr;
}
}  // namespace

LRESULT CMainFrame::OnSecThreadStart(WPARAM, LPARAM)
{
    if (CSecThreadCntrl* pCntrl = AppSecThreadCntrl())
        pCntrl->OnSecThreadStart();
    return 0;
}

LRESULT CMainFrame::OnSecThreadDone(WPARAM, LPARAM lParam)
{
    if (CSecThreadCntrl* pCntrl = AppSecThreadCntrl())
        pCntrl->OnSecThreadDone(static_cast<DWORD>(lParam));
    return 0;
}

// Unlike the start and done reports, an error is shown here and does not reach the controller.
LRESULT CMainFrame::OnSecThreadError(WPARAM, LPARAM lParam)
{
    CString number;
    number.Format(" %d", static_cast<int>(lParam));
    AfxMessageBox("An error #" + number + " has occurred in the secondary thread.", MB_OK);
    return 0;
}

void CMainFrame::OnPaletteChanged(CWnd* pFocusWnd)
{
    CMDIFrameWnd::OnPaletteChanged(pFocusWnd);
    CMDIChildWnd* pChild = MDIGetActive();
    if (!pChild)
        return;
    CView* pView = pChild->GetActiveView();
    // Every descendant window gets the message with the active view's handle in wParam, or null
    // when the child frame has no view.
    SendMessageToDescendants(WM_PALETTE_TO_VIEW, reinterpret_cast<WPARAM>(pView ? pView->GetSafeHwnd() : nullptr), 0);
}

BOOL CMainFrame::OnQueryNewPalette()
{
    CMDIChildWnd* pChild = MDIGetActive();
    if (!pChild)
        return FALSE;
    CView* pView = pChild->GetActiveView();
    // Only the active view is asked here, while OnPaletteChanged addresses all descendants.
    if (pView)
        pView->SendMessage(WM_PALETTE_TO_VIEW, reinterpret_cast<WPARAM>(pView->GetSafeHwnd()), 0);
    return TRUE;
}

// The sense is inverted: a nonzero answer from the rights object means refused, so callers enable
// an item with !Denied.
BOOL CMainFrame::Denied(int module, int right) const { return m_pAccess->GetModuleRights(module, right) != 0; }

void CMainFrame::OnUpdateReadPane(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CMainFrame::OnAttachPegboard()
{
    if (!Denied(kPlanogramModule, CTSAccess::RIGHT_EDIT))
        m_nAttachType = 2;
}

void CMainFrame::OnUpdateAttachPegboard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!Denied(kPlanogramModule, CTSAccess::RIGHT_EDIT));
    // Both attach items read the same member, so choosing one removes the check mark from the
    // other at the next update.
    pCmdUI->SetCheck(m_nAttachType == 2);
}

void CMainFrame::OnAttachShelf()
{
    if (!Denied(kPlanogramModule, CTSAccess::RIGHT_EDIT))
        m_nAttachType = 1;
}

void CMainFrame::OnUpdateAttachShelf(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!Denied(kPlanogramModule, CTSAccess::RIGHT_EDIT));
    pCmdUI->SetCheck(m_nAttachType == 1);
}

void CMainFrame::OnUpdateNever(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CMainFrame::OnUpdateLayoutActive(CCmdUI* pCmdUI)
{
    CMDIChildWnd* pChild = MDIGetActive();
    CView* pView = pChild ? pChild->GetActiveView() : nullptr;
    // IsKindOf accepts classes derived from CLayout too; a missing child frame or view disables
    // the item.
    pCmdUI->Enable(pView && pView->IsKindOf(RUNTIME_CLASS(CLayout)));
}

// Shared by the four layout automation items 33195 to 33198, which are therefore enabled and
// disabled together.
void CMainFrame::OnUpdateLayoutAutomation(CCmdUI* pCmdUI)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    pCmdUI->Enable(pApp && pApp->IsLayoutAutomationAllowed());
}

CWnd* BringMainWindowForward()
{
    CWnd* pMain = AfxGetMainWnd();
    if (!pMain)
        return nullptr;
    pMain->SetForegroundWindow();
    WINDOWPLACEMENT placement = {};
    // GetWindowPlacement needs the length filled in beforehand. If the call fails, the zeroed
    // showCmd leads to a plain SW_SHOW.
    placement.length = sizeof placement;
    pMain->GetWindowPlacement(&placement);
    // SW_SHOW keeps the present size and state, so a normal or maximised window does not change.
    pMain->ShowWindow(placement.showCmd == SW_SHOWMINIMIZED ? SW_SHOWMAXIMIZED : SW_SHOW);
    return pMain;
}

extern "C" void InvokeModule(LPCTSTR lpszCode)
{
    // The window comes forward before the code is examined, which is why an unknown code still has
    // that effect.
    CWnd* pMain = BringMainWindowForward();
    if (!pMain)
        return;
    UINT command = 0;
    // Null is replaced because atoi must not be given it. Text without a leading number gives 0
    // and ends in the default branch, while "4x" counts as 4.
    switch (std::atoi(lpszCode ? lpszCode : "")) {
    case 1:
        command = 33161;
        break;
    case 2:
        command = 33045;
        break;
    case 4:
    case 5:
        command = 142;
        break;
    default:
        return;
    }
    // SendMessage returns only after the command has been handled, so a modal dialog opened by the
    // command holds the caller until it closes.
    pMain->SendMessage(WM_COMMAND, command, 0);
}
