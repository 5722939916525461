/*
 * Answers field values for one store from cell copies held per axis, and paints the store as a
 * bubble. GetValue picks the axis whose level matches the request and reads its location cell, its
 * plain KPI cell or its keyed list; a level on neither axis goes to GetAncestorValue, which asks
 * the document for the parent location's cell. LabelText gets its values through GetValue, and
 * Draw prints that text over the bubble. GetValue and GetCellForField have the document load a
 * missing field first and take the cell pointers only afterwards.
 */
#include "cluster/Store.h"

#include "AssortmentDoc.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "GridSummaryData.h"
#include "ModelServices.h"

#include "FieldIdConv.h"
#include "MapField.h"

#include "Label.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CStore, CObject)

namespace {

// The label text is built up to this many characters; what would go beyond is left off.
const int kStoreLabelLimit = 5024;

const CMapField* StoreMapField(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetMapField(fieldId) : nullptr;
}

BOOL IsLocationOrMaster(DWORD entity) { return entity == ENTITY_MASTER || entity == ENTITY_LOCATION; }

}  // namespace

// Both keyed lists exist from here until the destructor; the release methods empty them but keep
// the list objects.
CStore::CStore(long storeId, CAssortmentDoc* pDoc)
    : m_pXKeyedCells(new CPtrList(10)), m_pYKeyedCells(new CPtrList(10)), m_StoreId(storeId), m_pDoc(pDoc)
{
}

CStore::~CStore()
{
    delete m_pXLocCell;
    delete m_pYLocCell;
    delete m_pXKpiCell;
    delete m_pYKpiCell;
    delete m_pFillBrush;
    delete m_pHighlightBrush;
    ClearKpiList(m_pXKeyedCells);
    ClearKpiList(m_pYKeyedCells);
    delete m_pXKeyedCells;
    delete m_pYKeyedCells;
}

void CStore::ClearKpiList(CPtrList* pList)
{
    if (!pList)
        return;
    while (!pList->IsEmpty()) {
        auto* pEntry = static_cast<KeyedCell*>(pList->RemoveHead());
        // CPtrList holds untyped pointers and frees only its own nodes, so the cell has to go
        // first, then the entry that points to it.
        delete pEntry->pCell;
        delete pEntry;
    }
}

void CStore::ReleaseAxisCells(const CString& axis)
{
    const bool x = axis == "X" || axis == "S";
    const bool y = axis == "Y" || axis == "S";
    if (x) {
        delete m_pXLocCell;
        // The store lives on after a release, and the readers test these pointers, so a deleted
        // cell must leave a null behind.
        m_pXLocCell = nullptr;
        if (m_pXKpiCell) {
            delete m_pXKpiCell;
            m_pXKpiCell = nullptr;
            ClearKpiList(m_pXKeyedCells);
        }
    }
    if (y) {
        delete m_pYLocCell;
        m_pYLocCell = nullptr;
        if (m_pYKpiCell) {
            delete m_pYKpiCell;
            m_pYKpiCell = nullptr;
            ClearKpiList(m_pYKeyedCells);
        }
    }
}

void CStore::ReleaseKpiCells()
{
    delete m_pXKpiCell;
    m_pXKpiCell = nullptr;
    delete m_pYKpiCell;
    m_pYKpiCell = nullptr;
    ClearKpiList(m_pXKeyedCells);
    ClearKpiList(m_pYKeyedCells);
}

void CStore::UpdateColor()
{
    m_FillColor = 0xC0C0C0;
    const int xGroups = m_pDoc ? m_pDoc->m_XAxis.NumGroups : 1;
    // Numbers the cluster cells row by row: with 3 X groups, Y group 2 and X group 1 give 2 * 3 +
    // 1 = 7. Without a document one X group is assumed.
    m_TextColor = CAssortmentDoc::ClusterColor(m_YGroup * xGroups + m_XGroup);
}

