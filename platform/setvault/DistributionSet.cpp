/*
 * Stores distribution packages and destination sets by name and owner, and gives the configuration
 * manager its list, default, exists, delete and rename operations on them. Two CPublishedTable
 * descriptions hold the SQL that differs, so the same helpers serve both kinds. A save goes
 * through PublishedRowId, which keeps the stored row or inserts a new one once the owner's right
 * is checked. In the manager's BOOL methods FALSE means the type is neither kind, while TRUE means
 * the call was handled, even if nothing was found or done. List, exists, delete and rename hold
 * m_mutex while they run SQL.
 */
#include "DistributionSet.h"

#include "CfgMgr.h"
#include "CfgMgrRead.h"
#include "CfgSetSaveAsDlg.h"
#include "FirstValue.h"
#include "OwnerRights.h"
#include "SavedInfo.h"

#include "IdGen.h"
#include "Preference.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"

#include "afxwin.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CDistributionSet, CCfgSet)
IMPLEMENT_DYNAMIC(CDestinationsSet, CCfgSet)
IMPLEMENT_DYNAMIC(CDistributionSetRecordSet, CRecordset)
IMPLEMENT_DYNAMIC(CDestinationSetRecordSet, CDistributionSetRecordSet)

namespace {

// What differs between the two tables: the statement of one row per set (id, name, user,
// group: for a destination set its lowest row's), and the columns that name a set.
struct CPublishedTable {
    // Callers wrap it as a subquery, so its aliases are the names that conditions, sorting and the
    // recordsets' field exchange use; reads by position rely on the column order.
    const char* rowsPerSet;  // a select of the four columns, aliased id, name, tsy_user_id, tsy_group_id
    const char* table;
    const char* idColumn;
    const char* nameColumn;
    const char* defaultKey;  // the user's preference that names the default set
};

const CPublishedTable kPackages = {
    "select printsets_id as id, name as name, tsy_user_id as tsy_user_id, tsy_group_id as tsy_group_id "
    "from tsyapp.printsets",
    "tsyapp.printsets", "printsets_id", "name", "PRINT_SET_NAME"};

// A destination set can span several rows, so the inner select keeps just the one with the lowest
// destination_id: of rows 4200 and 4201 in set 42, row 4200 supplies the name and owner.
const CPublishedTable kDestinations = {
    "select d.destination_set_id as id, d.destination_name as name, d.tsy_user_id as tsy_user_id, "
    "d.tsy_group_id as tsy_group_id from tsyapp.destination d where d.destination_id = (select "
    "min(f.destination_id) from tsyapp.destination f where f.destination_set_id = d.destination_set_id)",
    "tsyapp.destination", "destination_set_id", "destination_name", "DESTINATION_SET_NAME"};

const CPublishedTable* TableOf(CFGMGR_BASIC_SET_TYPES basicType)
{
    return basicType == 5 ? &kPackages : basicType == 6 ? &kDestinations : nullptr;
}

const CPublishedTable* TableOfType(CFGMGR_TYPES type)
{
    return type == kDistributionSetType ? &kPackages : type == kDestinationSetType ? &kDestinations : nullptr;
}

// The owner columns' condition of a retrieve code (0 and 1 the user's own).
CString UserGroupRetrieveCondition(int retrieveBy) { return UserGroupScopeCondition(retrieveBy, true); }

// The owner ids a new row of the user type (1 user, 2 group, 3 everybody) gets, as literals.
void OwnerLiterals(int userType, CString& userId, CString& groupId)
{
    // Type 3 leaves both columns null, which is how the sort in RowOfName recognises a set of
    // everybody's. The results go into the SQL unquoted, so null stays a keyword.
    userId = userType == 1 ? LogonNumber(CTsyLogon::GetUserId()) : CString("null");
    groupId = userType == 2 ? LogonNumber(CTsyLogon::GetGroupId()) : CString("null");
}

int ValidUserType(int userType) { return userType >= 1 && userType <= 3 ? userType : 1; }

// One stored set as its row per set reads it.
struct CPublishedRow {
    long id = 0;  // 0: none
    CString name;
    int scope = 0;
};

// Reads just the first row, so a query that can match several must sort the wanted one to the
// front. With no row the result keeps id 0, which callers test for. Database exceptions pass to
// the caller.
CPublishedRow ReadPublishedRow(CDatabase* pDb, const CString& sql)
{
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    CPublishedRow row;
    if (!rows.IsEOF()) {
        CString id, user, group;
        rows.GetFieldValue(static_cast<short>(0), id);
        rows.GetFieldValue(static_cast<short>(1), row.name);
        rows.GetFieldValue(static_cast<short>(2), user);
        rows.GetFieldValue(static_cast<short>(3), group);
        row.id = std::atol(id);
        row.scope = UserGroupOwnerScope(user, group);
    }
    rows.Close();
    return row;
}

CString RowOfId(const CPublishedTable& table, long id)
{
    return "select * from (" + CString(table.rowsPerSet) + ") s where s.id = " + CSqlLiteral::Number(id);
}

// The one set of the name the logon means: its own, then its group's, then everybody's.
CString RowOfName(const CPublishedTable& table, const CString& name)
{
    // Several owners may use one name and ReadPublishedRow takes the first row, so the sort
    // decides. If the user's own row has id 50 and a group row has id 12, their ranks are 0 and 1
    // and row 50 wins; the id only settles ties within a rank.
    return "select * from (" + CString(table.rowsPerSet) + ") s where s.name = " + CSqlLiteral::Text(name) +
           " and " + UserGroupRetrieveCondition(7) +
           " order by case when tsy_user_id is not null then 0 when tsy_group_id is not null then 1 else 2 end, id";
}

// A stored set keeps its row when its name is still the row's; its owner's right counts.
// Answers -1 when the set has no stored row of its name (a new one is to be made).
int StoredRowRight(CDatabase* pDb, const CPublishedTable& table, long id, const CString& name)
{
    if (id <= 0)
        return -1;
    const CPublishedRow row = ReadPublishedRow(pDb, RowOfId(table, id));
    // The comparison is case-sensitive. A set loaded as id 12 with name A and renamed to B in
    // memory no longer matches its row, so saving makes a new row and leaves row 12 as it is.
    if (row.id == 0 || row.name != name)
        return -1;
    // The right is judged by the owner in the stored row, not by the user type the set object
    // holds.
    return MayChangeOwnerScope(row.scope) ? 1 : 0;
}

}  // namespace

