/*
 * Lets a planner approve or withdraw the store assignments of one planogram and change their
 * actual set dates. Opening the dialog reads the lead period and the coming weeks, and then
 * Fill_Grid loads the records and shows them; grid row n belongs to m_rows[n - 1] throughout.
 * Edits live only in the grid's cells until OnApprove passes each row to SaveRow, which compares
 * them with the stored values, runs the checks and writes. The arrival date is derived, the set
 * date less the period in days, and is worked out again whenever either changes.
 */
#include "lifecycle/POGApproval.h"
#include "lifecycle/PogMasterFields.h"

#include "PlancoreModule.h"
#include "shell/StoredNames.h"

#include "TessGridWnd.h"

#include "MaskEdit.h"

#include "DataDef.h"
#include "LorvantiDb.h"

#include "Hierarchy.h"

#include "Preference.h"

#include "GXRange.h"
#include "GXStyle.h"

#include "afxdb.h"
#include "core/OleDateTime.h"

#include <cstdlib>

using namespace pogmaster;

namespace {

const UINT kApprovalYes = 55130;
const UINT kApprovalNo = 55131;
const UINT kApprovalIdSuffix = 55150;
const UINT kApprovalNameSuffix = 55151;
const UINT kApprovalCaptions[] = {55152, 55153, 55154, 55155, 55156};
const UINT kApprovalDimensionsQuestion = 52036;
const UINT kApprovalBackdateProhibited = 52084;
const UINT kApprovalBackdateQuestion = 52011;
const DWORD kApprovalStartDateMissing = 0x4EF60013;
const char* const kApprovalNullText = "<NULL>";
const char* const kApprovalCommit = "COMMIT";
const char* const kApprovalNotAvailable = "NA";
// Column widths from the row header on; 0 keeps the grid's default.
const int kApprovalWidths[] = {25, 40, 0, 150, 30, 0, 75, 90, 40};

// A cell may show the null text instead of being blank, and both count as no date.
bool IsEmptyApprovalDate(const CString& text) { return text.IsEmpty() || text == kApprovalNullText; }

CString ApprovalDateText(const CDV* pValue)
{
    return pValue && !pValue->IsNull() ? pValue->GetText() : CString();
}

// The first column of a one-column statement's rows, as text, with the second as a number
// key; a database error is shown and gives false.
bool ReadApprovalPairs(CLorvantiDb* pDb, const CString& sql, std::map<long, CString>& pairs)
{
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString key, value;
            rows.GetFieldValue(static_cast<short>(0), key);
            rows.GetFieldValue(static_cast<short>(1), value);
            // The first column is the key and the second its text, with trailing blanks cut. A
            // repeated key keeps the last text. The map is not cleared here, and pairs read before
            // a database error stay in it.
            pairs[std::atol(key)] = value.TrimRight();
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        // An MFC exception caught by pointer belongs to the handler and is released with Delete.
        e->Delete();
        return false;
    }
    return true;
}

// The columns of the first row of a statement, as texts (none without a row); a database
// error is shown and gives false.
bool ReadApprovalRecord(CLorvantiDb* pDb, const CString& sql, std::vector<CString>& values)
{
    // A statement that finds no row still returns true, so callers must check how many values came
    // back and not rely on the result alone.
    values.clear();
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF())
            for (short i = 0; i < rows.GetODBCFieldCount(); ++i) {
                CString value;
                rows.GetFieldValue(i, value);
                values.push_back(value);
            }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        return false;
    }
    return true;
}

WORD ApprovalLocationField(int appField, HL_TYPE level)
{
    return CFieldIdConv::AppField2MapField(appField, level, ENTITY_LOCATION);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPOGApproval, CDialog)
    ON_CBN_SELCHANGE(kDefaultDate, OnSelchangeDate)
    ON_EN_KILLFOCUS(kPeriod, OnKillfocusPeriod)
    ON_BN_CLICKED(kApproveSelected, OnApproveSelected)
    ON_BN_CLICKED(kSave, OnApprove)
    ON_BN_CLICKED(kRestart, OnAssign)
    ON_MESSAGE(WM_DLGGRID_VALIDATE, OnValidate)
    ON_MESSAGE(WM_DLGGRID_TABKEY, OnTab)
END_MESSAGE_MAP()

