// The Set Percentage dialog's edit rules and the write-back of its rows as change requests.
#include "layoutdlgs/SetPercent.h"
#include "layoutdlgs/PercentCells.h"

#include "Layout.h"

#include "TessGridWnd.h"

#include "CommandHistory.h"
#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DataValues.h"
#include "Request.h"

#include "AppOptions.h"
#include "Preference.h"

#include "FieldIdConv.h"

#include "EntityBits.h"

#include "GXRange.h"

#include <cmath>
#include <cstdlib>

namespace {

const char* const kTooMuch = "Percentage cannot execeed 100";
const char* const kNoPresentation = "Cannot set percentage when presentation mode is not set.";
const char* const kToManual = "Do you want to change from Auto to Manual mode";
const char* const kModeRefused = "The share mode could not be changed.";

// A refused write of a row, with the product's name.
void ReportRefused(const CString& name)
{
    AfxMessageBox("The changes of " + name + " could not be written.", MB_OK);
}

// The type is fixed before SetNum stores the number; WriteRow uses this for field 922, the share
// in percent.
CDV Single(float number)
{
    CDV value(DV_FLOAT);
    value.SetNum(number);
    return value;
}

// Takes the value by copy, so that callers can pass a temporary such as NumberValue(2) and
// SetNewValue still gets the address of a real object.
void SetNew(CRequest& request, int item, WORD field, CDV value) { request.SetNewValue(item, field, &value); }

// The facings of a direction with q units on its axis and one on the others, in the order
// wide, wide maximum, deep, deep maximum, high, high maximum; nothing for another direction.
void SetFacings(CRequest& request, int item, long direction, long q)
{
    if (direction < 0 || direction > 2)
        return;
    // One axis takes the whole quantity and the other two take 1. With direction 1 and q 4, fields
    // 404 and 421 get 4, while 403, 425, 402 and 419 get 1.
    const long wide = direction == 0 ? q : 1;
    const long deep = direction == 2 ? q : 1;
    const long high = direction == 1 ? q : 1;
    const std::pair<int, long> facings[] = {{403, wide}, {425, wide}, {402, deep}, {419, deep}, {404, high}, {421, high}};
    for (const auto& [field, count] : facings)
        SetNew(request, item, static_cast<WORD>(field), NumberValue(count));
}

// The data layer's physical option off while rows are written, and back as it was after.
class CPhysicalOff {
public:
    // The old setting is read in the initialiser list, which runs before the body switches the
    // option off. Copying is barred because a second object would restore the setting a second
    // time.
    CPhysicalOff() : m_bWasOn(CAppOptions::PhysicalOn()) { CAppOptions::SetPhysical(0); }
    ~CPhysicalOff() { CAppOptions::SetPhysical(m_bWasOn); }
    CPhysicalOff(const CPhysicalOff&) = delete;
    CPhysicalOff& operator=(const CPhysicalOff&) = delete;

private:
    BOOL m_bWasOn;
};

}  // namespace

