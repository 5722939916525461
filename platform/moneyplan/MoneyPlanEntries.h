// The plan views' entries for the application: the merchandise layout plan of a store (the
// program's commands 41002 and 41004, the layout automation results view's 41003), and the
// worksheet picker of the main window. The same entries are exported with C linkage as the
// program looks them up by name in "moneyplan.dll": "OnMessage", "OnMLPLayoutMessage" and
// "OnMLPMessage".
#pragma once

#include "afxwin.h"

class CCubeCell;
class CPlanContainer;
class CWorkingPlanDef;
enum MLP_GRIDVIEW_TYPE : int;

class CMoneyPlanEntries {
public:
    enum { kMerLayoutPlan = 41002, kMLPMessage = 41003, kMLPLayoutPlan = 41004 };

    // The merchandise layout worksheets whose location range holds the cell's store (every
    // one without a cell): one opens at once, several go to the picker, none is said so. Linked
    // to the layout view when one is given, else on their own.
    static void OpenStoreLayoutPlan(const CCubeCell* pCell, CView* pLayoutView, MLP_GRIDVIEW_TYPE mode);
    // The picker with every worksheet, each opened on its own.
    static void OpenAnyWorksheet();
    // Opens the worksheet: an open one of the same worksheet is activated instead; in the
    // linked mode the layout's active layer gives the working time range. The container, or
    // null after "The worksheet could not be opened.".
    static CPlanContainer* OpenWorksheet(const CWorkingPlanDef& plan, CView* pLayoutView, MLP_GRIDVIEW_TYPE mode);
};

extern "C" {
// 41002, 0, the cell (a store or below; null lists every worksheet): standalone.
void OnMessage(UINT command, int flag, const CCubeCell* pCell);
// 41004, 0, the cell, the layout view: linked to the layout.
void OnMLPLayoutMessage(UINT command, int flag, const CCubeCell* pCell, CView* pLayoutView);
// 41003, 0, the working plan, the layout view, 0: that worksheet linked to the layout.
void OnMLPMessage(UINT command, int flag, const CWorkingPlanDef* pPlan, CView* pLayoutView, int unused);
}
