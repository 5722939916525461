// Editing of the planogram lists: read-only cells start no edit, an ended edit is copied
// into the selection, every edited cell is recorded, and the recorded cells are written back
// with one bulk write per table, keyed by the record keys kept when the grid was loaded.
#include "managers/PogBaseView.h"

#include "shell/DbWinApp.h"

#include "CubeCell.h"
#include "FieldIdConv.h"

#include "GridCfg.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "ODBCRecordset.h"
#include "SchemaMapping.h"

#include "GXRange.h"
#include "GXRangeList.h"
#include "GXStyle.h"

#include <ctime>
#include <map>
#include <memory>

namespace {

// String resource ids of the two questions that OnCellModified puts before it records a change to
// a marked record.
const UINT kRenameFixtureTypeQuestion = 4022;
const UINT kFixtureTypeMarkerQuestion = 4023;

// The key of a table's row by its entity: application field and the record's key; false for
// an entity the list cannot key.
bool RowKey(DWORD entity, const CPogBaseView::RecordKeys& keys, int& appField, long& key)
{
    // The whole value is compared, not its bits: a mask such as 3, which combines 1 and 2, falls
    // to the default and leaves appField and key untouched.
    switch (entity) {
    case 4096:
        appField = 894;
        key = keys.pogMasterKey;
        return true;
    case 0x4000000:
        appField = 108;
        key = keys.bptKey;
        return true;
    case 32:
        appField = 68;
        key = keys.rollKey;
        return true;
    case 1:
        appField = 3;
        key = keys.masterKey;
        return true;
    case 2:
        appField = 1;
        key = keys.locationKey;
        return true;
    default:
        return false;
    }
}

// The typed text as a value of the field: empty, "NULL" and "<NULL>" are null; money and
// decimal fields lose their currency signs, separators and percent signs. False when the text
// is no value of the field.
bool TypedValue(CString text, const CMapField& field, CDV& value)
{
    // text is a by-value copy, so trimming and stripping never reach the caller's string; a cell
    // of blanks counts as empty and becomes null.
    text.Trim();
    if (text.IsEmpty() || text.CompareNoCase("NULL") == 0 || text.CompareNoCase("<NULL>") == 0) {
        value.SetNull();
        return true;
    }
    // "$1,250.50" is parsed as "1250.50" and "45%" as "45"; nothing is divided by 100 here. Text
    // fields skip this step and keep such signs.
    if (field.GetDataType() == DV_DECIMAL || field.GetDataType() == DV_DOUBLE) {
        for (LPCTSTR sign : {"$", ",", "%", "\xA3"})
            text.Replace(sign, "");
    }
    return value.SetText(text, static_cast<FMT_TYPE>(field.GetFormatType())) != FALSE;
}

}  // namespace

BOOL CPogBaseView::OnStartEditing(ROWCOL row, ROWCOL col)
{
    if (m_pGrid && m_pGrid->LookupStyleRowCol(row, col).GetReadOnly())
        return FALSE;  // no edit starts
    return m_pGrid ? m_pGrid->KitOnStartEditing(row, col) : FALSE;
}

BOOL CPogBaseView::OnEndEditing(ROWCOL row, ROWCOL col)
{
    // The flag works once: it swallows a single end of editing and resets itself, so the next edit
    // takes the normal path.
    if (m_bSkipEndEditing) {
        m_bSkipEndEditing = FALSE;
        return TRUE;
    }
    if (!m_pGrid || row == 0 || col == 0 || m_pGrid->LookupStyleRowCol(row, col).GetReadOnly())
        return TRUE;
    // The grid's own result is held and returned at the end, whatever the copying into the
    // selection does.
    const BOOL result = m_pGrid->KitOnEndEditing(row, col);
    CLorvantiDb::SaveSQL("Start OnChangeMultiCells:\n");
    // time() counts whole seconds, so the logged duration of a quick change is normally 0.
    const time_t start = time(nullptr);
    OnChangeMultiCells(row, col);
    CString elapsed;
    elapsed.Format("Elapsed Time for OnChangeMultiCells: %ld\n", static_cast<long>(time(nullptr) - start));
    CLorvantiDb::SaveSQL(elapsed);
    return result;
}

