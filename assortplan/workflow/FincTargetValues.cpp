// The values of the financial targets grid: the measure list, the plan's history and plan
// rows summed per category, the adjustments of tsydata.spx_cat, the goals, shares and totals
// with the calculated measures computed through scratch cells, the edits and the save.
#include "workflow/FincTargetViewGrid.h"

#include "ClusterSplitterFrame.h"
#include "workflow/IdText.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "FactCell.h"
#include "FilterExp.h"
#include "Plane.h"
#include "ViewCfg.h"

#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "MapCalculation.h"
#include "MapField.h"

#include "GridCfg.h"

#include "GXControl.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "NumericEditControl.h"

#include "shell/RivletApp.h"

#include <algorithm>
#include <set>

namespace {

// Null when the application object is not a CRivletApp; callers test for it before they ask for
// map fields or the global document.
CRivletApp* TargetApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }

// Field 0 and an unavailable application both give null, so the result of LevelOneField can be
// passed straight in and only the final pointer needs a test.
const CMapField* TargetMapField(WORD field)
{
    CRivletApp* pApp = TargetApp();
    return pApp && field ? pApp->GetMapField(field) : nullptr;
}

// Column type 2 marks a field whose value comes from its CMapCalculation. A null field counts as
// not calculated, so lookups can be passed in unchecked.
bool IsCalculated(const CMapField* pField) { return pField && pField->GetColumnType() == 2; }

// The data types that SetCellValue formats and sums. A value of another type gets no text there
// and therefore never reaches the grid.
bool IsNumericKind(int type) { return type == 2 || type == 3 || type == 4 || type == 5 || type == 11; }

// Application field 0 gives map field 0, which TargetMapField in turn answers with null.
WORD LevelOneField(int app, DWORD entity) { return app ? CFieldIdConv::AppField2MapField(app, HL_LOCATION1, entity) : 0; }

// The ids of a list of separately allocated longs.
std::vector<long> TargetIds(const CPtrList* pList)
{
    // The ids are copied out; the longs stay with the list that holds them. A null list gives an
    // empty vector.
    std::vector<long> ids;
    if (pList)
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            ids.push_back(*static_cast<const long*>(pList->GetNext(pos)));
    return ids;
}

// Returns 0 in every case without a number, so isNull is what separates a stored zero from a
// missing value. It stays true for field 0, a failed read, a null and a value that does not
// convert.
double CellNumber(const CCubeCell* pCell, WORD field, bool& isNull)
{
    CDV value;
    value.SetNull();
    isNull = true;
    if (!field || !pCell->GetValue(field, &value) || value.IsNull())
        return 0;
    double number = 0;
    if (!value.GetNum(&number))
        return 0;
    isNull = false;
    return number;
}

}  // namespace

// --- The measure list --------------------------------------------------------------------

void CFincTargetViewGrid::LoadGridSet()
{
    GetGridSet(static_cast<CFGMGR_TYPES>(28));
    // Emptied before the grid set is tested, so a view without a configuration ends with no
    // measures instead of those of an earlier load.
    m_Measures.clear();
    if (!m_pGridSet)
        return;
    m_nLevel = HL_LOCATION1;
    CGridCfg* pCfg = nullptr;
    if (m_pGridSet->GetGridCfg(1, pCfg) && pCfg) {
        m_pGridCfg = pCfg;
        m_logFont = pCfg->GetFont();
        // The definitions are copied, which lets expansion and pruning change this list without
        // touching the configuration. Entry 0 is copied too, but the loops over measures here
        // start at 1, so an index into m_Measures is also the measure number used for m_Summary.
        for (int i = 0; i < pCfg->GetFieldCount(); ++i)
            m_Measures.push_back(std::make_unique<CFieldDef>(*pCfg->GetFieldDef(i)));
    }
}

// The field is first turned into its plan counterpart at level 1, so a history or target field
// finds the measure that shows it. Both lists are searched because components added during an
// expansion exist only in m_Working. That list begins as a copy of m_Measures, so an index found
// in it stays right once it replaces m_Measures.
BOOL CFincTargetViewGrid::HasMeasureField(WORD field, int* pIndex) const
{
    const WORD plan = LevelOneField(CFieldIdConv::MapField2AppField(field), kPlanEntity);
    for (size_t i = 1; i < m_Measures.size(); ++i)
        if (EntityField(m_Measures[i].get(), kPlanEntity) == plan) {
            if (pIndex)
                *pIndex = static_cast<int>(i);
            return TRUE;
        }
    for (size_t i = 1; i < m_Working.size(); ++i)
        if (EntityField(m_Working[i].get(), kPlanEntity) == plan) {
            if (pIndex)
                *pIndex = static_cast<int>(i);
            return TRUE;
        }
    return FALSE;
}

// Appends to m_Working the plan fields a calculation needs, deepest first. If A is calculated from
// B and C, and B from D, and none is listed yet, the order added is D, B, C. The calculated field
// itself is not added here; it is either a chosen measure or added by the calling level.
void CFincTargetViewGrid::AddCalculationComponents(const CMapField* pField)
{
    // A calculation that refers back to itself is expanded once.
    static thread_local std::set<WORD> s_open;
    // The calculated test comes first, so a null field returns before its id is read. A field
    // already being expanded further up the recursion fails the insert and ends the loop.
    if (!IsCalculated(pField) || !s_open.insert(pField->GetId()).second)
        return;
    const CMapCalculation* pCalculation = pField->GetCalculation();
    // GetNextFieldId takes no position, so the calculation itself keeps the place of the walk. The
    // ids are collected before the recursion, which may walk the same calculation again.
    std::vector<WORD> components;
    for (WORD id = pCalculation->GetFirstFieldId(); id; id = pCalculation->GetNextFieldId())
        components.push_back(id);
    for (WORD id : components) {
        const int app = CFieldIdConv::MapField2AppField(id);
        const CMapField* pPlan = TargetMapField(LevelOneField(app, kPlanEntity));
        const CMapField* pTarget = TargetMapField(LevelOneField(app, kTargetEntity));
        // Plan and target counterparts are both followed, since a component can be stored for one
        // entity and calculated for the other.
        if (IsCalculated(pPlan))
            AddCalculationComponents(pPlan);
        if (IsCalculated(pTarget))
            AddCalculationComponents(pTarget);
        // A component without a plan field cannot become a measure, and one already in either list
        // is not added twice.
        if (!pPlan || HasMeasureField(pPlan->GetId(), nullptr))
            continue;
        auto pMeasure = std::make_unique<CFieldDef>();
        pMeasure->SetFieldId(pPlan->GetId());
        const CString name = pPlan->GetLongName().IsEmpty() ? pPlan->GetName() : pPlan->GetLongName();
        pMeasure->SetFieldName(name);
        pMeasure->SetFieldTitle(name);
        pMeasure->SetFieldWidth(-1);
        pMeasure->SetFieldDataType(static_cast<DV_TYPE>(pPlan->GetDataType()));
        pMeasure->SetFieldFormat(static_cast<FMT_TYPE>(pPlan->GetFormatType()));
        // Components must be shown to be of use: ForEachShownField passes over hidden measures,
        // and the calculation reads its inputs from the grid rows filled through it.
        pMeasure->SetFieldShow(TRUE);
        m_Working.push_back(std::move(pMeasure));
    }
    // Taken out again so that a later measure using the same calculation can expand it; the set
    // only guards the chain of calls currently open.
    s_open.erase(pField->GetId());
}

