/*
 * Draws six flat-coloured pictures of each sample product and saves them to a folder. The writer
 * loops over products and faces, and each picture is sized from the product's measurements in
 * metres. Drawing text with QPainter needs a QGuiApplication to exist first.
 */
#include "ProductImages.h"

#include "SampleData.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <stdexcept>

namespace sampledata {

namespace {

// Pixels per metre of a face; faces stay between 24 and 640 pixels a side.
int Pixels(double metres)
{
    // Adding 0.5 rounds to nearest: 0.1 m gives 150 pixels. Above about 0.427 m the clamp flattens
    // the proportions.
    return std::clamp(static_cast<int>(metres * 1500 + 0.5), 24, 640);
}

QImage FaceImage(const Product& product, int face)
{
    double w = product.width, h = product.height;
    // Faces 2 and 3 span width by depth, 4 and 5 depth by height.
    if (face == 2 || face == 3)
        h = product.depth;
    if (face == 4 || face == 5)
        w = product.depth;
    QImage image(Pixels(w), Pixels(h), QImage::Format_RGB32);
    QColor color(static_cast<QRgb>(product.color | 0xFF000000u));
    // Back, top and sides are shades of the front.
    static const int shade[] = {100, 130, 115, 150, 120, 120};
    image.fill(color.darker(shade[face]));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color.darker(200), 2));
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    if (face == 0) {
        painter.setPen(color.lightness() > 140 ? Qt::black : Qt::white);
        QFont font(QStringLiteral("DejaVu Sans"));
        // The floor of 8 applies to images narrower than 96 pixels.
        font.setPixelSize(std::max(8, image.width() / 12));
        painter.setFont(font);
        painter.drawText(image.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromUtf8(product.name));
    }
    return image;
}

}  // namespace

int WriteProductImages(const std::string& folder)
{
    QDir dir(QString::fromStdString(folder));
    // Making "." creates the folder with its parents and succeeds if it already exists.
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("cannot create " + folder);
    int written = 0;
    for (const Product& product : Products()) {
        for (int face = 0; face < 6; ++face) {
            QString path = dir.filePath(QString::fromStdString(ImageFileName(product, face)));
            QImage image = FaceImage(product, face);
            bool ok = face < 2 ? image.save(path, "PNG") : image.save(path, "JPEG", 90);
            // A failure here leaves the images already written in place.
            if (!ok)
                throw std::runtime_error("cannot write " + path.toStdString());
            ++written;
        }
    }
    return written;
}

}  // namespace sampledata
