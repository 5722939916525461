/*
 * Tracks how deep a traversal is: PushState and PopState move the state's depth by one, and
 * SetPathNode fills the path slot at that depth.
 */
#include "Action.h"

void CVState::SetPathNode(CVNode* node)
{
    // The depth is -1 until the first PushState, and no slot exists for it.
    if (m_depth < 0)
        return;
    m_path.SetAtGrow(m_depth, node);
}

CVAction::CVAction() : m_pState(new CVState) {}

CVAction::~CVAction() { delete m_pState; }

void CVAction::PreActOn(CVNode*) {}

void CVAction::PostActOn(CVNode*) {}

void CVAction::PushState() { m_pState->SetDepth(m_pState->GetDepth() + 1); }

void CVAction::PopState() { m_pState->SetDepth(m_pState->GetDepth() - 1); }

void CVAction::Reset() { m_bContinue = 1; }
