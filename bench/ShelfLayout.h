// A section with one fixture of 25 shelves of 200 products, each showing one of 20 pictures,
// written to a database the benchmark fills itself (on the test server that
// scripts/pg-test-server starts) and read back as cells, in a viewport. Header only.
#pragma once

#include "VViewport.h"

#include "CellBuilder.h"
#include "CubeCell.h"

#include "CellFixture.h"
#include "PictureFiles.h"

#include "ImageHolder.h"
#include "Preference.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shelflayout {

const int kShelves = 25;
const int kPerShelf = 200;
const int kProducts = kShelves * kPerShelf;
const int kPictures = 20;

// What the benchmarks choose of the layout's measures and pictures.
struct Shape {
    double height;         // of the section and the fixture
    double fixtureDepth;
    double productZ;       // the products' depth position on their shelves
    const char* pictureName;  // the pictures' file names: this, the master's number, ".png"
    int useScene;          // the viewport's scene graph on or off
};

// The layout's rows: the section (id 1), its fixture, shelves and products, the fixture's and the
// shelves' masters (masterBase + 1: a fixture or shelf without its master row is not loaded), and
// the masters of the pictures numbered from masterBase + 1, each naming its picture by its number
// from 1; `shelves` shelves of kPerShelf products each.
inline std::vector<std::string> Rows(const Shape& shape, int masterBase = 0, int shelves = kShelves)
{
    const std::string shelfCount = std::to_string(shelves), perShelf = std::to_string(kPerShelf),
                      pictureCount = std::to_string(kPictures), height = std::to_string(shape.height),
                      base = std::to_string(masterBase);
    return {
        "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, width, height, depth) VALUES "
        "(1, 'Run', 'L', 10, " + height + ", 0.6)",
        "INSERT INTO tsydata.lv8mast (lv8mast_id, name, phys_type, width, height, depth) VALUES (" + base +
            " + 1, 'Run Gondola', 8, 10, " + height + ", " + std::to_string(shape.fixtureDepth) + ")",
        "INSERT INTO tsydata.lv9mast (lv9mast_id, name, phys_type, width, height, depth) VALUES (" + base +
            " + 1, 'Run Shelf', 2, 10, 0.02, 0.45)",
        "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, lv8mast_id, phys_type, width, height, depth, loc_color) "
        "VALUES (1, 1, " + base + " + 1, 8, 10, " + height + ", " + std::to_string(shape.fixtureDepth) + ", 12632256)",
        "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, lv9mast_id, phys_type, y_coord, width, height, "
        "depth, loc_color) SELECT s, 1, 1, " + base + " + 1, 2, 0.2 * (s - 1), 10, 0.02, 0.45, 8421504 "
        "FROM generate_series(1, " + shelfCount + ") AS s",
        "INSERT INTO tsydata.lv10mast (lv10mast_id, name, width, height, depth, front_image) SELECT " + base +
            " + m, 'Product ' || m, 0.05, 0.15, 0.3, '" + std::string(shape.pictureName) +
            "' || m || '.png' FROM generate_series(1, " + pictureCount + ") AS m",
        "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
        "y_coord, z_coord, width, height, depth, loc_color) SELECT p, " + base + " + 1 + p % " + pictureCount +
            ", 1, 1, 1 + p / " + perShelf + ", 0.05 * (p % " + perShelf + "), 0.02, " +
            std::to_string(shape.productZ) + ", 0.05, 0.15, 0.3, 255 FROM generate_series(0, " +
            std::to_string(shelves * kPerShelf - 1) + ") AS p"};
}

class ShelfLayout : public CellFixture {
public:
    void TestBody() override {}

    // Writes the rows, and the picture of master m (1 to kPictures) into folder, reads the
    // cells and puts them into the viewport with pictures shown.
    void Build(const std::string& folder, const Shape& shape, const std::function<QImage(int)>& picture)
    {
        OpenDatabase();
        for (const std::string& statement : Rows(shape))
            Execute(statement);
        for (int m = 1; m <= kPictures; ++m)
            testsupport::WritePicture(folder + "/" + shape.pictureName + std::to_string(m) + ".png", picture(m), "png");
        CPreference::WriteSetting("IMAGES_PATH", (folder + "/").c_str());

        section = Cell(HL_SECTION, 0x2, "lv7loc_id = 1");
        fixture = Cell(HL_FIXTURE, 0x2, "lv8loc_id = 1");
        section->Refresh();
        fixture->SetParent(section.get(), 0);
        for (int m = 1; m <= kPictures; ++m)
            masters.push_back(Cell(HL_PRODUCT, 0x1, "lv10mast_id = " + std::to_string(m)));
        for (int s = 1; s <= kShelves; ++s) {
            shelves.push_back(Cell(HL_SUBFIXTURE, 0x2, "lv9loc_id = " + std::to_string(s)));
            shelves.back()->SetParent(fixture.get(), 0);
        }
        for (int p = 0; p < kProducts; ++p) {
            products.push_back(Cell(HL_PRODUCT, 0x2, "lv10loc_id = " + std::to_string(p)));
            products.back()->UpdateLinkTo(masters[size_t(MasterOf(p))].get(), 0, 1);
            products.back()->SetParent(shelves[size_t(p / kPerShelf)].get(), 0);
        }
        viewport.SetUseTalu(shape.useScene);
        for (auto& product : products)
            viewport.AddObject(*product);
        viewport.AddObject(*section);
        viewport.AddObject(*fixture);
        for (auto& shelf : shelves)
            viewport.AddObject(*shelf);
        viewport.SetRootObject(*section);
        for (auto& product : products)
            viewport.SetFlag(product.get(), VSA_IMAGE, 1);
    }

    void Close()
    {
        for (auto& product : products)
            product->SetParent(nullptr, 0);
        for (auto& shelf : shelves)
            shelf->SetParent(nullptr, 0);
        fixture->SetParent(nullptr, 0);
        CImageHolder::Instance()->Flush();
        TearDown();
        CloseDatabase();
    }

    // The index of the master (and picture) of product p, from 0.
    static int MasterOf(int p) { return p % kPictures; }

    std::unique_ptr<CCubeCell> section, fixture;
    std::vector<std::unique_ptr<CCubeCell>> masters, shelves, products;
    VViewport viewport;

private:
    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, DWORD entity, const std::string& where)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, entity, PLANE_LOCATION));
        cell->AddData(Read(level, entity, where));
        return cell;
    }
};

}  // namespace shelflayout
