/*
 * Lets the user search for products and sort them into an outgoing and an incoming list, whose
 * rows the wizard's replace, add and remove jobs work from. The Retrieve button fills the upper
 * list from a joined query, and the Select button copies chosen rows to the side given by
 * m_nFindSide. Each row in the three grids has its own stProduct, so a row can be removed from one
 * list without touching another. EnableControls decides from the job type and the row counts
 * whether Next is available, and OnWizardNext checks a replace job again before it stores both
 * lists.
 */
#include "lifecycle/POGMaintenancePages.h"

#include "lifecycle/MaintenanceGrids.h"
#include "lifecycle/POGMaintenanceWizard.h"

#include "FilterGrid.h"
#include "PlancoreModule.h"

#include "CellCursor.h"
#include "FilterExp.h"

#include "SavedFilter.h"

#include "DataDef.h"
#include "EntityBits.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "FieldIdConv.h"
#include "Preference.h"

#include "afxres.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CPOGMaintenanceSelectProducts, CPropertyPage)

BEGIN_MESSAGE_MAP(CPOGMaintenanceSelectProducts, CPropertyPage)
    ON_WM_DESTROY()
    ON_BN_CLICKED(CPOGMaintenanceSelectProducts::IDC_FIELDS, OnFields)
    ON_BN_CLICKED(CPOGMaintenanceSelectProducts::IDC_CLEAR_VALUES, OnClearValues)
    ON_BN_CLICKED(CPOGMaintenanceSelectProducts::IDC_RETRIEVE, OnRetrieveProducts)
    ON_BN_CLICKED(CPOGMaintenanceSelectProducts::IDC_SELECT_PRODUCT, OnSelectProduct)
    ON_BN_CLICKED(CPOGMaintenanceSelectProducts::IDC_REMOVE_OUTGOING, OnRemoveOutgoing)
    ON_BN_CLICKED(CPOGMaintenanceSelectProducts::IDC_REMOVE_INCOMING, OnRemoveIncoming)
    ON_MESSAGE(WM_DLGGRID_TABKEY, OnTab)
    ON_MESSAGE(WM_DLGGRID_DELETEKEY, OnDelete)
END_MESSAGE_MAP()

namespace {

const UINT kSameProductPair = 4055;
const DWORD kProductFieldMask = ENTITY_PRODUCT_MERCH | ENTITY_MASTER;

// The two helpers differ only in the entity: one application field number maps to different field
// ids for the master and for the merchandise data, so a field must go through the matching helper.
WORD MasterField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_PRODUCT, ENTITY_MASTER); }
WORD MerchField(int appField) { return CFieldIdConv::AppField2MapField(appField, HL_PRODUCT, ENTITY_PRODUCT_MERCH); }

// The schema map's name of a field, for a column caption.
CString FieldCaption(CLorvantiDb* pDb, WORD fieldId)
{
    // Without a connection, a map or a known field the caption is empty and the grid is still set
    // up.
    CSchemaMapping* pMap = pDb ? pDb->GetMap() : nullptr;
    CMapField* pField = nullptr;
    return pMap && pMap->GetField(fieldId, pField) && pField ? pField->GetName() : CString();
}

CString CursorText(const CCellCursor& cursor, WORD fieldId)
{
    // A field the cursor has no value for reads as an empty text.
    const CDV* pValue = cursor.GetValue(fieldId);
    return pValue ? pValue->GetString() : CString();
}

long CursorNumber(const CCellCursor& cursor, WORD fieldId)
{
    // Stays 0 when the cursor has no value for the field.
    long number = 0;
    if (const CDV* pValue = cursor.GetValue(fieldId))
        pValue->GetNum(&number);
    return number;
}

}  // namespace

CPOGMaintenanceSelectProducts::CPOGMaintenanceSelectProducts() : CPOGMaintenanceSelectProducts(nullptr) {}

// Unlike a page made through the default constructor, one given a connection here can show
// captions and retrieve; both work through m_pDb.
CPOGMaintenanceSelectProducts::CPOGMaintenanceSelectProducts(CLorvantiDb* pDb)
    : CPropertyPage(IDD), m_conditions(HL_PRODUCT, kProductFieldMask), m_pDb(pDb)
{
}