// Builds the extended list in m_Working while m_Measures stays unchanged, then swaps it in. Only
// the chosen measures are walked, because AddCalculationComponents follows nested calculations
// itself. With entries 0 to 2 chosen, the loop takes 1 and 2 and the added components start at 3.
void CFincTargetViewGrid::ExpandCalculatedMeasures()
{
    m_Working.clear();
    for (const auto& pMeasure : m_Measures)
        m_Working.push_back(std::make_unique<CFieldDef>(*pMeasure));
    const size_t chosen = m_Measures.size();
    for (size_t i = 1; i < chosen; ++i) {
        const CMapField* pField = TargetMapField(m_Measures[i]->GetFieldId());
        if (IsCalculated(pField)) {
            // A measure calculated by its own field is expanded through it; otherwise the target
            // counterpart decides, so a measure stored in the plan but calculated for the targets
            // also gets its inputs.
            AddCalculationComponents(pField);
        } else if (const CMapField* pTarget = MeasureField(static_cast<int>(i), kTargetEntity); IsCalculated(pTarget)) {
            AddCalculationComponents(pTarget);
        }
    }
    m_Measures = std::move(m_Working);
    // HasMeasureField searches m_Working as well, so it must be empty between expansions; the
    // clear also gives the moved-from vector a definite state.
    m_Working.clear();
}

