/*
 * Encodes bytes through Qt's QByteArray, which reads the caller's buffer without copying it; null
 * or empty input gives an empty string.
 */
#include "Base64.h"

#include <QByteArray>

std::string base64_encode(unsigned char const* bytes, unsigned int length)
{
    if (!bytes || length == 0)
        return std::string();
    const QByteArray encoded =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length)).toBase64();
    return std::string(encoded.constData(), static_cast<size_t>(encoded.size()));
}