CPOGMaintenanceSelectProducts::~CPOGMaintenanceSelectProducts() = default;

CPOGMaintenanceWizard* CPOGMaintenanceSelectProducts::Wizard() const
{
    return dynamic_cast<CPOGMaintenanceWizard*>(m_pWizard ? m_pWizard : GetParent());
}

void CPOGMaintenanceSelectProducts::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Stores the chosen side as an index: 0 is outgoing, 1 is incoming.
    DDX_Radio(pDX, IDC_FIND_OUTGOING, m_nFindSide);
}

BOOL CPOGMaintenanceSelectProducts::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pWizard = GetParent();
    m_conditions.Attach(*this);
    const auto grid = [this](int id) { return dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id))); };
    m_pRetrieved = grid(IDC_RETRIEVED);
    m_pOutgoing = grid(IDC_OUTGOING);
    m_pIncoming = grid(IDC_INCOMING);
    const CString upc = FieldCaption(m_pDb, MasterField(438));
    const CString orderCode = FieldCaption(m_pDb, MasterField(437));
    const CString merchType = FieldCaption(m_pDb, MerchField(926));
    // The column order is relied on elsewhere: OnSelectProduct copies columns 1, 2 and 4 of this
    // list into the three columns of the lists below.
    if (m_pRetrieved)
        maintenancegrid::SetUp(*m_pRetrieved, {upc, orderCode, FieldCaption(m_pDb, MasterField(29)), merchType},
                               {18, 100, 100, 200, 100}, true);
    for (CTessGridWnd* pList : {m_pOutgoing, m_pIncoming})
        if (pList)
            maintenancegrid::SetUp(*pList, {upc, orderCode, merchType}, {18, 100, 100, 100}, true);
    EnableControls();
    return TRUE;
}

void CPOGMaintenanceSelectProducts::OnDestroy()
{
    // Frees the records held by the rows while the grid windows still exist.
    for (CTessGridWnd* pGrid : {m_pRetrieved, m_pOutgoing, m_pIncoming})
        EmptyProductsGrid(pGrid);
    CPropertyPage::OnDestroy();
}

void CPOGMaintenanceSelectProducts::EmptyProductsGrid(CTessGridWnd* pGrid) { maintenancegrid::Empty<stProduct>(pGrid); }

// Changing the job type drops both chosen lists, since they were put together for another kind of
// job. Returning with the same type keeps them, and the retrieved list is left alone in either
// case.
BOOL CPOGMaintenanceSelectProducts::OnSetActive()
{
    CPOGMaintenanceWizard* pWizard = Wizard();
    const int type = pWizard ? pWizard->GetType() : maintenance::kReplaceJob;
    if (type != m_nTypeShown) {
        EmptyProductsGrid(m_pOutgoing);
        EmptyProductsGrid(m_pIncoming);
        if (type == maintenance::kReplaceJob)
            m_nFindSide = 0;
        m_nTypeShown = type;
        // Writes the new side to the radio buttons before EnableControls, which starts by reading
        // them back and would otherwise restore the old side.
        UpdateData(FALSE);
    }
    EnableControls();
    return CPropertyPage::OnSetActive();
}

