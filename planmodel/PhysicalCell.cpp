/*
 * Keeps a cell's drawn object in step with the cell and derives space measures from it, for
 * location and BPT cells alike. SetParent, Refresh, BuildPObject and CopyPObject make the object
 * in m_pPObject, UpdatePObjectValues points it at the cell and refreshes it, and the destructor
 * deletes it. Measures 63 to 66 come from the object's size, except that a softlines product on a
 * fixture takes a share of the fixture's value. The softlines code and a re-entry guard are
 * static, shared by the cells of one instantiation.
 */
#include "PhysicalCell.h"

#include "BPTCell.h"
#include "FieldNumber.h"
#include "LocationCell.h"
#include "ModelServices.h"

#include "DV.h"
#include "Data.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "PObject.h"
#include "SolidMgr.h"

#include "afxcoll.h"

namespace {

const WORD kMerchandiseType = 926;  // of a product
const WORD kFillPercentage = 922;   // share of the fixture a softlines product fills
const CString kSoftlines = "Softlines";

// The merchandise type code whose text is "Softlines" in the merchandise types lookup, read
// through the application; -1 when there is none (or it cannot be read).
short ReadSoftlinesCode()
{
    CModelServices* pApp = CModelServices::FromApp();
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    if (!pApp || !pMap)
        return -1;
    const int table = pMap->GetTableNo("TSYAPP.MERCH_LKUP");
    CMapWordToOb texts;
    pApp->GetLookupValues(CFieldIdConv::AppField2MapField(920, table), CFieldIdConv::AppField2MapField(921, table),
                          texts);
    short code = -1;
    // The lookup hands over newly made values, so the loop runs to the end and deletes each one
    // even after the code is found. The first matching text decides.
    for (POSITION pos = texts.GetStartPosition(); pos;) {
        WORD key = 0;
        CObject* pText = nullptr;
        texts.GetNextAssoc(pos, key, pText);
        if (code == -1 && static_cast<CDV*>(pText)->GetText() == kSoftlines)
            code = static_cast<short>(key);
        delete pText;
    }
    return code;
}

// A number held by the cell's own rows or by the rows of the cells it links to singly. The
// space measures read their own cell's merchandise type and fill share this way, because they
// are asked from inside that cell's value lookup, which does not enter the same cell again.
BOOL RowNumber(const CCubeCell& cell, WORD appField, double& value, BOOL withLinks = TRUE)
{
    const CList<CData*, CData*>& rows = cell.GetDataList();
    for (POSITION pos = rows.GetHeadPosition(); pos;) {
        const CData* row = rows.GetNext(pos);
        // The map field depends on the level and entity of the row, so it is looked up anew for
        // each row.
        const WORD fieldId = CFieldIdConv::AppField2MapField(appField, row->GetLevel(), row->GetEntity());
        if (!fieldId || !row->HasField(fieldId))
            continue;
        CDV number;
        row->GetValue(fieldId, &number);
        // The first row that has the field settles the answer, whether or not GetNum succeeds;
        // later rows and links are not tried.
        return number.GetNum(&value);
    }
    if (!withLinks)
        return FALSE;
    POSITION pos = nullptr;
    // The nested call passes FALSE, so the search goes one link deep and cannot circle through
    // cells linked to each other.
    for (const CCubeCell* linked = cell.GetFirstSingleLink(pos); linked; linked = cell.GetNextSingleLink(pos))
        if (RowNumber(*linked, appField, value, FALSE))
            return TRUE;
    return FALSE;
}

const CCubeCell* ParentOf(const CCubeCell& cell)
{
    return dynamic_cast<const CCubeCell*>(cell.GetParent());
}

// The fixture a softlines product fills a share of: its parent or grandparent at level 8.
const CCubeCell* SoftlinesFixture(const CCubeCell& product)
{
    const CCubeCell* parent = ParentOf(product);
    if (!parent)
        return nullptr;
    if (parent->GetHierarchyLevel() == HL_FIXTURE)
        return parent;
    const CCubeCell* grandparent = ParentOf(*parent);
    return grandparent && grandparent->GetHierarchyLevel() == HL_FIXTURE ? grandparent : nullptr;
}

// The first row of the master entity of a cell.
const CData* MasterRow(const CCubeCell& cell)
{
    const CList<CData*, CData*>& rows = cell.GetDataList();
    for (POSITION pos = rows.GetHeadPosition(); pos;) {
        const CData* row = rows.GetNext(pos);
        // A bit test, so a row that carries further entity bits still counts as a master row.
        if (row->GetEntity() & ENTITY_MASTER)
            return row;
    }
    return nullptr;
}

}  // namespace

