// The product images of the sample data: one picture per face of every sample product.
#pragma once

#include <string>

namespace sampledata {

// Writes the six face images of every sample product into the folder (created when
// missing), named by ImageFileName. Needs a QGuiApplication for the lettering. Returns the
// number of files written; throws std::runtime_error when one cannot be written.
int WriteProductImages(const std::string& folder);

}  // namespace sampledata
