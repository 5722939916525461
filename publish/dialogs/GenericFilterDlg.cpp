/*
 * Shows planograms or assortment plans in a grid, as the entity given to the constructor decides,
 * and leaves the chosen row's id, name and fields in members when OK is pressed. On opening, the
 * column layout is taken or built first, because lookup maps, captions and rows are all made from
 * it. Columns count from 1 in both layout and grid, since field 0 is a placeholder. A grid row
 * carries its id as a heap-allocated long, which has to be freed before rows are dropped or the
 * window goes. Filter and Fields let the user change a copy, then reload the list once the change
 * is accepted.
 */
#include "dialogs/GenericFilterDlg.h"

#include "PublishServices.h"

#include "TessGridWnd.h"

#include "CellCursor.h"
#include "CfgMgr.h"
#include "CfgSet.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "FieldIdConv.h"
#include "FilterExp.h"
#include "FldList.h"
#include "GridCfg.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "ModelServices.h"
#include "ProductList.h"
#include "SavedFilter.h"
#include "SchemaMapping.h"
#include "SQLOperator.h"
#include "SortDef.h"
#include "SqlLiteral.h"
#include "TsyLogon.h"
#include "ViewCfg.h"

#include "GXStyle.h"

#include "db/DBException.h"
#include "window/WaitCursor.h"

#include <memory>

namespace {

// Used to find the table number, for reading plan rows and for listing the fields the user may
// choose.
constexpr const char* kPlanTable = "TSYDATA.LV9SPX_MAST";
// The grid set type of the planogram lists.
constexpr CFGMGR_TYPES kPogListType = 51;
// The selection the picker's grid allows.
constexpr UINT kPickerSelection = 249;
// The planogram kind field of level 7 and the one kind the picker lists.
constexpr int kPogKindAppField = 903;
// The condition is added and later removed by this same text, so both calls have to use this
// constant.
const char* const kModelKind = "='M'";
// The plan fields of the picker's own layout, after the placeholder column.
constexpr WORD kPlanFields[] = {16852, 16853, 16878, 16851, 16854, 16856, 16857, 16855};
// This column holds a code but shows a word, see SetPlanCellText.
constexpr WORD kPlanStatusField = 16854;
constexpr WORD kPlanMerchantField = 16857;
// Read from a plan row to get its id; it is not among kPlanFields, so the built layout has no
// column for it.
constexpr WORD kPlanIdField = 16850;
// Control types of the special cells.
constexpr WORD kColorBoxControl = 20012;
constexpr WORD kImageEditControl = 22222;

// The result can be null, so callers test it before use.
CModelServices* Services() { return CModelServices::FromApp(); }

// Null when there are no services or the field is unknown. BuildPlanGridCfg then leaves the column
// out, and SetCellText leaves the cell blank.
const CMapField* MapFieldOf(WORD fieldId)
{
    CModelServices* pServices = Services();
    return pServices ? pServices->GetMapField(fieldId) : nullptr;
}

// A code other than these three gives an empty text, so "A" shows as Active while "X" leaves the
// cell blank.
CString PlanStatusText(const CString& code)
{
    if (code == "A")
        return "Active";
    if (code == "I")
        return "Inactive";
    if (code == "P")
        return "In Progress";
    return CString();
}

}  // namespace

// OK and Cancel need no entries here: CDialog's own map routes them to the virtual OnOK and
// OnCancel.
BEGIN_MESSAGE_MAP(CGenericFilterDlg, CDialog)
    ON_BN_CLICKED(IDC_FILTER, OnFilter)
    ON_BN_CLICKED(IDC_FIELDS, OnFields)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGenericFilterDlg::CGenericFilterDlg(DWORD entity, CWnd* pParent)
    : CDialog(IDD, pParent), m_dwEntity(entity), m_levelKey(entity == kPlanograms ? HL_SECTION : HL_PRODUCT)
{
    // The global document's database is preferred, and the services' own is used when there is no
    // document. Without services neither is set here, which is why the loading methods test m_pDb.
    if (CModelServices* pServices = Services()) {
        m_pDoc = pServices->GetGlobalDocument();
        m_pDb = m_pDoc ? m_pDoc->GetDb() : pServices->GetLorvantiDb();
    }
}