CPOGApproval::CPOGApproval(CLorvantiDb* pDb, long lPogId, const CString& strPogUserId, const CString& strPogName,
                           int nVersion, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDb(pDb), m_lPogId(lPogId), m_strPogUserId(strPogUserId), m_strPogName(strPogName),
      m_nVersion(nVersion), m_pMaskEdit(std::make_unique<SECMaskEdit>())
{
    // A grid choice list is one text with a line break after each entry; m_strDateList is built
    // the same way.
    m_strStatusList = ResourceText(kApprovalYes) + "\n" + ResourceText(kApprovalNo) + "\n";
    m_bApprovalDate = CPreference::GetSetting("APPROVAL_DATE", 1);
    // With POG_AVAILABLE_CHECK at 0 every planogram counts as available and the master is not
    // asked. An unavailable one turns the dialog into a plain display.
    m_bAvailable = CPreference::GetSetting("POG_AVAILABLE_CHECK", 0) == 0 ? 1 : m_master.IsAvailable(lPogId);
    // Must happen before the dialog window is created, since Windows can create a control only
    // from a window class that is already registered.
    CTessGridWnd::RegisterClass();
}

CPOGApproval::~CPOGApproval() = default;

void CPOGApproval::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kDefaultDate, m_ctlDate);
    DDX_Control(pDX, kApproveSelected, m_btnApprove);
    DDX_Control(pDX, kSave, m_btnSave);
    DDX_Control(pDX, kRestart, m_btnRestart);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CPOGApproval::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The base call above has to run first, as it attaches the control members that the rest of
    // this method uses. The mask has two places, which keeps the period within 0 to 99 days.
    m_pMaskEdit->AttachEdit(kPeriod, this);
    m_pMaskEdit->SetMask("##");
    if (CWnd* pGrid = GetDlgItem(kGrid))
        m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(pGrid->m_hWnd));
    // Only the grid and Cancel stay usable for an unavailable planogram. The status cells then
    // show NA, which SaveRow would skip in any case.
    if (!m_bAvailable) {
        for (CWnd* pControl : {static_cast<CWnd*>(&m_ctlDate), static_cast<CWnd*>(m_pMaskEdit.get()),
                               static_cast<CWnd*>(&m_btnApprove), static_cast<CWnd*>(&m_btnSave),
                               static_cast<CWnd*>(&m_btnRestart)})
            pControl->EnableWindow(FALSE);
        m_btnSave.SetButtonStyle(BS_PUSHBUTTON);
    }
    // The order matters: Fill_Grid needs the columns from SetUpGrid, the period for the arrival
    // dates, and the date list with its selected entry as the default set date.
    SetUpGrid();
    SetMerchandiseArrivalPeriod();
    Fill_Planned_Set_Date();
    Fill_Grid();
    SetDlgItemText(kDescription, m_strPogUserId + " - " + m_strPogName);
    CString version;
    version.Format("%d", m_nVersion);
    SetDlgItemText(kVersion, version);
    return TRUE;
}

void CPOGApproval::SetUpGrid()
{
    if (!m_pGrid)
        return;
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetColCount(8);
    m_pGrid->SetRowHeight(0, 0, 60);
    // The widths are indexed by column with the row header at 0, so columns 2 and 5, whose entry
    // is 0, are passed over.
    for (int col = 0; col <= 8; ++col)
        if (kApprovalWidths[col])
            m_pGrid->SetColWidth(col, col, kApprovalWidths[col]);
    CString store, section;
    CLocationHierarchy hierarchy;
    char language[8] = {};
    // When the user's Windows language is Finnish, the level names stay empty and the first three
    // captions consist of their suffix alone.
    const bool plain = GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, language, sizeof language) > 0 &&
                       CString(language) == "FIN";
    if (!plain) {
        hierarchy.GetName(HL_STORE, store);
        hierarchy.GetName(HL_SECTION, section);
    }
    CStringArray captions;
    captions.Add(store + ResourceText(kApprovalIdSuffix));
    captions.Add(section + ResourceText(kApprovalIdSuffix));
    captions.Add(section + ResourceText(kApprovalNameSuffix));
    for (UINT id : kApprovalCaptions)
        captions.Add(ResourceText(id));
    m_pGrid->SetColCaption(captions);
    // Columns 1 to 7 become static first; the drop-down style set below must come later, because
    // the actual date in column 6 lies in that range.
    m_pGrid->SetStyleRange(CGXRange().SetCols(1, 7), CGXStyle().SetControl(GX_IDS_CTRL_STATIC));
    m_pGrid->SetStyleRange(CGXRange().SetCols(kVersionCol), CGXStyle().SetHorizontalAlignment(DT_CENTER));
    for (ROWCOL col : {ROWCOL(kActualCol), ROWCOL(kStatusCol)})
        m_pGrid->SetStyleRange(CGXRange().SetCols(col),
                               CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWN).SetVerticalAlignment(DT_VCENTER));
    if (CGXGridParam* pParam = m_pGrid->GetParam())
        pParam->SetSpecialMode(GX_MODELBOX_MS);
    m_pGrid->SetParentTabbing(TRUE);
    m_pGrid->LockReadOnly(lock);
}

