#include "PlanmodelModule.h"

#include "win32/FormatMessage.h"
#include "window/MessageBox.h"
#include "window/WinApp.h"

#include <algorithm>
#include <array>

namespace {

// FormatMessage's highest insert number: every insert a text may name has an argument.
constexpr std::size_t kMaxInserts = 99;

struct ModuleState {
    HINSTANCE messages = GetModuleHandle("planmodel.DLL");  // whose message table the boxes read
    CString caption;                                        // fixed by the first box of the process
};

ModuleState& State()
{
    static ModuleState state;
    return state;
}

UINT SeverityIcon(DWORD id)
{
    switch (id >> 30) {
    case 1: return MB_ICONINFORMATION;
    case 2: return MB_ICONWARNING;
    case 3: return MB_ICONERROR;
    default: return 0;
    }
}

CString FormatTableMessage(HINSTANCE module, DWORD id, const std::array<DWORD_PTR, kMaxInserts>& arguments)
{
    LPTSTR buffer = nullptr;
    DWORD flags = FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY;
    DWORD length = FormatMessageA(flags, module, id, 0, reinterpret_cast<LPTSTR>(&buffer), 0,
                                  reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(arguments.data())));
    CString text;
    if (length != 0 && buffer != nullptr)
        text = buffer;
    LocalFree(buffer);
    return text;
}

}  // namespace

int TableMessageBox(DWORD id, UINT buttons, std::span<const CTableMessageInsert> inserts)
{
    std::array<DWORD_PTR, kMaxInserts> arguments{};
    std::transform(inserts.begin(), inserts.begin() + std::min(inserts.size(), kMaxInserts), arguments.begin(),
                   [](const CTableMessageInsert& insert) { return insert.Value(); });

    ModuleState& state = State();
    CString text = FormatTableMessage(state.messages, id, arguments);
    if (state.caption.IsEmpty())
        state.caption = AfxGetAppName();
    return MessageBox(nullptr, text, state.caption, (buttons & MB_TYPEMASK) | SeverityIcon(id) | MB_TASKMODAL);
}
