/*
 * Sets up the global document on the application's connection: the cubes come first, then the
 * trees over them, then the first load when it is opened. Changes pass through ApproveRequest,
 * which may consult the placement rules before the field validations, and NotifyChanges carries
 * them to the views. Beside this the document keeps a cache of lookup tables, filled on demand and
 * owned here through raw pointers. Closing is held back while financial-plan grids are open.
 */
#include "shell/GlobalDoc.h"

#include "LayoutTitle.h"

#include "shell/DbWinApp.h"

#include "CellCursor.h"
#include "DataTree.h"
#include "FieldValidation.h"
#include "Request.h"

#include "ViewHints.h"

#include "AppOptions.h"
#include "DV.h"

#include "MapField.h"

#include "PSystem.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CGlobalDoc, CCubeDoc)

namespace {
CLorvantiDb* ApplicationDb()
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}


// The run-time class of the money-plan library's tab grid view of a financial plan.
const char* const kPlanGridViewClass = "CFPTabgridView";

// The map stores bare pointers, so the values must be deleted one by one before the map itself.
void DeleteLookupTable(CMapPtrToPtr* pTable)
{
    POSITION pos = pTable->GetStartPosition();
    while (pos) {
        void* key = nullptr;
        void* pValue = nullptr;
        pTable->GetNextAssoc(pos, key, pValue);
        delete static_cast<CDV*>(pValue);
    }
    pTable->RemoveAll();
    delete pTable;
}
}  // namespace

CGlobalDoc::CGlobalDoc() = default;

CGlobalDoc::~CGlobalDoc()
{
    m_pDirectoryTree.reset();
    m_pCategoryTree.reset();
    // The outer map would free neither its tables nor their values when it is destroyed.
    ClearLookupTableMaps();
}

void CGlobalDoc::CreateCubes()
{
    // The trees are built over this document's cubes, so the base has to make those first.
    CCubeDoc::CreateCubes();
    m_pDirectoryTree = std::make_unique<CDirectoryDataTree>(this);
    m_pCategoryTree = std::make_unique<CCategoryDataTree>(this);
}

BOOL CGlobalDoc::OnNewDocument()
{
    if (!CCubeDoc::OnNewDocument())
        return FALSE;
    // The connection is set before the cubes are made, the same order as in the two open methods.
    // Nothing is loaded here.
    SetDb(ApplicationDb());
    CreateCubes();
    return TRUE;
}

BOOL CGlobalDoc::OnOpenDocument(LPCTSTR)
{
    SetDb(ApplicationDb());
    CreateCubes();
    Load(1);
    return TRUE;
}

BOOL CGlobalDoc::OnOpenGlobalDocument()
{
    // The connection is tested before anything is changed, so a failure leaves the document as it
    // was.
    CLorvantiDb* pDb = ApplicationDb();
    if (!pDb)
        return FALSE;
    SetDb(pDb);
    CreateCubes();
    Load(1);
    return TRUE;
}

const CDataTree* CGlobalDoc::GetDirectoryTree() const
{
    return m_pDirectoryTree.get();
}

const CDataTree* CGlobalDoc::GetCategoryTree() const
{
    return m_pCategoryTree.get();
}

void CGlobalDoc::DeleteContents()
{
    // Emptying the global document ends the auto-planogramming component's connection.
    FreeDataAPI();
    // The trees hold cells of the cubes.
    m_pDirectoryTree.reset();
    m_pCategoryTree.reset();
    CCubeDoc::DeleteContents();
    DestroyCubes();
}

HL_TYPE CGlobalDoc::GetAutoLoadTop(HIERARCHY_TYPE type) const
{
    return CCubeDoc::GetAutoLoadTop(type);
}

HL_TYPE CGlobalDoc::GetAutoLoadBottom(HIERARCHY_TYPE type) const
{
    // Returns the base's top level on purpose: top and bottom are then equal and the automatic
    // load covers a single level.
    return CCubeDoc::GetAutoLoadTop(type);
}

HL_TYPE CGlobalDoc::GetHighestLevel(HIERARCHY_TYPE type) const
{
    return CCubeDoc::GetHighestLevel(type);
}

HL_TYPE CGlobalDoc::GetLowestLevel(HIERARCHY_TYPE type) const
{
    return CCubeDoc::GetLowestLevel(type);
}

int CGlobalDoc::ApproveRequest(CRequest& request)
{
    if (request.GetCount() == 0)
        return 1;
    if (CAppOptions::PhysicalOn()) {
        PSystem rules;
        // The pointer refers to a local object, so it is valid only during HandleRequest and is
        // cleared before the object goes out of scope.
        m_pPSystem = &rules;
        rules.HandleRequest(request);
        m_pPSystem = nullptr;
    }
    // A refusal by the placement rules ends here; the field validations are not run for it.
    if (!request.IsApproved())
        return 0;
    return CFieldValidation(m_pDb).ApproveRequest(request) ? 1 : 0;
}

