#include "run/Unattended.h"

#include "run/StoreQueue.h"

#include "afxdlgs.h"
#include "afxwin.h"

#include <algorithm>
#include <cstdio>

namespace {

bool g_active = false;
CStoreJob* g_pStore = nullptr;

void Answered(const CString& text)
{
    if (g_pStore) {
        g_pStore->FailUnanswered(text);
        return;
    }
    std::fprintf(stderr, "oxel-distrib: answered for nobody: %s\n", text.GetString());
}

int AnswerBox(const AFX_MSGBOX_REQUEST& box)
{
    Answered(box.text);
    const auto& buttons = box.buttonIds;
    // The answer that changes least: Cancel where offered, else what the box proposes.
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end())
        return IDCANCEL;
    return box.defaultButton;
}

CString CaptionOf(CWnd& window)
{
    CString caption;
    if (window.GetSafeHwnd())
        window.GetWindowText(caption);
    return caption.IsEmpty() ? CString("(no caption)") : caption;
}

}  // namespace

struct CUnattendedRun::Saved {
    AFX_MSGBOX_HOOK box;
    AFX_MODAL_DIALOG_HOOK dialog;
    AFX_PROPERTY_SHEET_HOOK sheet;
};

CUnattendedRun::CUnattendedRun() : m_pSaved(std::make_unique<Saved>())
{
    g_active = true;
    m_pSaved->box = AfxSetMessageBoxHook(AnswerBox);
    m_pSaved->dialog = AfxSetModalDialogHook([](CDialog* pDialog) {
        Answered("A dialog nobody could answer was closed: " + CaptionOf(*pDialog));
        pDialog->EndDialog(IDCANCEL);
    });
    m_pSaved->sheet = AfxSetPropertySheetHook([](CPropertySheet* pSheet) {
        Answered("A dialog nobody could answer was closed: " + CaptionOf(*pSheet));
        pSheet->EndDialog(IDCANCEL);
    });
}

CUnattendedRun::~CUnattendedRun()
{
    AfxSetMessageBoxHook(m_pSaved->box);
    AfxSetModalDialogHook(m_pSaved->dialog);
    AfxSetPropertySheetHook(m_pSaved->sheet);
    g_active = false;
    g_pStore = nullptr;
}

bool CUnattendedRun::Active() { return g_active; }

void CUnattendedRun::SetStore(CStoreJob* pJob) { g_pStore = pJob; }
