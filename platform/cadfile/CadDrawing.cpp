#include "CadDrawing.h"

#include "DxfGroups.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace cadfile {

const char* const TextFace = "DejaVu Sans";

long Drawing::AddText(const std::string& text, Point at, double height)
{
    const long id = m_nextTextId++;
    texts.push_back({id, text, at, height});
    return id;
}

bool Drawing::DeleteText(long id)
{
    auto it = std::find_if(texts.begin(), texts.end(), [id](const Text& t) { return t.id == id; });
    if (it == texts.end())
        return false;
    texts.erase(it);
    return true;
}

Extents Drawing::ComputeExtents() const
{
    Extents box;
    auto take = [&box](double x, double y) {
        if (box.empty) {
            box.min = box.max = {x, y};
            box.empty = false;
            return;
        }
        box.min.x = std::min(box.min.x, x);
        box.min.y = std::min(box.min.y, y);
        box.max.x = std::max(box.max.x, x);
        box.max.y = std::max(box.max.y, y);
    };
    for (const Line& line : lines) {
        take(line.from.x, line.from.y);
        take(line.to.x, line.to.y);
    }
    for (const Text& text : texts) {
        take(text.at.x, text.at.y);
        take(text.at.x + text.Width(), text.at.y + text.height);
    }
    return box;
}

double Text::Width() const
{
    if (width < 0)
        width = TextWidth(text, height);
    return width;
}

double TextWidth(const std::string& text, double height)
{
    if (text.empty() || height <= 0)
        return 0;
    // Measured at a large size, where the metrics' rounding is negligible, and scaled.
    constexpr int kMeasureSize = 1000;
    if (!QGuiApplication::instance())
        return 0.6 * height * static_cast<double>(text.size());
    static const QFontMetricsF metrics = [] {
        QFont font(QString::fromLatin1(TextFace));
        font.setPixelSize(kMeasureSize);
        return QFontMetricsF(font);
    }();
    return metrics.horizontalAdvance(QString::fromStdString(text)) * height / kMeasureSize;
}

namespace {

// A store's floor plan is some megabytes; far more is no drawing, and is not read into memory.
constexpr std::uintmax_t kLargestFile = 512ull << 20;

// Collects what a drawing holds while dxflib reads the file.
class DrawingReader : public DL_CreationAdapter {
public:
    explicit DrawingReader(Drawing& drawing) : m_drawing(drawing) {}

    void addLine(const DL_LineData& line) override
    {
        m_drawing.lines.push_back({{line.x1, line.y1}, {line.x2, line.y2}});
    }
    void addPolyline(const DL_PolylineData& polyline) override
    {
        EndPolyline();
        m_bInPolyline = true;
        m_bClosed = (polyline.flags & 1) != 0;
    }
    void addVertex(const DL_VertexData& vertex) override
    {
        if (m_bInPolyline)
            m_vertices.push_back({vertex.x, vertex.y});
    }
    void endEntity() override { EndPolyline(); }
    void endSequence() override { EndPolyline(); }
    void addText(const DL_TextData& text) override
    {
        m_drawing.AddText(text.text, {text.ipx, text.ipy}, text.height);
    }
    void addMText(const DL_MTextData& text) override
    {
        m_drawing.AddText(text.text, {text.ipx, text.ipy - text.height}, text.height);
    }
    void setVariableVector(const std::string& name, double x, double y, double, int) override
    {
        if (name == "$PLIMMIN")
            m_paperMin = {x, y, true};
        else if (name == "$PLIMMAX")
            m_paperMax = {x, y, true};
    }
    void Finish()
    {
        EndPolyline();
        if (m_paperMin.set && m_paperMax.set && m_paperMax.x > m_paperMin.x && m_paperMax.y > m_paperMin.y) {
            m_drawing.paperWidth = m_paperMax.x - m_paperMin.x;
            m_drawing.paperHeight = m_paperMax.y - m_paperMin.y;
        }
    }

private:
    void EndPolyline()
    {
        if (!m_bInPolyline)
            return;
        for (std::size_t i = 1; i < m_vertices.size(); ++i)
            m_drawing.lines.push_back({m_vertices[i - 1], m_vertices[i]});
        if (m_bClosed && m_vertices.size() > 2)
            m_drawing.lines.push_back({m_vertices.back(), m_vertices.front()});
        m_vertices.clear();
        m_bInPolyline = false;
    }

    struct Corner {
        double x = 0;
        double y = 0;
        bool set = false;
    };
    Drawing& m_drawing;
    bool m_bInPolyline = false;
    bool m_bClosed = false;
    std::vector<Point> m_vertices;
    Corner m_paperMin;
    Corner m_paperMax;
};

}  // namespace

bool ReadDrawing(const std::string& path, Drawing& drawing, std::string* error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error)
            *error = "no such file";
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kLargestFile) {
        if (error)
            *error = "the file is too large for a drawing";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file && !file.eof()) {
        if (error)
            *error = "the file cannot be read";
        return false;
    }
    std::string groups;
    if (!CleanDxfGroups(bytes, groups, error))
        return false;
    bytes = {};
    Drawing read;
    DrawingReader reader(read);
    DL_Dxf dxf;
    std::istringstream in(groups);
    // dxflib throws on what the groups' check lets through but it cannot take (a number that
    // is not one, its own comment without a version); such a file is refused as damaged.
    try {
        if (!dxf.in(in, &reader)) {
            if (error)
                *error = "the file cannot be read";
            return false;
        }
        reader.Finish();
    } catch (const std::exception&) {
        if (error)
            *error = "the file is damaged or is not a DXF drawing";
        return false;
    }
    drawing = std::move(read);
    return true;
}

bool WriteDrawing(const std::string& path, const Drawing& drawing)
{
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> out(dxf.out(path.c_str(), DL_Codes::AC1015));
    if (!out)
        return false;
    DL_WriterA& dw = *out;
    dxf.writeHeader(dw);
    dw.dxfString(9, "$PLIMMIN");
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfString(9, "$PLIMMAX");
    dw.dxfReal(10, drawing.paperWidth);
    dw.dxfReal(20, drawing.paperHeight);
    dw.sectionEnd();
    dw.sectionEntities();
    const DL_Attributes layer("0", 256, -1, "BYLAYER", 1.0);
    for (const Line& line : drawing.lines)
        dxf.writeLine(dw, DL_LineData(line.from.x, line.from.y, 0, line.to.x, line.to.y, 0), layer);
    for (const Text& text : drawing.texts)
        dxf.writeText(dw,
                      DL_TextData(text.at.x, text.at.y, 0, text.at.x, text.at.y, 0, text.height, 1.0, 0, 0, 0,
                                  text.text, "STANDARD", 0.0),
                      layer);
    dw.sectionEnd();
    dw.dxfEOF();
    dw.close();
    return true;
}

}  // namespace cadfile
