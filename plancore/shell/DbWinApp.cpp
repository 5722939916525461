/*
 * Holds what the whole application shares: one database connection, the document templates and the
 * global document. GetLorvantiDb opens the connection on first use, and the lookups, field lists
 * and map access all go through it, giving null, FALSE or untouched output when it is not open.
 * The Create...Template methods have to run before documents of their kind can be opened; until
 * then the template pointers are tested for null. The hierarchy pickers at the end stand apart and
 * only pass on what the user chose.
 */
#include "shell/DbWinApp.h"

#include "shell/GlobalDoc.h"
#include "shell/DbMultiDocTemplate.h"
#include "shell/GlobalMultiDocTemplate.h"
#include "shell/PlanMultiDocTemplate.h"
#include "shell/SPXMultiDocTemplate.h"

#include "dbviews/DatabaseDoc.h"

#include "managers/HierarchyDialogs.h"

#include "lifecycle/PogMaster.h"

#include "CellCursor.h"

#include "FldList.h"
#include "LorvantiDb.h"
#include "db/ConnectionLoss.h"
#include "finplan/PlanContainer.h"

#include "MapField.h"
#include "SchemaMapping.h"

IMPLEMENT_DYNCREATE(CDbWinApp, CWinApp)

const char* const CDbWinApp::kAssortmentDocClass = "CAssortmentDoc";
const char* const CDbWinApp::kClusterFrameClass = "CClusterSplitterFrame";

namespace {
// The framework's prompt when a template cannot make a document.
const UINT kFailedToCreateDocument = 61700;
}

CDbWinApp::CDbWinApp() = default;

// The connection is the application's own; nobody who got it from GetLorvantiDb may delete it.
CDbWinApp::~CDbWinApp()
{
    if (m_pDb && m_pDb->IsOpen())
        m_pDb->Close();
    delete m_pDb;
}

// The object is made once and kept even when it does not open, so the pointer given out is null
// whenever the connection is closed. Callers have to test it on each call, since a connection open
// earlier may be lost by now.
CLorvantiDb* CDbWinApp::GetLorvantiDb()
{
    if (!m_pDb) {
        m_pDb = new CLorvantiDb;
        // The connection itself decides when to stop trying: it returns, open or not.
        for (;;) {
            try {
                // An exception leads to another try; any normal return ends the loop, also with
                // the connection still closed, which the last line of the method turns into null.
                m_pDb->Connect();
                break;
            } catch (CDBException* e) {
                e->Delete();
            }
        }
    }
    // A connection whose server went away is opened again once the server is back.
    if (!m_pDb->IsOpen() && AfxIsConnectionLost(m_pDb)) {
        // A failed attempt is not reported: the connection stays closed, this call returns null
        // and the next one tries again.
        try {
            AfxReconnectIfLost(m_pDb);
        } catch (CDBException* e) {
            e->Delete();
        }
    }
    return m_pDb->IsOpen() ? m_pDb : nullptr;
}

// Looks only and never creates, which lets const methods use it. The global document is the first
// one of its template.
CCubeDoc* CDbWinApp::GetCurrentGlobalDoc() const
{
    if (!m_pGlobalTemplate)
        return nullptr;
    POSITION pos = m_pGlobalTemplate->GetFirstDocPosition();
    return pos ? dynamic_cast<CCubeDoc*>(m_pGlobalTemplate->GetNextDoc(pos)) : nullptr;
}

// Returns the existing global document or creates and opens one; null when there is no template,
// or creation or opening fails.
CCubeDoc* CDbWinApp::GetGlobalDocument()
{
    if (CCubeDoc* pCurrent = GetCurrentGlobalDoc())
        return pCurrent;
    if (!m_pGlobalTemplate)
        return nullptr;
    CDocument* pCreated = m_pGlobalTemplate->CreateNewDocument();
    auto* pDoc = dynamic_cast<CGlobalDoc*>(pCreated);
    // The cast fails both when nothing was created and when the template made a document of
    // another class; only the second leaves an object to remove.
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
        // The block ends the wait cursor as soon as the opening is done.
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
    // Null when there is no map or the map does not know the field.
    return pMap && pMap->GetField(fieldId, pField) ? pField : nullptr;
}

namespace {

// One body for both map types of GetLookupValues. Without a connection the map is left as it was.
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

// When no assignment is found, the result carries only the id of 0 or less and the other members
// keep their defaults, so callers should check masterId first.
CPlanogramAssignment CDbWinApp::GetPlanogramAssignment(long sectionId, long planogramId)
{
    CPogMaster master;
    CPlanogramAssignment assignment;
    assignment.masterId = master.GetPogMasterId(sectionId, planogramId);
    if (assignment.masterId <= 0)
        return assignment;
    assignment.version = master.GetVersion(assignment.masterId);
    assignment.actualDate = master.GetActualDate(assignment.masterId);
    assignment.endDate = master.GetEndDate(assignment.masterId);
    return assignment;
}

void CDbWinApp::CreateGlobalTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
{
    m_pGlobalTemplate = new CGlobalMultiDocTemplate(nIDResource, RUNTIME_CLASS(CGlobalDoc), pFrameClass, pViewClass);
    // From here on the framework owns the template and deletes it with the application; the member
    // is only a pointer to it.
    AddDocTemplate(m_pGlobalTemplate);
}

void CDbWinApp::CreateDbTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
{
    m_pDbTemplate = new CDbMultiDocTemplate(nIDResource, RUNTIME_CLASS(CDatabaseDoc), pFrameClass, pViewClass);
    AddDocTemplate(m_pDbTemplate);
}

void CDbWinApp::CreatePlanDocumentTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
{
    m_pPlanTemplate = new CPlanMultiDocTemplate(nIDResource, RUNTIME_CLASS(CPlanContainer), pFrameClass, pViewClass);
    AddDocTemplate(m_pPlanTemplate);
}

// The document class is looked up by its name at run time. If no class of that name is registered,
// no template is made, and openers have to cope with the missing pointer.
void CDbWinApp::CreateSPXTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
{
    CRuntimeClass* pDocClass = CRuntimeClass::FromName(kAssortmentDocClass);
    if (!pDocClass)
        return;
    m_pSPXTemplate = new CSPXMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass);
    AddDocTemplate(m_pSPXTemplate);
}

