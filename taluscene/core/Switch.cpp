/*
 * Sends an action to one child, or along a given path, with the action's state saved around the
 * visit. Also keeps the list of selection callbacks.
 */
#include "Switch.h"

#include "Action.h"

CV_IMPLEMENT_DYNAMIC(CVSwitch, CVChild)
CV_IMPLEMENT_DYNAMIC(CVBindable, CVChild)
CV_IMPLEMENT_DYNAMIC(CVSelection, CVNode)

CVSwitch::CVSwitch()
{
    whichChoice.SetValue(-1);
    children.SetContainer(this);
    whichChoice.SetContainer(this);
}

void CVSwitch::Traverse(CVAction* action, CVNodePath* path, int index)
{
    const int choice = whichChoice.GetValue();
    // With no choice the switch itself is skipped too: PreActOn is not called, so a search cannot
    // match it.
    if (choice < 0)
        return;
    action->PushState();
    // In the path before PreActOn, so that a search matching the switch itself finds it there.
    if (action->GetState()->IsRecordingPath())
        action->GetState()->SetPathNode(this);
    action->PreActOn(this);
    if (path) {
        // A given path overrides the choice; at its last node there is nothing further to visit.
        if (index + 1 < path->GetSize())
            (*path)[index + 1]->Traverse(action, path, index + 1);
    } else if (children.GetNum() > 0) {
        children[choice]->Traverse(action, nullptr, 0);  // index tested
    }
    action->PostActOn(this);
    action->PopState();
}

CVBindable::CVBindable() { bound.SetContainer(this); }

void CVSelection::AddSelectionCallback(CVSelectionCB callback, void* userData)
{
    m_callbacks.Add(CVSelectionCBDef{callback, userData});
}

void CVSelection::RemoveSelectionCallback(CVSelectionCB callback, void* userData)
{
    // Runs backwards so that a removal shifts just entries already checked; running forwards would
    // skip the second of two equal neighbours.
    for (INT_PTR i = m_callbacks.GetSize() - 1; i >= 0; --i)
        if (m_callbacks[i].callback == callback && m_callbacks[i].userData == userData)
            m_callbacks.RemoveAt(i);
}