void CPOGMaintenanceSelectProducts::EnableControls()
{
    // Reads the user's current choice of side first; without this, the UpdateData(FALSE) at the
    // end would overwrite it with an older value.
    UpdateData(TRUE);
    // m_nTypeShown is negative until the page is first activated, and OnInitDialog already comes
    // through here, so a replace job is assumed.
    const int type = m_nTypeShown < 0 ? maintenance::kReplaceJob : m_nTypeShown;
    const ROWCOL outgoing = m_pOutgoing ? m_pOutgoing->GetRowCount() : 0;
    const ROWCOL incoming = m_pIncoming ? m_pIncoming->GetRowCount() : 0;
    bool next = false;
    const auto enable = [this](int id, bool bOn) {
        if (CWnd* pControl = GetDlgItem(id))
            pControl->EnableWindow(bOn);
    };
    switch (type) {
    case maintenance::kAddJob:
        enable(IDC_FIND_OUTGOING, false);
        enable(IDC_FIND_INCOMING, true);
        // An add job has only incoming products, so the side is forced; the closing UpdateData
        // shows it in the radio buttons.
        m_nFindSide = 1;
        next = incoming > 0;
        break;
    case maintenance::kRemoveJob:
        enable(IDC_FIND_OUTGOING, true);
        enable(IDC_FIND_INCOMING, false);
        m_nFindSide = 0;
        next = outgoing > 0;
        break;
    default:
        enable(IDC_FIND_OUTGOING, true);
        enable(IDC_FIND_INCOMING, true);
        // A replace job pairs the lists row by row, so they must be equally long and not empty.
        // Two outgoing and three incoming products keep Next disabled.
        next = outgoing > 0 && outgoing == incoming;
        break;
    }
    if (CPOGMaintenanceWizard* pWizard = Wizard()) {
        pWizard->EnableBackButton(TRUE);
        pWizard->EnableNextButton(next);
    }
    // A list without rows is disabled together with the button that acts on its selection.
    const auto gridAndButton = [&](CTessGridWnd* pGrid, int button) {
        const bool rows = pGrid && pGrid->GetRowCount() > 0;
        if (pGrid)
            pGrid->EnableWindow(rows);
        enable(button, rows);
    };
    gridAndButton(m_pRetrieved, IDC_SELECT_PRODUCT);
    gridAndButton(m_pOutgoing, IDC_REMOVE_OUTGOING);
    gridAndButton(m_pIncoming, IDC_REMOVE_INCOMING);
    UpdateData(FALSE);
}

void CPOGMaintenanceSelectProducts::OnFields() { m_conditions.OnFields(*this); }

void CPOGMaintenanceSelectProducts::OnClearValues() { m_conditions.OnClearValues(); }

void CPOGMaintenanceSelectProducts::OnRetrieveProducts() { RetrieveProducts(); }