// Saved filters belong to the dialog. The layout is deleted only if it was made here; one taken
// from the default grid set belongs to that set, whose reference is given back last.
CGenericFilterDlg::~CGenericFilterDlg()
{
    for (auto& [level, pFilter] : m_filters)
        delete pFilter;
    if (m_bOwnsGridCfg)
        delete m_pGridCfg;
    if (m_pGridSet) {
        m_pGridSet->DecrementRefCount();
        m_pGridSet->Release();
    }
}

// Searches with find, because operator[] would insert a null entry. The result is null until
// GetLevelFilter has made the filter, and the pointer is no longer valid once OnFilter replaces
// it.
CSavedFilter* CGenericFilterDlg::GetSavedFilter() const
{
    auto it = m_filters.find(m_levelKey);
    return it == m_filters.end() ? nullptr : it->second;
}

// If the control is absent or is of another class, m_pGrid stays null and the loading methods
// return without doing anything.
void CGenericFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The grid makes itself from the template's class; the dialog takes the object over.
    if (!m_pGrid)
        if (CWnd* pWnd = GetDlgItem(IDC_GRID))
            m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(pWnd->m_hWnd));
}

BOOL CGenericFilterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pGrid && m_pGrid->GetParam())
        m_pGrid->GetParam()->EnableSelection(kPickerSelection);
    // Has to come before the three loading steps below, which all read m_pGridCfg. The lookup maps
    // in turn have to be filled before the rows, as cell texts are taken from them.
    TakeGridCfg();
    {
        CWaitCursor wait;
        LoadLookupMaps();
        FillColumnCaptions();
        LoadRows(TRUE);
    }
    SetWindowText(IsPlanograms() ? "Select Planogram" : "Select Assortment Plan");
    return TRUE;
}

// m_pGridSet is held until the destructor because the layout borrowed from it is used for as long
// as the dialog lives.
void CGenericFilterDlg::TakeGridCfg()
{
    if (!IsPlanograms()) {
        BuildPlanGridCfg();
        return;
    }
    CPublishServices* pPublish = GetPublishServices();
    CCfgMgr* pCfgMgr = pPublish ? pPublish->GetCfgMgr() : nullptr;
    m_pGridSet = pCfgMgr ? pCfgMgr->GetDefaultGridSet(kPogListType) : nullptr;
    CGridCfg* pCfg = nullptr;
    if (m_pGridSet && m_pGridSet->GetGridCfg(HL_SECTION, pCfg) && pCfg) {
        m_pGridCfg = pCfg;
        return;
    }
    // Without a default set the list shows the header column only.
    m_pGridCfg = new CGridCfg(HL_SECTION, kPogListType);
    m_bOwnsGridCfg = 1;
}

// Column i of the grid shows field i of this layout. With all eight plan fields known there are
// nine fields, and columns 1 to 8 are filled; an unknown field is skipped and those after it move
// one column left.
void CGenericFilterDlg::BuildPlanGridCfg()
{
    m_pGridCfg = new CGridCfg(HL_LOCATION1, 0);
    m_bOwnsGridCfg = 1;
    // A layout starts with its placeholder column.
    CFieldDef* pPlaceholder = m_pGridCfg->GetFieldDef(0);
    pPlaceholder->SetFieldId(0);
    pPlaceholder->SetFieldWidth(5);
    pPlaceholder->SetFieldDataType(static_cast<DV_TYPE>(2));
    pPlaceholder->SetFieldShow(1);
    for (WORD fieldId : kPlanFields) {
        const CMapField* pField = MapFieldOf(fieldId);
        if (!pField)
            continue;
        auto def = std::make_unique<CFieldDef>();
        def->SetFieldId(fieldId);
        def->SetFieldName(pField->GetName());
        def->SetFieldTitle(pField->GetName());
        def->SetFieldWidth(pField->GetLength());
        def->SetFieldDataType(static_cast<DV_TYPE>(pField->GetDataType()));
        def->SetFieldShow(1);
        m_pGridCfg->AddFieldDef(std::move(def));
    }
}

