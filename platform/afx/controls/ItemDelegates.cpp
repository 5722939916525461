/*
 * Paints and measures the entries of a list in one of three ways: the owner draws them through
 * SendDrawItem, Qt draws them unchanged, or Qt draws the background and the text is laid out here
 * at tab stops. The public fields choose the way and are read anew at each call, so whoever
 * changes one must have the view repainted or laid out again.
 */
#include "controls/ItemDelegates.h"

#include "controls/ControlSupport.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

namespace afx::controls {

ItemDelegate::ItemDelegate(HWND hWnd, UINT ctlType, QObject* parent)
    : QStyledItemDelegate(parent), m_hWnd(hWnd), m_ctlType(ctlType)
{
}

void ItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (ownerDraw) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = m_ctlType;
        dis.itemID = static_cast<UINT>(index.row());
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ((option.state & QStyle::State_Selected) ? ODS_SELECTED : 0) |
                        ((option.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0) |
                        ((option.state & QStyle::State_Enabled) ? 0 : ODS_DISABLED);
        dis.itemData = static_cast<ULONG_PTR>(index.data(kItemDataRole).toULongLong());
        const QRect& r = option.rect;
        // QRect's right() and bottom() lie inside the rectangle, a RECT's just outside it: an
        // entry 100 wide at left 0 has right() 99 and becomes 0 to 100.
        dis.rcItem = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        painter->save();
        const QPaintDevice* device = painter->device();
        SendDrawItem(m_hWnd, *painter, device ? QSize(device->width(), device->height()) : r.size(), dis);
        painter->restore();
        return;
    }
    if (!useTabStops) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The entry's background as the view draws it, then the text with its tab stops.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QString text = opt.text;
    // The style must not see the text, or it would be drawn twice, once without its tab stops.
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    QList<qreal> stops;
    for (int stop : tabStops)
        stops << stop;
    // A single stop is a distance that repeats, so 24 gives 24, 48, 72; several are positions from
    // the left.
    if (stops.isEmpty())
        layout.setTabStopDistance(opt.fontMetrics.averageCharWidth() * 8);
    else if (stops.size() == 1)
        layout.setTabStopDistance(stops.front());
    else
        layout.setTabArray(stops);
    layout.setWrapMode(QTextOption::NoWrap);
    painter->save();
    painter->setPen(opt.palette.color((opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->drawText(QRectF(opt.rect.adjusted(2, 0, 0, 0)), text, layout);
    painter->restore();
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (variableHeight && index.data(kItemHeightRole).isValid())
        size.setHeight(index.data(kItemHeightRole).toInt());
    else if (itemHeight > 0)
        size.setHeight(itemHeight);
    // The owner's drawing has no width known here, so horizontalExtent alone decides it.
    if (ownerDraw)
        size.setWidth(0);
    size.setWidth(std::max(size.width(), horizontalExtent));
    return size;
}

}  // namespace afx::controls
