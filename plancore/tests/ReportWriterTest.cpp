// The report writer from the main frame on the sample database: forms of a level listed by
// the open dialog, a new form designed through the field picker and saved, a section's
// products run through a form with the value conversions, the run's limits and refusals, the
// printed report read back, and the writer's close message.
#include "reportpages/Report.h"
#include "shell/MainFrame.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FilterExp.h"
#include "Plane.h"
#include "PlaneSel.h"
#include "ViewCfg.h"

#include "AppOptions.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "Preference.h"

#include "SceneviewModule.h"

#include "RkForm.h"
#include "RkRun.h"

#include "afxdlgs.h"
#include "print/PrintDialog.h"
#include "print/Printers.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "PdfTools.h"
#include "QtApp.h"
#include "WindowPictures.h"

#include "helpers/LibrarySections.h"
#include "helpers/ShellTestApp.h"

#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ChooseEntry;
using testsupport::ClickButton;
using testsupport::DialogScript;

// Dialog scripts pick their handler by these template ids. The print and file dialogs are scripted
// under id 0 in the tests below.
const unsigned kOpenDlg = 447;
const unsigned kCreateDlg = 448;
const unsigned kFieldDlg = 445;
const unsigned kDesigner = 30100;  // the writer's designer
const int kDesignerTitle = 30101;
const int kDesignerFields = 30103;
const int kDesignerAdd = 30104;
const int kDesignerSortDown = 30108;
const int kDesignerNote = 30110;

// Reads a list box entry by entry. Each buffer has the reported length plus one, because
// LB_GETTEXT also writes a terminator; a length of LB_ERR (-1) is raised to 0 so the size cannot
// wrap. If the count itself is an error, the loop does not run and the result is empty.
std::vector<std::string> ListEntries(CWnd& dialog, int id)
{
    std::vector<std::string> entries;
    const int count = int(dialog.SendDlgItemMessage(id, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        std::string text(size_t(std::max<LRESULT>(0, dialog.SendDlgItemMessage(id, LB_GETTEXTLEN, WPARAM(i)))) + 1, '\0');
        dialog.SendDlgItemMessage(id, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        entries.emplace_back(text.c_str());
    }
    return entries;
}

// The match is exact and the first of equal entries wins. A missing entry is recorded as a
// failure, but the test goes on with -1.
int EntryIndex(CWnd& dialog, int id, const std::string& text)
{
    const std::vector<std::string> entries = ListEntries(dialog, id);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text)
            return int(i);
    ADD_FAILURE() << "no entry " << text << " in " << id;
    return -1;
}

int ComboIndex(CWnd& dialog, int id, const char* text)
{
    // A start of -1 searches from the first entry. The message compares whole strings without
    // regard to case and gives CB_ERR (-1) if there is none.
    const int index = int(dialog.SendDlgItemMessage(id, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text)));
    EXPECT_GE(index, 0) << text;
    return index;
}

std::string ItemText(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return std::string(text);
}

