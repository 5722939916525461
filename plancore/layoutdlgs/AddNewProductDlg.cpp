/*
 * Adds a typed product to the document, with item 0 of the request as the place where the grid's
 * values and the insertion point meet. OnOK and OnApply both move the edited cell into the
 * request, run AddProduct, call DropExisting, and then reset the grid and write the insertion
 * point back. AddProduct tells a known product from a new one, questions the user where needed and
 * has the document apply the request. A restart of the grid replaces item 0, so the point, which
 * outlives the items in the members, must be written again after it.
 */
#include "layoutdlgs/AddNewProductDlg.h"

#include "managers/IEGridWnd.h"
#include "shell/RivletApp.h"

#include "Layout.h"

#include "GridCfg.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "Request.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include "PLocalFrame.h"
#include "PObject.h"

BEGIN_MESSAGE_MAP(CAddNewProductDlg, CIEAddDlg)
    ON_BN_CLICKED(340, OnApply)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

constexpr UINT kProductNotFound = 179;
constexpr UINT kAddToDatabase = 180;

// A result of 0 means that the application field has no map field for that entity; the callers
// test for it before they use the id.
WORD AddProductField(int app, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_PRODUCT, entity);
}

// Whether the master's field is a primary or secondary key field.
bool IsMasterKeyField(int app)
{
    // Without a database application object or a mapped field the answer is false, and IsKeyNull
    // then does not ask for that field.
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    const WORD id = AddProductField(app, ENTITY_MASTER);
    const CMapField* pField = pApp && id ? pApp->GetMapField(id) : nullptr;
    return pField && (pField->IsPrimaryKey() || pField->IsSecondaryKey());
}

// Each way of having no value, from a missing request to a null value, gives the same empty text,
// so IsKeyNull has one thing to test.
CString NewText(const CRequest* pRequest, int app)
{
    const WORD id = AddProductField(app, 0);
    CDV value;
    if (!pRequest || pRequest->GetCount() == 0 || !id || !pRequest->HasNewField(0, id) ||
        !pRequest->GetNewValue(0, id, &value) || value.IsNull())
        return CString();
    return value.GetText();
}

// The first required field of the product master that the new product's item leaves empty,
// by its name; empty when none is. A product row is never written without them.
CString MissingRequiredField(const CRequest* pRequest)
{
    CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
    if (!pMap || !pRequest || pRequest->GetCount() == 0)
        return CString();
    CObList fields;
    pMap->GetPlaneFields(HL_PRODUCT, ENTITY_MASTER, fields);
    for (POSITION pos = fields.GetHeadPosition(); pos;) {
        const auto* pField = dynamic_cast<const CMapField*>(fields.GetNext(pos));
        if (!pField || !pField->IsRequired())
            continue;
        // Blanks do not fill a required field: a value of three spaces trims to an empty text, and
        // its field is named. The search ends there, so the user hears of one field at a time.
        CDV value;
        if (!pRequest->HasNewField(0, pField->GetId()) || !pRequest->GetNewValue(0, pField->GetId(), &value) ||
            value.IsNull() || CString(value.GetText()).Trim().IsEmpty())
            return pField->GetName();
    }
    return CString();
}

}  // namespace

CAddNewProductDlg::CAddNewProductDlg(CRequest* pRequest, IEADD_MODES mode, HL_TYPE level, CDocument* pDoc,
                                     int createLater, unsigned long entity, CWnd* pParent, bool bPresetType)
    : CIEAddDlg(IDD, pRequest, mode, level,
                pDoc ? pDoc : static_cast<CDocument*>(CModelServices::GlobalDocument()), createLater, entity,
                pParent, bPresetType ? 1 : 0, 0, true),
      m_pLayout(dynamic_cast<CLayout*>(pParent)), m_pAddRequest(pRequest)
{
    // The container is not owned here. The preference and the key flags are read only in this
    // constructor, so a changed setting takes effect in the next dialog made.
    m_pRootContainer = pRequest ? pRequest->GetRootContainer() : nullptr;
    m_bMatchRequired = CPreference::GetSetting("ADD_PRODUCT_MATCH_REQUIRED", 0) == 1;
    m_bUpcIsKey = IsMasterKeyField(438);
    m_bOrderCodeIsKey = IsMasterKeyField(437);
}

