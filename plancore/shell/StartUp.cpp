// The application's start-up: InitInstance in its order, the templates, the menu edits and
// the companion objects.
#include "shell/DbMultiDocTemplate.h"
#include "shell/GlobalMultiDocTemplate.h"
#include "MDILayoutWnd.h"
#include "shell/MainFrame.h"
#include "shell/PlanMultiDocTemplate.h"
#include "shell/SPXMultiDocTemplate.h"
#include "shell/RivletApp.h"
#include "shell/SplashWnd.h"
#include "shell/TSXDocument.h"

#include "PlancoreModule.h"
#include "PublishModule.h"
#include "dbviews/DbCatGridView.h"
#include "FilterGrid.h"
#include "GrideditModule.h"
#include "managers/IEGridWnd.h"
#include "ModelingModule.h"

#include "CubeDoc.h"
#include "FPGridFrameWnd.h"
#include "FPTabgridView.h"
#include "Layout.h"
#include "PlanlayoutModule.h"
#include "PlanmodelModule.h"
#include "SceneviewModule.h"
#include "SQLOperator.h"
#include "TessGridWnd.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "MTrig.h"
#include "Preference.h"
#include "SchemaMapping.h"
#include "TsyIntApi.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "afxdisp.h"

#include "win32/Locale.h"
#include "win32/Module.h"

#include <cstdio>
#include "window/MessageBox.h"

#include <cstdlib>
#include <cstring>

namespace {

const UINT kMainMenu = 2;
const DWORD kMainFrameStyle = 0x00CF8000;  // overlapped window, document title added
const UINT kSplashTimer = 1;
const UINT kSplashTimeout = 10000;
const UINT kFinancialPlanCommands[] = {41001, 42002};
// Both positions count from zero along the menu bar. A pop-up inserted to the left of them would
// make RemoveFinancialPlanCommands tidy the wrong one.
const int kToolsPopup = 4;
const int kOptionsPopup = 5;
const UINT kPoundSign = 163;
const UINT kLayoutResource = 3;
const UINT kFirstPane = 0xE900;

// {0555A221-990D-11D3-802D-0050DA1A8E8C} and {503B9177-B217-45D1-9FE3-4F80ED753125}
const CLSID kCompanion1 = {0x0555A221, 0x990D, 0x11D3, {0x80, 0x2D, 0x00, 0x50, 0xDA, 0x1A, 0x8E, 0x8C}};
const CLSID kCompanion2 = {0x503B9177, 0xB217, 0x45D1, {0x9F, 0xE3, 0x4F, 0x80, 0xED, 0x75, 0x31, 0x25}};

// The user's language set replaces the program's resources when it is there.
void LoadLanguageResources()
{
    // Three letters and the terminating null fill the buffer, hence the 4 expected from the call.
    // A user locale abbreviated ENU looks for oxelENU.DLL; if the call or the load fails, the
    // program's own resources stay in use.
    char abbreviation[4];
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, abbreviation, sizeof abbreviation) != 4)
        return;
    CString name = "oxel";
    name += abbreviation;
    name += ".DLL";
    if (HINSTANCE language = AfxLoadLangResourceDLL(name))
        AfxSetResourceHandle(language);
}

// Whether the item is a separator (a pop-up's state holds its item count in the high byte).
bool IsSeparator(CMenu* pMenu, UINT pos)
{
    // The pop-up test has to come first. A pop-up with 8 items reports 8 in the high byte, which
    // is 0x0800, the very bit of MF_SEPARATOR, and would otherwise pass for a separator.
    return !pMenu->GetSubMenu(static_cast<int>(pos)) && (pMenu->GetMenuState(pos, MF_BYPOSITION) & MF_SEPARATOR);
}

// A strong registration of a new object of the class in the running object table; 0 when
// the object cannot be made or registered.
DWORD RegisterNewObject(const CLSID& clsid)
{
    LPUNKNOWN object = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object))) ||
        !object)
        return 0;
    DWORD registration = 0;
    if (FAILED(RegisterActiveObject(object, clsid, ACTIVEOBJECT_STRONG, &registration)))
        registration = 0;
    // A strong registration holds its own reference, so the object lives on in the table after
    // this release, until the registration is revoked.
    object->Release();
    return registration;
}

}  // namespace

