/*
 * Compares hierarchy ranges by level order and top member alone, without looking up where a member
 * sits in the tree, so ranges that start at different levels are told apart only by their levels.
 */
#include "finplan/SubcubeRange.h"

int CSubcubeRange::LevelToInt(HL_TYPE level)
{
    return level == HL_MERCH_ROOT ? 10 : static_cast<int>(level);
}

int CSubcubeRange::NormalizeLevel(HL_TYPE level)
{
    if (level >= HL_LOCATION1 && level <= HL_PRODUCT)
        return level;
    if (level >= HL_MERCH1 && level <= HL_MERCH10)
        return level - 9;
    if (level == HL_MERCH_ROOT)
        return 1;
    if (level >= HL_TIME1 && level <= HL_TIME6)
        return level - 49;
    return 0;
}

int CSubcubeRange::operator==(const CSubcubeRange& other) const
{
    return m_fromLevel == other.m_fromLevel && m_fromMember == other.m_fromMember && m_toLevel == other.m_toLevel;
}

int CSubcubeRange::IsDisjoint(const CSubcubeRange& other) const
{
    const int from = LevelToInt(m_fromLevel), to = LevelToInt(m_toLevel);
    const int otherFrom = LevelToInt(other.m_fromLevel), otherTo = LevelToInt(other.m_toLevel);
    const bool membersDiffer = m_fromMember != other.m_fromMember;
    if (to < otherFrom)
        return 1;
    // Ranges that merely meet at one level are disjoint if the upper one spans several: 11 to 13
    // and 13 to 15 give 1. For 13 to 13 and 13 to 15 the members decide.
    if (to == otherFrom)
        return from < to || membersDiffer;
    if (from > otherTo)
        return 1;
    if (from == otherTo)
        return otherFrom < otherTo || membersDiffer;
    return from == otherFrom && membersDiffer;
}

int CSubcubeRange::IsChild(const CSubcubeRange& other) const
{
    return LevelToInt(m_fromLevel) == LevelToInt(other.m_toLevel) &&
           LevelToInt(other.m_fromLevel) != LevelToInt(other.m_toLevel);
}

int CSubcubeRange::IsParent(const CSubcubeRange& other) const
{
    return LevelToInt(m_toLevel) == LevelToInt(other.m_fromLevel);
}
