// What list boxes and combo boxes share: their entries, each a text or the owner's item data,
// placed in sorted order, found, copied out, measured and deleted with the owner told, and the
// owner-draw messages the parent hands back to the control object. Internal to the controls.
#pragma once

#include "win32/ControlMessages.h"

#include <QString>

class CString;
class CWnd;
class QObject;
class QStandardItem;
class QStandardItemModel;

namespace afx::controls {

class ItemDelegate;

// The styles both kinds of control have, each kind with bits of its own.
struct EntryStyles {
    UINT ctlType;             // ODT_LISTBOX or ODT_COMBOBOX, as the owner's messages name it
    DWORD ownerDrawFixed;
    DWORD ownerDrawVariable;
    DWORD hasStrings;
};

class EntryList {
public:
    EntryList(HWND hWnd, const EntryStyles& styles) : hWnd(hWnd), m_styles(styles) {}

    HWND hWnd;
    QStandardItemModel* items = nullptr;
    ItemDelegate* delegate = nullptr;
    bool quiet = false;   // the control itself changes the selection: no notification

    DWORD ctlStyle() const;
    bool ownerDraw() const;
    bool variableHeight() const;
    // Entries keep their texts unless the owner draws them without the has-strings style.
    bool hasStrings() const;
    int count() const;
    QString textAt(int i) const;
    ULONG_PTR dataAt(int i) const;

    // The delegate that paints the entries, owned by the widget.
    ItemDelegate* makeDelegate(QObject* widget);
    // On WM_CREATE: the owner gives the height of owner-drawn entries of a fixed height.
    void measureFixedHeight();
    // A new entry from the lParam of an add or insert message: the text, or the item data
    // without strings. `index` becomes where it goes: its sorted place when sorted, the end
    // when out of range. A variable-height entry has its height from the owner.
    QStandardItem* newEntry(int& index, LPARAM lParam, bool sorted) const;
    // Before an entry goes: the owner hears of it (owner-drawn ones, and any with item data).
    void tellDeleting(int index) const;
    // The first entry after `start` (wrapping round) that begins with (or, exact, equals) the
    // text, or without strings that holds the item data; -1 (LB_ERR, CB_ERR) when none.
    int findEntry(WPARAM start, LPARAM lParam, bool exact) const;
    // A valid entry's text copied into the caller's buffer, with its length; without strings
    // its item data, with the data's size.
    LRESULT copyText(int index, LPARAM buffer) const;
    LRESULT textLength(int index) const;
    // The height of a variable-height entry.
    int heightAt(int index) const;

private:
    int sortedPosition(const QString& text, ULONG_PTR data) const;

    EntryStyles m_styles;
};

// An entry's text through the control's length and text messages (the CString forms of
// GetText and GetLBText); empty for a bad index.
void EntryText(const CWnd& control, UINT lengthMessage, UINT textMessage, int index, CString& text);

// Passes the owner-draw messages the parent reflects to the control object's handlers; false
// for any other message.
template <class Control>
bool ReflectOwnerDraw(Control& control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM: control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return true;
    case WM_MEASUREITEM: control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return true;
    case WM_COMPAREITEM:
        if (pResult)
            *pResult = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return true;
    case WM_DELETEITEM: control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); return true;
    default: return false;
    }
}

}  // namespace afx::controls
