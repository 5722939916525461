/*
 * Finds resources in the modules' sets and hands out their bytes, either from one given module or
 * along a chain shared by the whole process. The chain is a current resource handle and a list of
 * links behind one mutex; a search copies the order under the lock, then walks the copy without
 * it. Names and types become ResIds first, so numbers, number texts and names go through one
 * comparison. The handles and data pointers given out lead straight into a module's set, so they
 * last only as long as that set does.
 */
#include "resources/Resource.h"

#include "core/String.h"
#include "resources/ResourceTables.h"
#include "win32/Errors.h"
#include "win32/Locale.h"
#include "win32/ModuleRecord.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

namespace {

// One join of an extension library; both members are the same module when it was joined without a
// language set.
struct Link {
    HINSTANCE module;
    HINSTANCE resources;
};

struct Chain {
    std::mutex mutex;
    HINSTANCE resourceHandle = nullptr;   // null: the program
    std::vector<Link> links;
};

// Allocated once and never destroyed, so a module that leaves during program exit still finds a
// live mutex and list.
Chain& TheChain()
{
    static Chain* chain = new Chain;
    return *chain;
}

// The modules searched, in order, without repeats.
std::vector<HINSTANCE> ChainOrder()
{
    Chain& c = TheChain();
    HINSTANCE program = afxres::ProgramModule();
    std::vector<HINSTANCE> order;
    auto add = [&](HINSTANCE m) {
        if (m && std::find(order.begin(), order.end(), m) == order.end())
            order.push_back(m);
    };
    std::lock_guard lock(c.mutex);
    // With the handle set to Lang and one link {Ext, ExtLang}, the order is Lang, program,
    // ExtLang, Ext. With no handle set the program comes first and its second add does nothing.
    add(c.resourceHandle ? c.resourceHandle : program);
    add(program);
    for (const Link& l : c.links) {
        add(l.resources);
        add(l.module);
    }
    return order;
}

// "#123" gives the number 123, while "#" and "#12a" fail the end checks and stay texts. A null
// name would pass as the number 0, so callers test for null first.
afxres::ResId ToId(LPCTSTR name)
{
    if (IS_INTRESOURCE(name))
        return afxres::ResId(static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(name)));
    if (name[0] == '#') {
        char* end = nullptr;
        unsigned long n = std::strtoul(name + 1, &end, 10);
        if (end && *end == '\0' && end != name + 1)
            return afxres::ResId(static_cast<std::uint32_t>(n));
    }
    return afxres::ResId(std::string(name));
}

// The shared pointer is dropped on return, so the result does not itself keep the set alive.
const afxres::Resource* FindIn(HINSTANCE module, const afxres::ResId& name, const afxres::ResId& type)
{
    std::shared_ptr<const afxres::ResourceSet> set = afxres::ModuleResources(module);
    return set ? set->Find(type, name) : nullptr;
}