// The edit field is the authority while its window exists, so digits typed but not yet committed
// count too. A blank field gives 0.
int CPOGApproval::GetPeriod() const
{
    return m_pMaskEdit->m_hWnd ? std::atoi(m_pMaskEdit->GetData()) : m_nPeriod;
}

void CPOGApproval::SetMerchandiseArrivalPeriod()
{
    // The period stays 0 when a stored name is unknown, the read fails or the planogram has no
    // row, so arrival dates then equal the set dates.
    m_nPeriod = 0;
    CString table, column, keyTable, keyColumn;
    if (m_pDb && StoredFieldNames(ApprovalLocationField(905, HL_SECTION), table, column) &&
        StoredFieldNames(ApprovalLocationField(1, HL_SECTION), keyTable, keyColumn)) {
        CString sql;
        // The key is selected along with the period only because ReadApprovalPairs expects a key
        // and a value.
        sql.Format("SELECT %s, %s FROM %s WHERE %s = %ld", static_cast<LPCTSTR>(keyColumn), static_cast<LPCTSTR>(column),
                   static_cast<LPCTSTR>(table), static_cast<LPCTSTR>(keyColumn), m_lPogId);
        std::map<long, CString> values;
        if (ReadApprovalPairs(m_pDb, sql, values) && !values.empty())
            m_nPeriod = std::atoi(values.begin()->second);
    }
    CString text;
    text.Format("%d", m_nPeriod);
    m_pMaskEdit->SetData(text);
}

void CPOGApproval::Fill_Planned_Set_Date()
{
    m_strDateList.Empty();
    m_ctlDate.ResetContent();
    CString table, typeColumn, dateColumn;
    if (!m_pDb || !StoredFieldNames(40053, table, typeColumn) || !StoredFieldNames(40055, table, dateColumn))
        return;
    const CString sql = "SELECT " + dateColumn + " FROM " + table + " WHERE " + typeColumn + " = 'Week' ORDER BY " +
                        dateColumn;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CDBVariant value;
            rows.GetFieldValue(static_cast<short>(0), value);
            if (value.m_dwType != DBVT_DATE || !value.m_pdate)
                continue;
            const COleDateTime start(value.m_pdate->year, value.m_pdate->month, value.m_pdate->day, 0, 0, 0);
            // Week starts carry the time 0:00, so a week that begins today is already past and
            // left out; tomorrow's is the earliest that can be offered.
            if (start <= now)
                continue;
            const CString text = start.Format(VAR_DATEVALUEONLY);
            // The same text goes to the grid's choice list and the combo box, so a date picked in
            // either place reads alike.
            m_strDateList += text + "\n";
            m_ctlDate.AddString(text);
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
    }
    // Selecting an entry gives the combo box the text that Fill_Grid uses as default. After a read
    // error the weeks added so far are still offered.
    if (m_ctlDate.GetCount() > 0)
        m_ctlDate.SetCurSel(0);
}