// The sample database is prepared once and shared by the tests, while each test gets its own
// application, main frame and empty forms folder. Measures are switched to metric for the length
// of a test, which the millimetre checks depend on.
class ReportWriter : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_sample = MakeSampleDatabase();
        // The first product of the battery section names no merchandise type of the table,
        // the second has no price and no case pack.
        s_sample->Execute("UPDATE tsydata.lv10mast SET merch_lkup = 99 WHERE lv10mast_id = 16");
        // These two missing values let the run test see how null is converted: the price reads as
        // 0 and the case pack as "0".
        s_sample->Execute("UPDATE tsydata.lv10mast SET price = NULL, case_pack = NULL WHERE lv10mast_id = 17");
        // A cereal a metre and a quarter wide: its width shows with a thousands separator.
        s_sample->Execute("UPDATE tsydata.lv10mast SET width = 1.25 WHERE lv10mast_id = 2");
        // Front pictures by name in the images folder, and one that reaches out of it.
        s_sample->Execute("UPDATE tsydata.lv10mast SET front_image = 'c2pack.png' WHERE lv10mast_id = 18");
        // The picture test puts a real file at this place, so a blank picture there cannot be put
        // down to a missing file.
        s_sample->Execute("UPDATE tsydata.lv10mast SET front_image = '../outside.png' WHERE lv10mast_id = 19");
    }
    static void TearDownTestSuite() { s_sample.reset(); }

    // The order matters: the resources and the logon come before the application, and the forms
    // path is set before the main frame is created.
    void SetUp() override
    {
        testsupport::QtApp();
        m_program = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_program, m_program);
        testsupport::LogOnTo(*s_sample, "oxel_reportwriter");
        m_app = std::make_unique<CShellTestApp>();
        testsupport::LoadMap(*m_app, m_map);
        m_doc = m_app->GetGlobalDocument();
        ASSERT_NE(m_doc, nullptr);
        // The process id in the name keeps test processes that run at the same time apart; a
        // folder left by an earlier process with the same id is removed first.
        m_folder = fs::temp_directory_path() / ("reportwriter_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "forms");
        m_forms = m_folder / "forms";
        // Two folders are set, separated by a semicolon. The test of the open dialog checks that
        // opening a form reduces the setting to the folder the form came from.
        CPreference::WriteSetting("REPORTS_PATH", (m_forms.string() + ";/elsewhere").c_str());
        // The frame is not deleted by the test: an MFC frame window frees itself when its window
        // is destroyed, which TearDown does.
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "Oxel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_app->m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        // The measure setting is global to the process, so the old value is kept for TearDown.
        m_bMetric = CAppOptions::Metric();
        CAppOptions::SetMeasureToMetric(TRUE);
    }
    void TearDown() override
    {
        CAppOptions::SetMeasureToMetric(m_bMetric);
        // SetUp can stop at its check of the document, before a frame exists.
        if (m_pMain)
            m_pMain->DestroyWindow();
        // Events the destroyed windows left queued are handled while the application object still
        // exists.
        testsupport::ProcessPendingEvents();
        m_app.reset();
        testsupport::LogOff();
        fs::remove_all(m_folder);
        AfxRemoveResourceModule(m_program, m_program);
    }

    // The product field of the application field number (the product master's).
    const CMapField* ProductField(int appField) const
    {
        // Goes in two steps: the application's field number is turned into a map field id for the
        // product level, and that id is looked up in the application. A missing field is reported
        // but still returned as null, so callers that use the pointer check it first or hand it to
        // Entry, which needs a real field.
        const CMapField* pField =
            m_app->GetMapField(CFieldIdConv::AppField2MapField(appField, HL_PRODUCT, ENTITY_MASTER));
        EXPECT_NE(pField, nullptr) << appField;
        return pField;
    }
    // A form entry for the field as the designer's field picker makes it.
    static StrField Entry(const CMapField* pField)
    {
        StrField entry;
        // The copy stops one short of the array, leaving the last byte for the terminator.
        std::strncpy(entry.name, CReport::ReportFieldName(pField), sizeof entry.name - 1);
        entry.fieldId = pField->GetId();
        // The last argument asks for the lookup's text instead of its number, which is why the
        // merchandise type prints as a word.
        CReport::SetFieldType(&entry, pField, true);
        return entry;
    }
    // A form of the level in the forms folder.
    fs::path WriteForm(const char* file, const char* title, const char* level, std::vector<StrField> fields,
                       std::vector<StrField> sorts = {}, int maxRows = 0) const
    {
        // The form goes through the writer's own class, so these files have the real format. With
        // maxRows left at 0, the runs below are not cut short.
        CRkForm form;
        form.title = title;
        form.level = level;
        form.fields = std::move(fields);
        form.sorts = std::move(sorts);
        form.maxRows = maxRows;
        EXPECT_TRUE(form.Write((m_forms / file).string()));
        return m_forms / file;
    }
    // Used for files that CRkForm would not produce, such as a wrong number or a cut header.
    // Binary mode keeps the line ends as given.
    static void WriteBytes(const fs::path& file, const std::string& bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A form's header as the writer writes it.
    static std::string Header(unsigned magic, const char* title, const char* level)
    {
        // The header is 606 bytes of zeros with three things placed in it: the number in bytes 0
        // to 3, lowest byte first, the title from byte 4 and the level from byte 56. The zeros end
        // both texts, so a title must stay below 52 characters. 57018 is 0xDEBA and gives BA DE 00
        // 00.
        std::string header(606, '\0');
        for (int i = 0; i < 4; ++i)
            header[size_t(i)] = char((magic >> (8 * i)) & 0xFF);
        std::memcpy(header.data() + 4, title, std::strlen(title));
        std::memcpy(header.data() + 56, level, std::strlen(level));
        return header;
    }

    // The battery section of the planogram library, as a planogram list shows it.
    const CCubeCell* Section(long id)
    {
        // One field is enough for the view here. The id decides the section: 90005 holds the
        // batteries, 90001 the cereals.
        CViewCfg cfg;
        cfg.AddField(CFieldIdConv::AppField2MapField(1, HL_SECTION, ENTITY_LOCATION));
        return LibrarySection(m_doc, id, cfg);
    }
    // Runs the form on the cell: the open dialog chooses it by its file name.
    void Run(const CCubeCell* pCell, const char* file)
    {
        // The script has to exist before RunReport, which opens the dialog and waits for it. The
        // double click both chooses the form and closes the dialog, so no OK follows.
        DialogScript script;
        script.OnDialog(kOpenDlg, [&](CDialog& d) {
            testsupport::DoubleClickEntry(d, 468, EntryIndex(d, 468, file));
        });
        m_pMain->RunReport(pCell);
    }
    // Prints the finished report on the PDF file printer into the test's folder.
    void PrintToPdf(CRkRun& run) const
    {
        // A failed ASSERT here returns from this helper but does not end the test that called it.
        ASSERT_NE(run.Frame(), nullptr);
        afx::print::SetPdfOutputFolder(m_folder.string());
        DialogScript print;
        print.OnDialog(0, [](CDialog& dialog) {
            auto* pPrint = dynamic_cast<CPrintDialog*>(&dialog);
            ASSERT_NE(pPrint, nullptr);
            // The printer is chosen in the Qt dialog behind the MFC one, and the MFC dialog is
            // then ended as if OK had been pressed.
            pPrint->GetQtDialog()->findChild<QComboBox*>("printer")->setCurrentText(afx::print::PdfPrinterName);
            pPrint->EndDialog(IDOK);
        });
        // SendMessage returns after the print command has been handled, so callers can look for
        // the file at once. Its name is "Report - " and the form's title.
        run.Frame()->GetReportView()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }
    // The run is found through the handle in the report's run block. The result is null when no
    // report is open or the handle belongs to no run.
    CRkRun* CurrentRun() const
    {
        return m_pMain->GetReport() ? RkFindRun(m_pMain->GetReport()->GetRunBlock().handle) : nullptr;
    }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_sample;
    HINSTANCE m_program = nullptr;
    CSchemaMapping m_map;
    std::unique_ptr<CShellTestApp> m_app;
    CCubeDoc* m_doc = nullptr;
    CMainFrame* m_pMain = nullptr;
    fs::path m_folder, m_forms;
    // The measure setting found by SetUp, put back by TearDown.
    BOOL m_bMetric = FALSE;
};

