// Opening the database views and managers: one reused template, retargeted per view type.
#include "shell/RivletApp.h"

#include "shell/DbMultiDocTemplate.h"
#include "shell/SPXMultiDocTemplate.h"

#include "dbviews/DbCatGridView.h"
#include "dbviews/DbGridView.h"

#include "SkuReviewGridView.h"

CDocument* CRivletApp::OnDbDocOpen(const CCubeCell* pCell, DBDOC_VIEW_TYPE type, HL_TYPE level, int value,
                                   CSavedFilter* pSavedFilter)
{
    switch (type) {
    case DBDOC_CATALOG:
        if (!m_pDbTemplate)
            return nullptr;
        m_pDbTemplate->m_nIDResource = 101;
        m_pDbTemplate->m_pNewViewClass = RUNTIME_CLASS(CDbCatGridView);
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
        return m_pClusterTemplate->OpenClusterDocument();
    case DBDOC_ASSORTMENT:
        if (!m_pSPXTemplate)
            return nullptr;
        m_pSPXTemplate->m_nIDResource = 113;
        return m_pSPXTemplate->OpenAssortmentDocument();
    case DBDOC_ITEM_ANALYSIS:
        if (!m_pDbTemplate)
            return nullptr;
        m_pDbTemplate->m_nIDResource = 469;
        m_pDbTemplate->m_pNewViewClass = RUNTIME_CLASS(CSkuReviewGridView);
        break;
    case DBDOC_MODEL_PRODUCTS:
    case DBDOC_POG_MANAGER:
    case DBDOC_POG_ASSIGN:
    case DBDOC_SUB_ASSORTMENT:
    case DBDOC_BPT_MANAGER:
    case DBDOC_FIXT_ASSEMB:
    case DBDOC_BPT_ASSORTMENT:
    case DBDOC_AUTO_OUTCOME:
    case DBDOC_AUTO_MODELING:
    case DBDOC_LAYOUT_RESULTS:
    case DBDOC_POG_MAINTENANCE:
        return nullptr;  // a view this program does not have
    default:
        break;  // the template's previous view, at the level given
    }
    return m_pDbTemplate ? m_pDbTemplate->OpenDbDocument(pCell, level, value, pSavedFilter) : nullptr;
}
