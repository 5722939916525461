#include "productgrids/AssortmentAddCopy.h"

#include "AssortmentDoc.h"
#include "productgrids/AssortmentAddCat.h"
#include "workflow/PlanHeader.h"

#include "CellCursor.h"
#include "Data.h"
#include "DataDef.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "Preference.h"
#include "SchemaMapping.h"

#include "afxdb.h"
#include "productgrids/ProductGridSupport.h"
#include "shell/RivletApp.h"

using productgrids::kSkuEntity;
using productgrids::MapFieldOf;

namespace {



WORD ProductField(int app) { return CFieldIdConv::AppField2MapField(app, HL_PRODUCT, 1); }

BOOL IsRequiredField(WORD fieldId)
{
    const CMapField* pField = MapFieldOf(fieldId);
    return pField && pField->IsRequired();
}

// An entry as a value of the field's type, for the cursor to quote.
CDV TypedValue(WORD fieldId, const CString& text)
{
    const CMapField* pField = MapFieldOf(fieldId);
    CDV value(pField ? static_cast<DV_TYPE>(pField->GetDataType()) : DV_TEXT,
              pField ? static_cast<FMT_TYPE>(pField->GetFormatType()) : FMT_GENERAL);
    value.SetString(text);
    return value;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAssortmentAddCopy, CDialog)
    ON_BN_CLICKED(1052, OnCategory)
    ON_EN_KILLFOCUS(550, OnKillFocusOrderCode)
END_MESSAGE_MAP()

CAssortmentAddCopy::CAssortmentAddCopy(int bAdd, CAssortmentDoc* pDoc, CWnd* pParent)
    : CDialog(IDD, pParent), m_bAdd(bAdd), m_pDoc(pDoc)
{
}

CAssortmentAddCopy::~CAssortmentAddCopy()
{
    m_pCategoryRow.reset();
    m_pCategoryDef.reset();
}

DWORD CAssortmentAddCopy::MerchTypeEntity() { return CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) != 0 ? 0x800000 : 1; }

void CAssortmentAddCopy::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UPC, m_editUpc);
    DDX_Control(pDX, IDC_ORDER_CODE, m_editOrderCode);
    DDX_Control(pDX, IDC_DESCRIPTION, m_editDescription);
    DDX_Control(pDX, IDC_COPY_FINANCIAL, m_chkCopyFinancial);
    DDX_Control(pDX, IDC_CATEGORY, m_btnCategory);
    DDX_Control(pDX, IDC_MERCH_TYPE, m_cmbMerchType);
    DDX_Control(pDX, IDC_UPC_LABEL, m_lblUpc);
    DDX_Control(pDX, IDC_ORDER_CODE_LABEL, m_lblOrderCode);
    DDX_Control(pDX, IDC_DESCRIPTION_LABEL, m_lblDescription);
    DDX_Control(pDX, IDC_MERCH_TYPE_LABEL, m_lblMerchType);
}

BOOL CAssortmentAddCopy::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pDb = productgrids::GlobalDb(m_pDoc);
    const std::pair<CStatic*, WORD> labels[] = {
        {&m_lblUpc, ProductField(438)},
        {&m_lblOrderCode, ProductField(437)},
        {&m_lblMerchType, CFieldIdConv::AppField2MapField(926, HL_PRODUCT, MerchTypeEntity())},
        {&m_lblDescription, ProductField(29)}};
    for (const auto& [pLabel, field] : labels)
        if (const CMapField* pField = MapFieldOf(field))
            pLabel->SetWindowText(pField->GetName());
    if (m_pDb) {
        m_pCategoryDef = std::make_unique<CDataDef>(m_pDb, HL_PRODUCT, 4);
        m_pCategoryRow = std::make_unique<CData>(m_pCategoryDef.get());
    }
    if (m_bAdd) {
        SetWindowText("Add a Product");
        m_chkCopyFinancial.ShowWindow(SW_HIDE);
    } else {
        SetWindowText("Copy a Product");
        m_chkCopyFinancial.ShowWindow(SW_SHOW);
        m_btnCategory.ShowWindow(SW_HIDE);
    }
    FillMerchTypes();
    return TRUE;
}

void CAssortmentAddCopy::FillMerchTypes()
{
    m_cmbMerchType.ResetContent();
    CSchemaMapping* pMap = m_pDb ? m_pDb->GetMap() : nullptr;
    const int table = pMap ? pMap->GetTableNo("TSYAPP.MERCH_LKUP") : 0;
    if (!table)
        return;
    const WORD name = CFieldIdConv::AppField2MapField(921, table);
    const WORD id = CFieldIdConv::AppField2MapField(920, table);
    CDataDef def(m_pDb, table);
    CCellCursor cursor(m_pDb, HL_NONE);
    try {
        cursor.SetSQLFields(&def, 0, 0, 0);
        cursor.SetSort(name, 1);
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            const int index = m_cmbMerchType.AddString(planheader::TextOf(cursor.GetValue(name)));
            m_cmbMerchType.SetItemData(index, static_cast<DWORD_PTR>(planheader::NumberOf(cursor.GetValue(id))));
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
    }
}

