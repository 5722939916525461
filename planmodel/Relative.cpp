/*
 * Keeps both sides of a parent-child link in step. SetParent changes both; AddChild and
 * RemoveChild touch the set alone and leave the child's parent pointer as it is.
 */
#include "Relative.h"

CRelative::~CRelative()
{
    delete m_pChildren;
}

void CRelative::AddChild(CRelative* pChild)
{
    if (!pChild)
        return;
    if (!m_pChildren)
        m_pChildren = new CMapPtrToPtr;
    m_pChildren->SetAt(pChild, pChild);
}

void CRelative::RemoveChild(CRelative* pChild)
{
    if (m_pChildren)
        m_pChildren->RemoveKey(pChild);
}

BOOL CRelative::IsChild(const CRelative* pChild) const
{
    void* found = nullptr;
    return m_pChildren && m_pChildren->Lookup(const_cast<CRelative*>(pChild), found);
}

BOOL CRelative::IsAncestor(const CRelative* pRelative) const
{
    if (!pRelative)
        return FALSE;
    // GetParent is virtual, so the walk follows a derived class's idea of the parent.
    for (const CRelative* up = GetParent(); up; up = up->GetParent()) {
        if (up == pRelative)
            return TRUE;
        if (up == this)  // a parent chain that closes on itself
            break;
    }
    return FALSE;
}

void CRelative::SetParent(CRelative* pParent)
{
    // Leaving first also makes setting the same parent again harmless: the child ends up in the
    // set once.
    if (m_pParent)
        m_pParent->RemoveChild(this);
    m_pParent = pParent;
    if (m_pParent)
        m_pParent->AddChild(this);
}

CRelative* CRelative::GetFirstChild(POSITION& pos) const
{
    // After the call the position already stands at the second child, or is null when there was
    // one.
    pos = m_pChildren ? m_pChildren->GetStartPosition() : nullptr;
    return GetNextChild(pos);
}

CRelative* CRelative::GetNextChild(POSITION& pos) const
{
    if (!pos)
        return nullptr;
    void* key = nullptr;
    void* value = nullptr;
    m_pChildren->GetNextAssoc(pos, key, value);
    return static_cast<CRelative*>(value);
}

int CRelative::GetNumChildren() const
{
    return m_pChildren ? static_cast<int>(m_pChildren->GetCount()) : 0;
}