// Marks an edit for SaveModifiedCells without storing its text, which the save reads from the grid
// later. Header cells, read-only cells and hidden fields are not marked.
void CPogBaseView::OnCellModified(ROWCOL row, ROWCOL col)
{
    if (!m_pGrid || !m_pGridCfg || row == 0 || col == 0 || m_pGrid->LookupStyleRowCol(row, col).GetReadOnly())
        return;
    // Records may run down or across, so grid coordinates are first turned into a record line and
    // a field line; both sets hold these lines, not rows and columns.
    const ROWCOL recordLine = RecordLineOf(row, col);
    const ROWCOL fieldLine = FieldLineOf(row, col);
    const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(fieldLine));
    if (!pDef || !pDef->GetFieldShow())
        return;
    const WORD idText = CFieldIdConv::AppField2MapField(67, HL_SECTION, 2);
    const WORD marker = CFieldIdConv::AppField2MapField(101, HL_SECTION, 2);
    if (pDef->GetFieldId() == idText || pDef->GetFieldId() == marker) {
        const CCubeCell* pCell = GetCubeCell(recordLine);
        // The question comes only when the record's marker field holds -1 and the edited field is
        // one of the two looked up above; other edits are marked without asking.
        if (pCell && pCell->GetLongValue(marker) == -1) {
            CString question;
            if (pDef->GetFieldId() == idText) {
                CString format;
                format.LoadString(kRenameFixtureTypeQuestion);
                auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
                const CMapField* pField =
                    pApp ? pApp->GetMapField(CFieldIdConv::AppField2MapField(67, HL_SECTION, 0)) : nullptr;
                question.Format(format, pField ? static_cast<LPCTSTR>(pField->GetName()) : "");
            } else {
                question.LoadString(kFixtureTypeMarkerQuestion);
            }
            // Any answer but Yes leaves before the two inserts, so this edit adds no mark.
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
        }
    }
    // Records and fields are kept as two separate sets, and the save visits each pairing: edits in
    // record 3, field 5 and record 7, field 2 lead it to four cells. Repeated marks collapse.
    m_modifiedRecords.insert(recordLine);
    m_modifiedFields.insert(fieldLine);
}

// Copies the text of the just edited cell into the selected ranges and marks each cell it changes.
// Without a valid range, only the edited cell is marked.
void CPogBaseView::OnChangeMultiCells(ROWCOL row, ROWCOL col)
{
    if (!m_pGrid)
        return;
    // TRUE makes the grid consider the current cell when nothing is selected.
    CGXRangeList ranges;
    if (!m_pGrid->CopyRangeList(ranges, TRUE) || ranges.IsEmpty())
        return;
    const CString text = m_pGrid->GetValueRowCol(row, col);
    const bool onlyCurrent = ranges.GetCount() == 1 && !ranges.GetHead()->IsValid();
    for (POSITION pos = ranges.GetHeadPosition(); pos;) {
        CGXRange range = *ranges.GetNext(pos);
        if (onlyCurrent || !range.IsValid()) {
            OnCellModified(row, col);
        } else {
            // Whole rows or columns reach the grid's last line.
            range.ExpandRange(1, 1, m_pGrid->GetRowCount(), m_pGrid->GetColCount());
            for (ROWCOL r = range.top; r <= range.bottom; ++r)
                for (ROWCOL c = range.left; c <= range.right; ++c) {
                    // Tested cell by cell, so a selected column can run through read-only cells
                    // and summary lines while its other cells still take the text.
                    if (m_pGrid->LookupStyleRowCol(r, c).GetReadOnly() || IsSummaryRow(RecordLineOf(r, c)))
                        continue;
                    m_pGrid->SetValueRange(CGXRange(r, c), text, gxOverride, 0, GX_INVALIDATE);
                    OnCellModified(r, c);
                }
        }
        // OnAfterPaste runs once per range, OnAfterPasteRefresh once after the last one.
        OnAfterPaste();
    }
    OnAfterPasteRefresh();
}

