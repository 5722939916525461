/*
 * Lets the user give the selected product another merchandise type. OnMerchType checks the
 * setting, the view and the selection, then hands the product cell, its UPC and its order code to
 * the dialog. OnInitDialog lists the matching rows with their ids, and OnOK relinks the cell and
 * applies the change through the layout as one request. The link on the cell is changed before the
 * request is applied, so a refused request has to put the old link back.
 */
#include "MerchType.h"

#include "Layout.h"
#include "PlanningLink.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"

#include "afxdb.h"

namespace {

const UINT kUpcEdit = 529;
const UINT kOrderCodeEdit = 475;
const UINT kMerchTypeList = 528;

// OnMerchType takes a result of 0 as a field that is not mapped.
WORD ProductField(int appField, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), HL_PRODUCT, entity);
}

// The product's merchandise row (field 454, a foreign key of the location row).
WORD MerchRowField() { return ProductField(454, ENTITY_LOCATION); }

bool MissingKey(const CString& text) { return text.IsEmpty() || text == "<NULL>"; }

// Wraps a number as a long value. OnOK uses it for row ids and also for the plain number 1.
CDV MerchRowValue(long id)
{
    CDV value(DV_LONG);
    value.SetNum(id);
    return value;
}

}  // namespace

CMerchType::CMerchType(CWnd* pParent) : CDialog(IDD, pParent) {}

void CMerchType::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kUpcEdit, m_strUPC);
    DDX_Text(pDX, kOrderCodeEdit, m_strOrderCode);
    DDX_Control(pDX, kMerchTypeList, m_ctlMerchType);
}

// A missing key needs its own branch because "= NULL" matches no row in SQL. With no UPC and order
// code A1 the condition is "c.upc is NULL" plus a comparison with A1. OnInitDialog reads the
// columns by position, so their order must stay: 1 is the row id, 2 the name.
CString CMerchType::LookupStatement(const CString& upc, const CString& orderCode)
{
    CString sql = "SELECT c.lv10mast_id, b.lv10merch_id, a.merch_name FROM tsyapp.merch_lkup a, tsydata.lv10merch b, "
                  "tsydata.lv10mast c WHERE a.merch_id = b.merch_lkup AND b.lv10mast_id = c.lv10mast_id ";
    if (MissingKey(upc))
        return sql + "AND c.upc is NULL AND c.order_code=" + CSqlLiteral::Text(orderCode) + " ";
    if (MissingKey(orderCode))
        return sql + "AND c.upc=" + CSqlLiteral::Text(upc) + " AND c.order_code is NULL ";
    return sql + "AND c.upc=" + CSqlLiteral::Text(upc) + " AND c.order_code=" + CSqlLiteral::Text(orderCode) + " ";
}

BOOL CMerchType::OnInitDialog()
{
    // Must come first: the base call runs the data exchange, which fills the edits and attaches
    // the combo box used below.
    CDialog::OnInitDialog();
    if (CWnd* pUpc = GetDlgItem(kUpcEdit))
        pUpc->EnableWindow(FALSE);
    if (CWnd* pOrder = GetDlgItem(kOrderCodeEdit))
        pOrder->EnableWindow(FALSE);
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : nullptr;
    // The list stays empty here, so OK finds no selection and changes nothing.
    if (!pDb || !m_pCell)
        return TRUE;
    const CString current = m_pCell->GetStringValue(MerchRowField());
    const CString sql = LookupStatement(m_strUPC, m_strOrderCode);
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString merchId, name;
            rows.GetFieldValue(static_cast<short>(1), merchId);
            rows.GetFieldValue(static_cast<short>(2), name);
            const int index = m_ctlMerchType.AddString(name);
            // The id travels with its entry, so OnOK needs no lookup by name or position.
            m_ctlMerchType.SetItemData(index, static_cast<DWORD_PTR>(std::atol(merchId)));
            m_MerchIds.push_back(merchId);
            if (merchId == current)
                m_ctlMerchType.SetCurSel(index);
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        // MFC exceptions caught by pointer must be deleted by the catcher. The close is posted, so
        // it is handled only after the initialisation has returned.
        e->Delete();
        PostMessage(WM_CLOSE);
    }
    return TRUE;
}

void CMerchType::OnOK()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    const int selected = m_ctlMerchType.GetCurSel();
    // 0 stands for "nothing selected" and is caught by the test below.
    const long newId = selected == CB_ERR ? 0 : static_cast<long>(m_ctlMerchType.GetItemData(selected));
    const long oldId = m_pCell ? m_pCell->GetLongValue(MerchRowField()) : 0;
    // No entry, or the type the product has: nothing to change.
    if (!pDoc || !m_pCell || newId == 0 || newId == oldId) {
        CDialog::OnOK();
        return;
    }
    CDV newValue = MerchRowValue(newId);
    CDV oldValue = MerchRowValue(oldId);
    m_pCell->RelinkForeignKey(MerchRowField(), &newValue);
    const CCubeCell* pSection = m_pCell;
    // Climbs at most three levels and stops early at a cell without a parent.
    for (int up = 0; up < 3 && pSection && pSection->GetParent(); ++up)
        pSection = dynamic_cast<const CCubeCell*>(pSection->GetParent());
    CRequest request(pDoc);
    request.SetRootContainer(pSection);
    const int item = request.AppendChangeItem(m_pCell);
    request.SetNewValue(item, MerchRowField(), &newValue);
    // The display type is the merchandise type named "Display". The row the product now links
    // was read for its key only, so the chosen entry's name says it, not the row.
    CString chosenName;
    m_ctlMerchType.GetLBText(selected, chosenName);
    CPlanningLink* pLink = CPlanningLink::Get();
    if (chosenName == "Display" || (pLink && pLink->IsDisplayType(m_pCell))) {
        CDV one = MerchRowValue(1);
        // These go into the same change item as the new link, so they are applied with it or not
        // at all.
        for (int facings : {403, 404, 402})
            request.SetNewValue(item, ProductField(facings, ENTITY_LOCATION), &one);
    }
    auto* pLayout = dynamic_cast<CLayout*>(m_pParentWnd);
    // A parent that is no layout counts like a refused edit: the cell gets its old link back.
    if (!pLayout || !pLayout->ApplyEdit(request, 55219, "MerchType"))
        m_pCell->RelinkForeignKey(MerchRowField(), &oldValue);
    else
        pDoc->SetModifiedFlag(TRUE);
    CDialog::OnOK();
}

// --- The command ------------------------------------------------------------------------------

void CLayout::OnMerchType()
{
    if (CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) == 0 || IsReadOnly())
        return;
    const CCubeCell* pCell = SingleSelectedCell();
    if (!pCell || pCell->GetHierarchyLevel() != HL_PRODUCT)
        return;
    CMerchType dialog(this);
    dialog.m_pCell = const_cast<CCubeCell*>(pCell);
    const WORD upcField = ProductField(438, ENTITY_MASTER);
    const WORD orderField = ProductField(437, ENTITY_MASTER);
    // A field that is unmapped or absent leaves the text empty, which the lookup searches as NULL.
    if (upcField && pCell->HasField(upcField))
        dialog.m_strUPC = pCell->GetStringValue(upcField);
    if (orderField && pCell->HasField(orderField))
        dialog.m_strOrderCode = pCell->GetStringValue(orderField);
    dialog.DoModal();
}