void CAssortmentAddCopy::OnCategory()
{
    m_bCategoryChosen = 0;
    CAssortmentAddCat dialog(m_pDoc, &m_lCategoryId, m_pCategoryRow.get(), &m_bCategoryCreated, this);
    m_bCategoryChosen = dialog.DoModal() == IDOK ? 1 : 0;
}

void CAssortmentAddCopy::OnKillFocusOrderCode()
{
    m_editUpc.GetWindowText(m_strUpc);
    m_editOrderCode.GetWindowText(m_strOrderCode);
    if (m_strUpc.IsEmpty() || m_strOrderCode.IsEmpty() || !m_pDb)
        return;
    CDataDef def(m_pDb, HL_PRODUCT, 1);
    CCellCursor cursor(m_pDb, HL_PRODUCT);
    try {
        cursor.SetSQLFields(&def, 0, 0, 0);
        const CDV upc = TypedValue(ProductField(438), m_strUpc);
        const CDV orderCode = TypedValue(ProductField(437), m_strOrderCode);
        cursor.AddWhere(ProductField(438), &upc, 1, 0, 0, 0, "=");
        cursor.AddWhere(ProductField(437), &orderCode, 1, 0, 0, 0, "=");
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        if (!cursor.IsEOF())
            m_editDescription.SetWindowText(planheader::TextOf(cursor.GetValue(ProductField(29))));
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
    }
}

int CAssortmentAddCopy::Required(CStatic& label)
{
    CString text;
    label.GetWindowText(text);
    AfxMessageBox(text + " is a required field.", MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int CAssortmentAddCopy::ValidateEntries()
{
    m_editUpc.GetWindowText(m_strUpc);
    if (IsRequiredField(ProductField(438)) && m_strUpc.IsEmpty())
        return Required(m_lblUpc);
    m_editOrderCode.GetWindowText(m_strOrderCode);
    if (IsRequiredField(ProductField(437)) && m_strOrderCode.IsEmpty())
        return Required(m_lblOrderCode);
    const int selected = m_cmbMerchType.GetCurSel();
    if (selected >= 0)
        m_lMerchType = static_cast<long>(m_cmbMerchType.GetItemData(selected));
    if (IsRequiredField(CFieldIdConv::AppField2MapField(926, HL_PRODUCT, MerchTypeEntity())) && m_lMerchType < 1)
        return Required(m_lblMerchType);
    m_editDescription.GetWindowText(m_strDescription);
    if (m_strDescription.IsEmpty())
        return Required(m_lblDescription);
    if (m_bAdd && !m_bCategoryChosen) {
        AfxMessageBox("Category is a required field. Click on Category to select Category", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    m_bCopyFinancial = m_chkCopyFinancial.GetCheck() == BST_CHECKED ? 1 : 0;
    return 1;
}

int CAssortmentAddCopy::CheckUnique()
{
    const WORD upc = ProductField(438);
    const WORD orderCode = ProductField(437);
    const WORD merchType = CFieldIdConv::AppField2MapField(926, HL_PRODUCT, MerchTypeEntity());
    const bool keyed = IsRequiredField(upc) || IsRequiredField(orderCode) || IsRequiredField(merchType);
    // Without a required key field every product would match: nothing to compare (the add
    // then takes the product of that UPC and order code, when there is one).
    if (!keyed || !m_pDb)
        return 1;
    CDataDef def(m_pDb, HL_PRODUCT, 0x800001);
    CCellCursor cursor(m_pDb, HL_PRODUCT);
    try {
        cursor.SetSQLFields(&def, 0, 0, 0);
        if (IsRequiredField(upc)) {
            const CDV value = TypedValue(upc, m_strUpc);
            cursor.AddWhere(upc, &value, 1, 0, 0, 0);
        }
        if (IsRequiredField(orderCode)) {
            const CDV value = TypedValue(orderCode, m_strOrderCode);
            cursor.AddWhere(orderCode, &value, 1, 0, 0, 0);
        }
        if (IsRequiredField(merchType)) {
            CDV value(DV_LONG);
            value.SetNum(m_lMerchType);
            cursor.AddWhere(merchType, &value, 1, 0, 0, 0);
        }
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        const bool exists = !cursor.IsEOF();
        cursor.Close();
        if (exists) {
            AfxMessageBox("This SKU number already exists.  Please key in a unique SKU number.", MB_OK | MB_ICONSTOP);
            return 0;
        }
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return 0;
    }
    return 1;
}

void CAssortmentAddCopy::OnOK()
{
    if (ValidateEntries() && CheckUnique())
        EndDialog(IDOK);
}

void CAssortmentAddCopy::OnCancel() { EndDialog(0); }
