// The choice of a text colour that stays readable on the palette's background: the contrast
// measure against values the accessibility guidelines publish, and the shade picked on light,
// dark and middle backgrounds, for text (4.5 to 1 and a margin) and for an edge (3 to 1).

#include <QtTest>

#include "ui/ReadableColour.h"

// Checks two colour functions from tables of rows: ContrastRatio against fixed ratios, and
// ReadableShade for both the exact colour it picks and the contrast that colour reaches. Qt Test
// runs the slot with the "_data" suffix first, then its partner once per row, where QFETCH finds
// the columns by name and type. The shade check measures with ContrastRatio, so if both tests
// fail, look at the ratio first.
class ReadableColourTest : public QObject {
    Q_OBJECT

private slots:
    void contrast_data();
    void contrast();
    void shade_data();
    void shade();
};

void ReadableColourTest::contrast_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    // clang-format off
    QTest::newRow("black on white") << QColor("#000000") << QColor("#ffffff") << 21.0;
    // The first pair swapped: the ratio must not depend on which colour comes first.
    QTest::newRow("white on black") << QColor("#ffffff") << QColor("#000000") << 21.0;
    QTest::newRow("the lightest grey that passes on white") << QColor("#767676") << QColor("#ffffff") << 4.54;
    QTest::newRow("one step lighter fails") << QColor("#777777") << QColor("#ffffff") << 4.48;
    QTest::newRow("a colour on itself") << QColor("#2a82da") << QColor("#2a82da") << 1.0;
    // clang-format on
}

void ReadableColourTest::contrast() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    const double measured = ContrastRatio(first, second);
    // The expected ratios are rounded to two decimals, so a measured value may differ by up to
    // half of the last one.
    QVERIFY2(std::abs(measured - ratio) < 0.005, qPrintable(QString::number(measured)));
}

void ReadableColourTest::shade_data() {
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("shade");
    QTest::addColumn<double>("atLeast");
    // clang-format off
    QTest::newRow("red on white: kept") << QColor("#c00000") << QColor("#ffffff") << QColor("#c00000") << 4.8;
    QTest::newRow("red on a pale tooltip yellow: kept") << QColor("#c00000") << QColor("#ffffdc") << QColor("#c00000") << 4.8;
    QTest::newRow("red on a dark palette: lighter") << QColor("#c00000") << QColor("#2a2a2a") << QColor("#ff5f5f") << 4.8;
    QTest::newRow("red on black: lighter") << QColor("#c00000") << QColor("#000000") << QColor("#f40000") << 4.8;
    // Here 4.8 is out of reach: black gives about 4.69 on this grey and white only 4.48, so the
    // row asks for 4.68.
    QTest::newRow("red on middle grey: black, the furthest there is") << QColor("#c00000") << QColor("#777777") << QColor("#000000") << 4.68;
    QTest::newRow("grey on white: darker") << QColor("#808080") << QColor("#ffffff") << QColor("#727272") << 4.8;
    QTest::newRow("grey on a dark palette: lighter") << QColor("#808080") << QColor("#2a2a2a") << QColor("#969696") << 4.8;
    QTest::newRow("grey on black: kept") << QColor("#808080") << QColor("#000000") << QColor("#808080") << 4.8;
    // About 3.7 to 1 on white: enough for the edge goal of 3.3, though not for the text goal of
    // 4.8.
    QTest::newRow("an edge of a blue highlight on white: kept") << QColor("#308cc6") << QColor("#ffffff") << QColor("#308cc6") << 3.3;
    QTest::newRow("an edge of a pale blue on white: darker") << QColor("#7fb5dd") << QColor("#ffffff") << QColor("#4394cd") << 3.3;
    // clang-format on
}

void ReadableColourTest::shade() {
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(QColor, shade);
    QFETCH(double, atLeast);
    // The row's minimum also selects the goal: 3.3 is below 4 and asks for 3.3, while 4.68 and 4.8
    // both ask for 4.8.
    const QColor picked = ReadableShade(wanted, background, atLeast < 4 ? 3.3 : 4.8);
    // Comparing names compares the #rrggbb values, so a colour held in another QColor spec, such
    // as HSL, still matches.
    QCOMPARE(picked.name(), shade.name());
    QVERIFY2(ContrastRatio(picked, background) >= atLeast - 0.005,
             qPrintable(QString::number(ContrastRatio(picked, background))));
}

QTEST_MAIN(ReadableColourTest)
#include "ReadableColourTest.moc"