bool CPOGApproval::LoadRows()
{
    // The old records go before the definition that made them is replaced. False comes back only
    // without a database or when the cursor cannot be opened; a failed lookup of store or
    // planogram texts leaves those cells blank and the rows still load.
    m_rows.clear();
    m_shownDates.clear();
    m_storeUserIds.clear();
    // The fields the grid shows and the save checks and writes.
    m_pDef = std::make_unique<CDataDef>(nullptr, HL_POGMASTER, kMasterEntity);
    m_pDef->SetDb(m_pDb);
    if (!m_pDb)
        return false;
    for (WORD field : {kMasterId, kPlanogram, kPlanogramUserId, pogmaster::kVersion, kSection, kStore, kPlannedStart, kActualStart,
                       kEndDate, kMovementApplied, kApprovalStatus, kApprovedBy, kApprovalDate, kApprovalException,
                       kAutoApproved})
        if (const WORD id = MasterField(field))
            m_pDef->AddField(id);
    CCellCursor cursor(m_pDb, HL_POGMASTER, 0);
    cursor.SetSQLFields(m_pDef.get(), 0, 0, 0);
    CDV planogram(DV_LONG);
    planogram.SetNum(m_lPogId);
    cursor.AddWhere(MasterField(kPlanogram), &planogram, 1, 0, 0, 0);
    // Sorting by the master key gives the rows the same order at each load.
    cursor.SetSort(MasterField(kMasterId), 1);
    // Read once, front to back: the rows are kept here.
    if (!OpenGuarded(cursor, CRecordset::forwardOnly))
        return false;
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        // NewData hands over a new record, which m_rows owns until the next load or the end of the
        // dialog.
        std::unique_ptr<CData> row(m_pDef->NewData());
        cursor.FillData(row.get());
        m_rows.push_back(std::move(row));
    }
    cursor.Close();
    // The stores' user ids and the planogram record's texts, one statement each.
    CString storeTable, storeKey, storeUser, masterTable, masterStore, planogramColumn;
    if (StoredFieldNames(ApprovalLocationField(1, HL_STORE), storeTable, storeKey) &&
        StoredFieldNames(ApprovalLocationField(67, HL_STORE), storeTable, storeUser) &&
        StoredFieldNames(MasterField(kStore), masterTable, masterStore) &&
        StoredFieldNames(MasterField(kPlanogram), masterTable, planogramColumn)) {
        // The subquery fetches the user ids of just the stores this planogram is assigned to, in
        // one statement instead of one for each row.
        CString sql;
        sql.Format("SELECT %s, %s FROM %s WHERE %s IN (SELECT %s FROM %s WHERE %s = %ld)", static_cast<LPCTSTR>(storeKey),
                   static_cast<LPCTSTR>(storeUser), static_cast<LPCTSTR>(storeTable), static_cast<LPCTSTR>(storeKey),
                   static_cast<LPCTSTR>(masterStore), static_cast<LPCTSTR>(masterTable),
                   static_cast<LPCTSTR>(planogramColumn), m_lPogId);
        ReadApprovalPairs(m_pDb, sql, m_storeUserIds);
    }
    m_strRowPogUserId.Empty();
    m_strRowPogName.Empty();
    m_strRowVersion.Empty();
    // The planogram record's user id, name and version, in one statement.
    CString table, key;
    if (StoredFieldNames(ApprovalLocationField(1, HL_SECTION), table, key)) {
        const int fields[] = {67, 73, 2};
        CString* texts[] = {&m_strRowPogUserId, &m_strRowPogName, &m_strRowVersion};
        std::vector<CString*> read;
        CString columns, column, columnTable;
        for (int i = 0; i < 3; ++i) {
            // The statement reads from a single table, so a field that is unknown or stored
            // elsewhere is passed over. The list of targets grows in step with the columns and so
            // keeps each value matched to its text.
            if (!StoredFieldNames(ApprovalLocationField(fields[i], HL_SECTION), columnTable, column) ||
                columnTable != table)
                continue;
            columns += ", " + column;
            read.push_back(texts[i]);
        }
        if (!read.empty()) {
            CString sql;
            sql.Format("SELECT %s%s FROM %s WHERE %s = %ld", static_cast<LPCTSTR>(key), static_cast<LPCTSTR>(columns),
                       static_cast<LPCTSTR>(table), static_cast<LPCTSTR>(key), m_lPogId);
            std::vector<CString> values;
            // Value 0 is the key, so target i takes value i + 1. If the name is not mapped, the
            // columns are key, user id and version, and the version comes from values[2] into the
            // second target.
            if (ReadApprovalRecord(m_pDb, sql, values))
                for (size_t i = 0; i < read.size() && i + 1 < values.size(); ++i)
                    *read[i] = values[i + 1].TrimRight();
        }
    }
    return true;
}

CString CPOGApproval::CellText(ROWCOL nRow, ROWCOL nCol) { return m_pGrid ? m_pGrid->GetValueRowCol(nRow, nCol) : CString(); }

// Needs a grid: unlike CellText it does not test for one, so the callers do. Protection is lifted
// for just this write and then put back as it was.
void CPOGApproval::SetCell(ROWCOL nRow, ROWCOL nCol, const CString& text)
{
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetValueRange(CGXRange(nRow, nCol), text);
    m_pGrid->LockReadOnly(lock);
}