// Runs in dependent stages: resources and OLE, logon data, database and schema map, preferences,
// automation factories, menu and templates, and then the main frame. Later stages use what earlier
// ones set up, so a call moved up may find no connection, settings or menu. Returning FALSE ends
// the program before its message loop starts.
BOOL CRivletApp::InitInstance()
{
    LoadLanguageResources();
    __InitPlancoreDll();
    __InitGrideditDll();
    __InitPublishDll();
    // Linked into the program, the modeling library attaches at start as a loaded one does.
    EnsureModelingLoaded();
    AfxEnableControlContainer();

    m_pSplashWnd = new CSplashWnd;
    // A splash that cannot be created does not stop the start-up; it just gets no timer.
    if (m_pSplashWnd->Create(CWnd::GetDesktopWindow())) {
        m_pSplashWnd->ShowWindow(SW_SHOW);
        m_pSplashWnd->UpdateWindow();
        m_pSplashWnd->SetTimer(kSplashTimer, kSplashTimeout, nullptr);
    }

    if (!AfxOleInit()) {
        AfxMessageBox("OLE initialization failed. Make sure that the OLE libraries are the correct version.", MB_OK);
        return FALSE;
    }

    // COM passes -Embedding when it starts the program for an automation client. Such a command
    // line carries no logon, so the connection information takes its place, and without it the
    // start-up ends. The comparison covers the whole line, so further arguments make it fail.
    if (m_lpCmdLine && std::strcmp(m_lpCmdLine, "-Embedding") == 0) {
        CString logon = GetConnectionInfo();
        if (logon.IsEmpty())
            return FALSE;
        // The buffer is a member because m_lpCmdLine keeps pointing into it after this function
        // returns. The added 1 makes room for the terminating null, which the copy below includes.
        m_pReplacedCmdLine = std::make_unique<char[]>(static_cast<std::size_t>(logon.GetLength()) + 1);
        std::memcpy(m_pReplacedCmdLine.get(), logon.GetString(), static_cast<std::size_t>(logon.GetLength()) + 1);
        m_lpCmdLine = m_pReplacedCmdLine.get();
        m_bCmdLineReplaced = 1;
    }
    CTsyLogon::InitUserInfo(m_lpCmdLine ? m_lpCmdLine : "");

    CreateInterfaceObj();

    __InitPlanmodelDll();
    __InitPlanlayoutDll();
    // The view engine joins now, not at its first message box: the logon pass hands its image
    // cache the user's clear colours.
    SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_ATTACH, nullptr);
    __InitDataLayerDll();
    __InitSchemamapDll();
    CLorvantiDb* pDb = GetLorvantiDb();
    // Without a data source name a missing connection is accepted and the start-up goes on; the
    // steps below that need the database test pDb again.
    if (!pDb && !CTsyLogon::GetDSN().IsEmpty()) {
        // Nothing works without the database: say which one and why, here and on the
        // terminal, and end with a failure status.
        CString reason = m_pDb ? m_pDb->GetLastConnectError() : CString();
        CString text = "The data source \"" + CTsyLogon::GetDSN() + "\" cannot be opened.";
        if (!reason.IsEmpty())
            text += "\n\n" + reason;
        std::fprintf(stderr, "oxel: %s\n", text.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        m_msgCur.message = WM_QUIT;
        m_msgCur.wParam = 1;
        return FALSE;
    }
    if (pDb) {
        try {
            // The map must be attached before code that looks up tables or fields through the
            // connection, as StoredFieldNames does with GetMap.
            pDb->SetMap(InitSchemaMapDLL(pDb));
        } catch (CDBException* e) {
            AfxMessageBox(e->m_strError, MB_OK);
            e->Delete();
            return FALSE;
        }
    }
    InitSinCos();
    if (!CPreference::Initialize())
        return FALSE;
    m_bPOGAutomation = CPreference::GetSetting("AUTOMATION_USED", 0) != 0;

    CTessGridWnd::RegisterClass();
    CFilterGrid::RegisterClass();
    CIEGridWnd::RegisterClass();
    // Its factory is the library's: naming it keeps it linked into the program.
    static_cast<void>(&CTSXDocument::factory);
    // The registry entries and the type library are written before RegisterAll offers the
    // factories to COM. From then on a waiting client can create objects, so the connection, map
    // and preferences have to be ready by this point.
    COleObjectFactory::UpdateRegistryAll(TRUE);
    CTSXDocument::RegisterTypeLibrary(TRUE);
    COleObjectFactory::RegisterAll();

    // The menu is loaded before CreateTemplates because the templates copy its handle.
    m_AppMenu.LoadMenu(kMainMenu);
    CreateTemplates();

    auto* pFrame = new CMainFrame;
    if (!pFrame->LoadFrame(kMainMenu, kMainFrameStyle, nullptr, nullptr)) {
        delete pFrame;
        return FALSE;
    }
    SetConnectionInfo(CString());
    m_pMainWnd = pFrame;
    RefreshMenu();
    if (!CTsyLogon::IsInitialLocationValid(GetLorvantiDb()))
        return FALSE;
    InsertDbLookupMenu(pFrame->GetMenu());
    // The frame's menu and m_AppMenu are separate menus, so an edit has to be made to both.
    // Document windows get theirs from m_AppMenu through the templates.
    InsertDbLookupMenu(&m_AppMenu);

    // Both settings default to 5, so with neither stored the levels count as equal. High 5 and low
    // 3 count as mixed, which rewrites the two settings below and also hides the financial plan
    // commands, whatever AUTO_HIDE_FP says.
    const bool mixedMerchLevels =
        CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5) != CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    if (mixedMerchLevels) {
        CPreference::WriteSetting("MERCH_LAYOUT_DDLIMIT", 0);
        CPreference::WriteSetting("AUTO_MLP_LEVEL", 1);
    }
    if (mixedMerchLevels || CPreference::GetSetting("AUTO_HIDE_FP", 0) != 0) {
        if (CMenu* pMenu = pFrame->GetMenu())
            RemoveFinancialPlanCommands(*pMenu);
        RemoveFinancialPlanCommands(m_AppMenu);
    }
    LoadPatterns();

    pFrame->ShowWindow(CTsyLogon::IsLaunchedFromWeb() ? SW_SHOWMAXIMIZED : m_nCmdShow);
    pFrame->UpdateWindow();
    pFrame->GetIntApi()->UserExit("SysLogon", 0, nullptr, 0);
    m_dwStartTick = GetTickCount();

    CoInitialize(nullptr);
    // A companion that cannot be created or registered leaves a 0 behind and does not stop the
    // start-up.
    RegisterCompanions();
    // A setting of 2 selects the pound sign and other values the dollar. Code 163 lies above 127,
    // so where char is signed it is stored as -93; compare it with a value cast the same way.
    m_chCurrencySymbol = CPreference::GetSetting("CURRENCY_SYMBOL", 1) == 2 ? static_cast<char>(kPoundSign) : '$';
    CSQLOperator::Initialize();
    return TRUE;
}

