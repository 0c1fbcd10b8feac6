/*
 * Encodes a picture as an in-memory BMP file, reduced first to 24 bits without alpha.
 */
#include "Artwork.h"

#include <QBuffer>

void EncodeBitmap(const QImage& image, std::string& bytes) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
}