namespace {

// The id of a published set's row: the stored one's when it is kept (its owner's right
// granted), else a new row's that insert makes (answering its id) for the user type's owner;
// 0 when the right is missing or the set has no name.
template <class INSERT>
long PublishedRowId(const CCfgSet& set, const CPublishedTable& table, INSERT insert)
{
    CDatabase* pDb = set.GetDatabase();
    const int stored = StoredRowRight(pDb, table, set.GetId(), set.GetName());
    // Both 0 and 1 end here, so a missing right on the stored row does not fall through to making
    // a new one.
    if (stored >= 0)
        return stored ? set.GetId() : 0;
    const int userType = ValidUserType(set.GetUserType());
    if (!MayChangeOwnerScope(userType) || set.GetName().IsEmpty())
        return 0;
    CString userId, groupId;
    OwnerLiterals(userType, userId, groupId);
    return insert(pDb, set.GetName(), userId, groupId);
}

}  // namespace

CDistributionSet::CDistributionSet(long id, const CString& name, CFGMGR_TYPES type) : CCfgSet(id, name, type) {}

void CDistributionSet::InitAsDefaultDistributionSet(CFGMGR_TYPES type)
{
    SetCfgMgrType(type);
    SetNativeType(type);
}

BOOL CDistributionSet::SaveRow()
{
    const long id = PublishedRowId(*this, kPackages, [](CDatabase* pDb, const CString& name, const CString& userId,
                                                        const CString& groupId) {
        // The key is drawn only after PublishedRowId has checked the right and the name, so a
        // refused save uses up no number.
        const long packageId = std::atol(CIdGen(pDb).GetNextId(1006, 1));
        pDb->ExecuteSQL("insert into tsyapp.printsets (printsets_id, name, tsy_user_id, tsy_group_id) values (" +
                        CSqlLiteral::Number(packageId) + ", " + CSqlLiteral::Text(name) + ", " + userId + ", " +
                        groupId + ")");
        return packageId;
    });
    if (id == 0)
        return FALSE;
    SetId(id);
    return TRUE;
}

CDestinationsSet::CDestinationsSet(long id, const CString& name, CFGMGR_TYPES type) : CCfgSet(id, name, type) {}

void CDestinationsSet::InitAsDefaultDestinationSet(CFGMGR_TYPES type)
{
    SetCfgMgrType(type);
    SetNativeType(type);
}

