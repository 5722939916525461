/*
 * Stores the display and print settings of a grid as plain values: setters neither check them nor
 * redraw anything. The constructor sizes the header and footer tables and fills in the default
 * user properties, so a new object is usable at once.
 */
#include "GXProperties.h"

CGXProperties::CGXProperties()
{
    m_header.StoreRowCount(headerFooterRows);
    m_header.StoreColCount(headerFooterCols);
    m_footer.StoreRowCount(headerFooterRows);
    m_footer.StoreColCount(headerFooterCols);
    AddDefaultUserProperties();
}

void CGXProperties::SetMargins(int nTop, int nLeft, int nBottom, int nRight)
{
    m_nTopMargin = nTop;
    m_nLeftMargin = nLeft;
    m_nBottomMargin = nBottom;
    m_nRightMargin = nRight;
}

void CGXProperties::GetMargins(int& nTop, int& nLeft, int& nBottom, int& nRight) const
{
    nTop = m_nTopMargin;
    nLeft = m_nLeftMargin;
    nBottom = m_nBottomMargin;
    nRight = m_nRightMargin;
}

void CGXProperties::SetDistances(int nTop, int nBottom)
{
    m_nHeaderDistance = nTop;
    m_nFooterDistance = nBottom;
}

void CGXProperties::GetDistances(int& nTop, int& nBottom) const
{
    nTop = m_nHeaderDistance;
    nBottom = m_nFooterDistance;
}

// emplace leaves an existing entry alone, so adding the defaults again does not undo a style
// stored by SetUserProperty, which does overwrite.
void CGXProperties::AddUserProperty(WORD nID, const CGXStyle& style) { m_userProperties.emplace(nID, style); }

void CGXProperties::SetUserProperty(WORD nID, const CGXStyle& style) { m_userProperties[nID] = style; }

const CGXStyle& CGXProperties::GetUserProperty(WORD nID) const
{
    // One shared empty style gives unknown ids something lasting to refer to. For a known id the
    // reference points into the map and shows later changes to that property.
    static const CGXStyle empty;
    auto found = m_userProperties.find(nID);
    return found == m_userProperties.end() ? empty : found->second;
}

void CGXProperties::AddDefaultUserProperties()
{
    // The current cell's frame: a black line around the cell, two pixels wide.
    AddUserProperty(GX_IDS_UP_CURRENTCELL,
                    CGXStyle().SetInterior(CGXBrush(RGB(0, 0, 0))).SetBorders(gxBorderAll, CGXPen(GX_PS_SOLID, 2, RGB(0, 0, 0))));
}