TEST_F(ReportWriter, FieldNamesTypesAndLengthsFollowTheDatabaseField)
{
    static const std::string longName(60, 'N');
    // Each case lists the map field's properties first and then what the report entry should hold.
    // A null reportName marks the case whose name is checked against the cut form instead.
    struct Case {
        const char* name;
        int appId, dataType, length, decimals;
        WORD lookup;
        bool lookupAsText;
        const char* reportName;
        int type, reportLength;
    } cases[] = {
        {"Product Name", 29, 1, 80, 0, 0, true, "Product_Product_Name", RK_TEXT, 81},
        {"Notes", 900, 1, 0, 0, 0, true, "Product_Notes", RK_TEXT, 25},
        {longName.c_str(), 900, 3, 0, 0, 0, true, nullptr, RK_INTEGER, 12},
        {"Last Update", 900, 6, 0, 0, 0, true, "Product_Last_Update", RK_DATE, 0},
        {"Planned", 900, 7, 8, 0, 0, true, "Product_Planned", RK_DATE, 9},
        {"Width", 17, 5, 0, 3, 0, true, "Product_Width", RK_REAL, 12},
        {"Active", 900, 9, 0, 0, 0, true, "Product_Active", RK_FLAG, 6},
        {"Front Image", 49, 1, 255, 0, 0, true, "Product_Front_Image", RK_PICTURE, 10},
        {"Merchandise Type", 926, 3, 0, 0, 5, true, "Product_Merchandise_Type", RK_TEXT, 25},
        {"Merchandise Type", 926, 3, 0, 0, 5, false, "Product_Merchandise_Type", RK_INTEGER, 12},
        {"Odd", 900, 12, 7, 1, 0, true, "Product_Odd", 0, 7},
    };
    for (const Case& c : cases) {
        CMapField::Row row;
        // The map field is built straight from a row, so these cases do not depend on what the
        // sample database holds.
        row.name = c.name;
        row.appId = c.appId;
        row.level = HL_PRODUCT;
        row.dataType = c.dataType;
        row.length = c.length;
        row.decimals = c.decimals;
        row.lookupFieldId = c.lookup;
        CMapField field(row);
        StrField entry;
        CReport::SetFieldType(&entry, &field, c.lookupAsText);
        const std::string name(CReport::ReportFieldName(&field));
        if (c.reportName)
            EXPECT_EQ(name, c.reportName);
        else
            EXPECT_EQ(name, ("Product_" + std::string(60, 'N')).substr(0, 49)) << "cut to 49";
        EXPECT_EQ(entry.valueType, c.type) << name;
        EXPECT_EQ(entry.length, c.reportLength) << name;
        EXPECT_EQ(entry.decimals, c.decimals) << name;
    }
}

