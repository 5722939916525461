// INI files: sections of "key=value" lines, names compared without regard to letter case,
// read and written whole (written to a temporary file first, then renamed over the old one).
// The profile functions and the file-backed registry both keep their data in this form.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace afxini {

struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;   // in file order
};

class IniFile {
public:
    // Reads `path`; a missing file is an empty one.
    explicit IniFile(std::string path);

    // Writes the file back, making its folder; false when that fails.
    bool Save() const;

    Section* Find(const std::string& section);
    Section& Get(const std::string& section);   // made when missing
    bool Remove(const std::string& section);
    std::vector<Section>& Sections() { return m_sections; }

    static const std::string* Value(const Section& s, const std::string& key);
    static void Set(Section& s, const std::string& key, const std::string& value);
    static bool Erase(Section& s, const std::string& key);

private:
    std::string m_path;
    std::vector<Section> m_sections;
};

bool SameName(const std::string& a, const std::string& b);

// The per-user configuration folder: $XDG_CONFIG_HOME/oxel, else ~/.config/oxel.
std::string UserConfigFolder();

// The lock every reader and writer of these files holds for one whole operation.
void Lock();
void Unlock();

// Holds that lock for its lifetime.
struct Locked {
    Locked() { Lock(); }
    ~Locked() { Unlock(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

}  // namespace afxini
