/*
 * Turns registry scripts and interface descriptions into registry keys and values, and takes them
 * out again. Script text passes through a tokenizer and a recursive-descent parser into a tree of
 * plain structs, and the registry is touched once the whole text has parsed. A walk over that tree
 * then writes keys parent first, or deletes them. Type library data takes another path: attribute
 * blocks are found by text search, and keys under TypeLib and Interface are built from them. Both
 * paths share the helpers that write a value and delete a tree, and each helper closes its own
 * handles.
 */
#include "Registrar.h"

#include "win32/Errors.h"
#include "win32/Registry.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// A value as read from the script. A 'd' value stays text here and becomes a DWORD in SetValue.
struct ScriptValue {
    std::string name;  // "" for the key's default value
    char type = 's';   // 's' text, 'd' number
    std::string data;
};

// A key with the flags written before its name. Unregister looks at noRemove, while Register looks
// at forceRemove and deleteOnly; with deleteOnly the values and children are parsed but not
// written.
struct ScriptKey {
    std::string name;
    bool noRemove = false;
    bool forceRemove = false;
    bool deleteOnly = false;
    std::vector<ScriptValue> values;
    std::vector<ScriptKey> children;
};

struct ScriptRoot {
    HKEY root;
    std::vector<ScriptKey> keys;
};

// The length check comes first so that the loop can index b by a's size. The casts to unsigned
// char are needed because tolower is undefined for negative char values.
bool EqualNoCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The script's tokens: names (also {class ids} and quoted texts), '=', '{' and '}'.
class ScriptReader {
public:
    // Both arguments are kept by reference, so they must outlive the reader; a temporary would
    // leave it dangling.
    ScriptReader(const std::string& text, const std::map<std::string, std::string>& replacements)
        : m_text(text), m_replacements(replacements)
    {
    }

    bool Parse(std::vector<ScriptRoot>& roots)
    {
        std::string token;
        while (Next(token)) {
            HKEY root = RootOf(token);
            if (!root || !Expect("{"))
                return false;
            ScriptRoot parsed{root, {}};
            if (!Keys(parsed.keys))
                return false;
            roots.push_back(std::move(parsed));
        }
        // Next also returns false for an unclosed quote or class id, so m_ok has to tell that
        // error from the plain end of the text.
        return m_ok;
    }

private:
    static HKEY RootOf(const std::string& name)
    {
        if (EqualNoCase(name, "HKCR") || EqualNoCase(name, "HKEY_CLASSES_ROOT"))
            return HKEY_CLASSES_ROOT;
        if (EqualNoCase(name, "HKCU") || EqualNoCase(name, "HKEY_CURRENT_USER"))
            return HKEY_CURRENT_USER;
        if (EqualNoCase(name, "HKLM") || EqualNoCase(name, "HKEY_LOCAL_MACHINE"))
            return HKEY_LOCAL_MACHINE;
        return nullptr;
    }

    // The entries of a block up to its closing brace.
    bool Keys(std::vector<ScriptKey>& keys)
    {
        std::string token;
        while (Next(token)) {
            if (token == "}" && !m_quoted)
                return true;
            // The token belongs to the child, so step back to its start and let ChildKey read it
            // again with its flags.
            m_pos = m_tokenStart;
            if (!ChildKey(keys))
                return false;
        }
        // The text ended before the closing brace, which makes the whole script invalid.
        return false;
    }

