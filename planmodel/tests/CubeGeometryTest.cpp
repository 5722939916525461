// The VRML scene of a cube's sections, written beside the prototypes it refers to and compared
// with the stored scene in tests/data.
#include "CellBuilder.h"
#include "Cube.h"
#include "LocationCube.h"
#include "StoredCellList.h"

#include "CellFixture.h"

#include "EntityBits.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs in a folder of its own, the dumps' current folder.
class CubeGeometry : public CellFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenDatabase(
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, x_coord, y_coord, z_coord, width, "
            "height, depth) VALUES (70, 'Aisle 4 left', 'L', 10, 0, 2, 4, 2, 0.6);"
            "INSERT INTO tsydata.lv7mast (lv7mast_id, name) VALUES (9001, 'Dairy Master');"
            "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, x_coord, y_coord, z_coord, width, "
            "height, depth) VALUES (80, 70, 3, 1, 0, 0, 1.2, 1.8, 0.5), (81, 70, 4, 2.2, 0, 0, 1.2, 1.8, 0.5);");
    }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        m_folder = fs::path(::testing::TempDir()) / ("cube-geometry-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        m_previous = fs::current_path();
        fs::current_path(m_folder);
    }
    void TearDown() override
    {
        fs::current_path(m_previous);
        fs::remove_all(m_folder);
        CellFixture::TearDown();
    }

    CCubeCell* Cell(HL_TYPE level, DWORD entity, const std::string& where)
    {
        CCubeCell* pCell = CCellBuilder::CreateCell(level, entity, PLANE_LOCATION);
        EXPECT_NE(pCell, nullptr);
        pCell->AddData(Read(level, entity, where));
        return pCell;
    }

    fs::path m_folder, m_previous;
};

TEST_F(CubeGeometry, TheSectionsSceneIsWrittenWithItsPrototypes)
{
    CLocationCube cube(s_db.get(), HL_SECTION, "Aisle");
    CCubeCell* pSection = Cell(HL_SECTION, ENTITY_LOCATION, "lv7loc_id = 70");
    pSection->Refresh();
    std::unique_ptr<CCubeCell> bin(Cell(HL_FIXTURE, ENTITY_LOCATION, "lv8loc_id = 80"));
    // One child: the order of several children is their set's, not a stored one.
    bin->SetParent(pSection, 0);
    ASSERT_EQ(cube.AddCellToMasterCellList(cube.GetMasterCellList(ENTITY_LOCATION), pSection, 0), pSection);
    // A cell of another list is not written.
    CCubeCell* pMaster = Cell(HL_SECTION, ENTITY_MASTER, "lv7mast_id = 9001");
    cube.AddCellToMasterCellList(cube.GetMasterCellList(ENTITY_MASTER), pMaster, 0);
    fs::copy_file(fs::path(PLANMODEL_RESOURCES) / "TSHeader.wrl", m_folder / "TSHeader.wrl");

    cube.DumpGeometry();

    const std::string scene = FileText(m_folder / "Aisle 0.wrl");
    const fs::path stored = fs::path(PLANMODEL_TEST_DATA) / "Aisle 0.wrl";
    EXPECT_EQ(scene, FileText(stored));
    if (scene != FileText(stored))  // kept for a look at the difference
        fs::copy_file(m_folder / "Aisle 0.wrl", fs::path(::testing::TempDir()) / "Aisle 0.wrl.actual",
                      fs::copy_options::overwrite_existing);
    // Every prototype the scene names is declared in the file beside it.
    const std::string header = FileText(m_folder / "TSHeader.wrl");
    std::regex reference("\"TSHeader\\.wrl#([A-Za-z]+)\"");
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(scene.begin(), scene.end(), reference); it != std::sregex_iterator(); ++it)
        named.insert((*it)[1]);
    EXPECT_EQ(named, (std::set<std::string>{"OverheadLight", "Nav", "Floor", "Fixture"}));
    for (const std::string& name : named)
        EXPECT_NE(header.find("PROTO " + name + " ["), std::string::npos) << name;
    EXPECT_EQ(header.rfind("#VRML V2.0 utf8\n", 0), 0u);

    bin.reset();
}

TEST_F(CubeGeometry, ACubeWithoutCellListsWritesNoFile)
{
    CCube cube(s_db.get(), HL_SECTION, "Empty");
    cube.DumpGeometry();
    EXPECT_FALSE(fs::exists(m_folder / "Empty 0.wrl"));
    CLocationCube sections(s_db.get(), HL_SECTION, "Bare");
    sections.DumpGeometry();  // lists without cells: the frame of the scene only
    const std::string scene = FileText(m_folder / "Bare 0.wrl");
    EXPECT_EQ(scene.rfind("#VRML V2.0 utf8\nEXTERNPROTO OverheadLight", 0), 0u);
    EXPECT_TRUE(scene.ends_with("\t\tNav{}\n\t\tFloor{}\n]\n}\n")) << scene;
}

}  // namespace
