/*
 * Serves automation calls from other programs by passing them to the running application. Entry
 * points that do work first check the logon; the view calls then go through the integration
 * library or the application, while the id calls query a level's table. GetIDs reads the whole
 * result at once, whereas GetFirstID and GetNextID step through one cursor shared by the process,
 * so GetFirstID has to come first. The file also installs the function with which the integration
 * library opens views.
 */
#include "shell/TSXDocument.h"

#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "AppOptions.h"
#include "LorvantiDb.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"

#include "TsyIntApi.h"

#include "Registrar.h"
#include "afxdb.h"
#include "resources/Resource.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// {03925201-1A03-11D1-AB9F-444553540000}: the dispatch interface, the class id's value.
const IID IID_ITSXDocument = {0x03925201, 0x1A03, 0x11D1, {0xAB, 0x9F, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// The cursor reads through the application's connection, so it should be reset, as
// DeleteSharedCursor does, before that connection goes away.
std::unique_ptr<CRecordset>& SharedCursor()
{
    static std::unique_ptr<CRecordset> cursor;
    return cursor;
}

// The id query of a level's table; level and entity are numbers, so no caller text reaches it.
CString IdQuery(short level, short entity)
{
    // Level 4 with entity 2 gives "select lv4loc_id from tsydata.lv4loc"; entity 1 gives
    // lv4mast_id and lv4mast. The %3s pads an empty suffix with trailing blanks, which SQL
    // ignores.
    const char* suffix = entity == 1 ? "mast" : entity == 2 ? "loc" : "";
    CString sql;
    sql.Format("select lv%1d%s_id from tsydata.lv%1d%3s", level, suffix, level, suffix);
    return sql;
}

// A new recordset of the query on the application's connection; raises what Open raises.
std::unique_ptr<CRecordset> OpenIds(short level, short entity)
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    // A missing connection is raised like a failed query, so callers handle both in one catch:
    // GetIDs reports an error, GetFirstID returns 0.
    if (!pDb)
        AfxThrowDBException(SQL_ERROR, nullptr, SQL_NULL_HSTMT);
    auto rows = std::make_unique<CRecordset>(pDb);
    rows->Open(CLorvantiDb::m_CursorType, IdQuery(level, entity), CRecordset::none);
    return rows;
}

// Reads column 0 of the current row as text, so the column's numeric type does not matter; text
// that is no number gives 0.
long ReadId(CRecordset& rows)
{
    CString text;
    rows.GetFieldValue(static_cast<short>(0), text);
    return std::atol(text);
}

// The variant a by-reference argument stands for.
VARIANT* Target(VARIANT* pArg)
{
    return pArg && pArg->vt == (VT_BYREF | VT_VARIANT) && pArg->pvarVal ? pArg->pvarVal : pArg;
}

void SetLong(VARIANT* pArg, long value)
{
    VARIANT* pTarget = Target(pArg);
    // Clearing first frees a string or array the caller left in the variant, which overwriting the
    // type would leak.
    VariantClear(pTarget);
    pTarget->vt = VT_I4;
    pTarget->lVal = value;
}

long PosValue(VARIANT* pArg)
{
    VARIANT* pTarget = Target(pArg);
    VARIANT converted;
    VariantInit(&converted);
    // A client may pass pos as another type: the string "1" converts to 1, and what cannot be
    // converted counts as 0. The result is written back, so the caller's variant is a 32-bit
    // integer afterwards.
    const long value = SUCCEEDED(VariantChangeType(&converted, pTarget, 0, VT_I4)) ? converted.lVal : 0;
    SetLong(pArg, value);
    return value;
}

// Outside programs are served only for a logged-on user.
void RequireLogon()
{
    // The exception leaves the calling method at once and reaches the client as an automation
    // error, so work placed after this call needs no logon test of its own.
    if (CAppOptions::GetUser() <= 0)
        AfxThrowOleDispatchException(0, "No user is logged on to Oxel.");
}

VARIANT EmptyVariant()
{
    VARIANT result;
    VariantInit(&result);
    return result;
}

// The application's views of an object by id, for the integration library: the location of
// the level (1 to 7) loaded into the global document and shown in a view of the type; a
// section is shown as its own planogram.
CView* OpenViewOfObject(long id, short level, int viewType, int, int)
{
    // The two unnamed parameters are ignored; they are there to fit the signature SetViewOpener
    // expects.
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    if (!pDoc || level < HL_LOCATION1 || level > HL_SECTION)
        return nullptr;
    CCube* pCube = pDoc->GetCube(static_cast<HL_TYPE>(level));
    CString key;
    key.Format("%ld", id);
    const CCubeCell* pCell = pCube ? pCube->LoadMasterCell(ENTITY_LOCATION, key, KEYSEARCH_PRIMARY) : nullptr;
    if (!pCell)
        return nullptr;
    auto* pObject = const_cast<CCubeCell*>(pCell);
    CObList cells;
    cells.AddTail(pObject);
    // The list is local, so it serves just for this call. For a section the cell is passed a
    // second time, as the planogram to show.
    CFrameWnd* pFrame = pApp->OnGlobalViewOpen(&cells, static_cast<TSWA_VIEW_TYPE>(viewType), 0, 0,
                                               level == HL_SECTION ? pObject : nullptr);
    return pFrame ? pFrame->GetActiveView() : nullptr;
}

// Installed when the library loads, so every user of the integration library opens the
// application's views.
[[maybe_unused]] const bool g_viewOpenerInstalled = [] {
    // This runs during static initialisation, before InitInstance, so no application object or
    // connection may be used here.
    CTsyIntApi::SetViewOpener(OpenViewOfObject);
    return true;
}();

}  // namespace

