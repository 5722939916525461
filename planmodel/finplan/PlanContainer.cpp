#include "finplan/PlanContainer.h"

#include "ModelServices.h"
#include "Request.h"

#include "ViewHints.h"

#include "afxres.h"

IMPLEMENT_DYNCREATE(CPlanContainer, CCubeDoc)

// A worksheet is saved through the plan's own save and submit, never as a file.
BEGIN_MESSAGE_MAP(CPlanContainer, CCubeDoc)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CPlanContainer::CPlanContainer()
{
    CModelServices* pServices = CModelServices::FromApp();
    SetDb(pServices ? pServices->GetLorvantiDb() : nullptr);
}

CPlanContainer::~CPlanContainer() = default;

void CPlanContainer::DeleteContents()
{
    CCubeDoc::DeleteContents();
    DestroyCubes();
}

HL_TYPE CPlanContainer::GetAutoLoadTop(HIERARCHY_TYPE type) const
{
    return CCubeDoc::GetAutoLoadTop(type);
}

HL_TYPE CPlanContainer::GetAutoLoadBottom(HIERARCHY_TYPE type) const
{
    return CCubeDoc::GetAutoLoadTop(type);
}

HL_TYPE CPlanContainer::GetHighestLevel(HIERARCHY_TYPE type) const
{
    return CCubeDoc::GetAutoLoadTop(type);
}

HL_TYPE CPlanContainer::GetLowestLevel(HIERARCHY_TYPE type) const
{
    if (type == HT_LOCATION)
        return HL_SECTION;
    if (type == HT_PRODUCT || type == HT_TIME)
        return CCubeDoc::GetLowestLevel(type);
    return HL_NONE;
}

int CPlanContainer::ApproveRequest(CRequest&)
{
    return 1;
}

void CPlanContainer::NotifyChanges(CRequest& request)
{
    SetModifiedFlag();
    UpdateAllViews(nullptr, HINT_REQUEST_APPLIED, &request);
}

bool CPlanContainer::DeleteCFactJoin(CCubeCell*, int)
{
    return false;
}

bool CPlanContainer::ChangeCFactJoin(CCubeCell*)
{
    if (CCubeDoc* pGlobal = CModelServices::GlobalDocument())
        pGlobal->UpdateAllViews(nullptr, HINT_PLAN_FACT_CHANGED);
    return false;
}