// The value -1 stands for a code not yet found, so a failed lookup is tried again at the next
// question, while a found code is kept.
template <class Cell>
short TPhysicalCell<Cell>::s_softlinesCode = -1;
// Set while GetPObjectValue tests a product's type; a nested call in the same instantiation then
// returns FALSE instead of recursing.
template <class Cell>
BOOL TPhysicalCell<Cell>::s_inPObjectValue = FALSE;

template <class Cell>
TPhysicalCell<Cell>::~TPhysicalCell()
{
    TPhysicalCell::DestroyPObject();
}

template <class Cell>
BOOL TPhysicalCell<Cell>::IsA(CUBECELL_ATTRIBUTE attribute) const
{
    if (attribute != CUBECELL_SOFTLINES || GetHierarchyLevel() != HL_PRODUCT)
        return FALSE;
    double type = 0;
    return GetDoubleValue(kMerchandiseType, &type, 0, HL_NONE) && IsSoftlinesType(type);
}

template <class Cell>
BOOL TPhysicalCell<Cell>::IsSoftlinesType(double type)
{
    if (s_softlinesCode == -1)
        s_softlinesCode = ReadSoftlinesCode();
    return s_softlinesCode != -1 && type == s_softlinesCode;
}

template <class Cell>
void TPhysicalCell<Cell>::ClearLinks()
{
    CCubeCell::ClearLinks();
    if (m_pPObject)
        SolidMgr().SetCellPointer(m_pPObject, this);
}

template <class Cell>
void TPhysicalCell<Cell>::ClearLink(const CCubeCell* pCell)
{
    CCubeCell::ClearLink(pCell);
    if (m_pPObject)
        SolidMgr().SetCellPointer(m_pPObject, this);
}

template <class Cell>
void TPhysicalCell<Cell>::SetParent(CRelative* pParent, int updateIds)
{
    // An existing object is kept, and the base call does the rest.
    if (m_pPObject) {
        CCubeCell::SetParent(pParent, updateIds);
        return;
    }
    // The object exists before the base sets the parent, and its values are filled in afterwards,
    // when the cell already stands under the new parent.
    m_pPObject = CreatePObject();
    CCubeCell::SetParent(pParent, updateIds);
    UpdatePObjectValues();
}

template <class Cell>
void TPhysicalCell<Cell>::Refresh()
{
    SolidMgr mgr;
    // Only an object made here is attached to the parent's object; one that was there before is
    // just refreshed.
    if (!m_pPObject) {
        m_pPObject = CreatePObject();
        UpdatePObjectValues();
        if (const CCubeCell* parent = ParentOf(*this))
            mgr.SetParent(m_pPObject, parent->GetPObject());
    }
    mgr.RefreshPObject(m_pPObject);
}

template <class Cell>
PObject* TPhysicalCell<Cell>::CreatePObject()
{
    return SolidMgr().CreatePObject(POBJ_SOLID);
}

template <class Cell>
void TPhysicalCell<Cell>::UpdatePObject(WORD fieldId)
{
    if (m_pPObject)
        SolidMgr().UpdatePObject(static_cast<WORD>(AppFieldNumber(fieldId)), m_pPObject);
}

template <class Cell>
void TPhysicalCell<Cell>::BuildPObject()
{
    // A rebuilt object replaces the one there was.
    DestroyPObject();
    m_pPObject = CreatePObject();
}

template <class Cell>
void TPhysicalCell<Cell>::DestroyPObject()
{
    SolidMgr().DeletePObject(m_pPObject);
    // Other methods test this pointer for null before they use the object, so it must not outlive
    // the deletion.
    m_pPObject = nullptr;
}

template <class Cell>
void TPhysicalCell<Cell>::CopyPObject(const CCubeCell* pSource, int how)
{
    if (!pSource)
        return;
    // The pointer is overwritten next, so the old object has to go first. The new one comes from
    // the source's CreatePObject, which lets the source determine its kind.
    DestroyPObject();
    // Making an object leaves the source as it is.
    m_pPObject = const_cast<CCubeCell*>(pSource)->CreatePObject();
    const PObject* sourceObject = pSource->GetPObject();
    // Without an object in the source, this cell is left with the new object and nothing copied
    // into it.
    if (!sourceObject)
        return;
    SolidMgr mgr;
    mgr.CopyPObject(m_pPObject, sourceObject, how);
    // The object records the source as its original and this cell as its current one; both are set
    // before the refresh.
    mgr.SetOriginalCellPointer(m_pPObject, dynamic_cast<const PValueSource*>(pSource));
    mgr.SetCellPointer(m_pPObject, this);
    mgr.RefreshPObject(m_pPObject);
}

template <class Cell>
void TPhysicalCell<Cell>::UpdatePObjectValues()
{
    if (!m_pPObject)
        return;
    SolidMgr mgr;
    mgr.SetCellPointer(m_pPObject, this);
    mgr.RefreshPObject(m_pPObject);
}

