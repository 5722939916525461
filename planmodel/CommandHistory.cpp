/*
 * Keeps applied edits as replayable copies, so that they can be taken back and applied again
 * through the document's own request processing. A command registers itself with the document's
 * history when it is constructed, units then attach themselves to the command, and BuildCommand
 * fills a unit from a request. Undo and redo run from the history through the command to its
 * units, where Replay builds a temporary request from the stored copies. The list is newest first,
 * and the undo position splits it: lower indexes are undone commands, and the index equal to the
 * position is the next to undo. Ownership follows the same chain, each container's destructor
 * deleting what it holds.
 */
#include "CommandHistory.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "Request.h"
#include "RequestItem.h"
#include "SectionContext.h"
#include "ViewContext.h"

#include "afxwin.h"

namespace {

CView* ActiveView()
{
    // With MDI, GetActiveFrame gives the active child frame, or the main frame itself when no
    // child is active.
    CWnd* pMain = AfxGetMainWnd();
    if (!pMain || !pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return nullptr;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pMain)->GetActiveFrame();
    return pFrame ? pFrame->GetActiveView() : nullptr;
}

VIEW_CLASS ClassOfView(const CView* pView)
{
    if (IsKindOfClassNamed(pView, "CLayout"))
        return VIEW_LAYOUT;
    if (IsKindOfClassNamed(pView, "CLEGridView"))
        return VIEW_LEGRID;
    if (IsKindOfClassNamed(pView, "CStoreDirView"))
        return VIEW_STORE_DIR;
    return VIEW_OTHER;
}

// The level and root a layout view or layout editor grid shows.
const CSectionContext* ShownContext(CView* pView)
{
    const VIEW_CLASS type = ClassOfView(pView);
    if (type != VIEW_LAYOUT && type != VIEW_LEGRID)
        return nullptr;
    // Null when the view does not also derive from CSectionContext, so callers test the result
    // even for the two accepted classes.
    return dynamic_cast<const CSectionContext*>(pView);
}

}  // namespace

// The history.

CCommandHistory::CCommandHistory(CCubeDoc* pDoc, int depth) : m_nDepth(depth), m_pDoc(pDoc) {}

CCommandHistory::~CCommandHistory()
{
    ClearHistory();
}

CUserCommand* CCommandHistory::operator[](int index)
{
    // An index past the end gives null as well, which is what ends the loops in AddCommand and
    // PurgeInvalidCommands.
    if (index < 0)
        return nullptr;
    POSITION pos = FindIndex(index);
    return pos ? static_cast<CUserCommand*>(GetAt(pos)) : nullptr;
}

// Unlinks the element without deleting it, so callers fetch the pointer first and delete it
// afterwards.
int CCommandHistory::DequeueAt(int index)
{
    if (index < 0)
        return 0;
    if (POSITION pos = FindIndex(index))
        RemoveAt(pos);
    return 1;
}

void CCommandHistory::AddCommand(CUserCommand* pCommand)
{
    // Must come before the insertion: it removes the undone commands at the head and resets the
    // position to 0, so the new command at index 0 becomes the next to undo.
    PurgeOldCommands();
    // CUserCommand is itself a CObList, and without the cast the AddHead overload that splices in
    // a whole list would be chosen.
    AddHead(static_cast<CObject*>(pCommand));  // the element, not its units
    // With depth 3, a fourth command pushes the oldest to index 3, where it is unlinked and
    // deleted.
    while (CUserCommand* pOld = (*this)[m_nDepth]) {
        DequeueAt(m_nDepth);
        delete pOld;
    }
}

CUserCommand* CCommandHistory::GetUndoCommand()
{
    return (*this)[m_nUndoPosition];
}

CUserCommand* CCommandHistory::GetRedoCommand()
{
    // With position 2, indexes 0 and 1 are undone and index 1 is redone first, being the one
    // undone last.
    return m_nUndoPosition > 0 ? (*this)[m_nUndoPosition - 1] : nullptr;
}

int CCommandHistory::UndoCommand()
{
    CUserCommand* pCommand = GetUndoCommand();
    if (!pCommand)
        return 0;
    if (!pCommand->IsContextValid()) {
        // Deletes pCommand too, so it must not be used after this call.
        PurgeInvalidCommands();
        return 0;
    }
    const int result = pCommand->Undo();
    // The position moves only on success; after a failed undo the same command is offered again.
    if (result == 1)
        ++m_nUndoPosition;
    return result;
}

