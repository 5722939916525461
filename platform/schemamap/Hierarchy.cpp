/*
 * Answers questions about one level hierarchy from a copy of its levels taken at construction. A
 * map loaded later does not change an existing object, and with no current map the copy is empty.
 * The lookups go through IndexOf and At, which turn a missing level or position into a 0 result.
 */
#include "Hierarchy.h"

#include "SchemaMapping.h"

IMPLEMENT_DYNAMIC(CHierarchy, CObject)

CHierarchy::CHierarchy(int type) : m_nType(type)
{
    if (const CSchemaMapping* map = CSchemaMapping::GetCurrent())
        m_levels = map->HierarchyLevels(type);
}

int CHierarchy::IndexOf(HL_TYPE level) const
{
    for (size_t i = 0; i < m_levels.size(); ++i)
        if (m_levels[i].level == level)
            return static_cast<int>(i);
    return -1;
}

int CHierarchy::At(int index, HL_TYPE& level, CString& name) const
{
    if (index < 0 || index >= GetCount())
        return 0;
    // Reached only for a valid index, so a failed call leaves the caller's level and name as they
    // were.
    level = m_levels[index].level;
    name = m_levels[index].name;
    return 1;
}

int CHierarchy::GetTop(HL_TYPE& level, CString& name) const { return At(0, level, name); }

// With no levels this asks for index -1, which At refuses.
int CHierarchy::GetBottom(HL_TYPE& level, CString& name) const { return At(GetCount() - 1, level, name); }

int CHierarchy::GetNext(HL_TYPE& level, CString& name) const
{
    // level is input and output: its position is found before At overwrites it, so a caller can
    // loop with the same variable until 0 comes back.
    int index = IndexOf(level);
    return index < 0 ? 0 : At(index + 1, level, name);
}

int CHierarchy::GetPrev(HL_TYPE& level, CString& name) const
{
    int index = IndexOf(level);
    return index < 0 ? 0 : At(index - 1, level, name);
}

int CHierarchy::GetName(HL_TYPE level, CString& name) const
{
    int index = IndexOf(level);
    if (index < 0)
        return 0;
    name = m_levels[index].name;
    return 1;
}

int CHierarchy::GetPluralName(HL_TYPE level, CString& name) const
{
    int index = IndexOf(level);
    if (index < 0)
        return 0;
    name = m_levels[index].plural;
    return 1;
}

BOOL CHierarchy::Contains(HL_TYPE level) const { return IndexOf(level) >= 0; }
