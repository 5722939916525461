// Saving a document: automatic item indexing, then its cubes in hierarchy order, all in one
// transaction, and the question before closing.
#include "CubeDoc.h"

#include "CommandHistory.h"
#include "Cube.h"
#include "CubeCell.h"
#include "PlanmodelModule.h"
#include "StoredCellList.h"

#include "EntityBits.h"

#include "Data.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"

#include "Preference.h"

#include "IndexItems.h"
#include "ModelServices.h"

#include "afxext.h"

#include <ctime>
#include <memory>
#include <vector>

namespace {

// Finds the planograms whose items need a new index, writes the document's cubes to the database
// and settles the question asked before closing. Save runs the indexing first, so that SaveCubes
// writes its results too, and drops the modified flag and the undo history only after a successful
// save. SaveCubes walks three hierarchies through SaveHierarchy, inside one transaction where it
// can open one, and then tells every cube through EndSave whether the writes are final.
// RetireSaved stands apart: it takes a cell and its subtree out of the cubes when none of it has
// unsaved changes.
const UINT kSavingText = 23010;
const UINT kAllSavedText = 23011;
const UINT kSaveQuestionText = 23014;
const UINT kNotAllSavedText = 23015;
const DWORD kQuestionMessage = 0x8EE40004;

// The level takes part in the lookup, so callers pass the level of the cell they are about to
// read.
WORD AppField(int appField, HL_TYPE level, DWORD entity = 0)
{
    return CFieldIdConv::AppField2MapField(static_cast<WORD>(appField), level, entity);
}

// Only a cell in the changed state can answer TRUE. A new or deleted cell gives FALSE whatever its
// fields hold, so callers that care about new cells test CELL_NEW themselves.
BOOL ChangedIn(const CCubeCell* pCell, std::initializer_list<int> appFields)
{
    if (pCell->GetCellState() != CELL_CHANGED)
        return FALSE;
    for (int appField : appFields) {
        if (pCell->FieldChanged(AppField(appField, pCell->GetHierarchyLevel())))
            return TRUE;
    }
    return FALSE;
}

// Looks at direct children only and stops at the first match. The level is compared before the
// test runs, so a test never sees a cell of another level.
template <typename Test>
BOOL AnyChild(const CCubeCell* pCell, HL_TYPE level, Test test)
{
    POSITION pos = nullptr;
    for (auto* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos)) {
        const auto* pChildCell = static_cast<const CCubeCell*>(pChild);
        if (pChildCell->GetHierarchyLevel() == level && test(pChildCell))
            return TRUE;
    }
    return FALSE;
}

BOOL ProductHasIndexChanges(const CCubeCell* pProduct)
{
    return pProduct->GetCellState() == CELL_NEW || ChangedIn(pProduct, {14, 15, 16, 21, 22, 20, 403, 11, 12});
}

// Being new is not enough here: a new subfixture without children gives FALSE, while a new
// subfixture holding a new product gives TRUE through that product.
BOOL SubfixtureHasIndexChanges(const CCubeCell* pSubfixture)
{
    if (pSubfixture->GetNumChildren() == 0)
        return FALSE;
    return ChangedIn(pSubfixture, {14, 15, 16, 21, 22, 20, 11}) ||
           AnyChild(pSubfixture, HL_PRODUCT, ProductHasIndexChanges);
}

// Products may stand under a subfixture or directly under the fixture, so both paths are searched.
// Unlike a subfixture, a new fixture counts even when it is empty.
BOOL FixtureHasIndexChanges(const CCubeCell* pFixture)
{
    return pFixture->GetCellState() == CELL_NEW || ChangedIn(pFixture, {14, 15, 16, 21, 22, 20, 310}) ||
           AnyChild(pFixture, HL_SUBFIXTURE, SubfixtureHasIndexChanges) ||
           AnyChild(pFixture, HL_PRODUCT, ProductHasIndexChanges);
}

