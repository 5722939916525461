// Picture files of every format the image kit reads, written from a picture for tests:
// "png", "jpg", "tif" and "gif" through the framework's codecs; "bmp" (24-bit, bottom-up),
// "tga" (24-bit, bottom-up), "tgarle" (32-bit run-length coded, top-down), "psd" (RGB, raw)
// and "psdrle" (RGB, packed rows) written here.
#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace testsupport {

// The formats above, in that order.
const std::vector<std::string>& PictureFormats();
// The file's bytes in the format; empty for an unknown format.
std::vector<unsigned char> PictureBytes(const QImage& picture, const std::string& format);
bool WritePicture(const std::string& path, const QImage& picture, const std::string& format);

}  // namespace testsupport
