// The registry over its file-backed stores, and the profile functions over INI files; the
// files are read back as the text they are.
#include "win32/Errors.h"
#include "win32/IniFile.h"
#include "win32/Profile.h"
#include "win32/Registry.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Registry, ValuesRoundTripThroughTheUserStore)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tessary Inc\\Oxel\\Preferences", 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));

    DWORD width = 1280;
    const char text[] = "a=b; [x]\nZ\xC3\xBCrich \\ end";
    const BYTE blob[] = {0, 1, 0xFE, 0xFF};
    EXPECT_EQ(RegSetValueEx(key, "LastWindowW", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&width), 4), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "Odd=Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\TESSARY INC\\Oxel\\Preferences", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, "lastwindoww", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(value, 1280u);

    char back[64];
    size = 4;
    EXPECT_EQ(RegQueryValueEx(key, "Odd=Name", nullptr, &type, reinterpret_cast<LPBYTE>(back), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof text);
    size = sizeof back;
    EXPECT_EQ(RegQueryValueEx(key, "Odd=Name", nullptr, &type, reinterpret_cast<LPBYTE>(back), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(back, text);

    BYTE blobBack[8];
    size = sizeof blobBack;
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, &type, blobBack, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, sizeof blob);
    EXPECT_EQ(std::memcmp(blobBack, blob, sizeof blob), 0);

    char name[32];
    DWORD nameSize = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 1, name, &nameSize, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Odd=Name");
    nameSize = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 3, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    DWORD values = 0;
    EXPECT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                              nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 3u);

    EXPECT_EQ(RegDeleteValue(key, "Blob"), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    std::string store = FileText(std::string(std::getenv("OXEL_REGISTRY_DIR")) + "/HKEY_CURRENT_USER.ini");
    EXPECT_NE(store.find("[Software\\Tessary Inc\\Oxel\\Preferences]"), std::string::npos) << store;
}

TEST(Registry, KeysEnumerateAndDeleteFromTheLeaves)
{
    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, ".pog\\shell\\open\\command", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".pog", REG_SZ, "PogFile", 7), ERROR_SUCCESS);
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, ".pog\\shell\\print", &key), ERROR_SUCCESS);
    RegCloseKey(key);

    char value[32];
    LONG size = sizeof value;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, ".pog", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "PogFile");

    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, ".pog\\shell", &key), ERROR_SUCCESS);
    char name[16];
    EXPECT_EQ(RegEnumKey(key, 0, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "open");
    EXPECT_EQ(RegEnumKey(key, 1, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "print");
    EXPECT_EQ(RegEnumKey(key, 2, name, sizeof name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegDeleteKey(key, "open"), ERROR_ACCESS_DENIED);   // it has a subkey
    EXPECT_EQ(RegDeleteKey(key, "open\\command"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(key, "open"), ERROR_SUCCESS);
    RegCloseKey(key);
    HKEY missing;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".pog\\shell\\open", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "NoSuch.ProgID", 0, KEY_ALL_ACCESS, &missing), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, MachineStoreIsItsOwnFile)
{
    testsupport::TempDir machine;
    setenv("OXEL_MACHINE_REGISTRY_DIR", machine.str().c_str(), 1);
    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Tessary Planmoor Plus", &key), ERROR_SUCCESS);
    DWORD flag = 1;
    EXPECT_EQ(RegSetValueEx(key, "OEM Flag", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flag), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_NE(FileText((machine / "HKEY_LOCAL_MACHINE.ini").string()).find("OEM Flag="), std::string::npos);
    HKEY user;
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Tessary Planmoor Plus", &user), ERROR_FILE_NOT_FOUND);
    unsetenv("OXEL_MACHINE_REGISTRY_DIR");
}

TEST(Profile, WritesAndReadsBackValuesWithEqualsAndNonAsciiText)
{
    testsupport::TempDir dir;
    std::string file = (dir / "settings.ini").string();
    EXPECT_TRUE(WritePrivateProfileString("PARAMETERS", "webappurl_url", "http://host/app?a=1&b=2", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("PARAMETERS", "name", "K\xC3\xB6ln", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("WorkSpace_Server", "ws_server_port", "8080", file.c_str()));

    char buffer[256];
    EXPECT_EQ(GetPrivateProfileString("parameters", "WEBAPPURL_URL", "", buffer, sizeof buffer, file.c_str()), 23u);
    EXPECT_STREQ(buffer, "http://host/app?a=1&b=2");
    GetPrivateProfileString("PARAMETERS", "name", "", buffer, sizeof buffer, file.c_str());
    EXPECT_STREQ(buffer, "K\xC3\xB6ln");
    EXPECT_EQ(GetPrivateProfileInt("WorkSpace_Server", "ws_server_port", 0, file.c_str()), 8080u);
    EXPECT_EQ(GetPrivateProfileInt("WorkSpace_Server", "missing", -3, file.c_str()), static_cast<UINT>(-3));
    GetPrivateProfileString("WorkSpace_Server", "use_workspace_server", "N", buffer, sizeof buffer, file.c_str());
    EXPECT_STREQ(buffer, "N");

    char small[4];
    EXPECT_EQ(GetPrivateProfileString("PARAMETERS", "name", "", small, sizeof small, file.c_str()), 3u);
    EXPECT_STREQ(small, "K\xC3\xB6");
    char smaller[3];
    EXPECT_EQ(GetPrivateProfileString("PARAMETERS", "name", "", smaller, sizeof smaller, file.c_str()), 1u);   // not inside ö
    EXPECT_STREQ(smaller, "K");

    EXPECT_EQ(GetPrivateProfileSection("WorkSpace_Server", buffer, sizeof buffer, file.c_str()), 20u);
    EXPECT_STREQ(buffer, "ws_server_port=8080");
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str()), 28u);
    EXPECT_STREQ(buffer, "PARAMETERS");
    EXPECT_STREQ(buffer + 11, "WorkSpace_Server");

    EXPECT_TRUE(WritePrivateProfileString("PARAMETERS", "name", nullptr, file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("WorkSpace_Server", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(FileText(file), "[PARAMETERS]\nwebappurl_url=http://host/app?a=1&b=2\n\n");
}

TEST(Profile, BareFileNamesLiveInTheUserConfigFolder)
{
    EXPECT_TRUE(WritePrivateProfileString("PARAMETERS", "halvern_exe_path", "\"/opt/halvern/halvern\" ", "revaz.ini"));
    std::string path = afxini::UserConfigFolder() + "/revaz.ini";
    EXPECT_NE(FileText(path).find("halvern_exe_path="), std::string::npos);
    char buffer[64];
    GetPrivateProfileString("PARAMETERS", "halvern_exe_path", "", buffer, sizeof buffer, "REVAZ.INI");
    EXPECT_STREQ(buffer, "/opt/halvern/halvern");   // surrounding quotes go
    char folder[512];
    GetWindowsDirectory(folder, sizeof folder);
    EXPECT_EQ(std::string(folder), afxini::UserConfigFolder());
}