// Gathers the marked cells into one CData row per record and table, then writes the tables one
// after another. Returns TRUE when there is nothing to write and FALSE when at least one table
// failed, with the error text in m_strLastSaveError.
BOOL CPogBaseView::SaveModifiedCells()
{
    m_strLastSaveError.Empty();
    if (!m_pGrid || !m_pGridCfg || !m_pDb || m_modifiedFields.empty()) {
        m_modifiedRecords.clear();
        m_modifiedFields.clear();
        return TRUE;
    }
    const CSchemaMapping* pMap = m_pDb->GetMap();
    struct Table {
        std::unique_ptr<CDataDef> pDef;
        std::map<ROWCOL, std::unique_ptr<CData>> rows;
    };
    // Keyed by entity and level, for example "4096-7", so that fields sharing both end up in the
    // same rows and the same bulk write.
    std::map<CString, Table> tables;
    for (ROWCOL fieldLine : m_modifiedFields) {
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(static_cast<int>(fieldLine));
        CMapField* pField = nullptr;
        // A field without a map entry or with table 0 has nowhere to be stored and is passed over.
        if (!pDef || !pMap || !pMap->GetField(pDef->GetFieldId(), pField) || pField->GetTable() == 0)
            continue;
        CString name;
        name.Format("%ld-%d", static_cast<long>(pField->GetEntity()), static_cast<int>(pField->GetLevel()));
        Table& table = tables[name];
        if (!table.pDef)
            table.pDef = std::make_unique<CDataDef>(m_pDb, pField->GetLevel(), pField->GetEntity());
        for (ROWCOL recordLine : m_modifiedRecords) {
            // operator[] creates an empty entry for a new record. It must be erased again when no
            // key is found, or the write loop below would add a null row.
            std::unique_ptr<CData>& pRow = table.rows[recordLine];
            if (!pRow) {
                const auto keys = m_recordKeys.find(recordLine);
                int appField = 0;
                long key = 0;
                // A line without keys, or without a row of this table (key 0), writes nothing.
                if (keys == m_recordKeys.end() || !RowKey(pField->GetEntity(), keys->second, appField, key) ||
                    key == 0) {
                    table.rows.erase(recordLine);
                    continue;
                }
                pRow.reset(table.pDef->NewData());
                // Tracking is off while the key is set and on again for the edited values, which
                // keeps the key apart from the changes.
                pRow->TrackChanges(FALSE);
                CDV keyValue(DV_LONG);
                keyValue.SetText(CString(std::to_string(key).c_str()));
                pRow->SetValue(CFieldIdConv::AppField2MapField(appField, m_level, pField->GetEntity()), &keyValue,
                               nullptr);
                pRow->TrackChanges(TRUE);
            }
            // Record 5 and field 3 are cell (5, 3) when fields go across and cell (3, 5)
            // otherwise.
            const ROWCOL row = m_bFieldsAcross ? recordLine : fieldLine;
            const ROWCOL col = m_bFieldsAcross ? fieldLine : recordLine;
            CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
            CString typed = m_pGrid->GetValueRowCol(row, col);
            // A coded field stores the code of its lookup text.
            const auto names = m_lookupNames.find(static_cast<int>(fieldLine));
            // When the lookup does not know the text, typed stays as it is and still has to pass
            // TypedValue.
            CString code;
            if (pField->GetLookupFieldId() != 0 && names != m_lookupNames.end() && names->second &&
                names->second->Lookup(typed, code))
                typed = code;
            // A text that is no value of the field is not written: the reload shows the stored one.
            if (TypedValue(typed, *pField, value))
                pRow->SetValue(pField->GetId(), &value, nullptr);
        }
    }
    // The values now sit in tables, so the marks can go; they are cleared before the writes and do
    // not come back if one fails.
    m_modifiedRecords.clear();
    m_modifiedFields.clear();
    BOOL saved = TRUE;
    for (auto& [name, table] : tables) {
        // CObArray holds plain pointers and deletes nothing; the rows stay owned by tables, which
        // must outlive the write.
        CObArray rows;
        for (auto& [line, pRow] : table.rows)
            rows.Add(pRow.get());
        if (rows.GetSize() == 0)
            continue;
        ODBCRecordset writer(m_pDb);
        // A failed table does not stop the following ones; after several failures the message
        // shows the last error.
        if (!writer.SaveBulk(rows, 2)) {
            saved = FALSE;
            m_strLastSaveError = writer.GetLastError();
        }
    }
    if (!saved)
        AfxMessageBox("The changes could not be saved.\n" + m_strLastSaveError, MB_OK | MB_ICONEXCLAMATION);
    return saved;
}
