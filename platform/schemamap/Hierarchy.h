// The level hierarchies of the schema map, levels listed top to bottom. A default-constructed
// hierarchy takes its levels from the loaded map (CSchemaMapping::GetCurrent).
#pragma once

#include "HierarchyLevel.h"

#include "afx.h"

#include <vector>

// Hierarchy types of the map: 1 location, 2 product (merchandise), 3 cluster plan, 4 time,
// 8 the other levels.
typedef enum {
    HT_NONE = 0,
    HT_LOCATION = 1,
    HT_PRODUCT = 2,
    HT_CLUSTER_PLAN = 3,
    HT_TIME = 4,
    HT_OTHER = 8
} HIERARCHY_TYPE;

class CHierarchy : public CObject {
    DECLARE_DYNAMIC(CHierarchy)
public:
    enum { Location = HT_LOCATION, Product = HT_PRODUCT, ClusterPlan = HT_CLUSTER_PLAN, Time = HT_TIME, Other = HT_OTHER };
    explicit CHierarchy(int type);

    // The top (bottom) level and its name; 0 when the hierarchy has no levels.
    int GetTop(HL_TYPE& level, CString& name) const;
    int GetBottom(HL_TYPE& level, CString& name) const;
    // From level, the one below (GetNext) or above (GetPrev); 0 when there is none.
    int GetNext(HL_TYPE& level, CString& name) const;
    int GetPrev(HL_TYPE& level, CString& name) const;
    // Non-zero with the level's name when the hierarchy holds the level.
    int GetName(HL_TYPE level, CString& name) const;
    int GetPluralName(HL_TYPE level, CString& name) const;
    BOOL Contains(HL_TYPE level) const;
    int GetCount() const { return static_cast<int>(m_levels.size()); }
    int GetType() const { return m_nType; }

    struct Level {
        HL_TYPE level;
        CString name, plural;
        DWORD defaultEntity;
    };

private:
    int IndexOf(HL_TYPE level) const;
    int At(int index, HL_TYPE& level, CString& name) const;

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