void CPOGApproval::Fill_Grid()
{
    if (!m_pGrid)
        return;
    // Both locks must be put back on each way out, including the early return after a failed load;
    // with updates still locked the grid would not draw its changes.
    const BOOL lock = m_pGrid->LockReadOnly(FALSE);
    const BOOL updates = m_pGrid->LockUpdate(TRUE);
    if (m_pGrid->GetRowCount() > 0)
        m_pGrid->RemoveRows(1, m_pGrid->GetRowCount());
    m_pGrid->m_nMaxRow = 0;
    if (!LoadRows()) {
        m_rows.clear();
        m_pGrid->LockUpdate(updates);
        m_pGrid->LockReadOnly(lock);
        m_pGrid->Redraw();
        return;
    }
    CString comboText;
    m_ctlDate.GetWindowText(comboText);
    const int period = GetPeriod();
    const CString yes = ResourceText(kApprovalYes);
    const CString no = ResourceText(kApprovalNo);
    // A row without a date takes the default date, validated as the planner's would be.
    const CString comboArrival = m_bAvailable ? ArrivalDate(comboText, period) : CString();
    // The lists most rows share belong to the columns; rows with a list of their own override them.
    const bool sharedDates = m_bAvailable && m_bApprovalDate;
    m_pGrid->SetStyleRange(CGXRange().SetCols(kActualCol), CGXStyle().SetChoiceList(sharedDates ? m_strDateList : CString()));
    m_pGrid->SetStyleRange(CGXRange().SetCols(kStatusCol), CGXStyle().SetChoiceList(m_bAvailable ? m_strStatusList : CString()));
    if (m_pGrid->GetRowCount() < m_rows.size())
        m_pGrid->SetRowCount(static_cast<ROWCOL>(m_rows.size()));
    // Column 6 as each row shows it, kept as it is set.
    m_shownDates.clear();
    m_shownDates.reserve(m_rows.size());
    ROWCOL row = 0;
    for (const auto& pStoredRow : m_rows) {
        // Read only: a value taken through the row's changing access would count as edited.
        const CData* pRow = pStoredRow.get();
        ++row;
        const auto found = m_storeUserIds.find(RowNumber(pRow, kStore));
        m_pGrid->SetValueRange(CGXRange(row, kStoreCol), found != m_storeUserIds.end() ? found->second : CString());
        m_pGrid->SetValueRange(CGXRange(row, kPogIdCol), m_strRowPogUserId);
        m_pGrid->SetValueRange(CGXRange(row, kPogNameCol), m_strRowPogName);
        m_pGrid->SetValueRange(CGXRange(row, kVersionCol), m_strRowVersion);
        m_pGrid->SetValueRange(CGXRange(row, kPlannedCol), ApprovalDateText(pRow->Field(MasterField(kPlannedStart))));
        const CDV* pStored = pRow->Field(MasterField(kActualStart));
        COleDateTime storedDate;
        const bool hasStoredDate = pStored && !pStored->IsNull() && pStored->GetDate(storedDate);
        // A stored date wins; without one the row shows the default from the combo box if
        // APPROVAL_DATE is on, and nothing if it is off.
        const CString actual = hasStoredDate ? pStored->GetText() : m_bApprovalDate ? comboText : CString();
        m_pGrid->SetValueRange(CGXRange(row, kActualCol), actual);
        // SaveRow compares the cell with this text. A default filled in here therefore does not
        // count as an edit, and an unapproved row nobody touched is not written.
        m_shownDates.push_back(actual);
        const bool movement = RowNumber(pRow, kMovementApplied) != 0;
        // The row's own list holds just the date it shows, so the drop-down offers no other: once
        // movement is applied, or when the shared list is off.
        if (movement || !sharedDates)
            m_pGrid->SetStyleRange(CGXRange(row, kActualCol), CGXStyle().SetChoiceList(actual + "\n"));
        if (movement) {
            if (m_bAvailable)
                m_pGrid->SetStyleRange(CGXRange(row, kStatusCol), CGXStyle().SetChoiceList(CString()));
            // This text is neither yes nor no, so SaveRow skips the row, and OnSelchangeDate and
            // OnApproveSelected leave it alone.
            m_pGrid->SetValueRange(CGXRange(row, kStatusCol), kApprovalCommit);
        } else if (m_bAvailable) {
            m_pGrid->SetValueRange(CGXRange(row, kStatusCol), RowNumber(pRow, kApprovalStatus) != 0 ? yes : no);
        } else {
            m_pGrid->SetValueRange(CGXRange(row, kStatusCol), kApprovalNotAvailable);
        }
        if (m_bApprovalDate)
            m_pGrid->SetValueRange(CGXRange(row, kArrivalCol), hasStoredDate ? ArrivalDate(storedDate, period) : comboArrival);
    }
    m_pGrid->LockUpdate(updates);
    // Protection is switched on whatever it was before, so later writes have to lift it, as
    // SetCell does.
    m_pGrid->LockReadOnly(TRUE);
    m_pGrid->Redraw();
}

