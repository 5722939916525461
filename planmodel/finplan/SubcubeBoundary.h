// CSubcubeBoundary: the limits of a plan subcube, derived from a working plan: the
// merchandise and location ranges of the worksheet, the time range of its global plan, the
// history period it starts from, and the document in which its cells are looked up.
// CSubcubeCoordinateSet: the position of one fact cell.
#pragma once

#include "HierarchyLevel.h"

#include "Hierarchy.h"

#include "core/List.h"
#include "core/Types.h"

class CCubeCell;
class CCubeDoc;
class CMapWordToPtr;
class CWorkingPlanDef;

using CCubeCellList = CList<const CCubeCell*, const CCubeCell*>;

class CSubcubeBoundary {
public:
    // Use-filter 0 and no document; the other fields are the caller's to set.
    CSubcubeBoundary() = default;
    // Every field from the worksheet and its global plan (the time range stays 0 without one).
    explicit CSubcubeBoundary(const CWorkingPlanDef& plan);
    CSubcubeBoundary(const CSubcubeBoundary&) = default;
    CSubcubeBoundary& operator=(const CSubcubeBoundary&) = default;

    HL_TYPE GetFromMerchLevel() const { return m_merchFromLevel; }
    long GetFromMerchMember() const { return m_merchFromMember; }
    HL_TYPE GetToMerchLevel() const { return m_merchToLevel; }
    HL_TYPE GetFromLocationLevel() const { return m_locFromLevel; }
    long GetFromLocationMember() const { return m_locFromMember; }
    HL_TYPE GetToLocationLevel() const { return m_locToLevel; }
    HL_TYPE GetFromTimeLevel() const { return m_timeFromLevel; }
    long GetFromTimeMember() const { return m_timeFromMember; }
    HL_TYPE GetToTimeLevel() const { return m_timeToLevel; }
    long GetFromHistMember() const { return m_histMember; }
    long GetWorkingPlanId() const { return m_lWorkingPlanId; }
    // Non-zero when a multi-level load is to be restricted to the boundary's ranges.
    int UseFilter() const { return m_bUseFilter; }

    // The cube cell at the top of a range, loaded when missing, in the boundary's document
    // (the application's global document when none is set); null when there is none.
    // GetFromMemLocationCell always asks the global document; the merchandise root (70) is
    // only looked up in memory.
    const CCubeCell* GetFromLocationCell() const;
    const CCubeCell* GetFromMemLocationCell() const;
    const CCubeCell* GetFromMerchCell() const;
    const CCubeCell* GetFromTimeCell() const;
    const CCubeCell* GetFromHistoryCell() const;

    // Member walks over a range (type 1 location, 2 merchandise, 4 time), loading children
    // through the document where they are not loaded yet.
    // Appends the children of the cells to the second list, in order; the walk ends at the
    // first cell of the stop level.
    void GetChildList(HIERARCHY_TYPE type, const CCubeCellList& cells, CCubeCellList& children, HL_TYPE stopLevel) const;
    // Every member of the range level by level down to the to level (0: the range's own),
    // the top cell first. With history, the time members below the history period without it,
    // in time order (field 968 x 100 + field 967).
    void GetMembers(HIERARCHY_TYPE type, CCubeCellList& members, HL_TYPE toLevel, int history) const;
    // As GetMembers, but of the levels below the top only the to level's members; unsorted.
    void GetMembersofLastLevel(HIERARCHY_TYPE type, CCubeCellList& members, HL_TYPE toLevel, int history) const;
    // Merchandise and location: a new CCubeCellList per level of the range (the from level
    // holding the top cell, 70 for the merchandise root), under its level; the caller owns
    // and deletes the lists.
    void GetMembersByLevel(HIERARCHY_TYPE type, CMapWordToPtr& levels) const;

    HL_TYPE m_merchFromLevel = HL_NONE;
    long m_merchFromMember = 0;
    HL_TYPE m_merchToLevel = HL_NONE;
    HL_TYPE m_locFromLevel = HL_NONE;
    long m_locFromMember = 0;
    HL_TYPE m_locToLevel = HL_NONE;
    HL_TYPE m_timeFromLevel = HL_NONE;
    long m_timeFromMember = 0;
    HL_TYPE m_timeToLevel = HL_NONE;
    HL_TYPE m_histLevel = HL_NONE;
    long m_histMember = 0;
    long m_lWorkingPlanId = 0;
    long m_lGlobalPlanId = 0;
    int m_bUseFilter = 0;
    CCubeDoc* m_pDoc = nullptr;  // not owned; null: the application's global document

private:
    CCubeDoc* Document() const;
    // The range of the type (from level, to level) and its top cell; false for another type.
    bool Range(HIERARCHY_TYPE type, int history, HL_TYPE& from, HL_TYPE& to, const CCubeCell*& pStart) const;
    // The walk of GetMembers: every level's children (lastOnly: the to level's only).
    void Walk(HIERARCHY_TYPE type, CCubeCellList& members, HL_TYPE toLevel, int history, bool lastOnly,
              CMapWordToPtr* pLevels) const;
};

class CSubcubeCoordinateSet {
public:
    CSubcubeCoordinateSet() = default;
    CSubcubeCoordinateSet(long locMember, HL_TYPE locLevel, long merchMember, HL_TYPE merchLevel, long timeMember,
                          HL_TYPE timeLevel);
    void SetCoordinates(long locMember, HL_TYPE locLevel, long merchMember, HL_TYPE merchLevel, long timeMember,
                        HL_TYPE timeLevel);

    HL_TYPE m_merchLevel = HL_NONE;
    long m_merchMember = 0;
    HL_TYPE m_locLevel = HL_NONE;
    long m_locMember = 0;
    HL_TYPE m_timeLevel = HL_NONE;
    long m_timeMember = 0;
};
