// The Add dialog's known products. A product is one master (UPC and order code); with the
// separate merchandise table it has a merchandise row per merchandise type, and a typed product
// whose master holds a row of the typed type already is no new product: a database list
// refuses it, a layout places the existing one instead; a new one takes its merchandise key
// from the key generator. Without that table the master is the product itself, and a layout
// places the master that has the typed UPC and order code.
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
    // The key typed: an empty UPC or order code is one the planner left out, not a value to
    // match (a key field left empty never reaches here).
    if (m_strUpc.IsEmpty() && m_strCode.IsEmpty())
        return 0;
    if (!m_strUpc.IsEmpty())
        cursor.AddWhere(upcField, &upc, 1, 0, 0, 0);
    if (!m_strCode.IsEmpty())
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

namespace {

// A cursor over the product rows of the entity whose field (an application field) holds the
// master id.
CCellCursor* MasterRowsCursor(DWORD entity, int masterApp, long master)
{
    CLorvantiDb* pDb = MerchDb();
    auto* pCursor = new CCellCursor(pDb, HL_PRODUCT, 0);
    CDataDef def(pDb, HL_PRODUCT, entity);
    pCursor->SetSQLFields(&def, 0, 0, 0);
    CDV masterValue(DV_LONG);
    masterValue.SetNum(master);
    pCursor->AddWhere(ProductField(masterApp, entity), &masterValue, 1, 0, 0, 0);
    return pCursor;
}

}  // namespace

// A cursor over the merchandise rows of the master and the type.
CCellCursor* CIEAddDlg::MerchCursor(long master)
{
    CCellCursor* pCursor = MasterRowsCursor(kMerchEntity, 455, master);
    const WORD typeField = ProductField(926, kMerchEntity);
    CDV type = TypedValue(*m_pRequest, typeField);
    if (type.IsNull())
        type = TypedValue(*m_pRequest, ProductField(926, ENTITY_MASTER));
    // A layout's planner who names no merchandise type places the product as it is kept; a
    // database list adds merchandise rows, each of its own type.
    if (!type.IsNull() || dynamic_cast<CDatabaseDoc*>(m_pDoc))
        pCursor->AddWhere(typeField, &type, 1, 0, 0, 0);
    return pCursor;
}

// A cursor over the product master of the id.
CCellCursor* CIEAddDlg::MasterCursor(long master) { return MasterRowsCursor(ENTITY_MASTER, 3, master); }

int CIEAddDlg::IsUniqueKey()
{
    const long master = GetMasterId();
    if (!master)
        return 1;
    if (!SeparateMerchTable()) {
        // The master is the product: a layout places it. A database list adds masters, whose
        // keys the database itself keeps unique.
        if (m_level != HL_PRODUCT || dynamic_cast<CDatabaseDoc*>(m_pDoc))
            return 1;
        DropExisting();
        GetExistingProduct(MasterCursor(master));
        return m_pExisting ? 0 : 1;
    }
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
    if (SeparateMerchTable()) {
        cfg.AddField(ProductField(455, kMerchEntity));
        cfg.AddField(ProductField(926, kMerchEntity));
        m_pProductList->SetConfig(cfg, 0, 0);
        // The list reads each merchandise row with its product master: the two are joined.
        pCursor->AddEqujoin(ProductField(455, kMerchEntity), ProductField(3, ENTITY_MASTER));
    } else {
        cfg.AddField(ProductField(3, ENTITY_MASTER));
        m_pProductList->SetConfig(cfg, 0, 0);
    }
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
