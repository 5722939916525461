/*
 * Brings the program's libraries up in a fixed order for a host without a window, and ends it with
 * the exit code the host has set. A derived InitInstance calls StartWithoutWindow first and works
 * on the connection, schema map and hidden frame it leaves behind. Each stage uses what earlier
 * ones set up, so a failure returns at once.
 */
#include "UnwatchedApp.h"

#include "shell/MainFrame.h"

#include "FilterGrid.h"
#include "GrideditModule.h"
#include "PlancoreModule.h"
#include "PublishModule.h"
#include "SQLOperator.h"
#include "TessGridWnd.h"
#include "managers/IEGridWnd.h"

#include "PlanmodelModule.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "MTrig.h"
#include "Preference.h"
#include "SchemaMapping.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "afxdisp.h"

#include <cstdio>

namespace {

const int kUnwatchedAppType = 2;  // the program's application type
const UINT kMainMenu = 2;
const DWORD kMainFrameStyle = 0x00CF8000;

}  // namespace

CUnwatchedApp::CUnwatchedApp() : CRivletApp(kUnwatchedAppType) {}

int CUnwatchedApp::ExitInstance()
{
    // A start that failed early never loaded the menu, so the handle may still be null.
    if (m_AppMenu.m_hMenu)
        m_AppMenu.DestroyMenu();
    return m_nExitCode;
}

BOOL CUnwatchedApp::StartWithoutWindow(const char* program, const std::string& dataSource, const std::string& user)
{
    __InitPlancoreDll();
    __InitGrideditDll();
    __InitPublishDll();
    AfxEnableControlContainer();
    if (!AfxOleInit())
        return FALSE;
    // The fields are parted by single spaces, so the double space leaves the password empty: user
    // ann on shop gives "ann  0 0 shop ann ". A space inside either name would shift the fields
    // after it.
    const std::string logon = user + "  0 0 " + dataSource + " " + user + " ";
    CTsyLogon::InitUserInfo(logon.c_str());
    CLorvantiDb::SetLogon(dataSource.c_str(), user.c_str(), "");
    __InitPlanmodelDll();
    __InitDataLayerDll();
    __InitSchemamapDll();
    CLorvantiDb* pDb = GetLorvantiDb();
    if (!pDb) {
        const CString reason = m_pDb ? m_pDb->GetLastConnectError() : CString();
        std::fprintf(stderr, "%s: the data source \"%s\" cannot be opened. %s\n", program, dataSource.c_str(),
                     reason.GetString());
        return FALSE;
    }
    try {
        // The map is read over the open connection, so this cannot move above the null check.
        pDb->SetMap(InitSchemaMapDLL(pDb));
    } catch (CDBException* e) {
        std::fprintf(stderr, "%s: %s\n", program, e->m_strError.GetString());
        e->Delete();
        return FALSE;
    }
    InitSinCos();
    if (!CPreference::Initialize())
        return FALSE;
    CTessGridWnd::RegisterClass();
    CFilterGrid::RegisterClass();
    CIEGridWnd::RegisterClass();
    m_AppMenu.LoadMenu(kMainMenu);
    CreateTemplates();
    auto* pFrame = new CMainFrame;
    if (!pFrame->LoadFrame(kMainMenu, kMainFrameStyle, nullptr, nullptr)) {
        delete pFrame;
        return FALSE;
    }
    m_pMainWnd = pFrame;
    CSQLOperator::Initialize();
    return TRUE;
}
