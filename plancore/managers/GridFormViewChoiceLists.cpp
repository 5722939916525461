#include "managers/GridFormView.h"

#include "GridCfg.h"
#include "LookupLists.h"
#include "MapField.h"
#include "ModelServices.h"

void CGridFormView::BuildChoiceLists(int nFieldCount)
{
    CModelServices* pServices = CModelServices::FromApp();
    if (!m_pGridCfg || !pServices)
        return;
    for (int i = 1; i < nFieldCount; ++i) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        const CMapField* pField = pDef ? pServices->GetMapField(pDef->GetFieldId()) : nullptr;
        if (!pField || pField->GetLookupFieldId() == 0 || !pField->IsEditable())
            continue;
        CString choices;
        auto pNames = std::make_unique<CMapStringToString>(10);
        for (const auto& [id, text] : pDef->GetLookupMap()) {
            choices += text + "\n";
            CString idText;
            idText.Format("%ld", id);
            pNames->SetAt(text, idText);
        }
        TrimLkupNameToIdMap(*pNames);
        SortNTrimChoiceList(choices);
        m_lookupNames[i] = std::move(pNames);
        m_choiceLists[i] = choices;
    }
}

void CGridFormView::ClearChoiceLists()
{
    m_lookupNames.clear();
    m_choiceLists.clear();
}