// Keeps a measure only if it can be compared: a plan field needs a history counterpart, and a
// field of another entity needs a plan one. The index moves on only when nothing was erased,
// because an erase shifts the next measure into the same position. Entry 0 is never tested.
void CFincTargetViewGrid::PruneMeasures()
{
    for (size_t i = 1; i < m_Measures.size();) {
        const CMapField* pField = TargetMapField(m_Measures[i]->GetFieldId());
        const DWORD other = pField && pField->GetEntity() == kPlanEntity ? kHistoryEntity : kPlanEntity;
        if (!pField || !EntityField(m_Measures[i].get(), other))
            m_Measures.erase(m_Measures.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// --- Reading the plan and the history ----------------------------------------------------

std::vector<long> CFincTargetViewGrid::GetTopLocationIds()
{
    // Maps the scope's locations to their level-1 locations, each once and in the order first met.
    // Stores 7, 8 and 9 under tops 2, 2 and 5 give {2, 5}. A scope at level 1 is its own answer; a
    // deeper one costs one lookup per location.
    std::vector<long> tops;
    if (!m_pAssortDoc || !m_pAssortDoc->m_pScopeLocations)
        return tops;
    const HL_TYPE level = static_cast<HL_TYPE>(m_pAssortDoc->m_ScopeLevel);
    for (long id : TargetIds(m_pAssortDoc->m_pScopeLocations)) {
        long top = -1;
        if (level <= HL_LOCATION1) {
            top = id;
        } else if (m_pDb) {
            CCellCursor cursor(m_pDb, level);
            CDV key(DV_LONG);
            key.SetNum(id);
            CDV value;
            try {
                if (cursor.DBLookupValue(CFieldIdConv::AppField2MapField(1, level, ENTITY_LOCATION), &key,
                                         CFieldIdConv::AppField2MapField(4, level, ENTITY_LOCATION), &value) &&
                    !value.IsNull())
                    value.GetNum(&top);
            } catch (CDBException* e) {
                // The failure is shown and top stays -1, so this location adds nothing while the
                // others are still looked up.
                planheader::ShowCursorError(e, cursor);
            }
        }
        if (top > 0 && std::find(tops.begin(), tops.end(), top) == tops.end())
            tops.push_back(top);
    }
    return tops;
}

// The first level-1 location of the scope, or -1 when there is none.
int CFincTargetViewGrid::GetTopLocationId()
{
    const std::vector<long> tops = GetTopLocationIds();
    return tops.empty() ? -1 : static_cast<int>(tops.front());
}

// Has three outcomes that callers must tell apart: a positive id, 0 when no working plan applies,
// and -1 when the read failed and the user has been told.
long CFincTargetViewGrid::FindWorkingPlanId()
{
    CCubeCell* pRecord = m_pAssortDoc ? m_pAssortDoc->FindAssortmentRecord() : nullptr;
    const long globalPlan = planheader::CellNumber(pRecord, planheader::kFinancialPlanField);
    if (!m_pDb || globalPlan <= 0)
        return 0;
    CDataDef def(m_pDb, planheader::TableNo(m_pDb, "TSYDATA.WORKINGPLAN"));
    CCellCursor cursor(m_pDb, static_cast<HL_TYPE>(7));
    cursor.SetSQLFields(&def, 0, 0, 0);
    const CDV plan = planheader::NumberValue(globalPlan);
    cursor.AddWhere(55701, &plan, 1, 0, 0, 0);
    cursor.SetSort(55713, 1);
    long found = 0;
    try {
        for (const auto& pRow : planheader::ReadRows(cursor, def)) {
            CDV level, flag, id;
            pRow->GetValue(55713, &level);
            pRow->GetValue(55708, &flag);
            long merchLevel = 0, fromLevel = 0;
            // The level column counts merchandise levels from 11, hence the 10 added to the plan's
            // own level: for a plan at level 3, rows below 13 are skipped, as are rows without a
            // level. The first row in sort order that passes this and the flag test wins.
            if (level.IsNull() || !level.GetNum(&merchLevel) || merchLevel < m_pAssortDoc->m_MerchLevel + 10)
                continue;
            if (flag.IsNull() || !flag.GetNum(&fromLevel) || fromLevel != 1)
                continue;
            pRow->GetValue(55700, &id);
            // GetNum may have left something in found when it fails, so it is set back to 0, which
            // means no working plan.
            if (id.IsNull() || !id.GetNum(&found))
                found = 0;
            break;
        }
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return -1;
    }
    return found;
}

// Puts the scope of the plan into the filter that GetPlane loads by. FALSE means only that the
// working plan could not be read. The call also raises the entity's location count by its number
// of periods, which LoadColumn uses afterwards to judge completeness.
BOOL CFincTargetViewGrid::BuildPlanFilter(DWORD entity, CFilterExp* pFilter)
{
    const BOOL bPlan = entity == kPlanEntity;
    const DWORD own = bPlan ? kPlanEntity : kHistoryEntity;
    // An application field that the entity does not have at level 1 adds no condition.
    auto add = [&](int app, const CString& text) {
        if (const WORD field = LevelOneField(app, own))
            pFilter->AddFieldExpression(field, HL_LOCATION1, text, "");
    };
    // A list as one IN condition: the cube's filter of every cell it holds weighs each
    // condition, and 300 categories OR-ed one by one cost more than the rest of the load.
    auto addList = [&](int app, const std::vector<long>& ids) {
        // Ids 4 and 9 become "IN (4, 9)". An empty list adds no condition at all, so it does not
        // restrict the load.
        CString list;
        for (long id : ids) {
            CString item;
            item.Format(list.IsEmpty() ? "%ld" : ", %ld", id);
            list += item;
        }
        if (!list.IsEmpty())
            add(app, "IN (" + list + ")");
    };
    CString text;
    const std::vector<long> periods = TargetIds(bPlan ? m_pAssortDoc->m_pPlanPeriods : m_pAssortDoc->m_pHistoryPeriods);
    // The count raised below is multiplied by the number of categories in LoadColumn: from a count
    // of 0, 6 periods and 20 categories make 120 expected rows.
    addList(960, periods);
    (bPlan ? m_nPlanLocationCount : m_nHistoryLocationCount) += static_cast<int>(periods.size());
    text.Format("=%ld", m_pAssortDoc->m_MerchLevel);
    add(933, text);
    std::vector<long> categories;
    for (POSITION pos = m_pCategories->GetHeadPosition(); pos;)
        categories.push_back(static_cast<const CIdText*>(m_pCategories->GetNext(pos))->GetId());
    addList(202, categories);
    add(360, "= 1");
    // Every level-1 location of the scope, not only the first one's.
    for (long top : GetTopLocationIds()) {
        text.Format("= %ld", top);
        add(999, text);
    }
    // Only plan rows belong to a working plan. An id of 0 leaves the condition out, while a failed
    // read refuses the filter, since without the condition rows of other working plans could be
    // mixed in.
    if (bPlan) {
        const long workingPlan = FindWorkingPlanId();
        if (workingPlan < 0)
            return FALSE;
        if (workingPlan > 0) {
            text.Format("= %ld", workingPlan);
            add(363, text);
        }
    }
    return TRUE;
}

void CFincTargetViewGrid::LoadPlan(BOOL buildPlane, HL_TYPE, BOOL ask) { LoadColumn(kPlanEntity, buildPlane, ask); }

void CFincTargetViewGrid::LoadHistory(BOOL buildPlane, HL_TYPE, BOOL ask) { LoadColumn(kHistoryEntity, buildPlane, ask); }

// Fills the plan or history column: the global cube delivers a plane, the cells in the plan's
// scope are picked from it and sorted by category, and each shown measure is summed per category
// into its row. Stored measures are written before calculated ones, which read their inputs back
// from the grid.
void CFincTargetViewGrid::LoadColumn(DWORD entity, BOOL buildPlane, BOOL ask)
{
    if (!m_pAssortDoc || !m_pDb)
        return;
    const BOOL bPlan = entity == kPlanEntity;
    const int column = bPlan ? kPlan : kHistory;
    CDataDef table(m_pDb, planheader::TableNo(m_pDb, bPlan ? "TSYDATA.MPLAN" : "TSYDATA.MFINC"));
    CRivletApp* pApp = TargetApp();
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    // Calculated measures are evaluated in this cell further down, so it is renewed before each
    // load of the column.
    CreateScratchCell(entity);
    if (!pGlobal)
        return;
    // The plane of the level-1 cube holds every plan and history row loaded in this process:
    // the rows of this plan's scope are the ones the filter names.
    std::vector<long> periods = TargetIds(bPlan ? m_pAssortDoc->m_pPlanPeriods : m_pAssortDoc->m_pHistoryPeriods);
    std::vector<long> tops = GetTopLocationIds();
    long workingPlan = 0;
    // Without buildPlane the plane already held in m_pPlane is walked again.
    if (buildPlane) {
        CFilterExp filter;
        if (!BuildPlanFilter(entity, &filter)) {
            AfxMessageBox("The plan's working plan could not be read; the financial plan is not shown.", MB_OK | MB_ICONSTOP);
            return;
        }
        CViewCfg cfg;
        cfg.SetPlaneType(PLANE_PLAN_HISTORY);
        cfg.AddField(LevelOneField(bPlan ? 959 : 958, entity));
        // The cube reads the fields it is asked for: the row's keys and the stored measures.
        for (int app : {202, 960, 933, 360, 999, 363})
            if (const WORD field = LevelOneField(app, entity))
                cfg.AddField(field);
        // Calculated measures are not requested, because they are computed below from grid rows,
        // nor are fields for which the table has no column.
        for (int i = 1; i < GetMeasureCount(); ++i)
            if (const CMapField* pField = MeasureField(i, entity); pField && !IsCalculated(pField) && table.HasField(pField->GetId()))
                cfg.AddField(pField->GetId());
        m_pPlane = pGlobal->GetPlane(&cfg, &filter, HL_LOCATION1, 0, 1);
    }
    if (bPlan)
        workingPlan = std::max(0L, buildPlane ? FindWorkingPlanId() : 0L);
    const WORD category = LevelOneField(202, entity);
    const WORD period = LevelOneField(960, entity);
    const WORD merchLevel = LevelOneField(933, entity);
    const WORD locLevel = LevelOneField(360, entity);
    const WORD top = LevelOneField(999, entity);
    const WORD plan = LevelOneField(363, entity);
    std::set<long> categories;
    for (POSITION pos = m_pCategories->GetHeadPosition(); pos;)
        categories.insert(static_cast<const CIdText*>(m_pCategories->GetNext(pos))->GetId());
    // A missing key reads as -1, so a cell without a location level fails the comparison with 1
    // below.
    auto number = [](const CCubeCell* pCell, WORD field) {
        bool isNull = true;
        const double value = CellNumber(pCell, field, isNull);
        return isNull ? -1.0 : value;
    };
    std::vector<std::pair<long, const CCubeCell*>> cells;
    for (POSITION pos = m_pPlane ? m_pPlane->GetHeadPosition() : nullptr; pos;) {
        const CCubeCell* pCell = m_pPlane->GetNext(pos);
        // The plane shows plan and history rows alike; the history takes no financial plan cell.
        if (!pCell->UseEntity(entity) || (!bPlan && dynamic_cast<const CFinPlanCell*>(pCell)))
            continue;
        const long id = static_cast<long>(number(pCell, category));
        // The scope conditions of the filter are repeated cell by cell, because the plane can hold
        // rows loaded for other plans.
        if (!categories.count(id) || number(pCell, merchLevel) != m_pAssortDoc->m_MerchLevel || number(pCell, locLevel) != 1)
            continue;
        if (std::find(periods.begin(), periods.end(), static_cast<long>(number(pCell, period))) == periods.end())
            continue;
        // With no level-1 location known, cells of every location pass.
        if (!tops.empty() && std::find(tops.begin(), tops.end(), static_cast<long>(number(pCell, top))) == tops.end())
            continue;
        if (workingPlan > 0 && static_cast<long>(number(pCell, plan)) != workingPlan)
            continue;
        cells.emplace_back(id, pCell);
    }
    // The summing loop closes a category as soon as the id changes, so the cells of one category
    // must be adjacent. The stable sort keeps the plane's order within a category.
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int locations = bPlan ? m_nPlanLocationCount : m_nHistoryLocationCount;
    // A complete load has one cell per category and period. Answering No leaves the column as it
    // was.
    if (ask && static_cast<int>(cells.size()) < m_nCategoryCount * locations) {
        const CString question = CString(bPlan ? "Plan information is incomplete." : "History information is incomplete.") +
                                 "\nDo you want to work with incomplete data";
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDNO)
            return;
    }
    if (cells.empty())
        return;
    // Unlocked so that the cells can be written. The returns of the method itself all lie above
    // this line, so the earlier state is always restored at the end.
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    ForEachShownField(entity, [&](int i, const CMapField* pField) {
        const WORD field = pField->GetId();
        // A stored field the table has no column for stays empty.
        if (!IsCalculated(pField) && !table.HasField(field))
            return;
        const int app = AppFieldOf(i);
        long previous = -1;
        double sum = 0;
        int count = 0;
        // Writes the finished category and returns its row. A calculated measure is evaluated from
        // this column's cells and stays empty when an input is missing. Category type 2 gives the
        // mean over the periods, so 10, 20 and 30 show 20; otherwise the sum, 60, is shown.
        auto close = [&](long id) {
            CDV value(static_cast<DV_TYPE>(pField->GetDataType()));
            if (IsCalculated(pField)) {
                CCubeCell* pScratch = ScratchCell(entity);
                value.SetNull();
                if (FillCalculationInputs(column, pField, id, pScratch, FALSE))
                    pScratch->GetValue(field, &value);
            } else if (pField->GetCatType() == 2) {
                value.SetNum(count ? sum / count : 0.0);
            } else {
                value.SetNum(sum);
            }
            const int row = FindCategoryRow(id, app);
            if (row > 0)
                SetCellValue(i, field, row, column, value);
            return row;
        };
        for (const auto& [id, pCell] : cells) {
            bool isNull = true;
            const double value = IsCalculated(pField) ? 0 : CellNumber(pCell, field, isNull);
            if (id != previous) {
                if (previous != -1)
                    close(previous);
                previous = id;
                sum = 0;
                count = 0;
            }
            // A null adds 0 but is still counted, so 10, null and 20 average to 10, not 15.
            sum += value;
            ++count;
        }
        // No further id follows to close the last category, so it is closed here. The rows below
        // it, up to the block's total, are then set to zero.
        const int row = close(previous);
        if (row > 0)
            ZeroRemainingRows(i, static_cast<WORD>(app), row, column);
    });
    LockReadOnly(wasReadOnly);
}

// Formats a value by its field, adds it to the measure's running summary and writes it. A plan
// value also goes into the goal, which equals the plan until an adjustment is applied. Null and
// non-numeric values leave the cell and the summary as they are.
void CFincTargetViewGrid::SetCellValue(int measure, WORD field, int row, int column, CDV value)
{
    const CMapField* pField = TargetMapField(field);
    if (!pField || row < 1)
        return;
    value.SetType(static_cast<DV_TYPE>(pField->GetDataType()));
    value.SetFormatType(static_cast<FMT_TYPE>(pField->GetFormatType()));
    CString text;
    if (IsNumericKind(pField->GetDataType()) && !value.IsNull()) {
        text = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
        text.Trim();
        if (measure > 0 && measure < static_cast<int>(m_Summary.size())) {
            auto& sums = m_Summary[measure];
            // Outside the plan column the second entry is 0, which the range test below drops, so
            // only plan values feed two summaries.
            for (int c : {column, column == kPlan ? static_cast<int>(kGoal) : 0})
                if (c >= 1 && c <= 6 && sums[c]) {
                    // The displayed text is summed, not the raw value, so totals agree with what
                    // the user sees: two amounts of 1.4 shown as 1 add up to 2.
                    sums[c]->AddVal(ParseAmount(text));
                    sums[c]->IncTotalItems();
                }
        }
    }
    if (column == kAdjustment) {
        if (!text.IsEmpty())
            SetValueRange(CGXRange(row, column), ParseAmount(text), gxOverride, 0, GX_INVALIDATE);
    } else if (!text.IsEmpty()) {
        WriteCell(row, column, text);
        if (column == kPlan)
            WriteCell(row, kGoal, text);
    }
}

// Runs down from the row after the given one until the block's total or a row without an item.
// Type and format come from the measure's history field for either column, and the zeros pass
// through SetCellValue, so they count as items in the summary.
int CFincTargetViewGrid::ZeroRemainingRows(int measure, WORD, int row, int column)
{
    const WORD history = EntityField(GetMeasure(measure), kHistoryEntity);
    int r = row + 1;
    for (; r <= static_cast<int>(GetRowCount()); ++r) {
        CTargetCellItem* pItem = RowItem(r);
        if (!pItem || pItem->GetKind() == CTargetCellItem::kTotal)
            break;
        CDV zero(DV_DOUBLE);
        zero.SetNum(0.0);
        SetCellValue(measure, history, r, column, zero);
    }
    return r + 2;
}

void CFincTargetViewGrid::SetAdjustmentControls()
{
    if (!m_pDb)
        return;
    CDataDef table(m_pDb, planheader::TableNo(m_pDb, "TSYDATA.SPX_CAT"));
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const ROWCOL rows = GetRowCount();
    for (WORD id : table.GetFieldIds()) {
        const CMapField* pField = TargetMapField(id);
        const int app = pField ? pField->GetAppId() : 0;
        if (!app)
            continue;
        // A block is a heading, one row per category and a total. With 10 categories and the total
        // in row 12, the heading is row 1 and the loop covers rows 1 to 12. A measure without a
        // total row falls below 1 and is skipped.
        const int heading = FindTotalRow(app) - m_nCategoryCount - 1;
        if (heading < 1)
            continue;
        for (ROWCOL r = static_cast<ROWCOL>(heading); r <= static_cast<ROWCOL>(heading + m_nCategoryCount + 1) && r <= rows; ++r) {
            CTargetCellItem* pItem = RowItem(r);
            if (!pItem)
                continue;
            // Heading and total rows are never typed into; a category row accepts input only when
            // its field is editable, with the length and decimals the field allows.
            if (pItem->GetKind() != CTargetCellItem::kCategory) {
                SetStyleRange(CGXRange(r, kAdjustment), CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE),
                              gxOverride, 0, GX_INVALIDATE);
            } else {
                CGXStyle style;
                if (pField->IsEditable()) {
                    CString length, decimals;
                    length.Format("%d", pField->GetLength());
                    decimals.Format("%d", pField->GetDecimals());
                    style.SetControl(GX_IDS_CTRL_NUMERICEDIT)
                        .SetHorizontalAlignment(DT_RIGHT)
                        .SetReadOnly(FALSE)
                        .SetUserAttribute(IDS_UA_NUMFORMAT,
                                          GetFormat(pField->GetDecimals(), static_cast<FMT_TYPE>(pField->GetFormatType())))
                        .SetUserAttribute(IDS_UA_FIELDLENGTH, length)
                        .SetUserAttribute(IDS_UA_DECIMALS, decimals);
                } else {
                    style.SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
                }
                SetStyleRange(CGXRange(r, kAdjustment), style, gxOverride, 0, GX_INVALIDATE);
            }
        }
    }
    LockReadOnly(wasReadOnly);
}

// Reads the plan's rows at its merchandise level, for both loading and saving. The cursor stays in
// m_pAdjustmentCursor after a success and is replaced by the next call.
BOOL CFincTargetViewGrid::ReadTargetRows(CDataDef& def, std::vector<std::unique_ptr<CData>>& rows)
{
    if (m_pAdjustmentCursor) {
        if (m_pAdjustmentCursor->IsOpen())
            m_pAdjustmentCursor->Close();
        delete m_pAdjustmentCursor;
    }
    m_pAdjustmentCursor = new CCellCursor(m_pDb, static_cast<HL_TYPE>(7));
    m_pAdjustmentCursor->SetSQLFields(&def, 0, 0, 0);
    const CDV plan = planheader::NumberValue(m_pAssortDoc->m_AssortmentId);
    const CDV level = planheader::NumberValue(m_pAssortDoc->m_MerchLevel);
    m_pAdjustmentCursor->AddWhere(LevelOneField(938, kTargetEntity), &plan, 1, 0, 0, 0);
    m_pAdjustmentCursor->AddWhere(LevelOneField(925, kTargetEntity), &level, 1, 0, 0, 0);
    m_pAdjustmentCursor->SetSort(LevelOneField(202, kTargetEntity), 1);
    try {
        rows = planheader::ReadRows(*m_pAdjustmentCursor, def);
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, *m_pAdjustmentCursor);
        delete m_pAdjustmentCursor;
        // Cleared after the delete because the next call closes and deletes whatever this member
        // points to.
        m_pAdjustmentCursor = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CFincTargetViewGrid::LoadAdjustments()
{
    if (!m_pAssortDoc || !m_pDb)
        return;
    // RecalculateGoal updates dependent measures through this cell, so it must exist before the
    // first row is applied.
    CreateScratchCell(kTargetEntity);
    CDataDef def(m_pDb, planheader::TableNo(m_pDb, "TSYDATA.SPX_CAT"));
    std::vector<std::unique_ptr<CData>> rows;
    if (!ReadTargetRows(def, rows))
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    for (const auto& pRow : rows) {
        CDV category;
        pRow->GetValue(LevelOneField(202, kTargetEntity), &category);
        long id = 0;
        if (category.IsNull() || !category.GetNum(&id))
            continue;
        for (int i = 1; i < GetMeasureCount(); ++i) {
            if (!IsAdjustable(i))
                continue;
            const int row = FindCategoryRow(id, AppFieldOf(i));
            if (row < 0)
                continue;
            const WORD target = EntityField(GetMeasure(i), kTargetEntity);
            CDV value;
            pRow->GetValue(target, &value);
            // The adjustment must be in the grid before the goal is recalculated, because
            // RecalculateGoal reads both the adjustment and the plan back from the cells. The plan
            // column therefore has to be loaded before the adjustments.
            SetCellValue(i, target, row, kAdjustment, value);
            RecalculateGoal(row);
        }
    }
    LockReadOnly(wasReadOnly);
}

// --- Computation ------------------------------------------------------------------------

CCubeCell* CFincTargetViewGrid::ScratchCell(DWORD entity) const
{
    // Any entity other than history and target gets the plan's cell, matching the choice in
    // CreateScratchCell. The result can be null.
    switch (entity) {
    case kHistoryEntity: return m_pHistoryCell;
    case kTargetEntity: return m_pTargetCell;
    default: return m_pPlanCell;
    }
}

// Replaces the entity's scratch cell with one holding a single row of default values, which
// receives the inputs of a calculation and yields its result. It is never saved. Without a cube or
// database both pointers stay null, and calculated measures then remain empty.
void CFincTargetViewGrid::CreateScratchCell(DWORD entity)
{
    if (entity != kHistoryEntity && entity != kTargetEntity)
        entity = kPlanEntity;
    CCubeCell*& pCell = entity == kHistoryEntity ? m_pHistoryCell : entity == kTargetEntity ? m_pTargetCell : m_pPlanCell;
    CDataDef*& pDef = entity == kHistoryEntity ? m_pHistoryDef : entity == kTargetEntity ? m_pTargetDef : m_pPlanDef;
    // The cell's row was made by the definition, so the cell and its data are released before the
    // definition.
    if (pCell) {
        pCell->DeleteData();
        delete pCell;
        pCell = nullptr;
    }
    delete pDef;
    pDef = nullptr;
    CRivletApp* pApp = TargetApp();
    CCubeDoc* pGlobal = pApp ? pApp->GetGlobalDocument() : nullptr;
    CCube* pCube = pGlobal ? pGlobal->GetCube(HL_LOCATION1) : nullptr;
    if (!pCube || !m_pDb)
        return;
    pCell = pCube->CreateNewCell(entity, PLANE_NONE);
    if (!pCell)
        return;
    pDef = new CDataDef(m_pDb, HL_LOCATION1, entity);
    CData* pRow = pDef->NewData();
    pRow->MarkAdded();
    pRow->AddDefaultValues();
    pCell->AddData(pRow);
    pCell->SetCellState(4);
    // This switch is set on the class, not on this one cell.
    CCubeCell::EnableRollups(FALSE);
}

// A negative formatType selects the field's own format. Without a field, format 0 and two decimals
// are used.
CString CFincTargetViewGrid::FormatNumber(double value, const CMapField* pField, int formatType) const
{
    CDV number(DV_DOUBLE);
    number.SetNum(value);
    const int format = formatType >= 0 ? formatType : (pField ? pField->GetFormatType() : 0);
    CString text = number.GetFormatedText(static_cast<FMT_TYPE>(format), pField ? pField->GetDecimals() : 2);
    text.Trim();
    return text;
}

// Goal is plan plus adjustment: 200 and -50 give 150, and the share is formed from 150 and 200.
// The summaries are not touched here; an edit moves them in Recalculate, and a load in
// SetCellValue and ComputePercentColumns.
void CFincTargetViewGrid::RecalculateGoal(int row)
{
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const double plan = ParseAmount(CellText(row, kPlan));
    const double goal = plan + ParseAmount(CellText(row, kAdjustment));
    const int measure = GetMeasureIndex(row);
    WriteCell(row, kGoal, FormatNumber(goal, MeasureField(measure, kTargetEntity) ? MeasureField(measure, kTargetEntity)
                                                                               : MeasureField(measure, kPlanEntity)));
    WriteCell(row, kGoalShare, ShareText(goal, plan));
    // The two kinds of row carry different ids: the total row holds the measure's application
    // field, the category row its category. Together they tell which dependent cells to refresh.
    const int total = GetBlockTotalRow(row);
    CTargetCellItem* pTotal = total > 0 ? RowItem(total) : nullptr;
    CTargetCellItem* pRow = RowItem(row);
    if (pTotal && pRow)
        UpdateDependentMeasures(static_cast<WORD>(pTotal->GetFieldId()), pRow->GetFieldId());
    LockReadOnly(wasReadOnly);
}

// Collects the target fields whose calculation names the given field directly, at most once per
// measure. The result is added to the array, so the caller passes an empty one.
BOOL CFincTargetViewGrid::FindDependentMeasures(WORD field, CDWordArray& result)
{
    for (int i = 1; i < GetMeasureCount(); ++i) {
        const CMapField* pTarget = MeasureField(i, kTargetEntity);
        if (!IsCalculated(pTarget))
            continue;
        const CMapCalculation* pCalculation = pTarget->GetCalculation();
        for (WORD id = pCalculation->GetFirstFieldId(); id; id = pCalculation->GetNextFieldId())
            if (id == field) {
                result.Add(pTarget->GetId());
                break;
            }
    }
    return result.GetSize() > 0;
}

void CFincTargetViewGrid::UpdateDependentMeasures(WORD appField, long category)
{
    CDWordArray dependents;
    if (!FindDependentMeasures(LevelOneField(appField, kTargetEntity), dependents) || !m_pTargetCell)
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    for (INT_PTR d = 0; d < dependents.GetSize(); ++d) {
        const CMapField* pField = TargetMapField(static_cast<WORD>(dependents[d]));
        const int row = FindCategoryRow(category, pField->GetAppId());
        if (row < 0)
            continue;
        // One target cell serves both columns in turn, because each pass overwrites all inputs
        // with those of its own column. A missing input leaves the value null, and the old text is
        // then replaced by an empty one.
        for (int column : {static_cast<int>(kAdjustment), static_cast<int>(kGoal)}) {
            CDV value;
            value.SetNull();
            if (FillCalculationInputs(column, pField, category, m_pTargetCell, FALSE))
                m_pTargetCell->GetValue(pField->GetId(), &value);
            CString text;
            if (!value.IsNull()) {
                text = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
                text.Trim();
            }
            WriteCell(row, column, text);
        }
        WriteCell(row, kGoalShare, ShareText(ParseAmount(CellText(row, kGoal)), ParseAmount(CellText(row, kPlan))));
    }
    LockReadOnly(wasReadOnly);
}

// Copies the inputs of a calculation from one grid column into the scratch cell, taking either a
// category's row or, with totals set, the total rows. The caller reads the result from the cell
// only when this returns TRUE.
BOOL CFincTargetViewGrid::FillCalculationInputs(int column, const CMapField* pField, long key, CCubeCell* pCell, BOOL totals)
{
    if (!IsCalculated(pField) || !pCell)
        return FALSE;
    const CMapCalculation* pCalculation = pField->GetCalculation();
    std::vector<WORD> components;
    for (WORD id = pCalculation->GetFirstFieldId(); id; id = pCalculation->GetNextFieldId())
        components.push_back(id);
    BOOL complete = TRUE;
    for (WORD id : components) {
        // The value -1 alone does not mean missing, since an adjustment of -1 is valid; the flag
        // set by GetComponentValue settles it.
        const double value = GetComponentValue(static_cast<WORD>(CFieldIdConv::MapField2AppField(id)), key, column, totals);
        CDV number(DV_DOUBLE);
        // A component without a row has no value: the calculation has none either.
        if (value == -1 && m_nLastComponentMissing) {
            number.SetNull();
            complete = FALSE;
        } else {
            number.SetNum(value);
        }
        pCell->SetValue(id, &number);
    }
    return complete;
}

// Returns a measure's amount in a column; with totals set, the key is ignored and the total row is
// used. When no row is found it returns -1 and raises m_nLastComponentMissing.
double CFincTargetViewGrid::GetComponentValue(WORD appField, long key, int column, BOOL totals)
{
    // Reset on each call, so an earlier miss cannot make a genuine -1 look missing.
    m_nLastComponentMissing = 0;
    const ROWCOL rows = GetRowCount();
    int found = -1;
    if (totals) {
        for (ROWCOL r = 1; r <= rows && found < 0; ++r)
            if (CTargetCellItem* pItem = RowItem(r); pItem && pItem->GetKind() == CTargetCellItem::kTotal && pItem->GetFieldId() == appField)
                found = static_cast<int>(r);
    } else {
        found = FindCategoryRow(key, appField);
    }
    if (found < 0) {
        m_nLastComponentMissing = 1;
        return -1;
    }
    // While the user is still typing in the requested cell, the control holds newer text than the
    // grid, so its text is used. Total rows are not edited and skip this.
    ROWCOL currentRow = 0, currentCol = 0;
    if (!totals && GetCurrentCell(currentRow, currentCol) && currentRow == static_cast<ROWCOL>(found) &&
        currentCol == static_cast<ROWCOL>(column))
        if (CGXControl* pControl = GetCurrentCellControl(); pControl && pControl->IsActive()) {
            CString text;
            pControl->GetCurrentText(text);
            return ParseAmount(text);
        }
    return ParseAmount(CellText(found, column));
}

// Visits stored fields in the first pass and calculated ones in the second, because calculations
// read cells that the first pass has filled. Hidden measures and those without a field for the
// entity are left out.
void CFincTargetViewGrid::ForEachShownField(DWORD entity, const std::function<void(int, const CMapField*)>& visit) const
{
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i < GetMeasureCount(); ++i) {
            if (!m_Measures[i]->GetFieldShow())
                continue;
            const CMapField* pField = MeasureField(i, entity);
            if (pField && IsCalculated(pField) == (pass == 1))
                visit(i, pField);
        }
    }
}