int CCommandHistory::RedoCommand()
{
    CUserCommand* pCommand = GetRedoCommand();
    if (!pCommand)
        return 0;
    if (!pCommand->IsContextValid()) {
        PurgeOldCommands();
        return 0;
    }
    const int result = pCommand->Redo();
    if (result == 1)
        --m_nUndoPosition;
    return result;
}

void CCommandHistory::RemoveCommand(CUserCommand* pCommand)
{
    int index = 0;
    for (POSITION pos = GetHeadPosition(); pos; ++index) {
        POSITION at = pos;
        // GetNext advances pos, so the element's own position is saved in at beforehand for
        // RemoveAt.
        if (GetNext(pos) != pCommand)
            continue;
        RemoveAt(at);
        // Removing an undone command shifts the later ones down. With position 2 and index 0
        // removed, position 1 still points at the same next command to undo.
        if (index < m_nUndoPosition && m_nUndoPosition > 0)
            --m_nUndoPosition;
        return;
    }
}

void CCommandHistory::PurgeInvalidCommands()
{
    // The index stays fixed because each removal moves the next older command into it.
    while (CUserCommand* pCommand = (*this)[m_nUndoPosition]) {
        DequeueAt(m_nUndoPosition);
        delete pCommand;
    }
}

void CCommandHistory::PurgeOldCommands()
{
    // Runs downwards so that a removal does not shift the indexes still to be visited.
    for (int index = m_nUndoPosition - 1; index >= 0; --index) {
        CUserCommand* pCommand = (*this)[index];
        DequeueAt(index);
        delete pCommand;
    }
    m_nUndoPosition = 0;
}

void CCommandHistory::ClearHistory()
{
    while (!IsEmpty())
        delete static_cast<CUserCommand*>(RemoveHead());
    m_nUndoPosition = 0;
}

// A user command.

CUserCommand::CUserCommand(CString name, CCubeDoc* pDoc) : m_strName(name), m_pDoc(pDoc)
{
    // The history takes ownership here and deletes the command later, so a command that joins must
    // be allocated with new. It joins before it has any units.
    if (m_pDoc && AddContext()) {
        m_pDoc->GetHistory()->AddCommand(this);
        m_bInHistory = TRUE;
    }
}

CUserCommand::~CUserCommand()
{
    while (!IsEmpty())
        delete static_cast<CUnitCommandItem*>(RemoveHead());
}

int CUserCommand::AddContext()
{
    CView* pView = ActiveView();
    if (!pView)
        return 0;
    m_context.m_pView = nullptr;
    m_context.m_level = HL_NONE;
    m_context.m_pRootCell = nullptr;
    // In any other kind of view the context stays empty but the command is still accepted; its
    // null view then never matches in IsContextValid.
    if (const CSectionContext* pShown = ShownContext(pView)) {
        m_context.m_pView = pView;
        m_context.m_level = pShown->GetCurrentLevel();
        m_context.m_pRootCell = pShown->GetRootCell();
    }
    return 1;
}

VIEW_CLASS CUserCommand::GetViewType() const
{
    return ClassOfView(m_context.m_pView);
}

int CUserCommand::IsContextValid()
{
    CView* pView = ActiveView();
    const CSectionContext* pShown = ShownContext(pView);
    if (!pShown || pView != m_context.m_pView || pShown->GetRootCell() != m_context.m_pRootCell)
        return 0;
    const HL_TYPE level = pShown->GetCurrentLevel();
    // An equal level is accepted at once; IsLevelVisible decides only for a level that differs
    // from the recorded one.
    return level == m_context.m_level ? 1 : IsLevelVisible(level);
}

int CUserCommand::IsLevelVisible(HL_TYPE level)
{
    const int root = m_context.m_pRootCell ? m_context.m_pRootCell->GetHierarchyLevel() : 0;
    switch (GetViewType()) {
    case VIEW_LAYOUT:
        if (root >= 1 && root <= 6)
            return level == m_context.m_level;
        // For these roots a layout may also show a numerically higher level: recorded at 8, the
        // command is valid at 9 but not at 7.
        if (root >= 7 && root <= 10)
            return level >= m_context.m_level;
        return 0;
    case VIEW_LEGRID:
        return root >= 1 && root <= 10 && level == m_context.m_level;
    default:
        return 0;
    }
}