CAddNewProductDlg::~CAddNewProductDlg()
{
    DropExisting();
    // The window goes while the object is still whole, since this class's overrides are out of
    // reach once the base destructors run. The request is deleted after it, so that messages sent
    // during the destruction still find it.
    if (::IsWindow(GetSafeHwnd()))
        DestroyWindow();
    delete m_pAddRequest;
    m_pAddRequest = nullptr;
}

void CAddNewProductDlg::DoDataExchange(CDataExchange* pDX) { CIEAddDlg::DoDataExchange(pDX); }

void CAddNewProductDlg::SetInsertionPoint(double x, double y, double z)
{
    if (!m_pAddRequest)
        return;
    // The point is kept even when the request has no item yet; a later call with these members can
    // then put it on a new one.
    m_dInsertX = x;
    m_dInsertY = y;
    m_dInsertZ = z;
    if (m_pAddRequest->GetCount() == 0)
        return;
    const double point[] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        // Application fields 14, 15 and 16 take x, y and z in turn, and an axis without a mapped
        // field is skipped.
        const WORD field = AddProductField(14 + i, 0);
        if (!field)
            continue;
        CDV value(DV_DOUBLE);
        value.SetNum(point[i]);
        m_pAddRequest->SetNewValue(0, field, &value);
    }
}

// Keeps the new point in the members only; SetInsertionPoint must follow before the request holds
// it. Example: a product at x 10 with a box 4 wide, in a parent at x 100 that lies below the root
// container's level, gives 10 + 4 + 100 = 114. z stays as it was.
void CAddNewProductDlg::CalcNextInsertionPt()
{
    if (!m_pAddRequest || m_pAddRequest->GetCount() == 0 || m_pAddRequest->GetType(0) != REQITEM_ADD)
        return;
    const CCubeCell* pCell = m_pAddRequest->GetNewCell(0);
    if (!pCell)
        return;
    double x = pCell->GetDoubleValue(14);
    double y = m_dInsertY;
    if (const PObject* pObject = pCell->GetPObject()) {
        const MBoundingBox box = GetLocalBoundingBox(*pObject);
        x += BoxWidth(box);
        y = box.GetMin().y;
    }
    const HL_TYPE rootLevel = m_pRootContainer ? m_pRootContainer->GetHierarchyLevel() : HL_NONE;
    // Offsets are summed up the parent chain until the root container's level is reached, which
    // makes the point relative to that container and not to the nearest parent.
    for (auto* pUp = dynamic_cast<const CCubeCell*>(pCell->GetParent()); pUp && pUp->GetHierarchyLevel() > rootLevel;
         pUp = dynamic_cast<const CCubeCell*>(pUp->GetParent())) {
        x += pUp->GetDoubleValue(14);
        y += pUp->GetDoubleValue(15);
    }
    m_dInsertX = x;
    m_dInsertY = y;
}

// With restart false the typed values stay and only the current cell and the focus are set again,
// which is what a refused add needs. With restart true item 0 is a fresh one without an insertion
// point.
void CAddNewProductDlg::ResetGrid(bool restart)
{
    if (restart && m_pAddRequest) {
        m_pAddRequest->ClearItems();
        m_pAddRequest->SetRootContainer(m_pRootContainer);
        m_pAddRequest->AppendAddItem(HL_PRODUCT, ENTITY_LOCATION, nullptr, 0);
        if (GetGrid())
            GetGrid()->PopulateGrid();
    }
    CIEGridWnd* pGrid = GetGrid();
    if (!pGrid || !::IsWindow(GetSafeHwnd()))
        return;
    if (pGrid->GetRowCount() >= 1)
        pGrid->SetCurrentCell(1, 1, 10);
    SetFocus();
    pGrid->SetFocus();
}

void CAddNewProductDlg::SetRootContainer(const CCubeCell* pCell)
{
    // ResetGrid hands this member back to the request after clearing it, so the member and the
    // request must change together.
    m_pRootContainer = pCell;
    if (m_pAddRequest)
        m_pAddRequest->SetRootContainer(pCell);
}

bool CAddNewProductDlg::IsKeyNull() const
{
    return (m_bUpcIsKey && NewText(m_pAddRequest, 438).IsEmpty()) ||
           (m_bOrderCodeIsKey && NewText(m_pAddRequest, 437).IsEmpty());
}

