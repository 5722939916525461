/*
 * Holds the editing side of the sets: copying, dirty marks, writing rows and contents, and
 * swapping an edited copy for its original. An editor works on a deep copy; saving goes through
 * WriteInTransaction, which calls SaveRow and then SaveContents. SaveRow decides whether the set
 * keeps its stored row or gets a new one, and the grid set's contents are then written under the
 * resulting id. Afterwards SetCopyAsOriginal can retire the old set.
 */
#include "CfgSet.h"

#include "CfgMgr.h"
#include "FirstValue.h"

#include "GridCfg.h"
#include "OwnerRights.h"

#include "SqlLiteral.h"
#include "TsyLogon.h"

#include "afxdb.h"

#include <cstdlib>

// The reference count is missing from the list on purpose of the count: the copy starts at its
// default of 1, whatever the original's count is.
CCfgSet::CCfgSet(const CCfgSet& other)
    : CObject(), m_lId(other.m_lId), m_strName(other.m_strName), m_Type(other.m_Type), m_bDirty(other.m_bDirty),
      m_pDb(other.m_pDb), m_NativeType(other.m_NativeType), m_nUserType(other.m_nUserType),
      m_dirtyLevels(other.m_dirtyLevels)
{
}

void CCfgSet::GetDefaultSetName(CString& name) const
{
    name.Empty();
    if (!m_pDb || !m_pDb->IsOpen())
        return;
    // Should several sets of the type carry the default flag, the one with the lowest id comes
    // first.
    name = FirstValue(m_pDb, "select cfg_set_name from tsyapp.cfg_sets where cfgmgr_type = " +
        CSqlLiteral::Number(static_cast<long>(m_Type)) + " and default_flag = 1 order by cfg_set_id");
}

void CCfgSet::MarkLevelAsDirty(int level, int bDirty)
{
    // Clearing level 0 also clears the marks of the single levels, while setting it leaves them
    // alone. With just level 0 set, IsLevelDirty(3) is FALSE, yet IsDirty(3) is TRUE because it
    // also looks at the whole-set mark.
    if (level == 0) {
        m_bDirty = bDirty != 0;
        if (!bDirty)
            m_dirtyLevels.clear();
        return;
    }
    if (bDirty)
        m_dirtyLevels[level] = TRUE;
    else
        m_dirtyLevels.erase(level);
}

BOOL CCfgSet::IsLevelDirty(int level) const
{
    if (level == 0)
        return m_bDirty || !m_dirtyLevels.empty();
    return m_dirtyLevels.count(level) != 0;
}

BOOL CCfgSet::SaveLevel(int level, int bReportErrors)
{
    if (!WriteInTransaction(level, bReportErrors))
        return FALSE;
    m_dirtyLevels.erase(level);
    if (m_dirtyLevels.empty())
        m_bDirty = FALSE;
    return TRUE;
}

void CCfgSet::SaveContents(int) {}

BOOL CCfgSet::SaveRow()
{
    const CString type = CSqlLiteral::Number(static_cast<long>(m_Type));
    if (m_lId > 0) {
        CRecordset stored(m_pDb);
        stored.Open(CRecordset::forwardOnly,
                    "select cfg_set_name, cfgmgr_type, owner_scope from tsyapp.cfg_sets where cfg_set_id = " +
                        CSqlLiteral::Number(m_lId),
                    CRecordset::readOnly);
        CString name, storedType, storedScope;
        const BOOL found = !stored.IsEOF();
        if (found) {
            stored.GetFieldValue(static_cast<short>(0), name);
            stored.GetFieldValue(static_cast<short>(1), storedType);
            stored.GetFieldValue(static_cast<short>(2), storedScope);
        }
        // Name and type must both match, and the name comparison is case-sensitive. A set with id
        // 12 stored as "North" and now named "South" falls through to the insert and gets its own
        // id, leaving row 12 as it was. The same happens when row 12 no longer exists.
        stored.Close();
        // The stored row is kept, and its contents rewritten: its owner's right counts.
        if (found && name == m_strName && std::atol(storedType) == static_cast<long>(m_Type))
            return MayChangeOwnerScope(std::atoi(storedScope));
    }
    // A set of its own: the owner by the user type, the type's default stays where it is.
    const int scope = m_nUserType >= 1 && m_nUserType <= 3 ? m_nUserType : 1;
    if (!MayChangeOwnerScope(scope))
        return FALSE;
    // The owner id depends on the scope: the user's id for 1, the group's for 2, and 0 for 3. A
    // user type outside 1 to 3 has already become 1 above.
    const long owner = scope == 1 ? std::atol(CTsyLogon::GetUserId()) : scope == 2 ? std::atol(CTsyLogon::GetGroupId()) : 0;
    // The row's own key, as the insert made it: a lookup by name could find another saver's.
    const CString id = FirstValue(m_pDb, "insert into tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, owner_scope, "
                                         "owner_id, default_flag) values (" +
                                             CSqlLiteral::Text(m_strName) + ", " + type + ", " +
                                             CSqlLiteral::Number(static_cast<long>(scope)) + ", " +
                                             CSqlLiteral::Number(owner) + ", 0) returning cfg_set_id");
    // WriteInTransaction puts the former id back if a later step fails.
    m_lId = std::atol(id);
    return TRUE;
}

