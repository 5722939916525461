// The report writer without the application: forms written and read back, the forms it
// refuses, and a run that collects rows up to the form's limit.
#include "ReportKit.h"
#include "RkForm.h"
#include "RkRun.h"

#include "DialogHooks.h"
#include "PdfTools.h"
#include "QtApp.h"

#include "afxres.h"
#include "print/PrintDialog.h"
#include "print/Printers.h"

#include <QComboBox>
#include <QDialog>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty place for its files and removes it afterwards, so no test sees the
// forms of another.
class ReportKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("reportkit_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static StrField Entry(const char* name, WORD id, int type, int length)
    {
        StrField field;
        // Copied without a length check, so names passed here must fit the entry's array.
        std::strcpy(field.name, name);
        field.fieldId = id;
        field.valueType = type;
        field.length = length;
        return field;
    }
    std::string Path(const char* name) const { return (m_folder / name).string(); }
    void WriteBytes(const char* name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a test reads it.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    fs::path m_folder;
};

// Covers the full round trip: both header texts, the entry lines with their numbers, a sort whose
// direction differs from its field's, and the row line.
TEST_F(ReportKit, AFormReadsBackAsItWasWritten)
{
    CRkForm form;
    form.title = "Section Products";
    form.level = "Section";
    form.fields = {Entry("Product_Product_Name", 1002, RK_TEXT, 81), Entry("Product_Width", 1017, RK_REAL, 12)};
    // A sort is a copy of a field's entry with a direction set, just as the designer makes it.
    form.sorts = {form.fields[1]};
    form.sorts[0].sortDirection = 2;
    form.maxRows = 3;
    ASSERT_TRUE(form.Write(Path("a.fpc")));
    EXPECT_EQ(fs::file_size(Path("a.fpc")) > size_t(CRkForm::kHeaderSize), true);

    CRkForm read;
    ASSERT_EQ(read.Read(Path("a.fpc")), CRkForm::Ok);
    EXPECT_EQ(read.title, "Section Products");
    EXPECT_EQ(read.level, "Section");
    ASSERT_EQ(read.fields.size(), 2u);
    EXPECT_STREQ(read.fields[0].name, "Product_Product_Name");
    EXPECT_EQ(read.fields[0].fieldId, 1002);
    EXPECT_EQ(read.fields[0].length, 81);
    ASSERT_EQ(read.sorts.size(), 1u);
    EXPECT_EQ(read.sorts[0].sortDirection, 2);
    EXPECT_EQ(read.maxRows, 3);
}

// Starts from a good header and breaks one thing per file, so each refusal has a single cause.
TEST_F(ReportKit, FilesThatAreNoFormsAreRefused)
{
    CRkForm form;
    form.title = "T";
    form.level = "Store";
    ASSERT_TRUE(form.Write(Path("good.fpc")));
    std::ifstream in(Path("good.fpc"), std::ios::binary);
    std::string header(CRkForm::kHeaderSize, '\0');
    in.read(header.data(), CRkForm::kHeaderSize);
    std::string wrongMagic = header;
    // Changes the lowest byte of the magic value and leaves the rest of the header intact.
    wrongMagic[0] = 1;
    WriteBytes("magic.fpc", wrongMagic);
    // 100 bytes are fewer than the 606 of a header, so the read of the header itself fails.
    WriteBytes("short.fpc", header.substr(0, 100));
    // The entry breaks off at "x", where the field id should be a number.
    WriteBytes("body.fpc", header + "FIELD\t0\tx\n");
    // The six numbers are acceptable here; it is the name of 60 characters that does not fit an
    // entry.
    WriteBytes("long.fpc", header + "FIELD\t0\t1\t3\t10\t0\t0\t" + std::string(60, 'N') + "\n");

    CRkForm read;
    EXPECT_EQ(read.Read(Path("missing.fpc")), CRkForm::Unreadable);
    // The same object is used for every file, which also shows that each Read starts afresh.
    for (const char* name : {"magic.fpc", "short.fpc", "body.fpc", "long.fpc"})
        EXPECT_EQ(read.Read(Path(name)), CRkForm::NotAForm) << name;
    EXPECT_TRUE(read.fields.empty());
    // A header with no lines after it is a complete form, and the earlier refusals leave no trace
    // in the object.
    EXPECT_EQ(read.Read(Path("good.fpc")), CRkForm::Ok);
}

// Goes through the functions as an application does, by number, and looks into the run itself only
// to check what was stored.
TEST_F(ReportKit, ARunCollectsRowsUpToTheFormsLimitThroughTheOrdinals)
{
    CRkForm form;
    form.title = "Two";
    form.level = "Section";
    form.fields = {Entry("Name", 1, RK_TEXT, 4), Entry("Count", 2, RK_INTEGER, 12), Entry("Width", 3, RK_REAL, 12)};
    form.fields[2].decimals = 2;
    form.maxRows = 2;
    ASSERT_TRUE(form.Write(Path("two.fpc")));

    auto start = reinterpret_cast<RkStartFn>(RkGetProcAddress(3));
    auto put = reinterpret_cast<RkPutRowFn>(RkGetProcAddress(4));
    auto end = reinterpret_cast<RkEndFn>(RkGetProcAddress(5));
    ASSERT_TRUE(start && put && end);
    EXPECT_EQ(RkGetProcAddress(7), nullptr);
    RkRunBlock block;
    std::strcpy(block.formFile, Path("two.fpc").c_str());
    ASSERT_EQ(start(&block), 0);
    ASSERT_EQ(block.fieldCount, 3);
    // The buffer belongs to the run and holds the entry's length plus one byte.
    ASSERT_NE(block.fields[0].text, nullptr);

    // Four characters are the most this entry takes; the terminator fills the fifth and last byte.
    std::strcpy(block.fields[0].text, "Abcd");
    block.fields[1].intValue = 7;
    block.fields[2].realValue = 1.234;
    EXPECT_EQ(put(block.handle), 0);
    // The text and the real value are left alone: entries keep what they hold until they are
    // written again.
    block.fields[1].intValue = 8;
    // Nonzero says that no more rows are wanted, not that this one was lost; the count below is
    // still 2.
    EXPECT_NE(put(block.handle), 0) << "the form takes two rows";
    CRkRun* pRun = RkFindRun(block.handle);
    ASSERT_NE(pRun, nullptr);
    ASSERT_EQ(pRun->Rows().size(), 2u);
    EXPECT_EQ(pRun->Rows()[0][0].text, "Abcd");
    EXPECT_EQ(pRun->Rows()[1][1].text, "8");
    // 1.234 was put in, and the entry's two decimals round it.
    EXPECT_EQ(pRun->Rows()[0][2].text, "1.23");
    // Without a report to show, the end ends the run.
    EXPECT_EQ(end(block.handle), 0);
    EXPECT_EQ(RkFindRun(block.handle), nullptr);
    // The handle is no longer known after the first end, so a second one is refused.
    EXPECT_EQ(end(block.handle), -1);

    std::strcpy(block.formFile, Path("none.fpc").c_str());
    EXPECT_EQ(start(&block), 1);
}

// Follows a report from its rows through the window to a PDF, and checks that the page breaks
// neither drop nor repeat a row.
TEST_F(ReportKit, TheFinishedReportPrintsEveryRowOnPagesOfItsOwn)
{
    testsupport::QtApp();
    CWinApp app;  // the print dialog is the application's
    CRkForm form;
    form.title = "Long List";
    form.level = "Store";
    form.fields = {Entry("Row", 1, RK_TEXT, 12)};
    ASSERT_TRUE(form.Write(Path("long.fpc")));
    RkRunBlock block;
    std::strcpy(block.formFile, Path("long.fpc").c_str());
    // The x value alone is enough to get the default window rectangle.
    block.x = RK_DEFAULT;
    block.showReport = 1;
    ASSERT_EQ(reinterpret_cast<RkStartFn>(RkGetProcAddress(3))(&block), 0);
    // More rows than one page holds, so the printing has to carry on from page to page.
    const int rows = 150;
    for (int i = 1; i <= rows; ++i) {
        // The closing "x" keeps the searches below exact: "Row1x" is not found inside "Row10x".
        // The size 13 is the entry's length of 12 plus the terminator.
        std::snprintf(block.fields[0].text, 13, "Row%dx", i);
        ASSERT_EQ(reinterpret_cast<RkPutRowFn>(RkGetProcAddress(4))(block.handle), 0);
    }
    ASSERT_EQ(reinterpret_cast<RkEndFn>(RkGetProcAddress(5))(block.handle), 0);
    CRkRun* pRun = RkFindRun(block.handle);
    // This run asked for a report, so it outlives the end call and stays until its window closes.
    ASSERT_NE(pRun, nullptr);
    ASSERT_NE(pRun->Frame(), nullptr);

    afx::print::SetPdfOutputFolder(m_folder.string());
    testsupport::DialogScript print;
    // The answer is set up beforehand, because the print dialog is modal and opens inside the
    // SendMessage call below.
    print.OnDialog(0, [](CDialog& dialog) {
        auto* pPrint = dynamic_cast<CPrintDialog*>(&dialog);
        ASSERT_NE(pPrint, nullptr);
        pPrint->GetQtDialog()->findChild<QComboBox*>("printer")->setCurrentText(afx::print::PdfPrinterName);
        pPrint->EndDialog(IDOK);
    });
    pRun->Frame()->GetReportView()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // The file is named after the report window's title, which is "Report - " and the form's
    // title.
    const fs::path pdf = m_folder / "Report - Long List.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const int pages = testsupport::PdfPageCount(pdf);
    // A range, not a fixed number, since the rows that fit depend on the font and paper in use.
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 10);
    const std::string text = testsupport::PdfText(pdf);
    for (int i = 1; i <= rows; ++i)
        EXPECT_EQ(testsupport::Occurrences(text, "Row" + std::to_string(i) + "x"), 1) << i;
    // Every page is drawn by the same routine, which begins with the title.
    EXPECT_EQ(testsupport::Occurrences(text, "Long List"), pages) << "the title on every page";
    pRun->Frame()->DestroyWindow();
    // Closing the window has ended the run, so pRun must not be used any more; the check goes by
    // handle.
    EXPECT_EQ(RkFindRun(block.handle), nullptr) << "the run ends with its window";
}

