// The SQL trace of a test: the current folder moved to a folder of its own with tracing on,
// and back again when the object goes.
#pragma once

#include "AppOptions.h"

#include "TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class SqlTrace {
public:
    SqlTrace() : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(m_folder.path());
        CAppOptions::SetSaveSQL(TRUE);
    }
    ~SqlTrace()
    {
        CAppOptions::SetSaveSQL(FALSE);
        std::filesystem::current_path(m_previous);
    }
    SqlTrace(const SqlTrace&) = delete;
    SqlTrace& operator=(const SqlTrace&) = delete;

    // The trace file, which statements are appended to only once it exists.
    void CreateFile() const { std::ofstream(m_folder / "tessary.sql").close(); }
    bool FileExists() const { return std::filesystem::exists(m_folder / "tessary.sql"); }
    std::string Text() const
    {
        std::ifstream in(m_folder / "tessary.sql");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    testsupport::TempDir m_folder;
    std::filesystem::path m_previous;
};
