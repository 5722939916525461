// The grouped load and the subtotal lines' values, shared by the grids with subtotal lines.
#include "GridSubTotals.h"

#include "GridSummaryData.h"

#include "MapField.h"
#include "ModelServices.h"
#include "SortDef.h"

#include "GridCfg.h"

#include "DV.h"

#include "GXGridCore.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Null without model services, which makes the callers skip the field.
const CMapField* SubTotalMapField(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetMapField(fieldId) : nullptr;
}

}  // namespace

// Slots are numbered like the configuration's fields; slot 0 and fields without a map field stay
// null. A negative field count is raised to 0, as it would otherwise turn into a huge size.
CGridSummaryArray NewGridSummaryArray(const CGridCfg& cfg)
{
    CGridSummaryArray sums(static_cast<size_t>(std::max(0, cfg.GetFieldCount())));
    for (int i = 1; i < cfg.GetFieldCount(); ++i) {
        const CFieldDef* pDef = cfg.GetFieldDef(i);
        if (const CMapField* pField = SubTotalMapField(pDef->GetFieldId()))
            sums[static_cast<size_t>(i)] = std::make_unique<CGridSummaryData>(
                pDef->GetFieldId(), pDef->GetFieldDataType(), static_cast<FMT_TYPE>(pField->GetFormatType()),
                pField->GetDecimals(), 0.0);
    }
    return sums;
}

void AddGridSummaryRecord(CGridSummaryArray& sums, const CGridValueReader& valueOf, const std::vector<int>* pFields)
{
    auto add = [&](size_t slot) {
        CGridSummaryData* pSum = slot < sums.size() ? sums[slot].get() : nullptr;
        if (!pSum || pSum->GetFieldId() == 0 || !CDV::IsNumericType(pSum->GetType()))
            return;
        const CMapField* pField = SubTotalMapField(pSum->GetFieldId());
        if (!pField)
            return;
        CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
        if (!valueOf(pSum->GetFieldId(), value) || value.IsNull())
            return;
        double number = 0.0;
        // A field with a format is summed from its formatted text at the field's decimals, so the
        // sum follows the numbers in their formatted form.
        if (pSum->GetFormatType() != 0)
            number = std::atof(value.GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals()));
        else if (!value.GetNum(&number))
            return;
        pSum->AddVal(number);
        // Reached only when a number was added, so null or unreadable values do not raise the item
        // count.
        pSum->IncTotalItems();
    };
    // A null list means all slots, while an empty list adds nothing.
    if (pFields) {
        for (int field : *pFields)
            if (field > 0)
                add(static_cast<size_t>(field));
        return;
    }
    for (size_t slot = 1; slot < sums.size(); ++slot)
        add(slot);
}

// Only the first sort key groups. Fields start at 1, so 0 can stand for no grouping.
int GetGridGroupField(const CGridCfg& cfg)
{
    const CObArray& sorts = cfg.GetSortDefs();
    if (sorts.GetSize() == 0)
        return 0;
    const WORD fieldId = static_cast<const CSortDef*>(sorts.GetAt(0))->m_wFieldId;
    for (int i = 1; i < cfg.GetFieldCount(); ++i)
        if (cfg.GetFieldDef(i)->GetFieldId() == fieldId)
            return i;
    return 0;
}

CGridSubTotals::CGridSubTotals() = default;
CGridSubTotals::~CGridSubTotals() = default;

void CGridSubTotals::Clear() { m_lines.clear(); }

int CGridSubTotals::RecordIndex(ROWCOL line) const
{
    if (line == 0 || IsSubTotalLine(line))
        return -1;
    ROWCOL above = 0;
    for (const auto& entry : m_lines) {
        if (entry.first >= line)
            break;
        ++above;
    }
    return static_cast<int>(line - above) - 1;
}

ROWCOL CGridSubTotals::SubTotalLineOf(ROWCOL record) const
{
    if (m_lines.empty())
        return record;
    ROWCOL last = record;
    for (const auto& [line, entry] : m_lines) {
        last = line;
        if (entry.groupStart <= record && record <= line)
            return line;
    }
    return last;
}

void CGridSubTotals::Add(ROWCOL line, ROWCOL groupStart, CGridSummaryArray sums)
{
    Line& entry = m_lines[line];
    entry.sums = std::move(sums);
    entry.groupStart = groupStart;
}

CGridSubTotals::Line* CGridSubTotals::Find(ROWCOL line)
{
    auto it = m_lines.find(line);
    return it != m_lines.end() ? &it->second : nullptr;
}

// Makes one pass and compares each key only with the one before, so the records must come sorted
// by it; a key that returns later opens a new group. Keys A, A, B, with each subtotal right below
// its group, give records on 1 and 2, a subtotal on 3, a record on 4 and a subtotal on 5, which is
// returned.
ROWCOL CGridSubTotals::Load(const CLoad& load)
{
    m_lines.clear();
    const CCubeCell* pCell = load.next();
    if (!pCell)
        return 0;
    CDV key;
    load.keyOf(*pCell, key);
    CGridSummaryArray sums = load.newSums();
    ROWCOL line = 1;
    ROWCOL groupStart = 1;
    for (; pCell; pCell = load.next()) {
        CDV value;
        load.keyOf(*pCell, value);
        if (value != key) {
            // Runs while key and sums still belong to the finished group. The sums are then moved
            // away and must be made anew before the next record is added.
            const ROWCOL subTotal = load.addSubTotal(sums, key, groupStart);
            Add(subTotal, groupStart, std::move(sums));
            // Continues after the line the callback reports, so the callback decides where the
            // subtotal stands.
            line = subTotal + 1;
            groupStart = line;
            key = value;
            sums = load.newSums();
        }
        load.loadRecord(line, *pCell);
        load.addValues(sums, *pCell);
        ++line;
    }
    // No change of key follows the last group, so it is closed here.
    const ROWCOL subTotal = load.addSubTotal(sums, key, groupStart);
    Add(subTotal, groupStart, std::move(sums));
    return subTotal;
}

void ShowGridSummaryOnly(CGXGridCore& grid, BOOL bRecordsInRows, BOOL bHide,
                         const std::function<BOOL(ROWCOL)>& isSummaryLine)
{
    const BOOL locked = grid.LockUpdate(TRUE);
    const ROWCOL lines = bRecordsInRows ? grid.GetRowCount() : grid.GetColCount();
    for (ROWCOL line = 1; line < lines; ++line) {
        if (isSummaryLine(line))
            continue;
        if (bRecordsInRows)
            grid.HideRows(line, line, bHide);
        else
            grid.HideCols(line, line, bHide);
    }
    // Puts back the earlier lock state, so a caller that had already locked the grid keeps its
    // lock.
    grid.LockUpdate(locked);
    grid.Redraw();
}
