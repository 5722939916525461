// The library's frame: its entry point and initialiser, which join its resources (linked
// into the program under the module name "planmodel", or the language set that replaces
// them) to the framework's chain, and the message boxes of its message table.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

#include <concepts>
#include <array>
#include <span>

class CDynLinkLibrary;

// The library's entry point, called with DLL_PROCESS_ATTACH before the library is first used
// (by __InitPlanmodelDll or the first message box, the library being linked into the program)
// and with DLL_PROCESS_DETACH when it goes. Attaching initialises the library's extension
// module and loads its language set "planmodel" + the user language's three-letter
// abbreviation + ".DLL" when there is one; the language set then supplies the resources and
// the message table, and the ids it lacks come from the library. FALSE only when the
// extension module cannot be initialised.
BOOL PlanmodelDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Links the library's classes and resources into the application's chain; the application
// calls it once at start-up. The link object lives as long as the library stays attached.
CDynLinkLibrary* __InitPlanmodelDll();

// One insert of a table message: a text for "%n!s!", an integer for "%n!d!" (as the
// message's text asks; the caller gives the kind it names). A text insert borrows the
// caller's characters for the duration of the box.
class CTableMessageInsert {
public:
    CTableMessageInsert(LPCTSTR text) : m_value(reinterpret_cast<DWORD_PTR>(text)) {}
    CTableMessageInsert(const CString& text) : m_value(reinterpret_cast<DWORD_PTR>(text.GetString())) {}
    template <std::integral I>
    CTableMessageInsert(I number) : m_value(static_cast<DWORD_PTR>(number))
    {
    }

    DWORD_PTR Value() const { return m_value; }

private:
    DWORD_PTR m_value;
};

// Shows message `id` of the library's message table with its inserts, in a task-modal box
// without owner, with the icon of the id's severity (its two top bits) and the
// application's name as caption; `buttons` is MB_OK or MB_YESNOCANCEL. Inserts the text
// names but the caller does not give read as an empty text or 0. An id the table does not
// hold shows an empty text. Returns the button pressed.
int TableMessageBox(DWORD id, UINT buttons, std::span<const CTableMessageInsert> inserts);

// The box with an OK button.
template <typename... Inserts>
int ShowTableMessage(DWORD id, const Inserts&... inserts)
{
    const std::array<CTableMessageInsert, sizeof...(Inserts)> list{CTableMessageInsert(inserts)...};
    return TableMessageBox(id, 0x0 /* MB_OK */, list);
}

// The box with Yes, No and Cancel; returns IDYES, IDNO or IDCANCEL.
template <typename... Inserts>
int AskTableMessage(DWORD id, const Inserts&... inserts)
{
    const std::array<CTableMessageInsert, sizeof...(Inserts)> list{CTableMessageInsert(inserts)...};
    return TableMessageBox(id, 0x3 /* MB_YESNOCANCEL */, list);
}
