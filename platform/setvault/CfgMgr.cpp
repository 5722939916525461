/*
 * Reads configuration sets from the connection, mostly rows of tsyapp.cfg_sets, into new objects
 * that the caller then owns, and moves the default flag between rows. Database methods check the
 * connection, take m_mutex, build one SQL text and turn a CDBException into null, 0 or an empty
 * result; the loaders and GetNewId let it through. The mutex is not recursive, so a public method
 * that needs another one calls it without holding the lock, while the loaders run under their
 * caller's lock. Listing and default handling first offer the type to the publishing tables' side.
 * What a type is, its name and its hierarchy come from one constant table.
 */
#include "CfgMgr.h"

#include "DistributionSet.h"

#include "FirstValue.h"
#include "GridCfg.h"
#include "OverlaySet.h"
#include "LogonNumber.h"
#include "SavedInfo.h"

#include "IdGen.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

CCfgMgr::CCfgMgr(CLorvantiDb* pDb, BOOL bOwnsConnection) : m_pDb(pDb), m_bOwnsConnection(bOwnsConnection) {}

CCfgMgr::~CCfgMgr()
{
    // A connection that is not owned stays open for its other users and has to outlive the
    // manager. Sets handed out were given the same pointer through SetDatabase.
    if (m_bOwnsConnection)
        delete m_pDb;
}

// Null has three causes the caller can't tell apart: no open connection, no default row, or a
// database error. Should several rows carry the flag, the lowest id wins, since only the first row
// is read.
CCfgSet* CCfgMgr::GetDefaultSet(CFGMGR_TYPES type, int bReportErrors)
{
    if (!m_pDb || !m_pDb->IsOpen())
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    const CString sql = "select cfg_set_id, cfg_set_name from tsyapp.cfg_sets where cfgmgr_type = " +
                        CSqlLiteral::Number(static_cast<long>(type)) +
                        " and default_flag = 1 order by cfg_set_id";
    try {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        // Holds the set until release(), so an exception from LoadGridLayouts frees the partly
        // filled set.
        std::unique_ptr<CGridSet> pSet;
        if (!rows.IsEOF()) {
            CString id;
            CString name;
            rows.GetFieldValue(static_cast<short>(0), id);
            rows.GetFieldValue(static_cast<short>(1), name);
            pSet = std::make_unique<CGridSet>(std::atol(id), name, type);
            pSet->SetDatabase(m_pDb);
        }
        // Closed before the layouts are read, because some ODBC drivers allow only one open
        // statement per connection.
        rows.Close();
        if (pSet)
            LoadGridLayouts(*pSet);
        return pSet.release();
    } catch (CDBException* e) {
        if (bReportErrors)
            e->ReportError();
        // MFC exceptions are caught by pointer and must be freed with Delete(), whether or not
        // they were shown.
        e->Delete();
        return nullptr;
    }
}