BOOL CDestinationsSet::SaveRow()
{
    const long id = PublishedRowId(*this, kDestinations, [](CDatabase* pDb, const CString& name,
                                                            const CString& userId, const CString& groupId) {
        const long setId = std::atol(CIdGen(pDb).GetNextId(1010, 3));
        // Set id 42 gives destination id 4200. Without this row the set would have no place for
        // its name, and lookups by id or name would not find it.
        pDb->ExecuteSQL("insert into tsyapp.destination (destination_id, destination_set_id, destination_type, "
                        "destination_name, file_type, param1, param2, tsy_user_id, tsy_group_id, is_store_default) "
                        "values (" +
                        CSqlLiteral::Number(setId * 100) + ", " + CSqlLiteral::Number(setId) + ", 0, " +
                        CSqlLiteral::Text(name) + ", null, null, null, " + userId + ", " + groupId + ", 0)");
        return setId;
    });
    if (id == 0)
        return FALSE;
    SetId(id);
    return TRUE;
}

CDistributionSetRecordSet::CDistributionSetRecordSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    // Must equal the number of RFX calls in DoFieldExchange, since the framework sizes its field
    // status by it.
    m_nFields = 4;
    m_nDefaultType = snapshot;
}

long CDistributionSetRecordSet::GetId() const { return std::atol(m_ID); }

CString CDistributionSetRecordSet::GetDefaultSQL()
{
    return "select * from (" + CString(kPackages.rowsPerSet) + ") s order by id";
}

void CDistributionSetRecordSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "id", m_ID, 255);
    RFX_Text(pFX, "name", m_NAME, 255);
    RFX_Text(pFX, "tsy_user_id", m_USER_ID, 255);
    RFX_Text(pFX, "tsy_group_id", m_GROUP_ID, 255);
}

CDestinationSetRecordSet::CDestinationSetRecordSet(CDatabase* pDatabase) : CDistributionSetRecordSet(pDatabase) {}

// Only the statement differs from the base class: both selects use the same four aliases, so the
// inherited DoFieldExchange fits.
CString CDestinationSetRecordSet::GetDefaultSQL()
{
    return "select * from (" + CString(kDestinations.rowsPerSet) + ") s order by id";
}

// ---- The manager's side of the two kinds ----

namespace {

// Builds a set that SaveRow can later match to its row: id and name are the row's and the database
// is attached. The user type comes from the row's owner, so a set renamed in memory is saved for
// the same kind of owner unless that type is changed. An unknown id gives null.
template <class SET>
SET* ReadPublishedSet(CDatabase* pDb, const CPublishedTable& table, long id, CFGMGR_TYPES type)
{
    const CPublishedRow row = ReadPublishedRow(pDb, RowOfId(table, id));
    if (row.id == 0)
        return nullptr;
    auto* pSet = new SET(row.id, row.name, type);
    pSet->SetDatabase(pDb);
    pSet->SetUserType(row.scope);
    pSet->SetNativeType(type);
    return pSet;
}

}  // namespace

CDistributionSet* CCfgMgr::GetDistributionSet(long id)
{
    return GuardedRead(
        [&] { return ReadPublishedSet<CDistributionSet>(m_pDb, kPackages, id, kDistributionSetType); });
}

CDestinationsSet* CCfgMgr::GetDestinationSet(long id)
{
    return GuardedRead(
        [&] { return ReadPublishedSet<CDestinationsSet>(m_pDb, kDestinations, id, kDestinationSetType); });
}

// Appends to infos without clearing it. The entries are allocated here and the list does not
// delete them, so the caller must. If the query fails, the error is shown, the entries read so far
// stay and the answer is still TRUE.
BOOL CCfgMgr::ListPublishedSets(CFGMGR_TYPES type, CObList& infos, int retrieveBy)
{
    const CPublishedTable* pTable = TableOfType(type);
    if (!pTable)
        return FALSE;
    if (!m_pDb || !m_pDb->IsOpen())
        return TRUE;
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly,
                  "select * from (" + CString(pTable->rowsPerSet) + ") s where " +
                      UserGroupRetrieveCondition(retrieveBy) + " order by name, id",
                  CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id, name, user, group;
            rows.GetFieldValue(static_cast<short>(0), id);
            rows.GetFieldValue(static_cast<short>(1), name);
            rows.GetFieldValue(static_cast<short>(2), user);
            rows.GetFieldValue(static_cast<short>(3), group);
            // The scope counts from 1 and the entry takes it from 0, so a user's own set, scope 1,
            // is passed as 0.
            infos.AddTail(new CSavedInfo(name, std::atol(id), type, UserGroupOwnerScope(user, group) - 1));
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    return TRUE;
}