    // "= type value" and a block, each optional.
    bool KeyBody(ScriptKey& key)
    {
        // Where to return to when the token read ahead belongs to the next key. It moves past the
        // value once one has been read.
        size_t at = m_pos;
        std::string token;
        if (Next(token) && token == "=" && !m_quoted) {
            ScriptValue value;
            if (!TypedValue(value))
                return false;
            key.values.push_back(std::move(value));
            at = m_pos;
            // Text ending right after a value is accepted here; the enclosing block then fails for
            // want of its '}'.
            if (!Next(token))
                return true;
        }
        // Neither a value nor a block follows, so the token is the next sibling or the parent's
        // '}'. It is given back for the caller to read.
        if (token != "{" || m_quoted) {
            m_pos = at;
            return true;
        }
        while (Next(token)) {
            if (token == "}" && !m_quoted)
                return true;
            // An unquoted val starts a named value. Quoted as 'val' it falls through and names a
            // sub-key.
            if (EqualNoCase(token, "val") && !m_quoted) {
                ScriptValue value;
                if (!Next(value.name) || !Expect("=") || !TypedValue(value))
                    return false;
                key.values.push_back(std::move(value));
                continue;
            }
            m_pos = m_tokenStart;
            if (!ChildKey(key.children))
                return false;
        }
        return false;
    }

    // One key: its flags, name, value and block.
    bool ChildKey(std::vector<ScriptKey>& keys)
    {
        std::string token;
        // Named values are handled in KeyBody, so a val that arrives here stands directly under a
        // root, where no key could hold it.
        if (!Next(token) || (EqualNoCase(token, "val") && !m_quoted))
            return false;
        ScriptKey key;
        // Flags may be repeated and combined in any order, and the first token that is not a flag
        // is the name. A quoted 'Delete' is a name, since the loop stops at quoted tokens.
        while (!m_quoted && (EqualNoCase(token, "NoRemove") || EqualNoCase(token, "ForceRemove") ||
                             EqualNoCase(token, "Delete"))) {
            key.noRemove = key.noRemove || EqualNoCase(token, "NoRemove");
            key.forceRemove = key.forceRemove || EqualNoCase(token, "ForceRemove");
            key.deleteOnly = key.deleteOnly || EqualNoCase(token, "Delete");
            if (!Next(token))
                return false;
        }
        key.name = token;
        if (!KeyBody(key))
            return false;
        keys.push_back(std::move(key));
        return true;
    }

    // Reads the part after '='. The type letter must be unquoted, while the data may be quoted or
    // bare: "d 0x10" gives type 'd' and data "0x10".
    bool TypedValue(ScriptValue& value)
    {
        std::string type;
        if (!Next(type) || m_quoted || (!EqualNoCase(type, "s") && !EqualNoCase(type, "d")))
            return false;
        value.type = static_cast<char>(std::tolower(static_cast<unsigned char>(type[0])));
        return Next(value.data);
    }

    // The quote check keeps a quoted '{' or '=' from passing as punctuation.
    bool Expect(const char* text)
    {
        std::string token;
        return Next(token) && token == text && !m_quoted;
    }

