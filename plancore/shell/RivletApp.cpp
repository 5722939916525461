#include "shell/RivletApp.h"
#include "shell/ShellGridServices.h"
#include "shell/PlanningLinkImpl.h"
#include "shell/SectionAssignmentsImpl.h"
#include "shell/StoreDirectorySource.h"

#include "CubeCellTransfer.h"
#include "qagraph/QAGraphShellLink.h"
#include "reportpages/LayOver.h"

#include "GridViewSets.h"
#include "QAGraphView.h"

#include "afxres.h"

#include "AppOptions.h"
#include "Preference.h"

#include "win32/Clipboard.h"

IMPLEMENT_DYNAMIC(CRivletApp, CDbWinApp)

BEGIN_MESSAGE_MAP(CRivletApp, CDbWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(32967, OnMetric)
    ON_UPDATE_COMMAND_UI(32967, OnUpdateMetric)
    ON_COMMAND(32849, OnUSUnits)
    ON_UPDATE_COMMAND_UI(32849, OnUpdateUSUnits)
    ON_COMMAND(32970, OnAdjustPositions)
    ON_UPDATE_COMMAND_UI(32970, OnUpdateAdjustPositions)
    ON_COMMAND(32969, OnEnforcePhysical)
    ON_UPDATE_COMMAND_UI(32969, OnUpdateEnforcePhysical)
    ON_COMMAND(32968, OnExpandFacings)
    ON_UPDATE_COMMAND_UI(32968, OnUpdateExpandFacings)
    ON_COMMAND(32988, OnCopyProducts)
    ON_UPDATE_COMMAND_UI(32988, OnUpdateCopyProducts)
    ON_COMMAND(57606, CWinApp::OnFilePrintSetup)
    ON_COMMAND(32982, OnViewSQL)
    ON_COMMAND(32994, OnWritesql)
    ON_UPDATE_COMMAND_UI(32994, OnUpdateWritesql)
    ON_COMMAND(33016, OnToolsDBReports)
    ON_COMMAND(57670, OnHelp)
    ON_COMMAND(33175, OnUserGuides)
    ON_COMMAND(33171, OnCadLaunch)
    ON_UPDATE_COMMAND_UI(33171, OnUpdateCadLaunch)
    ON_COMMAND_EX_RANGE(57616, 57619, OnOpenRecentPOG)
    ON_COMMAND(32935, OnScannerSettings)
    ON_COMMAND_EX_RANGE(5000, 5019, OnOpenConfigLkup)
    ON_COMMAND(33159, OnBookmark)
    ON_UPDATE_COMMAND_UI(33159, OnUpdateBookmark)
    ON_COMMAND(33160, OnGotoBookmark)
    ON_UPDATE_COMMAND_UI(33160, OnUpdateGotoBookmark)
    ON_COMMAND(33161, OnPublish)
    ON_UPDATE_COMMAND_UI(33161, OnUpdatePublish)
    ON_COMMAND(32972, OnBusinessViewManager)
    ON_UPDATE_COMMAND_UI(32972, OnUpdateBusinessViewManager)
    ON_COMMAND(32976, OnSetImagesPath)
    ON_COMMAND(32977, OnSetLineShapesPath)
    ON_COMMAND(33011, OnDefineUsers)
    ON_COMMAND(33010, OnOptionsEditUserType)
END_MESSAGE_MAP()

WORD CRivletApp::m_cfCubeCell = 0;
WORD CRivletApp::m_cfCubeCell2 = 0;
WORD CRivletApp::m_cfCubeCell3 = 0;

CRivletApp::CRivletApp(int type) : m_AppType(type), m_LowestCopyLevel(HL_SUBFIXTURE)
{
    m_cfCubeCell = static_cast<WORD>(RegisterClipboardFormat(CUBECELL_FORMAT_NAME));
    m_cfCubeCell2 = static_cast<WORD>(RegisterClipboardFormat(CUBECELL2_FORMAT_NAME));
    m_cfCubeCell3 = static_cast<WORD>(RegisterClipboardFormat(CUBECELL3_FORMAT_NAME));
    // The store is not initialised yet at construction: these give their defaults then.
    m_bCurrencyFormat = CPreference::GetSetting("CURRENCY_FORMAT", 0) != 0;
    m_bAffinityHighlight = CPreference::GetSetting("AUTO_AFFINITY_GROUP_HIGHLIGHT", 1) != 0;
    m_ToolbarFont.CreatePointFont(100, "Tahoma");
    InitLayerMenuIds();
    // The grid views ask the application's dialogs and switches through the grid library.
    CGridServices::Register(&CShellGridServices::Instance());
    CTabgridServices::Register(&CShellGridServices::Instance());
    // The quadrant analysis view makes its graph and customize dialog through the shell.
    CQAGraphView::SetLink(&CQAGraphShellLink::Instance());
    // The quadrant and item analysis grids read a saved view's sets through the application's
    // configuration manager.
    const auto cfgMgr = []() -> CCfgMgr* {
        auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
        return pApp ? pApp->GetCfgMgr() : nullptr;
    };
    CGridViewSets::SetCfgMgrSource(cfgMgr);
    // The layout planning commands read the layer list and planogram master rows through it.
    RegisterShellPlanningLink();
    // Deleting a section in the layout asks the planogram master records.
    RegisterShellSectionAssignments();
    // The layout views hold their overlays and open the saved ones through the report pages.
    RegisterLayoutOverlayLink();
    // Tools > Directory lists the user's stores and opens their layouts.
    RegisterStoreDirectorySource();
}

CModelContext CRivletApp::GetModelContext() const
{
    CModelContext context;
    context.subAssortContext = m_bSubAssortContext;
    context.subAssortPogLocId = m_lSubAssortPogLocId;
    context.subAssortKind = m_cSubAssortKind;
    context.modelResultsId = m_lModelResultsId;
    context.bptAssortContext = m_bBptAssortContext;
    context.bptPogLocId = m_lBptPogLocId;
    context.selectDistinct = m_bSelectDistinct;
    context.silentMode = m_bSilentMode;
    context.silentSelection = m_strSilentSelection;
    return context;
}

void CRivletApp::OnWritesql() { CAppOptions::SetSaveSQL(!CAppOptions::SaveSQLOn()); }

void CRivletApp::OnUpdateWritesql(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CAppOptions::SaveSQLOn()); }
