/*
 * Holds a status bar per hierarchy level and writes them to two tables. Bars enter through
 * SetStatusBar or are made on demand by GetStatusBar, and the map owns them. Save and SaveLevel
 * check that the set can be written and leave the rest to CCfgSet; SaveContents then picks the
 * bars, where level 0 means the whole map, and WriteLevel replaces the rows of one level.
 */
#include "StatusBarSet.h"

#include "Label.h"

#include "SqlLiteral.h"

#include "afxdb.h"

IMPLEMENT_DYNAMIC(CStatusBarSet, CCfgSet)

CStatusBarSet::CStatusBarSet(long id, const CString& name, CFGMGR_TYPES type) : CCfgSet(id, name, type) {}

CStatusBarSet::CStatusBarSet(const CStatusBarSet& other) : CCfgSet(other)
{
    // Copies the bars themselves, so the two sets share none; a held pointer must not be null
    // here.
    for (const auto& [level, pBar] : other.m_bars)
        m_bars[level] = std::make_unique<FStatusBar>(*pBar);
}

CStatusBarSet::~CStatusBarSet() = default;

BOOL CStatusBarSet::GetStatusBar(int level, FStatusBar*& pBar)
{
    // Asked before the map is indexed, because m_bars[level] inserts an entry and the answer would
    // then be TRUE for any level.
    const BOOL had = HasStatusBar(level);
    std::unique_ptr<FStatusBar>& pHeld = m_bars[level];
    if (!pHeld)
        pHeld = std::make_unique<FStatusBar>();
    pBar = pHeld.get();
    return had;
}

BOOL CStatusBarSet::HasStatusBar(int level) const { return m_bars.count(level) != 0; }

void CStatusBarSet::SetStatusBar(int level, std::unique_ptr<FStatusBar> pBar) { m_bars[level] = std::move(pBar); }

BOOL CStatusBarSet::Save(int bPrompt, int bReportErrors)
{
    if (GetName().IsEmpty() || !GetDatabase())
        return FALSE;
    return CCfgSet::Save(bPrompt, bReportErrors);
}

BOOL CStatusBarSet::SaveLevel(int level, int bReportErrors)
{
    // Unlike Save, this needs an id above 0: a new set has to go through Save first.
    if (GetName().IsEmpty() || !GetDatabase() || GetId() <= 0)
        return FALSE;
    return CCfgSet::SaveLevel(level, bReportErrors);
}

void CStatusBarSet::WriteLevel(int level)
{
    CDatabase* pDb = GetDatabase();
    FStatusBar* pBar = nullptr;
    // Makes an empty bar if the level has none, so pBar is not null below and such a level is
    // stored with its delimiter and no items.
    GetStatusBar(level, pBar);
    const CString key = CSqlLiteral::Number(GetId()) + ", " + CSqlLiteral::Number(static_cast<long>(level));
    const CString where = " WHERE cfg_set_id = " + CSqlLiteral::Number(GetId()) +
                          " AND level_id = " + CSqlLiteral::Number(static_cast<long>(level));
    pDb->ExecuteSQL("DELETE FROM tsyapp.cfg_status_bar_items" + where);
    pDb->ExecuteSQL("DELETE FROM tsyapp.cfg_status_bars" + where);
    pDb->ExecuteSQL("INSERT INTO tsyapp.cfg_status_bars (cfg_set_id, level_id, delimiter) VALUES (" + key + ", " +
                    CSqlLiteral::Text(pBar->GetDelimiter()) + ")");
    for (int i = 0; i < pBar->GetNumItems(); ++i) {
        FTextItemDefinition item;
        pBar->GetItemDefinition(i, item);
        pDb->ExecuteSQL("INSERT INTO tsyapp.cfg_status_bar_items (cfg_set_id, level_id, item_pos, item_type, "
                        "item_text, field_id) VALUES (" +
                        key + ", " + CSqlLiteral::Number(static_cast<long>(i + 1)) + ", " +
                        CSqlLiteral::Number(static_cast<long>(item.m_type)) + ", " + CSqlLiteral::Text(item.m_text) +
                        ", " + CSqlLiteral::Number(static_cast<long>(item.m_field)) + ")");
    }
}

void CStatusBarSet::SaveContents(int level)
{
    if (level != 0) {
        WriteLevel(level);
        return;
    }
    // The levels come from the map itself, so WriteLevel adds no entry while the loop runs.
    for (const auto& entry : m_bars)
        WriteLevel(entry.first);
}

void CStatusBarSet::InitAsDefaultStatusBarSet(CFGMGR_TYPES type)
{
    SetCfgMgrType(type);
    SetNativeType(type);
    m_bars.clear();
}
