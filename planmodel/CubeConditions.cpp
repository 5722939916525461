// The conditions a load puts on its cursor: the parent selection, the filter's location and
// category expressions, the cube's location, and a key text or a key cell.
#include "Cube.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "FilterExp.h"
#include "MarketType.h"
#include "PlaneSel.h"
#include "StoredDataList.h"

#include "finplan/SubcubeBoundary.h"

#include "EntityBits.h"

#include "DataDef.h"
#include "DV.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include <algorithm>

#include <vector>

namespace {

WORD ConditionFieldId(int appField, int level, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(appField, static_cast<HL_TYPE>(level), entity);
}

// The cell's value of the field when it has one that is not null.
bool CellValueOf(const CCubeCell* pCell, WORD field, CDV& value)
{
    // A null cell or a field id of 0 gives false, so callers can pass on the result of a lookup
    // without testing it first.
    return pCell && field && pCell->GetValue(field, &value) && !value.IsNull();
}

// The merchandise id of a tree cell: field 200 on the top merchandise level, 202 below.
bool MerchIdOf(const CCubeCell* pCell, CDV& value)
{
    return CellValueOf(pCell, pCell && pCell->GetHierarchyLevel() == HL_MERCH1 ? 200 : 202, value);
}

// The cell's category: its link to a merchandise tree node, else to a tree node.
const CCubeCell* CategoryLink(const CCubeCell* pCell)
{
    const CCubeCell* pLink = pCell->GetSingleLink(ENTITY_MERCH_TREE);
    return pLink ? pLink : pCell->GetSingleLink(ENTITY_TREE_NODE);
}

// Conditions that together form one OR group: the first joined with AND and opening the
// group, the others joined with OR, the last closing it. An empty group adds nothing.
struct OrGroup {
    WORD field = 0;
    CDV value;
};

// The four flags of AddWhere are join with AND, join with OR, open a bracket and close a bracket.
// Three items A, B and C give AND ( A OR B OR C ), and a single item opens and closes its own
// bracket.
void AddOrGroup(CCellCursor* pCursor, const std::vector<OrGroup>& group)
{
    for (size_t i = 0; i < group.size(); ++i) {
        const bool first = i == 0;
        const bool last = i + 1 == group.size();
        pCursor->AddWhere(group[i].field, &group[i].value, first, !first, first, last);
    }
}

// One condition per location expression of the filter on the field made for its level, with
// the value of its id; lastLevel takes the level of the last expression.
template <class FieldOf>
std::vector<OrGroup> LocationGroup(const CFilterExp& filter, HL_TYPE& lastLevel, FieldOf fieldOf)
{
    // A null expression is skipped entirely, while one without an id still sets lastLevel and adds
    // no item. If there is no expression at all, lastLevel keeps the caller's value.
    std::vector<OrGroup> group;
    for (INT_PTR i = 0; i < filter.GetNumLocationExpressions(); ++i) {
        const CCubeCell* pLoc = filter.GetLocationExpression(i);
        if (!pLoc)
            continue;
        lastLevel = pLoc->GetHierarchyLevel();
        OrGroup item;
        if (!CellValueOf(pLoc, ConditionFieldId(1, lastLevel, 0), item.value))
            continue;
        item.field = fieldOf(lastLevel);
        group.push_back(item);
    }
    return group;
}

// Empty parts are kept: "A||B" gives A, an empty text and B, and an empty key gives one empty
// part. The number of parts is thus one more than the number of bars, which the caller checks
// against the key fields.
std::vector<CString> SplitKey(const CString& key)
{
    std::vector<CString> parts;
    int start = 0;
    for (int at = key.Find('|'); at >= 0; at = key.Find('|', start)) {
        parts.push_back(key.Mid(start, at - start));
        start = at + 1;
    }
    parts.push_back(key.Mid(start));
    return parts;
}

}  // namespace

