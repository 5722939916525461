// CSubAssortView: the step in which the planner forms sub-assortments. The clustering grid is
// drawn as in the bubble view, each cell in the colour of the sub-assortment it is assigned
// to with its number of stores, beside the sub-assortment panel: the number of
// sub-assortments, their names and colours and the allocation field. A cell dragged onto a
// row's colour box joins that sub-assortment. The step is left only with every store's cell
// and every sub-assortment assigned; the set is saved with the plan.
#pragma once

#include "AssortmentDoc.h"
#include "cluster/BubbleView.h"

class CSubAssortmentSet;

class CSubAssortView : public CBubbleView, public CAssortStep {
    DECLARE_DYNCREATE(CSubAssortView)
public:
    enum { kGridLeft = 100 };

    CSubAssortView();
    ~CSubAssortView() override;

    void OnInitialUpdate() override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void DrawCellBackground(CDC* pDC) override;
    // Saves the sub-assortment set: 1, or 0 when a write failed (told, the set kept modified).
    int SaveStep() override;
    BOOL ValidateStep() override { return ValidateNext(); }
    BOOL HasStepChanges() override;
    // Whether the step may be left: every cell with stores assigned and every sub-assortment
    // with stores; else FALSE after a message.
    BOOL ValidateNext();
    // A cell's store count as drawn: "%-3i" cut to three characters.
    static CString CellCountText(int count);
    // The allocation field into the plan's record.
    void WriteAllocationFieldToPlan();

    CSubAssortmentSet* GetSubAssortments() const { return m_pSubAssortments; }
    int GetGridLeft() const { return m_nLeft; }
    int IsResizing() const { return m_bResizing; }
    int IsDragging() const { return m_bDragging; }

protected:
    CSubAssortmentSet* m_pSubAssortments = nullptr;  // the document's

    CPoint LogicalPoint(CPoint point);
    void MarkModified();

    afx_msg LRESULT OnSubAssortLButtonDown(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSelchangeAllocationField();
    afx_msg void OnChangeDescription();
    afx_msg void OnApplyCount();
    DECLARE_MESSAGE_MAP()
};
