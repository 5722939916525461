#include "RequestItem.h"

#include "CubeCell.h"

#include "DV.h"
#include "Data.h"
#include "FieldIdConv.h"

IMPLEMENT_DYNAMIC(CRequestItem, CObject)
IMPLEMENT_DYNAMIC(CChangeReqItem, CRequestItem)

CRequestItem::~CRequestItem()
{
    for (POSITION pos = m_newValues.GetStartPosition(); pos;) {
        WORD key = 0;
        CDV* pValue = nullptr;
        m_newValues.GetNextAssoc(pos, key, pValue);
        delete pValue;
    }
}

CRequestItem* CRequestItem::Copy(int)
{
    return nullptr;
}

WORD CRequestItem::KeyOf(WORD field)
{
    return CFieldIdConv::AppField2MapField(field, GetHierarchyLevel(), 0);
}

int CRequestItem::SetNewValue(WORD field, CDV* pValue)
{
    const WORD key = KeyOf(field);
    CDV* pKept = nullptr;
    if (m_newValues.Lookup(key, pKept))
        *pKept = *pValue;
    else
        m_newValues.SetAt(key, new CDV(*pValue));
    // The key is converted once more: a field id of the item's level maps to itself.
    SetChanged(KeyOf(key));
    return 1;
}

int CRequestItem::GetNewValue(WORD field, CDV* pValue)
{
    const CCubeCell* pNew = GetNewCell();
    if (pNew && pNew->GetValue(field, pValue))
        return 1;
    CDV* pKept = nullptr;
    if (!m_newValues.Lookup(KeyOf(field), pKept))
        return 0;
    *pValue = *pKept;
    return 1;
}

WORD CRequestItem::GetFirstNewFieldId(POSITION& pos) const
{
    pos = m_changedFields.GetStartPosition();
    return GetNextNewFieldId(pos);
}

WORD CRequestItem::GetNextNewFieldId(POSITION& pos) const
{
    if (!pos)
        return 0;
    WORD key = 0, value = 0;
    m_changedFields.GetNextAssoc(pos, key, value);
    return key;
}

BOOL CRequestItem::HasNewField(WORD field)
{
    WORD value = 0;
    return m_changedFields.Lookup(KeyOf(field), value);
}

void CRequestItem::CopyData(CRequestItem* pOther)
{
    m_changedFields.RemoveAll();
    for (POSITION pos = pOther->m_changedFields.GetStartPosition(); pos;) {
        WORD key = 0, value = 0;
        pOther->m_changedFields.GetNextAssoc(pos, key, value);
        m_changedFields.SetAt(key, value);
    }
    m_bApproved = pOther->m_bApproved;
}

namespace {

const CCubeCell* ParentOf(const CCubeCell* pCell)
{
    return static_cast<const CCubeCell*>(pCell->GetParent());
}

// A copy of the cell (blank or with its values) with a row of each of its rows' definitions,
// detached from every other cell; a class whose new cells start without entities takes the
// cell's.
CCubeCell* DetachedCopyOf(const CCubeCell* pCell, int blank)
{
    CCubeCell* pCopy = pCell->MakeCopy(blank, 0);
    const DWORD missing = pCell->GetEntities() & ~pCopy->GetEntities();
    if (!missing)
        return pCopy;
    pCopy->AddEntity(missing);
    pCopy->AddLinkEntity(pCell->GetLinkEntities());
    for (POSITION pos = pCell->GetDataList().GetHeadPosition(); pos;) {
        const CData* pRow = pCell->GetDataList().GetNext(pos);
        if (!(pRow->GetEntity() & missing))
            continue;
        CData* pNew = pRow->NewBlankData(0);
        if (!blank)
            *pNew += *pRow;
        pCopy->AddData(pNew);
    }
    return pCopy;
}

}  // namespace

CChangeReqItem::CChangeReqItem(const CCubeCell* pCell, CCubeDoc* pDoc)
    : m_pCell(pCell),
      m_pNewValues(DetachedCopyOf(pCell, 1)),
      m_pOldValues(DetachedCopyOf(pCell, 1)),
      m_pNewParent(ParentOf(pCell)),
      m_level(pCell->GetHierarchyLevel()),
      m_pDoc(pDoc)
{
}

CChangeReqItem::~CChangeReqItem()
{
    delete m_pNewValues;
    delete m_pOldValues;
}

CRequestItem* CChangeReqItem::Copy(int inverse)
{
    auto* pCopy = new CChangeReqItem(m_pCell, m_pDoc);
    pCopy->CopyData(this);
    delete pCopy->m_pNewValues;
    delete pCopy->m_pOldValues;
    pCopy->m_pNewValues = DetachedCopyOf(inverse ? m_pOldValues : m_pNewValues, 0);
    pCopy->m_pOldValues = DetachedCopyOf(inverse ? m_pNewValues : m_pOldValues, 0);
    pCopy->m_pNewParent = m_pNewParent;
    pCopy->m_pOldParent = m_pOldParent;
    if (inverse && m_pOldParent)
        pCopy->m_pNewParent = m_pOldParent;
    return pCopy;
}

const CCubeCell* CChangeReqItem::GetNewCell()
{
    return m_pNewValues;
}

void CChangeReqItem::SetNewParent(const CCubeCell* pParent)
{
    if (!m_pOldParent)
        m_pOldParent = m_pNewParent;
    m_pNewParent = pParent;
}

int CChangeReqItem::SetNewValue(WORD field, CDV* pValue)
{
    if (!m_pNewValues)
        return 0;
    CDV current;
    if (m_pCell->GetValue(field, &current)) {
        m_pOldValues->BeginUpdate();
        m_pOldValues->SetValue(field, &current);
        m_pOldValues->EndUpdate();
    }
    m_pNewValues->BeginUpdate();
    const BOOL taken = m_pNewValues->SetValue(field, pValue);
    m_pNewValues->EndUpdate();
    if (taken) {
        SetChanged(KeyOf(field));
        return taken;
    }
    CDV probe;
    if (m_pCell->GetValue(field, &probe))
        return CRequestItem::SetNewValue(field, pValue);
    return 0;
}

const PObject* CChangeReqItem::GetNewPObject()
{
    return m_pNewValues->GetPObject();
}

HL_TYPE CChangeReqItem::GetHierarchyLevel()
{
    return m_pCell->GetHierarchyLevel();
}
