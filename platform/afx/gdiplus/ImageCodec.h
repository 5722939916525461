// Image files through the image libraries: PNG (libpng), JPEG (libjpeg), TIFF (libtiff) and
// GIF (giflib), read by their signature and written by MIME type; bitmap files are read
// through the drawing layer's DIBs. The one place where these formats are coded; the image
// encoders and decoders of GDI+ and the image kit use it (the kit adds TGA and PSD).
#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace afx::image {

// The first picture of the file as 32-bit ARGB pixels; null when the file cannot be read or
// is not one of the five formats. `hasAlpha`, when given, says whether the file carries
// transparency.
QImage Read(const std::string& path, bool* hasAlpha = nullptr);
// Writes the picture as "image/png", "image/jpeg" (quality 0 to 100), "image/tiff" or
// "image/gif" (at most 256 colours: exact when it has no more, else a 6-7-6 colour cube).
bool Write(const std::string& path, const QImage& image, const std::string& mimeType, int quality = 90);
// Whether Write knows the MIME type.
bool CanWrite(const std::string& mimeType);

// Every page of a TIFF file, in order; empty when the file or one of its pages cannot be read.
std::vector<QImage> ReadTiffPages(const std::string& path);
// The pages as one multi-page RGB TIFF file (LZW, or Deflate when compressed), with their
// resolution when dpi is given; false when there is no page or the file cannot be written.
bool WriteTiffPages(const std::string& path, const std::vector<QImage>& pages, int dpi = 0, bool compressed = false);

}  // namespace afx::image