void CFincTargetViewGrid::ComputeColumnTotals(int column)
{
    if (!m_bShowTotals)
        return;
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const DWORD entity = ColumnEntity(column);
    ForEachShownField(entity, [&](int i, const CMapField* pField) {
        const int row = FindTotalRow(pField->GetAppId());
        if (row < 0)
            return;
        CString text;
        if (IsCalculated(pField)) {
            CCubeCell* pScratch = ScratchCell(entity);
            CDV value;
            value.SetNull();
            // A calculated total is computed from the totals of its inputs and not by adding up
            // the rows: a ratio with totals 50 and 200 comes from those two figures. This relies
            // on the stored totals having been written in the first pass.
            if (FillCalculationInputs(column, pField, pField->GetAppId(), pScratch, TRUE))
                pScratch->GetValue(pField->GetId(), &value);
            if (!value.IsNull())
                text = value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals());
        } else if (i < static_cast<int>(m_Summary.size()) && m_Summary[i][column]) {
            // Summary type 2 shows the average in place of the sum. For the goal column the
            // history field decides which one applies.
            const CMapField* pSummaryField = column == kGoal ? MeasureField(i, kHistoryEntity) : pField;
            text = pSummaryField && pSummaryField->GetSummaryType() == 2 ? m_Summary[i][column]->GetAverageStringVal()
                                                                        : m_Summary[i][column]->GetTotalStringVal();
        }
        text.Trim();
        if (!text.IsEmpty()) {
            // In the adjustment column, formats 9 to 14 give way to format 0; -1 keeps the field's
            // own format.
            const int format = column == kAdjustment && pField->GetFormatType() >= 9 && pField->GetFormatType() <= 14 ? 0 : -1;
            text = FormatNumber(ParseAmount(text), pField, format);
        }
        SetStyleRange(CGXRange(row, column), CGXStyle().SetValue(text).SetReadOnly(TRUE).SetFont(CGXFont(m_logFont)),
                      gxOverride, 0, GX_INVALIDATE);
        // The share reads the plan's total from the same row, so the plan column must be totalled
        // before the goal column.
        if (column == kGoal)
            WriteCell(row, kGoalShare, ShareText(ParseAmount(CellText(row, kGoal)), ParseAmount(CellText(row, kPlan))));
    });
    LockReadOnly(wasReadOnly);
}

