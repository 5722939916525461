// CToolState and COperationTool: the layout view's current tool. A view has exactly one
// current tool; creating a tool makes it current and keeps the one it replaces alive, so a
// handler of the old tool that asked for the switch may go on running. A handler that may run
// a nested message loop raises the transition count; a switch asked meanwhile is recorded and
// happens when the outermost handler ends (ExitStateTransition).
#pragma once

#include "afxwin.h"

class CLayout;
class CCubeCell;
class CScrollBar;
class VObject;

// Tool kinds; stored and compared as plain integers.
enum TOOL_STATES : int {
    TOOL_SELECTING = 0,
    TOOL_MOVING = 1,
    TOOL_COPYING = 2,
    TOOL_PAN = 3,
    TOOL_ZOOM_RECT = 4,
    TOOL_PRE_SIZING = 5,
    TOOL_SIZING = 6,
    TOOL_ZOOM_POINT = 7,
    TOOL_AIMING = 8,
    TOOL_BROWSING = 9,
    TOOL_ADDING = 10,
    TOOL_SCANNING = 11,
    TOOL_FACINGS = 12,
    TOOL_LASSO = 13,  // no class: only the palette's check mark
    TOOL_PASTING = 14,
    TOOL_BROWSE_EDIT_BROWSING = 15,
    TOOL_BROWSE_EDIT = 16,
    TOOL_TEXT_EDIT = 17,
    TOOL_LINE = 18,
    TOOL_PLACE_FIXTURE = 19,  // no class
    TOOL_MULTI_SELECT = 20,
    TOOL_SECTION = 21,
};

class CToolState : public CObject {
    DECLARE_DYNCREATE(CToolState)
public:
    // For dynamic creation only: the members stay unset.
    CToolState() {}
    CToolState(CLayout* pLayout, TOOL_STATES state)
        : m_State(state), m_NextState(state), m_pLayout(pLayout), m_nTransition(0), m_pPrevious(nullptr)
    {
    }
    // A kept predecessor dies with its successor.
    ~CToolState() override;
    CToolState(const CToolState&) = delete;
    CToolState& operator=(const CToolState&) = delete;

    virtual void Reset() {}

    void SetNewState(TOOL_STATES state) { m_NextState = state; }
    int IsState(TOOL_STATES state) const { return m_State == state ? 1 : 0; }
    int IsNextState(TOOL_STATES state) const { return m_NextState == state ? 1 : 0; }
    // Switches the view's tool to the kind; inside a raised transition only records it.
    void ChangeState(TOOL_STATES state);
    // The tool of the kind for the view (which it makes current), or null for a kind without
    // a class.
    CToolState* CreateState(TOOL_STATES state);

    int m_State = TOOL_SELECTING;      // written by the planning commands while they place copies
    int m_NextState = TOOL_SELECTING;  // kind to switch to when the running operation ends
    CLayout* m_pLayout = nullptr;      // not owned
    int m_nTransition = 0;             // running handlers that must not be pulled away
    CToolState* m_pPrevious = nullptr; // the tool this one replaced; owned

protected:
    // Every handler that may change the tool ends with it.
    void ExitStateTransition();
};

class COperationTool : public CToolState {
    DECLARE_DYNCREATE(COperationTool)
public:
    COperationTool() {}
    // Makes this tool the view's current one; the tool it replaces becomes m_pPrevious.
    COperationTool(CLayout* pLayout, TOOL_STATES state);

    virtual void OnDeadChar(UINT, UINT, UINT) {}
    virtual void OnHScroll(UINT, UINT, CScrollBar*) {}
    virtual void OnVScroll(UINT, UINT, CScrollBar*) {}
    virtual void OnKeyUp(UINT, UINT, UINT) {}
    virtual void OnLButtonDown(UINT, CPoint) {}
    virtual void OnLButtonUp(UINT, CPoint) {}
    virtual void OnMButtonDblClk(UINT, CPoint) {}
    virtual void OnMButtonDown(UINT, CPoint) {}
    virtual void OnMButtonUp(UINT, CPoint) {}
    virtual int OnMouseActivate(CWnd*, UINT, UINT) { return 0; }
    virtual void OnRButtonDblClk(UINT, CPoint) {}
    virtual void OnRButtonDown(UINT, CPoint) {}
    virtual void OnRButtonUp(UINT, CPoint) {}
    virtual int OnSetCursor(CWnd*, UINT, UINT) { return 1; }
    virtual void OnTimer(UINT_PTR) {}
    // The pointer's coordinates in the status bar (the coordinate panes).
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    // Delete deletes the selection.
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Escape returns to the selecting tool and cancels drag feedback; plus and minus zoom.
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Selects what is under the point and ends; an assembly part of an ordinary view only
    // clears the selection.
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);

    // Fixture assembly rules.
    void GetFixtureAssemblyAttributes(const CCubeCell* pCell, long& key164, long& key165);
    void IncludeAllComponentsIntoSelection(long key164, long key165, char& fixtureFound);
    void RemoveSubfixturesFromSelection(long key164, long key165);
    void SortSubfixturesInSelection(long key164, long key165);
    // Applies the assembly rules after a selection change (a null object: to every entry).
    void SelectEntireFixtAssembly(const VObject* pObject);

    CLayout* m_pView = nullptr;  // the same view as m_pLayout

protected:
    // The three assembly steps for one assembly.
    void SelectAssembly(long key164, long key165);
};