CFilterExp* CGenericFilterDlg::GetLevelFilter()
{
    // A reference to the map's slot: the first call finds null there, and the assignment below
    // stores the new filter in the map.
    CSavedFilter*& pFilter = m_filters[m_levelKey];
    if (!pFilter) {
        CPublishServices* pPublish = GetPublishServices();
        CCfgMgr* pCfgMgr = pPublish ? pPublish->GetCfgMgr() : nullptr;
        pFilter = new CSavedFilter(m_pDoc, pCfgMgr, m_levelKey, 0, IsPlanograms() ? kPogListType : 0);
        // A count of 1 means the placeholder alone, so a layout is handed over only when it has a
        // real column.
        if (!IsPlanograms() && m_pGridCfg && m_pGridCfg->GetFieldCount() > 1)
            pFilter->SetGridCfg(*m_pGridCfg);
    }
    return &pFilter->GetFilter();
}

// Reads the code-to-text pairs of the columns that have a lookup field, so that SetCellText needs
// no query per cell. Old pairs are cleared first, which makes a repeated call harmless.
void CGenericFilterDlg::LoadLookupMaps()
{
    if (!m_pGridCfg || !m_pDb)
        return;
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i) {
        CFieldDef* pDef = m_pGridCfg->GetFieldDef(i);
        pDef->GetLookupMap().clear();
        const CMapField* pField = MapFieldOf(pDef->GetFieldId());
        if (!pField || pField->GetLookupFieldId() == 0)
            continue;
        CMapWordToOb read;
        // The cursor is opened on the level of the field itself, which may differ from the level
        // of the list.
        CCellCursor cursor(m_pDb, pField->GetLevel());
        cursor.DBLookupValues(pField->GetLookupFieldId(), pField->GetReturnFieldId(), read);
        for (POSITION pos = read.GetStartPosition(); pos;) {
            WORD code = 0;
            CObject* pObject = nullptr;
            read.GetNextAssoc(pos, code, pObject);
            if (auto* pValue = static_cast<CDV*>(pObject))
                pDef->GetLookupMap()[code] = pValue->GetText();
            // CMapWordToOb does not delete the objects it points to, so they are freed here once
            // their text is copied.
            delete pObject;
        }
    }
}

void CGenericFilterDlg::FillColumnCaptions()
{
    if (!m_pGrid || !m_pGridCfg)
        return;
    // The placeholder is not counted. The test keeps an empty layout from giving -1, which would
    // become a huge unsigned column count.
    const int columns = m_pGridCfg->GetFieldCount() > 0 ? m_pGridCfg->GetFieldCount() - 1 : 0;
    m_pGrid->SetColCount(static_cast<ROWCOL>(columns));
    m_pGrid->SetColWidth(0, 0, 30);
    CStringArray captions;
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
        captions.Add(m_pGridCfg->GetFieldDef(i)->GetFieldName());
    m_pGrid->SetColCaption(captions);
    // Drops the rows of the previous load, and AddRow grows the grid again. FreeRowData has to run
    // before this on a reload, because it walks the row count and would find no ids left to free.
    m_pGrid->SetRowCount(0);
}

// bFirstLoad matters for assortment plans alone: it adds the opening condition on the logon user.
void CGenericFilterDlg::LoadRows(int bFirstLoad)
{
    if (IsPlanograms())
        LoadPlanograms();
    else
        LoadAssortmentPlans(bFirstLoad);
}

// Rows count from 1, row 0 being the header. The new long stays with the row until FreeRowData
// deletes it. Callers have already checked m_pGrid.
void CGenericFilterDlg::AddRow(ROWCOL row, long id)
{
    if (row > m_pGrid->GetRowCount())
        m_pGrid->SetRowCount(row);
    m_pGrid->SetItemDataPtr(row, new long(id));
}