TEST_F(ReportKit, TheFormsFolderIsKept)
{
    auto set = reinterpret_cast<RkSetFormsFolderFn>(RkGetProcAddress(68));
    auto get = reinterpret_cast<RkGetFormsFolderFn>(RkGetProcAddress(69));
    set(m_folder.c_str());
    // The returned characters are copied into a string at once, so the comparison does not depend
    // on how long they stay valid.
    EXPECT_EQ(std::string(get()), m_folder.string());
    set("");
}

}  // namespace

// The seeds of the form fuzz target, written by the kit: forms of 0, 1 and 40 fields with
// sorts and a row limit, and one cut inside its header.
TEST_F(ReportKit, TheFormSeedsAreWhatTheKitWritesAndReadAsTheySay)
{
    const fs::path corpus = REPORTKIT_FORM_CORPUS;
    // With the variable set, the test first writes the seeds into the corpus and then compares
    // them; otherwise it only compares, and fails when the bytes Write produces have changed.
    const bool write = std::getenv("OXEL_WRITE_FUZZ_SEEDS") != nullptr;
    struct Seed {
        const char* name;
        int fields;
        size_t cutAt;  // 0: whole
    } seeds[] = {{"empty.fpc", 0, 0}, {"one-field.fpc", 1, 0}, {"forty-fields.fpc", 40, 0}, {"cut-header.fpc", 1, 300}};
    for (const Seed& seed : seeds) {
        SCOPED_TRACE(seed.name);
        CRkForm form;
        form.title = "Seed form";
        form.level = "Section";
        // Types run from 1 to 6 and start over, so field 6 has type 1 again; with forty fields the
        // lengths go from 10 to 49.
        for (int i = 0; i < seed.fields; ++i)
            form.fields.push_back(Entry(("Field_" + std::to_string(i)).c_str(), WORD(1000 + i), 1 + i % 6, 10 + i));
        // The form without fields gets no sort and no limit, so its file is the bare header of 606
        // bytes.
        if (!form.fields.empty()) {
            form.sorts = {form.fields.back()};
            form.sorts[0].sortDirection = 2;
            form.maxRows = 25;
        }
        ASSERT_TRUE(form.Write(Path(seed.name)));
        std::ifstream in(Path(seed.name), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // 300 bytes end inside the header, so this seed takes the path of a file that is too
        // short.
        if (seed.cutAt)
            bytes.resize(seed.cutAt);
        if (write)
            std::ofstream(corpus / seed.name, std::ios::binary) << bytes;
        std::ifstream committed(corpus / seed.name, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(committed)), {}), bytes);
        // Replaces the whole form written above with the bytes of the seed, which matters for the
        // one that is cut.
        WriteBytes(seed.name, bytes);
        CRkForm read;
        EXPECT_EQ(read.Read(Path(seed.name)), seed.cutAt ? CRkForm::NotAForm : CRkForm::Ok);
        // A refused form must come back without fields, though the form it was cut from had one.
        EXPECT_EQ(read.fields.size(), seed.cutAt ? 0u : size_t(seed.fields));
    }
}