TEST_F(ReportWriter, TheOpenDialogListsTheFormsOfTheLevelAndTheDesignerChecksTheirFields)
{
    const CMapField* pName = ProductField(29);
    ASSERT_NE(pName, nullptr);
    // Fields named in another case and unknown ones, without ids: the designer checks them.
    StrField known = Entry(pName), unknown = Entry(pName);
    // With an id of 0 the designer can go by the name alone.
    known.fieldId = unknown.fieldId = 0;
    // The odd case shows that names are matched without regard to it; the designer then lists the
    // field in its proper spelling.
    std::strcpy(known.name, "PRODUCT_product_name");
    std::strcpy(unknown.name, "Product_Nothing_Here");
    // Of the five files written here this is the one the dialog may list. The others each miss one
    // condition: the level is Store, the number is one too high, the file ends at 300 of 606
    // header bytes, or the extension is not that of a form.
    WriteForm("good.fpc", "Battery List", "Section", {known, unknown});
    WriteForm("store.fpc", "Store List", "Store", {Entry(pName)});
    WriteBytes(m_forms / "magic.fpc", Header(57019, "Wrong Magic", "Section"));
    WriteBytes(m_forms / "short.fpc", Header(57018, "Short", "Section").substr(0, 300));
    WriteBytes(m_forms / "notes.txt", Header(57018, "Not a form name", "Section"));

    const CCubeCell* pSection = Section(90005);
    ASSERT_NE(pSection, nullptr);
    DialogScript script;
    script.OnDialog(kOpenDlg, [&](CDialog& d) {
        EXPECT_EQ(ItemText(d, 473), "Sections");
        EXPECT_FALSE(d.GetDlgItem(472)->IsWindowVisible());
        EXPECT_EQ(ListEntries(d, 468), std::vector<std::string>{"good.fpc"});
        // Choosing an entry, without a double click, fills in the title and file name and leaves
        // the dialog open.
        ChooseEntry(d, 468, 0);
        EXPECT_EQ(ItemText(d, 467), "Battery List");
        EXPECT_EQ(ItemText(d, 0x0480), "good.fpc");
        testsupport::SaveScreenshot(d, "report_open");
        ClickButton(d, IDOK);
    });
    script.OnDialog(kDesigner, [&](CDialog& d) {
        EXPECT_EQ(ItemText(d, kDesignerTitle), "Battery List");
        EXPECT_EQ(ListEntries(d, kDesignerFields), std::vector<std::string>{"Product_Product_Name"});
        // The unknown field is dropped from the list but named in the note, so the user learns
        // what the form has lost.
        EXPECT_NE(ItemText(d, kDesignerNote).find("Product_Nothing_Here"), std::string::npos);
        ClickButton(d, IDCANCEL);
    });
    // Both dialogs run inside this call. Cancelling the designer leaves the report open, so its
    // design block can be read afterwards.
    m_pMain->EditReport(pSection);
    ASSERT_NE(m_pMain->GetReport(), nullptr);
    EXPECT_EQ(std::string(m_pMain->GetReport()->GetDesignBlock().formFile), (m_forms / "good.fpc").string());
    // The second folder set in SetUp is gone from the setting.
    EXPECT_EQ(std::string(CPreference::GetSetting("REPORTS_PATH", "")), m_forms.string());

    // The writer's close message ends the report.
    m_pMain->SendMessage(0x400);
    EXPECT_EQ(m_pMain->GetReport(), nullptr);
}

