// The connection back after a loss: the open views read the database again.
#include "shell/DbWinApp.h"

#include "LorvantiDb.h"
#include "ViewHints.h"
#include "db/ConnectionLoss.h"

#include <vector>

namespace {

const char* const kSaveNow =
    "The connection to the database is back.\n\nSave the changes to %s now? Until they are saved they are "
    "kept in this window only.";
const char* const kNotReadAgain =
    "%s could not be read again from the database: it shows what it held before the connection was lost.";

// The window's caption the user sees, else the document's title.
CString Named(const CDocument* pDoc)
{
    CString name = pDoc->GetTitle();
    POSITION pos = pDoc->GetFirstViewPosition();
    CFrameWnd* pFrame = pos ? pDoc->GetNextView(pos)->GetParentFrame() : nullptr;
    if (pFrame && pFrame->m_hWnd)
        pFrame->GetWindowText(name);
    return "\"" + (name.IsEmpty() ? CString("Untitled") : name) + "\"";
}

}  // namespace

void CDbWinApp::ReadViewsAgainIfReconnected()
{
    if (!m_pDb || !AfxTakeReconnected(m_pDb))
        return;
    // Gathered first: reading a view again may open or close windows.
    std::vector<CDocument*> documents;
    for (POSITION tpos = GetFirstDocTemplatePosition(); tpos;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(tpos);
        for (POSITION dpos = pTemplate->GetFirstDocPosition(); dpos;) {
            CDocument* pDoc = pTemplate->GetNextDoc(dpos);
            if (pDoc->GetFirstViewPosition())
                documents.push_back(pDoc);
        }
    }
    for (CDocument* pDoc : documents) {
        // Changes not saved stay in the document, whatever the answer: a document that holds
        // them is not read again.
        if (pDoc->IsModified()) {
            CString prompt;
            prompt.Format(kSaveNow, static_cast<LPCTSTR>(Named(pDoc)));
            if (AfxMessageBox(prompt, MB_YESNO | MB_ICONQUESTION) == IDYES)
                pDoc->DoFileSave();
            continue;
        }
        const unsigned long errors = AfxDatabaseErrorCount();
        try {
            pDoc->UpdateAllViews(nullptr, HINT_VIEW_RELOAD);
        } catch (CException* e) {
            e->Delete();
        }
        if (AfxDatabaseErrorCount() != errors) {
            CString message;
            message.Format(kNotReadAgain, static_cast<LPCTSTR>(Named(pDoc)));
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        }
    }
}
