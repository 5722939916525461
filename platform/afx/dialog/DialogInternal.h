// Links between the parts of the dialog layer; not for use outside it.
#pragma once

#include "win32/ControlMessages.h"
#include "window/MessageBox.h"

#include <QFont>

#include <mutex>
#include <string>

struct tagLOGFONTA;
namespace afxres {
struct DialogTemplate;
}

// What a window made from a template keeps: its font and dialog base units, the default
// button and the control that had the focus when it was last deactivated.
struct AfxDialogInfo {
    HFONT font = nullptr;      // made for the dialog, deleted with it
    int baseX = 6;             // average character width of the font
    int baseY = 13;            // character height of the font
    UINT defId = IDOK;
    bool hasDefId = false;
    HWND lastFocus = nullptr;
};

// The record of a window made from a template, or null.
AfxDialogInfo* AfxGetDialogInfo(HWND hDlg);
AfxDialogInfo& AfxMakeDialogInfo(HWND hDlg);
void AfxForgetDialogInfo(HWND hDlg);

// The Qt font of a logical font (heights in pixels, negative for the character height).
QFont AfxQtFontOfLogFont(const tagLOGFONTA& logFont);
QFont AfxQtFontOfHandle(HFONT hFont);
// Dialog base units of a font: average width of the letters and the line height.
void AfxFontBaseUnits(const QFont& font, int& baseX, int& baseY);

// Registers the dialog class and the basic control classes once.
void AfxRegisterDialogClasses();

class CDialog;
class CWnd;
// The stack of dialogs in a modal loop (AfxGetModalDialog).
void AfxPushModalDialog(CDialog* pDialog);
void AfxPopModalDialog(CDialog* pDialog);

// The font a template asks for (its FONT statement, else the system's dialog font), the
// template's dialog base units in that font and its size in pixels.
tagLOGFONTA AfxDialogTemplateFont(const afxres::DialogTemplate& t);
void AfxDialogTemplateBaseUnits(const afxres::DialogTemplate& t, int& baseX, int& baseY);
SIZE AfxDialogTemplateSize(const afxres::DialogTemplate& t);

// The window that owns a new modal window: the top-level window of the one given, else the
// application's main window.
HWND AfxModalOwner(CWnd* pParent);

// While a modal window runs its owner is disabled. Restore (or the end of the scope) hides the
// modal window, enables the owner again and gives it back the activation.
class AfxModalOwnerScope {
public:
    explicit AfxModalOwnerScope(CWnd* pParent);
    ~AfxModalOwnerScope() { Restore(nullptr); }
    AfxModalOwnerScope(const AfxModalOwnerScope&) = delete;
    AfxModalOwnerScope& operator=(const AfxModalOwnerScope&) = delete;

    HWND Owner() const { return m_hOwner; }
    void Restore(HWND hModal);

private:
    HWND m_hOwner;
    bool m_enableOwner = false;
    bool m_restored = false;
};

// Gives a window that is about to run modally the window system's modality, so that the
// window manager keeps it above the window it blocks and passes activation to it.
void AfxMakeWindowModal(HWND hModal);

// A test hook, set and read from any thread.
template <class Hook>
class AfxHookSlot {
public:
    Hook Exchange(Hook hook)
    {
        std::lock_guard lock(m_mutex);
        std::swap(m_hook, hook);
        return hook;
    }
    Hook Get()
    {
        std::lock_guard lock(m_mutex);
        return m_hook;
    }

private:
    std::mutex m_mutex;
    Hook m_hook;
};

// While it lives, input that arrives through the window system passes the windows'
// PreTranslateMessage even when no application object installed its own filter.
class AfxModalInputScope {
public:
    AfxModalInputScope();
    ~AfxModalInputScope();
    AfxModalInputScope(const AfxModalInputScope&) = delete;
    AfxModalInputScope& operator=(const AfxModalInputScope&) = delete;

private:
    bool m_installed;
};

// The text with the blanks and tabs around it removed, as the dialogs read typed values.
inline std::string AfxTrimBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}
