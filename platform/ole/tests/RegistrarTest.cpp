// Registry scripts and type library registration, as a library's DllRegisterServer applies them.
#include "Registrar.h"

#include "win32/Errors.h"
#include "win32/Registry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Default(const std::string& key)
{
    char value[512] = {};
    LONG size = sizeof value;
    return RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), value, &size) == ERROR_SUCCESS ? value : "<none>";
}

std::string Named(const std::string& key, const char* name)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return "<none>";
    BYTE value[512] = {};
    DWORD size = sizeof value;
    DWORD type = 0;
    LONG result = RegQueryValueEx(handle, name, nullptr, &type, value, &size);
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS)
        return "<none>";
    // Numbers get a "#" in front, so a DWORD 5 reads "#5" and cannot pass for the text "5".
    if (type == REG_DWORD)
        return "#" + std::to_string(*reinterpret_cast<DWORD*>(value));
    return reinterpret_cast<char*>(value);
}

// Covers the script syntax in one piece: nested keys, text and DWORD values, a doubled percent
// sign that stands for a single one, a replaced name and one without replacement. NoRemove guards
// the shared CLSID key on unregistering, while ForceRemove empties the class key before it is
// written.
const char* const kScript = R"(
HKCR
{
    Reg.Test.1 = s 'Test Class %%1'
    {
        CLSID = s '{11111111-2222-3333-4444-555555555555}'
    }
    NoRemove CLSID
    {
        ForceRemove {11111111-2222-3333-4444-555555555555} = s 'Test Class'
        {
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Apartment'
                val Flags = d '5'
            }
            'Kept As %OTHER%'
        }
    }
}
)";