TEST_F(ReportWriter, ANewFormIsDesignedThroughTheFieldPickerAndSavedWhereTheUserChooses)
{
    // The target lies outside the forms folder, which makes the change of REPORTS_PATH at the end
    // visible.
    const fs::path saved = m_folder / "mine" / "batteries.fpc";
    fs::create_directories(saved.parent_path());
    DialogScript script;
    script.OnDialog(kCreateDlg, [&](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(470)->IsWindowVisible());
        ChooseEntry(d, 467, ComboIndex(d, 467, "Sections"));
        ClickButton(d, IDOK);
    });
    // Each click on the add button opens the field picker, whose two scripted answers follow
    // below. Width has to be the chosen entry when the sort button is pressed, because the sort
    // applies to that entry.
    script.OnDialog(kDesigner, [&](CDialog& d) {
        testsupport::TypeText(d, kDesignerTitle, "Batteries");
        ClickButton(d, kDesignerAdd);
        ClickButton(d, kDesignerAdd);
        testsupport::ChooseEntry(d, kDesignerFields, EntryIndex(d, kDesignerFields, "Product_Width"));
        ClickButton(d, kDesignerSortDown);
        testsupport::SaveScreenshot(d, "report_designer");
        ClickButton(d, IDOK);
    });
    // Two handlers are registered for the same dialog, one for each time it opens: the first picks
    // Product Name, the second Width. The name is captured by value because the handler runs after
    // the loop variable is gone.
    for (const char* field : {"Product Name", "Width"}) {
        script.OnDialog(kFieldDlg, [field](CDialog& d) {
            EXPECT_EQ(ItemText(d, 467), "Sections");
            EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing chosen yet";
            ChooseEntry(d, 459, ComboIndex(d, 459, "Products"));
            ChooseEntry(d, 460, EntryIndex(d, 460, field));
            EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
            testsupport::SaveScreenshot(d, "report_field");
            ClickButton(d, IDOK);
        });
    }
    // The designer's OK leads to a file dialog, where the path of the new form is given.
    script.OnDialog(0, [&](CDialog& d) {
        ASSERT_NE(dynamic_cast<CFileDialog*>(&d), nullptr);
        testsupport::ChooseFile(d, saved.string());
    });
    // No cell is needed to design a form. The whole chain of create, design, pick and save dialogs
    // runs inside this call.
    m_pMain->CreateReport(nullptr);
    ASSERT_TRUE(fs::exists(saved));

    std::ifstream in(saved, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Anything beyond 606 bytes is the body, so this also shows that fields were written after the
    // header.
    ASSERT_GT(bytes.size(), 606u);
    // The length of 4 is given explicitly, since the literal contains zero bytes that would
    // otherwise end the string.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xBA\xDE\x00\x00", 4)) << "57018, little-endian";
    // Reading from the offset as a C string stops at the zeros that fill the rest of the title's
    // space.
    EXPECT_EQ(std::string(bytes.c_str() + 4), "Batteries");
    EXPECT_EQ(std::string(bytes.c_str() + 56), "Section");
    const std::string body = bytes.substr(606);
    EXPECT_NE(body.find("\tProduct_Product_Name\n"), std::string::npos) << body;
    // The sort line refers to the field by its id, while the field line checked above ends with
    // the field's name.
    EXPECT_NE(body.find("SORT\t0\t" + std::to_string(ProductField(17)->GetId())), std::string::npos) << body;

    // The folder the form went to becomes the forms folder.
    m_pMain->CloseReport();
    EXPECT_EQ(std::string(CPreference::GetSetting("REPORTS_PATH", "")), saved.parent_path().string());
}