// Finds the foreign key by which rows of rowLevel point at namedLevel: a field of a master list
// whose foreign field belongs to namedLevel. The entities are tried in the listed order and the
// first match wins. 0 means there is no such field, and is also the answer when both levels are
// the same.
WORD CCube::RowFieldNaming(HL_TYPE rowLevel, HL_TYPE namedLevel) const
{
    const CCube* pCube = GetCubeOfLevel(rowLevel);
    if (!pCube || rowLevel == namedLevel)
        return 0;
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    if (!pMap)
        return 0;
    for (DWORD entity : {DWORD(ENTITY_LOCATION), DWORD(ENTITY_MASTER), DWORD(ENTITY_MERCH_TREE), DWORD(ENTITY_TREE_NODE),
                         DWORD(ENTITY_TIME)}) {
        const CStoredDataList* pList = pCube->GetMasterDataList(entity);
        const CDataDef* pDef = pList ? pList->GetDataDef() : nullptr;
        if (!pDef)
            continue;
        for (WORD fieldId : pDef->GetFieldIds()) {
            const CMapField* pField = pDef->GetMapField(fieldId);
            CMapField* pNamed = nullptr;
            if (pField && pField->GetForeignFieldId() && pMap->GetField(pField->GetForeignFieldId(), pNamed) &&
                pNamed->GetLevel() == namedLevel)
                return fieldId;
        }
    }
    return 0;
}

// Climbs from childLevel towards the top and asks RowFieldNaming at each step. With ancestor A,
// then B, C and child D below it, the rows of D are asked for a field naming A, then those of C,
// then those of B; reaching A itself gives 0. Only the first hierarchy that contains the child
// level is climbed.
WORD CCube::ChildFieldNaming(HL_TYPE ancestorLevel, HL_TYPE childLevel) const
{
    // The child's own rows first; else the rows of the levels between that join them to it.
    for (int type : {CHierarchy::Location, CHierarchy::Product, CHierarchy::Time}) {
        CHierarchy hierarchy(type);
        if (!hierarchy.Contains(childLevel))
            continue;
        HL_TYPE at = childLevel;
        CString name;
        do {
            if (at == ancestorLevel)
                return 0;
            if (WORD field = RowFieldNaming(at, ancestorLevel))
                return field;
        } while (hierarchy.GetPrev(at, name));
        return 0;
    }
    return RowFieldNaming(childLevel, ancestorLevel);
}

// Each key field of the cell becomes one AND condition, and a key field whose value is missing or
// null adds none. The return is 1 on every path, here and in the other overloads, so it does not
// tell whether a condition was added.
int CCube::AddFilterToCursor(CCellCursor* pCursor, const CCubeCell* pCell, KEYSEARCH search)
{
    if (!pCursor || !pCell || (search != KEYSEARCH_PRIMARY && search != KEYSEARCH_SECONDARY))
        return 1;
    const int count = search == KEYSEARCH_PRIMARY ? pCell->GetNumPrimaryKeys() : pCell->GetNumSecondaryKeys();
    for (int i = 0; i < count; ++i) {
        const WORD field = search == KEYSEARCH_PRIMARY ? pCell->GetPrimaryKeyAt(i) : pCell->GetSecondaryKeyAt(i);
        CDV value;
        if (CellValueOf(pCell, field, value))
            pCursor->AddWhere(field, &value, 1, 0, 0, 0);
    }
    return 1;
}

