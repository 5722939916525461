/*
 * Turns a plane's type, selection, filter and level into a condition text, then uses that text to
 * decide which cells belong to the loaded plane. The constructor copies the question, has BuildSQL
 * write the condition and gives it to one evaluator, which the membership tests and AddToView
 * point at a cell before each evaluation. An empty condition means no evaluator, and each
 * membership method has its own answer for that. Match and HasFields tell whether a later question
 * can reuse the plane. GetPlane may hand out a second plane, extracted on first request, whose
 * cells are also in the loaded one.
 */
#include "PlaneView.h"

#include "CubeCell.h"
#include "ExprEvalError.h"
#include "MarketType.h"
#include "Planes.h"
#include "SqlEvaluator.h"

#include "EntityBits.h"

#include "AppOptions.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include <unordered_map>

IMPLEMENT_DYNAMIC(CPlaneView, CObject)

namespace {

// A field reference as conditions write it: field 933 becomes "{933}".
CString Ref(WORD fieldId)
{
    CString text;
    text.Format("{%u}", static_cast<unsigned>(fieldId));
    return text;
}

// The value as the condition writes it; empty when the cell has none.
bool ValueOf(const CCubeCell* pCell, WORD fieldId, CString& text)
{
    // The text is set only once the cell has a non-null value, so callers must test the result
    // before using it.
    CDV value;
    if (!pCell->GetValue(fieldId, &value) || value.IsNull())
        return false;
    return value.GetText(text, static_cast<FMT_TYPE>(0), 3) != 0;
}

// The value is pasted in unchanged, so it must already be in condition form, as ValueOf writes it.
// Field 12 and "7" give "{12} = 7".
CString Equals(WORD fieldId, const CString& value)
{
    return Ref(fieldId) + " = " + value;
}

CString EqualsNumber(WORD fieldId, int number)
{
    CString text;
    // The cast is needed because Format takes variable arguments and %s expects a character
    // pointer, not a CString object. The temporary from Ref lives until the call ends.
    text.Format("%s = %d", static_cast<LPCTSTR>(Ref(fieldId)), number);
    return text;
}

WORD Field(int appField, HL_TYPE level, DWORD entity = 0)
{
    return CFieldIdConv::AppField2MapField(appField, level, entity);
}

// The merchandise node of a cell: its single link of entity 128, else of entity 256.
const CCubeCell* MerchNode(const CCubeCell* pCell)
{
    // Null when the cell has neither link; callers must test for it.
    const CCubeCell* pNode = pCell->GetSingleLink(ENTITY_MERCH_TREE);
    return pNode ? pNode : pCell->GetSingleLink(ENTITY_TREE_NODE);
}

// The field of the view's level that holds the id of the node's level.
WORD NodeLevelField(const CCubeCell* pNode, HL_TYPE viewLevel, DWORD entity = 0)
{
    // Starts from the node's own field for its level, finds that field's application id in the
    // current schema mapping, and maps the id back to a field at the view's level. When the field
    // is 0 or the mapping does not know it, it is returned untranslated. A mapped field without an
    // application id stands in for it with its own id.
    HL_TYPE nodeLevel = pNode->GetHierarchyLevel();
    WORD fieldId = pNode->GetLevelFieldIdForChildrenAt(nodeLevel);
    const CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    CMapField* pField = nullptr;
    if (!fieldId || !pMap || !pMap->GetField(fieldId, pField))
        return fieldId;
    return Field(pField->GetAppId() ? pField->GetAppId() : fieldId, viewLevel, entity);
}

// " AND ( a OR b )" over the merchandise nodes of the selected cells.
CString SelectionPart(const CPlaneSel* pSel, HL_TYPE viewLevel)
{
    // An empty selection adds nothing. Otherwise the result starts with " AND ", so it is meant to
    // follow a condition already begun.
    if (!pSel || pSel->IsEmpty())
        return CString();
    CString part = " AND ( ";
    int written = 0;
    POSITION pos = nullptr;
    const CCubeCell* pCell = nullptr;
    for (BOOL more = pSel->GetFirst(pos, pCell); more; more = pSel->GetNext(pos, pCell)) {
        const CCubeCell* pNode = pCell ? MerchNode(pCell) : nullptr;
        if (!pNode)
            continue;
        HL_TYPE nodeLevel = pNode->GetHierarchyLevel();
        CString value;
        // The value is read from the node at the node's own level, while the left side written
        // below names the field at the view's level, because the condition is evaluated on the
        // view's cells.
        if (!ValueOf(pNode, Field(nodeLevel == HL_MERCH1 ? 200 : 202, nodeLevel), value))
            continue;
        // Counts the terms written rather than the cells visited, so a skipped first cell does not
        // leave a leading OR.
        if (written++)
            part += " OR ";
        part += Equals(NodeLevelField(pNode, viewLevel), value);
    }
    return part + " )";
}

// The groups of the filter's SQL texts, each field's texts OR-ed and the fields AND-ed; with
// carry, each field is written as the same field at level 1 of that entity.
CString FilterPart(const CFilterExp* pFilter, DWORD carryEntity = 0)
{
    if (!pFilter)
        return CString();
    CString part;
    POSITION pos = nullptr;
    // A field id of 0 ends the walk.
    for (WORD fieldId = pFilter->GetFirstFieldId(pos); fieldId; fieldId = pFilter->GetNextFieldId(pos)) {
        WORD written = fieldId;
        if (carryEntity) {
            const CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
            CMapField* pField = nullptr;
            // The whole chain of tests chooses between the mapped application id and the field's
            // own id, the latter when there is no mapping, no such field or no application id.
            int app = pMap && pMap->GetField(fieldId, pField) && pField->GetAppId() ? pField->GetAppId() : fieldId;
            written = Field(app, HL_LOCATION1, carryEntity);
        }
        POSITION textPos = nullptr;
        CString text;
        // The texts are looked up by the original id even when another field is written. A field
        // without texts adds no group.
        if (!pFilter->GetFirstFieldExpression(textPos, fieldId, text))
            continue;
        if (!part.IsEmpty())
            part += " AND ";
        // Each text follows the reference directly, so it carries its own operator. Field 12 with
        // the texts " > 3" and " = 1" gives " ({12} > 3 OR {12} = 1)".
        part += " (" + Ref(written) + text;
        while (pFilter->GetNextFieldExpression(textPos, fieldId, text))
            part += " OR " + Ref(written) + text;
        part += ")";
    }
    return part;
}

void AppendFilter(CString& condition, const CFilterExp* pFilter, DWORD carryEntity = 0)
{
    // The joining AND is written only when both sides have text, so a filter without field texts
    // leaves the condition as it was.
    CString part = FilterPart(pFilter, carryEntity);
    if (part.IsEmpty())
        return;
    if (!condition.IsEmpty())
        condition += " AND ";
    condition += part;
}

// Each category cell of the filter as one group of the conditions of its merchandise levels.
void AppendCategories(CString& condition, const CFilterExp* pFilter, HL_TYPE viewLevel)
{
    if (!pFilter)
        return;
    for (INT_PTR i = 0; i < pFilter->GetNumCategoryExpressions(); ++i) {
        const CCubeCell* pCategory = pFilter->GetCategoryExpression(i);
        CString group;
        CProductHierarchy hierarchy;
        HL_TYPE level = pCategory->GetHierarchyLevel();
        CString name;
        // Starts at the category's own level and steps through GetPrev until it reports no more.
        // Levels outside the merchandise range, or without a value, add no term but do not stop
        // the walk.
        do {
            CString value;
            if (level >= HL_MERCH1 && level <= HL_MERCH10 && ValueOf(pCategory, Field(200, level), value)) {
                if (!group.IsEmpty())
                    group += " AND ";
                // The application field follows the level's distance from HL_MERCH1: that level
                // itself gives 440, a level two higher in value gives 442. The value comes from
                // the category at the walked level, the field from the view's level.
                group += Equals(Field(440 + (level - HL_MERCH1), viewLevel), value);
            }
        } while (hierarchy.GetPrev(level, name));
        if (group.IsEmpty())
            continue;
        condition += condition.IsEmpty() ? "( " : " AND ( ";
        condition += group + " ) ";
    }
}

}  // namespace