// Called for each cell as rows are filled, so a shown column is unhidden only if it is hidden at
// that moment.
void CGenericFilterDlg::ShowColumn(ROWCOL col, const CFieldDef& def)
{
    if (!def.GetFieldShow())
        m_pGrid->HideCols(col, col, TRUE);
    else if (m_pGrid->IsColHidden(col))
        m_pGrid->HideCols(col, col, FALSE);
}

void CGenericFilterDlg::LoadPlanograms()
{
    if (!m_pGrid || !m_pGridCfg || !m_pDb)
        return;
    auto pList = std::make_unique<CProductList>(m_pDb);
    pList->SetLevel(HL_SECTION);
    // The list takes the model-planogram condition over; the saved filter keeps only the
    // user's own conditions.
    CFilterExp* pFilter = GetLevelFilter();
    const WORD kindField = CFieldIdConv::AppField2MapField(kPogKindAppField, HL_SECTION, 2);
    pFilter->AddFieldExpression(kindField, HL_SECTION, kModelKind, CString());
    pList->SetFilterExp(*pFilter);
    // Takes out exactly what was added above, with the same field, level and texts. Otherwise the
    // condition would show up in the filter dialog and be added once more on the next load.
    pFilter->RemoveFieldExpression(kindField, HL_SECTION, kModelKind, CString());

    CViewCfg cfg;
    for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i)
        cfg.AddField(m_pGridCfg->GetFieldDef(i)->GetFieldId());
    // The id is requested in addition to the layout's columns, so that a row gets its id even when
    // the user has not chosen that column.
    const WORD idField = CFieldIdConv::AppField2MapField(1, HL_SECTION, 2);
    cfg.AddField(idField);
    pList->SetConfig(cfg, 0, 0);
    for (int i = 0; i < m_pGridCfg->GetSortCount(); ++i) {
        const auto* pSort = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(i));
        // The flag is the reverse of m_nDescending: a descending sort passes 0, any other passes
        // 1.
        pList->SortBy(pSort->m_wFieldId, pSort->m_nDescending ? 0 : 1);
    }
    if (pList->Open() && pList->GoTop()) {
        ROWCOL row = 0;
        do {
            CCubeCell* pCell = pList->GetCurrentCell();
            if (!pCell)
                break;
            ++row;
            CDV id;
            long key = 0;
            // A cell without a readable id leaves key at 0; the row is still listed.
            if (pCell->GetValue(idField, &id))
                id.GetNum(&key);
            AddRow(row, key);
            for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i) {
                const CFieldDef& def = *m_pGridCfg->GetFieldDef(i);
                const auto col = static_cast<ROWCOL>(i);
                ShowColumn(col, def);
                CDV value;
                const BOOL has = pCell->GetValue(def.GetFieldId(), &value);
                SetPogCellText(row, col, def, has ? &value : nullptr);
            }
        } while (pList->GoNext());
    }
    pList->Close();
}

// Returns the code as SQL text, without an operator; the caller adds that.
CString CGenericFilterDlg::LogonUserCondition() const
{
    // The merchant field holds a code: the user's name is the code's lookup text. The
    // condition names the code, a plain value the filter dialog shows and keeps; a user
    // without a code of their own gets one no plan has.
    const CMapField* pField = MapFieldOf(kPlanMerchantField);
    long code = -1;
    if (pField && pField->GetLookupFieldId() && pField->GetReturnFieldId() && m_pDb) {
        CDV name(DV_TEXT);
        name.SetText(CTsyLogon::GetUser());
        CDV found;
        CCellCursor cursor(m_pDb, pField->GetLevel());
        // The lookup runs backwards compared with LoadLookupMaps: it searches the return field for
        // the user's name and gives the lookup field's code. When nothing is found, code keeps its
        // -1.
        if (cursor.DBLookupValue(pField->GetReturnFieldId(), &name, pField->GetLookupFieldId(), &found))
            found.GetNum(&code);
    }
    return CSqlLiteral::Number(code);
}