bool CPOGApproval::ParseSetDate(const CString& text, CTime& date)
{
    COleDateTime parsed;
    if (text.IsEmpty() || !parsed.ParseDateTime(text, VAR_DATEVALUEONLY))
        return false;
    // The limits fit a 32-bit time count, which runs out early on 19 January 2038, so the 18th is
    // the last full day. On failure the caller's date is left untouched.
    const COleDateTime first(1970, 1, 1, 0, 0, 0);
    const COleDateTime last(2038, 1, 18, 0, 0, 0);
    if (parsed < first || parsed > last)
        return false;
    date = CTime(parsed.GetYear(), parsed.GetMonth(), parsed.GetDay(), 0, 0, 0);
    return true;
}

CString CPOGApproval::ArrivalDate(const CTime& setDate, int nPeriodDays)
{
    return ArrivalDate(COleDateTime(setDate.GetYear(), setDate.GetMonth(), setDate.GetDay(), 0, 0, 0), nPeriodDays);
}

CString CPOGApproval::ArrivalDate(const COleDateTime& setDate, int nPeriodDays)
{
    COleDateTime arrival(setDate.GetYear(), setDate.GetMonth(), setDate.GetDay(), 0, 0, 0);
    // A set date of 10 March 2024 with a period of 14 gives 25 February 2024. A result before 1970
    // is raised to the first day: 5 January 1970 less 10 days shows 1 January 1970.
    arrival -= COleDateTimeSpan(nPeriodDays, 0, 0, 0);
    const COleDateTime first(1970, 1, 1, 0, 0, 0);
    return (arrival < first ? first : arrival).Format(VAR_DATEVALUEONLY);
}

CString CPOGApproval::ArrivalDate(const CString& setDate, int nPeriodDays)
{
    COleDateTime parsed;
    if (setDate.IsEmpty() || !parsed.ParseDateTime(setDate, VAR_DATEVALUEONLY))
        return CString();
    // These are the limits of ParseSetDate, so the arrival date is blank for just those set dates
    // that SaveRow reports as bad.
    const COleDateTime first(1970, 1, 1, 0, 0, 0);
    if (parsed < first || parsed > COleDateTime(2038, 1, 18, 0, 0, 0))
        return CString();
    return ArrivalDate(parsed, nPeriodDays);
}

void CPOGApproval::UpdateArrivalDate(ROWCOL nRow, bool bFillEmpty)
{
    CString actual = CellText(nRow, kActualCol);
    // A changed date cell or a new default date refills an empty cell from the combo box. A
    // changed period passes false, so rows without a date stay that way and their arrival date is
    // blank.
    if (actual.IsEmpty() && bFillEmpty) {
        m_ctlDate.GetWindowText(actual);
        SetCell(nRow, kActualCol, actual);
    }
    SetCell(nRow, kArrivalCol, ArrivalDate(actual, GetPeriod()));
}

LRESULT CPOGApproval::OnValidate(WPARAM wParam, LPARAM lParam)
{
    // The grid sends the row in wParam and the column in lParam; only the actual set date has
    // another cell that depends on it.
    if (m_bApprovalDate && m_bAvailable && static_cast<ROWCOL>(lParam) == kActualCol && m_pGrid)
        UpdateArrivalDate(static_cast<ROWCOL>(wParam), true);
    return 0;
}

void CPOGApproval::OnKillfocusPeriod()
{
    if (!m_bApprovalDate || !m_bAvailable || !m_pGrid)
        return;
    m_nPeriod = GetPeriod();
    for (ROWCOL row = 1; row <= m_rows.size(); ++row)
        UpdateArrivalDate(row, false);
}

void CPOGApproval::OnSelchangeDate()
{
    if (!m_bApprovalDate || !m_bAvailable || !m_pGrid)
        return;
    const int selected = m_ctlDate.GetCurSel();
    if (selected == CB_ERR)
        return;
    CString date;
    // The text is taken from the list by index, because the edit part of a combo box may still
    // show the old text while this notification runs.
    m_ctlDate.GetLBText(selected, date);
    const CString no = ResourceText(kApprovalNo);
    for (ROWCOL row = 1; row <= m_rows.size(); ++row) {
        // Only rows that show no take the new date; approved rows and those marked COMMIT keep
        // theirs. Rows whose date was typed by hand but are still on no are overwritten.
        if (CellText(row, kStatusCol) != no)
            continue;
        SetCell(row, kActualCol, date);
        UpdateArrivalDate(row, true);
    }
}