int CCube::AddFilterToCursor(CCellCursor* pCursor, HL_TYPE level, DWORD entity, const CString& key, KEYSEARCH search)
{
    if (!pCursor || (search != KEYSEARCH_PRIMARY && search != KEYSEARCH_SECONDARY))
        return 1;
    const CCube* pCube = GetCubeOfLevel(level);
    const CStoredDataList* pList = pCube ? pCube->GetMasterDataList(entity) : GetMasterDataList(entity);
    if (!pList)
        return 1;
    CDataDef* pDef = pList->GetDataDef();
    // A single key field takes the whole text, so a bar inside it is data and not a separator.
    const CWordArray& keys = search == KEYSEARCH_PRIMARY ? pDef->PrimaryKeys() : pDef->SecondaryKeys();
    // A key of several fields is the fields' texts joined by "|"; a field mapped twice takes
    // the text of its earlier twin, as the key text holds it once.
    std::vector<CString> parts = keys.GetSize() > 1 ? SplitKey(key) : std::vector<CString>{key};
    // Traced for three key fields where the second is a twin of the first: the key 5|7 gives the
    // texts 5, 5 and 7 and uses up both parts. The key 5|7|9 leaves one part over and the key 5 is
    // one short, so both end in the condition that matches no row.
    std::vector<CString> texts;
    size_t next = 0;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const std::vector<WORD>& twins = pDef->GetTwins(keys[i]);
        INT_PTR twin = -1;
        for (INT_PTR j = 0; j < i && twin < 0; ++j) {
            if (std::find(twins.begin(), twins.end(), keys[j]) != twins.end())
                twin = j;
        }
        if (twin >= 0) {
            texts.push_back(texts[static_cast<size_t>(twin)]);
            continue;
        }
        texts.push_back(next < parts.size() ? parts[next] : CString());
        ++next;
    }
    if (next != parts.size()) {
        // The text is no key of this entity: no row may answer it.
        pCursor->AddWhere(0, CString("1 = 0"), 1, 0, 0, 0);
        return 1;
    }
    // All values are converted before the first condition is added, so a bad text in a later field
    // leaves just the condition that matches nothing, with no half-built key beside it.
    std::vector<CDV> values;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const CMapField* pField = pDef->GetMapField(keys[i]);
        CDV value(pField ? static_cast<DV_TYPE>(pField->GetDataType()) : DV_TEXT,
                  pField ? static_cast<FMT_TYPE>(pField->GetFormatType()) : FMT_GENERAL);
        if (!pField || !value.SetText(texts[static_cast<size_t>(i)]) || value.IsNull()) {
            // A text that is no value of the key field names no row, not the rows without one.
            pCursor->AddWhere(0, CString("1 = 0"), 1, 0, 0, 0);
            return 1;
        }
        values.push_back(value);
    }
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        pCursor->AddWhere(keys[i], &values[static_cast<size_t>(i)], 1, 0, 0, 0);
    return 1;
}