template <class Cell>
void TPhysicalCell<Cell>::SetPObjectParent(CCubeCell* pParent)
{
    SolidMgr mgr;
    mgr.SetParent(m_pPObject, pParent ? pParent->GetPObject() : nullptr);
    mgr.RefreshPObject(m_pPObject);
}

template <class Cell>
BOOL TPhysicalCell<Cell>::GetPObjectValue(WORD appField, CDV* pValue) const
{
    if (appField < 63 || appField > 66 || !pValue || s_inPObjectValue)
        return FALSE;
    double type = 0;
    // The guard covers only the type test. It is cleared before the fixture is asked for its
    // value, as the fixture's own measure may come through this method and would be refused
    // otherwise.
    s_inPObjectValue = TRUE;
    const BOOL softlines = GetHierarchyLevel() == HL_PRODUCT && RowNumber(*this, kMerchandiseType, type) &&
                           IsSoftlinesType(type);
    s_inPObjectValue = FALSE;
    const CCubeCell* fixture = softlines ? SoftlinesFixture(*this) : nullptr;
    // This applies to softlines products too: without an object there is no measure, although the
    // fixture's share does not use the object's size.
    if (!m_pPObject)
        return FALSE;
    double value = 0;
    if (fixture) {
        // The share is a percentage: a fixture value of 2.0 filled to 25 gives 0.5. If no row
        // holds the fill, it stays 0 and so does the result.
        double share = 0;
        RowNumber(*this, kFillPercentage, share);
        value = fixture->GetDoubleValue(appField, 0, HL_NONE) * share / 100;
    } else {
        SolidMgr mgr;
        const double width = mgr.GetWidth(m_pPObject), height = mgr.GetHeight(m_pPObject),
                     depth = mgr.GetDepth(m_pPObject);
        // With width 2, height 3 and depth 0.5 the results are 1 for field 63, 6 for 64 and 3 for
        // 65. The default can only be 66, because of the range test at the top, and gives the
        // width 2.
        switch (appField) {
        case 63: value = width * depth; break;   // floor area
        case 64: value = width * height; break;  // face area
        case 65: value = width * height * depth; break;
        default: value = width; break;
        }
    }
    pValue->SetType(DV_DOUBLE);
    pValue->SetNum(value);
    return TRUE;
}

template <class Cell>
void TPhysicalCell<Cell>::UpdateParentIdValues()
{
    HL_TYPE top = HL_NONE;
    CString name;
    if (!CLocationHierarchy().GetTop(top, name))
        return;
    const HL_TYPE own = GetHierarchyLevel();
    if (own == top)
        return;
    // Down from the top, the fields that name the ancestor at each level the row names.
    HL_TYPE level = top;
    // If the top level has no such field, the walk starts at the next level down that has one.
    WORD fieldId = GetLevelFieldIdForChildrenAt(level);
    if (!fieldId)
        fieldId = GetNextLevelFieldIdForChildren(level);
    for (; fieldId && level != own; fieldId = GetNextLevelFieldIdForChildren(level)) {
        CDV value;
        if (!GetValue(fieldId, &value) || value.IsNull())
            continue;
        // Old ids are cleared before the ancestors are read, so a level missing from the new
        // ancestry ends up null and does not keep the id of a former ancestor.
        value.SetNull();
        SetValue(fieldId, &value);
    }
    // Field 1 of each ancestor supplies the id; an ancestor without one is passed over.
    for (const CCubeCell* ancestor = ParentOf(*this); ancestor; ancestor = ParentOf(*ancestor)) {
        const WORD fieldId = GetLevelFieldIdForChildrenAt(ancestor->GetHierarchyLevel());
        CDV id;
        if (fieldId && ancestor->GetValue(1, &id) && !id.IsNull())
            SetValue(fieldId, &id);
    }
}

template <class Cell>
void TPhysicalCell<Cell>::CopyBlankData(const CCubeCell& source)
{
    CCubeCell::CopyBlankData(source);
    const CCubeCell* master = source.GetSingleLink(ENTITY_MASTER);
    const CData* masterRow = master ? MasterRow(*master) : nullptr;
    if (!masterRow)
        return;
    // The source reaches its master row through a link, but the copy gets a blank master row of
    // its own, so it must carry the entity bit as well.
    AddEntity(ENTITY_MASTER);
    AddData(masterRow->NewBlankData(0));
}

template <class Cell>
BOOL TPhysicalCell<Cell>::GetPhysicalValue(WORD appField, double& value) const
{
    return this->GetNumberValue(appField, value);
}

// The member bodies are in this source file, so the template has to be instantiated here for each
// base class; a further base needs its own line or its members will not link.
template class TPhysicalCell<CLocationCell>;
template class TPhysicalCell<CBPTCell>;