void CDbWinApp::CreateClusterTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
{
    CRuntimeClass* pDocClass = CRuntimeClass::FromName(kAssortmentDocClass);
    if (!pDocClass)
        return;
    m_pClusterTemplate = new CClusterMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass);
    AddDocTemplate(m_pClusterTemplate);
}

// Null until the global document exists: asking for the tree does not open it.
const CDataTree* CDbWinApp::GetGlobalDirectoryTree() const
{
    const CCubeDoc* pDoc = GetCurrentGlobalDoc();
    return pDoc ? pDoc->GetDirectoryTree() : nullptr;
}

const CDataTree* CDbWinApp::GetGlobalCategoryTree() const
{
    const CCubeDoc* pDoc = GetCurrentGlobalDoc();
    return pDoc ? pDoc->GetCategoryTree() : nullptr;
}

namespace {

void MinimizeViewsOf(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos)
        if (CFrameWnd* pFrame = pDoc->GetNextView(pos)->GetParentFrame())
            pFrame->ShowWindow(SW_MINIMIZE);
}

// Accepts null because some templates may not have been created.
void MinimizeViewsOf(CDocTemplate* pTemplate)
{
    if (!pTemplate)
        return;
    POSITION pos = pTemplate->GetFirstDocPosition();
    while (pos)
        MinimizeViewsOf(pTemplate->GetNextDoc(pos));
}

}  // namespace

void CDbWinApp::MinimizeAllViews()
{
    if (CCubeDoc* pGlobal = GetCurrentGlobalDoc())
        MinimizeViewsOf(pGlobal);
    MinimizeViewsOf(m_pDbTemplate);
    MinimizeViewsOf(m_pSPXTemplate);
    MinimizeViewsOf(m_pPlanTemplate);
    MinimizeViewsOf(m_pClusterTemplate);
}

namespace {

// Hands back the same list, so that creating and sorting fit in one expression.
CFldList* Sorted(CFldList* pList)
{
    pList->Sort(SORT_ASCENDING);
    return pList;
}

}  // namespace

// The new list belongs to the caller. The overloads differ only in the type of the second
// argument: a plain int is a flag, a DWORD a mask and an HL_TYPE a second level, so a cast there
// changes which list is built.
CFldList* CDbWinApp::CreateFieldList(HL_TYPE level, int flag)
{
    CLorvantiDb* pDb = GetLorvantiDb();
    return pDb ? Sorted(new CFldList(pDb, level, flag)) : nullptr;
}

CFldList* CDbWinApp::CreateFieldList(HL_TYPE level, DWORD mask)
{
    CLorvantiDb* pDb = GetLorvantiDb();
    return pDb ? Sorted(new CFldList(pDb, level, mask)) : nullptr;
}

CFldList* CDbWinApp::CreateFieldList(HL_TYPE level, HL_TYPE secondLevel)
{
    CLorvantiDb* pDb = GetLorvantiDb();
    return pDb ? Sorted(new CFldList(pDb, level, secondLevel, 1)) : nullptr;
}

void CDbWinApp::GetFieldValues(WORD fieldId, CPtrList& out)
{
    CLorvantiDb* pDb = GetLorvantiDb();
    if (!pDb)
        return;
    CCellCursor cursor(pDb, HL_NONE, 0);
    cursor.DBValues(fieldId, out);
}

// FALSE can also mean that there is no connection, not just that the lookup failed.
BOOL CDbWinApp::DataLookup(WORD fieldId, const CDV* pValue)
{
    CLorvantiDb* pDb = GetLorvantiDb();
    if (!pDb)
        return FALSE;
    CCellCursor cursor(pDb, HL_NONE, 0);
    return cursor.DBLookup(fieldId, pValue);
}

// The three outputs are written only after OK; on cancel they keep the caller's values.
BOOL CDbWinApp::PickMerchandiseNode(int requiredLevel, long& id, int& level, CString& text)
{
    CMerchandiseHierarchyDialog picker(0, requiredLevel);
    if (picker.DoModal() != IDOK)
        return FALSE;
    id = picker.m_nSelectedId;
    level = picker.m_nSelectedLevel;
    text = picker.m_strSelectedText;
    return TRUE;
}

// Same contract as PickMerchandiseNode, but with no required level to pass.
BOOL CDbWinApp::PickLocationNode(long& id, HL_TYPE& level, CString& text)
{
    CLocationHierarchyDialog picker(0);
    if (picker.DoModal() != IDOK)
        return FALSE;
    id = picker.m_nSelectedId;
    level = picker.m_nSelectedLevel;
    text = picker.m_strSelectedText;
    return TRUE;
}