int CUserCommand::Undo()
{
    if (IsEmpty() || !IsContextValid())
        return 0;
    int result = 0;
    // Units are added at the head, so head to tail takes back the latest request first; Redo walks
    // the other way.
    for (POSITION pos = GetHeadPosition(); pos;)
        result = static_cast<CUnitCommandItem*>(GetNext(pos))->UnitUndo();
    return result;
}

int CUserCommand::Redo()
{
    if (IsEmpty() || !IsContextValid())
        return 0;
    int result = 0;
    for (POSITION pos = GetTailPosition(); pos;)
        result = static_cast<CUnitCommandItem*>(GetPrev(pos))->UnitRedo();
    return result;
}

void CUserCommand::RemoveUnitCommand(CUnitCommandItem* pUnit)
{
    if (POSITION pos = Find(static_cast<CObject*>(pUnit)))
        RemoveAt(pos);
    // The flag skips commands that never joined. The history only unlinks the command, so it still
    // exists after this call.
    if (IsEmpty() && m_bInHistory && m_pDoc) {
        m_pDoc->GetHistory()->RemoveCommand(this);
        m_bInHistory = FALSE;
    }
}

// A unit: the copies of one request's items.

CUnitCommandItem::CUnitCommandItem(CString name, CUserCommand* pCommand)
    : m_strName(name), m_pUserCommand(pCommand)
{
    if (!m_pUserCommand)
        return;
    m_pDoc = m_pUserCommand->m_pDoc;
    // From here the command owns the unit and deletes it in its destructor.
    m_pUserCommand->AddHead(this);
}

CUnitCommandItem::~CUnitCommandItem()
{
    DeleteItems();
}

void CUnitCommandItem::DeleteItems()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CUnitCommandItem::BuildCommand(CRequest* pRequest)
{
    m_nRequestType = pRequest->m_nType;
    m_nRequestTag = pRequest->m_nTag;
    m_pRootContainer = pRequest->GetRootContainer();
    // Items A, B, C are stored as C, B, A, and CreateRequest later walks them in that stored
    // order. An item whose Copy gives null is left out.
    for (int i = pRequest->GetCount(); i-- > 0;) {
        if (CRequestItem* pCopy = pRequest->GetItem(i)->Copy(0))
            Add(pCopy);
    }
}

void CUnitCommandItem::CreateRequest(CRequest* pRequest, int inverse)
{
    pRequest->m_nTag = m_nRequestTag;
    pRequest->m_nType = m_nRequestType;
    pRequest->SetRootContainer(m_pRootContainer);
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        // The request receives fresh copies, so the stored ones remain for the next undo or redo.
        if (CRequestItem* pCopy = static_cast<CRequestItem*>(GetAt(i))->Copy(inverse))
            pRequest->Append(pCopy);
    }
}

int CUnitCommandItem::Replay(int inverse)
{
    if (!m_pDoc)
        return 0;
    CRequest request(m_pDoc);
    CreateRequest(&request, inverse);
    if (!m_pDoc->ProcessRequest(request)) {
        request.ClearItems();
        return 0;
    }
    m_pDoc->NotifyChanges(request);
    request.ClearItems();
    return 1;
}

int CUnitCommandItem::UnitUndo()
{
    return Replay(1);
}

int CUnitCommandItem::UnitRedo()
{
    return Replay(0);
}

void UpdateUndoRedoMenuItem(CCmdUI* pCmdUI, CCommandHistory* pHistory, BOOL bUndo)
{
    // Looks only at whether a command exists, not at its context, so an enabled item can still
    // lead to an undo that returns 0.
    CUserCommand* pCommand = pHistory ? (bUndo ? pHistory->GetUndoCommand() : pHistory->GetRedoCommand()) : nullptr;
    CString text;
    if (!text.LoadString(bUndo ? 55202 : 55203))
        text = bUndo ? "&Undo" : "&Redo";
    if (pCommand)
        text += " " + pCommand->GetName();
    // The tab sets off the accelerator column: a command named Move gives "&Undo Move", then
    // Ctrl+Z, when the string resource is not found.
    text += bUndo ? "\tCtrl+Z" : "\tCtrl+Y";
    pCmdUI->SetText(text);
    pCmdUI->Enable(pCommand != nullptr);
}
