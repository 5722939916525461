// CGXProperties: how a grid is shown and printed: grid lines, header marking, margins,
// black-and-white printing, the print header and footer and the grid's user properties.
#pragma once

#include "GXData.h"
#include "GXStyle.h"

#include <map>

class CGXProperties {
public:
    // The print header and footer are tables of these rows and columns; column 1 is printed
    // at the left, 2 centred, 3 at the right.
    enum { headerFooterRows = 10, headerFooterCols = 3 };

    CGXProperties();

    // Grid lines on screen.
    void SetDisplayHorzLines(BOOL b) { m_bDisplayHorzLines = b; }
    BOOL GetDisplayHorzLines() const { return m_bDisplayHorzLines; }
    void SetDisplayVertLines(BOOL b) { m_bDisplayVertLines = b; }
    BOOL GetDisplayVertLines() const { return m_bDisplayVertLines; }
    // Grid lines on paper.
    void SetPrintHorzLines(BOOL b) { m_bPrintHorzLines = b; }
    BOOL GetPrintHorzLines() const { return m_bPrintHorzLines; }
    void SetPrintVertLines(BOOL b) { m_bPrintVertLines = b; }
    BOOL GetPrintVertLines() const { return m_bPrintVertLines; }
    // Colour of the grid lines.
    void SetColor(COLORREF color) { m_gridLineColor = color; }
    COLORREF GetColor() const { return m_gridLineColor; }

    // The headers of the current cell's row and column drawn pressed.
    void SetMarkRowHeader(BOOL b) { m_bMarkRowHeader = b; }
    BOOL GetMarkRowHeader() const { return m_bMarkRowHeader; }
    void SetMarkColHeader(BOOL b) { m_bMarkColHeader = b; }
    BOOL GetMarkColHeader() const { return m_bMarkColHeader; }
    // Header cells drawn as three-dimensional buttons.
    void SetDisplay3dButtons(BOOL b) { m_bDisplay3dButtons = b; }
    BOOL GetDisplay3dButtons() const { return m_bDisplay3dButtons; }

    // Printing.
    void SetBlackWhite(BOOL b) { m_bBlackWhite = b; }
    BOOL GetBlackWhite() const { return m_bBlackWhite; }
    void SetPrintRowHeaders(BOOL b) { m_bPrintRowHeaders = b; }
    BOOL GetPrintRowHeaders() const { return m_bPrintRowHeaders; }
    void SetPrintColHeaders(BOOL b) { m_bPrintColHeaders = b; }
    BOOL GetPrintColHeaders() const { return m_bPrintColHeaders; }
    void SetPrintFrame(BOOL b) { m_bPrintFrame = b; }
    BOOL GetPrintFrame() const { return m_bPrintFrame; }
    // Page margins in printer points (1/72 inch).
    void SetMargins(int nTop, int nLeft, int nBottom, int nRight);
    void GetMargins(int& nTop, int& nLeft, int& nBottom, int& nRight) const;
    // Distance of the header text from the top and of the footer text from the bottom edge.
    void SetDistances(int nTop, int nBottom);
    void GetDistances(int& nTop, int& nBottom) const;

    // The print header and footer: cells (1..10, 1..3) whose values are printed, with the
    // codes the printing expands ("$P" page, "$N" pages, "$D" date ...).
    CGXData& GetDataHeader() { return m_header; }
    const CGXData& GetDataHeader() const { return m_header; }
    CGXData& GetDataFooter() { return m_footer; }
    const CGXData& GetDataFooter() const { return m_footer; }

    // User properties: styles kept under an id, such as the current-cell frame (51005).
    void AddUserProperty(WORD nID, const CGXStyle& style);
    void SetUserProperty(WORD nID, const CGXStyle& style);
    // The property's style; an empty style when it is not known.
    const CGXStyle& GetUserProperty(WORD nID) const;
    BOOL IsUserProperty(WORD nID) const { return m_userProperties.count(nID) != 0; }
    // Adds the kit's own user properties with their default values.
    void AddDefaultUserProperties();

private:
    BOOL m_bDisplayHorzLines = TRUE;
    BOOL m_bDisplayVertLines = TRUE;
    BOOL m_bPrintHorzLines = TRUE;
    BOOL m_bPrintVertLines = TRUE;
    COLORREF m_gridLineColor = RGB(192, 192, 192);
    BOOL m_bMarkRowHeader = TRUE;
    BOOL m_bMarkColHeader = TRUE;
    BOOL m_bDisplay3dButtons = TRUE;
    BOOL m_bBlackWhite = FALSE;
    BOOL m_bPrintRowHeaders = TRUE;
    BOOL m_bPrintColHeaders = TRUE;
    BOOL m_bPrintFrame = FALSE;
    int m_nTopMargin = 72;
    int m_nLeftMargin = 72;
    int m_nBottomMargin = 72;
    int m_nRightMargin = 72;
    int m_nHeaderDistance = 36;
    int m_nFooterDistance = 36;
    CGXData m_header;
    CGXData m_footer;
    std::map<WORD, CGXStyle> m_userProperties;
};
