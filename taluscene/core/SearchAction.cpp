/*
 * Turns a traversal into a list of matches: Apply drops earlier results and switches path
 * recording on, and PreActOn copies the state's current path for each match. The criteria set
 * beforehand stay in force for later calls.
 */
#include "SearchAction.h"

#include <cstring>

CVSearchAction::~CVSearchAction() { DeletePaths(); }

void CVSearchAction::SetNode(CVNode* node)
{
    m_pNode = node;
    m_criteria |= eNode;
}

void CVSearchAction::SetType(CRuntimeClass* type)
{
    m_pType = type;
    m_criteria |= eType;
}

void CVSearchAction::SetName(LPCTSTR name)
{
    m_name = name;
    m_criteria |= eName;
}

int CVSearchAction::Apply(CVNode* node)
{
    Reset();
    if (!node)
        return 0;
    CVState* state = GetState();
    state->SetRecordingPath(1);
    // The recording flag changes how nodes traverse and draw, so it is cleared on an exception
    // too.
    try {
        node->Traverse(this, nullptr, 0);
    } catch (...) {
        state->SetRecordingPath(0);
        throw;
    }
    state->SetRecordingPath(0);
    return 1;
}

bool CVSearchAction::MatchesSearchCriteria(CVNode* node) const
{
    if ((m_criteria & eNode) && node == m_pNode)
        return true;
    if ((m_criteria & eName) && node->GetName() && m_name == node->GetName())
        return true;
    return (m_criteria & eType) && m_pType && node->IsKindOf(m_pType);
}

void CVSearchAction::PreActOn(CVNode* node)
{
    if (!MatchesSearchCriteria(node))
        return;
    CVState* state = GetState();
    auto* path = new CVNodePath;
    // Depth is the index of the last path entry, hence <=; at -1 nothing is copied.
    for (int i = 0; i <= state->GetDepth(); ++i)
        path->Add(state->GetPath()[i]);
    // Some nodes, such as CVSwitch, are already in the path here; this test avoids adding them
    // twice.
    if (path->IsEmpty() || (*path)[path->GetSize() - 1] != node)
        path->Add(node);
    m_paths.Add(path);
    ++m_count;
    if (m_interest == FIRST)
        SetContinue(0);
}

void CVSearchAction::Reset()
{
    CVAction::Reset();
    DeletePaths();
    GetState()->SetDepth(-1);  // a traversal left by an exception starts clean
}

void CVSearchAction::DeletePaths()
{
    for (INT_PTR i = 0; i < m_paths.GetSize(); ++i)
        delete m_paths[i];
    m_paths.RemoveAll();
    m_count = 0;
}
