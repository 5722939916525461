/*
 * Lists the planogram versions of one section in a grid and hands the chosen one back through
 * public members. OnInitDialog builds the grid, then LoadPlanograms fills it from a cursor and
 * attaches a CPogSelectRow to every row it fills. Grid messages lead to SelectRow, which copies
 * that record into the selection members and enables OK; the enabled state of OK is what marks a
 * row as chosen. The grid holds bare pointers to the records, so FreeRows has to delete them while
 * the grid still exists.
 */
#include "DrillPogSelect.h"

#include "CellCursor.h"
#include "PlanmodelModule.h"

#include "DataDef.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"

#include "afxdb.h"
#include "window/WaitCursor.h"

#include <atomic>

BEGIN_MESSAGE_MAP(cDrillPogSelect, CDialog)
    ON_MESSAGE(WM_DLGGRID_SELSTART, OnGridSelect)
    ON_MESSAGE(WM_DLGGRID_SELCHANGE, OnGridSelect)
    ON_MESSAGE(WM_DLGGRID_DBLCLK, OnGridDblClk)
END_MESSAGE_MAP()

namespace {

constexpr UINT kGridId = 21000;
constexpr int kGroupBox = 20751;
constexpr ROWCOL kInitialRows = 256;
constexpr DWORD kMasterEntity = 0x1000;
constexpr DWORD kLocationEntity = 0x2;
constexpr DWORD kDatabaseError = 0xCEE40001;

// Changed only by the constructor and destructor of CPogSelectRow, so a count that stays up after
// the dialogs are gone shows records that were not deleted.
std::atomic<int> g_liveRows{0};

WORD MasterField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_POGMASTER, kMasterEntity); }
WORD SectionField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_SECTION, kLocationEntity); }

// A missing or null value gives 0, so a null number in the database cannot be told from a stored 0
// in the list or the selection.
long NumberOf(const CDV* pValue)
{
    long n = 0;
    if (pValue && !pValue->IsNull())
        pValue->GetNum(&n);
    return n;
}

CString TextOf(const CDV* pValue) { return pValue && !pValue->IsNull() ? pValue->GetText() : CString(); }

}  // namespace

CPogSelectRow::CPogSelectRow(long lPogLocId, const CString& strUserId, long lMvmtApplied, long lVersion,
                             long lMasterKey)
    : m_lPogLocId(lPogLocId), m_strUserId(strUserId), m_lMvmtApplied(lMvmtApplied), m_lVersion(lVersion),
      m_lMasterKey(lMasterKey)
{
    ++g_liveRows;
}

CPogSelectRow::~CPogSelectRow() { --g_liveRows; }

int CPogSelectRow::GetLiveCount() { return g_liveRows; }

cDrillPogSelect::cDrillPogSelect(CLorvantiDb* pDb, long lSectionId, CWnd* pParent)
    : CDialog(IDD, pParent), m_lSelectedId(lSectionId), m_pDb(pDb), m_lSectionId(lSectionId)
{
}

cDrillPogSelect::~cDrillPogSelect() { FreeRows(); }

// Rows without a record hold a null pointer, which delete accepts. Clearing the pointer after the
// delete makes a second call harmless.
void cDrillPogSelect::FreeRows()
{
    for (ROWCOL row = 1; row <= m_grid.GetCount(); ++row) {
        delete static_cast<CPogSelectRow*>(m_grid.GetItemDataPtr(row));
        m_grid.SetItemDataPtr(row, nullptr);
    }
}

void cDrillPogSelect::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, 20732, m_stLevel7);
    DDX_Control(pDX, 20731, m_stLevel6);
    DDX_Control(pDX, 20730, m_stLevel5);
    DDX_Control(pDX, 20729, m_stLevel4);
}

// Only stores the text. OnInitDialog copies the four texts to the controls, so a call after the
// dialog has opened changes nothing on screen.
void cDrillPogSelect::SetLevelText(LPCTSTR lpszText, int nLevel)
{
    switch (nLevel) {
    case 4: m_strLevel4 = lpszText; break;
    case 5: m_strLevel5 = lpszText; break;
    case 6: m_strLevel6 = lpszText; break;
    case 7: m_strLevel7 = lpszText; break;
    default: break;
    }
}

void cDrillPogSelect::GetSelectedId(CString& strId) const { strId.Format("%ld", m_lSelectedId); }

BOOL cDrillPogSelect::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();

    CRect rect(0, 0, 0, 0);
    if (CWnd* pBox = GetDlgItem(kGroupBox)) {
        pBox->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    m_grid.Create(WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP, rect, this, kGridId);
    m_grid.Initialize();
    // The grid is unlocked while it is built, because its cells are styled read-only. The earlier
    // lock state is kept in bLock and put back after the captions.
    BOOL bLock = m_grid.LockReadOnly(FALSE);
    m_grid.SetRowCount(kInitialRows);
    m_grid.SetColCount(5);
    m_grid.SetStyleRange(CGXRange().SetCols(1, 5),
                         CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE));
    for (ROWCOL col : {2u, 4u, 5u})
        m_grid.SetStyleRange(CGXRange().SetCols(col), CGXStyle().SetHorizontalAlignment(DT_CENTER));
    m_grid.SetRowHeight(0, 0, 40);
    // The two date columns take 10 pixels each from the description, so that a date fits.
    const int widths[] = {80, 56, 256, 70, 70};
    for (ROWCOL col = 1; col <= 5; ++col)
        m_grid.SetColWidth(col, col, widths[col - 1]);

    CString levelName;
    CLocationHierarchy().GetName(HL_SECTION, levelName);
    CString text;
    CStringArray captions;
    text.LoadString(23005);
    captions.Add(levelName + text);
    text.LoadString(23006);
    captions.Add(text);
    text.LoadString(23007);
    captions.Add(levelName + text);
    text.LoadString(23008);
    captions.Add(text);
    text.LoadString(23009);
    captions.Add(text);
    m_grid.SetColCaption(captions);
    m_grid.LockReadOnly(bLock);

    // The result is not needed: after a database error the dialog still opens, with no records and
    // OK disabled, so the user can only cancel.
    LoadPlanograms();

    m_stLevel4.SetWindowText(m_strLevel4);
    m_stLevel5.SetWindowText(m_strLevel5);
    m_stLevel6.SetWindowText(m_strLevel6);
    m_stLevel7.SetWindowText(m_strLevel7);
    m_btnOK.EnableWindow(FALSE);
    return TRUE;
}