CPlaneView::CPlaneView(CLorvantiDb* pDb, PLANE_TYPE type, CPlane* pPlane, const CPlaneSel* pSel, const CViewCfg* pCfg,
                       const CFilterExp* pFilter, HL_TYPE level, int allChildren)
    : m_pDb(pDb), m_pPlane(pPlane), m_planeType(type), m_level(level), m_bAllChildren(allChildren)
{
    // A null configuration, selection or filter leaves the member as default-constructed.
    if (pCfg)
        m_cfg = *pCfg;
    if (pSel)
        m_sel = *pSel;
    if (pFilter) {
        // Assignment leaves the latest-version flag alone; the view asks what its loader asked.
        m_filter = *pFilter;
        m_filter.SetLatestPOGVersion(pFilter->GetLatestPOGVersion());
    }
    BuildSQL(type, pSel, pFilter, level, m_strCondition);
    // Without a condition there is no evaluator: IsInView then refuses, IsChildInView relies on
    // the selection alone, and AddToView accepts a cell that passes its location test.
    if (!m_strCondition.IsEmpty()) {
        m_pEvaluator = new CSqlEvaluator;
        m_pEvaluator->SetExpression(m_strCondition);
    }
    m_created = m_lastAccess = std::time(nullptr);
}

CPlaneView::~CPlaneView()
{
    // The market history and plan cells are registered nowhere else: the plane holds them.
    if (m_pPlane && (m_planeType == PLANE_MARKET_HISTORY || m_planeType == PLANE_MARKET_PLAN))
        m_pPlane->Clear(1);
    // GetPlane gives out references to the plane pointers, so what is deleted here is whatever
    // they hold by now; null is allowed.
    delete m_pPlane;
    delete m_pChildPlane;
    delete m_pEvaluator;
}

