// Programs start with the command line's arguments as written, never through a shell.
#include "win32/Process.h"

#include "TestEnvironment.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(Process, CommandLinesSplitAsTheRunTimeSplitsThem)
{
    using Args = std::vector<std::string>;
    // A backslash is special just before a quote: a\\b keeps both of its backslashes, while "c\\"
    // ends as c and one backslash. An empty pair of quotes is an argument, but an empty line has
    // none.
    struct {
        const char* line;
        Args arguments;
    } cases[] = {
        {"cp a b", {"cp", "a", "b"}},
        {"  cp   \"a b\"  c ", {"cp", "a b", "c"}},
        {R"(x "a \"quoted\" b")", {"x", "a \"quoted\" b"}},
        {R"(x a\\b "c\\")", {"x", "a\\\\b", "c\\"}},
        {R"(x "")", {"x", ""}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfxSplitCommandLine(c.line), c.arguments) << c.line;

    // Quoting and then splitting must give the text back. A trailing backslash is the hard case,
    // as it could escape the closing quote.
    for (const char* text : {"plain", "with blank", "quote\"inside", "trailing\\", "back\\\\\"mix", "$(touch x); `y`", ""})
        EXPECT_EQ(AfxSplitCommandLine(CString("p ") + AfxQuoteArgument(text)), (Args{"p", text})) << text;
}

TEST(Process, AProgramStartsWithItsArgumentsAndNoShell)
{
    testsupport::TempDir dir;
    // A shell would run the $(touch hacked) in this name and leave a file "hacked" in the working
    // directory, which is dir.
    const std::string source = (dir / "a $(touch hacked) file.txt").string();
    std::ofstream(source) << "content";
    CString line = CString("cp ") + AfxQuoteArgument(source.c_str()) + " " + AfxQuoteArgument((dir / "copy").c_str());
    PROCESS_INFORMATION info;
    STARTUPINFO startup;
    ASSERT_TRUE(CreateProcess(nullptr, line.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, dir.str().c_str(),
                              &startup, &info));
    line.ReleaseBuffer();
    EXPECT_NE(info.dwProcessId, 0u);
    // CreateProcess returns before cp has finished, so the test waits for the copy to appear
    // before it looks for "hacked".
    EXPECT_TRUE(testsupport::ProcessEventsUntil([&] { return std::filesystem::exists(dir / "copy"); }));
    EXPECT_FALSE(std::filesystem::exists(dir / "hacked"));

    // A program that does not exist must fail in the call itself.
    CString missing = "/no/such/program arg";
    EXPECT_FALSE(CreateProcess(nullptr, missing.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &info));
    missing.ReleaseBuffer();
}