void CPOGApproval::OnApproveSelected()
{
    if (!m_pGrid)
        return;
    CRowColArray rows;
    m_pGrid->GetSelectedRows(rows, FALSE, TRUE);
    const CString yes = ResourceText(kApprovalYes);
    const CString no = ResourceText(kApprovalNo);
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const ROWCOL row = rows[i];
        // The selection can include the header row, which has no record behind it.
        if (row == 0 || row > m_rows.size())
            continue;
        // Each selected row lacking a needed date brings up its own message and keeps its status.
        // For the others only the cell changes; nothing reaches the database until the save.
        if (IsEmptyApprovalDate(CellText(row, kPlannedCol)) || (m_bApprovalDate && IsEmptyApprovalDate(CellText(row, kActualCol)))) {
            TableMessageBox(kApprovalStartDateMissing);
            continue;
        }
        if (CellText(row, kStatusCol) == no)
            SetCell(row, kStatusCol, yes);
    }
}

// Reads period and records again, so all unsaved edits in the grid are dropped. The period comes
// first because Fill_Grid derives the arrival dates from it. The list of weeks stays as it was
// when the dialog opened.
void CPOGApproval::OnAssign()
{
    m_strStatusList = ResourceText(kApprovalYes) + "\n" + ResourceText(kApprovalNo) + "\n";
    SetMerchandiseArrivalPeriod();
    Fill_Grid();
}

LRESULT CPOGApproval::OnTab(WPARAM wParam, LPARAM)
{
    // The grid reports the Tab key with a nonzero wParam for going back, and the focus moves to
    // the neighbouring control of the dialog.
    if (wParam)
        PrevDlgCtrl();
    else
        NextDlgCtrl();
    return 1;
}

bool CPOGApproval::CheckIfDimensionsMatch(CData* pRow)
{
    // The question appears only when the dimensions differ; true means that the approval may go
    // on, by match or by consent.
    return m_master.CheckIfDimensionsMatch(pRow) ||
           AfxMessageBox(ResourceText(kApprovalDimensionsQuestion), MB_YESNO | MB_ICONWARNING) == IDYES;
}

bool CPOGApproval::CheckIfApprovalOverlaps(CData* pRow, ROWCOL nRow, const CDV& setDate)
{
    CString other;
    // True means that the approval is blocked and the planner has already been told why.
    if (!m_master.FindApprovalOverlap(pRow, setDate, other))
        return false;
    AfxMessageBox("Planogram " + CellText(nRow, kPogIdCol) + " has " + other +
                      " scheduled \nto start on the same date.\nCannot Approve ",
                  MB_OK);
    return true;
}

