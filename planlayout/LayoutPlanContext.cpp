// The merchandise layout plan a layout shows: the highlight context the automation front end
// hands the view (the location, member, season and period it is about), which decides the
// layers shown, the members' affinity colours and the automation status of each block, and
// the linear space a member takes in the active layer.
#include "Layout.h"

#include "LayoutShell.h"
#include "PlanningLink.h"

#include "AutoOutcome.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "LocLocCell.h"
#include "ModelServices.h"
#include "Plane.h"

#include "AppOptions.h"
#include "DV.h"
#include "GenericData.h"
#include "Highlight.h"
#include "LorvantiDb.h"
#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>
#include <map>

#include "VObject.h"
#include "VViewport.h"

#include "afxwin.h"

namespace {

constexpr UINT kNotAMerchLayer = 22225;  // "The active layer is not a valid merchandise layer. ..."
constexpr UINT kLinearSpace = 22226;   // "Total linear space for '%s': %s (%s)"

// A COLORREF keeps red in its low byte, so 255 is pure red. The list items carry it as a double,
// as they do the affinity colours.
constexpr COLORREF kPlanHighlight = 255;  // the colour of the highlighted blocks

// Read from the preferences at each call. The lock commands take the same setting, with the same
// default of 4, plus one as the level of the blocks they lock, so the two defaults must stay
// equal.
long MLPLevel() { return CPreference::GetSetting("AUTO_MLP_LEVEL", 4); }

// A field written straight on a cell as the view's own state: the cell forgets the change, so
// the document is not asked to save it.
void SetShownValue(CCubeCell& cell, int app, long value)
{
    // The field number depends on the cell's level. Zero means this level has no such field, and
    // the cell is then left as it is.
    const WORD field = CFieldIdConv::AppField2MapField(static_cast<WORD>(app), cell.GetHierarchyLevel(), ENTITY_LOCATION);
    if (!field)
        return;
    CDV dv(DV_LONG);
    dv.SetNum(value);
    cell.SetValue(field, &dv);
    if (auto* pLocation = dynamic_cast<CLocLocCell*>(&cell))
        pLocation->ClearTrackedValues();
}

// The season of the merchandise level that holds the period's start date: the level's season
// type and time level (tsyapp.layer_config), and the season of that type around the date. The
// last row read wins; no row, or a database error (reported), leaves -1 and -1, which no block
// carries.
void ReadSeason(CLorvantiDb* pDb, long merchLevel, long periodId, long& seasonId, long& seasonLevel)
{
    seasonId = -1;
    seasonLevel = -1;
    if (!pDb)
        return;
    CString sql;
    // Both ends of the season count: with a season from 1 February to 31 July, a period that
    // starts on 31 July still belongs to it, however far it runs into August. The rows have no
    // order, so where seasons of one type overlap the server decides which comes last.
    sql.Format("SELECT s.season_lkup_id, c.layer_time_level FROM tsyapp.layer_config c, tsyapp.season_lkup s, "
               "tsyapp.period_lkup p WHERE c.layer_merch_level = %ld AND s.season_type = c.layer_time_type "
               "AND p.period_lkup_id = %ld AND s.season_start_date <= p.period_start_date "
               "AND p.period_start_date <= s.season_end_date",
               merchLevel, periodId);
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id, level;
            rows.GetFieldValue(short(0), id);
            rows.GetFieldValue(short(1), level);
            seasonId = std::atol(id);
            seasonLevel = std::atol(level);
        }
        rows.Close();
    } catch (CDBException* e) {
        // MFC throws this exception by pointer, so it has to be freed with Delete. The recordset
        // was already closed by its destructor on the way here.
        e->ReportError();
        e->Delete();
    }
}

CLorvantiDb* PlanContextConnection()
{
    // The season and colour queries use this connection and accept null; InitAutoStatus takes the
    // document's connection instead.
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}

}  // namespace

