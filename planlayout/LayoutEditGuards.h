// The guards and the closing of one editing operation of the layout view (moves, copies,
// deletes, drops, pastes): the application's bulk-change flag, the shelf placement's kept
// yes-to-all answer, and the command that goes when it holds nothing.
#pragma once

#include "LayoutShell.h"

#include "CommandHistory.h"
#include "CubeDoc.h"

#include "PSShelf.h"

namespace layoutedit {

// One of the application's flags up for the guard's life: the bulk-change flag, or the
// move-in-progress flag (merchandise members are attached again to sections meanwhile).
class CRaisedFlag {
public:
    enum Kind { BulkChange, MoveInProgress };
    explicit CRaisedFlag(Kind kind) : m_flag(Flag(kind)) { m_flag = 1; }
    ~CRaisedFlag() { m_flag = 0; }
    CRaisedFlag(const CRaisedFlag&) = delete;
    CRaisedFlag& operator=(const CRaisedFlag&) = delete;
    static int& Flag(Kind kind)
    {
        static int none = 0;
        CLayoutShell* pShell = CLayoutShell::FromApp();
        if (!pShell)
            return none;
        return kind == MoveInProgress ? pShell->MoveInProgressFlag() : pShell->BulkChangeFlag();
    }

private:
    int& m_flag;
};

class CBulkChange : public CRaisedFlag {
public:
    CBulkChange() : CRaisedFlag(BulkChange) {}
};

// The shelf placement's yes-to-all answer: forgotten at the start, kept for the operation,
// let go at its end.
class CKeptYesToAll {
public:
    CKeptYesToAll()
    {
        PSShelf::SetYes2All(false);
        PSShelf::SetKeepYes2All(true);
    }
    ~CKeptYesToAll() { PSShelf::SetKeepYes2All(false); }
    CKeptYesToAll(const CKeptYesToAll&) = delete;
    CKeptYesToAll& operator=(const CKeptYesToAll&) = delete;
};

inline bool HistoryHolds(CCubeDoc& doc, const CUserCommand* pCommand)
{
    CCommandHistory* pHistory = doc.GetHistory();
    if (!pHistory)
        return false;
    for (POSITION pos = pHistory->GetHeadPosition(); pos;)
        if (pHistory->GetNext(pos) == pCommand)
            return true;
    return false;
}

// A command left with nothing to undo, or taken back, leaves the history and goes.
inline void SettleCommand(CCubeDoc& doc, CUserCommand* pCommand)
{
    if (!pCommand)
        return;
    const bool held = HistoryHolds(doc, pCommand);
    if (held && !pCommand->IsEmpty())
        return;
    if (held)
        doc.GetHistory()->RemoveCommand(pCommand);
    delete pCommand;
}

}  // namespace layoutedit
