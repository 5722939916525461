// The layout view's View Assortment: the selected planogram location handed to the
// application, which opens (or reloads) the grid of its assortment, with the product filter
// the layout narrows it by: what the merchandise layers link the planogram to, or the store
// merchandise the view was opened for, and the section's own attribute values.
#include "Layout.h"
#include "LayoutShell.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "FilterExp.h"
#include "ModelServices.h"
#include "VObject.h"

#include "MapField.h"
#include "SchemaMapping.h"

#include "CfgMgr.h"
#include "SavedFilter.h"

#include "DV.h"
#include "Preference.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr CFGMGR_TYPES kAssortmentFilterType = 60;  // the sub-assortment grid's filters
constexpr WORD kAssortMerchLevelApp = 933;

// Whether the field holds the same attribute as the section's merchandise member.
bool HoldsSectionMerchandise(CSchemaMapping& map, const CMapField* pField)
{
    CMapField* pMember = nullptr;
    const WORD member = CFieldIdConv::AppField2MapField(202, HL_SECTION, ENTITY_LOCATION);
    if (!member || !map.GetField(member, pMember) || !pMember)
        return false;
    CObList pairs;
    const BOOL shared = map.CheckAttribute(pMember, pField, pairs);
    while (!pairs.IsEmpty())
        delete pairs.RemoveHead();
    return shared != FALSE;
}

void FreeValues(CObList& values)
{
    while (!values.IsEmpty())
        delete values.RemoveHead();
}

}  // namespace

void CLayout::OnViewSubAssortment()
{
    if (m_SelectObjectList.GetCount() != 1)
        return;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    long assortment = 0;
    if (!pCell || !ReadCellNumber(*pCell, 961, assortment) || assortment == 0)
        return;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell)
        return;
    // A BPT layout's grid takes no filter.
    std::unique_ptr<CSavedFilter> pFilter(m_bBPTLayout ? nullptr : MakeAssortmentFilter(*pCell));
    pShell->ViewSubAssortment(pCell, m_bBPTLayout, m_lAutoModResultId, pFilter.release());
}

BOOL CLayout::CanViewSubAssortment(BOOL& bDecided) const
{
    bDecided = m_SelectObjectList.GetCount() == 1;
    if (!bDecided)
        return FALSE;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    long assortment = 0;
    return pCell && ReadCellNumber(*pCell, 961, assortment) && assortment >= 1 && m_nCurrentLevel >= HL_FIXTURE;
}

void CLayout::OnUpdateViewSubAssortment(CCmdUI* pCmdUI)
{
    BOOL decided = FALSE;
    const BOOL enabled = CanViewSubAssortment(decided);
    if (decided)
        pCmdUI->Enable(enabled);
}

CSavedFilter* CLayout::MakeAssortmentFilter(const CCubeCell& section)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCfgMgr* pCfgMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pShell || !pCfgMgr || !pDoc)
        return nullptr;
    long masterId = 0;
    pShell->CanEditPog(section.GetLongValue(1), masterId);
    const bool storeMerch = m_lStoreId > 0 && m_lStoreMerchId > 0;
    const bool linked = m_pRootCell != m_pPlanogramCell && masterId != 0;
    const long high = CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5);
    const long low = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);

    if (high != low) {
        // The members the view is about, or those the merchandise layers link the planogram to,
        // as a condition on the product master's tree columns.
        auto pFilter = std::make_unique<CSavedFilter>(pDoc, pCfgMgr, HL_PRODUCT, 0, kAssortmentFilterType);
        CString condition;
        if (storeMerch)
            condition.Format("TSYDATA.LV10MAST.lv%ldctree_id = %ld", m_lStoreMerchLevel, m_lStoreMerchId);
        else if (linked)
            condition = GetLinkedMerchandise(masterId);
        if (!condition.IsEmpty())
            pFilter->GetFilter().AddFieldExpression(0, HL_PRODUCT, condition, CString());
        return pFilter.release();
    }

    const CString name = CPreference::GetSetting("POG_ASSORT_LAYOUT_FILTER", "");
    std::unique_ptr<CSavedFilter> pFilter(
        name.IsEmpty() ? nullptr : pCfgMgr->GetSavedFilter(pDoc, name, kAssortmentFilterType, HL_PRODUCT));
    if (!pFilter || !(linked || storeMerch))
        return nullptr;
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    if (!pMap)
        return nullptr;

    CObList fields;
    pFilter->GetFields(fields);
    WORD merchField = 0;
    for (POSITION pos = fields.GetHeadPosition(); pos;) {
        const auto* pField = static_cast<const CMapField*>(fields.GetNext(pos));
        if (HoldsSectionMerchandise(*pMap, pField))
            merchField = pField->GetId();
    }

    // The merchandise-level terms name the level whose linked members the grid keeps; they go,
    // the members come in their place.
    CFilterExp& filter = pFilter->GetFilter();
    CString members;
    struct Term {
        WORD field;
        HL_TYPE level;
        CString value, operatorName;
    };
    std::vector<Term> levelTerms;
    POSITION pos = nullptr;
    WORD field = 0;
    HL_TYPE level = HL_NONE;
    CString value, operatorName;
    for (BOOL more = filter.GetFirstFieldExp(pos, field, level, value, operatorName); more;
         more = filter.GetNextFieldExp(pos, field, level, value, operatorName)) {
        const WORD key = CFieldIdConv::AppField2MapField(field, level, 0);
        if (CFieldIdConv::MapField2AppField(key) == kAssortMerchLevelApp)
            levelTerms.push_back({field, level, value, operatorName});
    }
    for (const Term& term : levelTerms) {
        const WORD key = CFieldIdConv::AppField2MapField(term.field, term.level, 0);
        CString text;
        POSITION first = nullptr;
        if (filter.GetFirstFieldExpression(first, key, text)) {
            const int equals = text.Find('=');
            CString merchLevel = equals >= 0 ? text.Mid(equals + 1) : CString();
            merchLevel.Trim();
            merchLevel.Trim('\'');
            if (!merchLevel.IsEmpty()) {
                if (storeMerch)
                    members.Format("%ld", m_lStoreMerchId);
                else
                    members = GetLinkedMerchantise(std::atol(merchLevel), masterId);
            }
        }
        filter.RemoveFieldExpression(term.field, term.level, term.value, term.operatorName);
    }

    // The section's own values of the filter's fields, and the members on the merchandise field.
    CObList values;
    CCubeCell::CopySharedAttributes(const_cast<CCubeCell*>(&section), ENTITY_SUBASSORTMENT, HL_PRODUCT, &fields, values, 0);
    if (merchField && !members.IsEmpty()) {
        CDV list(DV_TEXT);
        list.SetString(" IN (" + members + ")");
        SharedFieldValue* pEntry = nullptr;
        for (POSITION at = values.GetHeadPosition(); at && !pEntry;) {
            auto* pValue = static_cast<SharedFieldValue*>(values.GetNext(at));
            if (pValue->m_wFieldId == merchField)
                pEntry = pValue;
        }
        if (pEntry)
            pEntry->m_value = list;
        else
            values.AddTail(new SharedFieldValue(merchField, list));
    }
    filter.SetValues(&values, HL_PRODUCT);
    FreeValues(values);
    return pFilter.release();
}
