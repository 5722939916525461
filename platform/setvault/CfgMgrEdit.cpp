/*
 * Finds grid sets, names the basic types, and checks, deletes and renames stored sets in
 * tsyapp.cfg_sets. Existence check, delete and rename first offer the request to a published-set
 * counterpart and go to the database only when that declines. Delete and rename then resolve the
 * name to one row with its owner, check the right to change that scope, and write under a
 * condition that repeats the owner. Database work runs under m_mutex, which is not recursive, so a
 * method holding it must not call one that locks it.
 */
#include "CfgMgr.h"

#include "CfgSetSaveAsDlg.h"
#include "FirstValue.h"
#include "GridCfg.h"
#include "OwnerRights.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

// GetBasicTypeNames uses the index as the map key, so moving an entry renumbers its type, and the
// loop bound of 8 there must follow the entry count.
const char* const kBasicTypeNames[] = {"Editor",        "Label",        "Highlight",   "Quadrant",
                                       "Header/Footer", "Distribution", "Destination", "Status Bar"};

// One stored set, with the owner columns its statements name.
struct COwnedCfgSet {
    long id = 0;  // 0: none
    int scope = 0;
    CString owner;  // owner_id as stored, "" for NULL

    // The condition that names this set and its owner.
    CString Condition() const
    {
        // Id 12, scope 1 and owner 7 give cfg_set_id = 12 and owner_scope = 1 and owner_id = 7. An
        // empty owner needs the is null form, because = null matches no row in SQL.
        return "cfg_set_id = " + CSqlLiteral::Number(id) + " and owner_scope = " +
               CSqlLiteral::Number(static_cast<long>(scope)) + " and owner_id " +
               (owner.IsEmpty() ? CString("is null") : "= " + CSqlLiteral::Number(std::atol(owner)));
    }
};

// The one set of the name among those of the type condition that the logon means: its own
// first, then its group's, then everybody's (the lowest id among equals); none when it sees no
// set of the name.
COwnedCfgSet OwnedCfgSetOfName(CDatabase* pDb, const CString& typeCondition, const CString& name)
{
    CRecordset rows(pDb);
    // The case expression ranks the scopes: of set 12 with scope 3 and set 40 with scope 1, set 40
    // comes first. Only that first row is read. The caller holds m_mutex.
    rows.Open(CRecordset::forwardOnly,
              "select cfg_set_id, owner_scope, owner_id from tsyapp.cfg_sets where " + typeCondition +
                  " and cfg_set_name = " + CSqlLiteral::Text(name) + " and " + CfgSetsSeenCondition() +
                  " order by case owner_scope when 1 then 0 when 2 then 1 else 2 end, cfg_set_id",
              CRecordset::readOnly);
    COwnedCfgSet set;
    if (!rows.IsEOF()) {
        CString id, scope;
        rows.GetFieldValue(static_cast<short>(0), id);
        rows.GetFieldValue(static_cast<short>(1), scope);
        rows.GetFieldValue(static_cast<short>(2), set.owner);
        set.id = std::atol(id);
        set.scope = std::atoi(scope);
    }
    rows.Close();
    return set;
}

}  // namespace

CGridSet* CCfgMgr::GetGridSet(long id)
{
    if (!m_pDb || !m_pDb->IsOpen())
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly,
                  "select cfg_set_name, cfgmgr_type, owner_scope from tsyapp.cfg_sets where cfg_set_id = " +
                      CSqlLiteral::Number(id),
                  CRecordset::readOnly);
        std::unique_ptr<CGridSet> pSet;
        if (!rows.IsEOF()) {
            CString name, type, scope;
            rows.GetFieldValue(static_cast<short>(0), name);
            rows.GetFieldValue(static_cast<short>(1), type);
            rows.GetFieldValue(static_cast<short>(2), scope);
            pSet = std::make_unique<CGridSet>(id, name, static_cast<CFGMGR_TYPES>(std::atol(type)));
            pSet->SetDatabase(m_pDb);
            pSet->SetUserType(std::atoi(scope));
        }
        // The first query is closed before LoadGridLayouts opens its own on the same connection.
        // If that throws, the unique_ptr frees the set; otherwise release passes it to the caller.
        rows.Close();
        if (pSet)
            LoadGridLayouts(*pSet);
        return pSet.release();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return nullptr;
    }
}

CGridSet* CCfgMgr::GetGridSet(const CString& name, CFGMGR_TYPES type)
{
    if (!m_pDb || !m_pDb->IsOpen())
        return nullptr;
    CString id;
    {
        // The lock must end with this block, because GetGridSet by id locks the same mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            // Without a match min yields a null, so an empty id means no such set; of several
            // matches the lowest id wins.
            id = FirstValue(m_pDb, "select min(cfg_set_id) from tsyapp.cfg_sets where cfgmgr_type = " +
                CSqlLiteral::Number(static_cast<long>(type)) + " and cfg_set_name = " +
                CSqlLiteral::Text(name));
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
            return nullptr;
        }
    }
    return id.IsEmpty() ? nullptr : GetGridSet(std::atol(id));
}