// The steps build on each other: the seasons are read first, the context members are set from
// them, InitAutoStatus compares the blocks with those members, and the new viewport comes last so
// that it is made from the finished state. The result is 1 even when the seasons or statuses could
// not be read.
int CLayout::SetMLPHighlight(long locationId, HL_TYPE locationLevel, long merchId, long periodId, long planKey)
{
    const long mlpLevel = MLPLevel();
    long seasonId = -1, seasonLevel = -1, lowId = -1, lowLevel = -1;
    ReadSeason(PlanContextConnection(), mlpLevel, periodId, seasonId, seasonLevel);
    // The planning level and the low level may have different season types, so one period can fall
    // in two different seasons. The blocks are matched with the first, the affinity members with
    // the second.
    ReadSeason(PlanContextConnection(), CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5), periodId, lowId, lowLevel);
    m_bMerchHighlight = 1;
    m_bMLPHighlight = CPreference::GetSetting("AUTO_AFFINITY_GROUP_HIGHLIGHT", 1) != 0;
    m_nLocationId = locationId;
    m_nLocationLevel = locationLevel;
    m_nMerchId = merchId;
    m_nMerchLevel = static_cast<int>(mlpLevel);
    m_nTimeId = seasonId;
    m_nTimeLevel = seasonLevel;
    m_nLowTimeId = lowId;
    m_nLowTimeLevel = lowLevel;
    m_nPeriodId = periodId;
    m_nPlanKey = planKey;
    delete m_pMerchHighlight;
    m_pMerchHighlight = new FHighlight;
    m_pMerchHighlight->SetMode(HLT_LISTED_COLOR);
    // With the preference off, colours of an earlier member may stay in the map;
    // FillMerchHighlight tests the same flag before it looks there.
    if (m_bMLPHighlight)
        GetMLPAffGrColor(merchId);
    CAppOptions::SetLayering(TRUE);
    int current = 0, season = 0;
    if (CPlanningLink* pLink = CPlanningLink::Get()) {
        pLink->GetCurrentLayer(current);
        pLink->GetLayer(mlpLevel, seasonId, static_cast<int>(seasonLevel), season);
    }
    m_nSeasonLayer = season;
    // The settings the planner had are kept once, and are the level's again when the view goes.
    if (m_strMLPLayerSetting.IsEmpty()) {
        // This must come before the saves below: afterwards the same calls would return the plan's
        // own settings, and the planner's would be lost.
        CString layers, sequence;
        GetLayerSetting(layers);
        GetSeqSetting(sequence);
        KeepMLPLayerSettings(layers, sequence);
    }
    CString layers, sequence;
    // Each string is a run of ",id,value" pairs. With season layer 12 and current layer 30 the
    // layers become ",0,1,1,1,12,1,30,1,-1,1", all shown, and the sequence
    // ",0,0,1,0,12,1,30,2,-1,3": layers 0 and 1 share place 0, then come season, current and -1.
    layers.Format(",%d,1,%d,1,%d,1,%d,1,%d,1", 0, 1, season, current, -1);
    sequence.Format(",%d,0,%d,0,%d,1,%d,2,%d,3", 0, 1, season, current, -1);
    SaveLayerSetting(layers);
    SaveSeqSetting(sequence);
    // Field 80 of the root is the active layer. At -1 MerchDropCheck lets plans be dropped, while
    // SumLinearSpace refuses to add up.
    if (m_pRootCell)
        SetShownValue(*m_pRootCell, 80, -1);
    InitAutoStatus();
    MakeNewViewport();
    return 1;
}

// The caller brings the season ready made, so nothing is read from the database here.
// FillMerchHighlight chooses its rule by the level: the planning level is treated as a whole plan,
// another level as one member to be found.
void CLayout::SetMerchHighlight(long locationId, HL_TYPE locationLevel, long merchId, long merchLevel, long timeId,
                                long timeLevel)
{
    m_bMerchHighlight = 1;
    m_nLocationId = locationId;
    m_nLocationLevel = locationLevel;
    m_nMerchId = merchId;
    m_nMerchLevel = static_cast<int>(merchLevel);
    m_nTimeId = timeId;
    m_nTimeLevel = timeLevel;
    delete m_pMerchHighlight;
    m_pMerchHighlight = new FHighlight;
    m_pMerchHighlight->SetMode(HLT_LISTED_THRESHOLD);
    m_pMerchHighlight->SetThresholdColor(kPlanHighlight);
    CAppOptions::SetLayering(TRUE);
    // Layer 1 is shown whatever the planner had chosen; every other pair stays.
    CString setting;
    GetLayerSetting(setting);
    CString rewritten;
    int start = 0;
    // At each turn start stands on the comma before an id. From ",0,1,1,0,12,1" the first turn
    // copies ",0,1" and moves start to 4, the second turns ",1,0" into ",1,1", and the result is
    // ",0,1,1,1,12,1". Text that does not form a pair ends the loop and is not copied.
    while (start < setting.GetLength()) {
        const int idEnd = setting.Find(',', start + 1);
        if (setting[start] != ',' || idEnd < 0)
            break;
        // The last pair has no comma after it, so its value runs to the end of the string.
        int valueEnd = setting.Find(',', idEnd + 1);
        if (valueEnd < 0)
            valueEnd = setting.GetLength();
        const CString id = setting.Mid(start + 1, idEnd - start - 1);
        const CString shown = setting.Mid(idEnd + 1, valueEnd - idEnd - 1);
        rewritten += "," + id + "," + (id == "1" && shown == "0" ? CString("1") : shown);
        start = valueEnd;
    }
    SaveLayerSetting(rewritten);
    if (m_pRootCell)
        SetShownValue(*m_pRootCell, 80, 1);
    MakeNewViewport();
}

