/*
 * Numbers fact cells level by level from the given tops and lays out their children and field
 * values in flat arrays. Cover draws a new id and writes it with the number into each cell's
 * engine mark, so NumberOf needs no lookup table. ColumnOf then fills a field's arrays on first
 * request, one element per numbered cell. After a model or link change, Cover has to run again
 * before numbers or columns are used.
 */
#include "finplan/PlanColumns.h"

#include "CubeCell.h"
#include "FactCell.h"

#include "DV.h"
#include "FieldIdConv.h"

#include <atomic>

namespace {

// The first id is 1, which leaves 0 free to mean "no numbering"; the atomic counter keeps ids
// distinct across threads.
unsigned long long NextColumnsId()
{
    static std::atomic<unsigned long long> numberings{0};
    return ++numberings;
}

}  // namespace

bool CPlanColumns::IsCurrent() const
{
    return m_nId != 0 && m_nModelCount == CCubeCell::ModelChangeCount() &&
           m_nLinkCount == CFactCell::LinkChangeCount();
}

void CPlanColumns::Clear()
{
    // Dropping the id is enough to outdate the marks, so no cell pointer, perhaps stale by now,
    // has to be followed.
    m_nId = 0;
    m_cells.clear();
    m_joins.clear();
    m_parents.clear();
    for (int d = 0; d < 3; ++d) {
        m_first[d].clear();
        m_children[d].clear();
    }
    m_columns.clear();
}

int CPlanColumns::NumberOf(const CFactCell* pCell) const
{
    if (!pCell || m_nId == 0)
        return -1;
    const CFactCell::EngineMark& mark = pCell->GetEngineMark();
    return mark.numbering == m_nId ? mark.number : -1;
}

// A cell reached through several dimensions or tops is numbered once. Appending it to m_cells also
// queues it for the loop in Cover.
void CPlanColumns::Number(CFactCell* pCell)
{
    CFactCell::EngineMark& mark = pCell->GetEngineMark();
    if (mark.numbering == m_nId)
        return;
    mark.numbering = m_nId;
    mark.number = static_cast<int>(m_cells.size());
    m_cells.push_back(pCell);
}

bool CPlanColumns::Cover(const std::vector<CFactCell*>& tops)
{
    if (IsCurrent()) {
        bool all = true;
        for (const CFactCell* pTop : tops)
            all = all && (!pTop || NumberOf(pTop) >= 0);
        if (all)
            return !m_cells.empty();
    }
    Clear();
    m_nId = NextColumnsId();
    m_nModelCount = CCubeCell::ModelChangeCount();
    m_nLinkCount = CFactCell::LinkChangeCount();
    for (CFactCell* pTop : tops)
        if (pTop)
            Number(pTop);
    // Each cell's children are numbered as it is reached, so that the child runs are made in
    // the order of the cells.
    for (size_t n = 0; n < m_cells.size(); ++n) {
        // Number can append to m_cells during this pass, so the pointer is copied out; a reference
        // into the vector could be left dangling.
        CFactCell* pCell = m_cells[n];
        bool parent = false;
        for (int d = 0; d < 3; ++d) {
            const auto dimension = static_cast<Dimension>(d);
            // If cell 0 has children 1 and 2 and cell 1 has none, the starts are 0, 2, 2.
            m_first[d].push_back(static_cast<int>(m_children[d].size()));
            POSITION pos = nullptr;
            for (CFactCell* pChild = pCell->GetDimenFirstChild(dimension, pos); pChild;
                 pChild = pCell->GetDimenNextChild(dimension, pos)) {
                Number(pChild);
                m_children[d].push_back(pChild->GetEngineMark().number);
                parent = true;
            }
        }
        m_joins.push_back(pCell->IsLocationJoinCell() ? 1 : 0);
        m_parents.push_back(parent ? 1 : 0);
    }
    // The closing entry gives the last cell an end to its run, as ChildCount reads element n + 1.
    for (int d = 0; d < 3; ++d)
        m_first[d].push_back(static_cast<int>(m_children[d].size()));
    return !m_cells.empty();
}

const CPlanColumns::Column& CPlanColumns::ColumnOf(WORD field)
{
    const auto found = m_columns.find(field);
    if (found != m_columns.end())
        return found->second;
    // References to unordered_map elements survive rehashing, so a column handed out earlier stays
    // valid until Clear.
    Column& column = m_columns[field];
    const size_t count = m_cells.size();
    column.held.assign(count, 0);
    column.formats.assign(count, 0);
    column.numbers.assign(count, 0);
    column.keys.assign(count, field);
    // The cells of one level have the same map id for the field: it is worked out once a level.
    bool levelKnown = false;
    HL_TYPE lastLevel = HL_NONE;
    WORD lastKey = field;
    for (size_t n = 0; n < count; ++n) {
        const CFactCell* pCell = m_cells[n];
        const CDV* pOwn = pCell->OwnValue(field);
        double number = 0;
        if (!pOwn || pOwn->GetType() != DV_DOUBLE || pOwn->IsNull() || !pOwn->GetNum(&number))
            continue;
        const HL_TYPE level = pCell->GetHierarchyLevel();
        if (!levelKnown || level != lastLevel) {
            levelKnown = true;
            lastLevel = level;
            lastKey = CFieldIdConv::AppField2MapField(field, level, 0);
        }
        column.held[n] = 1;
        column.formats[n] = static_cast<std::uint8_t>(pOwn->GetFormatType());
        column.numbers[n] = number;
        column.keys[n] = lastKey;
    }
    return column;
}