// Joins merchandise rows, master rows and the type lookup into one cursor, filters it by the
// dialog's conditions and copies the result to the grid. It returns FALSE when the conditions,
// connection or grid are unavailable or the cursor fails to open.
BOOL CPOGMaintenanceSelectProducts::RetrieveProducts()
{
    CWaitCursor wait;
    EmptyProductsGrid(m_pRetrieved);
    if (!m_conditions.DlgToSavedFilter() || !m_pDb || !m_pRetrieved)
        return FALSE;
    CSchemaMapping* pMap = m_pDb->GetMap();
    const int lookupTable = pMap ? pMap->GetTableNo("TSYAPP.MERCH_LKUP") : 0;
    // The lookup table has no fixed number: it is found by name in the schema map, and the field
    // ids are derived from it.
    const WORD lookupKey = CFieldIdConv::AppField2MapField(920, lookupTable);
    const WORD lookupName = CFieldIdConv::AppField2MapField(921, lookupTable);
    CDataDef merch(nullptr, HL_PRODUCT, ENTITY_PRODUCT_MERCH);
    CDataDef master(nullptr, HL_PRODUCT, ENTITY_MASTER);
    CDataDef lookup(nullptr, HL_PRODUCT, 0);
    for (CDataDef* pDef : {&merch, &master, &lookup})
        pDef->SetDb(m_pDb);
    // A field must be added to its definition here before CursorText or CursorNumber can read it
    // below, and the definitions must be filled before SetSQLFields passes them to the cursor.
    for (int appField : {454, 455, 926})
        merch.AddField(MerchField(appField));
    for (int appField : {3, 438, 437, 29})
        master.AddField(MasterField(appField));
    lookup.AddField(lookupKey);
    lookup.AddField(lookupName);
    auto pCursor = std::make_unique<CCellCursor>(m_pDb, HL_PRODUCT, 0);
    pCursor->m_nLevel = HL_PRODUCT;
    for (CDataDef* pDef : {&merch, &master, &lookup})
        pCursor->SetSQLFields(pDef, 0, 0, 0);
    // The merchandise row of the product, and the name of its merchandise type.
    pCursor->AddEqujoin(MerchField(455), MasterField(3));
    // The join runs over the type code in field 926, so the grid can show the name from the lookup
    // instead of the code.
    pCursor->AddEqujoin(lookupKey, MerchField(926));
    pCursor->SetSort(MasterField(438), TRUE);
    // The row limit is applied without a question, in contrast to the planogram search, so a long
    // result is simply cut off in the order of the first column.
    pCursor->SetMaxRows(static_cast<DWORD>(CPreference::GetSetting("OPTIONS_MAXROWS", 0)));
    pCursor->AddWhere(&m_conditions.GetSavedFilter()->GetFilter());
    try {
        pCursor->Open(CLorvantiDb::m_CursorType);
    } catch (CDBException* e) {
        // The statement is saved on this path as well as after a successful Open, in both cases
        // before the cursor is closed.
        pCursor->SaveSQL();
        pCursor->Close();
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    pCursor->SaveSQL();
    ROWCOL rows = 0;
    for (; !pCursor->IsEOF(); pCursor->MoveNext()) {
        auto pProduct = std::make_unique<stProduct>();
        // Only the two ids are stored in the record. lMerchId is the one compared later, both in
        // OnWizardNext and in the planogram search.
        pProduct->lMerchId = CursorNumber(*pCursor, MerchField(454));
        pProduct->lMastId = CursorNumber(*pCursor, MerchField(455));
        rows = maintenancegrid::AppendRow(*m_pRetrieved,
                                          {CursorText(*pCursor, MasterField(438)), CursorText(*pCursor, MasterField(437)),
                                           CursorText(*pCursor, MasterField(29)), CursorText(*pCursor, lookupName)},
                                          pProduct.release());
    }
    pCursor->Close();
    pCursor.reset();
    if (rows) {
        maintenancegrid::SelectRow(*m_pRetrieved, 1);
        if (CWnd* pRetrieve = GetDlgItem(IDC_RETRIEVE))
            pRetrieve->SetFocus();
    }
    EnableControls();
    return TRUE;
}

// Copies the selected rows to the list of the chosen side; they also stay in the retrieved list
// and can be picked again.
void CPOGMaintenanceSelectProducts::OnSelectProduct()
{
    UpdateData(TRUE);
    CTessGridWnd* pTarget = m_nFindSide == 1 ? m_pIncoming : m_pOutgoing;
    if (!pTarget || !m_pRetrieved)
        return;
    ROWCOL added = 0;
    for (ROWCOL row : maintenancegrid::SelectedRows(*m_pRetrieved)) {
        const stProduct* pProduct = maintenancegrid::RecordOf<stProduct>(*m_pRetrieved, row);
        // The target row gets a new record of its own, because each grid frees the records of its
        // rows and a shared pointer would be freed twice. A source row without a record yields a
        // default one.
        added = maintenancegrid::AppendRow(*pTarget,
                                           {m_pRetrieved->GetValueRowCol(row, 1), m_pRetrieved->GetValueRowCol(row, 2),
                                            m_pRetrieved->GetValueRowCol(row, 4)},
                                           new stProduct(pProduct ? *pProduct : stProduct()));
    }
    // added is the number of the last row appended, which becomes the selection. The focus returns
    // to the Select button for the next pick.
    if (added) {
        maintenancegrid::SelectRow(*pTarget, added);
        if (CWnd* pSelect = GetDlgItem(IDC_SELECT_PRODUCT))
            pSelect->SetFocus();
    }
    EnableControls();
}

// Deletes the selected rows with their records and selects a neighbour. The result is TRUE only if
// a row is left to select, which tells the callers whether they must find another place for the
// focus.
BOOL CPOGMaintenanceSelectProducts::RemoveRows(CTessGridWnd* pGrid)
{
    if (!pGrid)
        return FALSE;
    const std::vector<ROWCOL> selected = maintenancegrid::SelectedRows(*pGrid);
    if (selected.empty())
        return FALSE;
    // Works from the highest row down, so that removing one does not shift the numbers still to
    // come. This relies on SelectedRows returning them in ascending order.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // The record goes first, as the pointer to it can no longer be fetched once the row is
        // removed.
        delete maintenancegrid::RecordOf<stProduct>(*pGrid, *it);
        maintenancegrid::RemoveRow(*pGrid, *it);
    }
    // Picks the row that moved up into the first gap, or the last row if there is none. Removing
    // rows 2 and 4 of 5 leaves 3, and min(2, 3) selects row 2; removing row 5 of 5 selects row 4;
    // an emptied list gives 0.
    const ROWCOL next = std::min<ROWCOL>(selected.front(), pGrid->GetRowCount());
    pGrid->SetSelection(nullptr);
    if (next)
        maintenancegrid::SelectRow(*pGrid, next);
    EnableControls();
    return next != 0;
}

