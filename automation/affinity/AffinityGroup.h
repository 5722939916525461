// The records of a BPT's product affinity groups and sub-groups (CAffinityGroup, one grid row
// each; CAffinityElement, a product's element row) and the grid steps the group manager
// (AffinityManagerDlg) and the sub-group manager (AffinitySubgroupManagerDlg) share: the
// headings, a record's cells, the rows a command concerns, new rows, colours, deletions,
// reading the edits back and the validation of names and colours.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "GXDefs.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CAutoSetGrid;
class CLorvantiDb;
class CWnd;

// A record's state: never saved, as stored, deleted (kept until the save writes the delete).
enum AffinityRecordState { AFF_RECORD_NEW = 0, AFF_RECORD_STORED = 1, AFF_RECORD_DELETED = 2 };

class CAffinityGroup {
public:
    CString m_strName;
    COLORREF m_color = 0xFFFFFF;  // white until a colour is chosen
    int m_nKeepOnShelf = 0;       // use_prod_sequence, "Keep on same shelf"
    int m_nId = 0;                // aff_grp_id (aff_subgrp_id of a sub-group); 0 until inserted
    int m_nState = AFF_RECORD_NEW;
    int m_nRow = 0;               // the grid row showing it, 1-based (states new and stored)
    int m_bModified = 0;          // a stored record was changed in the dialog
};

// One row of tsydata.Affinity_element as the group manager loaded it.
class CAffinityElement {
public:
    int m_nElementId = 0;
    int m_nGroupId = 0;
    int m_nSubGroupId = 0;
    int m_nProductId = 0;  // lv10loc_id
};

using CAffinityGroupList = std::vector<std::unique_ptr<CAffinityGroup>>;

// The grid's columns after the row header: name, colour, keep-on-same-shelf.
enum : unsigned { kAffinityNameCol = 1, kAffinityColorCol = 2, kAffinityShelfCol = 3 };

namespace affinitygrid {

// Whole rows selectable; as many columns as captions, each heading its caption string with
// the caption as tooltip and a width of the caption's length in the font's characters.
void SetHeadings(CAutoSetGrid& grid, std::initializer_list<UINT> captions);
// The record's name, colour (background and "%u" value) and flag in its row.
void ShowRecord(CAutoSetGrid& grid, const CAffinityGroup& record);
// The record shown in the row that is not deleted; null when there is none.
CAffinityGroup* RecordOfRow(const CAffinityGroupList& records, ROWCOL row);
// The selected rows in ascending order or, with no selection, the row of the current cell.
std::vector<ROWCOL> RowsConcerned(CAutoSetGrid& grid);
// Fewer than two whole rows are selected (the commands of one row may run).
bool OneRowAtMost(CAutoSetGrid& grid);
// At least one whole row is selected.
bool WholeRowSelected(CAutoSetGrid& grid);
// A new white record in a new last row, its name cell current and in view; the grid focused
// by the caller. Nothing is written.
CAffinityGroup& AppendNewRecord(CAutoSetGrid& grid, CAffinityGroupList& records);
// The colour dialog on the first concerned row's record; on OK its new colour, the cell
// repainted, modified when stored. False when nothing changed.
bool ChooseRecordColor(CAutoSetGrid& grid, CAffinityGroupList& records, CWnd* pParent);
// The record shown in the row, its row removed: a stored record becomes deleted, a new one
// goes. The caller renumbers the records once the rows are gone.
void DeleteRecordOfRow(CAffinityGroupList& records, ROWCOL row);
// Rows 1, 2, 3 ... in list order for the records that are not deleted.
void ReSequence(CAffinityGroupList& records);
// The grid's names and flags into the records: a stored record takes a name only when it
// differs ignoring case, and becomes modified when it changes; a new one takes both.
void MergeData(CAutoSetGrid& grid, CAffinityGroupList& records);
// No empty name, no two equal names (case-sensitive), no two equal colours among the records
// that are not deleted.
bool Validate(const CAffinityGroupList& records);

// The records' ids and states, to give back when a save is rolled back, so that the next
// save writes everything again.
struct RecordMarks {
    std::vector<int> ids, states;
};
RecordMarks Marks(const CAffinityGroupList& records);
void Restore(CAffinityGroupList& records, const RecordMarks& marks);
// Runs the steps in one transaction of the connection; false, with everything rolled back,
// the records' ids and states as before and the database's text shown, when one fails.
bool SaveInTransaction(CLorvantiDb* pDb, CAffinityGroupList& records, const std::function<void()>& steps);
// After a save that leaves the dialog open: new records stored, none modified, deleted ones
// gone, so that the next save writes only what changes later.
void MarkSaved(CAffinityGroupList& records);

}  // namespace affinitygrid
