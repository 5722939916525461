/*
 * Keeps one highlight per hierarchy level in a map and moves the whole set between memory and
 * three database tables. Load replaces the map with the stored rows and attaches the connection
 * that Save uses later. Save settles which cfg_sets row the set belongs to and sets its id,
 * because WriteRows then replaces all rows keyed by GetId. Load lets database exceptions out to
 * its caller, while Save catches them and answers FALSE.
 */
#include "HighlightSet.h"

#include "CfgSetSaveAsDlg.h"
#include "FirstValue.h"

#include "Highlight.h"
#include "OwnerRights.h"

#include "SqlLiteral.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CHighlightSet, CCfgSet)

CHighlightSet::CHighlightSet(long id, const CString& name, CFGMGR_TYPES type)
    : CCfgSet(id, name, type), m_NativeType(type)
{
}

// The base is built from id, name and type rather than copied, so the connection and the changed
// state are carried over by hand in the body. Each highlight is cloned, so no highlight object is
// owned by two sets.
CHighlightSet::CHighlightSet(const CHighlightSet& other)
    : CCfgSet(other.GetId(), other.GetName(), other.GetCfgMgrType()),
      m_NativeType(other.m_NativeType),
      m_bShowLegend(other.m_bShowLegend)
{
    SetDatabase(other.GetDatabase());
    SetDirty(other.IsDirty(0));
    for (const auto& [level, pHighlight] : other.m_highlights)
        m_highlights[level] = std::make_unique<FHighlight>(*pHighlight);
}

CHighlightSet::~CHighlightSet() = default;

// The pointer handed out is borrowed: it dangles once the level is replaced or removed, or the set
// is loaded again, reset or destroyed. pHighlight is written in both outcomes.
int CHighlightSet::GetHighlight(HL_TYPE level, FHighlight*& pHighlight) const
{
    const auto found = m_highlights.find(static_cast<int>(level));
    pHighlight = found == m_highlights.end() ? nullptr : found->second.get();
    return pHighlight ? 1 : 0;
}

void CHighlightSet::SetHighlight(HL_TYPE level, FHighlight* pHighlight)
{
    // Handing back the pointer already held must do nothing: unique_ptr::reset with its own
    // pointer would delete the highlight and keep the dead address.
    const auto found = m_highlights.find(static_cast<int>(level));
    if (found != m_highlights.end() && found->second.get() == pHighlight)
        return;
    if (pHighlight)
        m_highlights[static_cast<int>(level)].reset(pHighlight);
    else if (found != m_highlights.end())
        m_highlights.erase(found);
}

// Changes are tracked for the whole set, so the level is ignored and any non-zero dirty marks
// everything. Passing 0 does not clear the mark; a finished Load or Save does that.
void CHighlightSet::MarkLevelAsDirty(int, int dirty)
{
    if (dirty)
        SetDirty(TRUE);
}

namespace {

long HighlightNumberAt(CRecordset& rows, short column)
{
    CString value;
    rows.GetFieldValue(column, value);
    return std::atol(value);
}

// A stored zone value back as a typed value; an unreadable one is null.
CGenericData HighlightStoredValue(long type, const CString& text)
{
    CDV value(static_cast<DV_TYPE>(type));
    if (!value.SetString(text))
        value.SetNull();
    return CGenericData(value);
}

}  // namespace