// Checks an edited cell of the detail view, where wParam is the row and lParam the column. A
// percentage must fit into what its container has left plus what this row already held; otherwise
// the loaded value goes back into the cell. Accepted edits update the container's remainder, the
// row's state and its quantity.
LRESULT SetPercent::OnValidate(WPARAM wParam, LPARAM lParam)
{
    const auto row = static_cast<ROWCOL>(wParam);
    const auto col = static_cast<ROWCOL>(lParam);
    RowData* pRow = GetRow(row);
    if (!pRow || !pRow->pContainer || m_nView != 1)
        return 0;
    TreeData& tree = *pRow->pContainer;
    if (col == kColPercent) {
        const float percent = Percent(row);
        // A container in Auto mode must become Manual before a single share may differ. The change
        // is written to the document first, and the tree and grid follow once that has succeeded.
        if (tree.shareMode == "A") {
            if (AfxMessageBox(kToManual, MB_YESNO) == IDYES) {
                const CCubeCell* pContainer = LoadCell(static_cast<int>(tree.level), tree.id);
                if (!WriteShareMode(pContainer, "M")) {
                    AfxMessageBox(kModeRefused, MB_OK);
                    SetPercentText(row, pRow->loadedPercent);
                    return 0;
                }
                tree.shareMode = "M";
                if (percent > tree.remaining + pRow->loadedPercent) {
                    AfxMessageBox(kTooMuch, MB_OK);
                    SetPercentText(row, pRow->loadedPercent);
                    return 0;
                }
                m_pGrid->SetValueRange(CGXRange(row, kColMode), "M");
                SetMode(pContainer, static_cast<int>(tree.level));
            } else {
                // With the old percentage back in the cell, the common part below finds no
                // difference and leaves the remainder as it was.
                SetPercentText(row, pRow->loadedPercent);
            }
        } else if (percent > tree.remaining + pRow->loadedPercent) {
            // The row's own share counts as free again. With 20 remaining and 30 loaded, up to 50
            // is accepted.
            AfxMessageBox(kTooMuch, MB_OK);
            SetPercentText(row, pRow->loadedPercent);
            return 0;
        }
    }
    if (col == kColPresentation || col == kColPercent) {
        if (pRow->choiceList == "NONE\n") {
            AfxMessageBox(kNoPresentation, MB_OK);
            SetPercentText(row, pRow->loadedPercent);
            return 0;
        }
        // The cell is read a second time because the branch above may have put the old text back.
        const float percent = Percent(row);
        // Just the difference is booked. With 20 remaining, 30 loaded and 45 typed, the remainder
        // becomes 5, and 45 is the base for the next edit.
        tree.remaining -= percent - pRow->loadedPercent;
        pRow->loadedPercent = percent;
        // State 2 marks a row that WriteRow skips, so an edit must lift it to 3. A row in state 1
        // keeps its state, since WriteRow has to add it as a new placement.
        if (pRow->state == 2)
            pRow->state = 3;
        m_pGrid->SetValueRange(CGXRange(row, kColQuantity), Quantity(*pRow, row, percent));
    }
    if (col == kColFacing && pRow->state == 2)
        pRow->state = 3;
    return 0;
}

// Writes the mode into the container's share field and tells whether the document took it. Callers
// change their own copy of the mode after a true result, so that tree, grid and document stay in
// step. A null container or document counts as a failure.
bool SetPercent::WriteShareMode(const CCubeCell* pContainer, const char* mode)
{
    if (!pContainer || !m_pDoc)
        return false;
    const int level = pContainer->GetHierarchyLevel();
    CRequest request(m_pDoc);
    const int item = request.AppendChangeItem(pContainer);
    SetNew(request, item, percentcells::Field(927, level, ENTITY_LOCATION), TextValue(mode));
    auto* pCommand = new CUserCommand("Share Mode", m_pDoc);
    // The result is kept in a variable because the command may be deleted before the function
    // returns.
    const int applied = m_pDoc->RequestApply(request, new CUnitCommandItem("Share Mode", pCommand));
    // Without a view to record it in, the change joins no history.
    if (!pCommand->IsInHistory())
        delete pCommand;
    return applied != 0;
}

void SetPercent::OnDblclkLbList()
{
    // Switches the container behind the chosen line between Auto and Manual. Lines above fixture
    // level are ignored. The new mode reaches the tree data after the write has succeeded, and
    // then the grid rows follow.
    const int selected = m_List.GetCurSel();
    auto* pTree = selected == LB_ERR ? nullptr : static_cast<TreeData*>(m_List.GetItemDataPtr(selected));
    if (!pTree || pTree->level < HL_FIXTURE)
        return;
    const int level = static_cast<int>(pTree->level);
    const CCubeCell* pContainer = LoadCell(level, pTree->id);
    if (!pContainer)
        return;
    if (level == HL_FIXTURE) {
        POSITION pos = nullptr;
        // The first child decides for the whole fixture: if it is not a product, the fixture
        // cannot be switched here. A fixture without children passes the test.
        const auto* pFirst = dynamic_cast<const CCubeCell*>(pContainer->GetFirstChild(pos));
        if (pFirst && pFirst->GetHierarchyLevel() != HL_PRODUCT)
            return;
    }
    const bool toManual = pTree->shareMode == "A";
    if (!WriteShareMode(pContainer, toManual ? "M" : "A")) {
        AfxMessageBox(kModeRefused, MB_OK);
        return;
    }
    pTree->shareMode = toManual ? "M" : "A";
    if (toManual)
        SetMode(pContainer, level);
    else
        SetAutoPercent(pContainer, level);
}