    // Reads one token and moves m_pos behind it. m_tokenStart and m_quoted describe this latest
    // token, so callers must test them before the next call.
    bool Next(std::string& token)
    {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
        m_tokenStart = m_pos;
        m_quoted = false;
        if (m_pos >= m_text.size())
            return false;
        char c = m_text[m_pos];
        if (c == '\'') {
            size_t end = m_text.find('\'', m_pos + 1);
            if (end == std::string::npos)
                return m_ok = false;
            token = Replaced(m_text.substr(m_pos + 1, end - m_pos - 1));
            m_pos = end + 1;
            m_quoted = true;
            return true;
        }
        // A class id in braces is a name; a lone brace opens or closes a block.
        if (c == '{' && m_pos + 1 < m_text.size() && std::isxdigit(static_cast<unsigned char>(m_text[m_pos + 1]))) {
            // One character of lookahead decides, and A to F count as hex digits. A block brace
            // therefore needs white space before a name such as CLSID: "{CLSID" would be read as
            // the start of a class id.
            size_t end = m_text.find('}', m_pos);
            if (end == std::string::npos)
                return m_ok = false;
            token = m_text.substr(m_pos, end - m_pos + 1);
            m_pos = end + 1;
            return true;
        }
        if (c == '{' || c == '}' || c == '=') {
            token = std::string(1, c);
            ++m_pos;
            return true;
        }
        // The first character is neither space nor punctuation, so at least one character is
        // consumed and the reader always advances.
        size_t end = m_pos;
        while (end < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[end])) && m_text[end] != '=' &&
               m_text[end] != '{' && m_text[end] != '}')
            ++end;
        // Replacement follows the cutting of the token, so a module path with spaces or braces in
        // it still stays one token.
        token = Replaced(m_text.substr(m_pos, end - m_pos));
        m_pos = end;
        return true;
    }

    // Expands %NAME% in a single pass; inserted text is not scanned again. With MODULE given as
    // "/a.so", "x%MODULE%" becomes "x/a.so", "a%%b" becomes "a%b", and an unknown %FOO% stays as
    // written.
    std::string Replaced(const std::string& text) const
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                out += text[i];
                continue;
            }
            size_t end = text.find('%', i + 1);
            // A '%' without a partner is ordinary text, so the rest is copied unchanged.
            if (end == std::string::npos) {
                out += text.substr(i);
                break;
            }
            const std::string name = text.substr(i + 1, end - i - 1);
            auto found = m_replacements.find(name);
            if (name.empty())
                out += '%';
            else if (found != m_replacements.end())
                out += found->second;
            else
                out += text.substr(i, end - i + 1);
            // Continue behind the closing '%', or it would be taken as the opening of another
            // name.
            i = end;
        }
        return out;
    }

    const std::string& m_text;
    const std::map<std::string, std::string>& m_replacements;
    size_t m_pos = 0;
    // Start of the latest token after white space; assigning it to m_pos un-reads that token.
    size_t m_tokenStart = 0;
    // Whether the latest token was in quotes, and so is text even if it looks like a brace, '=' or
    // a flag.
    bool m_quoted = false;
    // Cleared by an unclosed quote or class id and not set again.
    bool m_ok = true;
};

// Deletes a key with everything below it, deepest keys first, because RegDeleteKey refuses a key
// that still has sub-keys. A key that cannot be opened, such as one that does not exist, is passed
// over silently.
void DeleteTree(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    char name[512];
    // The names are collected before anything is deleted: removing a sub-key during the
    // enumeration would shift the indices and skip some.
    std::vector<std::string> children;
    for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i)
        children.push_back(path + "\\" + name);
    RegCloseKey(key);
    for (const std::string& child : children)
        DeleteTree(root, child);
    RegDeleteKey(root, path.c_str());
}

