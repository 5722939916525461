// CAssortmentAddCat: the modal "Set Category Data" dialog (template 148) in which a planner
// adding a product to a plan chooses its merchandise category: one list per merchandise level
// from level 11 to the bottom of the product hierarchy. The plan's own level offers the plan's
// categories, the levels above show the chosen category's ancestors and the levels below
// cascade from the choice above them. OK finds the product marketing row (level 10, entity 4)
// of that choice, or makes and stores one, and hands its id and values to the caller.
#pragma once

#include "HierarchyLevel.h"

#include "controls/ComboBox.h"
#include "controls/Static.h"
#include "dialog/Dialog.h"

#include <memory>

class CAssortmentDoc;
class CCellCursor;
class CData;
class CDataDef;
class CLorvantiDb;

class CAssortmentAddCat : public CDialog {
public:
    enum { IDD = 148, kLevels = 9 };
    static const UINT kListIds[kLevels];
    static const UINT kLabelIds[kLevels];

    CAssortmentAddCat(CAssortmentDoc* pDoc, long* plCategoryId, CData* pCategoryRow, int* pnCreated, CWnd* pParent);
    ~CAssortmentAddCat() override;

    // The list and label of level 11 + index.
    CComboBox& List(int index) { return m_cmbLevel[index]; }
    CStatic& Label(int index) { return m_lblLevel[index]; }
    int GetShownLevels() const { return m_nShownLevels; }
    // The plan's merchandise level, 11 to 19 (0 when the plan has none of them).
    int PlanLevel() const;

    CComboBox m_cmbLevel[kLevels];
    CStatic m_lblLevel[kLevels];
    int* m_pnCreated;
    std::unique_ptr<CCellCursor> m_pCascadeCursor;
    int m_nShownLevels = 0;
    long* m_plCategoryId;
    std::unique_ptr<CDataDef> m_pCategoryDef;
    CData* m_pCategoryRow;
    CLorvantiDb* m_pDb = nullptr;
    CAssortmentDoc* m_pDoc;
    HL_TYPE m_nBottomLevel = HL_NONE;

    void ShowLevels();
    void EnablePlanLevel();
    void FillPlanCategories(CComboBox* pList);
    void FillAncestors(CComboBox* pList);
    void FillAncestorLevel(WORD returnField, HL_TYPE level, long nodeId, CComboBox* pList);
    void LoadChildLevel(HL_TYPE child, CComboBox* pList, long parentId);
    // Fills the list from the cursor's rows: the id and the text (with " - " and the name for
    // merchandise levels) of each row that has both.
    void FillComboFromCursor(CCellCursor& cursor, WORD idField, WORD textField, HL_TYPE level, CComboBox* pList);
    int FindOrCreateCategory();
    // The field of a row of level `row` that holds the id of its level-`level` node (its own
    // id when the levels are the same).
    static WORD LevelIdField(int level, int row);
    // The selected entry's id of the list; -1 without a selection.
    long SelectedId(int index);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelChangeLevel(int index);
    afx_msg void OnSelChangeLevel11() { OnSelChangeLevel(0); }
    afx_msg void OnSelChangeLevel12() { OnSelChangeLevel(1); }
    afx_msg void OnSelChangeLevel13() { OnSelChangeLevel(2); }
    afx_msg void OnSelChangeLevel14() { OnSelChangeLevel(3); }
    afx_msg void OnSelChangeLevel15() { OnSelChangeLevel(4); }
    afx_msg void OnSelChangeLevel16() { OnSelChangeLevel(5); }
    afx_msg void OnSelChangeLevel17() { OnSelChangeLevel(6); }
    afx_msg void OnSelChangeLevel18() { OnSelChangeLevel(7); }
    afx_msg void OnSelChangeLevel19() { OnSelChangeLevel(8); }
    DECLARE_MESSAGE_MAP()
};
