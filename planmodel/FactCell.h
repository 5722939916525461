// The fact cells of financial plans. A fact cell lives in the plan's three dimensions at once
// (merchandise, location, time), with a parent and a set of children in each, instead of
// in one tree; it may stand in for a layout cell it wraps. The financial-plan cell is the
// fact cell of a plan row.
#pragma once

#include "CubeCell.h"
#include "Dimension.h"

#include "EntityBits.h"

#include <vector>

class CFactCell : public CCubeCell {
    DECLARE_DYNCREATE(CFactCell)
public:
    CFactCell();
    // Deletes the child sets (not the children), after leaving its parents' sets and
    // unlinking its children.
    ~CFactCell() override;

    // Fact cells stand in the dimension maps, not in the tree of relatives.
    CRelative* GetParent() const override { return nullptr; }
    PLANE_TYPE GetPlaneType() const override { return PLANE_NONE; }
    DWORD GetPrimaryEntity() const override { return 0; }
    CCubeCell* NewCell() const override { return new CFactCell; }
    // The value lookup of any cell; a value it does not find is asked of the wrapped cell,
    // whose code (field 67) stands for the name (field 201), after the name of the
    // merchandise the fact cell belongs to.
    BOOL GetValue(WORD appField, CDV* pValue, int lookup = 0, HL_TYPE level = HL_NONE,
                  CSectionContext* pEditor = nullptr, CSectionContext* pGrid = nullptr,
                  CSectionContext* pLayout = nullptr) const override;
    // The value GetValue answers with when the cell's own row holds it as it is (a stored
    // value, or a plan value held for a calculated field without an expression), without a
    // copy; null when GetValue would work it out or look further. It lives as the row's
    // Field() values do.
    const CDV* OwnValue(WORD appField) const;
    BOOL GetNumberValue(WORD appField, double& number) const override;
    // With a wrapped cell, plan fields (ids 15106 to 25333) are refused and location fields
    // go to the wrapped cell as a change request on the global document (the views see an
    // ordinary edit); the answer is the request's. Otherwise the cell's own rows take it.
    BOOL SetValue(WORD appField, CDV* pValue) override;

    // The layout cell (a location join) the fact cell stands for; not owned.
    void SetWrappedCell(CCubeCell* pCell);
    CCubeCell* GetWrappedCell() const { return m_pWrappedCell; }
    BOOL IsLocationJoinCell() const { return m_pWrappedCell != nullptr; }

    // A child is in a parent's set of a dimension exactly when it names that parent, so that
    // deleting either side leaves no address behind. Adding a child moves it from its old
    // parent; removing one forgets its parent.
    void AddDimenChild(Dimension dimension, CFactCell* pChild);
    void RemoveDimenChild(Dimension dimension, CFactCell* pChild);
    // Leaves the old parent's children of the dimension and joins the new parent's (null
    // allowed).
    void SetDimenParent(Dimension dimension, CFactCell* pParent);
    CFactCell* GetDimenParent(Dimension dimension) const;
    // The children of a dimension in the order they joined: null (and a null position) when
    // there are none or the walk has ended. The child just given may leave during the walk.
    CFactCell* GetDimenFirstChild(Dimension dimension, POSITION& pos) const;
    CFactCell* GetDimenNextChild(Dimension dimension, POSITION& pos) const;
    int GetNumDimenChildren(Dimension dimension) const;
    // How many times fact cells of this process joined or left a child set, took or lost a
    // wrapped cell, or ended; it only grows. What is kept of the links holds while it stands.
    static unsigned long LinkChangeCount();

    // Kept for the plan engine: the index of the cell's change item in the request of the
    // engine's pass numbered `pass` (a number no other pass had). Never copied or saved.
    // Also the cell's number in the engine's flat arrays (`numbering`: the arrays' own number).
    struct EngineMark {
        unsigned long long pass = 0;
        int index = -1;
        int number = -1;
        unsigned long long numbering = 0;
    };
    EngineMark& GetEngineMark() const { return m_engineMark; }

private:
    // The value a row holds for a calculated field that has no expression.
    BOOL HeldPlanValue(WORD field, CDV* pValue) const;
    // A cell's links in one dimension. A spread walks every child set of a plan, so the
    // children sit in one array; a child that leaves leaves a hole, which the next child to
    // join sweeps out once holes are as many as children, so that a walk may lose the child
    // it is at.
    struct DimenLinks {
        CFactCell* pParent = nullptr;  // not owned
        int at = -1;                   // the place among the parent's children; -1 when none
        int holes = 0;
        std::vector<CFactCell*> children;
    };
    // The links of a dimension; null for a value outside the three.
    DimenLinks* Links(Dimension dimension) const;
    bool HasDimenChild(Dimension dimension, const CFactCell* pChild) const;
    // The first child at or after a place; -1 when none.
    static int LiveFrom(const DimenLinks& links, int at);

    CCubeCell* m_pWrappedCell = nullptr;
    mutable DimenLinks m_links[3];
    mutable EngineMark m_engineMark;
};

// The fact cell of a plan row (entity 0x800), linked to its history row, location,
// merchandise and time.
class CFinPlanCell : public CFactCell {
    DECLARE_DYNCREATE(CFinPlanCell)
public:
    CFinPlanCell();

    PLANE_TYPE GetPlaneType() const override { return PLANE_FINANCIAL_PLAN; }
    DWORD GetPrimaryEntity() const override { return m_dwPrimaryEntity; }
    // A plain fact cell.
    CCubeCell* NewCell() const override { return new CFactCell; }
    virtual void SetPrimaryEntity(DWORD entity) { m_dwPrimaryEntity = entity; }

    // The field takes its value plus the other cell's (a missing value counts as 0).
    void AddValue(short field, CFinPlanCell& other);
    // Adds the six stored plan measures of the other cell.
    CFinPlanCell& operator+=(CFinPlanCell& other);

private:
    DWORD m_dwPrimaryEntity = ENTITY_PLAN;
};
