// The sample data set: a chain of stores with sections, fixtures and products, the
// merchandise tree, time, users, preferences, lookups, planogram assignments, plans,
// assortments and automation rows.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sampledata {

struct Product {
    int id;
    const char* name;
    double width, height, depth;  // metres
    double price, cost;
    int category;                  // index into the category list
    int merchType;                 // tsyapp.merch_lkup id
    unsigned color;                // 0xRRGGBB of its image
};

// The sample products (ids 1 ...), with their real package sizes.
const std::vector<Product>& Products();

// The file names of a product's images: front "P0001f.png", back "P0001b.jpg", ...
// Face index 0 to 5: front, back, top, bottom, left, right (as the image fields 49 to 54).
std::string ImageFileName(const Product& product, int face);

// Writes the sample data as SQL for a database that holds the schema and procedures. The
// folder of the product images is taken from the psql variable images_path.
void WriteSampleSql(std::ostream& out);

// Writes each sample store's floor plan drawing (its outline, departments and aisles, as DXF)
// into the folder (created when missing), named as the store's qvr_root_filename: "S001.dwg"
// ... Returns the number of drawings; throws std::runtime_error when one cannot be written.
int WriteFloorPlans(const std::string& folder);

}  // namespace sampledata
