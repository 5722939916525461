// The resource compiler on small scripts written for each case.
#include "Compiler.h"
#include "Diagnostics.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// gtest builds a fresh fixture for each TEST_F, so a test sees only the files it wrote itself
// through Write.
class CompilerTest : public ::testing::Test {
protected:
    // Creates the parent directories, so a name such as include/ids.h works. Binary mode passes
    // the bytes on unchanged, which the code page test needs, and the temporary stream closes at
    // the end of its statement, so the file is complete before it is compiled.
    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        std::filesystem::path p = m_dir / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // The script is written as script.rc, the name that the expected error texts contain. A
    // CompileError passes through to the caller.
    rc::CompileResult Compile(const std::string& script)
    {
        rc::CompileOptions options;
        options.inputs.push_back(Write("script.rc", script));
        options.includeDirs.push_back(m_dir.path() / "include");
        return rc::Compile(options);
    }

    std::string String(const rc::CompileResult& r, std::uint32_t id)
    {
        const afxres::Resource* res = r.set.Find(afxres::ResId(afxres::kString), afxres::ResId(id));
        return res ? std::string(res->data.begin(), res->data.end()) : "<none>";
    }

    // A script that compiles gives "<no error>", which matches none of the expected texts and so
    // fails the check. Exceptions other than CompileError escape and fail the test.
    std::string ErrorOf(const std::string& script)
    {
        try {
            Compile(script);
        } catch (const rc::CompileError& e) {
            return e.what();
        }
        return "<no error>";
    }

    testsupport::TempDir m_dir;
};

}  // namespace

TEST_F(CompilerTest, ConditionsAndMacrosSelectWhatIsCompiled)
{
    // NEXT(1) expands to (100 + (1)), which is 101. LONGER has its value 7 on a continued line.
    Write("include/ids.h",
          "#ifndef IDS_H\n#define IDS_H\n"
          "int NotResourceCode(void);   /* C code in headers is skipped */\n"
          "#define BASE 100\n#define NEXT(n) (BASE + (n))\n#define LONGER \\\n  7\n#endif\n");
    // Both forms of #include must find the same header through the include directory, and its
    // guard empties the second reading. In the condition && binds tighter than ||, so it holds
    // although NOTHING is not defined.
    rc::CompileResult r = Compile(
        "#include <ids.h>\n"
        "#include \"ids.h\"\n"
        "#if defined(BASE) && BASE > 50 || defined(NOTHING)\n"
        "STRINGTABLE BEGIN NEXT(1) \"first\" // a comment\n"
        "#else\n"
        "STRINGTABLE BEGIN NEXT(1) \"wrong\"\n"
        "#endif\n"
        "/* a comment\n   over lines */ LONGER, \"seven\"\n"
        "#ifdef NOTHING\n 8 \"no\"\n#elif BASE == 100\n 9 \"nine\"\n#endif\n"
        "END\n");
    EXPECT_EQ(String(r, 101), "first");
    EXPECT_EQ(String(r, 7), "seven");
    EXPECT_EQ(String(r, 8), "<none>");
    EXPECT_EQ(String(r, 9), "nine");
    EXPECT_EQ(r.dependencies.size(), 2u);   // the script and the header, read twice
}

TEST_F(CompilerTest, CodePageScriptsBecomeUtf8)
{
    // A3 and 80 are not valid UTF-8 here, so the script is read as Windows-1252: A3 is U+00A3, in
    // UTF-8 C2 A3, and 80 is U+20AC, in UTF-8 E2 82 AC.
    rc::CompileResult r = Compile("STRINGTABLE BEGIN 1 \"5 \xA3 \x80\" END\n");
    EXPECT_EQ(String(r, 1), "5 \xC2\xA3 \xE2\x82\xAC");
}