// Shows "M" in the rows of one container and leaves their percentages alone. Rows are matched by
// sub-fixture id when the container is a sub-fixture, otherwise by fixture id. Counting starts at
// 1 because row 0 of the grid is its header.
void SetPercent::SetMode(const CCubeCell* pContainer, int level)
{
    const long id = percentcells::Long(pContainer, percentcells::Field(1, level, ENTITY_LOCATION));
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        const RowData* pRow = GetRow(row);
        if (pRow && (level == HL_SUBFIXTURE ? pRow->subFixtureId : pRow->fixtureId) == id)
            m_pGrid->SetValueRange(CGXRange(row, kColMode), "M");
    }
}

// Divides 100 percent evenly among the rows of one container. This takes two passes, as the share
// is known only when the rows have been counted. Four matching rows get 25 each.
void SetPercent::SetAutoPercent(const CCubeCell* pContainer, int level)
{
    const long id = percentcells::Long(pContainer, percentcells::Field(1, level, ENTITY_LOCATION));
    const auto matches = [&](const RowData* pRow) {
        return pRow && (level == HL_SUBFIXTURE ? pRow->subFixtureId : pRow->fixtureId) == id;
    };
    int count = 0;
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row)
        count += matches(GetRow(row)) ? 1 : 0;
    // A container without rows in the grid ends here, before the division by the count.
    if (count == 0)
        return;
    const float share = 100.0f / static_cast<float>(count);
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        RowData* pRow = GetRow(row);
        if (!matches(pRow))
            continue;
        SetPercentText(row, share);
        // Text that is no number gives 0, and an index outside the table falls back to 0, so
        // maxQuantities is not read beyond its end.
        long index = std::atol(m_pGrid->GetValueRowCol(row, kColPresentation));
        if (index < 0 || index >= RowData::kMaxEntries)
            index = 0;
        CString units;
        // Truncating before the division keeps two decimals: a maximum of 13 at 25 percent gives
        // 325 and shows 3.25.
        units.Format("%g", std::trunc(pRow->maxQuantities[index] * share) / 100.0);
        m_pGrid->SetValueRange(CGXRange(row, kColQuantity), units);
        if (pRow->state == 2)
            pRow->state = 3;
        m_pGrid->SetValueRange(CGXRange(row, kColMode), "A");
    }
}

void SetPercent::OnBtnOk()
{
    // An empty grid leaves the dialog open.
    if (!m_pGrid || m_pGrid->GetRowCount() == 0)
        return;
    {
        // The inner block ends before EndDialog, so the option has its old value again when the
        // dialog closes.
        CPhysicalOff physical;
        // WriteRow addresses cells by detail row and column, so the summary view has to be undone
        // before the loop starts.
        if (m_nView == 2) {
            const BOOL locked = m_pGrid->LockUpdate(TRUE);
            RemoveSummary();
            RestoreDetailColumns();
            m_pGrid->LockUpdate(locked);
            m_nView = 1;
        }
        const CCubeCell* pPlanogram = LoadCell(HL_SECTION, m_lPlanogramId);
        CWaitCursor wait;
        // Without a planogram cell nothing is written. A row that is refused is reported by
        // WriteRow and does not stop the rows after it.
        for (ROWCOL row = 1; pPlanogram && row <= m_pGrid->GetRowCount(); ++row)
            WriteRow(row, pPlanogram);
        FreeMemory();
    }
    EndDialog(IDOK);
}