// Runs three queries in a fixed order: the legend switch, the highlights, then the zones, which
// can only be attached to highlights already in the map. The old content is dropped first, so an
// exception halfway leaves the set partly filled, with the connection and changed state still as
// before the call.
void CHighlightSet::Load(CDatabase* pDb)
{
    const CString set = CSqlLiteral::Number(GetId());
    m_highlights.clear();
    m_bShowLegend = 0;
    {
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, "select show_legend from tsyapp.cfg_highlight_sets where cfg_set_id = " + set,
                  CRecordset::readOnly);
        if (!rows.IsEOF())
            m_bShowLegend = HighlightNumberAt(rows, 0) ? 1 : 0;
        rows.Close();
    }
    {
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly,
                  "select level_id, field_id, field_name, data_type, hlt_mode, hlt_stored, valid, threshold, "
                  "threshold_color from tsyapp.cfg_highlights where cfg_set_id = " + set + " order by level_id",
                  CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            auto pHighlight = std::make_unique<FHighlight>();
            pHighlight->SetField(static_cast<WORD>(HighlightNumberAt(rows, 1)));
            CString name;
            rows.GetFieldValue(static_cast<short>(2), name);
            pHighlight->SetName(name);
            pHighlight->SetDataType(static_cast<DV_TYPE>(HighlightNumberAt(rows, 3)));
            const long mode = HighlightNumberAt(rows, 4);
            // A number outside HLT_ACTUAL to HLT_LISTED_COLOR falls back to HLT_ACTUAL instead of
            // being cast to an enum value that does not exist.
            pHighlight->SetMode(mode >= HLT_ACTUAL && mode <= HLT_LISTED_COLOR ? static_cast<FHltMode>(mode) : HLT_ACTUAL);
            pHighlight->SetStored(HighlightNumberAt(rows, 5) == HLT_STORED_PERCENT ? HLT_STORED_PERCENT : HLT_STORED_VALUE);
            pHighlight->SetValid(HighlightNumberAt(rows, 6) != 0);
            pHighlight->SetThreshold(static_cast<int>(HighlightNumberAt(rows, 7)));
            pHighlight->SetThresholdColor(static_cast<COLORREF>(HighlightNumberAt(rows, 8)));
            m_highlights[static_cast<int>(HighlightNumberAt(rows, 0))] = std::move(pHighlight);
        }
        rows.Close();
    }
    CRecordset rows(pDb);
    // The sort order matters: within a level, kind 0 (breakpoints) comes before kind 1 (interval
    // colours), and zone_pos restores the sequence in which WriteRows numbered them.
    rows.Open(CRecordset::forwardOnly,
              "select level_id, zone_kind, value_type, zone_value, color from tsyapp.cfg_highlight_zones "
              "where cfg_set_id = " + set + " order by level_id, zone_kind, zone_pos",
              CRecordset::readOnly);
    std::map<int, int> nextInterval;  // by level
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const auto found = m_highlights.find(static_cast<int>(HighlightNumberAt(rows, 0)));
        if (found == m_highlights.end())
            continue;
        FHighlight& highlight = *found->second;
        const COLORREF colour = static_cast<COLORREF>(HighlightNumberAt(rows, 4));
        if (HighlightNumberAt(rows, 1) == 0) {
            CString text;
            rows.GetFieldValue(static_cast<short>(3), text);
            const CGenericData value = HighlightStoredValue(HighlightNumberAt(rows, 2), text);
            if (!value.IsNull())
                highlight.AddBreakpoint(value, 1, colour);
        } else {
            // Interval colours come after every breakpoint: the k-th row colours interval k.
            int& next = nextInterval[found->first];
            // Rows beyond the intervals the highlight really has are ignored. With 3 intervals,
            // the first three rows set colours 0, 1 and 2, and a fourth changes nothing.
            if (next < highlight.GetNumIntervals())
                highlight.GetInterval(next).SetColor(colour);
            ++next;
        }
    }
    rows.Close();
    SetDatabase(pDb);
    SetDirty(FALSE);
}