// A deleted cell of the cube names the planogram in its field 10.
BOOL CubeHoldsDeletedCellOf(const CCube* pCube, const CDV& planogramId)
{
    if (!pCube || planogramId.IsNull())
        return FALSE;
    // The cell at the top of a delete loses its parent, so a walk down from the planogram would
    // miss it. The cube's own cell lists still hold it, which is why they are scanned here.
    const CMapDWordToPtr& lists = pCube->GetCellLists();
    for (POSITION pos = lists.GetStartPosition(); pos;) {
        DWORD entity = 0;
        void* pList = nullptr;
        lists.GetNextAssoc(pos, entity, pList);
        const auto* pCells = static_cast<const CStoredCellList*>(pList);
        for (POSITION cellPos = pCells->GetStartPosition(); cellPos;) {
            const CCubeCell* pCell = pCells->GetNext(cellPos);
            CDV planogram;
            if (pCell->GetCellState() == CELL_DELETED &&
                pCell->GetValue(AppField(10, pCell->GetHierarchyLevel()), &planogram) && planogram == planogramId)
                return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

// The checks go from the planogram itself through its children to the scan of two whole cubes,
// which comes last because it visits every stored cell when nothing matches.
BOOL CCubeDoc::PlanogramNeedsIndexing(const CCubeCell* pPlanogram) const
{
    if (pPlanogram->GetCellState() == CELL_NEW || ChangedIn(pPlanogram, {457}))
        return TRUE;
    if (AnyChild(pPlanogram, HL_FIXTURE, FixtureHasIndexChanges))
        return TRUE;
    // For a product directly under the planogram only a change of field 439 counts; being new does
    // not. The id is mapped once here instead of once per child.
    const WORD field439 = AppField(439, HL_PRODUCT);
    if (AnyChild(pPlanogram, HL_PRODUCT, [field439](const CCubeCell* pProduct) {
            return pProduct->GetCellState() == CELL_CHANGED && pProduct->FieldChanged(field439);
        }))
        return TRUE;
    CDV id;
    pPlanogram->GetValue(AppField(1, HL_SECTION), &id);
    // A null id makes both scans answer FALSE.
    return CubeHoldsDeletedCellOf(GetCube(HL_FIXTURE), id) || CubeHoldsDeletedCellOf(GetCube(HL_PRODUCT), id);
}

void CCubeDoc::AutoIndexItems()
{
    if (CPreference::GetSetting("AUTO_INDEXING_ENABLED", 0) == 0)
        return;
    const CCube* pSections = GetCube(HL_SECTION);
    const CStoredCellList* pCells = pSections ? pSections->GetMasterCellList(ENTITY_LOCATION) : nullptr;
    if (!pCells)
        return;
    // Indexing changes cells through requests; the planograms are gathered first.
    CPtrArray planograms;
    for (POSITION pos = pCells->GetStartPosition(); pos;) {
        const CCubeCell* pCell = pCells->GetNext(pos);
        CDV kind;
        CString text;
        // Only sections whose field 903 reads exactly "M" are taken; a missing value or one that
        // does not convert to text leaves the section out.
        if (!pCell->GetValue(AppField(903, HL_SECTION), &kind) || !kind.GetString(text) || text != "M")
            continue;
        if (pCell->GetCellState() == CELL_DELETED || !PlanogramNeedsIndexing(pCell))
            continue;
        planograms.Add(const_cast<CCubeCell*>(pCell));
    }
    for (INT_PTR i = 0; i < planograms.GetSize(); ++i) {
        const auto* pCell = static_cast<const CCubeCell*>(planograms[i]);
        CDV order;
        long code = 0;
        // The stored code is checked with IsIndexOrder before it is cast to the enum. A planogram
        // with a missing, null, non-numeric or unknown order is passed over and the loop goes on
        // with the next.
        if (!pCell->GetValue(AppField(457, HL_SECTION), &order) || order.IsNull() || !order.GetNum(&code) ||
            !IsIndexOrder(code))
            continue;
        CIndexItems indexer;
        indexer.SetItemsIndex(pCell, static_cast<INDEX_ORDER>(code));
    }
}

// Returns 1 only when something was written successfully. An unmodified document gives 0, just as
// a failed save does. The argument is not used.
int CCubeDoc::Save(int)
{
    // Until this method returns, MFC looks up resources such as the status texts through the
    // application's module state.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    CModelServices* pServices = CModelServices::FromApp();
    if (pServices)
        pServices->TrackSegmentBoundaryChanges(this);
    // This has to come before IsModified is read and before the cubes are written, so that changed
    // indexes go out with this save.
    AutoIndexItems();
    const BOOL saved = IsModified() && SaveCubes();
    // Told of either outcome, so each tracking call above gets its matching end.
    if (pServices)
        pServices->SegmentChangesSaved(this, saved);
    if (!saved)
        return 0;
    // Reached only after success. After a failure the flag, the history and the pending mark stay
    // as they were, and the user can undo or save again.
    SetModifiedFlag(FALSE);
    m_pHistory->ClearHistory();
    m_bPending = 0;
    return 1;
}

// Works all or nothing: every check comes before the first change, so a return of 0 means that no
// view and no cell was touched.
int CCubeDoc::RetireSaved(const CCubeCell* pCell)
{
    if (!pCell)
        return 0;
    // The cell and its descendants, parents before their children.
    std::vector<CCubeCell*> cells{const_cast<CCubeCell*>(pCell)};
    // The vector grows while it is walked, so the loop uses an index and reads the size anew each
    // time; push_back could invalidate iterators. For A with children B and C, and D under B, the
    // order becomes A, B, C, D, and the reverse walk below retires D, C, B, A.
    for (size_t i = 0; i < cells.size(); ++i) {
        POSITION pos = nullptr;
        for (CRelative* pChild = cells[i]->GetFirstChild(pos); pChild; pChild = cells[i]->GetNextChild(pos))
            if (auto* pChildCell = dynamic_cast<CCubeCell*>(pChild))
                cells.push_back(pChildCell);
    }
    for (const CCubeCell* pOne : cells) {
        // One cell that is new, changed or deleted, or one row with changes, keeps the whole
        // subtree in place, since retiring it would lose unsaved work.
        if (pOne->GetCellState() != CELL_UNCHANGED)
            return 0;
        const CList<CData*, CData*>& rows = pOne->GetDataList();
        for (POSITION pos = rows.GetHeadPosition(); pos;) {
            const CData* pRow = rows.GetNext(pos);
            if (pRow->GetDataState() != CData::dataUnchanged || pRow->HasChanges())
                return 0;
        }
    }
    // The views of every cube go before any cell: a view may show cells of several cubes.
    for (POSITION pos = m_cubes.GetStartPosition(); pos;) {
        DWORD level = 0;
        CObject* pCube = nullptr;
        m_cubes.GetNextAssoc(pos, level, pCube);
        static_cast<CCube*>(pCube)->FreePlaneViews();
    }
    // Children before their parents, each leaving its parent's children.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (CCube* pCube = GetCube((*it)->GetHierarchyLevel()))
            pCube->RetireCell(*it);
    return 1;
}

void CCubeDoc::ShowSaveStatus(const CString& text)
{
    if (!m_pStatusBar)
        return;
    m_pStatusBar->SetPaneText(0, text);
    // Repaints the bar at once; the save keeps this thread busy, so an ordinary paint message
    // would wait until the end.
    m_pStatusBar->UpdateWindow();
}

// A level that fails does not end the walk: the remaining levels are still tried and the result
// stays 0. The kinds are flags that may be combined, such as insert with update.
int CCubeDoc::SaveHierarchy(HIERARCHY_TYPE type, int kinds, BOOL bottomUp)
{
    std::unique_ptr<CHierarchy> hierarchy(NewHierarchy(type));
    HL_TYPE level = HL_NONE;
    CString name;
    int result = 1;
    // The status text is read once for all the levels.
    CString saving;
    saving.LoadString(kSavingText);
    int more = bottomUp ? hierarchy->GetBottom(level, name) : hierarchy->GetTop(level, name);
    for (; more; more = bottomUp ? hierarchy->GetPrev(level, name) : hierarchy->GetNext(level, name)) {
        CCube* pCube = GetCube(level);
        // A level without a cube has nothing to save and does not count as a failure.
        if (!pCube)
            continue;
        CString plural;
        hierarchy->GetPluralName(level, plural);
        ShowSaveStatus(saving + plural + "...");
        if (!pCube->Save(kinds))
            result = 0;
    }
    return result;
}

int CCubeDoc::SaveCubes()
{
    const time_t start = time(nullptr);
    CLorvantiDb::SaveSQL("Start SaveCubes:\n");
    BeginWaitCursor();

    if (CPreference::GetSetting("SAVE_PROMPT", 0) != 0) {
        ClearCheckedPOGs();
        std::unique_ptr<CHierarchy> locations(NewHierarchy(HT_LOCATION));
        HL_TYPE level = HL_NONE;
        CString name;
        for (int more = locations->GetTop(level, name); more; more = locations->GetNext(level, name)) {
            CCube* pCube = GetCube(level);
            // Levels up to HL_LOCATION6 are passed over. The first later level whose check returns
            // non-zero ends the walk, and the save goes ahead either way.
            if (level > HL_LOCATION6 && pCube && pCube->CheckAssignApprove(level))
                break;
        }
        ClearCheckedPOGs();
    }

    // One transaction over every cube: a write that fails takes back what the cubes before it
    // wrote, and every cell keeps its state. Deletes run children before parents.
    const BOOL ownTransaction = m_pDb && m_pDb->IsOpen() && !m_pDb->IsInTransaction() && m_pDb->BeginTrans();
    int result = SaveHierarchy(HT_LOCATION, CCube::kSaveInsert | CCube::kSaveUpdate, FALSE);
    // The call stands to the left of && so that it runs even after an earlier failure. With the
    // operands swapped, a result of 0 would skip the remaining passes.
    result = SaveHierarchy(HT_LOCATION, CCube::kSaveDelete, TRUE) && result;
    result = SaveHierarchy(HT_PRODUCT, CCube::kSaveInsert | CCube::kSaveUpdate, FALSE) && result;
    result = SaveHierarchy(HT_PRODUCT, CCube::kSaveDelete, TRUE) && result;
    result = SaveHierarchy(HT_TIME, CCube::kSaveInsert | CCube::kSaveUpdate, FALSE) && result;
    result = SaveHierarchy(HT_TIME, CCube::kSaveDelete, TRUE) && result;
    // Only a transaction begun here is ended here; one that was already open is left for its owner
    // to commit or roll back. A failed commit also turns the result to 0.
    if (ownTransaction) {
        if (result)
            result = m_pDb->CommitTrans() ? 1 : 0;
        else
            m_pDb->Rollback();
    }
    // Inside a transaction opened elsewhere the writes can still be rolled back, so committed is
    // FALSE even when the result is 1. With no transaction open at all, the result alone decides.
    const BOOL committed = result && (ownTransaction || !m_pDb || !m_pDb->IsInTransaction());
    for (POSITION pos = m_cubes.GetStartPosition(); pos;) {
        DWORD level = 0;
        CObject* pCube = nullptr;
        m_cubes.GetNextAssoc(pos, level, pCube);
        static_cast<CCube*>(pCube)->EndSave(committed);
    }

    EndWaitCursor();
    CString status;
    if (result)
        status.LoadString(kAllSavedText);
    else
        status.LoadString(kNotAllSavedText);
    ShowSaveStatus(status);

    CString elapsed;
    // Format takes variable arguments without converting them, so the difference is cast to the
    // long that %ld expects. The time is in whole seconds.
    elapsed.Format("Elapsed Time For SaveCubes: %ld\n", static_cast<long>(time(nullptr) - start));
    CLorvantiDb::SaveSQL(elapsed);
    return result;
}

// MFC calls this before it closes the document, and FALSE keeps the document open. After a yes the
// result of Save decides, so a failed save stops the closing; an answer other than yes or cancel
// lets it go on without saving.
BOOL CCubeDoc::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString question;
    question.LoadString(kSaveQuestionText);
    switch (AskTableMessage(kQuestionMessage, question)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return Save(0);
    default:
        return TRUE;
    }
}
