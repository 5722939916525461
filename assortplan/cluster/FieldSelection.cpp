/*
 * Runs the field dialog on a copy of a grid set and, once accepted, puts the edited set in the
 * view's hands, so cancelling leaves the set in use as it was.
 */
#include "cluster/FieldSelection.h"

#include "CfgSet.h"
#include "GridCfg.h"

#include "viewcfg/CfgDlg.h"

namespace clusterfields {

CGridSet* RunFieldSelection(CGridSet& set, HL_TYPE level, CWnd* pOwner, CFldList* pFields)
{
    auto* pCopy = new CGridSet(set);
    CCfgDlg dialog(pCopy, level, level, pOwner, pFields, 0, 0);
    if (dialog.DoModal() != IDOK) {
        CGridSet* pDialogSet = dialog.GetGridSet();
        // The dialog may hold a set other than the copy; the comparison keeps one set from being
        // discarded twice.
        if (pDialogSet && pDialogSet != pCopy)
            pDialogSet->Discard();
        pCopy->Discard();
        return nullptr;
    }
    CGridSet* pEdited = dialog.GetGridSet() ? dialog.GetGridSet() : pCopy;
    if (pEdited != pCopy)
        pCopy->Discard();
    return pEdited;
}

void AdoptEditedSet(CGridSet*& pSet, CGridCfg*& pCfg, tagLOGFONTA& font, CGridSet* pEdited, HL_TYPE level)
{
    // Must come before pSet is overwritten, while it still names the former set.
    pSet->SetCopyAsOriginal(pEdited);
    pSet = pEdited;
    CGridCfg* pLevelCfg = nullptr;
    if (pSet->GetGridCfg(level, pLevelCfg) && pLevelCfg) {
        pCfg = pLevelCfg;
        font = pLevelCfg->GetFont();
    }
}

}  // namespace clusterfields
