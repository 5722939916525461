// CPlanContainer: the cube document of one plan worksheet. It approves every change request
// (the plan engine has completed and checked a request before it is applied) and shows each
// applied request in its views.
#pragma once

#include "CubeDoc.h"

class CCubeCell;
class CWorkingPlanDef;

// How a plan grid was opened: linked to the layout view that asked for it, or on its own.
enum MLP_GRIDVIEW_TYPE : int {
    MLP_GRIDVIEW_LINKED = 0,
    MLP_GRIDVIEW_STANDALONE = 1,
};

class CPlanContainer : public CCubeDoc {
    DECLARE_DYNCREATE(CPlanContainer)
public:
    ~CPlanContainer() override;

    void Serialize(CArchive&) override {}
    void DeleteContents() override;

    // A plan has neither a directory nor a category tree.
    const CDataTree* GetDirectoryTree() const override { return nullptr; }
    const CDataTree* GetCategoryTree() const override { return nullptr; }
    // One level of each hierarchy loads automatically: top and bottom are its top level.
    HL_TYPE GetAutoLoadTop(HIERARCHY_TYPE type) const override;
    HL_TYPE GetAutoLoadBottom(HIERARCHY_TYPE type) const override;
    HL_TYPE GetHighestLevel(HIERARCHY_TYPE type) const override;
    // 7 for locations, the hierarchy's bottom for products and time, 0 otherwise.
    HL_TYPE GetLowestLevel(HIERARCHY_TYPE type) const override;

    // Stored by the plan template right after it made the container.
    void SetGridViewType(MLP_GRIDVIEW_TYPE type) { m_nGridViewType = type; }
    MLP_GRIDVIEW_TYPE GetGridViewType() const { return m_nGridViewType; }
    // The working plan the worksheet shows (borrowed; null: none yet).
    void SetWorkingPlanDef(CWorkingPlanDef* pPlan) { m_pWorkingPlanDef = pPlan; }
    CWorkingPlanDef* GetWorkngPlanDef() const { return m_pWorkingPlanDef; }

    // A layout cell that goes: its fact cell leaves the container that joins it. False when
    // no container joins the cell (no container holds fact cells of layout cells yet).
    static bool DeleteCFactJoin(CCubeCell* pCell, int mode);
    // A layout cell that changed: its fact cell takes the values (false when no container
    // joins it); then the global document's views are updated with hint 1.
    static bool ChangeCFactJoin(CCubeCell* pCell);

protected:
    // Takes the application's connection.
    CPlanContainer();

    int ApproveRequest(CRequest& request) override;
    // Marks the container modified and updates the views with hint 0 and the request.
    void NotifyChanges(CRequest& request) override;

    afx_msg void OnFileSave() {}
    afx_msg void OnFileSaveAs() {}
    DECLARE_MESSAGE_MAP()

private:
    MLP_GRIDVIEW_TYPE m_nGridViewType = MLP_GRIDVIEW_STANDALONE;
    CWorkingPlanDef* m_pWorkingPlanDef = nullptr;
};
