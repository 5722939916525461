/*
 * Keeps a document's list of views in step with the views' back pointers and carries the document
 * from new or open through save to close. Adding or removing a view ends in OnChangedViewList,
 * which refreshes the frame titles or, with the list empty and m_bAutoDelete set, closes and
 * deletes the document. Saving runs from DoFileSave through DoSave to the virtual OnSaveDocument,
 * whose base version just clears the modified flag. Commands try the document's own message map
 * before its template.
 */
#include "window/Document.h"

#include "window/DocTemplate.h"
#include "window/FrameWnd.h"
#include "window/MessageBox.h"
#include "window/View.h"
#include "window/WinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(0xE102, OnFileClose)   // ID_FILE_CLOSE
    ON_COMMAND(0xE103, OnFileSave)    // ID_FILE_SAVE
END_MESSAGE_MAP()

CDocument::CDocument() = default;

// The views are detached by hand, not through RemoveView: that would run OnChangedViewList, which
// could start OnCloseDocument on an object already being destroyed.
CDocument::~CDocument()
{
    // Views still attached no longer have a document.
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* pView = GetNextView(pos);
        pView->m_pDocument = nullptr;
    }
    m_viewList.RemoveAll();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* pView = GetNextView(pos);
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    CString title = m_strPathName;
    // The title is the part after the last slash: "/data/a.txt" gives "a.txt". Without a slash
    // ReverseFind returns -1 and the whole path becomes the title.
    int slash = title.ReverseFind('/');
    if (slash >= 0)
        title = title.Mid(slash + 1);
    SetTitle(title);
    if (bAddToMRU)
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(lpszPathName);
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView)
{
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // A document whose last view is gone closes itself.
    if (m_bAutoDelete && m_viewList.IsEmpty()) {
        // The document may have deleted itself when this call returns, so no member may be touched
        // after it.
        OnCloseDocument();
        return;
    }
    POSITION pos = GetFirstViewPosition();
    while (pos)
        if (CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The frames go first; the document stays until they are gone.
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag off, a RemoveView that empties the list during the loop cannot enter this
    // method again through OnChangedViewList and delete the document under the loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        auto* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (!pFrame) {
            RemoveView(pView);
            continue;
        }
        PreCloseFrame(pFrame);
        pFrame->DestroyWindow();
        // If destroying the frame left the view at the head, it is taken out here; otherwise the
        // loop would pick the same view again.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString prompt;
    prompt.Format("Save changes to %s?", static_cast<LPCTSTR>(m_strTitle.IsEmpty() ? CString("Untitled") : m_strTitle));
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    // Yes lets the caller go on just when the save succeeds, so a failed save keeps the document
    // open as Cancel does.
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame && pFrame != pFrameArg)
            return TRUE;   // another frame still shows the document
    }
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString path = lpszPathName ? CString(lpszPathName) : m_strPathName;
    if (path.IsEmpty())
        return FALSE;
    // The path and title change after a successful save, so a failure leaves the old ones. With
    // bReplace FALSE the file is written under the given path while the document keeps its own.
    if (!OnSaveDocument(path))
        return FALSE;
    if (bReplace)
        SetPathName(path);
    return TRUE;
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strPathName)); }

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
