// The Add dialog's products with the separate merchandise table: a product is one master (UPC
// and order code) with a merchandise row per merchandise type. A typed product whose master
// holds a row of the typed type already is no new product: a database list refuses it, a
// layout places the existing one instead; a new one takes its merchandise key from the key
// generator.
#include "managers/IEAddDlg.h"

#include "dbviews/DatabaseDoc.h"
#include "shell/RivletApp.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "DataDef.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "LorvantiDb.h"
#include "ProductList.h"
#include "Request.h"
#include "ViewCfg.h"

#include "IdGen.h"
#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr DWORD kMerchEntity = 0x800000;

WORD ProductField(int app, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(app), HL_PRODUCT, entity);
}

CLorvantiDb* MerchDb()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

// Item 0's new value of the field; a null value when it has none.
CDV TypedValue(const CRequest& request, WORD field)
{
    CDV value;
    if (field && request.GetCount() > 0 && request.HasNewField(0, field))
        request.GetNewValue(0, field, &value);
    return value;
}

}  // namespace

bool CIEAddDlg::SeparateMerchTable() const
{
    return m_level == HL_PRODUCT && CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) != 0;
}

void CIEAddDlg::DropExisting()
{
    delete m_pProductList;
    m_pProductList = nullptr;
    m_pExisting = nullptr;
    m_lExistingMerch = 0;
}

long CIEAddDlg::GetMasterId()
{
    CLorvantiDb* pDb = MerchDb();
    if (!pDb || !m_pRequest)
        return 0;
    const WORD upcField = ProductField(438, 0);
    const WORD codeField = ProductField(437, 0);
    m_strUpc = TypedValue(*m_pRequest, upcField).GetString();
    m_strCode = TypedValue(*m_pRequest, codeField).GetString();
    CDataDef def(pDb, HL_PRODUCT, ENTITY_MASTER);
    const WORD masterField = ProductField(3, ENTITY_MASTER);
    CCellCursor cursor(pDb, HL_PRODUCT, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV upc(DV_TEXT);
    upc.SetString(m_strUpc);
    CDV code(DV_TEXT);
    code.SetString(m_strCode);
    cursor.AddWhere(upcField, &upc, 1, 0, 0, 0);
    cursor.AddWhere(codeField, &code, 1, 0, 0, 0);
    long master = 0;
    try {
        if (!cursor.Open())
            return 0;
        if (!cursor.IsEOF())
            if (const CDV* pValue = cursor.GetValue(masterField))
                pValue->GetNum(&master);
        cursor.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
    return master;
}

// A cursor over the merchandise rows of the master and the type.
CCellCursor* CIEAddDlg::MerchCursor(long master)
{
    CLorvantiDb* pDb = MerchDb();
    auto* pCursor = new CCellCursor(pDb, HL_PRODUCT, 0);
    CDataDef merch(pDb, HL_PRODUCT, kMerchEntity);
    pCursor->SetSQLFields(&merch, 0, 0, 0);
    CDV masterValue(DV_LONG);
    masterValue.SetNum(master);
    pCursor->AddWhere(ProductField(455, kMerchEntity), &masterValue, 1, 0, 0, 0);
    const WORD typeField = ProductField(926, kMerchEntity);
    CDV type = TypedValue(*m_pRequest, typeField);
    if (type.IsNull())
        type = TypedValue(*m_pRequest, ProductField(926, ENTITY_MASTER));
    pCursor->AddWhere(typeField, &type, 1, 0, 0, 0);
    return pCursor;
}

int CIEAddDlg::IsUniqueKey()
{
    const long master = GetMasterId();
    if (!master || !SeparateMerchTable())
        return 1;
    DropExisting();
    // The merchandise row's own key, which a placed existing product refers to.
    {
        std::unique_ptr<CCellCursor> pKeys(MerchCursor(master));
        try {
            if (pKeys->Open() && !pKeys->IsEOF())
                if (const CDV* pKey = pKeys->GetValue(ProductField(454, kMerchEntity)))
                    pKey->GetNum(&m_lExistingMerch);
            pKeys->Close();
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
            return 1;
        }
    }
    if (m_lExistingMerch)
        GetExistingProduct(MerchCursor(master));
    if (!m_pExisting) {
        m_lExistingMerch = 0;
        return 1;
    }
    if (dynamic_cast<CDatabaseDoc*>(m_pDoc))
        AfxMessageBox("Merchandise Method already exists.  Please select another method.", MB_ICONERROR);
    return 0;
}

void CIEAddDlg::GetExistingProduct(CCellCursor* pCursor)
{
    delete m_pProductList;
    m_pProductList = new CProductList(MerchDb());
    m_pProductList->SetCursor(pCursor);
    m_pProductList->SetLevel(HL_PRODUCT);
    CViewCfg cfg;
    cfg.AddField(ProductField(455, kMerchEntity));
    cfg.AddField(ProductField(926, kMerchEntity));
    m_pProductList->SetConfig(cfg, 0, 0);
    // The list reads each merchandise row with its product master: the two are joined.
    pCursor->AddEqujoin(ProductField(455, kMerchEntity), ProductField(3, ENTITY_MASTER));
    m_pExisting = nullptr;
    if (m_pProductList->Open() && m_pProductList->GoTop() && m_pProductList->GetRecordCount() > 0)
        m_pExisting = m_pProductList->GetCurrentCell();
}

void CIEAddDlg::AddExistingProduct(const CCubeCell* pCell)
{
    float position[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const CDV value = TypedValue(*m_pRequest, ProductField(14 + i, 0));
        value.GetNum(&position[i]);
    }
    if (!pCell)
        return;
    const CCubeCell* pRoot = m_pRequest->GetRootContainer();
    m_pRequest->ClearItems();
    m_pRequest->SetRootContainer(pRoot);
    const int item = m_pRequest->AppendAddItem(HL_PRODUCT, ENTITY_LOCATION, pCell, 0);
    SetNewLocation(position[0], position[1], position[2]);
    // The position refers to the product's merchandise row that is there.
    if (item >= 0 && m_lExistingMerch) {
        CDV key(DV_LONG);
        key.SetNum(m_lExistingMerch);
        m_pRequest->SetNewValue(item, ProductField(454, ENTITY_LOCATION), &key);
    }
}

void CIEAddDlg::SetNewMerchKey()
{
    CLorvantiDb* pDb = MerchDb();
    if (!pDb || !m_pRequest || m_pRequest->GetCount() == 0)
        return;
    try {
        CIdGen keys(pDb);
        CDV key(DV_LONG);
        key.SetNum(std::atol(keys.GetNextId(HL_PRODUCT, 13)));
        m_pRequest->SetNewValue(0, ProductField(454, kMerchEntity), &key);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}

void CIEAddDlg::KeepAttachType()
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->SetCurrentLayoutAttachType(pApp->GetAttachType());
}