IMPLEMENT_DYNCREATE(CTSXDocument, CCmdTarget)

// {03925201-1A03-11D1-AB9F-444553540000}
IMPLEMENT_OLECREATE(CTSXDocument, "Tessary.Document", 0x03925201, 0x1A03, 0x11D1, 0xAB, 0x9F, 0x44, 0x45, 0x53, 0x54,
                    0x00, 0x00)

BEGIN_DISPATCH_MAP(CTSXDocument, CCmdTarget)
    DISP_FUNCTION_ID(CTSXDocument, "CreateGridView", 1, CreateGridView, VT_VARIANT, VTS_I4 VTS_I2 VTS_I2)
    DISP_FUNCTION_ID(CTSXDocument, "CreateLayoutView", 2, CreateLayoutView, VT_VARIANT, VTS_I2 VTS_I4)
    DISP_FUNCTION_ID(CTSXDocument, "GetIDs", 3, GetIDs, VT_ERROR, VTS_I2 VTS_I2 VTS_PVARIANT)
    DISP_FUNCTION_ID(CTSXDocument, "GetFirstID", 4, GetFirstID, VT_I4, VTS_I2 VTS_I2 VTS_PVARIANT)
    DISP_FUNCTION_ID(CTSXDocument, "GetNextID", 5, GetNextID, VT_I4, VTS_I2 VTS_I2 VTS_PVARIANT)
    DISP_FUNCTION_ID(CTSXDocument, "LoadPlanogram", 6, LoadPlanogram, VT_VARIANT, VTS_I4)
    DISP_FUNCTION_ID(CTSXDocument, "Show", 7, Show, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CTSXDocument, CCmdTarget)
    INTERFACE_PART(CTSXDocument, IID_ITSXDocument, Dispatch)
END_INTERFACE_MAP()

CTSXDocument::CTSXDocument()
{
    EnableAutomation();
    AfxOleLockApp();
}

CTSXDocument::~CTSXDocument() { AfxOleUnlockApp(); }

void CTSXDocument::DeleteSharedCursor() { SharedCursor().reset(); }

HRESULT CTSXDocument::RegisterTypeLibrary(BOOL bRegister)
{
    HMODULE module = GetModuleHandle("plancore.DLL");
    HRSRC found = module ? FindResource(module, MAKEINTRESOURCE(1), "TYPELIB") : nullptr;
    const char* bytes = found ? static_cast<const char*>(LockResource(LoadResource(module, found))) : nullptr;
    if (!bytes)
        return E_FAIL;
    // Resource data has no terminating null, so its length has to come from SizeofResource.
    const std::string description(bytes, SizeofResource(module, found));
    return AfxOleRegisterTypeLib(description.c_str(), AfxOleModuleFileName(), bRegister);
}