namespace {

// The configuration-manager types the library knows: their basic set type, name and the
// hierarchy their sets are of (0 locations, 1 products, 2 cluster plans).
struct KnownType {
    CFGMGR_TYPES type;
    CFGMGR_BASIC_SET_TYPES basicType;
    const char* name;
    int hierarchy;
};
// Row order is the order in which GetSupportedTypes and the hierarchy lists return types.
// GetBasicType stops at the first match, so a type needs exactly one row. Names are no keys:
// "Layout Editor" stands for types 1, 14 and 75.
constexpr KnownType kKnownTypes[] = {
    // Grid field sets.
    {1, 0, "Layout Editor", 0},
    {3, 0, "Item Editor", 0},
    {4, 0, "Scanned Product", 0},
    {5, 0, "Item Editor Products", 0},
    {7, 0, "Database Editor", 0},
    {8, 0, "Database Catalog", 0},
    {19, 0, "Add Record", 0},
    {20, 0, "Add Planogram", 0},
    {21, 0, "Add Product", 0},
    {22, 0, "Model Products Editor", 0},
    {23, 0, "Cluster Editor", 0},
    {28, 0, "Financial Targets", 0},
    {34, 0, "Store Browser", 0},
    {36, 0, "Cluster Plan", 2},
    {51, 0, "Planogram Manager", 0},
    {54, 0, "Planogram Assignments", 0},
    {60, 0, "Assortment Layout Plan", 0},
    {63, 0, "BPT Manager", 0},
    {64, 0, "Add BPT", 0},
    {65, 0, "BPT Assortment Layout Plan", 0},
    {70, 0, "Modeling Manager", 0},
    {76, 0, "Fixture Assembly Manager", 0},
    {79, 0, "Planogram Maintenance", 0},
    // Label sets.
    {9, 1, "Comparative Analysis", 1},
    {10, 1, "Layout", 0},
    {25, 1, "Assortment Layout", 0},
    // Highlight sets.
    {11, 2, "Comparative Analysis", 1},
    {12, 2, "Item Analysis", 1},
    {13, 2, "Layout", 0},
    {14, 2, "Layout Editor", 0},
    {15, 2, "Database Grid", 0},
    {30, 2, "Assortment Plan Grid", 0},
    {31, 2, "Cluster Grid", 0},
    {32, 2, "Assortment Products", 0},
    {33, 2, "Assortment Targets", 0},
    {46, 2, "Product Analysis", 1},
    {49, 2, "Merchandise Hierarchy", 0},
    {61, 2, "Assortment Layout Plan", 0},
    {66, 2, "BPT Assortment Layout Plan", 0},
    {69, 2, "Store Results", 0},
    {73, 2, "Merchandise Results", 0},
    {80, 2, "Planogram Maintenance", 0},
    // Quadrant sets.
    {16, 3, "Comparative Analysis", 1},
    // Header/footer sets.
    {37, 4, "Planogram Manager", 0},
    {38, 4, "Financial Targets", 0},
    {39, 4, "Database Editor", 0},
    {40, 4, "Cluster Editor", 0},
    {41, 4, "Model Products Editor", 0},
    {42, 4, "BPT Manager", 0},
    {43, 4, "Assortment Layout Plan", 0},
    {44, 4, "BPT Assortment Layout Plan", 0},
    {47, 4, "Cluster Analysis", 0},
    {75, 4, "Layout Editor", 0},
    {78, 4, "Layout", 0},
    // Distribution packages and destination sets (the publishing tables' own rows).
    {kDistributionSetType, 5, "Distribution Package", 0},
    {kDestinationSetType, 6, "Destination Set", 0},
    // Status bar sets.
    {74, 7, "Layout", 0},
};

// The owner condition of a retrieve code on tsyapp.cfg_sets.
CString RetrieveCondition(int retrieveBy)
{
    // Each condition carries its own parentheses because the caller joins it with "and", which
    // binds tighter than OR. Without the outer pair, code 4 would read as (type and group) or
    // global and list everybody's sets of other types too.
    const CString user = "(owner_scope = 1 AND owner_id = " + LogonNumber(CTsyLogon::GetUserId()) + ")";
    const CString group = "(owner_scope = 2 AND owner_id = " + LogonNumber(CTsyLogon::GetGroupId()) + ")";
    const CString global = "(owner_scope = 3)";
    // Codes 0 and 1, and any code outside 2 to 7, fall to the default and show the user's own
    // sets.
    switch (retrieveBy) {
    case 2: return group;
    case 3: return global;
    case 4: return "(" + group + " OR " + global + ")";
    case 5: return "(" + user + " OR " + group + ")";
    case 6: return "(" + user + " OR " + global + ")";
    case 7: return "(" + user + " OR " + group + " OR " + global + ")";
    default: return user;
    }
}

}  // namespace

// On FALSE basicType keeps the value the caller gave it, so the result must be tested before it is
// used.
BOOL CCfgMgr::GetBasicType(CFGMGR_TYPES type, CFGMGR_BASIC_SET_TYPES& basicType)
{
    for (const KnownType& known : kKnownTypes)
        if (known.type == type) {
            basicType = known.basicType;
            return TRUE;
        }
    return FALSE;
}

namespace {

// Replaces the content of types. With the present table, hierarchy 2 gives only type 36, and
// hierarchy 1 gives 9, 11, 12, 46 and 16, in that order.
void TypesOfHierarchy(int hierarchy, CWordArray& types)
{
    types.RemoveAll();
    for (const KnownType& known : kKnownTypes)
        if (known.hierarchy == hierarchy)
            types.Add(static_cast<WORD>(known.type));
}

}  // namespace

