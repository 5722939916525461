/*
 * Reads DXF files into a flat list of straight lines and single-line texts, measures such
 * drawings, and writes them back as DXF. ReadDrawing checks the file, passes its groups through
 * CleanDxfGroups and lets dxflib call DrawingReader for each entity. The reader breaks curves into
 * chords, splits multi-line texts into paragraphs and replaces inserts by copies of their block.
 * Shapes go to the block being defined, if there is one, else to the drawing. Polylines and long
 * texts arrive in pieces and are held until complete, so Finish has to follow the last entity.
 */
#include "CadDrawing.h"

#include "DxfGroups.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <QFont>
#include <QString>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <map>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace cadfile {

// Shared by the measuring here and the plot's fonts; if the two used different faces, aligned
// texts and extents would no longer match the print.
const char* const TextFace = "DejaVu Sans";

long Drawing::AddText(const std::string& text, Point at, double height, double angle)
{
    // DeleteText leaves this counter alone, so a deleted text's id is not handed out again and an
    // old holder of it cannot hit a newer text.
    const long id = m_nextTextId++;
    texts.push_back({id, text, at, height, angle});
    return id;
}

bool Drawing::DeleteText(long id)
{
    auto it = std::find_if(texts.begin(), texts.end(), [id](const Text& t) { return t.id == id; });
    // An unknown or already deleted id changes nothing, so a second delete just gives false.
    if (it == texts.end())
        return false;
    // Erasing shifts the later texts down, so a text has to be remembered by its id, not by its
    // index or address.
    texts.erase(it);
    return true;
}

Extents Drawing::ComputeExtents() const
{
    Extents box;
    auto take = [&box](double x, double y) {
        // The first point sets both corners. Growing the box from the origin instead would pull
        // (0, 0) into the extents of a drawing that lies far from it. With no shapes at all, empty
        // stays true.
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
        // The text's box is turned about the left end of its baseline and all four corners are
        // taken. A text 10 wide and 2 high at (0, 0), turned by 90 degrees, gives (0, 0), (0, 10),
        // (-2, 0) and (-2, 10).
        const double c = std::cos(text.angle * M_PI / 180), s = std::sin(text.angle * M_PI / 180);
        const double w = text.Width(), h = text.height;
        take(text.at.x, text.at.y);
        take(text.at.x + w * c, text.at.y + w * s);
        take(text.at.x - h * s, text.at.y + h * c);
        take(text.at.x + w * c - h * s, text.at.y + w * s + h * c);
    }
    return box;
}

double Text::Width() const
{
    // A negative width means not measured yet; the result is kept even though the method is const.
    // Code that changes the text or its height afterwards has to make width negative again, or the
    // old value stays in use.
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
    // Qt's font classes need the application object, so without one the width is estimated at 0.6
    // of the height per byte: 4 letters of height 2 give 4.8. This has to come before the static
    // metrics below are first built.
    if (!QGuiApplication::instance())
        return 0.6 * height * static_cast<double>(text.size());
    static const QFontMetricsF metrics = [] {
        QFont font(QString::fromLatin1(TextFace));
        font.setPixelSize(kMeasureSize);
        return QFontMetricsF(font);
    }();
    // The advance is scaled down from the measuring size: 2500 pixels at size 1000 make 5 units
    // for a text of height 2.
    return metrics.horizontalAdvance(QString::fromStdString(text)) * height / kMeasureSize;
}

