// Item painting shared by list and combo boxes: entries drawn by the owner (WM_DRAWITEM,
// with heights from WM_MEASUREITEM) and texts laid out at tab stops. Internal to the controls.
#pragma once

#include "win32/ControlMessages.h"

#include <QStyledItemDelegate>

#include <vector>

namespace afx::controls {

// Roles of the entries' model: the text is Qt::DisplayRole.
constexpr int kItemDataRole = Qt::UserRole;        // the entry's item data (qulonglong)
constexpr int kItemHeightRole = Qt::UserRole + 1;  // a variable-height entry's height

class ItemDelegate : public QStyledItemDelegate {
public:
    ItemDelegate(HWND hWnd, UINT ctlType, QObject* parent);

    bool ownerDraw = false;       // entries drawn by the parent
    bool variableHeight = false;  // each entry has its own height (kItemHeightRole)
    int itemHeight = 0;           // height of every entry when fixed (0: the font's)
    int horizontalExtent = 0;     // width the entries scroll through
    std::vector<int> tabStops;    // pixels from the entry's left; empty: no tab expansion
    bool useTabStops = false;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    HWND m_hWnd;
    UINT m_ctlType;
};

}  // namespace afx::controls