// The switch adds what is particular to the plane type, and the tail after it adds the
// direct-children rule, the level and the filter's own conditions. The market history and market
// plan types do this tail themselves and return early, because their filter is applied for one
// entity.
int CCube::AddFilterToCursor(CCellCursor* pCursor, PLANE_TYPE type, const CPlaneSel* pSel, const CFilterExp* pFilter,
                             HL_TYPE level, int allChildren)
{
    if (!pCursor)
        return 1;
    CPlaneSel none;
    CFilterExp noFilter;
    const CPlaneSel& sel = pSel ? *pSel : none;
    const CFilterExp& filter = pFilter ? *pFilter : noFilter;
    const int marketType = GetMarketType(level);

    switch (type) {
    case PLANE_LOCATION:
    case PLANE_FINANCIAL:
    case PLANE_TIME:
        AddSelectionConditions(pCursor, sel, level);
        // A location id of 0 means the cube is not tied to one location. Time rows get neither
        // this condition nor the category ones.
        if (type != PLANE_TIME && m_lLocationId != 0) {
            CDV id(DV_LONG);
            id.SetNum(m_lLocationId);
            pCursor->AddWhere(ConditionFieldId(1, level, 0), &id, 1, 0, 0, 0);
        }
        if (type != PLANE_TIME)
            AddCategoryConditions(pCursor, filter);
        break;
    case PLANE_MASTER:
    case PLANE_PLAN_HISTORY:
        AddCategoryConditions(pCursor, filter);
        break;
    case PLANE_MARKET_ROLL:
    case PLANE_MARKET_FINANCIALS: {
        const bool roll = type == PLANE_MARKET_ROLL;
        HL_TYPE lastLevel = HL_NONE;
        // The roll compares field 39 at each location's level, the financials field 999 of the
        // history entity. This call also fills lastLevel, which the market condition below needs,
        // so the group must be built first.
        const std::vector<OrGroup> group =
            LocationGroup(filter, lastLevel, [roll](HL_TYPE at) { return roll ? ConditionFieldId(39, at, 0) : ConditionFieldId(999, at, ENTITY_HISTORY); });
        AddOrGroup(pCursor, group);
        CDV market(DV_LONG);
        market.SetNum(marketType);
        if (roll) {
            pCursor->AddWhere(ConditionFieldId(34, lastLevel, 0), &market, 1, 0, 0, 0);
        } else {
            pCursor->AddWhere(ConditionFieldId(933, lastLevel, ENTITY_HISTORY), &market, 1, 0, 0, 0);
            pCursor->AddWhere(ConditionFieldId(933, lastLevel, ENTITY_PLAN), &market, 1, 0, 0, 0);
        }
        AddCategoryLinkConditions(pCursor, sel, level);
        break;
    }
    case PLANE_FINANCIAL_PLAN: {
        // The locations form one OR group on the history side and one on the plan side.
        HL_TYPE lastLevel = HL_NONE;
        // The two groups are joined with AND, so a row needs a listed location on both sides.
        // Locations 4 and 9 give ( history 4 OR history 9 ) AND ( plan 4 OR plan 9 ).
        const std::vector<OrGroup> history =
            LocationGroup(filter, lastLevel, [](HL_TYPE at) { return ConditionFieldId(999, at, ENTITY_HISTORY); });
        const std::vector<OrGroup> plan = LocationGroup(filter, lastLevel, [](HL_TYPE at) { return ConditionFieldId(999, at, ENTITY_PLAN); });
        AddOrGroup(pCursor, history);
        AddOrGroup(pCursor, plan);
        CDV market(DV_LONG);
        market.SetNum(marketType);
        pCursor->AddWhere(ConditionFieldId(933, lastLevel, ENTITY_PLAN), &market, 1, 0, 0, 0);
        AddCategoryLinkConditions(pCursor, sel, level);
        break;
    }
    case PLANE_MARKET_HISTORY:
    case PLANE_MARKET_PLAN: {
        const DWORD e = type == PLANE_MARKET_HISTORY ? ENTITY_HISTORY : ENTITY_PLAN;
        AddCategoryLinkConditions(pCursor, sel, level);
        CDV market(DV_LONG);
        market.SetNum(marketType);
        pCursor->AddWhere(ConditionFieldId(933, 1, e), &market, 1, 0, 0, 0);
        for (int i = 0; i < filter.GetNumSortFields(); ++i)
            pCursor->SetSort(ConditionFieldId(filter.GetSortFieldIdAt(i), 1, e), 1);
        pCursor->m_PlaneType = type;
        AddDirectChildrenConditions(pCursor, sel, level, allChildren);
        pCursor->m_nLevel = level;
        pCursor->AddWhere(&filter, e);
        return 1;
    }
    case PLANE_TREE: {
        std::vector<OrGroup> group;
        POSITION pos = nullptr;
        const CCubeCell* pCell = nullptr;
        // Selected nodes are alternatives, so they go into one OR group. A node is left out when
        // it has no merchandise id or when no field is found that names its level; if none
        // remains, the group adds nothing.
        for (BOOL more = sel.GetFirst(pos, pCell); more; more = sel.GetNext(pos, pCell)) {
            OrGroup item;
            if (!MerchIdOf(pCell, item.value))
                continue;
            item.field = ChildFieldNaming(pCell->GetHierarchyLevel(), level);
            if (item.field)
                group.push_back(item);
        }
        AddOrGroup(pCursor, group);
        break;
    }
    case PLANE_SUBASSORTMENT_MERCH:
        AddSubAssortmentMerchConditions(pCursor, sel, level, marketType);
        break;
    default:
        break;
    }
    AddDirectChildrenConditions(pCursor, sel, level, allChildren);
    pCursor->m_nLevel = level;
    pCursor->AddWhere(&filter);
    return 1;
}

