// What the control window procedures share: their widgets, texts, fonts, notifications and
// owner drawing. Internal to the controls.
#pragma once

#include "win32/ControlMessages.h"
#include "win32/Window.h"
#include "window/WindowRecord.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QPainter;

namespace afx::controls {

// The widget of a control window, as its kind, or null.
template <class W>
W* WidgetOf(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return nullptr;
    if (auto* w = dynamic_cast<W*>(rec->widget.data()))
        return w;
    return dynamic_cast<W*>(rec->client.data());
}

inline QString ToQt(LPCTSTR text) { return QString::fromUtf8(text ? text : ""); }
inline std::string FromQt(const QString& text) { return text.toStdString(); }

// A label's text without its mnemonic marks ("&&" stays one "&").
QString WithoutMnemonics(const QString& text);

DWORD StyleOf(HWND hWnd);
int ControlId(HWND hWnd);

// Sends the notification to the control's parent with WM_COMMAND.
void NotifyParent(HWND hCtl, UINT code);
// True while a window-system event of the control is being turned into a message (the
// widget does its own handling of what reaches DefWindowProc).
bool InBridgedEvent(HWND hWnd);

// Copies text into a caller's buffer as WM_GETTEXT does; the length copied.
LRESULT CopyText(const std::string& text, WPARAM bufferSize, LPARAM buffer);

// Messages every control handles alike: the font, the window text kept in the record.
// Returns true (with the result) when it handled the message.
bool HandleCommonMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Draws an owner-drawn item through the parent's WM_DRAWITEM, on a device context over the
// painter.
void SendDrawItem(HWND hCtl, QPainter& painter, QSize deviceSize, DRAWITEMSTRUCT& dis);
// Asks the parent for an item's height (WM_MEASUREITEM); the height, or fallback.
UINT SendMeasureItem(HWND hCtl, UINT ctlType, UINT itemId, ULONG_PTR itemData, UINT fallback);
// Orders two owner-drawn items through the parent's WM_COMPAREITEM (-1, 0 or 1).
int SendCompareItem(HWND hCtl, UINT ctlType, UINT id1, ULONG_PTR data1, UINT id2, ULONG_PTR data2);
void SendDeleteItem(HWND hCtl, UINT ctlType, UINT itemId, ULONG_PTR itemData);

// Asks the parent for the control's colours (WM_CTLCOLOR...) and applies them to the widget's
// palette: the text colour and the background brush the handler chose.
void ApplyParentColors(HWND hCtl, UINT ctlColorMessage, QWidget* widget, QPainter* painter);

// Registers a control class whose windows are shown by widgets made by `make`.
void RegisterControlClass(LPCTSTR name, WNDPROC proc, std::function<QWidget*(HWND, QWidget*)> make,
                          UINT classStyle = CS_DBLCLKS);

// Finds the first entry from `start` + 1 (wrapping round) whose text begins with (or, exact,
// equals) `text`, ignoring letter case; -1 when none.
int FindEntry(int count, const std::function<QString(int)>& textAt, int start, const QString& text, bool exact);

}  // namespace afx::controls
