// The plot of a drawing on a printer: its plot area (the extents or the paper limits) fitted
// to the printable area, turned by the rotation, centred or set in the lower-left corner.
#include "CadObjects.h"

#include "afxwin.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Drawing units to device pixels: y grows upwards in the drawing and downwards on paper.
class PlotMapping {
public:
    PlotMapping(const CCadDrawingState& state, int pageWidth, int pageHeight)
    {
        // The extents are computed afresh because state.extents may predate texts added or deleted
        // since the last refresh. A drawing without shapes has no extents, so the paper limits are
        // plotted whatever setting B says.
        const cadfile::Extents live = state.drawing.ComputeExtents();
        if (state.nSettingB == 0 && !live.empty) {
            m_min = live.min;
            m_max = live.max;
        } else {
            m_max = {state.drawing.paperWidth, state.drawing.paperHeight};
        }
        // The remainder keeps its sign in C++, so the second step brings negative turns into 0 to
        // 3: -1 becomes 3, and 5 becomes 1.
        m_quarterTurns = ((state.nSettingC % 4) + 4) % 4;
        // The floor keeps the divisions below finite when everything lies on one vertical or
        // horizontal line.
        const double width = std::max(m_max.x - m_min.x, 1e-9);
        const double height = std::max(m_max.y - m_min.y, 1e-9);
        const bool turned = m_quarterTurns % 2 == 1;
        const double shownWidth = turned ? height : width;
        const double shownHeight = turned ? width : height;
        // The smaller ratio fits both directions without distortion: an area of 100 by 50 on a
        // page of 1000 by 800 pixels gives min(10, 16) = 10 and uses 1000 by 500 pixels.
        m_scale = std::min(pageWidth / shownWidth, pageHeight / shownHeight);
        const double usedWidth = shownWidth * m_scale;
        const double usedHeight = shownHeight * m_scale;
        m_left = state.nSettingA == 1 ? (pageWidth - usedWidth) / 2 : 0;
        // Device y grows downwards, so the lower-left position puts all the spare height above the
        // plot: with 300 spare pixels the top is 300, or 150 when centred.
        m_top = state.nSettingA == 1 ? (pageHeight - usedHeight) / 2 : pageHeight - usedHeight;
        m_shownWidth = shownWidth;
        m_shownHeight = shownHeight;
    }

    CPoint Map(cadfile::Point p) const
    {
        // Into the plot area's own frame, turned anticlockwise about its lower-left corner.
        double x = p.x - m_min.x;
        double y = p.y - m_min.y;
        const double width = m_max.x - m_min.x;
        const double height = m_max.y - m_min.y;
        // Each turn takes (x, y) to (side - y, x), where side is the frame's height before that
        // turn, so height and width alternate. In an area 4 wide and 2 high, (4, 0) goes to (2,
        // 4), and a second turn takes that to (0, 2).
        for (int i = 0; i < m_quarterTurns; ++i) {
            const double turnedX = (i % 2 == 0 ? height : width) - y;
            y = x;
            x = turnedX;
        }
        return CPoint(static_cast<int>(std::lround(m_left + x * m_scale)),
                      static_cast<int>(std::lround(m_top + (m_shownHeight - y) * m_scale)));
    }
    double Scale() const { return m_scale; }
    int Escapement() const { return m_quarterTurns * 900; }

private:
    cadfile::Point m_min;
    cadfile::Point m_max;
    int m_quarterTurns = 0;
    double m_scale = 1;
    double m_left = 0;
    double m_top = 0;
    double m_shownWidth = 1;
    double m_shownHeight = 1;
};

void DrawLines(CDC& dc, const CCadDrawingState& state, const PlotMapping& mapping)
{
    // A hundredth of an inch: 6 pixels at 600 dpi. Below 100 dpi the division gives 0, hence the
    // minimum of 1.
    CPen pen(PS_SOLID, std::max(1, dc.GetDeviceCaps(LOGPIXELSX) / 100), RGB(0, 0, 0));
    CPen* pOldPen = dc.SelectObject(&pen);
    for (const cadfile::Line& line : state.drawing.lines) {
        dc.MoveTo(mapping.Map(line.from));
        dc.LineTo(mapping.Map(line.to));
    }
    // The old pen goes back before the local one is destroyed, since GDI does not delete an object
    // that is still selected.
    dc.SelectObject(pOldPen);
}

void DrawTexts(CDC& dc, const CCadDrawingState& state, const PlotMapping& mapping)
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    const UINT oldAlign = dc.SetTextAlign(TA_BASELINE | TA_LEFT);
    for (const cadfile::Text& text : state.drawing.texts) {
        if (text.text.empty())
            continue;
        const int pixels = std::max(1, static_cast<int>(std::lround(text.height * mapping.Scale())));
        CFont font;
        // The plot's quarter turns and the text's own angle, in tenths of a degree.
        const int escapement = mapping.Escapement() + static_cast<int>(std::lround(text.angle * 10));
        // A negative height asks for the character height, not the cell height. TextWidth measures
        // by the same face and pixel size, so the printed width agrees with the extents.
        if (!font.CreateFont(-pixels, 0, escapement, escapement, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, cadfile::TextFace))
            continue;
        CFont* pOldFont = dc.SelectObject(&font);
        const CPoint at = mapping.Map(text.at);
        dc.TextOut(at.x, at.y, CString(text.text.c_str()));
        dc.SelectObject(pOldFont);
    }
    dc.SetTextAlign(oldAlign);
}

}  // namespace

BOOL CCadPlot::PlotToDevice(const VARIANT& device)
{
    VARIANT name;
    VariantInit(&name);
    if (FAILED(VariantChangeType(&name, &device, 0, VT_BSTR)))
        AfxThrowOleDispatchException(0, "The plot device is named by a text");
    const CString deviceName = AfxBstrToText(name.bstrVal);
    VariantClear(&name);
    CDC dc;
    if (deviceName.IsEmpty() || !dc.CreateDC(nullptr, deviceName, nullptr, nullptr))
        return FALSE;
    // The document is named after the drawing, as a capture printer names its file.
    const CString title = QFileInfo(QString::fromUtf8(m_state->strPath.GetString())).completeBaseName().toUtf8().constData();
    DOCINFO info{};
    info.cbSize = sizeof info;
    // This only points into title's buffer, so title has to live until StartDoc has run.
    info.lpszDocName = title;
    if (dc.StartDoc(&info) <= 0)
        return FALSE;
    if (dc.StartPage() <= 0) {
        dc.AbortDoc();
        return FALSE;
    }
    const PlotMapping mapping(*m_state, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    DrawLines(dc, *m_state, mapping);
    DrawTexts(dc, *m_state, mapping);
    dc.EndPage();
    if (dc.EndDoc() <= 0)
        return FALSE;
    return TRUE;
}