void CPlaneView::BuildSQL(PLANE_TYPE type, const CPlaneSel* pSel, const CFilterExp* pFilter, HL_TYPE level,
                          CString& condition)
{
    condition.Empty();
    // A null filter counts as no locations, so the loops below never read through it.
    INT_PTR locations = pFilter ? pFilter->GetNumLocationExpressions() : 0;
    switch (type) {
    case PLANE_LOCATION:
    case PLANE_MASTER: {
        // Location terms are written for location planes only; both types go on to the categories
        // and the filter.
        if (type == PLANE_LOCATION) {
            int written = 0;
            for (INT_PTR i = 0; i < locations; ++i) {
                const CCubeCell* pCell = pFilter->GetLocationExpression(i);
                WORD key = Field(1, pCell->GetHierarchyLevel());
                CString value;
                if (!ValueOf(pCell, key, value))
                    continue;
                // The first term written opens the bracket and later ones add OR, so the bracket
                // exists only if some cell had a value. Values 5 and 7 under field 3 give "({3} =
                // 5 OR {3} = 7)".
                condition += written++ ? " OR " : "(";
                condition += Equals(key, value);
            }
            if (written)
                condition += ")";
        }
        AppendCategories(condition, pFilter, level);
        AppendFilter(condition, pFilter);
        return;
    }
    case PLANE_MARKET_ROLL:
    case PLANE_MARKET_FINANCIALS: {
        const int marketType = PlaneGetMarketType(level);
        int written = 0;
        for (INT_PTR i = 0; i < locations; ++i) {
            const CCubeCell* pCell = pFilter->GetLocationExpression(i);
            HL_TYPE cellLevel = pCell->GetHierarchyLevel();
            // The market-type test is written once, ahead of the location terms, with its field
            // taken at the first location's level.
            if (i == 0) {
                if (type == PLANE_MARKET_ROLL) {
                    condition += EqualsNumber(Field(34, cellLevel), marketType);
                } else {
                    // Financials merge history and plan rows, so the market type is required of
                    // both entities' fields.
                    condition += EqualsNumber(Field(933, cellLevel, ENTITY_HISTORY), marketType) + " AND " +
                                 EqualsNumber(Field(933, cellLevel, ENTITY_PLAN), marketType);
                }
                condition += " AND (";
            }
            CString value;
            if (!ValueOf(pCell, Field(1, cellLevel), value))
                continue;
            if (written++)
                condition += " OR ";
            // The value is the location's own field, compared with the field by which the row
            // refers to a location: 39 for rolls, 999 of the history entity for financials.
            WORD target = type == PLANE_MARKET_ROLL ? Field(39, cellLevel) : Field(999, cellLevel, ENTITY_HISTORY);
            condition += Equals(target, value);
        }
        if (!condition.IsEmpty())
            condition += ")";
        condition += SelectionPart(pSel, level);
        AppendFilter(condition, pFilter);
        return;
    }
    case PLANE_MARKET_HISTORY:
    case PLANE_MARKET_PLAN: {
        DWORD entity = type == PLANE_MARKET_HISTORY ? ENTITY_HISTORY : ENTITY_PLAN;
        // Written unconditionally, so the selection part, which begins with AND, has a term before
        // it.
        condition = EqualsNumber(Field(933, HL_LOCATION1, entity), PlaneGetMarketType(level));
        condition += SelectionPart(pSel, level);
        // Passing the entity rewrites the filter's fields as that entity's own, so the same filter
        // serves history and plan cells.
        AppendFilter(condition, pFilter, entity);
        return;
    }
    case PLANE_SUBASSORTMENT_MERCH: {
        condition = EqualsNumber(28307, PlaneGetMarketType(level));
        POSITION pos = nullptr;
        const CCubeCell* pCell = nullptr;
        // Only the first selected cell shapes this condition; further ones are not read.
        if (pSel && pSel->GetFirst(pos, pCell) && pCell) {
            condition += " AND ";
            WORD valueField = 28303;
            // The entity test is for equality, so it holds only for a cell with exactly this
            // entity. Such a cell is compared through field 28350; others use 28303, plus a
            // merchandise term when they have a node.
            if (pCell->GetEntities() == ENTITY_SUBASSORTMENT) {
                valueField = 28350;
            } else if (const CCubeCell* pNode = MerchNode(pCell)) {
                // At HL_MERCH10 the node's field is looked up at product level in the master
                // entity; at other levels it is looked up at the view's own level.
                HL_TYPE target = level == HL_MERCH10 ? HL_PRODUCT : level;
                DWORD entity = level == HL_MERCH10 ? static_cast<DWORD>(ENTITY_MASTER) : 0;
                CString value;
                ValueOf(pCell, 28306, value);
                condition += Equals(NodeLevelField(pNode, target, entity), value) + " AND ";
            }
            CString value;
            ValueOf(pCell, valueField, value);
            condition += Equals(28303, value);
        }
        AppendFilter(condition, pFilter);
        return;
    }
    // Types without a case of their own are described by the filter alone. Their selection is not
    // in the condition, so IsChildInView has to test it separately.
    default:
        AppendFilter(condition, pFilter);
        return;
    }
}

