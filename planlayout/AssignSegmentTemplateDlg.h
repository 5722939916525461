// "Assign Segment Template": the chooser of a segment template for a section. It asks the
// segment template manager which templates fit the section (its shelves, its members' ratios
// and its width), draws each as a coloured preview with the members' names, scrolls through
// them and returns the one clicked.
#pragma once

#include "afxcmn.h"
#include "afxtempl.h"
#include "afxwin.h"

#include <map>
#include <vector>

class CCubeCell;
struct CRectangleElement;

// One drawn rectangle of a preview, in preview coordinates.
class CDialogRectangle {
public:
    enum { kLabelHorizontal = 0, kLabelVertical = 1, kLabelInside = 2 };
    CRect rect;
    CPoint labelAt;
    COLORREF color = 0;
    CString label;
    int orientation = kLabelHorizontal;
};

class CAssignSegmentTemplateDlg : public CDialog {
public:
    enum { IDD = 729 };
    // No templates: showing it only says that none fits.
    explicit CAssignSegmentTemplateDlg(CWnd* pParent = nullptr);
    // The section (shelves 100, width 17, template 105, orientation 102) and its members in
    // member order (name 73, ratio 104); the section's template is the one preselected, or the
    // manager's optimum when it has none. The parent is the main window.
    CAssignSegmentTemplateDlg(CCubeCell* pSection, const CArray<CCubeCell*, CCubeCell*>& members);
    // The members' names in member order, the shelves, the ratios in percent and the width;
    // nothing preselected.
    CAssignSegmentTemplateDlg(const CArray<CString, CString>& names, long lShelves, const CArray<long, long>& ratios,
                              double& dWidth, CWnd* pParent);

    // The template of the chosen preview, 0 when none was chosen.
    long GetSelectedSegmentTemplateID() const;
    // Whether the element is the heaviest part of its member's area among the elements.
    static bool NeedShowLabel(const std::vector<CRectangleElement*>& elements, const CRectangleElement* pElement);
    // The colour of a merchandise member (from 1), and of the chosen preview's frame.
    static COLORREF MemberColor(int nMember);
    static COLORREF FrameColor();

    CScrollBar m_scrollBar;
    CPoint m_ptOrigin{45, 45};
    std::vector<long> m_vecTemplateIds;
    std::vector<CString> m_arrMemberNames;
    std::vector<CRect> m_arrTemplateBoxes;
    int m_nSelectedIndex = -1;
    std::vector<CDialogRectangle> m_arrRectangles;
    std::map<int, long> m_mapIndexToId;
    std::map<long, int> m_mapIdToIndex;
    long m_lSelectedTemplateId = 0;
    int m_nScrollOffset = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void AddTemplate(int nIndex, long lTemplateId, CDC& dc);
    void RedrawPreviews();
};