namespace {

// A store's floor plan is some megabytes; far more is no drawing, and is not read into memory.
constexpr std::uintmax_t kLargestFile = 512ull << 20;

// Curves become chords of at most five degrees each: finer than a plot shows.
constexpr double kChordStep = M_PI / 36;
// Inserts place copies of copies; past this many lines and texts a drawing is no floor plan
// but a file built to exhaust memory, and further copies are left out.
constexpr std::size_t kMostShapes = 4'000'000;

double Radians(double degrees) { return degrees * M_PI / 180; }

// The texts of a multi-line text: one per paragraph ("\P", or a line break), with its
// formatting codes read rather than printed: fonts, heights, colours, widths, tracking,
// obliquing, alignment and the braces that group them are left out, "\~" is a space,
// "\S a^b;" a stacked fraction "a/b", and "\\", "\{", "\}" the characters themselves.
std::vector<std::string> MTextParagraphs(const std::string& text)
{
    // Starting with one empty paragraph keeps back() valid and the result non-empty, which
    // addMText relies on when it subtracts 1 from the size.
    std::vector<std::string> paragraphs(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '}')
            continue;
        if (c == '\n') {
            paragraphs.emplace_back();
            continue;
        }
        // "^I" is the caret form of a tab and becomes a single space.
        if (c == '^' && i + 1 < text.size() && text[i + 1] == 'I') {
            paragraphs.back() += ' ';
            ++i;
            continue;
        }
        // A backslash at the very end has no code after it and is kept as a character.
        if (c != '\\' || i + 1 == text.size()) {
            paragraphs.back() += c;
            continue;
        }
        const char code = text[++i];
        switch (code) {
        case 'P':
            paragraphs.emplace_back();
            break;
        case '~':
            paragraphs.back() += ' ';
            break;
        case '\\':
        case '{':
        case '}':
            paragraphs.back() += code;
            break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': case 'N':
            break;   // under-, overlines, strike-through, column breaks: the text stays
        case 'S': {
            // A stacked fraction up to its ";": its parts side by side.
            const std::size_t stop = text.find(';', i + 1);
            // i stands on the "S", so the parts begin one further on: "\S1#2;" gives "1/2".
            // Without a ";" the rest of the text is taken as the fraction and the loop ends.
            std::string stacked = text.substr(i + 1, (stop == std::string::npos ? text.size() : stop) - i - 1);
            for (char& s : stacked)
                if (s == '^' || s == '#')
                    s = '/';
            paragraphs.back() += stacked;
            i = stop == std::string::npos ? text.size() : stop;
            break;
        }
        case 'U':
            // "\U+00B0": a character by its code.
            if (i + 5 < text.size() && text[i + 1] == '+') {
                const unsigned long value = std::strtoul(text.substr(i + 2, 4).c_str(), nullptr, 16);
                paragraphs.back() += QString(QChar(static_cast<char16_t>(value))).toStdString();
                // The four digits stand at i + 2 to i + 5, so this leaves i on the last one and
                // the loop's own step moves past it.
                i += 5;
            }
            break;
        default: {
            // \f, \F, \H, \C, \c, \T, \Q, \W, \A, \p and the rest carry a value up to ";".
            const std::size_t stop = text.find(';', i + 1);
            // Code and value are dropped together: "\H2.5;Door" leaves "Door". With no ";" the
            // rest of the text is dropped.
            i = stop == std::string::npos ? text.size() : stop;
            break;
        }
        }
    }
    return paragraphs;
}

// A single-line text's special characters: "%%d" degrees, "%%p" plus-minus, "%%c" diameter,
// "%%%" a per cent sign; "%%u" and "%%o" (under- and overline) are left out.
std::string TextCharacters(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A code takes three characters, so a "%%" at the very end is copied as it stands: "50%%"
        // stays "50%%".
        if (text.compare(i, 2, "%%") != 0 || i + 2 >= text.size()) {
            out += text[i];
            continue;
        }
        // tolower is undefined for negative values other than EOF, which bytes of UTF-8 text can
        // be as plain char, hence the cast to unsigned char first.
        const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 2])));
        if (code == 'd')
            out += "\xC2\xB0";
        else if (code == 'p')
            out += "\xC2\xB1";
        else if (code == 'c')
            out += "\xC3\x98";
        else if (code == '%')
            out += '%';
        else if (code != 'u' && code != 'o') {
            // For an unknown code only the first sign is copied; the next round goes on from the
            // second, so "%%x" comes out unchanged.
            out += text[i];
            continue;
        }
        i += 2;
    }
    return out;
}

// What a block holds, in its own frame, and the point of that frame an insert places.
struct Block {
    Point base;
    // Already flattened: curves are chords here and inner inserts are copies, so placing a block
    // needs no recursion.
    std::vector<Line> lines;
    std::vector<Text> texts;
};

// Collects what a drawing holds while dxflib reads the file.
class DrawingReader : public DL_CreationAdapter {
public:
    explicit DrawingReader(Drawing& drawing) : m_drawing(drawing) {}

