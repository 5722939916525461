#include "Hierarchy.h"

#include "SchemaMapping.h"

IMPLEMENT_DYNAMIC(CHierarchy, CObject)

CHierarchy::CHierarchy(int type) : m_nType(type)
{
    if (const CSchemaMapping* map = CSchemaMapping::GetCurrent())
        m_levels = map->HierarchyLevels(type);
}

int CHierarchy::IndexOf(int level) const
{
    for (size_t i = 0; i < m_levels.size(); ++i)
        if (m_levels[i].level == level)
            return static_cast<int>(i);
    return -1;
}

int CHierarchy::At(int index, int& level, CString& name) const
{
    if (index < 0 || index >= GetCount())
        return 0;
    level = m_levels[index].level;
    name = m_levels[index].name;
    return 1;
}

int CHierarchy::GetTop(int& level, CString& name) const { return At(0, level, name); }

int CHierarchy::GetBottom(int& level, CString& name) const { return At(GetCount() - 1, level, name); }

int CHierarchy::GetNext(int& level, CString& name) const
{
    int index = IndexOf(level);
    return index < 0 ? 0 : At(index + 1, level, name);
}

int CHierarchy::GetPrev(int& level, CString& name) const
{
    int index = IndexOf(level);
    return index < 0 ? 0 : At(index - 1, level, name);
}

int CHierarchy::GetName(int level, CString& name) const
{
    int index = IndexOf(level);
    if (index < 0)
        return 0;
    name = m_levels[index].name;
    return 1;
}

int CHierarchy::GetPluralName(int level, CString& name) const
{
    int index = IndexOf(level);
    if (index < 0)
        return 0;
    name = m_levels[index].plural;
    return 1;
}

BOOL CHierarchy::Contains(int level) const { return IndexOf(level) >= 0; }
