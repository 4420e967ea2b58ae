/*
 * Converts between bytes and QString with one encoding per platform, so both functions must use
 * matching branches.
 */
#include "ui/ByteText.h"

#include <QByteArray>
#include <QFile>

QString TextOfBytes(std::string_view bytes) {
    // Wraps the caller's bytes without copying them; the decoding below makes the copy that is
    // returned.
    const QByteArray view =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
#ifdef Q_OS_WIN
    return QString::fromUtf8(view);
#else
    return QFile::decodeName(view);
#endif
}

std::string BytesOfText(const QString& text) {
#ifdef Q_OS_WIN
    return text.toUtf8().toStdString();
#else
    return QFile::encodeName(text).toStdString();
#endif
}