    void addBlock(const DL_BlockData& block) override
    {
        // A polyline still open belongs to the container in use so far, so it is ended before
        // m_block changes; endBlock keeps the same order.
        EndPolyline();
        // m_block points into the map, which is sound because std::map does not move its elements
        // when others are added. A name defined again replaces the earlier block; copies already
        // placed stay as they are.
        m_block = &m_blocks[block.name];
        *m_block = Block{{block.bpx, block.bpy}, {}, {}};
    }
    void endBlock() override
    {
        EndPolyline();
        m_block = nullptr;
    }
    void addLine(const DL_LineData& line) override { AddLine({line.x1, line.y1}, {line.x2, line.y2}); }
    void addCircle(const DL_CircleData& circle) override
    {
        AddArc({circle.cx, circle.cy}, circle.radius, 0, 2 * M_PI);
    }
    void addArc(const DL_ArcData& arc) override
    {
        // Angles are in degrees and run anticlockwise. From 350 to 10 the difference is -340,
        // which becomes a sweep of 20; equal angles give a full circle.
        double sweep = std::fmod(arc.angle2 - arc.angle1, 360.0);
        if (sweep <= 0)
            sweep += 360;
        AddArc({arc.cx, arc.cy}, arc.radius, Radians(arc.angle1), Radians(sweep));
    }
    void addEllipse(const DL_EllipseData& ellipse) override
    {
        // Points of the ellipse by its parameter, from the start to the end anticlockwise.
        double sweep = std::fmod(ellipse.angle2 - ellipse.angle1, 2 * M_PI);
        // The parameters are in radians. A full ellipse from 0 to 2 pi leaves a remainder of about
        // 0, which has to count as a whole turn and not as nothing.
        if (sweep <= 1e-12)
            sweep += 2 * M_PI;
        const Point major{ellipse.mx, ellipse.my};
        // The major axis turned by 90 degrees anticlockwise and shortened by the ratio: (4, 0)
        // with ratio 0.5 gives (0, 2).
        const Point minor{-ellipse.my * ellipse.ratio, ellipse.mx * ellipse.ratio};
        const int steps = std::max(4, static_cast<int>(std::ceil(sweep / kChordStep)));
        auto at = [&](double t) {
            return Point{ellipse.cx + major.x * std::cos(t) + minor.x * std::sin(t),
                         ellipse.cy + major.y * std::cos(t) + minor.y * std::sin(t)};
        };
        Point from = at(ellipse.angle1);
        for (int i = 1; i <= steps; ++i) {
            // Each point is computed from the start angle, not from the previous point, so
            // rounding does not build up along the curve.
            const Point to = at(ellipse.angle1 + sweep * i / steps);
            AddLine(from, to);
            from = to;
        }
    }
    void addPolyline(const DL_PolylineData& polyline) override
    {
        EndPolyline();
        m_bInPolyline = true;
        // Bit 1 of the flags marks a closed polyline.
        m_bClosed = (polyline.flags & 1) != 0;
    }
    void addVertex(const DL_VertexData& vertex) override
    {
        if (m_bInPolyline)
            m_vertices.push_back({{vertex.x, vertex.y}, vertex.bulge});
    }
    void endEntity() override { EndPolyline(); }
    void endSequence() override { EndPolyline(); }
    void addText(const DL_TextData& text) override
    {
        // Codes are replaced before measuring, since the alignment below needs the width of what
        // is shown, not of "%%d".
        const std::string shown = TextCharacters(text.text);
        Point at{text.ipx, text.ipy};
        // Aligned to its second point: centred (1, 4), right (2) or by its middle (vertical 2).
        const bool aligned = text.hJustification != 0 || text.vJustification != 0;
        if (aligned) {
            const double width = TextWidth(shown, text.height);
            const double angle = text.angle;
            double dx = 0, dy = 0;
            if (text.hJustification == 1 || text.hJustification == 4)
                dx = -width / 2;
            else if (text.hJustification == 2)
                dx = -width;
            if (text.vJustification == 2 || text.hJustification == 4)
                dy = -text.height / 2;
            else if (text.vJustification == 3)
                dy = -text.height;
            // The shift is made in the text's own frame and then turned with it; angle is in
            // radians here. A right-aligned text 10 wide at (50, 20) with angle 0 starts at (40,
            // 20).
            at = {text.apx + dx * std::cos(angle) - dy * std::sin(angle),
                  text.apy + dx * std::sin(angle) + dy * std::cos(angle)};
        }
        // Radians become degrees, the unit in which Text keeps its angle.
        AddText(shown, at, text.height, text.angle * 180 / M_PI);
    }
    void addMTextChunk(const std::string& chunk) override { m_mtextChunks += chunk; }
    void addMText(const DL_MTextData& text) override
    {
        // The pieces are joined before they are parsed, because a formatting code may be split
        // between two of them.
        std::vector<std::string> paragraphs = MTextParagraphs(m_mtextChunks + text.text);
        for (std::string& paragraph : paragraphs)
            paragraph = TextCharacters(paragraph);
        // Otherwise the next multi-line text would begin with this one's pieces.
        m_mtextChunks.clear();
        // A direction vector takes precedence over the angle; the angle serves only when the
        // vector is zero.
        const double angle = (text.dirx != 0 || text.diry != 0) ? std::atan2(text.diry, text.dirx) : text.angle;
        const double spacing = text.height * 5.0 / 3.0 * (text.lineSpacingFactor > 0 ? text.lineSpacingFactor : 1.0);
        // From the top of the first line to the last baseline: three paragraphs of height 3 with
        // spacing 5 give 3 + 2 * 5 = 13.
        const double block = text.height + spacing * static_cast<double>(paragraphs.size() - 1);
        // The attachment point: 1-3 top, 4-6 middle, 7-9 bottom; left, centre, right.
        const int attachment = text.attachmentPoint >= 1 && text.attachmentPoint <= 9 ? text.attachmentPoint : 1;
        // Point 6, for example, gives row 1 and column 2: middle right.
        const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
        const double top = row == 0 ? 0 : row == 1 ? block / 2 : block;
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            // An empty paragraph adds no text, but i still counts it, so its blank line is kept.
            if (paragraphs[i].empty())
                continue;
            const double width = TextWidth(paragraphs[i], text.height);
            const double dx = column == 0 ? 0 : column == 1 ? -width / 2 : -width;
            // The baseline relative to the insertion point. With a block of 13, height 3, spacing
            // 5 and middle attachment, top is 6.5 and the baselines lie at 3.5, -1.5 and -6.5.
            const double dy = top - text.height - spacing * static_cast<double>(i);
            AddText(paragraphs[i],
                    {text.ipx + dx * std::cos(angle) - dy * std::sin(angle),
                     text.ipy + dx * std::sin(angle) + dy * std::cos(angle)},
                    text.height, angle * 180 / M_PI);
        }
    }
    void addInsert(const DL_InsertData& insert) override
    {
        EndPolyline();
        auto it = m_blocks.find(insert.name);
        // A block has to be defined before it is inserted; unknown names are skipped. A block
        // inserting itself is skipped too, since the loops below would append to the very vectors
        // they walk.
        if (it == m_blocks.end() || &it->second == m_block)
            return;
        const Block& block = it->second;
        const double sx = insert.sx == 0 ? 1 : insert.sx, sy = insert.sy == 0 ? 1 : insert.sy;
        const double c = std::cos(Radians(insert.angle)), s = std::sin(Radians(insert.angle));
        // A count of 0 or less still places one copy.
        const int columns = std::clamp(insert.cols, 1, 1000), rows = std::clamp(insert.rows, 1, 1000);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                // Rows and columns lie along the insert's own turned axes.
                const double ox = column * insert.colSp, oy = row * insert.rowSp;
                auto place = [&](Point p) {
                    // The base point is taken off before scaling, and the grid offset is added
                    // unscaled. With base (1, 0), scale 2 and an insert at (10, 10) turned by 90
                    // degrees, the point (3, 0) becomes x = 4, y = 0 and lands at (10, 14).
                    const double x = (p.x - block.base.x) * sx + ox, y = (p.y - block.base.y) * sy + oy;
                    return Point{insert.ipx + x * c - y * s, insert.ipy + x * s + y * c};
                };
                // A refused shape ends the whole insert, so a full drawing does not run through up
                // to a million further copies.
                for (const Line& line : block.lines)
                    if (!AddLine(place(line.from), place(line.to)))
                        return;
                for (const Text& text : block.texts)
                    if (!AddText(text.text, place(text.at), text.height * std::abs(sy), text.angle + insert.angle))
                        return;
            }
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
        // Ends a polyline that nothing after it in the file has closed.
        EndPolyline();
        // The drawing keeps the paper size it had unless both corners were given and span a real
        // area. Limits from -5 to 292 give a width of 297.
        if (m_paperMin.set && m_paperMax.set && m_paperMax.x > m_paperMin.x && m_paperMax.y > m_paperMin.y) {
            m_drawing.paperWidth = m_paperMax.x - m_paperMin.x;
            m_drawing.paperHeight = m_paperMax.y - m_paperMin.y;
        }
    }