// Walks upwards because a block's total stands below its categories: the total is met first and
// serves as the base for the rows above it. With a total of 400, a category of 100 is set against
// 400. The history and plan totals must already be in the grid.
void CFincTargetViewGrid::ComputePercentColumns()
{
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    double historyTotal = 0, planTotal = 0;
    for (ROWCOL r = GetRowCount(); r >= 2; --r) {
        CTargetCellItem* pItem = RowItem(r);
        if (!pItem || pItem->GetKind() == CTargetCellItem::kHeading)
            continue;
        if (pItem->GetKind() == CTargetCellItem::kTotal) {
            historyTotal = ParseAmount(CellText(r, kHistory));
            planTotal = ParseAmount(CellText(r, kPlan));
        }
        WriteCell(r, kHistoryShare, ShareText(ParseAmount(CellText(r, kHistory)), historyTotal));
        WriteCell(r, kPlanShare, ShareText(ParseAmount(CellText(r, kPlan)), planTotal));
        if (pItem->GetKind() == CTargetCellItem::kCategory) {
            const int measure = GetMeasureIndex(r);
            // The goal's summary so far holds only the plan amounts added by SetCellValue; the
            // adjustments complete it. This must happen before the goal is totalled, and a second
            // run on the same summaries would count the adjustments twice.
            if (measure < static_cast<int>(m_Summary.size()) && m_Summary[measure][kGoal])
                m_Summary[measure][kGoal]->AddVal(ParseAmount(CellText(r, kAdjustment)));
        }
    }
    LockReadOnly(wasReadOnly);
}