// The BOOL is not read, so both values give the same list. An unknown basic type leaves the array
// empty; basic type 3 gives only type 16.
void CCfgMgr::GetSupportedTypes(CFGMGR_BASIC_SET_TYPES basicType, CWordArray& types, BOOL)
{
    types.RemoveAll();
    for (const KnownType& known : kKnownTypes)
        if (known.basicType == basicType)
            types.Add(static_cast<WORD>(known.type));
}

// Adds to the map and leaves entries under other keys alone, so it can be called again on a filled
// map.
void CCfgMgr::GetTypeNames(CMapWordToOb& names)
{
    for (const KnownType& known : kKnownTypes) {
        CObject* pOld = nullptr;
        // SetAt would overwrite the old pointer and leak its object. The map must therefore hold
        // only objects made with new.
        if (names.Lookup(static_cast<WORD>(known.type), pOld))
            delete pOld;
        names.SetAt(static_cast<WORD>(known.type), new CCfgTypeName(known.name));
    }
}

// Must be called without the lock, as GetSetInfoByType takes it anew for each type. A name used
// under two types appears twice.
void CCfgMgr::GetAllSetNames(CFGMGR_BASIC_SET_TYPES basicType, CStringList& names)
{
    names.RemoveAll();
    CWordArray types;
    GetSupportedTypes(basicType, types, TRUE);
    for (INT_PTR i = 0; i < types.GetSize(); ++i) {
        CObList infos;
        GetSetInfoByType(types[i], infos, 7);
        while (!infos.IsEmpty()) {
            // CObList does not delete the objects it points to, so each entry is taken over here
            // and freed once its name is copied.
            std::unique_ptr<CSavedInfo> pInfo(static_cast<CSavedInfo*>(infos.RemoveHead()));
            names.AddTail(pInfo->GetName());
        }
    }
}

void CCfgMgr::GetProdHierTypes(CWordArray& types) { TypesOfHierarchy(1, types); }

void CCfgMgr::GetClusHierTypes(CWordArray& types) { TypesOfHierarchy(2, types); }