// Turns one grid row into requests: state 2 is skipped, state 1 adds a placement, and other states
// change or delete the existing one. Nothing is returned; a refusal by the document is reported to
// the user by product name.
void SetPercent::WriteRow(ROWCOL row, const CCubeCell* pPlanogram)
{
    const RowData* pRow = GetRow(row);
    if (!pRow || pRow->state == 2)
        return;
    const CCubeCell* pContainer = pRow->subFixtureId ? LoadCell(HL_SUBFIXTURE, pRow->subFixtureId)
                                                     : LoadCell(HL_FIXTURE, pRow->fixtureId);
    const float percent = Percent(row);
    long index = std::atol(m_pGrid->GetValueRowCol(row, kColPresentation));
    if (index < 0 || index >= RowData::kMaxEntries)
        index = 0;
    const long direction = std::atol(m_pGrid->GetValueRowCol(row, kColFacing));
    // Facings are whole units, so the integer division drops the rest that the grid shows: a
    // maximum of 13 at 25 percent gives 325 and then 3.
    const long units = static_cast<long>(std::trunc(pRow->maxQuantities[index] * percent)) / 100;
    const WORD entryField = percentcells::Field(916, HL_PRODUCT, ENTITY_LOCATION);

    if (pRow->state == 1) {
        // A new row left at 0 percent, or one whose container cannot be loaded, creates no
        // placement and brings no message.
        if (percent == 0 || !pContainer)
            return;
        CRequest add(m_pDoc);
        add.ClearItems();
        add.SetRootContainer(pPlanogram);
        const int item = add.AppendAddItem(PLANE_LOCATION, HL_PRODUCT, ENTITY_LOCATION, m_pCell);
        add.SetNewParent(item, pContainer);
        // This cell identifies the new placement in the later requests, both for setting its
        // facings and for deleting it if they are refused.
        const CCubeCell* pNew = add.GetNewCell(item);
        SetNew(add, item, 922, Single(percent));
        SetNew(add, item, entryField, NumberValue(pRow->entryKeys[index]));
        // The version decides where the product keeps its sub-assortment: field 15103 from 5.2 on,
        // 28004 before. A value of 0 or less skips the whole block, including the copying of
        // shared attributes.
        const bool version52 = CPreference::GetSetting("product version", 0.0f) >= 5.2f;
        const long subAssortment = percentcells::Long(m_pCell, version52 ? 15103 : 28004);
        if (subAssortment > 0) {
            SetNew(add, item, 22095, NumberValue(subAssortment));
            SetNew(add, item, 22096, NumberValue(2));
            if (version52 && CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0))
                SetNew(add, item, 32001, NumberValue(percentcells::Long(m_pCell, 31001)));
            if (m_pView)
                m_pView->MatchAndCopySharedAttributes(version52 ? 0L : percentcells::Long(m_pCell, 28001), subAssortment,
                                                      m_pCell, add, item);
        }
        if (!m_pDoc->RequestApply(add)) {
            ReportRefused(m_pGrid->GetValueRowCol(row, kColProduct));
            return;
        }
        // Facings go in a second request, because it changes the cell that the first one has just
        // added.
        CRequest facings(m_pDoc);
        facings.ClearItems();
        facings.SetRootContainer(pPlanogram);
        const int change = facings.AppendChangeItem(pNew);
        SetFacings(facings, change, direction, units);
        if (m_pDoc->RequestApply(facings))
            return;
        // The facings were refused: the placement goes again, without approval.
        add.ClearItems();
        add.SetRootContainer(pPlanogram);
        add.m_nType = 1;
        add.AppendDeleteItem(pNew);
        m_pDoc->RequestApply(add);
        ReportRefused(m_pGrid->GetValueRowCol(row, kColProduct));
        return;
    }

    const CCubeCell* pCell = LoadCell(HL_PRODUCT, pRow->productLocationId);
    if (!pCell)
        return;
    CRequest change(m_pDoc);
    change.ClearItems();
    change.SetRootContainer(pPlanogram);
    if (percent > 0) {
        const int item = change.AppendChangeItem(pCell);
        SetNew(change, item, 922, Single(percent));
        SetFacings(change, item, direction, units);
        SetNew(change, item, entryField, NumberValue(pRow->entryKeys[index]));
    } else {
        // At 0 percent the user chooses between deleting the placement and keeping it with an
        // empty share. The name in the question comes from the placement's master data.
        CDV name;
        pCell->GetValue(percentcells::Field(29, HL_PRODUCT, ENTITY_MASTER), &name);
        const CString question = "You have set 0% for " + name.GetString() + "\nDo you want to delete it ";
        if (AfxMessageBox(question, MB_YESNO) == IDYES) {
            change.m_nType = 1;
            change.AppendDeleteItem(pCell);
        } else {
            const int item = change.AppendChangeItem(pCell);
            SetNew(change, item, 922, Single(percent));
            SetNew(change, item, 403, NumberValue(units));
            SetNew(change, item, entryField, NumberValue(pRow->entryKeys[index]));
        }
    }
    if (!m_pDoc->RequestApply(change))
        ReportRefused(m_pGrid->GetValueRowCol(row, kColProduct));
}
