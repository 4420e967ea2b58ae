#pragma once

#include <string>
#include <string_view>

#include <QString>

// The one crossing between the renaming model's text, which is bytes, and Qt's text. On Windows
// the bytes are UTF-8, the encoding the Windows file layer turns into the system's UTF-16 names;
// elsewhere they are in the locale's file-name encoding, as the system hands names out. Bytes the
// encoding cannot read show as U+FFFD, so showing a text and taking it back may change it: text
// that nobody edited is to be kept as the bytes it was, not taken back.
QString TextOfBytes(std::string_view bytes);
std::string BytesOfText(const QString& text);