void CGlobalDoc::NotifyChanges(CRequest& request)
{
    // The document is marked modified even when view updates are switched off.
    SetModifiedFlag();
    if (!CRequest::DoWeUpdate())
        return;
    const LPARAM hint = CAppOptions::PhysicalOn() == 1 ? HINT_REQUEST_APPLIED : HINT_REQUEST_APPLIED_NO_PHYSICAL;
    // No sender is named, so the view that made the change is updated too. The views get the
    // request's address and must not keep it beyond the call.
    UpdateAllViews(nullptr, hint, &request);
}

void CGlobalDoc::OnCloseDocument()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    // Without a visible main frame there is nobody to ask, so the document closes directly.
    if (!pMain || !pMain->IsWindowVisible()) {
        CCubeDoc::OnCloseDocument();
        return;
    }
    // The plan grids are found by their class name: they belong to the money-plan library.
    // The walk ends at the first frame seen again: a frame that is going (or hidden) is
    // never reached again by the cycling, so the first one cannot be the only end.
    std::vector<HWND> planGrids;
    std::vector<HWND> seen;
    for (CMDIChildWnd* pChild = pMain->MDIGetActive(); pChild; pChild = pMain->MDIGetActive()) {
        // Handles are kept instead of frame pointers because closing a grid destroys its frame
        // object, while a handle can still be tested with IsWindow.
        const HWND hChild = pChild->GetSafeHwnd();
        if (std::find(seen.begin(), seen.end(), hChild) != seen.end())
            break;
        seen.push_back(hChild);
        CView* pView = pChild->GetActiveView();
        if (pView && CString(pView->GetRuntimeClass()->m_lpszClassName).CompareNoCase(kPlanGridViewClass) == 0)
            planGrids.push_back(hChild);
        // Activates the next frame: with A, B and C open the walk visits each once and ends when A
        // comes round again.
        pMain->MDINext();
    }
    if (planGrids.empty()) {
        CCubeDoc::OnCloseDocument();
        return;
    }
    if (AfxMessageBox(51824, MB_YESNO) != IDYES)
        return;
    // SendMessage returns after the close was handled, so IsWindow tells at once whether the grid
    // refused. Grids closed before a refusing one stay closed.
    for (HWND hGrid : planGrids) {
        ::SendMessage(hGrid, WM_CLOSE, 0, 0);
        if (::IsWindow(hGrid))
            return;
    }
    CCubeDoc::OnCloseDocument();
}

CString CGlobalDoc::ReplaceCharWithText(const CString& text, char ch, const CString& replacement)
{
    // The leading :: selects the free function; without it the method would call itself.
    return ::ReplaceCharWithText(text, ch, replacement);
}

CString CGlobalDoc::GetLookupReturnValue(WORD fieldId, long key)
{
    void* fieldKey = reinterpret_cast<void*>(static_cast<uintptr_t>(fieldId));
    void* pTable = nullptr;
    if (!m_LookupMaps.Lookup(fieldKey, pTable)) {
        PopulateLookupTableMap(fieldId);
        // The second look-up is needed because the read may have cached nothing. In that case the
        // next call for the field reads the database again.
        if (!m_LookupMaps.Lookup(fieldKey, pTable))
            return CString();
    }
    void* pText = nullptr;
    if (!static_cast<CMapPtrToPtr*>(pTable)->Lookup(reinterpret_cast<void*>(static_cast<intptr_t>(key)), pText))
        return CString("<NULL>");
    return static_cast<CDV*>(pText)->GetText();
}

void CGlobalDoc::PopulateLookupTableMap(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
    CLorvantiDb* pDb = ApplicationDb();
    if (!pField || !pDb)
        return;
    CMapPtrToPtr read;
    CCellCursor cursor(pDb, HL_NONE, 0);
    cursor.DBLookupValues(pField->GetLookupFieldId(), pField->GetReturnFieldId(), read);
    // The cursor allocated no values to free here, and the field stays out of the cache.
    if (read.IsEmpty())
        return;
    auto* pTable = new CMapPtrToPtr(10);
    POSITION pos = read.GetStartPosition();
    while (pos) {
        void* code = nullptr;
        void* pValue = nullptr;
        read.GetNextAssoc(pos, code, pValue);
        auto* pText = static_cast<CDV*>(pValue);
        // Ownership of each value passes from the read map to the cached table, except for null
        // texts, which are deleted. Their codes are then missing from the table, so
        // GetLookupReturnValue gives "<NULL>" for them.
        if (pText->IsNull())
            delete pText;
        else
            pTable->SetAt(code, pText);
    }
    // SetAt would overwrite an existing table without freeing it; the only caller comes here after
    // a failed look-up.
    m_LookupMaps.SetAt(reinterpret_cast<void*>(static_cast<uintptr_t>(fieldId)), pTable);
}

void CGlobalDoc::ClearLookupTableMaps()
{
    POSITION pos = m_LookupMaps.GetStartPosition();
    while (pos) {
        void* fieldKey = nullptr;
        void* pTable = nullptr;
        m_LookupMaps.GetNextAssoc(pos, fieldKey, pTable);
        DeleteLookupTable(static_cast<CMapPtrToPtr*>(pTable));
    }
    m_LookupMaps.RemoveAll();
}