CPOGApproval::SaveOutcome CPOGApproval::SaveRow(CData* pRow, ROWCOL nRow)
{
    // Checks run from the cell texts to the database write, and the first one that fails ends the
    // row. The outcome skipped covers unchanged rows, a refused question and a failed save alike;
    // closed stores and bad dates have outcomes of their own so that OnApprove can report them
    // together.
    const CString status = CellText(nRow, kStatusCol);
    const bool approve = status == ResourceText(kApprovalYes);
    if (!approve && status != ResourceText(kApprovalNo))
        return SaveOutcome::skipped;
    // Only a changed status or actual set date is written.
    const bool dateChanged = m_bApprovalDate && nRow <= m_shownDates.size() &&
                             CellText(nRow, kActualCol) != m_shownDates[nRow - 1];
    // An approved row still on yes with the same date ends here. With another date it goes on and
    // passes all the approval checks again.
    if (approve == (RowNumber(pRow, kApprovalStatus) != 0) && !dateChanged)
        return SaveOutcome::skipped;
    // The set date: the grid's with APPROVAL_DATE on, else the stored one.
    CDV setDate(DV_DATE);
    setDate.SetNull();
    if (const CDV* pStored = pRow->Field(MasterField(kActualStart)); pStored && !pStored->IsNull())
        setDate = *pStored;
    if (m_bApprovalDate) {
        CTime parsed;
        // Returns before the record is touched, and applies to withdrawing an approval too, since
        // that also writes the date.
        if (!ParseSetDate(CellText(nRow, kActualCol), parsed))
            return SaveOutcome::badDate;
        setDate.SetDate(parsed);
        // The record needs the new date before the checks below: CheckIfPogStartDatePast receives
        // nothing but the row.
        SetRowValue(pRow, kActualStart, setDate);
    }
    if (!approve) {
        // The stamps are cleared in the record first, so that the save below writes them empty
        // along with the status.
        CPogMaster::ClearApprovalStamps(pRow);
        return m_master.SaveApproval(pRow, false, true) ? SaveOutcome::saved : SaveOutcome::skipped;
    }
    if (!CheckIfDimensionsMatch(pRow))
        return SaveOutcome::skipped;
    if (m_master.CheckIfStoreClosed(pRow, setDate))
        return SaveOutcome::closedStore;
    const bool backdated = m_master.CheckIfPogStartDatePast(pRow) != 0;
    if (backdated) {
        // With the setting on, a past start date ends the row after a message; otherwise the
        // planner decides.
        if (CPreference::GetSetting("PROHIBIT_BACKDATE_POGASSIGN", 0)) {
            AfxMessageBox(ResourceText(kApprovalBackdateProhibited), MB_OK);
            return SaveOutcome::skipped;
        }
        if (AfxMessageBox(ResourceText(kApprovalBackdateQuestion), MB_YESNO) != IDYES)
            return SaveOutcome::skipped;
    }
    // A back-dated row takes the lead-time exception without a question.
    if (!m_master.TrackPogApprovalChange(pRow, setDate, backdated ? 0 : 1, true))
        return SaveOutcome::skipped;
    if (CheckIfApprovalOverlaps(pRow, nRow, setDate))
        return SaveOutcome::skipped;
    // With APPROVAL_DATE on, the actual date has already passed ParseSetDate, so what this still
    // stops is a row without a planned date.
    if (IsEmptyApprovalDate(CellText(nRow, kPlannedCol)) || (m_bApprovalDate && IsEmptyApprovalDate(CellText(nRow, kActualCol)))) {
        TableMessageBox(kApprovalStartDateMissing);
        return SaveOutcome::skipped;
    }
    return m_master.SaveApproval(pRow, true, true) ? SaveOutcome::saved : SaveOutcome::skipped;
}

void CPOGApproval::OnApprove()
{
    bool closedStore = false;
    CString badDates;
    ROWCOL row = 0;
    // Rows are saved one by one, and one that is refused does not hold back or undo the others.
    for (const auto& pRow : m_rows) {
        ++row;
        switch (SaveRow(pRow.get(), row)) {
        case SaveOutcome::closedStore:
            closedStore = true;
            break;
        case SaveOutcome::badDate: {
            CString number;
            // Builds one list for a single message after the loop: rows 2 and 5 give "2, 5".
            number.Format(badDates.IsEmpty() ? "%u" : ", %u", static_cast<unsigned>(row));
            badDates += number;
            break;
        }
        default:
            break;
        }
    }
    if (closedStore)
        AfxMessageBox("Assignments to closed stores cannot be approved.", MB_OK | MB_ICONINFORMATION);
    if (!badDates.IsEmpty())
        AfxMessageBox("The Actual Set Date of row " + badDates +
                          " is not a date from 1 January 1970 to 18 January 2038.\nThese rows were left as they were.",
                      MB_OK | MB_ICONINFORMATION);
    // The period is saved even if no row was. The dialog then closes whatever the outcomes, so
    // skipped rows have to be opened again.
    SaveMerchandisePeriod();
    EndDialog(kSave);
}

void CPOGApproval::SaveMerchandisePeriod()
{
    CString table, column, keyTable, keyColumn;
    if (!m_pDb || !StoredFieldNames(ApprovalLocationField(905, HL_SECTION), table, column) ||
        !StoredFieldNames(ApprovalLocationField(1, HL_SECTION), keyTable, keyColumn))
        return;
    // Two characters at most keep the value within two digits, as the mask does, and a blank field
    // stores 0.
    const int period = std::atoi(m_pMaskEdit->GetData().Left(2));
    CString sql;
    sql.Format("UPDATE %s SET %s = %d WHERE %s = %ld", static_cast<LPCTSTR>(table), static_cast<LPCTSTR>(column), period,
               static_cast<LPCTSTR>(keyColumn), m_lPogId);
    try {
        CLorvantiDb::SaveSQL(sql);
        m_pDb->ExecuteSQL(sql);
    } catch (CDBException* e) {
        // The error is shown and goes no further, so OnApprove still closes the dialog with the
        // rows already saved.
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
    }
}
