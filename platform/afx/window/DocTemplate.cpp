/*
 * Creates documents with their frames from runtime classes and keeps track of the open ones: a
 * list in CMultiDocTemplate, one pointer in CSingleDocTemplate. OpenDocumentFile runs openNew,
 * which makes and registers the document, then openIn, which makes the frame, fills the document
 * and does the initial update, in that order. The base class walks the documents through
 * GetFirstDocPosition and GetNextDoc, so saving and closing work alike for both kinds.
 */
#include "window/DocTemplate.h"

#include "window/Document.h"
#include "window/FrameResources.h"
#include "window/FrameWnd.h"
#include "window/Menu.h"
#include "window/MessageBox.h"
#include "window/View.h"
#include "window/WinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pNewViewClass(pViewClass)
{
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // A string that is already there is kept, so a second call loads nothing.
    if (m_strDocStrings.IsEmpty())
        AfxLoadResourceString(m_nIDResource, m_strDocStrings);
}

// Skips one newline per index, then takes the text up to the next newline or the end. With
// "App\nDoc\nNew" and index 1, start is 4 and end is 7, which gives "Doc". A missing field and an
// empty one both return FALSE with rString empty.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // The fields are separated by "\n": window title, document name, new-file name, filter...
    rString.Empty();
    int start = 0;
    for (int i = 0; i < static_cast<int>(index); ++i) {
        int nl = m_strDocStrings.Find('\n', start);
        if (nl < 0)
            return FALSE;
        start = nl + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* pDoc = dynamic_cast<CDocument*>(pObject);
    // Also reached when the class made an object that is not a document; that object is deleted
    // here, and deleting null does nothing.
    if (!pDoc) {
        delete pObject;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // Carries the document and the view class into LoadFrame, so that the frame can create its
    // view while it loads.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pNewViewClass;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (!pFrame) {
        delete pObject;
        return nullptr;
    }
    // A frame that fails to load deletes itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document whose SaveModified returns FALSE; documents before it may already be
// saved, and later ones are not asked.
BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos)
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* pDoc = GetNextDoc(pos);
        // The loop ends only if this takes the document out of the template. Nothing here asks
        // about unsaved changes, so SaveAllModified has to come first where that matters.
        pDoc->OnCloseDocument();
        pos = GetFirstDocPosition();   // the list changed under the walk
    }
}

void CDocTemplate::OnIdle() {}

BOOL CDocTemplate::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

namespace {

// The framework's new-or-open step shared by both template kinds.
CDocument* openIn(CDocTemplate* pTemplate, CDocument* pDoc, bool created, LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        if (created)
            delete pDoc;
        return nullptr;
    }
    if (!lpszPathName) {
        // Set before OnNewDocument, so a title that the document gives itself there stays.
        pTemplate->SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            // The frame goes first, while the document its views refer to still exists. With
            // m_bAutoDelete off, losing the views does not delete the document, so the delete that
            // follows is the only one.
            pFrame->DestroyWindow();
            delete pDoc;
            return nullptr;
        }
    } else if (!pDoc->OnOpenDocument(lpszPathName)) {
        pFrame->DestroyWindow();
        delete pDoc;
        return nullptr;
    } else {
        pDoc->SetPathName(lpszPathName);
    }
    // Comes last, so the views' first update sees the filled document.
    pTemplate->InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

// A new document of the template, opened in a new frame.
CDocument* openNew(CDocTemplate* pTemplate, LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = pTemplate->CreateNewDocument();
    if (!pDoc) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // While it opens, the document must not close itself when a half-made frame goes.
    BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;
    CDocument* result = openIn(pTemplate, pDoc, true, lpszPathName, bMakeVisible);
    // On failure openIn has already deleted the document, so the flag is put back only on success.
    if (result)
        result->m_bAutoDelete = bAutoDelete;
    return result;
}

}  // namespace

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still listed are deleted with the template. Each is first taken off the list and
    // loses its template pointer, so its destructor has no way back to a template that is being
    // destroyed.
    while (!m_docList.IsEmpty()) {
        auto* pDoc = static_cast<CDocument*>(m_docList.RemoveHead());
        pDoc->m_pDocTemplate = nullptr;
        delete pDoc;
    }
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const { return static_cast<CDocument*>(m_docList.GetNext(rPos)); }

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Find gives null for a document that is not listed, so removing one twice does no harm to the
    // list.
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    return openNew(this, lpszPathName, bMakeVisible);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = "Untitled";
    CString title;
    // The count goes up before it is used: with a count of 2 and the name "Chart" the title is
    // "Chart3". The number is used up even if OnNewDocument then fails.
    title.Format("%s%u", static_cast<LPCTSTR>(name), ++m_nUntitledCount);
    pDocument->SetTitle(title);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc) {
        // Keeps the document from deleting itself during the teardown, as it is deleted explicitly
        // below.
        m_pOnlyDoc->m_bAutoDelete = FALSE;
        CDocument* pDoc = m_pOnlyDoc;
        m_pOnlyDoc = nullptr;
        delete pDoc;
    }
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // The position is only a non-null marker and must not be dereferenced; GetNextDoc sets it to
    // null, so a walk ends after one document.
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(1) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    rPos = nullptr;
    return m_pOnlyDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Another document's removal leaves the current one in place.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    // The old document must go before openNew registers the next, because AddDocument overwrites
    // m_pOnlyDoc. If SaveModified refuses, the old document stays open; if the new one fails to
    // open later, the old one is already closed.
    if (m_pOnlyDoc) {
        if (!m_pOnlyDoc->SaveModified())
            return nullptr;
        m_pOnlyDoc->OnCloseDocument();
    }
    return openNew(this, lpszPathName, bMakeVisible);
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = "Untitled";
    // No number is added, since the template holds one document at a time.
    pDocument->SetTitle(name);
}