BOOL cDrillPogSelect::LoadPlanograms()
{
    CWaitCursor wait;
    CCellCursor cursor(m_pDb, HL_SECTION, 1);
    // The master record's fields but its section, which is the condition, and the planogram's.
    const WORD sectionField = MasterField(896);
    CDataDef masterDef(m_pDb, HL_POGMASTER, kMasterEntity);
    masterDef.DelField(sectionField);
    cursor.SetSQLFields(&masterDef, 0, 0, 0);
    CDataDef sectionDef(m_pDb, HL_SECTION, kLocationEntity);
    cursor.SetSQLFields(&sectionDef, 0, 0, 0);

    CDV section(DV_LONG);
    section.SetNum(m_lSectionId);
    cursor.AddWhere(sectionField, &section, 1, 0, 0, 0);
    cursor.SetSort(MasterField(897), 0);  // the newest planned version first
    try {
        cursor.Open(CLorvantiDb::m_CursorType);
    } catch (CDBException* e) {
        // The error text belongs to the exception, so it is shown before e->Delete(). The grid is
        // not yet unlocked here, so this path has no lock state to restore.
        ShowTableMessage(kDatabaseError, e->m_strError);
        cursor.SaveSQL();
        e->Delete();
        cursor.Close();
        return FALSE;
    }
    cursor.SaveSQL();

    BOOL bLock = m_grid.LockReadOnly(FALSE);
    ROWCOL row = 0;
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        ++row;
        // The list grows with the versions: a section may have more than the first 256.
        if (row > m_grid.GetRowCount())
            m_grid.SetRowCount(row);
        const CString userId = TextOf(cursor.GetValue(MasterField(892)));
        const long version = NumberOf(cursor.GetValue(MasterField(2)));
        m_grid.SetValueRange(CGXRange(row, 1), userId);
        m_grid.SetValueRange(CGXRange(row, 2), version);
        m_grid.SetValueRange(CGXRange(row, 3), TextOf(cursor.GetValue(SectionField(73))));
        // A null date leaves its cell untouched, while a null version in column 2 is written as 0.
        if (const CDV* pPlanned = cursor.GetValue(MasterField(897)); pPlanned && !pPlanned->IsNull())
            m_grid.SetValueRange(CGXRange(row, 4), pPlanned->GetText());
        if (const CDV* pActual = cursor.GetValue(MasterField(898)); pActual && !pActual->IsNull())
            m_grid.SetValueRange(CGXRange(row, 5), pActual->GetText());
        // The grid's item data takes ownership of the new record; FreeRows deletes it. Row numbers
        // start at 1 because row 0 is the header.
        m_grid.SetItemDataPtr(row, new CPogSelectRow(NumberOf(cursor.GetValue(MasterField(895))), userId,
                                                     NumberOf(cursor.GetValue(MasterField(902))), version,
                                                     NumberOf(cursor.GetValue(MasterField(894)))));
    }
    m_grid.LockReadOnly(bLock);
    cursor.Close();
    return TRUE;
}

// Rows beyond the loaded versions exist, since the grid starts with 256, but carry no record: with
// 3 versions, row 4 gives FALSE. A refused row disables OK and leaves the previous selection in
// the members, so they count only when DoModal returned 0.
BOOL cDrillPogSelect::SelectRow(ROWCOL nRow)
{
    auto* pRow = nRow >= 1 && nRow <= m_grid.GetCount() ? static_cast<CPogSelectRow*>(m_grid.GetItemDataPtr(nRow))
                                                        : nullptr;
    if (!pRow) {
        m_btnOK.EnableWindow(FALSE);
        return FALSE;
    }
    m_lSelectedId = pRow->m_lPogLocId;
    m_strSelectedUserId = pRow->m_strUserId;
    m_lSelectedVersion = pRow->m_lVersion;
    m_lSelectedMasterKey = pRow->m_lMasterKey;
    m_btnOK.EnableWindow(TRUE);
    return TRUE;
}

LRESULT cDrillPogSelect::OnGridSelect(WPARAM wParam, LPARAM) { return SelectRow(static_cast<ROWCOL>(wParam)); }

// The row is selected again from the message itself, so a double click on the header or an empty
// row cannot confirm an earlier choice.
LRESULT cDrillPogSelect::OnGridDblClk(WPARAM wParam, LPARAM)
{
    if (SelectRow(static_cast<ROWCOL>(wParam)))
        OnOK();
    return 1;
}

void cDrillPogSelect::OnOK()
{
    // Enter with no row chosen does nothing, as the disabled OK button would.
    if (!m_btnOK.IsWindowEnabled())
        return;
    EndDialog(0);
}

// The result 1 equals IDOK, so a caller must compare DoModal with 0 and 1, not with the usual
// button ids.
void cDrillPogSelect::OnCancel() { EndDialog(1); }
