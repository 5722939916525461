#include "shell/GlobalDoc.h"

#include "shell/DbWinApp.h"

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
    return TRUE;
}

void CGlobalDoc::DeleteContents()
{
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