// A null filter accepts whatever filter the view has, but a null selection matches only a view
// without one. Selections compare in order, so cells A, B do not match B, A.
BOOL CPlaneView::Match(const CPlaneSel* pSel, const CFilterExp* pFilter, HL_TYPE level) const
{
    if (level != m_level)
        return 0;
    // Equal filters hold each other's conditions, cells and sorts, and ask for the same versions.
    bool filterMatches = !pFilter || (m_filter == *pFilter && *pFilter == m_filter &&
                                      m_filter.GetLatestPOGVersion() == pFilter->GetLatestPOGVersion());
    bool selectionMatches = pSel ? m_sel == *pSel : m_sel.IsEmpty();
    // A plane loaded with all descendants can serve either setting of the option, since GetPlane
    // can extract the direct children. One loaded with children only cannot serve a request for
    // all.
    if (m_bAllChildren)
        return filterMatches && selectionMatches;
    return filterMatches && selectionMatches && !CAppOptions::AllChildren();
}

BOOL CPlaneView::HasFields(const CViewCfg* pCfg) const
{
    if (!pCfg)
        return 1;
    // The database's own mapping is preferred; the current one is the fallback.
    const CSchemaMapping* pMap = m_pDb && m_pDb->GetMap() ? m_pDb->GetMap() : CSchemaMapping::GetCurrent();
    BOOL all = 1;
    POSITION pos = nullptr;
    for (WORD id = pCfg->FirstFieldId(pos); id; id = pCfg->NextFieldId(pos)) {
        if (m_cfg.HasField(id))
            continue;
        CMapField* pField = nullptr;
        // A missing field counts only if the mapping knows it and places it at this view's level.
        // Unknown fields and those of other levels do not prevent reuse.
        if (pMap && pMap->GetField(id, pField) && pField->GetLevel() == m_level)
            all = 0;
    }
    return all;
}

void CPlaneView::CopyCfg(const CPlaneView* pOther)
{
    if (pOther)
        m_cfg = pOther->m_cfg;
}

// Each call is to be paired with DecrementAccess, as InUse reports a view in use while the count
// is above 0.
void CPlaneView::IncrementAccess()
{
    ++m_nAccess;
    m_lastAccess = std::time(nullptr);
}

void CPlaneView::DecrementAccess()
{
    // Stops at 0, so a surplus release cannot turn the count negative and make InUse report a use
    // that does not exist.
    if (m_nAccess)
        --m_nAccess;
}