// Replaces the stored rows wholesale instead of comparing them, so removed levels disappear as
// well. It opens no transaction itself and lets CDBException through for Save to handle.
BOOL CHighlightSet::WriteRows(CDatabase* pDb)
{
    const CString set = CSqlLiteral::Number(GetId());
    // Rows are deleted from the most detailed table up and inserted in the opposite direction, so
    // no zone or highlight row is left without its parent row.
    pDb->ExecuteSQL("delete from tsyapp.cfg_highlight_zones where cfg_set_id = " + set);
    pDb->ExecuteSQL("delete from tsyapp.cfg_highlights where cfg_set_id = " + set);
    pDb->ExecuteSQL("delete from tsyapp.cfg_highlight_sets where cfg_set_id = " + set);
    pDb->ExecuteSQL("insert into tsyapp.cfg_highlight_sets (cfg_set_id, show_legend) values (" + set + ", " +
                    CSqlLiteral::Number(static_cast<long>(m_bShowLegend)) + ")");
    for (const auto& [level, pHighlight] : m_highlights) {
        const FHighlight& h = *pHighlight;
        const CString levelText = CSqlLiteral::Number(static_cast<long>(level));
        pDb->ExecuteSQL("insert into tsyapp.cfg_highlights (cfg_set_id, level_id, field_id, field_name, data_type, "
                        "hlt_mode, hlt_stored, valid, threshold, threshold_color) values (" +
                        set + ", " + levelText + ", " + CSqlLiteral::Number(static_cast<long>(h.GetField())) + ", " +
                        CSqlLiteral::Text(h.GetName()) + ", " + CSqlLiteral::Number(static_cast<long>(h.GetDataType())) +
                        ", " + CSqlLiteral::Number(static_cast<long>(h.GetMode())) + ", " +
                        CSqlLiteral::Number(static_cast<long>(h.GetStored())) + ", " + (h.IsValid() ? "1" : "0") + ", " +
                        CSqlLiteral::Number(static_cast<long>(h.GetThreshold())) + ", " +
                        CSqlLiteral::Number(static_cast<long>(h.GetThresholdColor())) + ")");
        const CString zoneStart = "insert into tsyapp.cfg_highlight_zones (cfg_set_id, level_id, zone_kind, zone_pos, "
                                  "value_type, zone_value, color) values (" + set + ", " + levelText + ", ";
        // Positions restart at 0 for each kind. A highlight with 2 breakpoints and 3 intervals
        // writes 0 and 1 under kind 0, then 0, 1 and 2 under kind 1.
        for (int i = 0; i < h.GetNumBreakpoints(); ++i) {
            const FHighlightBreakpoint& point = h.GetBreakpoint(i);
            pDb->ExecuteSQL(zoneStart + "0, " + CSqlLiteral::Number(static_cast<long>(i)) + ", " +
                            CSqlLiteral::Number(static_cast<long>(point.GetValue().GetType())) + ", " +
                            CSqlLiteral::Text(point.GetValue().GetString()) + ", " +
                            CSqlLiteral::Number(static_cast<long>(point.GetColor())) + ")");
        }
        for (int i = 0; i < h.GetNumIntervals(); ++i)
            pDb->ExecuteSQL(zoneStart + "1, " + CSqlLiteral::Number(static_cast<long>(i)) + ", 0, NULL, " +
                            CSqlLiteral::Number(static_cast<long>(h.GetInterval(i).GetColor())) + ")");
    }
    return TRUE;
}