// A selected cell is matched by its first primary key. When the rows are of the selection's own
// level, the value is compared with that key, otherwise with the field through which the rows name
// the selected level. Two selected parents 4 and 9 give ( parent = 4 OR parent = 9 ).
void CCube::AddSelectionConditions(CCellCursor* pCursor, const CPlaneSel& sel, HL_TYPE level) const
{
    const HL_TYPE selLevel = sel.GetHierarchyLevel();
    std::vector<OrGroup> group;
    POSITION pos = nullptr;
    const CCubeCell* pCell = nullptr;
    for (BOOL more = sel.GetFirst(pos, pCell); more; more = sel.GetNext(pos, pCell)) {
        const WORD key = pCell->GetNumPrimaryKeys() > 0 ? pCell->GetPrimaryKeyAt(0) : 0;
        OrGroup item;
        if (!CellValueOf(pCell, key, item.value))
            continue;
        item.field = selLevel == level ? ConditionFieldId(key, selLevel, 0) : ChildFieldNaming(selLevel, level);
        if (item.field)
            group.push_back(item);
    }
    AddOrGroup(pCursor, group);
}

// Climbs from each category to the top of the product hierarchy and adds one AND condition per
// merchandise level for which the category has an id, so a category also fixes its parents.
void CCube::AddCategoryConditions(CCellCursor* pCursor, const CFilterExp& filter) const
{
    CProductHierarchy products;
    for (INT_PTR i = 0; i < filter.GetNumCategoryExpressions(); ++i) {
        const CCubeCell* pCategory = filter.GetCategoryExpression(i);
        if (!pCategory)
            continue;
        HL_TYPE at = pCategory->GetHierarchyLevel();
        CString name;
        do {
            CDV value;
            // The field number follows the level: 440 for HL_MERCH1, and one more for each step in
            // the level value. The range test turns away other product levels, for which the sum
            // would fall outside this run. The conditions go on this cube's own m_level, not on a
            // level passed in.
            if (at >= HL_MERCH1 && at <= HL_MERCH10 && CellValueOf(pCategory, ConditionFieldId(200, at, 0), value))
                pCursor->AddWhere(ConditionFieldId(440 + at - HL_MERCH1, m_level, 0), &value, 1, 0, 0, 0);
        } while (products.GetPrev(at, name));
    }
}

// Unlike the selection conditions these are joined with AND, one for each selected cell that has a
// category. The value compared is the id of the linked category, not that of the cell.
void CCube::AddCategoryLinkConditions(CCellCursor* pCursor, const CPlaneSel& sel, HL_TYPE level) const
{
    POSITION pos = nullptr;
    const CCubeCell* pCell = nullptr;
    for (BOOL more = sel.GetFirst(pos, pCell); more; more = sel.GetNext(pos, pCell)) {
        const CCubeCell* pLink = CategoryLink(pCell);
        CDV value;
        if (!pLink || !MerchIdOf(pLink, value))
            continue;
        if (WORD field = ChildFieldNaming(pLink->GetHierarchyLevel(), level))
            pCursor->AddWhere(field, &value, 1, 0, 0, 0);
    }
}

// Only the first selected cell counts. A subassortment cell supplies its field 28350; another cell
// supplies its 28303 and may add a category condition from its 28306. Either value is compared
// with field 28303 on the cursor.
void CCube::AddSubAssortmentMerchConditions(CCellCursor* pCursor, const CPlaneSel& sel, HL_TYPE level,
                                            int marketType) const
{
    CDV market(DV_LONG);
    market.SetNum(marketType);
    pCursor->AddWhere(28307, &market, 1, 0, 0, 0);
    POSITION pos = nullptr;
    const CCubeCell* pCell = nullptr;
    if (sel.GetFirst(pos, pCell) && pCell) {
        WORD valueField = 28350;
        if (pCell->GetEntities() != ENTITY_SUBASSORTMENT) {
            valueField = 28303;
            const CCubeCell* pLink = CategoryLink(pCell);
            CDV category;
            if (pLink && CellValueOf(pCell, 28306, category)) {
                const HL_TYPE linkLevel = pLink->GetHierarchyLevel();
                const HL_TYPE atLevel = level == HL_MERCH10 ? HL_PRODUCT : level;
                if (WORD field = ChildFieldNaming(linkLevel, atLevel))
                    pCursor->AddWhere(field, &category, 1, 0, 0, 0);
            }
        }
        CDV value;
        if (CellValueOf(pCell, valueField, value))
            pCursor->AddWhere(28303, &value, 1, 0, 0, 0);
    }
    pCursor->m_PlaneType = PLANE_SUBASSORTMENT_MERCH;
}

