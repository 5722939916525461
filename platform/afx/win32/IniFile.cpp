/*
 * Holds an INI file in memory as an ordered list of sections with ordered entries. The constructor
 * parses the whole file, the section and key functions change only memory, and Save writes
 * everything out again. Callers keep a Locked object from reading to saving, or another thread's
 * changes could be lost in between.
 */
#include "win32/IniFile.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace afxini {

namespace {

std::string Trim(const std::string& s)
{
    // '\r' counts as blank because files are read in binary mode and getline leaves it at the end
    // of CRLF lines.
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Recursive, so a thread holding the lock may take it again. It does not reach other processes.
std::recursive_mutex& FileMutex()
{
    static std::recursive_mutex* m = new std::recursive_mutex;
    return *m;
}

}  // namespace

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower needs the unsigned cast: bytes of UTF-8 text above 127 may be negative as char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string UserConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty variable counts as unset.
    if (xdg && *xdg)
        return std::string(xdg) + "/oxel";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/oxel";
}

void Lock() { FileMutex().lock(); }
void Unlock() { FileMutex().unlock(); }

IniFile::IniFile(std::string path) : m_path(std::move(path))
{
    std::ifstream in(m_path, std::ios::binary);
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        // Blank lines and comments are not stored, so a later Save leaves them out.
        if (t.empty() || t[0] == ';')
            continue;
        if (t[0] == '[') {
            std::size_t close = t.rfind(']');
            // A repeated section continues the earlier one. Get may move the sections in memory,
            // which is why `current` is set anew here.
            current = &Get(Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            continue;
        }
        if (!current)
            continue;   // lines before the first section belong to none
        // Split at the first '=': "a=b=c" gives key "a" and value "b=c".
        std::size_t eq = t.find('=');
        if (eq == std::string::npos)
            current->entries.emplace_back(t, "");
        else
            current->entries.emplace_back(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
    }
}

bool IniFile::Save() const
{
    std::error_code ec;
    fs::path path(m_path);
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    std::ostringstream out;
    for (const Section& s : m_sections) {
        out << "[" << s.name << "]\n";
        for (const auto& [key, value] : s.entries)
            out << key << "=" << value << "\n";
        out << "\n";
    }
    // The temporary file lies in the target's folder, so the rename stays within one file system;
    // the process id keeps two processes from sharing it.
    std::string temp = m_path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << out.str();
        if (!f)
            return false;
    }
    fs::rename(temp, m_path, ec);
    if (ec)
        fs::remove(temp, ec);
    return !ec;
}

Section* IniFile::Find(const std::string& section)
{
    for (Section& s : m_sections) {
        if (SameName(s.name, section))
            return &s;
    }
    return nullptr;
}

// May add a section, which invalidates Section pointers and references obtained earlier.
Section& IniFile::Get(const std::string& section)
{
    if (Section* s = Find(section))
        return *s;
    m_sections.push_back({section, {}});
    return m_sections.back();
}

bool IniFile::Remove(const std::string& section)
{
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (SameName(it->name, section)) {
            m_sections.erase(it);
            return true;
        }
    }
    return false;
}

// Null means the key is missing, unlike an empty value. With duplicate keys the first one counts.
const std::string* IniFile::Value(const Section& s, const std::string& key)
{
    for (const auto& [name, value] : s.entries) {
        if (SameName(name, key))
            return &value;
    }
    return nullptr;
}

// An existing entry keeps its place and the spelling of its key; a new one goes to the end.
void IniFile::Set(Section& s, const std::string& key, const std::string& value)
{
    for (auto& [name, v] : s.entries) {
        if (SameName(name, key)) {
            v = value;
            return;
        }
    }
    s.entries.emplace_back(key, value);
}

bool IniFile::Erase(Section& s, const std::string& key)
{
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
        if (SameName(it->first, key)) {
            s.entries.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace afxini
