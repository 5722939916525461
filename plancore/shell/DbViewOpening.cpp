// Opening the database views and managers: one reused template, retargeted per view type.
#include "shell/RivletApp.h"

#include "shell/DbMultiDocTemplate.h"
#include "shell/SPXMultiDocTemplate.h"

#include "autofront/AutomationViews.h"
#include "autofront/BPTView.h"
#include "dbviews/AssortmentGridViews.h"
#include "dbviews/DbCatGridView.h"
#include "dbviews/DbGridView.h"
#include "dbviews/SLGridView.h"
#include "lifecycle/PogMaintenanceView.h"
#include "managers/POGView.h"
#include "managers/PogAssignView.h"
#include "reportpages/MultiPaneView.h"

#include "SkuReviewGridView.h"

namespace {

// One row of the table below: what the shared template has to be set to before it opens a view of
// this type.
struct DbViewType {
    DBDOC_VIEW_TYPE type;
    UINT resource;
    CRuntimeClass* pViewClass;
    // HL_NONE leaves the caller's level as it is; any other value replaces it.
    HL_TYPE level;  // HL_NONE: the argument
};

// The database template's resource, view class and level of the types it opens with a fixed
// view.
const DbViewType* FixedDbView(DBDOC_VIEW_TYPE type)
{
    static const DbViewType views[] = {
        {DBDOC_MODEL_PRODUCTS, 102, RUNTIME_CLASS(CSLGridView), HL_PRODUCT},
        {DBDOC_POG_MANAGER, 463, RUNTIME_CLASS(CPOGView), HL_SECTION},
        {DBDOC_POG_ASSIGN, 463, RUNTIME_CLASS(CPogAssignView), HL_SECTION},
        {DBDOC_ITEM_ANALYSIS, 469, RUNTIME_CLASS(CSkuReviewGridView), HL_NONE},
        {DBDOC_SUB_ASSORTMENT, 470, RUNTIME_CLASS(CSubAssortmentGridView), HL_PRODUCT},
        {DBDOC_BPT_MANAGER, 463, RUNTIME_CLASS(CBPTView), HL_SECTION},
        {DBDOC_FIXT_ASSEMB, 463, RUNTIME_CLASS(CFixtAssembView), HL_SECTION},
        {DBDOC_BPT_ASSORTMENT, 470, RUNTIME_CLASS(CBptAssortmentGridView), HL_PRODUCT},
        {DBDOC_AUTO_OUTCOME, 471, RUNTIME_CLASS(CAutoOutcomeView), HL_STORE},
        {DBDOC_AUTO_MODELING, 473, RUNTIME_CLASS(CAutoModelingView), HL_STORE},
        {DBDOC_LAYOUT_RESULTS, 472, RUNTIME_CLASS(CLayoutResultsView), HL_STORE},
        {DBDOC_POG_MAINTENANCE, 474, RUNTIME_CLASS(CPogMaintenanceView), HL_SECTION},
    };
    for (const DbViewType& view : views)
        if (view.type == type)
            return &view;
    // Null tells OnDbDocOpen to leave the template as it was last set.
    return nullptr;
}

}  // namespace

// Points a template at the wanted view and then opens a document from it. Catalog, editor and the
// table's types share m_pDbTemplate, so its resource and view class have to be set anew before
// each opening: they keep the values of the one before. Null when the template needed was not
// created.
CDocument* CRivletApp::OnDbDocOpen(const CCubeCell* pCell, DBDOC_VIEW_TYPE type, HL_TYPE level, int value,
                                   CSavedFilter* pSavedFilter)
{
    switch (type) {
    case DBDOC_CATALOG:
        if (!m_pDbTemplate)
            return nullptr;
        m_pDbTemplate->m_nIDResource = 101;
        m_pDbTemplate->m_pNewViewClass = RUNTIME_CLASS(CDbCatGridView);
        // A level given by the caller wins; only HL_NONE falls back to the application's list
        // level.
        if (level == HL_NONE)
            level = static_cast<HL_TYPE>(m_DbListLevel);
        break;
    case DBDOC_EDITOR:
        if (!m_pDbTemplate)
            return nullptr;
        m_pDbTemplate->m_nIDResource = 102;
        m_pDbTemplate->m_pNewViewClass = RUNTIME_CLASS(CDbGridView);
        if (level == HL_NONE)
            level = static_cast<HL_TYPE>(m_DbEditLevel);
        break;
    case DBDOC_CLUSTER:
        if (!m_pClusterTemplate)
            return nullptr;
        m_pClusterTemplate->m_nIDResource = 458;
        // Cluster and assortment documents have templates of their own and return at once: the
        // cell, level, value and filter are not passed to them.
        return m_pClusterTemplate->OpenClusterDocument();
    case DBDOC_ASSORTMENT:
        if (!m_pSPXTemplate)
            return nullptr;
        m_pSPXTemplate->m_nIDResource = 113;
        return m_pSPXTemplate->OpenAssortmentDocument();
    default:
        if (const DbViewType* pView = FixedDbView(type)) {
            if (!m_pDbTemplate)
                return nullptr;
            m_pDbTemplate->m_nIDResource = pView->resource;
            m_pDbTemplate->m_pNewViewClass = pView->pViewClass;
            // For example, DBDOC_POG_MANAGER opens resource 463 with CPOGView at HL_SECTION
            // whatever level was passed, while DBDOC_ITEM_ANALYSIS keeps the passed one.
            if (pView->level != HL_NONE)
                level = pView->level;
        }
        break;  // any other type: the template's previous view, at the level given
    }
    return m_pDbTemplate ? m_pDbTemplate->OpenDbDocument(pCell, level, value, pSavedFilter) : nullptr;
}

// Retargets the same shared template as OnDbDocOpen, so a later opening of a type without a row
// would get this view.
CDocument* CRivletApp::OnMultiPaneDocOpen()
{
    if (!m_pDbTemplate)
        return nullptr;
    m_pDbTemplate->m_nIDResource = 463;
    m_pDbTemplate->m_pNewViewClass = RUNTIME_CLASS(CMultiPaneView);
    return m_pDbTemplate->OpenMultiPaneDocument();
}