// Keeps only rows that hang directly under the selected level, by requiring null in each field
// that names a level between. With levels A, B, C and D, A selected and D loaded, the fields
// naming B and C must be null, since a row that names a C belongs under that C. A level between
// that the rows do not name adds nothing.
void CCube::AddDirectChildrenConditions(CCellCursor* pCursor, const CPlaneSel& sel, HL_TYPE level, int allChildren) const
{
    if (allChildren || sel.IsEmpty())
        return;
    const HL_TYPE selLevel = sel.GetHierarchyLevel();
    // The rows of the level must name no ancestor between the selected level and their own.
    for (int type : {CHierarchy::Location, CHierarchy::Product, CHierarchy::Time}) {
        CHierarchy hierarchy(type);
        if (!hierarchy.Contains(level) || !hierarchy.Contains(selLevel))
            continue;
        CDV null;
        null.SetNull();
        HL_TYPE at = selLevel;
        CString name;
        while (hierarchy.GetNext(at, name) && at != level) {
            if (WORD field = RowFieldNaming(level, at))
                pCursor->AddWhere(field, &null, 1, 0, 0, 0);
        }
        return;
    }
}

namespace {

// What one dimension of a subcube puts on a multi-level cursor.
struct SubcubeDimension {
    HL_TYPE fromLevel = HL_NONE;
    HL_TYPE toLevel = HL_NONE;
    long member = 0;
    const CCubeCell* pFirst = nullptr;
    WORD levelField = 0;
    WORD memberField = 0;
    int hierarchy = 0;
};

// The fields are those of the plan entity for the financial plan and of the history entity for
// other types. For time, a type that is neither financial plan nor multi history leaves the member
// at 0 and has no first cell, so SetFilter writes just the first pair.
SubcubeDimension SubcubeDimensionOf(const CSubcubeBoundary& boundary, PLANE_TYPE type, Dimension dimension)
{
    const DWORD e = type == PLANE_FINANCIAL_PLAN ? ENTITY_PLAN : ENTITY_HISTORY;
    SubcubeDimension d;
    switch (dimension) {
    case DIM_MERCHANDISE:
        d.fromLevel = boundary.GetFromMerchLevel();
        d.toLevel = boundary.GetToMerchLevel();
        d.member = boundary.GetFromMerchMember();
        d.pFirst = boundary.GetFromMerchCell();
        d.levelField = ConditionFieldId(933, 1, e);
        d.memberField = ConditionFieldId(202, 1, e);
        d.hierarchy = CHierarchy::Product;
        break;
    case DIM_LOCATION:
        d.fromLevel = boundary.GetFromLocationLevel();
        d.toLevel = boundary.GetToLocationLevel();
        d.member = boundary.GetFromLocationMember();
        d.pFirst = boundary.GetFromLocationCell();
        d.levelField = ConditionFieldId(360, 1, e);
        d.memberField = ConditionFieldId(999, 1, e);
        d.hierarchy = CHierarchy::Location;
        break;
    case DIM_TIME:
        d.fromLevel = boundary.GetFromTimeLevel();
        d.toLevel = boundary.GetToTimeLevel();
        if (type == PLANE_FINANCIAL_PLAN) {
            d.member = boundary.GetFromTimeMember();
            d.pFirst = boundary.GetFromTimeCell();
        } else if (type == PLANE_MULTI_HISTORY) {
            d.member = boundary.GetFromHistMember();
            d.pFirst = boundary.GetFromHistoryCell();
        }
        d.levelField = ConditionFieldId(362, 1, e);
        d.memberField = ConditionFieldId(960, 1, e);
        d.hierarchy = CHierarchy::Time;
        break;
    }
    return d;
}

// A level as the fact rows store it: merchandise levels by their market type.
CDV LevelValue(Dimension dimension, HL_TYPE level)
{
    CDV value(DV_LONG);
    value.SetNum(dimension == DIM_MERCHANDISE ? GetMarketType(level) : static_cast<int>(level));
    return value;
}

// The id a child of the dimension is stored under in the fact rows.
bool MemberIdOf(const CCubeCell* pCell, Dimension dimension, long& id)
{
    CDV value;
    bool found = false;
    switch (dimension) {
    case DIM_MERCHANDISE: found = MerchIdOf(pCell, value); break;
    case DIM_LOCATION: found = CellValueOf(pCell, ConditionFieldId(1, pCell->GetHierarchyLevel(), 0), value); break;
    case DIM_TIME: found = CellValueOf(pCell, ConditionFieldId(960, pCell->GetHierarchyLevel(), 0), value); break;
    }
    return found && value.GetNum(&id);
}

}  // namespace