void CRivletApp::CreateTemplates()
{
    // The templates share one menu handle, so the edits InitInstance makes to m_AppMenu after this
    // call reach the windows of them all. m_AppMenu therefore has to stay loaded while the
    // templates are in use.
    CreateDbTemplate(101, RUNTIME_CLASS(CMDILayoutWnd), RUNTIME_CLASS(CDbCatGridView));
    m_pDbTemplate->m_hMenuShared = m_AppMenu.m_hMenu;
    CreateGlobalTemplate(kLayoutResource, RUNTIME_CLASS(CMDILayoutWnd), RUNTIME_CLASS(CLayout));
    m_pGlobalTemplate->m_hMenuShared = m_AppMenu.m_hMenu;
    // The frame class is found by its registered name at run time. FromName gives null when no
    // loaded module has registered it, so the modules must be initialised before this.
    CRuntimeClass* pClusterFrame = CRuntimeClass::FromName(kClusterFrameClass);
    CreateSPXTemplate(113, pClusterFrame, RUNTIME_CLASS(CLayout));
    if (m_pSPXTemplate)
        m_pSPXTemplate->m_hMenuShared = m_AppMenu.m_hMenu;
    CreateClusterTemplate(458, pClusterFrame, RUNTIME_CLASS(CLayout));
    if (m_pClusterTemplate)
        m_pClusterTemplate->m_hMenuShared = m_AppMenu.m_hMenu;
    CreatePlanDocumentTemplate(101, RUNTIME_CLASS(CFPGridFrameWnd), RUNTIME_CLASS(CFPTabgridView));
    m_pPlanTemplate->m_hMenuShared = m_AppMenu.m_hMenu;
}