void CLayout::GetMLPAffGrColor(long merchId)
{
    // Cleared before the connection is tested, so that without one the view shows no colours
    // rather than those of the previous member.
    m_AffinityColours.clear();
    CLorvantiDb* pDb = PlanContextConnection();
    if (!pDb)
        return;
    CString sql;
    // The groups are those of the planned member at the planning level; their tree rows at the low
    // level give the members to be coloured. A member in two groups keeps the colour of the later
    // row.
    sql.Format("SELECT AT.merch_id, AG.aff_color FROM tsydata.Affinity_group AG, tsydata.Affinity_tree AT "
               "WHERE AG.aff_grp_id = AT.aff_grp_id AND AG.merch_level = %ld AND AG.merch_id = %ld "
               "AND AG.plan_type_id = 1 AND AT.merch_level = %d",
               MLPLevel(), merchId, CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5));
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString member, colour;
            rows.GetFieldValue(short(0), member);
            rows.GetFieldValue(short(1), colour);
            // Text that is not a number becomes 0 and is passed over with the other ids that are
            // not positive. The colour is stored as a decimal COLORREF: "65280" is green.
            if (const long id = std::atol(member); id > 0)
                m_AffinityColours[id] = static_cast<COLORREF>(std::strtoul(colour, nullptr, 10));
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}

// Returns 0 only when there is no database connection; a missing root or a root without matching
// blocks still counts as done.
int CLayout::InitAutoStatus()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    if (!pDb)
        return 0;
    if (!m_pRootCell)
        return 1;
    CAutoOutcome results(pDb, PLAN_TYPE_LAYOUT, false);
    const int store = static_cast<int>(m_pRootCell->GetLongValue(7));
    // The store's statuses of the level are read once, not once a block: a plan's hundreds of
    // season blocks would each wait for the server.
    std::map<int, int> statuses;
    bool read = false;
    POSITION pos = nullptr;
    for (CRelative* p = m_pRootCell->GetFirstChild(pos); p; p = m_pRootCell->GetNextChild(pos)) {
        auto* pChild = dynamic_cast<CCubeCell*>(p);
        if (!pChild || pChild->GetLongValue(933) != m_nMerchLevel || pChild->GetLongValue(960) != m_nTimeId ||
            pChild->GetLongValue(362) != m_nTimeLevel)
            continue;
        // The query waits for the first matching block, so a root that has none costs no trip to
        // the server.
        if (!read) {
            results.GetAutomationStatuses(store, m_nMerchLevel, statuses);
            read = true;
        }
        const auto found = statuses.find(static_cast<int>(pChild->GetLongValue(202)));
        // A member the results do not mention gets 7. FillMerchHighlight later reads field 129 and
        // highlights only the blocks that hold 5.
        SetShownValue(*pChild, 129, found != statuses.end() ? found->second : 7);
    }
    return 1;
}

