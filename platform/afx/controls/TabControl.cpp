// The "SysTabControl32" window class: a QTabBar along the top of a framed display area. The
// user's change of tab asks the parent first (TCN_SELCHANGING), then tells it (TCN_SELCHANGE).
#include "controls/ControlWindows.h"
#include "controls/ImageList.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

#include <algorithm>
#include <cstring>

namespace {

// Shows the tabs and turns the user's clicks and keys into tab notifications. A user change passes
// mayChangeTo, and QTabBar's currentChanged signal then sends TCN_SELCHANGE; changes made by
// messages raise m_quiet around the call so that the signal stays silent. TabControl below holds
// this bar, the frame and the image list, and TabControlProc maps the TCM messages onto both. Each
// tab's lParam and image index travel in its tab data.
class TabBar : public QTabBar {
public:
    TabBar(HWND hWnd, QWidget* parent) : QTabBar(parent), m_hWnd(hWnd)
    {
        setDrawBase(false);
        setExpanding(false);
        setUsesScrollButtons(true);
        connect(this, &QTabBar::currentChanged, this, [this](int) {
            if (!m_quiet)
                AfxNotifyParent(m_hWnd, TCN_SELCHANGE);
        });
    }
    HWND m_hWnd;
    // A count rather than a flag, so quiet sections may nest; user changes are reported only at
    // zero.
    int m_quiet = 0;
    bool m_pressed = false;

    // The parent may keep the current tab: TRUE from TCN_SELCHANGING refuses the change.
    bool mayChangeTo(int index) { return index >= 0 && index != currentIndex() && !AfxNotifyParent(m_hWnd, TCN_SELCHANGING); }
    void setQuietly(int index)
    {
        ++m_quiet;
        setCurrentIndex(index);
        --m_quiet;
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        m_pressed = true;
        int index = tabAt(e->position().toPoint());
        if (e->button() != Qt::LeftButton || index == currentIndex() || index < 0) {
            QTabBar::mousePressEvent(e);
            return;
        }
        // QTabBar switches the tab in its own press handler, so withholding the event is what
        // refuses the change.
        if (mayChangeTo(index))
            QTabBar::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QTabBar::mouseReleaseEvent(e);
        if (std::exchange(m_pressed, false) && e->button() == Qt::LeftButton)
            AfxNotifyParent(m_hWnd, NM_CLICK);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        int step = (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down) ? 1
                   : (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up) ? -1 : 0;
        if (!step) {
            QTabBar::keyPressEvent(e);
            return;
        }
        // At either end the clamp gives the current tab again: with three tabs, Right on index 2
        // gives 2, and mayChangeTo stops without asking the parent.
        int index = std::clamp(currentIndex() + step, 0, count() - 1);
        if (mayChangeTo(index))
            setCurrentIndex(index);
    }
    // QTabBar would change the tab on a wheel turn without asking the parent.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

// The bar is a Qt child and goes with this widget; the image list is only referenced and is not
// destroyed here.
class TabControl : public QWidget {
public:
    TabControl(HWND hWnd, QWidget* parent) : QWidget(parent), m_bar(new TabBar(hWnd, this)) {}
    TabBar* m_bar;
    HIMAGELIST m_images = nullptr;