// Appends without emptying the list first. If a database error comes midway, the entries read so
// far stay in it.
void CCfgMgr::GetSetInfoByType(CFGMGR_TYPES type, CObList& infos, int retrieveBy)
{
    if (ListPublishedSets(type, infos, retrieveBy))
        return;
    if (!m_pDb || !m_pDb->IsOpen())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const CString sql = "select cfg_set_id, cfg_set_name, owner_scope from tsyapp.cfg_sets where cfgmgr_type = " +
                        CSqlLiteral::Number(static_cast<long>(type)) + " and " + RetrieveCondition(retrieveBy) +
                        " order by cfg_set_name, cfg_set_id";
    try {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id, name, scope;
            rows.GetFieldValue(static_cast<short>(0), id);
            rows.GetFieldValue(static_cast<short>(1), name);
            rows.GetFieldValue(static_cast<short>(2), scope);
            // The stored owner scope 1 to 3 is passed on lowered by one: the user's own sets give
            // 0, the group's 1, everybody's 2.
            infos.AddTail(new CSavedInfo(name, std::atol(id), type, std::atoi(scope) - 1));
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}

// The name is emptied first and again after an error, so a caller never sees a stale default.
void CCfgMgr::GetDefaultSetName(CString& name, CFGMGR_TYPES type)
{
    name.Empty();
    if (PublishedDefaultName(type, name))
        return;
    if (!m_pDb || !m_pDb->IsOpen())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const CString sql = "select cfg_set_name from tsyapp.cfg_sets where cfgmgr_type = " +
                        CSqlLiteral::Number(static_cast<long>(type)) + " and default_flag = 1 order by cfg_set_id";
    try {
        name = FirstValue(m_pDb, sql);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        name.Empty();
    }
}

// Passes two conditions: all rows of the type, whose flags are rewritten, and the narrower one
// that picks the new default. An empty name asks for clearing instead. The last parameter has no
// effect.
int CCfgMgr::SetAsDefault(CFGMGR_TYPES type, const CString& name, int)
{
    int published = 0;
    if (SetPublishedDefault(type, name, published))
        return published;
    const CString typeNumber = CSqlLiteral::Number(static_cast<long>(type));
    return MakeOnlyDefault("tsyapp.cfg_sets", "cfg_set_id", "cfgmgr_type = " + typeNumber,
                           "cfgmgr_type = " + typeNumber + " and cfg_set_name = " + CSqlLiteral::Text(name),
                           name.IsEmpty());
}

// Rewrites the flag of each row that the rows condition covers. With ids 4, 7 and 9, of which 7
// and 9 match namedRow, min gives 7: row 7 gets 1, rows 4 and 9 get 0. The strings go into the
// statement as they are, so callers must pass finished SQL.
int CCfgMgr::MakeOnlyDefault(const CString& table, const CString& idColumn, const CString& rows,
                             const CString& namedRow, BOOL bClear)
{
    if (!m_pDb || !m_pDb->IsOpen())
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    const CString ofName = "(select min(" + idColumn + ") from " + table + " where " + namedRow + ")";
    try {
        // The name is checked before the update because min over no rows is NULL. The comparison
        // would then hold for no row, and an unknown name would wipe the existing default.
        // Clearing compares with 0 instead, which relies on no row having id 0.
        if (!bClear) {
            CString id = FirstValue(m_pDb, "select " + ofName);
            if (id.IsEmpty())
                return 0;
        }
        // One statement: the old default goes and the new one comes together.
        m_pDb->ExecuteSQL("update " + table + " set default_flag = case when " + idColumn + " = " +
                          (bClear ? CString("0") : ofName) + " then 1 else 0 end where " + rows);
        return 1;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
}

COverlaySet* CCfgMgr::GetOverlaySet(const CString& name, CFGMGR_TYPES type)
{
    if (!m_pDb || !m_pDb->IsOpen())
        return nullptr;
    // Declared outside the block below, whose end releases the lock. The overload by id locks the
    // same mutex, so calling it from inside the block would deadlock.
    CString id;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            id = FirstValue(m_pDb, "select cfg_set_id from tsyapp.cfg_sets where cfgmgr_type = " +
                                       CSqlLiteral::Number(static_cast<long>(type)) + " and cfg_set_name = " +
                                       CSqlLiteral::Text(name) + " order by cfg_set_id");
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
            return nullptr;
        }
    }
    return id.IsEmpty() ? nullptr : GetOverlaySet(std::atol(id));
}

// Ids of 0 or less answer null without a query.
COverlaySet* CCfgMgr::GetOverlaySet(long id)
{
    if (!m_pDb || !m_pDb->IsOpen() || id <= 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        CRecordset row(m_pDb);
        row.Open(CRecordset::forwardOnly,
                 "select cfg_set_name, cfgmgr_type, owner_scope from tsyapp.cfg_sets where cfg_set_id = " +
                     CSqlLiteral::Number(id),
                 CRecordset::readOnly);
        if (row.IsEOF())
            return nullptr;
        CString name, type, scope;
        row.GetFieldValue(static_cast<short>(0), name);
        row.GetFieldValue(static_cast<short>(1), type);
        row.GetFieldValue(static_cast<short>(2), scope);
        row.Close();
        // Owned here until release(), so a failure in LoadOverlayItems discards the half-read set
        // and the caller gets null.
        auto pSet = std::make_unique<COverlaySet>(id, name, static_cast<CFGMGR_TYPES>(std::atol(type)));
        pSet->SetDatabase(m_pDb);
        // The scope is passed as stored, 1 to 3, unlike in GetSetInfoByType, which lowers it by
        // one.
        pSet->SetUserType(static_cast<int>(std::atol(scope)));
        LoadOverlayItems(*pSet);
        return pSet.release();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return nullptr;
    }
}

// Finds the default's name, then reads the set by that name. Both calls lock for themselves, so
// the lock must not be held here. The level parameter has no effect.
COverlaySet* CCfgMgr::GetHeaderFooterConfigSet(CFGMGR_TYPES type, int)
{
    CString name;
    GetDefaultSetName(name, type);
    return name.IsEmpty() ? nullptr : GetOverlaySet(name, type);
}

