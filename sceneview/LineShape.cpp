/*
 * Reads line shapes from text files, caches them by name for the process and draws them with GDI.
 * The holder looks a name up first; on a miss it checks the name, lets a new instance read the
 * file, and stores the instance only once its draw call has succeeded. An instance keeps its
 * segments together with the rectangle around them, which gives drawing its origin and scale and
 * so must be worked out again whenever segments move. Drawing also records the user, and
 * Unregister deletes entries by those records.
 */
#include "LineShape.h"

#include "SceneviewModule.h"

#include "MNumbers.h"
#include "MRoundOff.h"

#include "afxwin.h"

#include <set>
#include <string>

namespace {

// One piece of a line: the reader's 80-character buffer.
constexpr UINT kPieceSize = 80;
// Extents no larger than this count as none, so that nothing is divided by them.
constexpr double kTiny = 1e-12;

CLineShapeHolder* g_pLineShapes = nullptr;

bool HasEnding(const CString& name, const char* ending)
{
    const int length = static_cast<int>(std::char_traits<char>::length(ending));
    return name.GetLength() >= length && name.Right(length).CompareNoCase(ending) == 0;
}

// A file that yields no segment, or cannot be read to its end, is reported once per name in
// the process.
void ReportEmptyShape(const CString& name)
{
    static std::set<std::string> reported;
    if (!reported.insert(name.GetString()).second)
        return;
    CString text = "Error processing line shape file: ";
    text += name;
    SceneviewMessageBox(SCENEVIEW_MSG_ERROR, text.GetString());
}

// Entries and name are joined as they stand, without adding a separator. The loop runs while start
// is at most the length, so an empty list still tries the name alone once, and so does a list
// ending in ";" after its other entries.
bool OpenFirst(const CString& pathList, const CString& name, CStdioFile& file)
{
    int start = 0;
    while (start <= pathList.GetLength()) {
        int end = pathList.Find(';', start);
        if (end < 0)
            end = pathList.GetLength();
        if (file.Open(pathList.Mid(start, end - start) + name, CFile::modeRead | CFile::typeText))
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool IsNameInsidePath(const CString& name)
{
    const std::string text = name.GetString();
    if (text.empty() || text[0] == '/' || text[0] == '\\')
        return false;  // absolute, or a network prefix
    if (text.find(':') != std::string::npos)
        return false;  // a drive prefix, or a scheme that would make it a URL of its own
    // Both separators split the name, and only a part that is exactly ".." refuses it:
    // "sub/../x.shp" fails, "a..b.shp" passes.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

CLineShapeInstance::~CLineShapeInstance()
{
    Destroy();
}

void CLineShapeInstance::Destroy()
{
    DeleteAll();
    m_rect.Initialize();
}

// Starts afresh because stretching only widens the rectangle: after a move the old extents would
// otherwise remain in it.
void CLineShapeInstance::UpdateRect()
{
    m_rect.Initialize();
    for (const MSegment* segment : *this) {
        m_rect.Stretch(segment->Start().x, segment->Start().y);
        m_rect.Stretch(segment->End().x, segment->End().y);
    }
}

int CLineShapeInstance::Create(const CString& pathList, const CString& name, CRect, int, int normalise)
{
    CStdioFile file;
    if (!OpenFirst(pathList, name, file))
        return 0;
    char piece[kPieceSize];
    bool readWhole = true;
    try {
        while (file.ReadString(piece, kPieceSize))
            ProcessLine(piece);
    } catch (CException* e) {
        // An MFC exception caught by pointer belongs to the handler, which has to delete it.
        e->Delete();
        readWhole = false;
    }
    file.Close();
    // A file that breaks off while it is read is refused as a whole: a shape cut short would
    // be drawn as if it were the whole one.
    if (!readWhole)
        Destroy();
    // Covers both a file without segments and one just emptied after a broken read, so both are
    // reported and give 0.
    if (IsEmpty()) {
        ReportEmptyShape(name);
        return 0;
    }
    UpdateRect();
    if (normalise) {
        // Normalize moves the segments but leaves the rectangle where it was, hence the second
        // update.
        Normalize();
        UpdateRect();
    }
    return 1;
}

int CLineShapeInstance::ProcessLine(const char* line)
{
    // The test is on the first three characters alone, so a piece starting "remote" is skipped as
    // well.
    if (CString(line).Left(3).CompareNoCase("REM") == 0)
        return 1;
    double numbers[4];
    int position = 0;
    for (double& number : numbers) {
        if (!ReadFloat(line, position, number))
            return 1;
    }
    // The file's y points up and GDI's down, so y changes sign: "0 0 10 5" becomes (0, 0) to (10,
    // -5). Numbers after the fourth are ignored.
    Add(new MSegment(MVector3D(numbers[0], -numbers[1], 0.0), MVector3D(numbers[2], -numbers[3], 0.0)));
    m_rect.Stretch(numbers[0], -numbers[1]);
    m_rect.Stretch(numbers[2], -numbers[3]);
    return 1;
}

// Needs an up-to-date rectangle: with y from -5 to 0 the segments move by 5 and then span 0 to 5.
int CLineShapeInstance::Normalize()
{
    const double left = m_rect.MinX();
    const double top = m_rect.MinY();
    for (MSegment* segment : *this)
        segment->Offset(-left, -top, 0.0);
    return 1;
}

CRect CLineShapeInstance::GetProportionalRect(const MBoundingRect& shape, CRect rect)
{
    if (!(shape.Width() > 0.0 && shape.Height() > kTiny))
        return rect;
    // The smaller scale wins, so both sides fit: a 20 x 10 shape in 100 x 100 has scales 5 and 10,
    // takes 5 and gets 100 x 50. Cutting the fraction keeps the result from passing the
    // rectangle's edge.
    const double f = std::min(rect.Height() / shape.Height(), rect.Width() / shape.Width());
    rect.right = rect.left + static_cast<int>(shape.Width() * f);
    rect.bottom = rect.top + static_cast<int>(shape.Height() * f);
    return rect;
}

int CLineShapeInstance::DrawLineShape(void* user, CDC* pDC, const CString&, const CString&, CRect rect, int stretch)
{
    if (IsEmpty())
        return 0;
    // Recorded before the DC is looked at, so merely asking whether the shape is available also
    // makes the caller a user who has to unregister.
    AddUser(user);
    if (!stretch)
        rect = GetProportionalRect(m_rect, rect);
    // A flat shape, such as one horizontal line, has no height to divide by. Scale 1 does no harm
    // there, as its points all lie at the top edge.
    const double sx = m_rect.Width() > kTiny ? rect.Width() / m_rect.Width() : 1.0;
    const double sy = m_rect.Height() > kTiny ? rect.Height() / m_rect.Height() : 1.0;
    if (!pDC)
        return 1;
    const double left = m_rect.MinX();
    const double top = m_rect.MinY();
    auto window = [&](const MVector3D& point) {
        // Subtracting the shape's corner puts shapes that were not normalised at the rectangle's
        // corner too: with x from 2 to 12 in a rectangle 100 wide at 50, x = 7 lands at 50 + 5 *
        // 10 = 100.
        return CPoint(rect.left + MRoundOff((point.x - left) * sx), rect.top + MRoundOff((point.y - top) * sy));
    };
    for (const MSegment* segment : *this) {
        pDC->MoveTo(window(segment->Start()));
        pDC->LineTo(window(segment->End()));
    }
    return 1;
}

CLineShapeHolder* CLineShapeHolder::Instance()
{
    if (!g_pLineShapes)
        g_pLineShapes = new CLineShapeHolder;
    return g_pLineShapes;
}

CLineShapeHolder* CLineShapeHolder::Existing()
{
    return g_pLineShapes;
}

CLineShapeHolder::~CLineShapeHolder()
{
    Flush();
    // Clearing the pointer lets a later Instance make a new cache instead of handing out the
    // deleted one.
    if (g_pLineShapes == this)
        g_pLineShapes = nullptr;
}

int CLineShapeHolder::DrawLineShape(void* user, CDC* pDC, const CString& pathList, const CString& name, CRect rect,
                                    int stretch)
{
    if (!HasEnding(name, ".shp") || !user || name.IsEmpty() || name == " ")
        return 0;
    void* cached = nullptr;
    // The name alone is the key: once a shape is cached, a different path list doesn't lead to
    // another file.
    if (m_shapes.Lookup(name, cached))
        return static_cast<CLineShapeInstance*>(cached)->DrawLineShape(user, pDC, pathList, name, rect, stretch);
    if (!IsNameInsidePath(name))
        return 0;  // as for a missing file
    auto* shape = new CLineShapeInstance;
    // With a null DC the draw still gives 1, so an availability question loads and caches the
    // shape too.
    if (shape->Create(pathList, name, rect, 0, 0) && shape->DrawLineShape(user, pDC, pathList, name, rect, stretch)) {
        m_shapes.SetAt(name, shape);
        return 1;
    }
    delete shape;
    return 0;
}

void CLineShapeHolder::Unregister(void* user)
{
    UnregisterCacheUser<CLineShapeInstance>(m_shapes, user);
}

// The name must be the one the shape was drawn under, since that is its key.
void CLineShapeHolder::Unregister(void* user, const CString& name)
{
    UnregisterCacheUser<CLineShapeInstance>(m_shapes, user, name.GetString());
}

// Pointers obtained from Lookup are dead after this.
void CLineShapeHolder::Flush()
{
    FlushCache<CLineShapeInstance>(m_shapes);
}

// Records no user, so the pointer lasts only until the entry's last user unregisters or the cache
// is flushed.
const CLineShapeInstance* CLineShapeHolder::Lookup(const CString& name) const
{
    void* cached = nullptr;
    return m_shapes.Lookup(name, cached) ? static_cast<const CLineShapeInstance*>(cached) : nullptr;
}
