// The registry value writer against the file-backed registry store of the test environment:
// values read back with their stored type and length, the INI form in the user's own
// configuration folder, and the two stacks.
#include "settings/SetRegistry.h"

#include "win32/Errors.h"
#include "win32/IniFile.h"
#include "win32/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Failures come back as marker texts, so a mismatch shows whether the key or only the value was
// missing. When the key can't be opened, type and size keep what the caller put in them.
std::string ReadValue(HKEY root, const char* subKey, const char* name, DWORD& type, DWORD& size)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<no key>";
    char buffer[256] = {};
    // Goes in as the room in the buffer and comes back as the stored length, which the tests
    // compare.
    size = sizeof buffer;
    const LONG rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::string(buffer) : "<no value>";
}

TEST(SetRegistry, TextAndNumberValuesAreReadBackWithTheirTerminatingZero)
{
    struct Case {
        const char* name;
        const char* value;
    };
    CSetRegistry registry;
    EXPECT_FALSE(registry.m_bWin9x);
    // The empty text is a case of its own: it must be stored as a value, not left out.
    for (const Case& c : {Case{"OEM Flag", "Planmoor"}, Case{"Copies", "42"}, Case{"Empty", ""}}) {
        ASSERT_TRUE(registry.SetValue("Software\\Oxel\\Publish", c.name, c.value, "Publish", HKEY_CURRENT_USER, "oxel.ini"))
            << c.name;
        DWORD type = 0, size = 0;
        EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "Software\\Oxel\\Publish", c.name, type, size), c.value) << c.name;
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << c.name;
        // "Planmoor" gives 9, "42" gives 3 and the empty text 1.
        EXPECT_EQ(size, std::string(c.value).size() + 1) << c.name << ": the zero is stored";
    }
    char ini[64] = {};
    // The default "none" comes back when the file has no such entry, so an entry written there by
    // mistake would show as "42".
    GetPrivateProfileString("Publish", "Copies", "none", ini, sizeof ini, "oxel.ini");
    EXPECT_STREQ(ini, "none") << "the registry was chosen, not the INI file";
}

TEST(SetRegistry, TheIniFormWritesIntoTheUsersConfigurationFolderOnly)
{
    CSetRegistry registry;
    // Set by hand, the flag sends SetValue to the INI file. The subkey is used by this test alone,
    // so "<no key>" below can't be upset by the key the first test creates.
    registry.m_bWin9x = TRUE;
    ASSERT_TRUE(registry.SetValue("Software\\Oxel\\PublishIni", "Copies", "7", "Publish", HKEY_CURRENT_USER, "pubset.ini"));
    ASSERT_TRUE(registry.SetIniValue("Publish", "Printer", "PDF", "/etc/../tmp/pubset.ini"));
    char value[64] = {};
    GetPrivateProfileString("Publish", "Copies", "", value, sizeof value, "pubset.ini");
    EXPECT_STREQ(value, "7");
    GetPrivateProfileString("Publish", "Printer", "", value, sizeof value, "pubset.ini");
    EXPECT_STREQ(value, "PDF") << "a folder in the name is not followed";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(afxini::UserConfigFolder()) / "pubset.ini"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/pubset.ini"));
    DWORD type = 0, size = 0;
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "Software\\Oxel\\PublishIni", "Copies", type, size), "<no key>")
        << "nothing went to the registry";
    // A name that ends in a separator leaves no file to write to and is refused.
    EXPECT_FALSE(registry.SetIniValue("Publish", "Printer", "PDF", "folder/"));
}

TEST(SetRegistry, StacksGiveTheirValuesBackLastFirst)
{
    CTextStack texts;
    EXPECT_TRUE(texts.IsEmpty());
    // Taking from an empty stack is allowed and gives an empty text; the number stack gives 0.
    EXPECT_EQ(texts.Pop(), CString());
    texts.Push("first");
    texts.Push("second");
    EXPECT_FALSE(texts.IsEmpty());
    EXPECT_EQ(texts.Pop(), CString("second"));
    EXPECT_EQ(texts.Pop(), CString("first"));
    EXPECT_TRUE(texts.IsEmpty());
    texts.Push("left over");
    texts.Clear();
    EXPECT_TRUE(texts.IsEmpty());

    CNumberStack numbers;
    EXPECT_EQ(numbers.Pop(), 0);
    for (long n : {3L, -5L, 8L})
        numbers.Push(n);
    EXPECT_EQ(numbers.Pop(), 8);
    EXPECT_EQ(numbers.Pop(), -5);
    // A push between pops lands on top of what is left, so 11 comes out before the 3 pushed first.
    numbers.Push(11);
    EXPECT_EQ(numbers.Pop(), 11);
    EXPECT_EQ(numbers.Pop(), 3);
    EXPECT_TRUE(numbers.IsEmpty());
}

}  // namespace
