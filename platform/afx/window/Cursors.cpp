// Cursors: the system's standard ones (handles that are their IDC_ numbers) and cursor
// resources of the program and its libraries (.cur files in the resource tables), shown
// through Qt's cursors.

#include "win32/Input.h"

#include "resources/ResourceTables.h"
#include "window/WindowInternal.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

// A cursor loaded from a resource; its handle is the record's address.
struct CursorRecord {
    QImage image;
    QPoint hotSpot;
};

struct CursorTable {
    std::mutex lock;
    // One record per module and resource, so that loading twice gives the same handle.
    std::map<std::pair<HINSTANCE, std::string>, std::unique_ptr<CursorRecord>> loaded;
    std::map<const void*, CursorRecord*> byHandle;
};

CursorTable& cursors()
{
    static CursorTable* table = new CursorTable;
    return *table;
}

bool isStandard(ULONG_PTR id) { return id >= 32512 && id <= 32651; }

Qt::CursorShape standardShape(ULONG_PTR id)
{
    switch (id) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    case 32650: return Qt::BusyCursor;
    case 32651: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

std::uint16_t word(const std::vector<std::uint8_t>& d, std::size_t at)
{
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

// A .cur file: the icon directory with hot spots where icons keep planes and bit count.
std::unique_ptr<CursorRecord> decodeCursor(const std::vector<std::uint8_t>& file)
{
    if (file.size() < 22 || word(file, 0) != 0 || word(file, 2) != 2 || word(file, 4) == 0)
        return nullptr;
    auto record = std::make_unique<CursorRecord>();
    record->hotSpot = QPoint(word(file, 10), word(file, 12));
    QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    record->image = QImage::fromData(bytes, "CUR");
    if (record->image.isNull()) {
        // Read as an icon: the same images under an icon directory.
        bytes[2] = 1;
        for (std::size_t i = 0, n = word(file, 4); i < n && 6 + 16 * i + 16 <= file.size(); ++i) {
            std::size_t entry = 6 + 16 * i;
            bytes[static_cast<qsizetype>(entry + 4)] = 1;
            bytes[static_cast<qsizetype>(entry + 5)] = 0;
            bytes[static_cast<qsizetype>(entry + 6)] = 0;
            bytes[static_cast<qsizetype>(entry + 7)] = 0;
        }
        record->image = QImage::fromData(bytes, "ICO");
    }
    if (record->image.isNull())
        return nullptr;
    return record;
}

}  // namespace

std::string AfxResourceKey(LPCTSTR name)
{
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    std::string key = name;
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

HCURSOR WINAPI LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName)
{
    if (!lpCursorName)
        return nullptr;
    if (!hInstance) {
        ULONG_PTR id = reinterpret_cast<ULONG_PTR>(lpCursorName);
        return IS_INTRESOURCE(lpCursorName) && isStandard(id) ? reinterpret_cast<HCURSOR>(id) : nullptr;
    }
    CursorTable& t = cursors();
    std::lock_guard<std::mutex> g(t.lock);
    auto key = std::make_pair(hInstance, AfxResourceKey(lpCursorName));
    if (auto it = t.loaded.find(key); it != t.loaded.end())
        return reinterpret_cast<HCURSOR>(it->second.get());
    const afxres::Resource* resource = afxres::FindEntry(hInstance, lpCursorName, RT_GROUP_CURSOR);
    std::unique_ptr<CursorRecord> record = resource ? decodeCursor(resource->data) : nullptr;
    if (!record)
        return nullptr;
    CursorRecord* raw = record.get();
    t.loaded.emplace(key, std::move(record));
    t.byHandle[raw] = raw;
    return reinterpret_cast<HCURSOR>(raw);
}

BOOL WINAPI DestroyCursor(HCURSOR hCursor)
{
    // Resource cursors are shared by everyone who loaded them and live with the program.
    return hCursor != nullptr;
}

QCursor AfxQtCursor(HCURSOR hCursor)
{
    auto id = reinterpret_cast<ULONG_PTR>(hCursor);
    if (isStandard(id))
        return QCursor(standardShape(id));
    CursorTable& t = cursors();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.byHandle.find(hCursor);
    if (it == t.byHandle.end())
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(it->second->image), it->second->hotSpot.x(), it->second->hotSpot.y());
}