CPlane*& CPlaneView::GetPlane()
{
    // The loaded plane already fits the question when only children were loaded, or when all
    // descendants are wanted.
    if (!m_bAllChildren || CAppOptions::AllChildren())
        return m_pPlane;
    // The extract is built on the first request and kept for later ones. It needs a selection and
    // a loaded plane; without them the pointer returned may be null.
    if (!m_pChildPlane && !m_sel.IsEmpty() && m_pPlane) {
        HL_TYPE level = m_pPlane->HierarchyLevel();
        // The extract gets the class matching the view's type, so that it reports the same type as
        // the loaded plane; types not listed get a plain plane.
        switch (m_planeType) {
        case PLANE_MASTER:
            m_pChildPlane = new CMasterPlane(level);
            break;
        case PLANE_LOCATION:
            m_pChildPlane = new CLocationPlane(level);
            break;
        case PLANE_FINANCIAL:
            m_pChildPlane = new CFinancialPlane(level);
            break;
        case PLANE_TREE:
            m_pChildPlane = new CTreePlane(level);
            break;
        case PLANE_MARKET_FINANCIALS:
            m_pChildPlane = new CMarketFincPlane(level);
            break;
        case PLANE_MARKET_HISTORY:
            m_pChildPlane = new CMktFCHistPlane(level);
            break;
        case PLANE_MARKET_PLAN:
            m_pChildPlane = new CMktFCPlanPlane(level);
            break;
        default:
            m_pChildPlane = new CPlane(level);
            break;
        }
        const CPlane& plane = *m_pPlane;
        for (POSITION pos = plane.GetHeadPosition(); pos;) {
            CCubeCell* pCell = plane.GetNext(pos);
            POSITION selPos = nullptr;
            const CCubeCell* pSelected = nullptr;
            for (BOOL more = m_sel.GetFirst(selPos, pSelected); more; more = m_sel.GetNext(selPos, pSelected)) {
                // Stops at the first matching parent. As a selection may hold the same cell twice,
                // going on would add the child twice.
                if (pCell->IsParent(pSelected)) {
                    m_pChildPlane->AddCell(pCell);
                    break;
                }
            }
        }
    }
    return m_pChildPlane;
}

BOOL CPlaneView::Evaluate(const CCubeCell* pCell, int silent1, int silent2) const
{
    // The member has the base type, but the constructor creates only a CSqlEvaluator, which makes
    // the cast valid.
    auto* pEvaluator = static_cast<CSqlEvaluator*>(m_pEvaluator);
    pEvaluator->SetCell(pCell);
    try {
        return pEvaluator->Evaluate() != 0;
    } catch (CExprEvalError* e) {
        // The caller names up to two error codes that are expected; any other is shown to the
        // user. Either way the cell counts as not matching.
        if (e->WhatsWrong() != silent1 && e->WhatsWrong() != silent2)
            e->Explain();
        // The exception is caught by pointer, so it must be released here, after its code has been
        // read.
        e->Delete();
        return 0;
    }
}

BOOL CPlaneView::IsInView(const CCubeCell* pCell) const
{
    // Answers only for views without a selection; IsChildInView serves the others. Without a
    // condition the answer is 0.
    if (IsChildPlane() || !m_pEvaluator || !pCell)
        return 0;
    return Evaluate(pCell, CExprEvalError::nullData, CExprEvalError::nullData);
}

BOOL CPlaneView::IsChildInView(const CCubeCell* pCell) const
{
    if (!IsChildPlane() || !pCell)
        return 0;
    // Market rolls skip the ancestor test because BuildSQL already wrote their selection into the
    // condition. Other types must lie below a selected cell, at any depth.
    if (m_planeType != PLANE_MARKET_ROLL) {
        bool under = false;
        POSITION pos = nullptr;
        const CCubeCell* pSelected = nullptr;
        for (BOOL more = m_sel.GetFirst(pos, pSelected); more && !under; more = m_sel.GetNext(pos, pSelected))
            under = pCell->IsAncestor(pSelected);
        if (!under)
            return 0;
    }
    // With no condition, having passed the selection test is enough.
    if (!m_pEvaluator)
        return 1;
    return Evaluate(pCell, CExprEvalError::nullData, CExprEvalError::nullData);
}