// --- Editing ------------------------------------------------------------------------------

void CFincTargetViewGrid::OnModifyCell(ROWCOL nRow, ROWCOL nCol)
{
    // Only the adjustment column is saved, so only edits there mark the view and the document as
    // changed.
    if (nCol != kAdjustment) {
        CGXGridView::OnModifyCell(nRow, nCol);
        return;
    }
    m_bDirty = 1;
    CTsyViewGrid::OnModifyCell(nRow, nCol);
    if (m_pAssortDoc)
        m_pAssortDoc->SetDocModifiedFlag(TRUE);
}

// Applies a new adjustment to everything that depends on it: goal, share, dependent measures,
// summaries and totals. The former goal and adjustment are parameters because the cells may
// already hold new values, as they do after a paste.
void CFincTargetViewGrid::Recalculate(int row, double plan, double oldGoal, double oldAdjustment, const CString& typed)
{
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    double adjustment = ParseAmount(typed);
    if (adjustment == 0)
        SetValueRange(CGXRange(row, kAdjustment), "0", gxOverride, 0, GX_INVALIDATE);
    const int measure = GetMeasureIndex(row);
    const CMapField* pField = MeasureField(measure, kTargetEntity) ? MeasureField(measure, kTargetEntity)
                                                                   : MeasureField(measure, kPlanEntity);
    const double goal = plan + adjustment;
    WriteCell(row, kGoal, FormatNumber(goal, pField));
    WriteCell(row, kGoalShare, ShareText(goal, plan));
    const int total = GetBlockTotalRow(row);
    CTargetCellItem* pTotal = total > 0 ? RowItem(total) : nullptr;
    CTargetCellItem* pRow = RowItem(row);
    // Without a total row, the application field is taken from the measure itself.
    const int app = pTotal ? static_cast<int>(pTotal->GetFieldId()) : AppFieldOf(measure);
    if (pRow)
        UpdateDependentMeasures(static_cast<WORD>(app), pRow->GetFieldId());
    if (measure < static_cast<int>(m_Summary.size())) {
        // The summaries move by the difference only, so no other row has to be read. With plan 200
        // and the adjustment going from 10 to 25, the goal goes from 210 to 225 and both summaries
        // gain 15.
        if (m_Summary[measure][kGoal])
            m_Summary[measure][kGoal]->AddVal(goal - oldGoal);
        if (m_Summary[measure][kAdjustment])
            m_Summary[measure][kAdjustment]->AddVal(adjustment - oldAdjustment);
    }
    NotifyGoalChange(row, kAdjustment, app, goal, oldGoal);
    // The totals are rebuilt from the summaries, so this comes after both have been moved.
    ComputeColumnTotals(kAdjustment);
    ComputeColumnTotals(kGoal);
    LockReadOnly(wasReadOnly);
}

