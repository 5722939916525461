/*
 * Sets up and empties a document that works on database records through the cube document's
 * machinery. A new document borrows the application's connection and makes its cubes unless
 * m_bWithoutCubes is set; that flag therefore has to be set first. Level questions are answered
 * for locations and products only, and the trees are those of the global document. Requests are
 * checked over the same connection, and the views are told of the changes afterwards.
 */
#include "dbviews/DatabaseDoc.h"

#include "FieldValidation.h"
#include "ModelServices.h"
#include "Request.h"

#include "ViewHints.h"

#include "afxres.h"

IMPLEMENT_DYNCREATE(CDatabaseDoc, CCubeDoc)

BEGIN_MESSAGE_MAP(CDatabaseDoc, CCubeDoc)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {
const HL_TYPE kLowestListedLocation = HL_SECTION;

bool IsListedHierarchy(HIERARCHY_TYPE type)
{
    return type == HT_LOCATION || type == HT_PRODUCT;
}
}  // namespace

CDatabaseDoc::CDatabaseDoc() = default;

CDatabaseDoc::~CDatabaseDoc() { DeleteList(); }

BOOL CDatabaseDoc::OnNewDocument()
{
    if (!CCubeDoc::OnNewDocument())
        return FALSE;
    CModelServices* pServices = CModelServices::FromApp();
    // Without the model services the connection is null, yet the document is still created and
    // TRUE returned.
    SetDb(pServices ? pServices->GetLorvantiDb() : nullptr);
    if (!m_bWithoutCubes)
        CreateCubes();
    return TRUE;
}

void CDatabaseDoc::DeleteContents()
{
    CCubeDoc::DeleteContents();
    DestroyCubes();
    // DeleteList sets the pointer to null, so the destructor can call it again without harm.
    DeleteList();
}

const CDataTree* CDatabaseDoc::GetDirectoryTree() const
{
    CCubeDoc* pGlobal = CModelServices::GlobalDocument();
    return pGlobal ? pGlobal->GetDirectoryTree() : nullptr;
}

const CDataTree* CDatabaseDoc::GetCategoryTree() const
{
    CCubeDoc* pGlobal = CModelServices::GlobalDocument();
    return pGlobal ? pGlobal->GetCategoryTree() : nullptr;
}

HL_TYPE CDatabaseDoc::GetAutoLoadTop(HIERARCHY_TYPE type) const
{
    return IsListedHierarchy(type) ? CCubeDoc::GetAutoLoadTop(type) : HL_NONE;
}

HL_TYPE CDatabaseDoc::GetAutoLoadBottom(HIERARCHY_TYPE type) const
{
    return IsListedHierarchy(type) ? CCubeDoc::GetAutoLoadBottom(type) : HL_NONE;
}

HL_TYPE CDatabaseDoc::GetHighestLevel(HIERARCHY_TYPE type) const
{
    return GetAutoLoadTop(type);
}

HL_TYPE CDatabaseDoc::GetLowestLevel(HIERARCHY_TYPE type) const
{
    if (type == HT_LOCATION)
        return kLowestListedLocation;
    if (type == HT_PRODUCT)
        return CCubeDoc::GetLowestLevel(type);
    return HL_NONE;
}

int CDatabaseDoc::ApproveRequest(CRequest& request)
{
    return CFieldValidation(m_pDb).ApproveRequest(request) ? 1 : 0;
}

void CDatabaseDoc::NotifyChanges(CRequest& request)
{
    SetModifiedFlag();
    UpdateAllViews(nullptr, HINT_REQUEST_APPLIED, &request);
    SetModifiedFlag(FALSE);
}