// Reads the plans straight from the table through a cursor, where LoadPlanograms goes through a
// product list.
void CGenericFilterDlg::LoadAssortmentPlans(int bFirstLoad)
{
    if (!m_pGrid || !m_pGridCfg || !m_pDb)
        return;
    CSchemaMapping* pMap = m_pDb->GetMap() ? m_pDb->GetMap() : CSchemaMapping::GetCurrent();
    const int tableNo = pMap ? pMap->GetTableNo(kPlanTable) : 0;
    CDataDef def(m_pDb, tableNo);
    // One row object serves the whole loop; FillData refills it for each record, so values have to
    // be shown before the cursor moves on.
    std::unique_ptr<CData> pRow(def.NewData());
    auto pCursor = std::make_unique<CCellCursor>(m_pDb, HL_SECTION);
    pCursor->SetSQLFields(&def, 0, 0, 0);

    CFilterExp* pFilter = GetLevelFilter();
    // The condition goes into the saved filter and stays there, so later loads pass FALSE: they
    // must not add it twice, nor bring it back after the user has removed it.
    if (bFirstLoad) {
        // Stated as the filter dialog states an equality, so that it shows and keeps it.
        const CString equal = CSQLOperator::GetName("=");
        const CString code = LogonUserCondition();
        // If the operator has a name, the value stands alone and the operator is passed beside it;
        // if not, it is written into the text. Code 17 thus gives "17" with the operator, or "=
        // 17".
        pFilter->AddFieldExpression(kPlanMerchantField, HL_PRODUCT, equal.IsEmpty() ? "= " + code : code, equal);
    }
    pCursor->AddWhere(pFilter);
    // Set on the cursor and not in the saved filter, so this condition applies to every load and
    // does not appear among the user's own.
    pCursor->AddWhere(CFieldIdConv::AppField2MapField(973, tableNo), "= 0", 1, 0, 0, 0);
    pCursor->SetSort(CFieldIdConv::AppField2MapField(892, tableNo), 1);
    pCursor->SetSort(CFieldIdConv::AppField2MapField(2, tableNo), 1);
    try {
        pCursor->Open();
    } catch (CDBException* e) {
        // A failed query is reported and leaves the list empty, with the dialog still open. MFC
        // exceptions caught by pointer are released with Delete.
        AfxMessageBox(e->m_strError, MB_OK | MB_ICONEXCLAMATION);
        e->Delete();
        pCursor->SaveSQL();
        pCursor->Close();
        return;
    }
    pCursor->SaveSQL();
    ROWCOL row = 0;
    for (; !pCursor->IsEOF(); pCursor->MoveNext()) {
        pCursor->FillData(pRow.get());
        ++row;
        CDV id;
        long key = 0;
        if (pRow->GetValue(kPlanIdField, &id))
            id.GetNum(&key);
        AddRow(row, key);
        for (int i = 1; i < m_pGridCfg->GetFieldCount(); ++i) {
            const CFieldDef& column = *m_pGridCfg->GetFieldDef(i);
            const auto col = static_cast<ROWCOL>(i);
            ShowColumn(col, column);
            CDV value;
            const bool has = pRow->GetValue(column.GetFieldId(), &value) != 0;
            SetPlanCellText(row, col, column, has ? &value : nullptr);
        }
    }
    pCursor->Close();
}

void CGenericFilterDlg::SetPogCellText(ROWCOL row, ROWCOL col, const CFieldDef& def, const CDV* pValue)
{
    SetCellText(row, col, def, pValue);
}

// The status column is handled before the general path, which would show the stored code.
void CGenericFilterDlg::SetPlanCellText(ROWCOL row, ROWCOL col, const CFieldDef& def, const CDV* pValue)
{
    if (def.GetFieldId() == kPlanStatusField) {
        m_pGrid->SetValueRange(CGXRange(row, col), pValue ? PlanStatusText(pValue->GetText()) : CString());
        return;
    }
    SetCellText(row, col, def, pValue);
}

