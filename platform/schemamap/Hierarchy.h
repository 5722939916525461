// The level hierarchies of the schema map, levels listed top to bottom. A default-constructed
// hierarchy takes its levels from the loaded map (CSchemaMapping::GetCurrent).
#pragma once

#include "afx.h"

#include <vector>

class CHierarchy : public CObject {
    DECLARE_DYNAMIC(CHierarchy)
public:
    // Hierarchy types of the map: 1 location, 2 product, 3 cluster plan, 4 time, 8 other.
    enum { Location = 1, Product = 2, ClusterPlan = 3, Time = 4, Other = 8 };
    explicit CHierarchy(int type);

    // The top (bottom) level and its name; 0 when the hierarchy has no levels.
    int GetTop(int& level, CString& name) const;
    int GetBottom(int& level, CString& name) const;
    // From level, the one below (GetNext) or above (GetPrev); 0 when there is none.
    int GetNext(int& level, CString& name) const;
    int GetPrev(int& level, CString& name) const;
    // Non-zero with the level's name when the hierarchy holds the level.
    int GetName(int level, CString& name) const;
    int GetPluralName(int level, CString& name) const;
    BOOL Contains(int level) const;
    int GetCount() const { return static_cast<int>(m_levels.size()); }
    int GetType() const { return m_nType; }

    struct Level {
        int level;
        CString name, plural;
        DWORD defaultEntity;
    };

private:
    int IndexOf(int level) const;
    int At(int index, int& level, CString& name) const;

    int m_nType;
    std::vector<Level> m_levels;
};

class CLocationHierarchy : public CHierarchy {
public:
    CLocationHierarchy() : CHierarchy(Location) {}
};

class CProductHierarchy : public CHierarchy {
public:
    CProductHierarchy() : CHierarchy(Product) {}
};

class CTimeHierarchy : public CHierarchy {
public:
    CTimeHierarchy() : CHierarchy(Time) {}
};

class CClstPlnHierarchy : public CHierarchy {
public:
    CClstPlnHierarchy() : CHierarchy(ClusterPlan) {}
};

class COtherHierarchy : public CHierarchy {
public:
    COtherHierarchy() : CHierarchy(Other) {}
};