void CAddNewProductDlg::SaveRequestData(std::map<WORD, CDV>& values) const
{
    // Cleared first, so an early return leaves an empty map and SetRequestData then writes
    // nothing. Fields without a new value are left out, and restoring the map does not touch them.
    values.clear();
    const CGridCfg* pCfg = GetGrid() ? GetGrid()->GetGridCfg() : nullptr;
    if (!pCfg || !m_pAddRequest || m_pAddRequest->GetCount() == 0)
        return;
    for (int i = 1; i < pCfg->GetFieldCount(); ++i) {
        const CFieldDef* pDef = pCfg->GetFieldDef(i);
        const WORD field = pDef ? pDef->GetFieldId() : 0;
        CDV value;
        if (field && m_pAddRequest->HasNewField(0, field) && m_pAddRequest->GetNewValue(0, field, &value))
            values[field] = value;
    }
}

void CAddNewProductDlg::SetRequestData(const std::map<WORD, CDV>& values)
{
    if (!m_pAddRequest || m_pAddRequest->GetCount() == 0)
        return;
    for (const auto& [field, value] : values) {
        CDV copy(value);
        m_pAddRequest->SetNewValue(0, field, &copy);
    }
}

bool CAddNewProductDlg::AddProduct()
{
    KeepAttachType();
    std::map<WORD, CDV> typed;
    // The values are taken before anything can change item 0. They are needed twice: on top of an
    // existing product's data, where the typed value wins, and after a refused apply.
    SaveRequestData(typed);
    bool existing = false;
    if (!IsUniqueKey()) {
        AddExistingProduct(GetExisting());
        SetRequestData(typed);
        existing = true;
    }
    if (!existing) {
        if (m_bMatchRequired) {
            AfxMessageBox(kProductNotFound, MB_OK);
            return false;
        }
        // A new product goes into the database: not without the fields it cannot do without.
        const CString missing = MissingRequiredField(m_pAddRequest);
        if (!missing.IsEmpty()) {
            AfxMessageBox("The requested product cannot be found. To add it to the database, enter its " + missing +
                              ".",
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // Answering No returns false, so the dialog stays open and the typed values remain.
        if (AfxMessageBox(kAddToDatabase, MB_YESNO) != IDYES)
            return false;
    }
    CCubeDoc* pDoc = m_pAddRequest->GetDocument();
    if (!pDoc)
        return false;
    // The command is made only for an add that is applied, and kept only when it was.
    auto* pCommand = new CUserCommand("Add New", pDoc);
    const int applied = pDoc->RequestApply(*m_pAddRequest, new CUnitCommandItem("Add Cell", pCommand));
    if (!pCommand->IsInHistory())
        delete pCommand;
    if (applied)
        return true;
    // Refused: the document emptied the request; the typed values come back for correction.
    ResetGrid(true);
    SetRequestData(typed);
    SetInsertionPoint(m_dInsertX, m_dInsertY, m_dInsertZ);
    if (GetGrid())
        GetGrid()->PopulateGrid();
    return false;
}

void CAddNewProductDlg::OnOK()
{
    if (!m_pAddRequest)
        return;
    if (GetGrid())
        GetGrid()->TransferCurrentCell();
    // An empty key counts as done here: OK then closes the dialog without adding a product.
    const bool done = IsKeyNull() || AddProduct();
    DropExisting();
    ResetGrid(done);
    SetInsertionPoint(m_dInsertX, m_dInsertY, m_dInsertZ);
    if (!done)
        return;
    TellLayoutClosed();
    CDialog::OnOK();
}

void CAddNewProductDlg::OnApply()
{
    if (!m_pAddRequest)
        return;
    if (GetGrid())
        GetGrid()->TransferCurrentCell();
    // Unlike OnOK, an empty key leaves the dialog, the grid and the typed values just as they are.
    if (IsKeyNull())
        return;
    const bool done = AddProduct();
    DropExisting();
    ResetGrid(done);
    SetInsertionPoint(m_dInsertX, m_dInsertY, m_dInsertZ);
}

void CAddNewProductDlg::OnCancel()
{
    // The reset comes before hiding, so the next showing starts with one empty item at the same
    // insertion point. The window itself is not destroyed.
    ResetGrid(true);
    SetInsertionPoint(m_dInsertX, m_dInsertY, m_dInsertZ);
    ShowWindow(SW_HIDE);
    TellLayoutClosed();
}

void CAddNewProductDlg::TellLayoutClosed()
{
    // The pointer is null when the dialog's parent is not a layout; there is then nobody to tell.
    if (m_pLayout)
        m_pLayout->AddProductDlgClosed();
}

void CAddNewProductDlg::OnClose() { OnCancel(); }