// The cases are tried in order: blank, lookup text, colour box, image, plain value. A lookup field
// is therefore shown as text whatever its app id.
void CGenericFilterDlg::SetCellText(ROWCOL row, ROWCOL col, const CFieldDef& def, const CDV* pValue)
{
    const CGXRange cell(row, col);
    const CMapField* pField = MapFieldOf(def.GetFieldId());
    if (!pValue || pValue->IsNull() || !pField) {
        m_pGrid->SetValueRange(cell, CString());
        return;
    }
    const auto format = static_cast<FMT_TYPE>(pField->GetFormatType());
    const int decimals = pField->GetDecimals();
    if (pField->GetLookupFieldId() != 0) {
        long code = 0;
        const auto& lookup = def.GetLookupMap();
        // With code 3 and an entry for 3, the entry's text is shown. A code without an entry, or a
        // value that is not a number, is shown as its own formatted text.
        const bool coded = pValue->GetNum(&code) && lookup.count(code);
        m_pGrid->SetValueRange(cell, coded ? lookup.at(code) : pValue->GetFormatedText(format, decimals));
        return;
    }
    const int appField = pField->GetAppId();
    if (appField == 13) {
        long number = 0;
        pValue->GetNum(&number);
        CString text;
        text.Format("%ld", number);
        m_pGrid->SetStyleRange(cell, CGXStyle().SetControl(kColorBoxControl).SetValue(text));
        return;
    }
    // Both ends are included: app ids 49 and 60 get the image control, while 48 and 61 are shown
    // as plain values.
    if (appField >= 49 && appField <= 60) {
        CString text;
        pValue->GetText(text, format);
        m_pGrid->SetStyleRange(cell, CGXStyle().SetControl(kImageEditControl).SetValue(text));
        return;
    }
    // Works on a copy, since the caller's value is const and SetType changes it. Data types 2 to 5
    // and 11 are set on the copy before formatting; other values keep the type they came with.
    CDV typed(*pValue);
    const int dataType = pField->GetDataType();
    if ((dataType >= 2 && dataType <= 5) || dataType == 11)
        typed.SetType(static_cast<DV_TYPE>(dataType));
    CString text = typed.GetFormatedText(format, decimals);
    text.TrimRight();
    m_pGrid->SetValueRange(cell, text);
}

// Safe to call repeatedly: pointers are set to null after deletion, and deleting null does
// nothing. Closing by OK relies on this, as OnDestroy calls it again.
void CGenericFilterDlg::FreeRowData()
{
    if (!m_pGrid || !m_pGrid->m_hWnd)
        return;
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        delete static_cast<long*>(m_pGrid->GetItemDataPtr(row));
        m_pGrid->SetItemDataPtr(row, nullptr);
    }
}

void CGenericFilterDlg::OnOK()
{
    ROWCOL row = 0;
    ROWCOL col = 0;
    const long* pId = nullptr;
    // Row 0 is the header and carries no id, so a current cell there counts as no selection.
    if (m_pGrid && m_pGrid->GetCurrentCell(row, col) && row >= 1)
        pId = static_cast<const long*>(m_pGrid->GetItemDataPtr(row));
    if (!pId) {
        AfxMessageBox(IsPlanograms() ? "Please Select a Planogram" : "Please Select an Assortment", MB_OK);
        // The dialog stays open, and the result members are left as they were.
        return;
    }
    if (IsPlanograms()) {
        m_wKeyField = CFieldIdConv::AppField2MapField(1, HL_SECTION, kPlanograms);
        m_wNameField = CFieldIdConv::AppField2MapField(67, HL_SECTION, kPlanograms);
    } else {
        m_wKeyField = CFieldIdConv::AppField2MapField(938, HL_PRODUCT, kAssortmentPlans);
        m_wNameField = CFieldIdConv::AppField2MapField(892, HL_PRODUCT, kAssortmentPlans);
    }
    // Copied now because pId points into the row data that FreeRowData deletes below.
    m_lSelectedId = *pId;
    CDV key(DV_LONG);
    key.SetNum(m_lSelectedId);
    CDV name;
    CCellCursor cursor(m_pDb, m_levelKey);
    // A failed lookup gives an empty name but does not stop the dialog from closing with the id.
    m_strSelectedName = cursor.DBLookupValue(m_wKeyField, &key, m_wNameField, &name) ? name.GetText() : CString();
    FreeRowData();
    CDialog::OnOK();
}