// Writes one bracket per dimension, with a level and member pair for each level reached. Going
// from level 2, member 5, down to level 3 with members 7 and 8 gives ( ( level = 2 AND member = 5
// ) OR ( level = 3 AND member IN ( 7 ,8 ) ) ). Ids are paired with their level so that the same id
// stored at another level does not match.
void CCube::SetFilter(CCellCursor* pCursor, PLANE_TYPE type, Dimension dimension, const CSubcubeBoundary* pBoundary)
{
    if (!pCursor || !pBoundary)
        return;
    const SubcubeDimension d = SubcubeDimensionOf(*pBoundary, type, dimension);
    CString where = pCursor->GetWhereClause();
    // Merchandise puts no AND in front of its bracket and the other dimensions do, so merchandise
    // has to come first.
    if (dimension != DIM_MERCHANDISE)
        where += " AND ";
    where += " ( ";
    pCursor->SetWhereClause(where);
    const CDV firstLevel = LevelValue(dimension, d.fromLevel);
    CDV member(DV_LONG);
    member.SetNum(d.member);
    pCursor->AddWhere(d.levelField, &firstLevel, 0, 0, 1, 0);
    pCursor->AddWhere(d.memberField, &member, 1, 0, 0, 1);

    // A range of one level is complete with the first pair, and so is one that ends at
    // HL_MERCH_ROOT. Without a first cell there is nothing to collect children from.
    if (d.toLevel != HL_MERCH_ROOT && d.toLevel != d.fromLevel && d.pFirst) {
        CHierarchy hierarchy(d.hierarchy);
        CList<const CCubeCell*, const CCubeCell*> parents;
        parents.AddTail(d.pFirst);
        HL_TYPE level = d.fromLevel;
        CString name;
        while (true) {
            // Below the root comes HL_MERCH1, set here without asking the hierarchy. From other
            // levels the hierarchy gives the next one, and the loop ends where there is none.
            if (level == HL_MERCH_ROOT)
                level = HL_MERCH1;
            else if (!hierarchy.GetNext(level, name))
                break;
            CList<const CCubeCell*, const CCubeCell*> children;
            GetChildList(parents, children, dimension);
            CString in = " IN  ( ";
            int ids = 0;
            for (POSITION pos = children.GetHeadPosition(); pos;) {
                long id = 0;
                // A child without an id is left out of the list but still serves as a parent in
                // the next round.
                if (!MemberIdOf(children.GetNext(pos), dimension, id))
                    continue;
                CString text;
                text.Format("%d", static_cast<int>(id));
                in += (ids++ ? " ," : "") + text;
            }
            in += " )";
            // No member below: the level adds nothing, and no level under it can.
            if (ids == 0)
                break;
            const CDV levelValue = LevelValue(dimension, level);
            pCursor->AddWhere(d.levelField, &levelValue, 0, 1, 1, 0);
            pCursor->AddWhere(d.memberField, in, 1, 0, 0, 1);
            if (level == d.toLevel)
                break;
            parents.RemoveAll();
            parents.AddTail(&children);
        }
    }
    // Closes the bracket opened at the top. The clause is read again because AddWhere has added to
    // it since.
    pCursor->SetWhereClause(pCursor->GetWhereClause() + " ) ");
}
