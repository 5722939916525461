// Printing several planograms in one batch: each opens as a layout and prints on the printer
// the user chose once.
#include "shell/GlobalDoc.h"
#include "shell/RivletApp.h"

#include "PrintLayoutDlg.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"

#include "Layout.h"

#include "gdi/GdiApi.h"

namespace {

// The dialog and the printer context it holds.
void DeletePrintDialog(CPrintLayoutDlg*& pDlg)
{
    // The pointer is cleared through the reference because the batch loop takes null to mean that
    // the printer must be asked for, and because its closing call may follow an earlier delete.
    if (!pDlg)
        return;
    if (pDlg->m_pd.hDC)
        DeleteDC(pDlg->m_pd.hDC);
    pDlg->m_pd.hDC = nullptr;
    delete pDlg;
    pDlg = nullptr;
}

}  // namespace

int CRivletApp::PrintPlanograms(const long* pIds, int count)
{
    CCubeDoc* pDoc = GetGlobalDocument();
    CCube* pSections = pDoc ? pDoc->GetCube(HL_SECTION) : nullptr;
    CObList cells;
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format("%ld", pIds[i]);
        // An id whose cell can't be loaded is skipped, with a message only when it was the sole
        // one asked for: if the second of three ids fails, the other two print silently.
        const CCubeCell* pCell = pSections ? pSections->LoadMasterCell(ENTITY_LOCATION, key, KEYSEARCH_PRIMARY) : nullptr;
        if (pCell)
            cells.AddTail(const_cast<CCubeCell*>(pCell));
        else if (count == 1)
            AfxMessageBox("Unable to load Planogram for printing", MB_OK);
    }
    if (cells.IsEmpty())
        return 0;
    return OnGlobalViewBatchPrint(&cells, TSWA_LAYOUT);
}

int CRivletApp::OnGlobalViewBatchPrint(CObList* pCells, TSWA_VIEW_TYPE type)
{
    if (type != TSWA_LAYOUT || !pCells)
        return 0;
    CCubeDoc* pDoc = GetGlobalDocument();
    CBatchModeScope batch(*this);
    BeginWaitCursor();
    CPrintLayoutDlg* pDlg = nullptr;
    CFrameWnd* pKept = nullptr;
    int printed = 0;
    bool cancelled = false;
    for (POSITION pos = pCells->GetHeadPosition(); pos && !cancelled;) {
        auto* pCell = static_cast<CCubeCell*>(pCells->GetNext(pos));
        CString key;
        key.Format("%ld", pCell->GetLongValue(1));
        if (pDoc)
            pDoc->SetCurrentPogKey(key);
        CObList one;
        one.AddTail(pCell);
        CFrameWnd* pFrame = OnGlobalViewOpen(&one, TSWA_LAYOUT, 1, 0, pCell);
        auto* pLayout = pFrame ? dynamic_cast<CLayout*>(pFrame->GetActiveView()) : nullptr;
        if (!pLayout)
            continue;
        pLayout->m_bSinglePlanogram = 1;
        pLayout->SetTitle(pLayout->GetRootCell());
        if (pDlg) {
            // The dialog still holds the user's choice, so later planograms need just a new device
            // context.
            pDlg->CreatePrinterDC();
        } else {
            pDlg = pLayout->CreatePrintDialog(nullptr);
            // The wait cursor is lifted while the user works in the dialog.
            EndWaitCursor();
            const bool confirmed = DoPrintDialog(pDlg) == IDOK;
            BeginWaitCursor();
            if (!confirmed) {
                DeletePrintDialog(pDlg);
                // The kept frame is destroyed after the loop, so it must not be destroyed here as
                // well.
                if (pFrame != pKept)
                    pFrame->DestroyWindow();
                cancelled = true;
                break;
            }
        }
        pLayout->BatchPrint(pDlg);
        ++printed;
        // A job that never reached its end keeps the dialog: the next planogram asks again.
        if (pLayout->GetPrintingPrepared())
            DeletePrintDialog(pDlg);
        // With frames A, B and C, A is hidden after printing and stays until the end, while B and
        // C are destroyed as soon as they have printed. The comparison with the kept frame covers
        // an open that returns A again.
        if (!pKept) {
            pKept = pFrame;
            pKept->ShowWindow(SW_HIDE);
        } else if (pFrame != pKept) {
            pFrame->DestroyWindow();
        }
    }
    DeletePrintDialog(pDlg);
    if (pKept)
        pKept->DestroyWindow();
    EndWaitCursor();
    // Success needs at least one layout sent to print and no refused dialog: if two planograms
    // print and a repeated prompt is then cancelled, the result is 0.
    return cancelled || printed == 0 ? 0 : 1;
}