VARIANT CTSXDocument::CreateGridView(long id, short level, short gridType)
{
    RequireLogon();
    CTsyIntApi api;
    api.OpenTsyView(id, level, gridType, 0, 0);
    return EmptyVariant();
}

VARIANT CTSXDocument::CreateLayoutView(short level, long id)
{
    RequireLogon();
    BringMainWindowForward();
    CTsyIntApi api;
    if (CView* pView = api.OpenTsyView(id, level, 0, 0, 0))
        pView->SetForegroundWindow();
    return EmptyVariant();
}

SCODE CTSXDocument::GetIDs(short level, short entity, VARIANT* idlist)
{
    RequireLogon();
    std::vector<LONG> ids;
    try {
        std::unique_ptr<CRecordset> rows = OpenIds(level, entity);
        while (!rows->IsEOF()) {
            ids.push_back(ReadId(*rows));
            rows->MoveNext();
        }
        rows->Close();
    } catch (CException* e) {
        // A query that fails is the caller's error, not an empty list of ids.
        const CString reason = e->GetErrorText();
        e->Delete();
        AfxThrowOleDispatchException(0, "The ids cannot be read: " + (reason.IsEmpty() ? CString("the query failed.") : reason));
    }
    // Three ids give an array with bounds 0 to 2, and no rows give an empty array rather than an
    // error.
    SAFEARRAY* pArray = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(ids.size()));
    if (!pArray)
        return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(ids.size()); ++i)
        SafeArrayPutElement(pArray, &i, &ids[static_cast<std::size_t>(i)]);
    VARIANT* pTarget = Target(idlist);
    VariantClear(pTarget);
    pTarget->vt = VT_ARRAY | VT_I4;
    // The variant now owns the array, and the caller frees it by clearing the variant.
    pTarget->parray = pArray;
    return 0;
}

long CTSXDocument::GetFirstID(short level, short entity, VARIANT* pos)
{
    if (!pos)
        return -1;
    RequireLogon();
    // Position and cursor are reset before the query, so a failure leaves no earlier walk to
    // continue. As the cursor is shared, this also ends a walk begun through another object.
    SetLong(pos, 0);
    SharedCursor().reset();
    try {
        SharedCursor() = OpenIds(level, entity);
        if (SharedCursor()->IsEOF()) {
            SharedCursor().reset();
            return 0;
        }
        // Open already stands on the first row, so no MoveNext is needed.
        const long id = ReadId(*SharedCursor());
        SetLong(pos, 1);
        return id;
    } catch (CException* e) {
        e->Delete();
        SharedCursor().reset();
        SetLong(pos, 0);
        return 0;
    }
}

long CTSXDocument::GetNextID(short, short, VARIANT* pos)
{
    if (!SharedCursor() || !pos)
        return -1;
    RequireLogon();
    // The position is tested just for being positive; it is no row number, and the cursor alone
    // knows the place. Level and entity are ignored because the open query fixes them.
    if (PosValue(pos) <= 0)
        return -1;
    try {
        SharedCursor()->MoveNext();
        // Reaching the end is raised as an exception, so it shares the clean-up below with a
        // failed read. The cursor is gone afterwards, and a further call returns -1.
        if (SharedCursor()->IsEOF())
            AfxThrowDBException(SQL_NO_DATA, nullptr, SQL_NULL_HSTMT);
        const long id = ReadId(*SharedCursor());
        SetLong(pos, 1);
        return id;
    } catch (CException* e) {
        e->Delete();
        SharedCursor().reset();
        SetLong(pos, -1);
        return 0;
    }
}

VARIANT CTSXDocument::LoadPlanogram(long id)
{
    RequireLogon();
    BringMainWindowForward();
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->LoadPlanogram(id, 1, TSWA_LAYOUT);
    return EmptyVariant();
}