// Also covers a window closed without OnOK or OnCancel. A parent gets WM_DESTROY before its
// children are destroyed, so the grid can still be asked for its rows here.
void CGenericFilterDlg::OnDestroy()
{
    // The grid goes with the dialog's window.
    FreeRowData();
    // Makes a later FreeRowData return at once, and lets DoDataExchange pick up the new grid if
    // the dialog is shown again.
    m_pGrid = nullptr;
    CDialog::OnDestroy();
}

void CGenericFilterDlg::OnCancel()
{
    FreeRowData();
    CDialog::OnCancel();
}

void CGenericFilterDlg::OnFilter()
{
    CPublishServices* pPublish = GetPublishServices();
    if (!pPublish)
        return;
    // Called for its effect: it makes sure the slot read next holds a filter, so the copy below
    // does not dereference null.
    GetLevelFilter();
    CSavedFilter*& pCurrent = m_filters[m_levelKey];
    // The user edits a copy, so when the edit gives null the current filter and the rows stay
    // unchanged.
    auto* pCopy = new CSavedFilter(*pCurrent);
    CFGMGR_TYPES type = 0;
    if (IsPlanograms() && m_pGridSet)
        type = kPogListType;
    pCopy->SetCfgMgrType(type);
    CSavedFilter* pEdited = pPublish->EditFilter(pCopy, m_levelKey, m_dwEntity, this);
    if (!pEdited)
        return;
    delete pCurrent;
    pCurrent = pEdited;
    CWaitCursor wait;
    // The ids go first, while the rows still exist. The lookup maps are not read again, because
    // the layout has not changed.
    FreeRowData();
    FillColumnCaptions();
    LoadRows(FALSE);
}

void CGenericFilterDlg::OnFields()
{
    CPublishServices* pPublish = GetPublishServices();
    if (!pPublish || !m_pGridCfg)
        return;
    // Edits are made on a copy and reach m_pGridCfg only after the selection is accepted.
    CGridCfg copy(*m_pGridCfg);
    CFldList* pFields = nullptr;
    if (IsPlanograms()) {
        pFields = pPublish->CreateFieldList(m_levelKey, 2);
    } else {
        pFields = new CFldList(m_pDb);
        CSchemaMapping* pMap = m_pDb && m_pDb->GetMap() ? m_pDb->GetMap() : CSchemaMapping::GetCurrent();
        // Plans offer the fields of the plan table itself, while planograms get the list the
        // publish services make for the level.
        CDataDef def(m_pDb, pMap ? pMap->GetTableNo(kPlanTable) : 0);
        for (WORD fieldId : def.GetFieldIds())
            pFields->AddField(fieldId);
    }
    // The field selection dialog owns the list.
    if (!pPublish->SelectFields(&copy, HL_SECTION, this, pFields))
        return;
    // Starts at 1 to leave out the placeholder. The definitions are copied because the layout
    // takes ownership of them through unique_ptr.
    std::vector<std::unique_ptr<CFieldDef>> defs;
    for (int i = 1; i < copy.GetFieldCount(); ++i)
        defs.push_back(std::make_unique<CFieldDef>(*copy.GetFieldDef(i)));
    m_pGridCfg->SetFieldDefs(std::move(defs));
    m_pGridCfg->RemoveAllSortDefs();
    // Sort definitions are cloned too, so that the layout shares no objects with the local copy.
    for (INT_PTR i = 0; i < copy.GetSortDefs().GetSize(); ++i)
        m_pGridCfg->GetSortDefs().Add(new CSortDef(*static_cast<const CSortDef*>(copy.GetSortDefs().GetAt(i))));
    CWaitCursor wait;
    FreeRowData();
    // Newly chosen columns may need lookup texts, so the maps are filled again before the rows
    // that use them.
    LoadLookupMaps();
    FillColumnCaptions();
    LoadRows(FALSE);
}