// The base class may reject the input first, and then nothing is recalculated. For an adjustment
// the new text comes from the edit control, while the grid cells supply the plan and the former
// goal and adjustment.
BOOL CFincTargetViewGrid::OnValidateCell(ROWCOL nRow, ROWCOL nCol)
{
    if (!CGXGridView::OnValidateCell(nRow, nCol))
        return FALSE;
    if (nCol != kAdjustment)
        return TRUE;
    CTargetCellItem* pItem = RowItem(nRow);
    if (!pItem || pItem->GetKind() != CTargetCellItem::kCategory)
        return TRUE;
    CString typed;
    CGXControl* pControl = GetCurrentCellControl();
    if (pControl)
        pControl->GetCurrentText(typed);
    // Nothing or 0 typed is stored as "0".
    if (pControl && ParseAmount(typed) == 0)
        pControl->SetCurrentText("0");
    Recalculate(static_cast<int>(nRow), ParseAmount(CellText(nRow, kPlan)), ParseAmount(CellText(nRow, kGoal)),
                ParseAmount(CellText(nRow, kAdjustment)), typed);
    return TRUE;
}

BOOL CFincTargetViewGrid::PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range)
{
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || col != kAdjustment || !RowItem(row) || RowItem(row)->GetKind() != CTargetCellItem::kCategory)
        return CGXGridView::PasteTextFromBuffer(psz, size, range);
    // Read before the base class pastes, because the paste overwrites the adjustment and the
    // differences for the summaries could no longer be formed. A paste outside a category's
    // adjustment cell goes straight to the base class.
    const double plan = ParseAmount(CellText(row, kPlan));
    const double oldGoal = ParseAmount(CellText(row, kGoal));
    const double oldAdjustment = ParseAmount(CellText(row, kAdjustment));
    const BOOL pasted = CGXGridView::PasteTextFromBuffer(psz, size, range);
    Recalculate(static_cast<int>(row), plan, oldGoal, oldAdjustment, CellText(row, kAdjustment));
    // OnGoalRequest reports only rows whose adjustment item is dirty, so a pasted value has to be
    // marked like a typed one.
    if (CTargetCellItem* pItem = RowItem(row, kAdjustment))
        pItem->SetDirty(1);
    m_bDirty = 1;
    if (m_pAssortDoc)
        m_pAssortDoc->SetDocModifiedFlag(TRUE);
    return pasted;
}

