// "Select Segment Template": the wizard page of a location-independent instance that follows
// the model planogram page. The planner gives each chosen merchandise member its share of the
// fixture ("Space Ratio", percent) and its position in it, and chooses, in the segment
// template chooser of the layout planning commands, one of the model planogram's templates
// that fit. The template goes to the sheet's one section, the positions become the members'
// sequence.
#pragma once

#include "ModelingRecords.h"

#include "afxdlgs.h"

#include <vector>

class CDatabase;
class CModelingWizardSheet;
class CTessGridWnd;

class CSelectSegTmplPage : public CPropertyPage {
    DECLARE_DYNCREATE(CSelectSegTmplPage)
public:
    enum { IDD = 498 };
    CSelectSegTmplPage();
    explicit CSelectSegTmplPage(CDatabase* pDatabase);
    ~CSelectSegTmplPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    // The grid's columns: name and level read-only, ratio and position three-digit entries.
    BOOL InitSegTemplGrid();
    // One row per combination of the sheet, when they changed; 0 when there is none.
    BOOL PopulateGrid();
    // 1 when the sheet's combinations are not the members in the grid.
    int IsDataChanged() const;
    // Each 1, or 0 after a database error (reported).
    BOOL GetMerch(long lLevel, long lMerchId, CString& name);
    BOOL GetNoOfShelves(long lPogId, long& lShelves);
    BOOL GetSectionWidth(long lPogId, double& dWidth);
    BOOL RetrieveSegTemplDetailsForSegment(long lSegMastId, long lSequence, long& lRatio);
    void RemoveSegmentTemplateData() { m_lstMerchItems.clear(); }

    void EnableNextButton(int bEnable);
    void EnableBackButton(int bEnable);

    CTessGridWnd* m_pGrid = nullptr;
    long m_lSegMastId = 0;     // kSegTmplNotChosen while one must be found, 0 when none is needed
    long m_lModelPogId = 0;
    std::vector<CMerchItem> m_lstMerchItems;
    BOOL m_bFirstFill = TRUE;

protected:
    afx_msg void OnFindTemplate();
    afx_msg LRESULT OnGridCellClicked(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CModelingWizardSheet* Sheet() const;
    void EnableFindButton(BOOL bEnable);

    CDatabase* m_pDatabase = nullptr;
};
