// The undo and redo history of a cube document.
//
// A user command (one edit as the user sees it) holds one unit per change request it applied;
// a unit keeps copies of the request's items. The history holds the commands, newest first,
// up to its depth; the undo position counts how many of the newest are undone. A command
// remembers the view it was made in and can be undone or redone only while that view is
// active and still shows the same root at a compatible level.
#pragma once

#include "HierarchyLevel.h"

#include "afxcoll.h"

class CCmdUI;
class CCubeCell;
class CCubeDoc;
class CRequest;
class CUnitCommandItem;
class CUserCommand;
class CView;

// The class of the view a command was made in.
enum VIEW_CLASS : int {
    VIEW_OTHER = 0,
    VIEW_LAYOUT = 1,      // CLayout or derived
    VIEW_LEGRID = 2,      // CLEGridView or derived
    VIEW_STORE_DIR = 3    // CStoreDirView or derived
};

// Where a command was made: the view, the level it showed and its root cell.
class CChangeContext : public CObject {
public:
    CView* m_pView = nullptr;  // not owned
    HL_TYPE m_level = HL_NONE;
    const CCubeCell* m_pRootCell = nullptr;
};

class CCommandHistory : public CObList {
public:
    CCommandHistory(CCubeDoc* pDoc, int depth);
    ~CCommandHistory() override;
    CCommandHistory(const CCommandHistory&) = delete;
    CCommandHistory& operator=(const CCommandHistory&) = delete;

    // Adds a new command at the head; the undone commands go, and the oldest beyond the depth.
    void AddCommand(CUserCommand* pCommand);
    // The next command to undo / to redo; null when none.
    CUserCommand* GetUndoCommand();
    CUserCommand* GetRedoCommand();
    // 1 when the command was undone (redone) and the position moved. A command whose context
    // is gone is dropped, with the older ones (undo) or all undone ones (redo); 0.
    int UndoCommand();
    int RedoCommand();
    // Takes the command out without destroying it; a command not held is ignored.
    void RemoveCommand(CUserCommand* pCommand);
    // Destroys every command; position 0.
    void ClearHistory();

    int GetUndoPosition() const { return m_nUndoPosition; }
    int GetDepth() const { return m_nDepth; }
    CCubeDoc* GetDocument() const { return m_pDoc; }

private:
    int DequeueAt(int index);
    CUserCommand* operator[](int index);
    // Destroys the commands from the index to the tail.
    void PurgeInvalidCommands();
    // Destroys the undone commands; position 0.
    void PurgeOldCommands();

    int m_nUndoPosition = 0;
    int m_nDepth;
    CCubeDoc* m_pDoc;  // not owned
};

class CUserCommand : public CObList {
public:
    // Records the change context and, when that succeeds, joins the document's history.
    CUserCommand(CString name, CCubeDoc* pDoc);
    ~CUserCommand() override;
    CUserCommand(const CUserCommand&) = delete;
    CUserCommand& operator=(const CUserCommand&) = delete;

    // Every unit undone from the newest; the result of the oldest. 0 without units or context.
    int Undo();
    // Every unit redone from the oldest; the result of the newest.
    int Redo();
    // The recorded view is active, still shows the recorded root and a level compatible with
    // the recorded one.
    int IsContextValid();
    VIEW_CLASS GetViewType() const;
    // Takes the unit out without destroying it; an emptied command leaves the history.
    void RemoveUnitCommand(CUnitCommandItem* pUnit);
    // Whether the command was added to its document's history.
    BOOL IsInHistory() const { return m_bInHistory; }
    const CString& GetName() const { return m_strName; }
    CCubeDoc* GetDocument() const { return m_pDoc; }

protected:
    int AddContext();
    int IsLevelVisible(HL_TYPE level);

private:
    friend class CUnitCommandItem;
    CString m_strName;
    CCubeDoc* m_pDoc;  // not owned
    CChangeContext m_context;
    BOOL m_bInHistory = FALSE;
};

class CUnitCommandItem : public CObArray {
public:
    CUnitCommandItem() = default;
    // Joins the command at the head of its units.
    CUnitCommandItem(CString name, CUserCommand* pCommand);
    ~CUnitCommandItem() override;
    CUnitCommandItem(const CUnitCommandItem&) = delete;
    CUnitCommandItem& operator=(const CUnitCommandItem&) = delete;

    // Applies the inverse copies (undo) or the copies (redo) through the document's processing
    // and notification, without approval; 1 when applied.
    int UnitUndo();
    int UnitRedo();
    CUserCommand* GetUserCommand() const { return m_pUserCommand; }
    const CString& GetName() const { return m_strName; }
    // The request's type and move flag as recorded (CRequest::m_nType, GetMoveFlag).
    int GetRequestType() const { return m_nRequestType; }
    int GetMoveFlag() const { return m_nRequestTag; }

private:
    friend class CCubeDoc;
    // Keeps the request's type, tag, root container and a copy of each item, last first.
    void BuildCommand(CRequest* pRequest);
    // Fills the request from the copies, inverse or not.
    void CreateRequest(CRequest* pRequest, int inverse);
    int Replay(int inverse);
    void DeleteItems();

    CString m_strName;
    CCubeDoc* m_pDoc = nullptr;              // not owned
    CUserCommand* m_pUserCommand = nullptr;  // not owned
    const CCubeCell* m_pRootContainer = nullptr;
    int m_nRequestType = 0;
    int m_nRequestTag = 0;
};

// The Edit menu's Undo or Redo item for the history: "&Undo" (string 55202) or "&Redo" (55203),
// the name of the command that would be taken back or done again, and the accelerator text;
// disabled without such a command.
void UpdateUndoRedoMenuItem(CCmdUI* pCmdUI, CCommandHistory* pHistory, BOOL bUndo);
