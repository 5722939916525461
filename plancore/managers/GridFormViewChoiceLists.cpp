#include "managers/GridFormView.h"

#include "GridCfg.h"
#include "LookupLists.h"
#include "MapField.h"
#include "ModelServices.h"

void CGridFormView::BuildChoiceLists(int nFieldCount)
{
    if (m_pGridCfg)
        BuildGridChoiceLists(*m_pGridCfg, nFieldCount, m_choiceLists, m_lookupNames);
}

void CGridFormView::ClearChoiceLists()
{
    m_lookupNames.clear();
    m_choiceLists.clear();
}
