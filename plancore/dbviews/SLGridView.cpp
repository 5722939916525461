#include "dbviews/SLGridView.h"

#include "dbviews/DatabaseDoc.h"

IMPLEMENT_DYNCREATE(CSLGridView, CDbGridView)

BEGIN_MESSAGE_MAP(CSLGridView, CDbGridView)
END_MESSAGE_MAP()

CSLGridView::CSLGridView() = default;

CSLGridView::~CSLGridView() = default;

void CSLGridView::OnInitialUpdate()
{
    CDbGridView::OnInitialUpdate();
    SetModelProductsTitle();
}

void CSLGridView::SetModelProductsTitle()
{
    if (CDocument* pDoc = GetDocument())
        pDoc->SetTitle("");
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetWindowText("Model Products Editor");
}