void CRivletApp::TidySeparators(CMenu* pPopup)
{
    if (!pPopup)
        return;
    UINT pos = 0;
    while (pos < pPopup->GetMenuItemCount()) {
        const bool separator = IsSeparator(pPopup, pos);
        const bool last = pos + 1 == pPopup->GetMenuItemCount();
        const bool nextSeparator = !last && IsSeparator(pPopup, pos + 1);
        // Of a run of separators the last one survives, unless it ends the menu. Open, separator,
        // separator, Exit, separator becomes Open, separator, Exit. A single separator at the top
        // stays.
        if (separator && (last || nextSeparator)) {
            pPopup->DeleteMenu(pos, MF_BYPOSITION);
            // The next item has moved into this position, so pos must not advance or that item
            // would be skipped.
            continue;
        }
        ++pos;
    }
}

void CRivletApp::RemoveFinancialPlanCommands(CMenu& menu)
{
    if (!menu.m_hMenu)
        return;
    // Deleting by command searches the pop-ups too, so the commands may sit at any depth. Their
    // removal can leave separators side by side or at the end, which the two calls below clear up.
    for (UINT command : kFinancialPlanCommands)
        menu.DeleteMenu(command, MF_BYCOMMAND);
    TidySeparators(menu.GetSubMenu(kToolsPopup));
    TidySeparators(menu.GetSubMenu(kOptionsPopup));
}

void CRivletApp::RegisterCompanions()
{
    // The values kept are what RevokeActiveObject needs to take the objects out of the table
    // again; 0 means there is nothing to revoke.
    m_dwRotObject1 = RegisterNewObject(kCompanion1);
    m_dwRotObject2 = RegisterNewObject(kCompanion2);
}

CView* CRivletApp::CreateNewView(CMDIChildWnd* pFrame)
{
    CView* pView = nullptr;
    // Without a frame the document is not fetched, so a null pFrame ends in the message below and
    // a null result.
    CDocument* pDoc = pFrame ? GetGlobalDocument() : nullptr;
    if (pDoc && m_pGlobalTemplate) {
        // The shared template is set back to the layout's resource and view class, so that it
        // agrees with the context passed to Create.
        m_pGlobalTemplate->m_nIDResource = kLayoutResource;
        m_pGlobalTemplate->m_pNewViewClass = RUNTIME_CLASS(CLayout);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CLayout);
        context.m_pCurrentDoc = pDoc;
        context.m_pNewDocTemplate = m_pGlobalTemplate;
        context.m_pCurrentFrame = pFrame;
        pView = static_cast<CView*>(RUNTIME_CLASS(CLayout)->CreateObject());
        // The first pane's id lets the frame treat the view as its main pane and fit it to the
        // client area.
        if (pView && !pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CFrameWnd::rectDefault, pFrame, kFirstPane,
                                    &context))
            pView = nullptr;  // a view that fails its creation deletes itself
    }
    if (!pView)
        AfxMessageBox("CreateNewView failed", MB_OK);
    return pView;
}