TEST_F(ReportWriter, ARunFeedsTheSectionsProductsConvertedAndPrintsThem)
{
    const CMapField* pWidth = ProductField(17);
    ASSERT_NE(pWidth, nullptr);
    StrField width = Entry(pWidth);
    // Direction 2 sorts downwards, as the row order checked below shows.
    width.sortDirection = 2;
    // The order of the fields sets the columns of a row: 0 name, 1 width, 2 merchandise type, 3
    // price, 4 case pack. The width is passed again as the sort.
    WriteForm("run.fpc", "Battery Products", "Section",
              {Entry(ProductField(29)), width, Entry(ProductField(926)), Entry(ProductField(985)),
               Entry(ProductField(983))},
              {width});
    const CCubeCell* pSection = Section(90005);
    ASSERT_NE(pSection, nullptr);
    Run(pSection, "run.fpc");
    CRkRun* pRun = CurrentRun();
    ASSERT_NE(pRun, nullptr);
    EXPECT_EQ(m_pMain->m_pCurrentSectionCell, nullptr) << "the section was current only while loading";

    // Widest first: C 95 mm, AA 90, AAA 85, then the 70 mm 9V and coin cell.
    const std::vector<CRkRun::Row>& rows = pRun->Rows();
    ASSERT_EQ(rows.size(), 5u);
    std::vector<std::string> names;
    for (const CRkRun::Row& row : rows)
        names.push_back(row[0].text);
    // Just the first three names are compared, because the last two products are equally wide and
    // their order is not settled by the sort.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"Alkaline C 2 Pack", "Alkaline AA 4 Pack", "Alkaline AAA 4 Pack"}));
    // Finds a row by its product name, so the value checks do not depend on the order. On a miss
    // it records a failure and returns the first row, which exists because five rows were asserted
    // above.
    auto rowOf = [&](const char* name) -> const CRkRun::Row& {
        for (const CRkRun::Row& row : rows)
            if (row[0].text == name)
                return row;
        ADD_FAILURE() << name;
        return rows.front();
    };
    EXPECT_NEAR(std::stod(rowOf("Alkaline AA 4 Pack")[1].text), 90.0, 0.001) << "millimetres";
    // A lookup number without an entry in the table is shown as a number rather than left blank.
    EXPECT_EQ(rowOf("Alkaline AA 4 Pack")[2].text, "0.0000") << "a merchandise type the table lacks";
    EXPECT_EQ(rowOf("Alkaline AAA 4 Pack")[2].text, "Hardlines");
    EXPECT_EQ(std::stod(rowOf("Alkaline AAA 4 Pack")[3].text), 0.0) << "no price";
    EXPECT_EQ(rowOf("Alkaline AAA 4 Pack")[4].text, "0") << "no case pack";
    EXPECT_NEAR(std::stod(rowOf("Alkaline AA 4 Pack")[3].text), 4.99, 0.001);
    EXPECT_EQ(rowOf("Alkaline AA 4 Pack")[4].text, "12");

    // The finished report prints through the framework's print loop.
    ASSERT_NE(pRun->Frame(), nullptr);
    testsupport::SaveScreenshot(*pRun->Frame(), "report_window");
    PrintToPdf(*pRun);
    const fs::path pdf = m_folder / "Report - Battery Products.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    // Five rows fit on a single page.
    EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
    const std::string text = testsupport::PdfText(pdf);
    // The report's field names are printed as well as the values, next to the title.
    for (const char* expected : {"Battery Products", "Product_Product_Name", "Alkaline C 2 Pack", "Coin Cell CR2032 2 Pack",
                                 "Hardlines", "0.0000"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // Closing the report window asks the frame to close the report.
    pRun->Frame()->SendMessage(WM_CLOSE);
    // The queued messages have to run before the check, since closing the window asks for the
    // report's end rather than ending it directly.
    testsupport::PumpMessages();
    EXPECT_EQ(m_pMain->GetReport(), nullptr);

    // A width of a thousand millimetres or more is read without its thousands separator.
    const CCubeCell* pCereal = Section(90001);
    ASSERT_NE(pCereal, nullptr);
    Run(pCereal, "run.fpc");
    ASSERT_NE(CurrentRun(), nullptr);
    ASSERT_FALSE(CurrentRun()->Rows().empty());
    // std::stod stops at a comma, so "1,250" would be read as 1 and fail here. The form sorts the
    // widest product first, which makes row 0 the cereal of 1.25 m, or 1250 mm.
    EXPECT_NEAR(std::stod(CurrentRun()->Rows()[0][1].text), 1250.0, 0.001);
}

TEST_F(ReportWriter, AFormThatTakesOneRowStopsTheFeedingAndARefusedFormIsNotKept)
{
    // The section has five products, so a single row shows that the form's limit stopped the
    // feeding.
    WriteForm("one.fpc", "First Product", "Section", {Entry(ProductField(29))}, {}, 1);
    // The header is valid, so the form is listed and can be chosen; the refusal comes from the
    // field line in its body.
    WriteBytes(m_forms / "broken.fpc", Header(57018, "Broken", "Section") + "FIELD\tnonsense\n");
    const CCubeCell* pSection = Section(90005);
    ASSERT_NE(pSection, nullptr);

    Run(pSection, "one.fpc");
    ASSERT_NE(CurrentRun(), nullptr);
    EXPECT_EQ(CurrentRun()->Rows().size(), 1u);

    // The first report is still open at this point. After the refused form no report is left,
    // neither the old one nor a half-started one.
    Run(pSection, "broken.fpc");
    EXPECT_EQ(m_pMain->GetReport(), nullptr);
}

TEST_F(ReportWriter, PicturesOfTheRowsComeFromTheImagesFolderThroughTheImageCache)
{
    // The view engine's image cache, attached as the program attaches it.
    HINSTANCE engine = GetModuleHandle("sceneview.DLL");
    // The attach is paired with the detach at the end of the test.
    ASSERT_TRUE(SceneviewDllMain(engine, DLL_PROCESS_ATTACH, nullptr));
    const fs::path images = m_folder / "images";
    fs::create_directories(images);
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString((images / "c2pack.png").string()), "PNG"));
    // This file really exists one level above the images folder, exactly where '../outside.png'
    // leads.
    ASSERT_TRUE(red.save(QString::fromStdString((m_folder / "outside.png").string()), "PNG"));
    CPreference::WriteSetting("IMAGES_PATH", images.c_str());
    WriteForm("pictures.fpc", "Pictures", "Section", {Entry(ProductField(29)), Entry(ProductField(49))});
    const CCubeCell* pSection = Section(90005);
    ASSERT_NE(pSection, nullptr);
    Run(pSection, "pictures.fpc");
    CRkRun* pRun = CurrentRun();
    ASSERT_NE(pRun, nullptr);
    ASSERT_EQ(pRun->Rows().size(), 5u);
    // Compares two yes/no values per row: a picture must be there for the C pack and must be
    // absent for the other four, including the product whose picture lies outside the folder.
    for (const CRkRun::Row& row : pRun->Rows())
        EXPECT_EQ(row[1].picture != nullptr, row[0].text == "Alkaline C 2 Pack") << row[0].text;
    testsupport::SaveScreenshot(*pRun->Frame(), "report_pictures");

    PrintToPdf(*pRun);
    const QImage page = testsupport::PdfPageImage(m_folder / "Report - Pictures.pdf", 1, 50, m_folder);
    ASSERT_FALSE(page.isNull());
    int redPixels = 0;
    // Each match adds 1. The limits tolerate blurred edges, while white paper fails on green and
    // black text fails on red, so what is counted comes from the picture.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            redPixels += QColor(page.pixel(x, y)).red() > 200 && QColor(page.pixel(x, y)).green() < 60;
    EXPECT_GT(redPixels, 20) << "the picture is printed";
    // The report, which holds the pictures, is closed while the image cache is still attached.
    m_pMain->CloseReport();
    SceneviewDllMain(engine, DLL_PROCESS_DETACH, nullptr);
}

TEST_F(ReportWriter, PicturesNeedAnImagesFolderThatExists)
{
    // The folder is named in the setting but never created.
    CPreference::WriteSetting("IMAGES_PATH", (m_folder / "missing").c_str());
    // The report is built directly with a null cell, without the open dialog or a form.
    CReport report(m_pMain, HL_SECTION, nullptr, "", 0);
    CDC memory;
    // A memory device context is enough to draw on, so no window is needed.
    memory.CreateCompatibleDC(nullptr);
    RECT rect{0, 0, 10, 10};
    // The result 0 means that no picture was drawn.
    EXPECT_EQ(CReport::DrawPicture(memory.GetSafeHdc(), 0, 0, 0, &rect, 0), 0);
    // Without a cell, nothing is fed and the run is not ended.
    report.LoadReportData();
}

}  // namespace