TEST(Registrar, AScriptWritesItsKeysAndForceRemoveStartsItsKeyAfresh)
{
    // Leaves a subkey from an earlier registration, which ForceRemove has to clear away. The check
    // for Stale below depends on it.
    RegSetValue(HKEY_CLASSES_ROOT, "CLSID\\{11111111-2222-3333-4444-555555555555}\\Stale", REG_SZ, "old", 3);
    ASSERT_EQ(AfxOleUpdateRegistryFromScript(kScript, {{"MODULE", "/opt/test.so"}}, TRUE), S_OK);
    EXPECT_EQ(Default("Reg.Test.1"), "Test Class %1");
    EXPECT_EQ(Default("Reg.Test.1\\CLSID"), "{11111111-2222-3333-4444-555555555555}");
    const std::string cls = "CLSID\\{11111111-2222-3333-4444-555555555555}";
    EXPECT_EQ(Default(cls), "Test Class");
    EXPECT_EQ(Default(cls + "\\Stale"), "<none>");
    EXPECT_EQ(Default(cls + "\\InprocServer32"), "/opt/test.so");
    EXPECT_EQ(Named(cls + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(Named(cls + "\\InprocServer32", "Flags"), "#5");
    // A name not replaced stays as written.
    EXPECT_EQ(Default(cls + "\\Kept As %OTHER%"), "");

    // A neighbouring class is planted under CLSID before unregistering. The script's own keys must
    // go, but CLSID and this neighbour must stay.
    RegSetValue(HKEY_CLASSES_ROOT, "CLSID\\{99999999-2222-3333-4444-555555555555}", REG_SZ, "other", 5);
    ASSERT_EQ(AfxOleUpdateRegistryFromScript(kScript, {{"MODULE", "/opt/test.so"}}, FALSE), S_OK);
    EXPECT_EQ(Default("Reg.Test.1"), "<none>");
    EXPECT_EQ(Default(cls), "<none>");
    EXPECT_EQ(Default("CLSID\\{99999999-2222-3333-4444-555555555555}"), "other");
}

TEST(Registrar, AScriptThatDoesNotParseWritesNothing)
{
    // Each script breaks in a different way: a block left open, an unknown root key, an unknown
    // value type and a quote left open.
    for (const char* script : {"HKCR { Reg.Broken = s 'x' { ", "HKXX { a = s 'b' }", "HKCR { a = q 'b' }",
                               "HKCR { a = s 'unclosed }"}) {
        EXPECT_EQ(AfxOleUpdateRegistryFromScript(script, {}, TRUE), E_FAIL) << script;
    }
    // The first script has a complete key and value before its error, so this shows that nothing
    // is written until the whole script has parsed.
    EXPECT_EQ(Default("Reg.Broken"), "<none>");
}

// Registers a library from its IDL text and then takes it out again. The ids are in lower case in
// the text but in upper case in the registry keys.
TEST(Registrar, ATypeLibraryIsRegisteredFromItsDescription)
{
    const char* idl = R"(
        [ object, uuid(aaaaaaaa-0000-1111-2222-333333333333), dual, helpstring("ITest Interface") ]
        interface ITest : IDispatch { [id(1)] HRESULT Go(); };
        [ uuid(bbbbbbbb-0000-1111-2222-333333333333), version(2.1), lcid(1033), helpstring("Test 2.1 Library") ]
        library TESTLib { coclass Test { [default] interface ITest; }; };
    )";
    ASSERT_EQ(AfxOleRegisterTypeLib(idl, "/opt/lib/test.so", TRUE), S_OK);
    const std::string lib = "TypeLib\\{BBBBBBBB-0000-1111-2222-333333333333}";
    EXPECT_EQ(Default(lib + "\\2.1"), "Test 2.1 Library");
    // The language key is the lcid in hexadecimal without a prefix: 1033 is 4 * 256 + 9, hence
    // 409.
    EXPECT_EQ(Default(lib + "\\2.1\\409\\linux"), "/opt/lib/test.so");
    // The help directory is the library's path without its file name.
    EXPECT_EQ(Default(lib + "\\2.1\\HELPDIR"), "/opt/lib");
    const std::string itf = "Interface\\{AAAAAAAA-0000-1111-2222-333333333333}";
    EXPECT_EQ(Default(itf), "ITest");
    EXPECT_EQ(Default(itf + "\\TypeLib"), "{BBBBBBBB-0000-1111-2222-333333333333}");
    // The interface refers back to its library by id and version, so both have to agree with the
    // TypeLib key.
    EXPECT_EQ(Named(itf + "\\TypeLib", "Version"), "2.1");

    ASSERT_EQ(AfxOleRegisterTypeLib(idl, "/opt/lib/test.so", FALSE), S_OK);
    EXPECT_EQ(Default(lib + "\\2.1"), "<none>");
    EXPECT_EQ(Default(itf), "<none>");
    // A description with no library block has nothing to register under TypeLib and is refused.
    EXPECT_EQ(AfxOleRegisterTypeLib("interface Lonely : IDispatch {};", "/x.so", TRUE), E_FAIL);
}

// A dispinterface is declared inside the library block and has no base interface, unlike ITest
// above. It must still get its own Interface key with the link to its library, and lose it on
// unregistering.
TEST(Registrar, ADispatchInterfaceOfATypeLibraryIsRegisteredAsAnInterface)
{
    const char* odl = R"(
        [ uuid(cccccccc-0000-1111-2222-333333333333), version(1.0) ]
        library DispLib {
            [ uuid(dddddddd-0000-1111-2222-333333333333) ]
            dispinterface IDisp { properties: methods: [id(1)] long Go(short n); };
        };
    )";
    ASSERT_EQ(AfxOleRegisterTypeLib(odl, "/opt/lib/disp.so", TRUE), S_OK);
    const std::string itf = "Interface\\{DDDDDDDD-0000-1111-2222-333333333333}";
    EXPECT_EQ(Default(itf), "IDisp");
    EXPECT_EQ(Default(itf + "\\TypeLib"), "{CCCCCCCC-0000-1111-2222-333333333333}");
    ASSERT_EQ(AfxOleRegisterTypeLib(odl, "/opt/lib/disp.so", FALSE), S_OK);
    EXPECT_EQ(Default(itf), "<none>");
}

}  // namespace
