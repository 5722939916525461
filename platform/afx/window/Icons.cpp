// Icons: the system's standard ones (from the Qt style) and icon resources of the program and
// its libraries (.ico files in the resource tables), each loaded once at the system's icon
// size and shared by everyone who loads it, as the system's shared icons are.

#include "win32/Input.h"

#include "gdi/DeviceContext.h"
#include "resources/ResourceTables.h"
#include "window/WindowInternal.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QStyle>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

// An icon; its handle is the record's address.
struct IconRecord {
    QImage image;   // ARGB, at the system's icon size
};

struct IconTable {
    std::mutex lock;
    // One record per module and resource (standard icons under a null module).
    std::map<std::pair<HINSTANCE, std::string>, std::unique_ptr<IconRecord>> loaded;
    std::map<const void*, IconRecord*> byHandle;
};

IconTable& icons()
{
    static IconTable* table = new IconTable;
    return *table;
}

int iconSize()
{
    int size = ::GetSystemMetrics(SM_CXICON);
    return size > 0 ? size : 32;
}

QImage atIconSize(QImage image)
{
    const int size = iconSize();
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.width() != size || image.height() != size)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The image of an .ico file closest to the icon size (the larger one when two are as close).
QImage decodeIcon(const std::vector<std::uint8_t>& file)
{
    QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ICO");
    const int wanted = iconSize();
    QImage best;
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage image = reader.read();
        if (image.isNull())
            continue;
        const int distance = std::abs(image.width() - wanted);
        const int bestDistance = best.isNull() ? 1 << 30 : std::abs(best.width() - wanted);
        if (distance < bestDistance || (distance == bestDistance && image.width() > best.width()))
            best = image;
    }
    return best.isNull() ? best : atIconSize(best);
}

QImage standardIcon(ULONG_PTR id)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    QStyle::StandardPixmap kind;
    switch (id) {
    case 32512:
    case 32517: kind = QStyle::SP_DesktopIcon; break;
    case 32513: kind = QStyle::SP_MessageBoxCritical; break;
    case 32514: kind = QStyle::SP_MessageBoxQuestion; break;
    case 32515: kind = QStyle::SP_MessageBoxWarning; break;
    case 32516: kind = QStyle::SP_MessageBoxInformation; break;
    case 32518: kind = QStyle::SP_VistaShield; break;
    default: return {};
    }
    const int size = iconSize();
    QImage image = QApplication::style()->standardIcon(kind).pixmap(size, size).toImage();
    return image.isNull() ? image : atIconSize(image);
}

IconRecord* find(HICON hIcon)
{
    IconTable& t = icons();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.byHandle.find(hIcon);
    return it == t.byHandle.end() ? nullptr : it->second;
}

}  // namespace

HICON WINAPI LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName)
{
    if (!lpIconName || (!hInstance && !IS_INTRESOURCE(lpIconName)))
        return nullptr;
    IconTable& t = icons();
    std::lock_guard<std::mutex> g(t.lock);
    auto key = std::make_pair(hInstance, AfxResourceKey(lpIconName));
    if (auto it = t.loaded.find(key); it != t.loaded.end())
        return reinterpret_cast<HICON>(it->second.get());
    QImage image;
    if (!hInstance) {
        image = standardIcon(reinterpret_cast<ULONG_PTR>(lpIconName));
    } else if (const afxres::Resource* resource = afxres::FindEntry(hInstance, lpIconName, RT_GROUP_ICON)) {
        image = decodeIcon(resource->data);
    }
    if (image.isNull())
        return nullptr;
    auto record = std::make_unique<IconRecord>();
    record->image = std::move(image);
    IconRecord* raw = record.get();
    t.loaded.emplace(key, std::move(record));
    t.byHandle[raw] = raw;
    return reinterpret_cast<HICON>(raw);
}

BOOL WINAPI DestroyIcon(HICON hIcon)
{
    return find(hIcon) != nullptr;
}

BOOL WINAPI DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    HDC hdc = afx::gdi::Validate(hDC);
    IconRecord* icon = find(hIcon);
    if (!hdc || !icon)
        return FALSE;
    hdc->note("DrawIcon", {x, y});
    // An icon keeps its pixel size whatever the mapping mode; its mask lets the background show.
    const QPoint at = hdc->toDevice(x, y);
    const QImage& image = icon->image;
    hdc->render([&](QPainter& p) { p.drawImage(at, image); }, false);
    return TRUE;
}

QImage AfxIconImage(HICON hIcon)
{
    IconRecord* icon = find(hIcon);
    return icon ? icon->image : QImage();
}