// The delete flag is not copied, so the copy may be freed even if the original was marked to be
// kept.
CGridSet::CGridSet(const CGridSet& other) : CCfgSet(other)
{
    for (const auto& [level, pCfg] : other.m_layouts)
        m_layouts[level] = std::make_unique<CGridCfg>(*pCfg);
}

// The order matters: Release tests the count and the delete flag, so both must be settled before
// it. If other holders remain, the set lives on without dirty marks and with the flag at 1.
void CGridSet::Discard()
{
    MarkLevelAsDirty(0, 0);
    DecrementRefCount();
    SetDelete(1);
    Release();
}

void CGridSet::SetCopyAsOriginal(CGridSet* pCopy)
{
    if (!pCopy || pCopy == this)
        return;
    // The flag has to be read before Discard, which sets it to 1 and may delete this object.
    pCopy->SetDelete(GetDelete());
    Discard();
}

std::vector<int> CGridSet::GetLevels() const
{
    std::vector<int> levels;
    for (const auto& entry : m_layouts)
        levels.push_back(entry.first);
    return levels;
}

void CGridSet::SaveContents(int level)
{
    CDatabase* pDb = GetDatabase();
    const CString setId = CSqlLiteral::Number(GetId());
    // The whole set replaces every stored sort key, also those of levels it has no layout for.
    if (level == 0)
        pDb->ExecuteSQL("delete from tsyapp.cfg_grid_sorts where cfg_set_id = " + setId);
    for (const auto& [layoutLevel, pCfg] : m_layouts) {
        if (level != 0 && layoutLevel != level)
            continue;
        const CString levelId = CSqlLiteral::Number(static_cast<long>(layoutLevel));
        pDb->ExecuteSQL("delete from tsyapp.cfg_grid_fields where cfg_set_id = " + setId + " and level_id = " + levelId);
        // Entry 0 is not stored; field positions start at 1, in line with SetFieldDefs, which
        // keeps slot 0.
        for (int i = 1; i < pCfg->GetFieldCount(); ++i) {
            const CFieldDef* pDef = pCfg->GetFieldDef(i);
            pDb->ExecuteSQL("insert into tsyapp.cfg_grid_fields (cfg_set_id, level_id, field_pos, field_id, "
                            "field_title, field_width, shown, frozen, summary_kind) values (" +
                            setId + ", " + levelId + ", " + CSqlLiteral::Number(static_cast<long>(i)) + ", " +
                            CSqlLiteral::Number(static_cast<long>(pDef->GetFieldId())) + ", " +
                            CSqlLiteral::Text(pDef->GetFieldTitle()) + ", " +
                            CSqlLiteral::Number(static_cast<long>(pDef->GetFieldWidth())) + ", " +
                            CSqlLiteral::Number(static_cast<long>(pDef->GetFieldShow() ? 1 : 0)) + ", " +
                            CSqlLiteral::Number(static_cast<long>(pDef->GetFreezeField() ? 1 : 0)) + ", " +
                            CSqlLiteral::Number(static_cast<long>(pDef->GetFieldShowSummary())) + ")");
        }
        // The layout's sort keys are stored with it.
        if (level != 0)
            pDb->ExecuteSQL("delete from tsyapp.cfg_grid_sorts where cfg_set_id = " + setId + " and level_id = " +
                            levelId);
        CCfgMgr::WriteLayoutSorts(*pDb, GetId(), layoutLevel, *pCfg);
    }
}

void CGridCfg::SetFieldDefs(std::vector<std::unique_ptr<CFieldDef>> defs)
{
    // Cuts the list back to slot 0, or creates that slot in an empty list, so three new
    // definitions land at indexes 1 to 3.
    m_fields.resize(1);
    for (auto& pDef : defs)
        m_fields.push_back(std::move(pDef));
}

// Id, name and dirty marks stay as they are; only the two types and the layouts change.
void CGridSet::InitAsDefaultGridSet(CFGMGR_TYPES type)
{
    SetCfgMgrType(type);
    SetNativeType(type);
    m_layouts.clear();
}