// Reads in two passes: first the items, then the encoded field runs, which are attached to their
// items by level and position. The caller must hold the lock and catch CDBException.
void CCfgMgr::LoadOverlayItems(COverlaySet& set)
{
    const CString ofSet = " where cfg_set_id = " + CSqlLiteral::Number(set.GetId());
    // Finds an item again in the second pass. It only points at items already added to the set and
    // frees nothing.
    std::map<std::pair<long, long>, CSavedOverlayItemInfo*> byKey;
    CRecordset items(m_pDb);
    items.Open(CRecordset::forwardOnly,
               "select level_id, item_pos, h_place, v_place, item_text, text_item, font_face, font_height, "
               "font_weight, font_italic, font_underline, font_pitch from tsyapp.cfg_overlay_items" +
                   ofSet + " order by item_pos",
               CRecordset::readOnly);
    // Column numbers follow the select list above, so inserting a column there shifts the numbers
    // used below.
    auto column = [&items](short c) {
        CString value;
        items.GetFieldValue(c, value);
        return value;
    };
    for (; !items.IsEOF(); items.MoveNext()) {
        auto* pItem = new CSavedOverlayItemInfo;
        pItem->m_nLevel = static_cast<int>(std::atol(column(0)));
        pItem->m_nHorzPlacement = static_cast<int>(std::atol(column(2)));
        pItem->m_nVertPlacement = static_cast<int>(std::atol(column(3)));
        pItem->m_strText = column(4);
        pItem->m_bTextItem = static_cast<int>(std::atol(column(5)));
        pItem->m_strFaceName = column(6);
        pItem->m_lHeight = std::atol(column(7));
        pItem->m_lWeight = std::atol(column(8));
        pItem->m_bItalic = static_cast<BYTE>(std::atol(column(9)) != 0);
        pItem->m_bUnderline = static_cast<BYTE>(std::atol(column(10)) != 0);
        pItem->m_nPitchAndFamily = static_cast<BYTE>(std::atol(column(11)));
        // The position is not stored in the item, only in this key. The level is part of it
        // because two levels may use the same position.
        byKey[{pItem->m_nLevel, std::atol(column(1))}] = pItem;
        set.AddItem(pItem);
    }
    items.Close();
    CRecordset runs(m_pDb);
    runs.Open(CRecordset::forwardOnly,
              "select level_id, item_pos, field_id, encoded_text, start_pos, end_pos from "
              "tsyapp.cfg_overlay_fields" + ofSet + " order by item_pos, field_pos",
              CRecordset::readOnly);
    for (; !runs.IsEOF(); runs.MoveNext()) {
        CString level, position, field, encoded, start, end;
        runs.GetFieldValue(static_cast<short>(0), level);
        runs.GetFieldValue(static_cast<short>(1), position);
        runs.GetFieldValue(static_cast<short>(2), field);
        runs.GetFieldValue(static_cast<short>(3), encoded);
        runs.GetFieldValue(static_cast<short>(4), start);
        runs.GetFieldValue(static_cast<short>(5), end);
        auto found = byKey.find({std::atol(level), std::atol(position)});
        // Runs without a matching item are skipped, and so are those beyond the array's capacity,
        // which would otherwise be written past its end. As rows come by field_pos, the first runs
        // of an item are the ones kept.
        if (found == byKey.end() || found->second->m_nEncodedFields >= CSavedOverlayItemInfo::kMaxEncodedFields)
            continue;
        CSavedOverlayItemInfo* pItem = found->second;
        // The count serves as the index and then grows: with two runs stored, the next goes to
        // index 2 and the count becomes 3.
        EncodedFieldData& run = pItem->m_aEncodedFields[pItem->m_nEncodedFields++];
        run.m_nFieldId = static_cast<int>(std::atol(field));
        run.m_strEncoded = encoded;
        run.m_nStart = static_cast<int>(std::atol(start));
        run.m_nEnd = static_cast<int>(std::atol(end));
    }
    runs.Close();
}

// A CDBException passes to the caller, and the lock guard still releases the mutex on the way out.
long CCfgMgr::GetNewId(int nTableType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::atol(CIdGen(m_pDb).GetNextId(nTableType, 0));
}