// Creates the key and any missing parents, then sets one value; an empty name sets the key's
// default value.
bool SetValue(HKEY root, const std::string& path, const std::string& name, char type, const std::string& data)
{
    HKEY key = nullptr;
    if (RegCreateKey(root, path.c_str(), &key) != ERROR_SUCCESS)
        return false;
    LONG result;
    if (type == 'd') {
        // Base 0 lets the prefix choose the base: "16" and "0x10" both give 16, and "010" gives 8.
        // Text that is no number gives 0.
        DWORD number = static_cast<DWORD>(std::strtoul(data.c_str(), nullptr, 0));
        result = RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    } else {
        // The size of a REG_SZ value counts the terminating null, hence the + 1.
        result = RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                               static_cast<DWORD>(data.size() + 1));
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// Writes a key, its values and then its children, stopping at the first failure. What was written
// up to then stays in the registry.
bool Register(HKEY root, const std::string& parent, const ScriptKey& key)
{
    const std::string path = parent.empty() ? key.name : parent + "\\" + key.name;
    // The old tree must go before the key is created, or this would delete the new entries.
    if (key.forceRemove || key.deleteOnly)
        DeleteTree(root, path);
    if (key.deleteOnly)
        return true;
    HKEY created = nullptr;
    // Creates the key even when it has no values, since SetValue would then not be called for it.
    if (RegCreateKey(root, path.c_str(), &created) != ERROR_SUCCESS)
        return false;
    RegCloseKey(created);
    for (const ScriptValue& value : key.values) {
        if (!SetValue(root, path, value.name, value.type, value.data))
            return false;
    }
    for (const ScriptKey& child : key.children) {
        if (!Register(root, path, child))
            return false;
    }
    return true;
}

void Unregister(HKEY root, const std::string& parent, const ScriptKey& key)
{
    const std::string path = parent.empty() ? key.name : parent + "\\" + key.name;
    // Without NoRemove the whole tree goes, including sub-keys that the script does not list. With
    // it the key and its own values stay, and the children are decided one by one.
    if (!key.noRemove) {
        DeleteTree(root, path);
        return;
    }
    for (const ScriptKey& child : key.children)
        Unregister(root, path, child);
}

// The text of an attribute "name(...)" inside an attribute block ("" when absent); quotes
// around it are dropped.
std::string Attribute(const std::string& block, const char* name)
{
    const std::string opening = std::string(name) + "(";
    size_t at = 0;
    while ((at = block.find(opening, at)) != std::string::npos) {
        // A whole word: "uuid(" but not "xuuid(".
        if (at == 0 || !std::isalnum(static_cast<unsigned char>(block[at - 1])))
            break;
        // The match was the tail of a longer word; search on from the next character.
        ++at;
    }
    if (at == std::string::npos)
        return {};
    size_t start = at + opening.size();
    size_t end;
    // Quoted text ends at the next quote, so a helpstring such as "Tools (beta)" keeps its
    // parentheses. An unclosed quote counts as absent.
    if (start < block.size() && block[start] == '"') {
        end = block.find('"', start + 1);
        return end == std::string::npos ? std::string() : block.substr(start + 1, end - start - 1);
    }
    end = block.find(')', start);
    if (end == std::string::npos)
        return {};
    std::string text = block.substr(start, end - start);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.erase(0, 1);
    return text;
}

// One attribute block and the item it stands before; attributes is the raw text between the
// brackets.
struct Described {
    std::string kind;  // "library" or "interface"
    std::string name;
    std::string attributes;
};

// Every attribute block followed by "library NAME", "interface NAME" or "dispinterface NAME".
std::vector<Described> DescribedItems(const std::string& text)
{
    std::vector<Described> items;
    size_t pos = 0;
    while ((pos = text.find('[', pos)) != std::string::npos) {
        size_t end = text.find(']', pos);
        if (end == std::string::npos)
            break;
        Described item;
        item.attributes = text.substr(pos + 1, end - pos - 1);
        size_t word = end + 1;
        while (word < text.size() && std::isspace(static_cast<unsigned char>(text[word])))
            ++word;
        size_t wordEnd = word;
        while (wordEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[wordEnd])))
            ++wordEnd;
        item.kind = text.substr(word, wordEnd - word);
        if (item.kind == "dispinterface")
            item.kind = "interface";  // registered as any interface is
        size_t name = wordEnd;
        while (name < text.size() && std::isspace(static_cast<unsigned char>(text[name])))
            ++name;
        size_t nameEnd = name;
        while (nameEnd < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[nameEnd])) || text[nameEnd] == '_'))
            ++nameEnd;
        item.name = text.substr(name, nameEnd - name);
        // Blocks before methods or parameters end here, because another word follows them. A
        // "[default] interface IName" reference does pass, but without a uuid, which is why
        // callers check for one.
        if ((item.kind == "library" || item.kind == "interface") && !item.name.empty())
            items.push_back(std::move(item));
        // Resume right behind the block rather than behind the item, so that blocks nested in a
        // library are found too.
        pos = end + 1;
    }
    return items;
}

// Brings an id to the form used in key names: "ab-12" becomes "{AB-12}". Braces already present
// are kept, and an empty id stays empty.
std::string Braced(std::string id)
{
    if (!id.empty() && id.front() != '{')
        id = "{" + id + "}";
    for (char& c : id)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

}  // namespace

