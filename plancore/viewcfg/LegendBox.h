// CLegendBox: the highlight legend: the highlight's field and one row per colour with its
// swatch and the value or range it stands for. A small modeless window beside its owner view,
// drawn onto printed pages, measured for page layout and handed row by row to exporters.
// CLegend is one row. Closing the window sends the owner its legend command (33208), whose
// handler destroys and deletes the legend.
#pragma once

#include "GenericData.h"
#include "GridHtml.h"
#include "Highlight.h"
#include "HierarchyLevel.h"

#include "afxwin.h"

#include <map>
#include <set>
#include <vector>

class CHighlightSet;
class CLegendBox;
class CLorvantiDb;
class CMapField;
class CMapPtrToPtr;

class CLegend {
public:
    CLegend() = default;
    explicit CLegend(CLegendBox* pOwner) : m_pOwner(pOwner) {}

    // Puts a value into the value holder by its type; other types leave it unchanged.
    static void ValueToCDV(const CGenericData& value, CDV* pValue);
    // A value row (" = " and the value, or its lookup text).
    void LoadObject(const CGenericData& value, COLORREF colour, const CMapField* pField);
    // A range row between the low row's low value and the high row's high value (each may
    // be none); nothing for a field with lookup texts.
    void LoadObject(const CLegend* pLow, const CLegend* pHigh, COLORREF colour, const CMapField* pField);

    CLegendBox* m_pOwner = nullptr;
    int m_nId = 0;
    int m_nColor = -1;  // -1: no swatch
    CString m_strText;
    CGenericData m_low;
    CGenericData m_high;

    // Shared by all legends; every legend's constructor resets them.
    static int nIdCLegend;
    static CDV* m_pDV;
    static FHltMode m_nMode;
    static FMT_TYPE fmtType;
    static DV_TYPE nDataType;

private:
    CString ValueText(const CGenericData& value, const CMapField* pField, BOOL bLookup);
};

struct CLegendBoxInstance {
    CLegendBox* pLegend;
    HL_TYPE level;
};

class CLegendBox : public CDialog, public CGridLegend {
public:
    enum { IDD = 516, ID_LEGEND_COMMAND = 33208 };

    CLegendBox(CWnd* pOwner, CHighlightSet* pSet, HL_TYPE level, const CString& ownerName);
    ~CLegendBox() override;

    // The modeless window, without a parent; TRUE when made.
    BOOL Create();
    // Sizes the window to its rows, places it at the top right of the owner view, shows it.
    void DisplayWindow();
    // Lays the legend out with its top left at the point (the context's units), drawing it
    // when bDraw; 0, or -1 when the set has no highlight for the level.
    int LegendBoxOnPrinter(CDC* pDC, int x, int y, BOOL bDraw) override;
    // The legend's size in 0.01 inch (negative height: y grows upwards), and in the
    // context's own units.
    CSize LegendWindowSize(CDC* pDC) override;
    CSize LegendWindowSizeForAPdc(CDC* pDC);
    // The rows for exporters: the field's name first (colour -1), then the colour rows.
    // FetchData: 0 with the next row's colour and text, -1 after the last.
    int BeginFetchingData() override;
    int FetchData(int& colour, CString& text) override;
    // Builds the value and range rows (modes Actual and Percent) and writes them when a
    // context is given. The text is not read.
    void MultipleBreakPoints(CDC* pDC, const CString& text, BOOL bDraw);

    void SetStartPoint(int x, int y) { m_ptStart = CPoint(x, y); }
    CPoint GetStartPoint() const { return m_ptStart; }
    CPoint GetExtentPoint() const { return m_ptExtent; }
    // The outline between two corners as one closed polyline.
    void DrawRectange(CDC* pDC, CPoint first, CPoint second);

    WORD GetLookupFieldId() const;
    // Replaces the value by its lookup text; 1 when found.
    int GetLookupReturnValue(CDV*& pValue);
    // Forgets the lookup texts and repaints.
    void ForcedRedraw();
    // Repaints every legend of a field whose lookup texts changed.
    static void ModifiedLookupFieldsUpdateLegends(const std::set<WORD>& fieldIds);

    HL_TYPE GetLevel() const { return m_level; }
    const std::vector<CLegend>& GetRows() const { return m_rows; }

    static std::map<CLegendBox*, CLegendBoxInstance> LegendBoxInstancesMap;
    static CString m_strParentName;

protected:
    afx_msg void OnPaint();
    afx_msg void OnClose();
    void OnOK() override {}
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    // The common start of a pass: the level's highlight (null without one), the field
    // and the value holder.
    FHighlight* BeginPass();
    void EndPass();
    void LegendBoxOnScreen(CDC* pDC);
    void WriteLine(CDC* pDC, int x, int colour, const CString& text, BOOL bDraw);
    void ThresholdRow(CDC* pDC, const FHighlight& highlight, BOOL bDraw);
    CString ThresholdText(const FHighlight& highlight) const;
    BOOL FillLookupMap();
    void ReleaseLookupMap();
    void NotifyOwner();

    CWnd* m_pOwner;
    CHighlightSet* m_pSet;
    HL_TYPE m_level;
    CLorvantiDb* m_pDb = nullptr;
    CPoint m_ptStart;
    CPoint m_ptExtent;
    CMapField* m_pMapField = nullptr;
    CMapPtrToPtr* m_pLookupMap = nullptr;
    CSize m_size;
    int m_nMargin = 100;
    int m_nSwatchWidth = 300;
    std::vector<CLegend> m_rows;
    size_t m_nFetch = 0;
};
