// The header and footer of distribution pages: the four corner texts and the page counter's
// two forms, nothing without a page record, and the texts printed at the page's corners,
// read back from the PDF with poppler.
#include "shell/RivletApp.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "AppLogon.h"
#include "PdfTools.h"
#include "QtApp.h"
#include "SchemaDatabase.h"

#include "afxwin.h"
#include "print/Printers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class HeaderFooter : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::QtApp();
        testsupport::LogOnTo(testsupport::SchemaDatabase(), "oxel_plancore");
        m_app = std::make_unique<CRivletApp>();
        testsupport::LoadMap(*m_app, m_map);
        m_page.level = HL_STORE;
        m_page.pageNumber = 3;
        m_page.code1 = "S012";
        m_page.code2 = "North";
        m_page.setDate = "2026-11-02";
        m_app->m_strDistrTitle = "Spring Reset";
    }
    void TearDown() override
    {
        m_app->m_pDistrPage = nullptr;
        m_app.reset();
        testsupport::LogOff();
    }
    static CString Today() { return CTime::GetCurrentTime().Format("%x"); }

    CSchemaMapping m_map;
    CDistrPageRecord m_page;
    std::unique_ptr<CRivletApp> m_app;
};

}  // namespace

TEST_F(HeaderFooter, TheCornerTextsCountThePagesAndStayAsGivenWithoutAPage)
{
    CString tl = "keep", tr, bl, br;
    m_app->GetHeaderAndFooter(tl, tr, bl, br);
    EXPECT_STREQ(tl, "keep");
    EXPECT_EQ(m_app->m_nDistrPageCount, 0);

    m_app->m_pDistrPage = &m_page;
    m_app->GetHeaderAndFooter(tl, tr, bl, br);
    CString levelName;
    CLocationHierarchy().GetName(HL_STORE, levelName);
    ASSERT_FALSE(levelName.IsEmpty());
    EXPECT_STREQ(tl, "Spring Reset");
    EXPECT_STREQ(tr, levelName + "-S012-North");
    EXPECT_STREQ(bl, "Set Date : 2026-11-02");
    EXPECT_STREQ(br, Today() + " Page 3");
    m_page.setDate.Empty();
    bl = "old";
    m_app->GetHeaderAndFooter(tl, tr, bl, br);
    EXPECT_STREQ(bl, "");
    EXPECT_STREQ(br, Today() + "  Page 3-2");
}

TEST_F(HeaderFooter, TheHidingSettingOneLeavesTheTextsAndTheCounterAlone)
{
    m_app->m_pDistrPage = &m_page;
    const struct {
        int setting;
        bool hidden;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        CPreference::WriteSetting("DISTRIB_HIDE_HEADER_FOOTER", c.setting);
        const int before = m_app->m_nDistrPageCount;
        CString tl = "keep", tr = "keep", bl = "keep", br = "keep";
        m_app->GetHeaderAndFooter(tl, tr, bl, br);
        EXPECT_EQ(tl == "keep" && tr == "keep" && bl == "keep" && br == "keep", c.hidden) << c.setting;
        EXPECT_EQ(m_app->m_nDistrPageCount, before + (c.hidden ? 0 : 1)) << c.setting;
    }
    CPreference::Cleanup();
}

TEST_F(HeaderFooter, PrintedTextsStandAtTheCornersAndTheRectangleShrinksBetweenThem)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plancore_hf_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "page.pdf";
    m_app->m_pDistrPage = &m_page;
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr));
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Distribution";
    const std::string output = file.string();
    info.lpszOutput = output.c_str();
    ASSERT_GT(printer.StartDoc(&info), 0);
    printer.StartPage();
    const CRect page(0, 0, printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    CRect rect = page;
    m_app->PrintHeaderFooter(&printer, &rect);
    printer.EndPage();
    printer.EndDoc();

    EXPECT_EQ(rect.left, page.left + printer.GetDeviceCaps(LOGPIXELSX) / 2);
    EXPECT_EQ(rect.right, page.right - printer.GetDeviceCaps(LOGPIXELSX) / 2);
    EXPECT_GT(rect.top, page.top + printer.GetDeviceCaps(LOGPIXELSY) / 6);
    EXPECT_LT(rect.bottom, page.bottom - printer.GetDeviceCaps(LOGPIXELSY) / 6);

    const std::string text = testsupport::PdfText(file, 1, true);
    EXPECT_NE(text.find("Spring Reset"), std::string::npos) << text;
    EXPECT_NE(text.find("-S012-North"), std::string::npos) << text;
    EXPECT_NE(text.find("Set Date : 2026-11-02"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 3"), std::string::npos) << text;
    // Title and codes on the first line, set date and page on the last.
    const std::size_t firstLineEnd = text.find('\n');
    EXPECT_NE(text.substr(0, firstLineEnd).find("S012"), std::string::npos);
    EXPECT_LT(text.find("Spring Reset"), text.find("S012"));
    EXPECT_GT(text.find("Set Date"), text.find("S012"));
    std::filesystem::remove_all(folder);
}
