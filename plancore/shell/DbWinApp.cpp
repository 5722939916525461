#include "shell/DbWinApp.h"

#include "shell/GlobalDoc.h"
#include "shell/GlobalMultiDocTemplate.h"

#include "lifecycle/PogMaster.h"

#include "CellCursor.h"

#include "LorvantiDb.h"

#include "MapField.h"
#include "SchemaMapping.h"

IMPLEMENT_DYNCREATE(CDbWinApp, CWinApp)

namespace {
// The framework's prompt when a template cannot make a document.
const UINT kFailedToCreateDocument = 61700;
}

CDbWinApp::CDbWinApp() = default;

CDbWinApp::~CDbWinApp()
{
    if (m_pDb && m_pDb->IsOpen())
        m_pDb->Close();
    delete m_pDb;
}

CLorvantiDb* CDbWinApp::GetLorvantiDb()
{
    if (!m_pDb) {
        m_pDb = new CLorvantiDb;
        // The connection itself decides when to stop trying: it returns, open or not.
        for (;;) {
            try {
                m_pDb->Connect();
                break;
            } catch (CDBException* e) {
                e->Delete();
            }
        }
    }
    return m_pDb->IsOpen() ? m_pDb : nullptr;
}

CCubeDoc* CDbWinApp::GetCurrentGlobalDoc() const
{
    if (!m_pGlobalTemplate)
        return nullptr;
    POSITION pos = m_pGlobalTemplate->GetFirstDocPosition();
    return pos ? dynamic_cast<CCubeDoc*>(m_pGlobalTemplate->GetNextDoc(pos)) : nullptr;
}

CCubeDoc* CDbWinApp::GetGlobalDocument()
{
    if (CCubeDoc* pCurrent = GetCurrentGlobalDoc())
        return pCurrent;
    if (!m_pGlobalTemplate)
        return nullptr;
    CDocument* pCreated = m_pGlobalTemplate->CreateNewDocument();
    auto* pDoc = dynamic_cast<CGlobalDoc*>(pCreated);
    if (!pDoc) {
        if (pCreated) {
            m_pGlobalTemplate->RemoveDocument(pCreated);
            delete pCreated;
        }
        AfxMessageBox(kFailedToCreateDocument);
        return nullptr;
    }
    BOOL opened = FALSE;
    {
        CWaitCursor wait;
        opened = pDoc->OnOpenGlobalDocument();
    }
    if (opened)
        return pDoc;
    // An unopened document is never handed out: it goes at once, and the next call tries anew.
    m_pGlobalTemplate->RemoveDocument(pDoc);
    delete pDoc;
    return nullptr;
}

const CMapField* CDbWinApp::GetMapField(WORD fieldId)
{
    CLorvantiDb* pDb = GetLorvantiDb();
    if (!pDb)
        return nullptr;
    // The map read last serves a connection that was given none.
    const CSchemaMapping* pMap = pDb->GetMap() ? pDb->GetMap() : CSchemaMapping::GetCurrent();
    CMapField* pField = nullptr;
    return pMap && pMap->GetField(fieldId, pField) ? pField : nullptr;
}

namespace {

template <class Map>
void ReadLookup(CLorvantiDb* pDb, WORD keyField, WORD textField, Map& out)
{
    if (!pDb)
        return;
    CCellCursor cursor(pDb, HL_NONE, 0);
    cursor.DBLookupValues(keyField, textField, out);
}

}  // namespace

void CDbWinApp::GetLookupValues(WORD keyField, WORD textField, CMapWordToOb& out)
{
    ReadLookup(GetLorvantiDb(), keyField, textField, out);
}

void CDbWinApp::GetLookupValues(WORD keyField, WORD textField, CMapPtrToPtr& out)
{
    ReadLookup(GetLorvantiDb(), keyField, textField, out);
}

BOOL CDbWinApp::IsPlanogramApproved(long planogramId)
{
    CPogMaster master;
    return master.IsApproved(planogramId);
}

void CDbWinApp::CreateGlobalTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
{
    m_pGlobalTemplate = new CGlobalMultiDocTemplate(nIDResource, RUNTIME_CLASS(CGlobalDoc), pFrameClass, pViewClass);
    AddDocTemplate(m_pGlobalTemplate);
}