void CStore::GetValue(const CMapField* pField, CDV& value, long key, HL_TYPE level)
{
    // Nulled first, so that each early return below means no answer.
    value.SetNull();
    if (!pField || !m_pDoc)
        return;
    const WORD id = pField->GetId();
    const DWORD entity = pField->GetEntity();
    // A field the cells were read without is read now.
    m_pDoc->EnsureStoreField(id);
    bool kpi = false;
    // History fields are read at the store level whatever level the caller asked for, and the flag
    // waives the comparison with the field's own level further down.
    if (entity == ENTITY_HISTORY) {
        level = HL_STORE;
        kpi = true;
    }
    const HL_TYPE xLevel = m_pDoc->m_XAxis.Level;
    const HL_TYPE yLevel = m_pDoc->m_YAxis.Level;
    CCubeCell* pLoc = nullptr;
    CCubeCell* pKpi = nullptr;
    CPtrList* pKeyed = nullptr;
    // X is tested first, so it answers when both axes have the same level.
    if (level == xLevel) {
        if (pField->GetLevel() != level && !kpi)
            return;
        pLoc = m_pXLocCell;
        pKpi = m_pXKpiCell;
        pKeyed = m_pXKeyedCells;
    } else if (level == yLevel) {
        if (pField->GetLevel() != level && !kpi)
            return;
        if (!m_pYLocCell)
            return;
        pLoc = m_pYLocCell;
        pKpi = m_pYKpiCell;
        pKeyed = m_pYKeyedCells;
    } else {
        // Only requests without a key climb to a parent location. The Y cell is used just when the
        // X axis has no location cell, not when the X lookup finds nothing.
        if (m_pXLocCell && key == 0)
            GetAncestorValue(m_pXLocCell, id, value, pField, xLevel);
        else if (m_pYLocCell && key == 0)
            GetAncestorValue(m_pYLocCell, id, value, pField, yLevel);
        return;
    }
    if (pLoc && IsLocationOrMaster(entity)) {
        pLoc->GetValue(id, &value);
        return;
    }
    if (pKpi && entity == ENTITY_HISTORY && key == 0) {
        pKpi->GetValue(id, &value);
        return;
    }
    // A history field with key 0 gets here only when the axis has no plain KPI cell; its keyed
    // rows are then summed instead.
    ReadKeyed(pKeyed, pField, value, key);
}

void CStore::ReadKeyed(CPtrList* pList, const CMapField* pField, CDV& value, long key) const
{
    if (!pList)
        return;
    const WORD id = pField->GetId();
    // The first entry with the key ends the search; a missing key or an entry without a cell
    // leaves the value null.
    if (key != 0) {
        for (POSITION pos = pList->GetHeadPosition(); pos;) {
            auto* pEntry = static_cast<KeyedCell*>(pList->GetNext(pos));
            if (pEntry->key != key)
                continue;
            if (pEntry->pCell)
                pEntry->pCell->GetValue(id, &value);
            return;
        }
        return;
    }
    CGridSummaryData total(id, static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()),
                           pField->GetDecimals(), 0.0);
    for (POSITION pos = pList->GetHeadPosition(); pos;) {
        auto* pEntry = static_cast<KeyedCell*>(pList->GetNext(pos));
        if (pEntry->key == 0 || !pEntry->pCell)
            continue;
        CDV entryValue;
        double number = 0.0;
        if (pEntry->pCell->GetValue(id, &entryValue) && !entryValue.IsNull())
            entryValue.GetNum(&number);
        // A null or unreadable value still counts as an item of 0: entries of 5, null and 7 add up
        // to 12 over three items.
        total.AddVal(number);
        total.IncTotalItems();
    }
    // With no entry counted the value stays null, which keeps "no data" apart from a sum of 0.
    if (total.GetTotalItems() > 0) {
        value.SetType(static_cast<DV_TYPE>(pField->GetDataType()));
        value.SetFormatType(static_cast<FMT_TYPE>(pField->GetFormatType()));
        value.SetNum(total.GetValue());
    }
}

int CStore::GetAncestorValue(const CCubeCell* pLocCell, WORD fieldId, CDV& value, const CMapField* pField, HL_TYPE axisLevel)
{
    if (!pLocCell || !pField || !m_pDoc)
        return 0;
    const int fieldLevel = pField->GetLevel();
    if (fieldLevel < 1 || fieldLevel > 6)
        return 0;
    // The store's location cell carries the ids of the locations above it as fields. Field levels
    // 1 to 6 map to application fields 4 to 9, so a level 2 field looks for its parent's id in
    // application field 5.
    const WORD ancestorField = CFieldIdConv::AppField2MapField(fieldLevel + 3, axisLevel, ENTITY_LOCATION);
    CDV ancestorId(DV_LONG);
    if (!ancestorField || !pLocCell->GetValue(ancestorField, &ancestorId) || ancestorId.IsNull())
        return 0;
    long id = 0;
    if (!ancestorId.GetNum(&id))
        return 0;
    CString idText;
    idText.Format("%ld", id);
    const CCubeCell* pAncestor = m_pDoc->GetCell(static_cast<HL_TYPE>(fieldLevel), ENTITY_LOCATION, idText, 1);
    if (!pAncestor)
        return 0;
    value.SetType(static_cast<DV_TYPE>(pField->GetDataType()));
    value.SetFormatType(static_cast<FMT_TYPE>(pField->GetFormatType()));
    // From here on the result is 1 even if the ancestor has nothing for the field; the value is
    // then null, so callers must test it as well.
    value.SetNull();
    pAncestor->GetValue(fieldId, &value);
    return 1;
}

