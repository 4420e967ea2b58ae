// The crossing between the model's bytes and the window's text, in the UTF-8 locale the tests
// run in: readable bytes go there and back unchanged, bytes the encoding cannot read show as
// U+FFFD and do not come back, which is why a cell nobody edited keeps its own bytes.

#include <QtTest>

#include "ui/ByteText.h"

class ByteTextTest : public QObject {
    Q_OBJECT

private slots:
    void crossing_data();
    void crossing();
};

void ByteTextTest::crossing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytesBack");

    const QString replacement = QString::fromUtf8("\xef\xbf\xbd");
    // clang-format off
    QTest::newRow("empty") << QByteArray() << QString() << QByteArray();
    QTest::newRow("ASCII") << QByteArray("01_Artist_-_Title.mp3") << "01_Artist_-_Title.mp3" << QByteArray("01_Artist_-_Title.mp3");
    QTest::newRow("letters beyond ASCII") << QByteArray("Bj\xc3\xb6rk \xe2\x80\x93 J\xc3\xb3ga.mp3") << QString::fromUtf8("Bj\xc3\xb6rk \xe2\x80\x93 J\xc3\xb3ga.mp3") << QByteArray("Bj\xc3\xb6rk \xe2\x80\x93 J\xc3\xb3ga.mp3");
    QTest::newRow("outside the basic plane") << QByteArray("\xf0\x9f\x8e\xb5.mp3") << QString::fromUtf8("\xf0\x9f\x8e\xb5.mp3") << QByteArray("\xf0\x9f\x8e\xb5.mp3");
    QTest::newRow("Latin-1 bytes") << QByteArray("\xe9t\xe9.mp3") << replacement + "t" + replacement + ".mp3" << QByteArray("\xef\xbf\xbdt\xef\xbf\xbd.mp3");
    QTest::newRow("sequence cut short") << QByteArray("ab\xc3") << "ab" + replacement << QByteArray("ab\xef\xbf\xbd");
    QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\0b", 3) << QByteArray("a\0b", 3);
    // clang-format on
}

void ByteTextTest::crossing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytesBack);

    // The bytes as a view into a longer text: only the viewed bytes are read.
    const std::string around = "[" + bytes.toStdString() + "]";
    const QString shown = TextOfBytes(std::string_view(around).substr(1, bytes.size()));
    QCOMPARE(shown, text);
    QCOMPARE(QByteArray::fromStdString(BytesOfText(shown)), bytesBack);
}

QTEST_MAIN(ByteTextTest)
#include "ByteTextTest.moc"
