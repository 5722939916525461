/*
 * Serves the sub-assortment side of a section and of the layout view. GetRoot builds a root cell
 * from the id in the section and holds it in one static pointer, so callers must not delete the
 * result or use it after the next root is made. The two CLayout methods reach the application core
 * without its code, one by a view's class name and the other through the registered planning link.
 */
#include "SbAssortHelper.h"

#include "Layout.h"
#include "PlanningLink.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "PlanRootCell.h"

#include "DV.h"
#include "FieldIdConv.h"

#include "afxwin.h"

namespace {

const WORD kSubAssortmentField = 28370;  // the section's sub-assortment (map field)
const HL_TYPE kSubAssortmentLevel = static_cast<HL_TYPE>(23);

}  // namespace

CCubeCell* CSbAssortHelper::m_pRoot = nullptr;

CCubeCell* CSbAssortHelper::GetRoot(const CCubeCell* pSection, CCubeDoc* pDoc)
{
    CDV id;
    if (!pSection || !pSection->GetValue(kSubAssortmentField, &id) || id.IsNull())
        return nullptr;
    FreeRoot();
    auto* pRoot = new CPlanRootCell(ENTITY_SUBASSORTMENT, kSubAssortmentLevel);
    // Stored before Init so that FreeRoot can delete the cell if reading fails.
    m_pRoot = pRoot;
    if (!pRoot->Init(&id, pDoc)) {
        FreeRoot();
        return nullptr;
    }
    return m_pRoot;
}

void CSbAssortHelper::FreeRoot()
{
    delete m_pRoot;
    m_pRoot = nullptr;
}

// Adds to count without resetting it: a count of 2 on entry and three flagged products below give
// 5. The starting cell itself is not tested, only its descendants.
void CountFlaggedProducts(const CCubeCell* pCell, long& count)
{
    if (!pCell)
        return;
    POSITION pos = nullptr;
    for (const CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
        const auto* pChild = static_cast<const CCubeCell*>(p);
        if (pChild->GetHierarchyLevel() == HL_PRODUCT) {
            long flag = 0;
            const WORD field = CFieldIdConv::AppField2MapField(439, HL_PRODUCT, ENTITY_LOCATION);
            if (ReadCellNumber(*pChild, field, flag) && flag != 0)
                ++count;
        }
        // Goes down from each child whatever its level, so products are found at any depth.
        CountFlaggedProducts(pChild, count);
    }
}

// Updates the whole document that holds such a grid, so its other views get the hint too, except
// pSender, which UpdateAllViews leaves out.
void CLayout::UpdateSubAssortmentViewer(CView* pSender, LPARAM lHint, CObject* pHint)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    for (POSITION tpos = pApp->GetFirstDocTemplatePosition(); tpos;) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(tpos);
        for (POSITION dpos = pTemplate->GetFirstDocPosition(); dpos;) {
            CDocument* pDoc = pTemplate->GetNextDoc(dpos);
            for (POSITION vpos = pDoc->GetFirstViewPosition(); vpos;) {
                CView* pView = pDoc->GetNextView(vpos);
                // The grid class lives in the application core: known here by its name.
                if (IsKindOfByName(pView, "CSubAssortmentGridView"))
                    pDoc->UpdateAllViews(pSender, lHint, pHint);
            }
        }
    }
}

int CLayout::CopyAttrib(CDocument* pDocument, CLayout* pLayout)
{
    CPlanningLink* pLink = CPlanningLink::Get();
    // Without a link or a document the answer is -1, the same as when nothing was written.
    return pLink && pDocument ? pLink->MatchSubAssortmentProducts(pDocument, pLayout) : -1;
}