void CLayout::FillMerchHighlight()
{
    // The highlight must exist already: SetMLPHighlight or SetMerchHighlight creates it.
    FSortCubeList& list = m_pMerchHighlight->GetSortList();
    list.RemoveAll();
    const long mlpLevel = MLPLevel();
    const long low = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    const long single = CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 0);
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    for (const ShownPlane& shown : m_ShownPlanes) {
        for (POSITION pos = shown.pPlane ? shown.pPlane->GetHeadPosition() : nullptr; pos;) {
            const CCubeCell* pCell = shown.pPlane->GetNext(pos);
            if (!pCell)
                return;
            const long level = pCell->GetLongValue(933), member = pCell->GetLongValue(202);
            const long timeId = pCell->GetLongValue(960), timeLevel = pCell->GetLongValue(362);
            // The whole plan is shown here. With the default levels 4 and 5, a level 4 block of
            // the season with status 5 turns red, and a level 5 block of the low season takes its
            // member's affinity colour, or stays out of the list when it has none.
            if (m_nMerchLevel == mlpLevel) {
                if (m_bMerchHighlight && level == mlpLevel && timeId == m_nTimeId && timeLevel == m_nTimeLevel &&
                    pCell->GetLongValue(129) == 5) {
                    list.InsertSort(FSortCubeItem(pCell, CGenericData(double(kPlanHighlight))));
                } else if (m_bMLPHighlight && level == low && timeId == m_nLowTimeId && timeLevel == m_nLowTimeLevel) {
                    if (auto found = m_AffinityColours.find(member); found != m_AffinityColours.end())
                        list.InsertSort(FSortCubeItem(pCell, CGenericData(double(found->second))));
                }
                continue;
            }
            if (member != m_nMerchId || level != m_nMerchLevel)
                continue;
            const long layer = pCell->GetLongValue(79);
            if (layer == -1)
                continue;
            // A block passes by its season or by its layer. With the single layer set to 12, a
            // block on layer 12 passes whatever its season; at 0 the layer rule is off, so blocks
            // on layer 0 gain nothing from it.
            if (!(timeId == m_nTimeId && timeLevel == m_nTimeLevel) && !(single != 0 && single == layer))
                continue;
            // Field 999 names the section the block belongs to, and it is that section, not the
            // block, that is highlighted. A blank key or a section the document does not find adds
            // nothing.
            CString key = pCell->GetStringValue(999);
            key.Trim();
            const CCubeCell* pSection =
                pDoc && !key.IsEmpty() ? pDoc->GetCell(pCell->GetHierarchyLevel(), pCell->GetPrimaryEntity(), key, 1)
                                       : nullptr;
            if (pSection)
                list.InsertSort(FSortCubeItem(pSection, CGenericData(double(kPlanHighlight))));
        }
    }
}

void CLayout::SumLinearSpace(long merchId, int merchLevel, const CString& name)
{
    long active = 0;
    // Without a root the value stays 0. Both highlight functions leave -1 or 1 here, so the sum is
    // refused until a layer above 1 is active.
    if (m_pRootCell)
        ReadCellNumber(*m_pRootCell, 80, active);
    if (active <= 1) {
        CString text;
        text.LoadString(kNotAMerchLayer);
        AfxMessageBox(text, MB_OK);
        return;
    }
    double sum = 0;
    if (m_pViewport) {
        const auto& objects = m_pViewport->VObjects();
        for (int i = 0; i < objects.GetSize(); ++i) {
            const CCubeCell* pCell = objects[i]->Cell();
            // A cell that lacks one of the three numbers is passed over, so that an unread 0 is
            // not taken for a real member, level or layer.
            long member = 0, level = 0, layer = 0;
            if (!pCell || !ReadCellNumber(*pCell, 202, member) || !ReadCellNumber(*pCell, 933, level) ||
                !ReadCellNumber(*pCell, 79, layer))
                continue;
            if (member != merchId || level != merchLevel || layer != active)
                continue;
            double width = 0;
            // Each matching object in the viewport counts, so a member placed three times with
            // widths 900, 900 and 600 gives 2400.
            if (pCell->GetDoubleValue(17, &width))
                sum += width;
        }
    }
    CDV total(DV_DOUBLE, FMT_MM);
    total.SetNum(sum);
    CString suffix, pattern, text;
    GetSuffix(FMT_MM, suffix);
    pattern.LoadString(kLinearSpace);
    // Format takes variable arguments, so each CString is passed as a plain string pointer. The
    // formatted total is a temporary that lives until the call ends.
    text.Format(pattern, static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(total.GetFormatedText(FMT_MM, 2)),
                static_cast<LPCTSTR>(suffix));
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