CCubeCell* CStore::GetCellForField(WORD fieldId) const
{
    if (m_pDoc)
        m_pDoc->EnsureStoreField(fieldId);
    if (m_pXLocCell && m_pXLocCell->HasField(fieldId))
        return m_pXLocCell;
    if (m_pYLocCell && m_pYLocCell->HasField(fieldId))
        return m_pYLocCell;
    // Fallback for a field found in neither location cell: the KPI cell is chosen by its axis's
    // level, not by asking it for the field.
    if (m_pXKpiCell && m_pDoc && m_pDoc->m_XAxis.Level == HL_STORE)
        return m_pXKpiCell;
    if (m_pYKpiCell && m_pDoc && m_pDoc->m_YAxis.Level == HL_STORE)
        return m_pYKpiCell;
    return nullptr;
}

CString CStore::LabelText() const
{
    CString text;
    if (!m_pLabel)
        return text;
    auto append = [&text](const CString& part) {
        // A part that does not fit is dropped whole, and a shorter one may still follow: at 5020
        // characters a part of 10 is left off, while one of 4 fits exactly.
        if (text.GetLength() + part.GetLength() <= kStoreLabelLimit)
            text += part;
    };
    for (int i = 0; i < m_pLabel->GetNumItems(); ++i) {
        FTextItemDefinition item;
        if (!m_pLabel->GetItemDefinition(i, item) || item.m_bHidden)
            continue;
        if (item.m_type == FTextItemDefinition::ITEM_STRING) {
            append(item.m_text);
        } else if (item.m_type == FTextItemDefinition::ITEM_VALUE) {
            const CMapField* pField = StoreMapField(item.m_field);
            if (!pField)
                continue;
            CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
            // The cast is needed because GetValue is not const. Asking at the field's own level
            // lets fields of a parent location reach the ancestor lookup.
            const_cast<CStore*>(this)->GetValue(pField, value, 0, pField->GetLevel());
            CString shown;
            if (!value.IsNull())
                shown = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
            // A null value still adds its line break, so the lines below it keep their places.
            append(shown + "\n");
        }
    }
    if (!m_Included)
        append("X\n");
    return text;
}

void CStore::Draw(CDC* pDC, CRect rect, int bUseHighlight)
{
    const CRect e(rect.left + 1, rect.top + 1, rect.right - 2, rect.bottom - 2);
    const bool printing = pDC->IsPrinting();
    CPen pen1(PS_SOLID, 1, printing ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CPen pen2(PS_SOLID, 1, printing ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNFACE));
    CPen pen3(PS_SOLID, 1, printing ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNSHADOW));
    CPen* pOldPen = pDC->SelectObject(&pen1);

    // Dividing the half axes by the square root of 2 gives the 45 degree points of the rim, where
    // light and shadow meet. For a circle from 0 to 20 the offset is 7.07, so p1 is (17, 2) at the
    // upper right and p2 is (2, 17) at the lower left.
    const double w = (e.right - e.left) / 2.0 / std::sqrt(2.0);
    const double h = (e.bottom - e.top) / 2.0 / std::sqrt(2.0);
    const int cx = (e.left + e.right) / 2;
    const int cy = (e.top + e.bottom) / 2;
    CPoint p1(static_cast<int>(cx + w), static_cast<int>(cy - h));
    CPoint p2(static_cast<int>(cx - w), static_cast<int>(cy + h));

    CBrush* pBrush = nullptr;
    COLORREF textColor = 0;
    if (m_Highlighted && bUseHighlight) {
        // Remade on each highlighted draw, so a changed highlight colour shows at once; the normal
        // brush is kept between draws.
        delete m_pHighlightBrush;
        m_pHighlightBrush = new CBrush(m_HighlightFillColor);
        pBrush = m_pHighlightBrush;
        textColor = m_HighlightTextColor;
    } else {
        if (!m_pFillBrush)
            m_pFillBrush = new CBrush(m_FillColor);
        pBrush = m_pFillBrush;
        textColor = m_BlackLabel ? RGB(0, 0, 0) : m_TextColor;
    }
    const COLORREF oldText = pDC->SetTextColor(textColor);
    CBrush* pOldBrush = pDC->SelectObject(pBrush);
    pDC->Ellipse(&e);
    pDC->SelectObject(pOldBrush);

    // Arcs run counterclockwise by default: p1 to p2 covers the upper left half in the light pen,
    // p2 to p1 the lower right half in the darker ones. In print the three pens are black.
    pDC->Arc(&e, p1, p2);
    pDC->SelectObject(&pen2);
    pDC->Arc(&e, p2, p1);
    CRect inner = e;
    inner.right -= 1;
    inner.bottom -= 1;
    p1.Offset(-1, -1);
    p2.Offset(-1, -1);
    pDC->SelectObject(&pen3);
    pDC->Arc(&inner, p2, p1);

    if (m_pLabel) {
        // The label is borrowed from the view, so its colour is set again for each store drawn.
        m_pLabel->SetColor(textColor);
        const CString text = LabelText();
        if (!text.IsEmpty())
            m_pLabel->DrawString(text, pDC, rect, nullptr, 0);
    }
    pDC->SetTextColor(oldText);
    // The pens are locals; the old pen must be back in the device context before they are
    // destroyed.
    pDC->SelectObject(pOldPen);
}
