// The compiled tables of menus, accelerators, tool bars, dialogs (with their initial data),
// version blocks and message tables, read from a module or along the resource chain, for the
// window and dialog layers to turn into objects. The structures are in ResourceFormat.h.
#pragma once

#include "resources/Resource.h"
#include "resources/ResourceFormat.h"

#include <string>

namespace afxres {

// The resource `name` of `type` in `module` (null: the program), or null. The pointer stays
// valid while the module is loaded.
const Resource* FindEntry(HINSTANCE module, LPCTSTR name, LPCTSTR type);

// Reads table T (MenuTemplate, AcceleratorTable, ToolBarTemplate, DialogTemplate,
// DialogInitData, VersionInfo, MessageTable) named `name` from `module`; false when the
// module has none.
template <class T>
bool Load(HINSTANCE module, LPCTSTR name, T& out)
{
    const Resource* r = FindEntry(module, name, MAKEINTRESOURCE(T::kType));
    return r && Decode(r->data.data(), r->data.size(), out);
}

// The same along the resource chain; `found` (when given) receives the module it came from.
template <class T>
bool LoadFromChain(LPCTSTR name, T& out, HINSTANCE* found = nullptr)
{
    HINSTANCE module = AfxFindResourceHandle(name, MAKEINTRESOURCE(T::kType));
    if (found)
        *found = module;
    return Load(module, name, out);
}

// The bytes of a resource (bitmap, icon and cursor files, user-defined types) along the
// chain, or null.
const std::vector<std::uint8_t>* LoadDataFromChain(LPCTSTR name, LPCTSTR type);

// String `id` from the chain; false when no module holds it.
bool FindString(UINT id, std::string& text);

}  // namespace afxres