private:
    struct Vertex {
        Point at;
        double bulge = 0;
    };

    bool Full() const { return m_shapes >= kMostShapes; }
    // Into the block being defined, else into the drawing; false once the drawing is full.
    bool AddLine(Point from, Point to)
    {
        if (Full())
            return false;
        // Shapes in block definitions count as well as those in the drawing, so blocks built from
        // copies of blocks stay within the limit too.
        ++m_shapes;
        (m_block ? m_block->lines : m_drawing.lines).push_back({from, to});
        return true;
    }
    bool AddText(const std::string& text, Point at, double height, double angle)
    {
        if (Full())
            return false;
        ++m_shapes;
        // The id 0 is a filler; a block's text gets a real id from Drawing::AddText when an insert
        // places it in the drawing.
        if (m_block)
            m_block->texts.push_back({0, text, at, height, angle});
        else
            m_drawing.AddText(text, at, height, angle);
        return true;
    }
    void AddArc(Point centre, double radius, double start, double sweep)
    {
        // Angles are in radians, and a negative sweep runs clockwise, so the count is taken from
        // its absolute value. A sweep of 12 degrees gives 3 chords of 4 degrees.
        const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / kChordStep)));
        Point from{centre.x + radius * std::cos(start), centre.y + radius * std::sin(start)};
        for (int i = 1; i <= steps; ++i) {
            const double a = start + sweep * i / steps;
            const Point to{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
            AddLine(from, to);
            from = to;
        }
    }
    // A segment of a polyline: straight, or with a bulge the arc whose included angle is four
    // times the bulge's arc tangent (positive anticlockwise).
    void AddSegment(const Vertex& from, Point to)
    {
        const double dx = to.x - from.at.x, dy = to.y - from.at.y;
        const double chord = std::hypot(dx, dy);
        // Both cases would divide by about zero below: the tangent vanishes with the bulge, and
        // the direction needs a chord with some length.
        if (std::abs(from.bulge) < 1e-9 || chord < 1e-12) {
            AddLine(from.at, to);
            return;
        }
        const double included = 4 * std::atan(from.bulge);
        // The signed distance from the chord's middle to the centre, positive to the left of the
        // direction of travel. From (0, 0) to (2, 0) with bulge 1 the included angle is 180
        // degrees, the offset is about 0, the centre is (1, 0), and the arc passes through (1,
        // -1).
        const double offset = chord / 2 / std::tan(included / 2);
        const Point centre{(from.at.x + to.x) / 2 - dy / chord * offset, (from.at.y + to.y) / 2 + dx / chord * offset};
        const double radius = std::hypot(from.at.x - centre.x, from.at.y - centre.y);
        AddArc(centre, radius, std::atan2(from.at.y - centre.y, from.at.x - centre.x), included);
    }
    void EndPolyline()
    {
        // This makes repeated calls harmless, so each callback that might follow a polyline can
        // end it without checking.
        if (!m_bInPolyline)
            return;
        // A bulge belongs to the vertex where its segment starts, so the whole starting vertex is
        // passed but only the position of the next.
        for (std::size_t i = 1; i < m_vertices.size(); ++i)
            AddSegment(m_vertices[i - 1], m_vertices[i].at);
        if (m_bClosed && m_vertices.size() > 2)
            AddSegment(m_vertices.back(), m_vertices.front().at);
        m_vertices.clear();
        m_bInPolyline = false;
    }

    struct Corner {
        double x = 0;
        double y = 0;
        bool set = false;
    };
    // Not owned: the drawing has to outlive the reader.
    Drawing& m_drawing;
    std::map<std::string, Block> m_blocks;
    // Null outside a block definition, which sends shapes to the drawing.
    Block* m_block = nullptr;
    std::size_t m_shapes = 0;
    std::string m_mtextChunks;
    bool m_bInPolyline = false;
    bool m_bClosed = false;
    std::vector<Vertex> m_vertices;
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
    // A file that could not be opened has its fail bit set without end of file, and is refused
    // here.
    if (!file && !file.eof()) {
        if (error)
            *error = "the file cannot be read";
        return false;
    }
    std::string groups;
    if (!CleanDxfGroups(bytes, groups, error))
        return false;
    bytes = {};
    // Everything is read into a local drawing, so a failure halfway leaves the caller's drawing
    // untouched.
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
        // This comes before the move below, because the last polyline and the paper size reach the
        // drawing only here.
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
    // writeHeader leaves the header section open, so the paper limits can be added before
    // sectionEnd closes it.
    dxf.writeHeader(dw);
    // The limits start at (0, 0), so the difference that Finish takes gives the same paper size
    // back.
    dw.dxfString(9, "$PLIMMIN");
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfString(9, "$PLIMMAX");
    dw.dxfReal(10, drawing.paperWidth);
    dw.dxfReal(20, drawing.paperHeight);
    dw.sectionEnd();
    dw.sectionEntities();
    // Colour 256 and width -1 mean that the layer decides.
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