TEST_F(CompilerTest, ErrorsNameTheFileAndLine)
{
    struct Case {
        const char* script;
        const char* error;
    };
    // Expected texts are parts of the message, so the directory in front of script.rc does not
    // matter. A duplicate is reported at its second definition.
    const Case cases[] = {
        {"STRINGTABLE\nBEGIN\n  IDS_MISSING \"x\"\nEND\n", "script.rc:3: error: 'IDS_MISSING' is not defined"},
        {"STRINGTABLE BEGIN\n1 \"a\"\n1 \"b\"\nEND\n", "script.rc:3: error: resource 1 is defined twice"},
        {"\n1 BITMAP \"missing.bmp\"\n", "script.rc:2: error: cannot find file 'missing.bmp'"},
        {"#include \"nowhere.h\"\n", "script.rc:1: error: cannot find include file 'nowhere.h'"},
        {"#if 1\n1 MENU BEGIN END\n", "error: #if without #endif"},
        {"1 MENU\nBEGIN\n  ITEM \"x\", 1\nEND\n", "script.rc:3: error: expected MENUITEM or POPUP but found 'ITEM'"},
        {"1 ACCELERATORS BEGIN \"^1\", 5 END\n", "script.rc:1: error: ^ must be followed by a letter"},
        {"STRINGTABLE BEGIN 70000 \"big\" END\n", "string id 70000 is larger than 65535"},
        {"1 DIALOG 0, 0, 10, 10 BEGIN\n  SLIDER 1, 2, 3, 4, 5\nEND\n", "script.rc:2: error: unknown control statement 'SLIDER'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_NE(ErrorOf(c.script).find(c.error), std::string::npos) << ErrorOf(c.script);
    }
}

TEST_F(CompilerTest, NamesAndTypesMayBeTexts)
{
    Write("data.bin", "xyz");
    // The lookups below spell the names in another case than the script does, so they pass only if
    // names and types match without regard to case.
    rc::CompileResult r = Compile("Logo RCDATA \"data.bin\"\nsplash \"MyType\" BEGIN \"ab\" END\n");
    const afxres::Resource* logo = r.set.Find(afxres::ResId(afxres::kRcData), afxres::ResId(std::string("LOGO")));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(std::string(logo->data.begin(), logo->data.end()), "xyz");
    EXPECT_NE(r.set.Find(afxres::ResId(std::string("mytype")), afxres::ResId(std::string("Splash"))), nullptr);
}

TEST_F(CompilerTest, MessageFilesNumberMessagesAndWriteTheirNames)
{
    rc::CompileOptions options;
    // An empty MessageId means the previous one plus 1 and +4 adds 4, so the ids are 2, 3 and 7.
    // Facility and Severity stay in force until they are set again: MSG_B keeps Core and MSG_C
    // keeps Error.
    options.inputs.push_back(Write("msgs.mc",
                                   "FacilityNames=(Core=0xEE4:FACILITY_CORE)\n"
                                   "LanguageNames=(English=0x409:MSG00409 German=0x407:MSG00407)\n"
                                   "MessageId=0x2\nSeverity=Informational\nFacility=Core\nSymbolicName=MSG_A\n"
                                   "Language=English\n%1!s!. \n.\nLanguage=German\n%1!s!! \n.\n"
                                   "MessageId=\nSeverity=Error\nSymbolicName=MSG_B\nLanguage=English\nTwo\nlines\n.\n"
                                   "MessageId=+4\nSymbolicName=MSG_C\nLanguage=English\n.\n"));
    rc::CompileResult r = rc::Compile(options);
    ASSERT_EQ(r.set.resources.size(), 2u);   // one table per language
    afxres::MessageTable english;
    const afxres::Resource& first = r.set.resources[0];
    ASSERT_TRUE(afxres::Decode(first.data.data(), first.data.size(), english));
    EXPECT_EQ(first.language, 0x409);
    ASSERT_EQ(english.messages.size(), 3u);
    // Severity 1 shifted by 30, facility 0xEE4 shifted by 16 and id 2 make 0x4EE40002; Error is
    // severity 3 and gives 0xCEE4 in the upper half. Lines end in CR LF, and the blank before the
    // line end is kept.
    EXPECT_EQ(english.messages[0], std::make_pair(0x4EE40002u, std::string("%1!s!. \r\n")));
    EXPECT_EQ(english.messages[1], std::make_pair(0xCEE40003u, std::string("Two\r\nlines\r\n")));
    EXPECT_EQ(english.messages[2], std::make_pair(0xCEE40007u, std::string()));
    EXPECT_NE(r.messageHeader.find("#define MSG_B 0xCEE40003L"), std::string::npos);
    EXPECT_NE(r.messageHeader.find("#define FACILITY_CORE 0x00000EE4"), std::string::npos);
    EXPECT_EQ(r.set.resources[1].language, 0x407);
}

TEST_F(CompilerTest, EmbeddingSourceHoldsTheEncodedSet)
{
    afxres::ResourceSet set;
    // The bytes are ones that could upset a string literal: quote, backslash, question mark, zero
    // and a value above 127. In three-digit octal 200 is 310, and a digit that follows cannot join
    // the escape.
    set.resources.push_back({afxres::ResId(afxres::kString), afxres::ResId(1), 0, {'"', '\\', '?', 0, 200}});
    std::string source = rc::EmbeddingSource(set, "demo", false);
    // The literal may be broken between two of the escapes. The erased 7 characters are a quote, a
    // newline, four blanks and a quote.
    for (std::size_t p; (p = source.find("\"\n    \"")) != std::string::npos;)
        source.erase(p, 7);   // joins the literal's lines
    EXPECT_NE(source.find("\\042\\134\\077\\000\\310"), std::string::npos);
    EXPECT_NE(source.find("kSet(\"demo\", kData, sizeof kData - 1, false)"), std::string::npos);
}

TEST(ResourceFormat, TruncatedDataIsRejected)
{
    afxres::DialogTemplate d;
    d.caption = "Caption";
    d.controls.resize(2);
    std::vector<std::uint8_t> bytes = afxres::Encode(d);
    afxres::DialogTemplate back;
    // The whole encoding must decode first; otherwise the refusals in the loop would prove nothing
    // about the cut.
    ASSERT_TRUE(afxres::Decode(bytes.data(), bytes.size(), back));
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(afxres::Decode(bytes.data(), cut, back)) << cut;

    afxres::MenuTemplate menu;
    std::vector<std::uint8_t> huge = {0, 0xFF, 0xFF, 0xFF, 0x7F};   // claims 2^31 items
    EXPECT_FALSE(afxres::Decode(huge.data(), huge.size(), menu));
}
