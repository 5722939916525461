// A customer's user exit for a test: a script installed under the exit's name that notes the
// arguments it is started with; removed again when the recorder goes.
#pragma once

#include "TsyIntApi.h"

#include "TestEnvironment.h"

#include "win32/Registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace testsupport {

class UserExitRecorder {
public:
    explicit UserExitRecorder(const std::string& name) : m_name(name)
    {
        m_record = m_dir.path() / (name + ".txt");
        const std::filesystem::path program = m_dir.path() / (name + ".sh");
        std::ofstream(program) << "#!/bin/sh\necho \"$@\" > \"" << m_record.string() << ".part\"\nmv \""
                               << m_record.string() << ".part\" \"" << m_record.string() << "\"\n";
        ::chmod(program.c_str(), 0755);
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, CTsyIntApi::kUserExitsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                 &m_key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(m_key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(program.c_str()),
                      static_cast<DWORD>(program.string().size() + 1));
    }
    ~UserExitRecorder()
    {
        RegDeleteValue(m_key, m_name.c_str());
        RegCloseKey(m_key);
    }
    UserExitRecorder(const UserExitRecorder&) = delete;
    UserExitRecorder& operator=(const UserExitRecorder&) = delete;

    // The arguments of the exit's last run, waiting up to waitMs for it; "" when it did not
    // run. The note is taken away, so the next call waits for the next run.
    std::string Line(int waitMs = 5000)
    {
        for (int i = 0; i < waitMs / 10 && !std::filesystem::exists(m_record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string line;
        {
            std::ifstream in(m_record);
            std::getline(in, line);
        }
        std::filesystem::remove(m_record);
        return line;
    }

private:
    std::string m_name;
    TempDir m_dir;
    std::filesystem::path m_record;
    HKEY m_key = nullptr;
};

}  // namespace testsupport