// Once the list is empty, EnableControls has disabled it and it can no longer hold the focus. The
// focus moves to the incoming list if that has rows, otherwise to the Back button, which this page
// keeps enabled.
void CPOGMaintenanceSelectProducts::OnRemoveOutgoing()
{
    if (RemoveRows(m_pOutgoing))
        return;
    if (m_pIncoming && m_pIncoming->GetRowCount() > 0)
        m_pIncoming->SetFocus();
    else if (CPOGMaintenanceWizard* pWizard = Wizard(); pWizard && pWizard->GetDlgItem(ID_WIZBACK))
        pWizard->GetDlgItem(ID_WIZBACK)->SetFocus();
}

void CPOGMaintenanceSelectProducts::OnRemoveIncoming()
{
    if (RemoveRows(m_pIncoming))
        return;
    if (CPOGMaintenanceWizard* pWizard = Wizard(); pWizard && pWizard->GetDlgItem(ID_WIZBACK))
        pWizard->GetDlgItem(ID_WIZBACK)->SetFocus();
}

// The key acts on the list that has the focus, including a child window of the grid such as an
// open cell editor. In the retrieved list it does nothing.
LRESULT CPOGMaintenanceSelectProducts::OnDelete(WPARAM, LPARAM)
{
    CWnd* pFocus = GetFocus();
    const auto inGrid = [pFocus](CTessGridWnd* pGrid) {
        return pFocus && pGrid && (pFocus == pGrid || pGrid->IsChild(pFocus));
    };
    if (inGrid(m_pOutgoing))
        OnRemoveOutgoing();
    else if (inGrid(m_pIncoming))
        OnRemoveIncoming();
    return 1;
}

LRESULT CPOGMaintenanceSelectProducts::OnTab(WPARAM wParam, LPARAM)
{
    // Past the product grids that list nothing.
    for (int step = 0; step < 8; ++step) {
        // Each step moves the focus by one control, backwards if wParam is not 0. The loop ends at
        // the first control that is not an empty product grid, and the cap of 8 steps keeps it
        // from circling forever.
        SendMessage(WM_NEXTDLGCTL, wParam != 0 ? 1 : 0, 0);
        CWnd* pFocus = GetFocus();
        bool empty = false;
        for (CTessGridWnd* pGrid : {m_pRetrieved, m_pOutgoing, m_pIncoming})
            if (pGrid && pFocus == pGrid && pGrid->GetRowCount() == 0)
                empty = true;
        if (!empty)
            break;
    }
    return 1;
}

LRESULT CPOGMaintenanceSelectProducts::OnWizardNext()
{
    CPOGMaintenanceWizard* pWizard = Wizard();
    const int type = pWizard ? pWizard->GetType() : maintenance::kReplaceJob;
    const std::vector<stProduct> outgoing = maintenancegrid::Records<stProduct>(m_pOutgoing);
    const std::vector<stProduct> incoming = maintenancegrid::Records<stProduct>(m_pIncoming);
    // A replace job is checked again here even though EnableControls already ties Next to the row
    // counts. Returning -1 keeps the wizard on this page.
    if (type == maintenance::kReplaceJob) {
        if (outgoing.empty() || incoming.size() != outgoing.size())
            return -1;
        for (size_t i = 0; i < outgoing.size(); ++i) {
            // Products are compared at the same position only: outgoing 11, 12 with incoming 12,
            // 11 passes, while incoming 13, 12 stops at the second pair because 12 would replace
            // itself.
            if (outgoing[i].lMerchId == incoming[i].lMerchId) {
                AfxMessageBox(ResourceText(kSameProductPair), MB_OK);
                return -1;
            }
        }
    }
    // Stored only after the checks, so a refused attempt leaves the lists from the last successful
    // Next in place.
    m_outgoing = outgoing;
    m_incoming = incoming;
    if (pWizard) {
        pWizard->EnableNextButton(TRUE);
        pWizard->EnableBackButton(TRUE);
    }
    return CPropertyPage::OnWizardNext();
}