void CFincTargetViewGrid::NotifyGoalChange(int row, int, int appField, double newGoal, double oldGoal)
{
    CClusterSplitterFrame* pFrame = PlanFrame();
    CWnd* pDialog = pFrame ? pFrame->GetPopUpDlg() : nullptr;
    CTargetCellItem* pItem = RowItem(row);
    // Tested before the allocation below, so no data object is created when there is no dialog to
    // receive it.
    if (!pDialog || !pItem)
        return;
    // The message is posted and handled later, so its data lives on the heap. Nothing here frees
    // it; it passes to the dialog with the message. The first parameter is 1 for a single change
    // and -1 in the answers of OnGoalRequest.
    pDialog->PostMessage(WM_PLANGOAL_REFRESH, 1,
                         reinterpret_cast<LPARAM>(new CGoalRefreshData(appField, pItem->GetFieldId(), newGoal, oldGoal, 0)));
}

// Sends an open dialog the current goal of each category whose adjustment was edited, one message
// per row, with 0 as the former goal.
LRESULT CFincTargetViewGrid::OnGoalRequest(WPARAM, LPARAM)
{
    CClusterSplitterFrame* pFrame = PlanFrame();
    CWnd* pDialog = pFrame ? pFrame->GetPopUpDlg() : nullptr;
    if (!pDialog)
        return 0;
    long measure = 0;
    const ROWCOL rows = GetRowCount();
    for (ROWCOL r = 1; r <= rows; ++r) {
        CTargetCellItem* pItem = RowItem(r);
        if (!pItem)
            continue;
        if (pItem->GetKind() == CTargetCellItem::kHeading) {
            // Category rows carry only their category, so the measure is remembered from the
            // heading above them; the walk must therefore run from top to bottom.
            measure = pItem->GetFieldId();
        } else if (pItem->GetKind() == CTargetCellItem::kCategory) {
            CTargetCellItem* pAdjustment = RowItem(r, kAdjustment);
            if (pAdjustment && pAdjustment->GetDirty())
                pDialog->PostMessage(WM_PLANGOAL_REFRESH, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(new CGoalRefreshData(
                                         static_cast<int>(measure), pItem->GetFieldId(), ParseAmount(CellText(r, kGoal)), 0, 0)));
        }
    }
    return 0;
}

// --- Saving -------------------------------------------------------------------------------

BOOL CFincTargetViewGrid::SaveAdjustments()
{
    // Nothing edited counts as success, so the caller's save goes on.
    if (!m_bDirty || !m_pAssortDoc || !m_pDb)
        return TRUE;
    // A pending edit of the current cell is stored first.
    TransferCurrentCell(TRUE);
    const int tableNo = planheader::TableNo(m_pDb, "TSYDATA.SPX_CAT");
    CDataDef def(m_pDb, tableNo);
    std::vector<std::unique_ptr<CData>> rows;
    // The rows are read afresh, so the comparison below is made against what the table holds now
    // and not against what was loaded into the grid.
    if (!ReadTargetRows(def, rows))
        return FALSE;
    const CDV plan = planheader::NumberValue(m_pAssortDoc->m_AssortmentId);
    const CDV level = planheader::NumberValue(m_pAssortDoc->m_MerchLevel);
    const WORD planField = LevelOneField(938, kTargetEntity);
    const WORD levelField = LevelOneField(925, kTargetEntity);
    const WORD categoryField = LevelOneField(202, kTargetEntity);
    // Each category's row takes the grid's adjustments; a category without a row gets one,
    // written in the same transaction.
    std::vector<std::unique_ptr<CData>> added;
    std::vector<CData*> toWrite;
    std::set<long> stored;
    // Takes the grid's adjustments of one category into a row and tells whether anything differed.
    // A null counts as different even from 0, so a column without a value is stored as 0 after the
    // first save. Measures without a grid row keep their stored value.
    auto fill = [&](CData& row, long category) {
        BOOL changed = FALSE;
        for (int i = 1; i < GetMeasureCount(); ++i) {
            if (!IsAdjustable(i))
                continue;
            const int r = FindCategoryRow(category, AppFieldOf(i));
            if (r < 0)
                continue;
            const WORD target = EntityField(GetMeasure(i), kTargetEntity);
            CDV old;
            row.GetValue(target, &old);
            double before = 0;
            const bool hadValue = !old.IsNull() && old.GetNum(&before);
            CDV value(DV_DOUBLE);
            value.SetNum(ParseAmount(CellText(r, kAdjustment)));
            double after = 0;
            value.GetNum(&after);
            if (!hadValue || before != after) {
                row.SetValue(target, &value, nullptr, 0);
                changed = TRUE;
            }
        }
        return changed;
    };
    for (const auto& pRow : rows) {
        CDV category;
        pRow->GetValue(categoryField, &category);
        long id = 0;
        if (category.IsNull() || !category.GetNum(&id))
            continue;
        // Noted even when the row turns out unchanged; otherwise the loop below would add a second
        // row for the same category.
        stored.insert(id);
        if (fill(*pRow, id)) {
            pRow->MarkModified();
            toWrite.push_back(pRow.get());
        }
    }
    for (POSITION pos = m_pCategories->GetHeadPosition(); pos;) {
        const long id = static_cast<const CIdText*>(m_pCategories->GetNext(pos))->GetId();
        if (stored.count(id))
            continue;
        auto pRow = std::unique_ptr<CData>(def.NewData());
        pRow->AddDefaultValues();
        const CDV category = planheader::NumberValue(id);
        pRow->SetValue(planField, &plan, nullptr, 0);
        pRow->SetValue(levelField, &level, nullptr, 0);
        pRow->SetValue(categoryField, &category, nullptr, 0);
        // The result is not needed, because a missing category gets its row even when all its
        // adjustments are 0.
        fill(*pRow, id);
        pRow->MarkAdded();
        // toWrite only borrows its pointers. The rows belong to the vectors rows and added, which
        // must live until WriteRows is done; moving the unique_ptr afterwards does not move the
        // row itself.
        toWrite.push_back(pRow.get());
        added.push_back(std::move(pRow));
    }
    // The edits led back to the stored values and no category lacks a row, so the view counts as
    // saved without a write.
    if (toWrite.empty()) {
        m_bDirty = 0;
        return TRUE;
    }
    // After a failed write m_bDirty stays set, so the next save tries again instead of returning
    // at the top.
    const BOOL saved = planheader::WriteRows(m_pDb, tableNo, LevelOneField(943, kTargetEntity), added, toWrite, "Error while saving");
    if (saved)
        m_bDirty = 0;
    return saved;
}
