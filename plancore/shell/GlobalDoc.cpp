#include "shell/GlobalDoc.h"

#include "shell/DbWinApp.h"

#include "DataTree.h"
#include "FieldValidation.h"
#include "Request.h"

#include "ViewHints.h"

#include "AppOptions.h"

IMPLEMENT_DYNCREATE(CGlobalDoc, CCubeDoc)

namespace {
CLorvantiDb* ApplicationDb()
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}
}  // namespace

CGlobalDoc::CGlobalDoc() = default;

CGlobalDoc::~CGlobalDoc() = default;

BOOL CGlobalDoc::OnNewDocument()
{
    if (!CCubeDoc::OnNewDocument())
        return FALSE;
    SetDb(ApplicationDb());
    CreateCubes();
    return TRUE;
}

BOOL CGlobalDoc::OnOpenDocument(LPCTSTR)
{
    SetDb(ApplicationDb());
    CreateCubes();
    return TRUE;
}

BOOL CGlobalDoc::OnOpenGlobalDocument()
{
    CLorvantiDb* pDb = ApplicationDb();
    if (!pDb)
        return FALSE;
    SetDb(pDb);
    CreateCubes();
    m_pDirectoryTree = std::make_unique<CDirectoryDataTree>(this);
    m_pCategoryTree = std::make_unique<CCategoryDataTree>(this);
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
    if (!request.IsApproved())
        return 0;
    return CFieldValidation(m_pDb).ApproveRequest(request) ? 1 : 0;
}

void CGlobalDoc::NotifyChanges(CRequest& request)
{
    SetModifiedFlag();
    if (!CRequest::DoWeUpdate())
        return;
    const LPARAM hint = CAppOptions::PhysicalOn() == 1 ? HINT_REQUEST_APPLIED : HINT_REQUEST_APPLIED_NO_PHYSICAL;
    UpdateAllViews(nullptr, hint, &request);
}