void CCfgMgr::GetCompatibleTypes(CFGMGR_TYPES type, CWordArray& types)
{
    types.RemoveAll();
    types.Add(static_cast<WORD>(type));
}

void CCfgMgr::GetBasicTypeNames(CMapWordToOb& names)
{
    for (WORD basicType = 0; basicType < 8; ++basicType) {
        CObject* pOld = nullptr;
        // The map holds bare pointers, so an entry already under the key is deleted before SetAt
        // overwrites it.
        if (names.Lookup(basicType, pOld))
            delete pOld;
        names.SetAt(basicType, new CCfgTypeName(kBasicTypeNames[basicType]));
    }
}

CString CCfgMgr::BasicTypeCondition(CFGMGR_BASIC_SET_TYPES basicType)
{
    CWordArray types;
    GetSupportedTypes(basicType, types, TRUE);
    // An empty list would give in (), which is not valid SQL; false keeps the statement valid and
    // matches no set. Types 3 and 5 give cfgmgr_type in (3, 5).
    if (types.GetSize() == 0)
        return "false";
    CString list;
    for (INT_PTR i = 0; i < types.GetSize(); ++i)
        list += (i ? ", " : "") + CSqlLiteral::Number(static_cast<long>(types[i]));
    return "cfgmgr_type in (" + list + ")";
}

int CCfgMgr::SetExists(CFGMGR_BASIC_SET_TYPES basicType, const CString& name)
{
    int published = 0;
    // A true return means the published side has dealt with the request; its answer is in
    // published and may be 0.
    if (PublishedSetExists(basicType, name, published))
        return published;
    if (!m_pDb || !m_pDb->IsOpen())
        return 0;
    const CString condition = BasicTypeCondition(basicType);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Sets of every owner count here, unlike in OwnedCfgSetOfName, so a name can be taken by a set
    // the logon does not see.
    CString count = FirstValue(m_pDb, "select count(*) from tsyapp.cfg_sets where " + condition +
        " and cfg_set_name = " + CSqlLiteral::Text(name));
    return std::atol(count) > 0 ? 1 : 0;
}

void CCfgMgr::DeleteSet(CFGMGR_BASIC_SET_TYPES basicType, const CString& name)
{
    if (DeletePublishedSet(basicType, name))
        return;
    if (!m_pDb || !m_pDb->IsOpen())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    const COwnedCfgSet set = OwnedCfgSetOfName(m_pDb, BasicTypeCondition(basicType), name);
    if (set.id == 0)
        return;
    if (!MayChangeOwnerScope(set.scope)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return;
    }
    const CString id = CSqlLiteral::Number(set.id);
    // The set goes with its layouts and texts, or nothing goes.
    const BOOL own = m_pDb->BeginTrans();
    try {
        // Every kind's contents name the set's row: they go first.
        for (const char* contents : {"cfg_grid_sorts", "cfg_grid_fields", "cfg_overlay_fields", "cfg_overlay_items",
                                     "cfg_highlight_zones", "cfg_highlights", "cfg_highlight_sets", "cfg_label_items",
                                     "cfg_labels", "cfg_status_bar_items", "cfg_status_bars", "cfg_quad_cfgs"})
            m_pDb->ExecuteSQL("delete from tsyapp." + CString(contents) + " where cfg_set_id = " + id);
        m_pDb->ExecuteSQL("delete from tsyapp.cfg_sets where " + set.Condition());
        // A failed commit is thrown to reach the same rollback as a failed delete. When no
        // transaction was begun here, neither commit nor rollback is called.
        if (own && !m_pDb->CommitTrans())
            AfxThrowDBException(AFX_SQL_ERROR, m_pDb, SQL_NULL_HSTMT);
    } catch (CDBException*) {
        if (own)
            m_pDb->Rollback();
        throw;
    }
}

int CCfgMgr::RenameSet(CFGMGR_BASIC_SET_TYPES basicType, CString& name)
{
    int published = 0;
    if (RenamePublishedSet(basicType, name, published))
        return published;
    if (!m_pDb || !m_pDb->IsOpen())
        return 0;
    COwnedCfgSet set;
    {
        // The lock covers just the lookup: it is free while the dialog waits for the user, and
        // SetExists below takes it itself.
        std::lock_guard<std::mutex> lock(m_mutex);
        set = OwnedCfgSetOfName(m_pDb, BasicTypeCondition(basicType), name);
    }
    if (set.id == 0)
        return 0;
    if (!MayChangeOwnerScope(set.scope)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return 0;
    }
    CStringList taken;
    CCfgSetSaveAsDlg dialog(name, taken, "Rename Set");
    if (dialog.DoModal() != IDOK || dialog.GetName().IsEmpty() || dialog.GetName() == name)
        return 0;
    const CString newName = dialog.GetName();
    if (SetExists(basicType, newName)) {
        CString message;
        message.LoadString(147);
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The condition holds the owner read before the dialog, so a set that changed owner
        // meanwhile matches no row.
        m_pDb->ExecuteSQL("update tsyapp.cfg_sets set cfg_set_name = " + CSqlLiteral::Text(newName) + " where " +
                          set.Condition());
    }
    // The caller's name changes only once the update has gone through; an exception leaves it as
    // it was.
    name = newName;
    return 1;
}