// Decides between updating the stored row and creating one, asks for a name if needed, checks the
// owner right and only then writes. The early FALSE returns come before the first write, so
// cancelling, an empty name or a missing right leaves the database as it was.
BOOL CHighlightSet::Save(int bPrompt, int bReportErrors)
{
    CDatabase* pDb = GetDatabase();
    if (!pDb || !pDb->IsOpen())
        return FALSE;
    const CString type = CSqlLiteral::Number(static_cast<long>(m_NativeType));
    // Owner codes 1 to 3 are taken as they are; anything else, such as 0 or 4, becomes 1.
    long owner = GetUserType() >= 1 && GetUserType() <= 3 ? GetUserType() : 1;
    CString name = GetName();
    const long storedId = GetId();
    try {
        // A set saved under a name that is no longer its row's is a set of its own (a copy):
        // it gets a row of its own for its owner, and the original stays as it was.
        bool asNew = GetId() <= 0;
        // The stored name is fetched afresh, so a changed name is noticed here. If set 12 is
        // stored as A and now called B, it is saved as a new set, without the dialog because the
        // name is already chosen.
        if (!asNew && FirstValue(pDb, "select cfg_set_name from tsyapp.cfg_sets where cfg_set_id = " +
                                          CSqlLiteral::Number(GetId())) != GetName()) {
            asNew = true;
            bPrompt = 0;
        }
        if (asNew) {
            if (bPrompt) {
                CStringList taken;
                CRecordset rows(pDb);
                rows.Open(CRecordset::forwardOnly,
                          "select cfg_set_name from tsyapp.cfg_sets where cfgmgr_type = " + type + " and " +
                              CfgSetsSeenCondition() + " order by 1",
                          CRecordset::readOnly);
                for (; !rows.IsEOF(); rows.MoveNext()) {
                    CString taken1;
                    // The cast picks the overload that takes a column index; a plain 0 would also
                    // convert to the pointer of the overload that takes a column name.
                    rows.GetFieldValue(static_cast<short>(0), taken1);
                    taken.AddTail(taken1);
                }
                rows.Close();
                CCfgSetSaveAsDlg dlg(name, taken, "Save Highlight Set");
                if (dlg.DoModal() != IDOK)
                    return FALSE;
                name = dlg.GetName();
                owner = dlg.GetPrivs();
            }
            if (name.IsEmpty())
                return FALSE;
        }
        // The owner of the row written: the stored set's, or the one chosen for a new set.
        int scope = static_cast<int>(owner);
        if (!asNew)
            scope = std::atoi(FirstValue(pDb, "select owner_scope from tsyapp.cfg_sets where cfg_set_id = " +
                                                  CSqlLiteral::Number(GetId())));
        if (!MayChangeOwnerScope(scope)) {
            if (bReportErrors)
                AfxMessageBox(kOwnerRightMissing, MB_OK | MB_ICONSTOP);
            return FALSE;
        }
        // Only a transaction begun here is committed or rolled back here; when BeginTrans does not
        // start one, neither call is made.
        const BOOL ownTransaction = pDb->CanTransact() && pDb->BeginTrans();
        try {
            if (asNew) {
                // A name the user agreed to replace keeps that set's row.
                const CString ofName = "select min(cfg_set_id) from tsyapp.cfg_sets where cfgmgr_type = " + type +
                                       " and cfg_set_name = " + CSqlLiteral::Text(name) + " and " +
                                       CfgSetOwnerCondition(static_cast<int>(owner));
                long id = 0;
                {
                    CRecordset rows(pDb);
                    rows.Open(CRecordset::forwardOnly, ofName, CRecordset::readOnly);
                    // The min query returns a row even when no set matches, so the id test below,
                    // not this one, decides whether to insert. If several sets match, the lowest
                    // id is reused.
                    if (!rows.IsEOF())
                        id = HighlightNumberAt(rows, 0);
                    rows.Close();
                }
                if (id <= 0) {
                    // The owner id follows the owner code: 1 stores the logged-on user's id, 2 the
                    // group's id, and 3 stores 0.
                    const CString ownerId = owner == 1   ? CSqlLiteral::Number(std::atol(CTsyLogon::GetUserId()))
                                            : owner == 2 ? CSqlLiteral::Number(std::atol(CTsyLogon::GetGroupId()))
                                                         : CString("0");
                    // The row's own key, as the insert made it: a lookup by name could find
                    // another saver's.
                    id = std::atol(FirstValue(pDb, "insert into tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, "
                                                   "owner_scope, owner_id) values (" +
                                                       CSqlLiteral::Text(name) + ", " + type + ", " +
                                                       CSqlLiteral::Number(owner) + ", " + ownerId +
                                                       ") returning cfg_set_id"));
                }
                // The id must be in place before WriteRows runs, since its statements are keyed by
                // it. With a reused id, that call replaces the old set's highlights.
                SetId(id);
                SetName(name);
            } else {
                pDb->ExecuteSQL("update tsyapp.cfg_sets set cfg_set_name = " + CSqlLiteral::Text(GetName()) +
                                " where cfg_set_id = " + CSqlLiteral::Number(GetId()) + " and " +
                                CfgSetOwnerCondition(scope));
            }
            WriteRows(pDb);
            if (ownTransaction)
                pDb->CommitTrans();
        } catch (CDBException*) {
            if (ownTransaction)
                pDb->Rollback();
            // The id set above may belong to a row just rolled back, and keeping it would make a
            // later Save take the set for a stored one. The rethrow hands the same exception to
            // the outer handler, which frees it.
            SetId(storedId);
            throw;
        }
    } catch (CDBException* e) {
        if (bReportErrors)
            e->ReportError();
        e->Delete();
        return FALSE;
    }
    SetDirty(FALSE);
    return TRUE;
}

// Resets type, legend and highlights, but not id, name, connection or changed state. The type goes
// into both the base and m_NativeType; Save uses the latter as cfgmgr_type.
void CHighlightSet::InitAsDefaultHighlightSet(CFGMGR_TYPES type)
{
    SetCfgMgrType(type);
    CCfgSet::SetNativeType(type);
    m_NativeType = type;
    m_bShowLegend = 0;
    m_highlights.clear();
}
