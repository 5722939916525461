#include "shell/RivletApp.h"

IMPLEMENT_DYNAMIC(CRivletApp, CDbWinApp)

CRivletApp::CRivletApp(int type) : m_AppType(type) {}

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
    return context;
}