int CopyString(const std::string& text, LPTSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
        return 0;
    // For the bytes 61 C3 A9 and a bufferMax of 3, n starts at 2; byte 2 continues a character, so
    // n drops to 1 and only the first letter is copied.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(bufferMax - 1));
    // Never cut a UTF-8 sequence in two.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace

namespace afxres {

void ForgetResourceModule(HINSTANCE module)
{
    Chain& c = TheChain();
    std::lock_guard lock(c.mutex);
    if (c.resourceHandle == module)
        c.resourceHandle = nullptr;
    c.links.erase(std::remove_if(c.links.begin(), c.links.end(), [&](const Link& l) { return l.module == module; }),
                  c.links.end());
    // Other libraries that used the module for their resources fall back to themselves, so no
    // later search reaches it through their links.
    for (Link& l : c.links) {
        if (l.resources == module)
            l.resources = l.module;
    }
}

const Resource* FindEntry(HINSTANCE module, LPCTSTR name, LPCTSTR type)
{
    if (!name || !type)
        return nullptr;
    return FindIn(module, ToId(name), ToId(type));
}

const std::vector<std::uint8_t>* LoadDataFromChain(LPCTSTR name, LPCTSTR type)
{
    // AfxFindResourceHandle answers with the current handle even when nothing matched, so
    // FindEntry has to look again to give the null that means absent.
    const Resource* r = FindEntry(AfxFindResourceHandle(name, type), name, type);
    return r ? &r->data : nullptr;
}

// Leaves text untouched when it returns false.
bool FindString(UINT id, std::string& text)
{
    ResId name(static_cast<std::uint32_t>(id));
    ResId type(static_cast<std::uint32_t>(kString));
    for (HINSTANCE module : ChainOrder()) {
        if (const Resource* r = FindIn(module, name, type)) {
            text.assign(r->data.begin(), r->data.end());
            return true;
        }
    }
    // The framework's own texts come last, so that a program's string table may replace them.
    HINSTANCE framework = GetModuleHandle(AFX_FRAMEWORK_MODULE);
    if (const Resource* r = framework ? FindIn(framework, name, type) : nullptr) {
        text.assign(r->data.begin(), r->data.end());
        return true;
    }
    return false;
}

}  // namespace afxres

HRSRC FindResource(HMODULE module, LPCTSTR name, LPCTSTR type)
{
    const afxres::Resource* r = afxres::FindEntry(module, name, type);
    if (!r) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The handle is the Resource's own address; LoadResource and SizeofResource cast it back and
    // ignore their module argument.
    return reinterpret_cast<HRSRC>(const_cast<afxres::Resource*>(r));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    if (!resource)
        return nullptr;
    // An empty resource has no bytes to point at and yields this one instead, so null means only a
    // null handle. SizeofResource still says 0.
    static std::uint8_t empty = 0;
    auto* r = reinterpret_cast<afxres::Resource*>(resource);
    return r->data.empty() ? &empty : r->data.data();
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    if (!resource)
        return 0;
    return static_cast<DWORD>(reinterpret_cast<afxres::Resource*>(resource)->data.size());
}

// LoadResource allocates nothing for the caller, so there is nothing to release.
BOOL FreeResource(HGLOBAL) { return FALSE; }

// Searches this one module, unlike AfxLoadString, which walks the chain.
int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int bufferMax)
{
    const afxres::Resource* r = afxres::FindEntry(module, MAKEINTRESOURCE(id), RT_STRING);
    if (!r) {
        if (buffer && bufferMax > 0)
            buffer[0] = '\0';
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    return CopyString(std::string(r->data.begin(), r->data.end()), buffer, bufferMax);
}

HINSTANCE AfxGetInstanceHandle() { return afxres::ProgramModule(); }

HINSTANCE AfxGetResourceHandle()
{
    Chain& c = TheChain();
    {
        std::lock_guard lock(c.mutex);
        if (c.resourceHandle)
            return c.resourceHandle;
    }
    return afxres::ProgramModule();
}

// Null makes the program the current resource module again.
void AfxSetResourceHandle(HINSTANCE resources)
{
    Chain& c = TheChain();
    std::lock_guard lock(c.mutex);
    c.resourceHandle = resources;
}

void AfxAddResourceModule(HINSTANCE module, HINSTANCE resources)
{
    Chain& c = TheChain();
    std::lock_guard lock(c.mutex);
    c.links.push_back({module, resources ? resources : module});
}

void AfxRemoveResourceModule(HINSTANCE module, HINSTANCE resources)
{
    Chain& c = TheChain();
    std::lock_guard lock(c.mutex);
    // The same substitution as when joining; without it a library joined with null resources would
    // never match.
    resources = resources ? resources : module;
    auto latest = std::find_if(c.links.rbegin(), c.links.rend(),
                               [&](const Link& l) { return l.module == module && l.resources == resources; });
    // The base() of a reverse iterator lies one element further on, hence the step: when latest is
    // the last of three links, next(latest).base() is index 2.
    if (latest != c.links.rend())
        c.links.erase(std::next(latest).base());
}

HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type)
{
    if (name && type) {
        afxres::ResId id = ToId(name);
        afxres::ResId kind = ToId(type);
        for (HINSTANCE module : ChainOrder()) {
            if (FindIn(module, id, kind))
                return module;
        }
        // The framework's own resources (its dialogs and bitmaps) come after the chain's.
        HINSTANCE framework = GetModuleHandle(AFX_FRAMEWORK_MODULE);
        if (framework && FindIn(framework, id, kind))
            return framework;
    }
    return AfxGetResourceHandle();
}

HINSTANCE AfxLoadLangResourceDLL(LPCTSTR fileName) { return LoadLibraryEx(fileName, nullptr, LOAD_LIBRARY_AS_DATAFILE); }

HINSTANCE AfxLoadUserLanguageSet(LPCTSTR baseName)
{
    char abbreviation[4] = {};
    // The count returned includes the terminating null, so 4 means three letters.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, abbreviation, sizeof abbreviation) != 4)
        return nullptr;
    CString name = baseName;
    name += abbreviation;
    name += ".DLL";
    return AfxLoadLangResourceDLL(name);
}

int AfxLoadString(UINT id, LPTSTR buffer, UINT bufferMax)
{
    std::string text;
    if (!afxres::FindString(id, text)) {
        if (buffer && bufferMax > 0)
            buffer[0] = '\0';
        return 0;
    }
    // The cap keeps a huge bufferMax from turning negative as an int, which CopyString would take
    // for no room.
    return CopyString(text, buffer, static_cast<int>(std::min<UINT>(bufferMax, 0x7FFFFFFF)));
}