BOOL CPlaneView::UnderSelection(const CCubeCell* pCell) const
{
    // Tests the location the cell is linked to, not the cell itself; a cell without a single
    // location link is never under the selection.
    const CCubeCell* pLocation = pCell->GetSingleLink(ENTITY_LOCATION);
    if (!pLocation)
        return 0;
    POSITION pos = nullptr;
    const CCubeCell* pSelected = nullptr;
    for (BOOL more = m_sel.GetFirst(pos, pSelected); more; more = m_sel.GetNext(pos, pSelected)) {
        // Any depth below a selected cell counts when all descendants were loaded, otherwise only
        // a direct child.
        if (m_bAllChildren ? pLocation->IsAncestor(pSelected) : pLocation->IsParent(pSelected))
            return 1;
    }
    return 0;
}

// Index of a plane's cells by pointer, so a batch can test membership without searching the list
// for each cell. A cell listed twice has count 2 and is still present after one removal.
struct CPlaneView::Members {
    std::unordered_map<const CObject*, int> counts;

    bool Has(const CObject* pCell) const { return counts.find(pCell) != counts.end(); }
    void Add(const CObject* pCell) { ++counts[pCell]; }
    // As the plane's RemoveCell, one occurrence.
    void Remove(const CObject* pCell)
    {
        auto it = counts.find(pCell);
        // The entry must go at 0, since Has looks only for the key and not at its count.
        if (it != counts.end() && --it->second == 0)
            counts.erase(it);
    }
};

BOOL CPlaneView::AddToView(const CCubeCell* pCell) { return AddToView(pCell, nullptr); }

int CPlaneView::AddToView(const std::vector<CCubeCell*>& cells)
{
    if (!m_pPlane || cells.empty())
        return 0;
    Members members;
    // Room for the largest possible result, so the index does not rehash while the batch runs.
    members.counts.reserve(static_cast<size_t>(m_pPlane->GetCount()) + cells.size());
    const CPlane& plane = *m_pPlane;
    for (POSITION pos = plane.GetHeadPosition(); pos;)
        members.Add(plane.GetNext(pos));
    int added = 0;
    // Later cells see earlier additions through the index, so a cell given twice is added and
    // counted once. Removals made along the way do not lower the number returned.
    for (const CCubeCell* pCell : cells)
        added += AddToView(pCell, &members) ? 1 : 0;
    return added;
}

BOOL CPlaneView::AddToView(const CCubeCell* pCell, Members* pMembers)
{
    if (!pCell || !m_pPlane)
        return 0;
    PLANE_TYPE cellType = pCell->GetPlaneType();
    // Only these three types are checked against the selection by location; cells of other types
    // go straight to the condition.
    bool placed = cellType == PLANE_LOCATION || cellType == PLANE_FINANCIAL || cellType == PLANE_MOVEMENT;
    if (IsChildPlane() && placed && !UnderSelection(pCell))
        return 0;
    auto* pTarget = const_cast<CCubeCell*>(pCell);
    bool present = pMembers ? pMembers->Has(pTarget) : m_pPlane->Find(pTarget) != nullptr;
    // The plane and the index must change together, or later cells of the batch would be judged
    // against an outdated index.
    auto add = [&] {
        m_pPlane->AddCell(pTarget);
        if (pMembers)
            pMembers->Add(pTarget);
    };
    if (!m_pEvaluator) {
        if (present)
            return 0;
        add();
        return 1;
    }
    // A failed evaluation is silent here as well as null data, and both count as not belonging.
    if (!Evaluate(pCell, CExprEvalError::nullData, CExprEvalError::evaluationFailed)) {
        if (present) {
            m_pPlane->RemoveCell(pTarget);
            if (pMembers)
                pMembers->Remove(pTarget);
        }
        return 0;
    }
    if (present)
        return 0;
    add();
    return 1;
}

BOOL CPlaneView::RemoveFromView(const CCubeCell* pCell)
{
    // The test reads the cell's present fields, so call this while they still hold the values by
    // which the cell belongs.
    BOOL belongs = IsChildPlane() ? IsChildInView(pCell) : IsInView(pCell);
    return belongs ? Remove(pCell) : 0;
}

BOOL CPlaneView::Remove(const CCubeCell* pCell)
{
    auto* pTarget = const_cast<CCubeCell*>(pCell);
    if (!m_pPlane || m_pPlane->IsEmpty() || !m_pPlane->Find(pTarget))
        return 0;
    m_pPlane->RemoveCell(pTarget);
    // The extract shares cells with the loaded plane, so a removed cell must leave it too. It
    // exists only once GetPlane has built it.
    if (m_pChildPlane)
        m_pChildPlane->RemoveCell(pTarget);
    return 1;
}