    // With no tabs the height comes from the font, so the display area still leaves room for a
    // row.
    int barHeight() const { return m_bar->count() > 0 ? m_bar->sizeHint().height() : m_bar->fontMetrics().height() + 8; }
    // The display area of a window rectangle, or (grow) the window rectangle of a display area.
    void adjust(RECT& r, bool grow) const
    {
        // With a bar height of 24 the rectangle 0, 0, 200, 100 shrinks to 2, 26, 198, 98, and
        // growing that gives the first one back.
        int top = barHeight() + 2;
        const int side = 2;
        if (grow) {
            r.left -= side;
            r.right += side;
            r.bottom += side;
            r.top -= top;
        } else {
            r.left += side;
            r.right -= side;
            r.bottom -= side;
            r.top += top;
        }
    }
    void refreshIcon(int index)
    {
        QImage image = AfxImageListImage(m_images, m_bar->tabData(index).toList().value(1).toInt());
        m_bar->setTabIcon(index, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    }

protected:
    void resizeEvent(QResizeEvent*) override { m_bar->setGeometry(0, 0, width(), barHeight()); }
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        frame.rect = QRect(0, barHeight(), width(), height() - barHeight());
        frame.tabBarSize = m_bar->size();
        p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    }
};

// The item's data: [lParam, image index].
QVariant tabData(LPARAM lParam, int image) { return QVariantList{QVariant::fromValue<qlonglong>(lParam), image}; }

// Starts from the stored data so that fields outside item.mask survive: setting only the text
// keeps the lParam. A new tab has no data and starts with lParam 0 and image -1. The data is
// stored before refreshIcon, which reads the image index from it.
void applyItem(TabControl* tabs, int index, const TCITEM& item)
{
    QVariantList data = tabs->m_bar->tabData(index).toList();
    LPARAM lParam = static_cast<LPARAM>(data.value(0).toLongLong());
    int image = data.value(1, -1).toInt();
    if (item.mask & TCIF_TEXT)
        tabs->m_bar->setTabText(index, QString::fromUtf8(item.pszText ? item.pszText : ""));
    if (item.mask & TCIF_PARAM)
        lParam = item.lParam;
    if (item.mask & TCIF_IMAGE)
        image = item.iImage;
    tabs->m_bar->setTabData(index, tabData(lParam, image));
    tabs->refreshIcon(index);
}

LRESULT CALLBACK TabControlProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* tabs = AfxControlWidget<TabControl>(hWnd);
    if (!tabs)
        return DefWindowProc(hWnd, message, wParam, lParam);
    TabBar* bar = tabs->m_bar;
    const int index = static_cast<int>(wParam);
    auto* item = reinterpret_cast<TCITEM*>(lParam);
    switch (message) {
    case TCM_GETITEMCOUNT: return bar->count();
    case TCM_INSERTITEM: {
        if (!item || index < 0)
            return -1;
        // An index past the end appends: 5 with two tabs becomes 2.
        int at = std::min(index, bar->count());
        // The first tab put into an empty bar becomes current, which would otherwise send
        // TCN_SELCHANGE.
        ++bar->m_quiet;
        at = bar->insertTab(at, QString());
        --bar->m_quiet;
        applyItem(tabs, at, *item);
        // The first tab can change the bar height, so the bar is laid out again.
        tabs->m_bar->setGeometry(0, 0, tabs->width(), tabs->barHeight());
        tabs->update();
        return at;
    }
    case TCM_SETITEM:
        if (!item || index < 0 || index >= bar->count())
            return FALSE;
        applyItem(tabs, index, *item);
        return TRUE;
    case TCM_GETITEM: {
        if (!item || index < 0 || index >= bar->count())
            return FALSE;
        QVariantList data = bar->tabData(index).toList();
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            QByteArray text = bar->tabText(index).toUtf8();
            // One byte is kept for the terminator: cchTextMax 4 turns Options into Opt. The test
            // above keeps a size of 0 from wrapping to a huge count.
            size_t n = std::min<size_t>(text.size(), static_cast<size_t>(item->cchTextMax - 1));
            std::memcpy(item->pszText, text.constData(), n);
            item->pszText[n] = 0;
        }
        if (item->mask & TCIF_PARAM)
            item->lParam = static_cast<LPARAM>(data.value(0).toLongLong());
        if (item->mask & TCIF_IMAGE)
            item->iImage = data.value(1, -1).toInt();
        return TRUE;
    }
    case TCM_DELETEITEM:
        if (index < 0 || index >= bar->count())
            return FALSE;
        // Removing the current tab makes Qt select another, and that is not the user's doing.
        ++bar->m_quiet;
        bar->removeTab(index);
        --bar->m_quiet;
        return TRUE;
    case TCM_DELETEALLITEMS:
        ++bar->m_quiet;
        while (bar->count() > 0)
            bar->removeTab(0);
        --bar->m_quiet;
        return TRUE;
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: return bar->currentIndex();
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
        int old = bar->currentIndex();
        if (index < 0 || index >= bar->count())
            return -1;
        // A selection by message sends neither notification; an index out of range has already
        // left with the selection unchanged.
        bar->setQuietly(index);
        return message == TCM_SETCURSEL ? old : 0;
    }
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || index < 0 || index >= bar->count())
            return FALSE;
        // tabRect is in the bar's coordinates and is moved to the control's. RECT excludes its
        // right and bottom edges while QRect::right() is the last pixel, so the width is added to
        // the left: 0 and 60 give 60, not 59.
        QRect r = bar->tabRect(index).translated(bar->pos());
        *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* ht = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!ht)
            return -1;
        int at = bar->tabAt(QPoint(ht->pt.x, ht->pt.y) - bar->pos());
        ht->flags = at >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
        return at;
    }
    case TCM_ADJUSTRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            tabs->adjust(*rect, wParam != 0);
        return 0;
    case TCM_GETROWCOUNT: return 1;
    case TCM_SETIMAGELIST: {
        HIMAGELIST old = tabs->m_images;
        tabs->m_images = reinterpret_cast<HIMAGELIST>(lParam);
        int cx = 0, cy = 0;
        // The icon size changes only when the list can give one; each tab's icon is then looked up
        // again in the new list.
        if (ImageList_GetIconSize(tabs->m_images, &cx, &cy))
            bar->setIconSize(QSize(cx, cy));
        for (int i = 0; i < bar->count(); ++i)
            tabs->refreshIcon(i);
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(tabs->m_images);
    case WM_KEYDOWN: {
        NMHDR hdr{};
        AfxNotifyParent(hWnd, TCN_KEYDOWN, &hdr);
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterTabControlClass()
{
    if (AfxFindWindowClass(WC_TABCONTROL))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = TabControlProc;
    wc.lpszClassName = WC_TABCONTROL;
    AfxRegisterWidgetClass(wc, [](HWND hWnd, QWidget* parent) -> QWidget* { return new TabControl(hWnd, parent); });
}