HRESULT AfxOleUpdateRegistryFromScript(LPCTSTR lpszScript, const std::map<std::string, std::string>& replacements,
                                       BOOL bRegister)
{
    // A null script counts as empty text, which parses to no roots and gives S_OK.
    const std::string text = lpszScript ? lpszScript : "";
    std::vector<ScriptRoot> roots;
    ScriptReader reader(text, replacements);
    if (!reader.Parse(roots))
        return E_FAIL;
    for (const ScriptRoot& root : roots) {
        for (const ScriptKey& key : root.keys) {
            if (!bRegister)
                Unregister(root.root, "", key);
            else if (!Register(root.root, "", key))
                return E_FAIL;
        }
    }
    return S_OK;
}

HRESULT AfxOleRegisterTypeLib(LPCTSTR lpszDescription, LPCTSTR lpszModule, BOOL bRegister)
{
    const std::vector<Described> items = DescribedItems(lpszDescription ? lpszDescription : "");
    const Described* library = nullptr;
    for (const Described& item : items) {
        // With several libraries in the description the last one is used. The pointer refers into
        // items, which must not change afterwards.
        if (item.kind == "library")
            library = &item;
    }
    if (!library || Attribute(library->attributes, "uuid").empty())
        return E_FAIL;
    const std::string libid = Braced(Attribute(library->attributes, "uuid"));
    std::string version = Attribute(library->attributes, "version");
    if (version.empty())
        version = "1.0";
    char lcid[16];
    // The key is named by the locale in hexadecimal without a prefix: both "0x409" and "1033" give
    // "409", and a missing lcid gives "0".
    std::snprintf(lcid, sizeof lcid, "%lx", std::strtoul(Attribute(library->attributes, "lcid").c_str(), nullptr, 0));
    const std::string libraryKey = "TypeLib\\" + libid;
    const std::string versionKey = libraryKey + "\\" + version;

    if (!bRegister) {
        DeleteTree(HKEY_CLASSES_ROOT, versionKey);
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CLASSES_ROOT, libraryKey.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
            char name[256];
            // Other versions of the library are sub-keys of the same id, so the id's key goes only
            // when no sub-key is left.
            bool empty = RegEnumKey(key, 0, name, sizeof name) != ERROR_SUCCESS;
            RegCloseKey(key);
            if (empty)
                DeleteTree(HKEY_CLASSES_ROOT, libraryKey);
        }
        for (const Described& item : items) {
            if (item.kind == "interface" && !Attribute(item.attributes, "uuid").empty())
                DeleteTree(HKEY_CLASSES_ROOT, "Interface\\" + Braced(Attribute(item.attributes, "uuid")));
        }
        return S_OK;
    }

    const std::string module = lpszModule ? lpszModule : "";
    const std::string folder = std::filesystem::path(module).parent_path().string();
    // The && chain stops at the first failed write, and ok keeps the loop below from writing more;
    // entries already made stay.
    bool ok = SetValue(HKEY_CLASSES_ROOT, versionKey, "", 's', Attribute(library->attributes, "helpstring")) &&
              SetValue(HKEY_CLASSES_ROOT, versionKey + "\\" + lcid + "\\linux", "", 's', module) &&
              SetValue(HKEY_CLASSES_ROOT, versionKey + "\\FLAGS", "", 's', "0") &&
              SetValue(HKEY_CLASSES_ROOT, versionKey + "\\HELPDIR", "", 's', folder);
    for (const Described& item : items) {
        if (item.kind != "interface" || Attribute(item.attributes, "uuid").empty())
            continue;
        const std::string interfaceKey = "Interface\\" + Braced(Attribute(item.attributes, "uuid"));
        // Dispatch interfaces are marshalled by the automation marshaller.
        ok = ok && SetValue(HKEY_CLASSES_ROOT, interfaceKey, "", 's', item.name) &&
             SetValue(HKEY_CLASSES_ROOT, interfaceKey + "\\ProxyStubClsid32", "", 's',
                      "{00020424-0000-0000-C000-000000000046}") &&
             SetValue(HKEY_CLASSES_ROOT, interfaceKey + "\\TypeLib", "", 's', libid) &&
             SetValue(HKEY_CLASSES_ROOT, interfaceKey + "\\TypeLib", "Version", 's', version);
    }
    return ok ? S_OK : E_FAIL;
}
