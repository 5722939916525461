/*
 * Keeps the entries of a list box or combo box in a Qt item model and talks to the owner about
 * them by message. An entry carries its text, its item data under kItemDataRole and, for variable
 * heights, its height under kItemHeightRole. newEntry picks a place and builds the item but leaves
 * the insertion to the caller, just as tellDeleting leaves the removal. makeDelegate must run
 * before measureFixedHeight, which writes into the delegate.
 */
#include "controls/EntryList.h"

#include "controls/ControlSupport.h"
#include "controls/ItemDelegates.h"
#include "core/String.h"
#include "window/Wnd.h"

#include <QStandardItemModel>

#include <algorithm>
#include <cstring>
#include <string>

namespace afx::controls {

DWORD EntryList::ctlStyle() const { return StyleOf(hWnd); }
bool EntryList::ownerDraw() const { return ctlStyle() & (m_styles.ownerDrawFixed | m_styles.ownerDrawVariable); }
bool EntryList::variableHeight() const { return ctlStyle() & m_styles.ownerDrawVariable; }
bool EntryList::hasStrings() const { return !ownerDraw() || (ctlStyle() & m_styles.hasStrings); }
int EntryList::count() const { return items->rowCount(); }
QString EntryList::textAt(int i) const { return items->item(i) ? items->item(i)->text() : QString(); }

ULONG_PTR EntryList::dataAt(int i) const
{
    return items->item(i) ? static_cast<ULONG_PTR>(items->item(i)->data(kItemDataRole).toULongLong()) : 0;
}

ItemDelegate* EntryList::makeDelegate(QObject* widget)
{
    delegate = new ItemDelegate(hWnd, m_styles.ctlType, widget);
    // Both flags are copied once here, whereas the style checks above ask for the window's style
    // at each call.
    delegate->ownerDraw = ownerDraw();
    delegate->variableHeight = variableHeight();
    return delegate;
}

void EntryList::measureFixedHeight()
{
    if (ownerDraw() && !variableHeight())
        delegate->itemHeight = static_cast<int>(SendMeasureItem(hWnd, m_styles.ctlType, 0, 0, 16));
}

int EntryList::sortedPosition(const QString& text, ULONG_PTR data) const
{
    int n = count();
    for (int i = 0; i < n; ++i) {
        // The new entry has no index yet, so the owner is given -1 for it beside its data.
        int order = hasStrings() ? QString::compare(text, textAt(i), Qt::CaseInsensitive)
                                 : SendCompareItem(hWnd, m_styles.ctlType, static_cast<UINT>(-1), data,
                                                   static_cast<UINT>(i), dataAt(i));
        // Stops only at an entry that sorts after the new one, so equal entries stay in order of
        // arrival: "b" put into a, B, c gets index 2.
        if (order < 0)
            return i;
    }
    return n;
}

QStandardItem* EntryList::newEntry(int& index, LPARAM lParam, bool sorted) const
{
    QString text;
    ULONG_PTR data = 0;
    if (hasStrings())
        text = ToQt(reinterpret_cast<LPCTSTR>(lParam));
    else
        data = static_cast<ULONG_PTR>(lParam);
    if (sorted)
        index = sortedPosition(text, data);
    // The end itself is a valid place: with 3 entries, 3 stays 3, while -1 and 4 both become 3.
    // This has to be settled before the height is asked for, since that message carries the index.
    if (index < 0 || index > count())
        index = count();
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(QVariant::fromValue<qulonglong>(data), kItemDataRole);
    if (variableHeight())
        item->setData(static_cast<int>(SendMeasureItem(hWnd, m_styles.ctlType, static_cast<UINT>(index), data, 16)),
                      kItemHeightRole);
    return item;
}

void EntryList::tellDeleting(int index) const
{
    // Reads the data from the model, so the entry must still be there when this runs.
    ULONG_PTR data = dataAt(index);
    if (ownerDraw() || data)
        SendDeleteItem(hWnd, m_styles.ctlType, static_cast<UINT>(index), data);
}

int EntryList::findEntry(WPARAM start, LPARAM lParam, bool exact) const
{
    if (!hasStrings()) {
        for (int i = 0; i < count(); ++i)
            if (dataAt(i) == static_cast<ULONG_PTR>(lParam))
                return i;
        return -1;
    }
    // The cast through the signed LONG_PTR keeps a start of -1 as -1.
    return FindEntry(count(), [this](int i) { return textAt(i); }, static_cast<int>(static_cast<LONG_PTR>(start)),
                     ToQt(reinterpret_cast<LPCTSTR>(lParam)), exact);
}

LRESULT EntryList::copyText(int index, LPARAM buffer) const
{
    if (!hasStrings()) {
        *reinterpret_cast<ULONG_PTR*>(buffer) = dataAt(index);
        return sizeof(ULONG_PTR);
    }
    // The length returned leaves out the terminator, which is copied too, so the buffer needs room
    // for textLength plus one.
    std::string text = FromQt(textAt(index));
    std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT EntryList::textLength(int index) const
{
    return hasStrings() ? static_cast<LRESULT>(FromQt(textAt(index)).size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

int EntryList::heightAt(int index) const { return items->item(index)->data(kItemHeightRole).toInt(); }

void EntryText(const CWnd& control, UINT lengthMessage, UINT textMessage, int index, CString& text)
{
    auto length = static_cast<int>(control.SendMessage(lengthMessage, static_cast<WPARAM>(index)));
    // LB_ERR and CB_ERR are both -1, so one test serves both kinds of control.
    if (length == LB_ERR) {
        text.Empty();
        return;
    }
    // Without strings the "text" is the item data.
    std::string buffer(static_cast<size_t>(std::max<int>(length, sizeof(ULONG_PTR))) + 1, '\0');
    control.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.c_str();
}

}  // namespace afx::controls