BOOL CCfgMgr::PublishedDefaultName(CFGMGR_TYPES type, CString& name)
{
    const CPublishedTable* pTable = TableOfType(type);
    if (!pTable)
        return FALSE;
    name = CPreference::GetSetting(pTable->defaultKey, "");
    return TRUE;
}

BOOL CCfgMgr::SetPublishedDefault(CFGMGR_TYPES type, const CString& name, int& result)
{
    const CPublishedTable* pTable = TableOfType(type);
    if (!pTable)
        return FALSE;
    // The default is the user's own choice, kept as the preference the publishing dialogs read.
    result = CPreference::WriteSetting(pTable->defaultKey, name) ? 1 : 0;
    return TRUE;
}

BOOL CCfgMgr::PublishedSetExists(CFGMGR_BASIC_SET_TYPES basicType, const CString& name, int& exists)
{
    const CPublishedTable* pTable = TableOf(basicType);
    if (!pTable)
        return FALSE;
    exists = 0;
    if (!m_pDb || !m_pDb->IsOpen())
        return TRUE;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counts in the table itself without an owner condition, so a set of another user or group
    // counts as well. A destination set may count several rows, hence the test for more than 0.
    exists = std::atol(FirstValue(m_pDb, "select count(*) from " + CString(pTable->table) + " where " +
                                             pTable->nameColumn + " = " + CSqlLiteral::Text(name))) > 0
                 ? 1
                 : 0;
    return TRUE;
}

BOOL CCfgMgr::DeletePublishedSet(CFGMGR_BASIC_SET_TYPES basicType, const CString& name)
{
    const CPublishedTable* pTable = TableOf(basicType);
    if (!pTable)
        return FALSE;
    if (!m_pDb || !m_pDb->IsOpen())
        return TRUE;
    std::lock_guard<std::mutex> lock(m_mutex);
    const CPublishedRow row = ReadPublishedRow(m_pDb, RowOfName(*pTable, name));
    if (row.id == 0)
        return TRUE;
    if (!MayChangeOwnerScope(row.scope)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return TRUE;
    }
    // Deleting by the set id removes a destination set's rows together, and the owner condition
    // confines this to the owner whose right was checked.
    m_pDb->ExecuteSQL("delete from " + CString(pTable->table) + " where " + pTable->idColumn + " = " +
                      CSqlLiteral::Number(row.id) + " and " + UserGroupOwnerCondition(row.scope));
    return TRUE;
}

BOOL CCfgMgr::RenamePublishedSet(CFGMGR_BASIC_SET_TYPES basicType, CString& name, int& renamed)
{
    const CPublishedTable* pTable = TableOf(basicType);
    if (!pTable)
        return FALSE;
    renamed = 0;
    if (!m_pDb || !m_pDb->IsOpen())
        return TRUE;
    CPublishedRow row;
    {
        // The lock covers just this read. It is not held while the dialog waits for the user, and
        // PublishedSetExists below takes the same non-recursive mutex, so keeping it would
        // deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        row = ReadPublishedRow(m_pDb, RowOfName(*pTable, name));
    }
    if (row.id == 0)
        return TRUE;
    if (!MayChangeOwnerScope(row.scope)) {
        AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
        return TRUE;
    }
    CStringList taken;
    CCfgSetSaveAsDlg dialog(name, taken, "Rename Set");
    if (dialog.DoModal() != IDOK || dialog.GetName().IsEmpty() || dialog.GetName() == name)
        return TRUE;
    const CString newName = dialog.GetName();
    int exists = 0;
    PublishedSetExists(basicType, newName, exists);
    if (exists) {
        CString message;
        message.LoadString(147);
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
        return TRUE;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pDb->ExecuteSQL("update " + CString(pTable->table) + " set " + pTable->nameColumn + " = " +
                          CSqlLiteral::Text(newName) + " where " + pTable->idColumn + " = " +
                          CSqlLiteral::Number(row.id) + " and " + UserGroupOwnerCondition(row.scope));
    }
    // Set only after the update has run, so on a database exception the caller keeps the old name
    // and renamed stays 0.
    name = newName;
    renamed = 1;
    return TRUE;
}
