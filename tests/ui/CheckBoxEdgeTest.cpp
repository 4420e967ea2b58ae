// The window's check boxes as drawn: an unchecked box's edge stands out from the window's
// background by at least 3 to 1, the guidelines' minimum for a control's outline, on a light
// palette and a dark one.

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include "ui/DarkPalette.h"
#include "ui/ReadableColour.h"
#include "ui/TCheckBox95.h"

class CheckBoxEdgeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void uncheckedBoxStandsOut_data();
    void uncheckedBoxStandsOut();
};

void CheckBoxEdgeTest::initTestCase() {
    QApplication::setStyle("Fusion");
}

void CheckBoxEdgeTest::uncheckedBoxStandsOut_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << DarkPalette();
}

void CheckBoxEdgeTest::uncheckedBoxStandsOut() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    TCheckBox95 box(QStringLiteral("Change \"__\" to \"_\""));
    box.resize(121, 17);
    const QImage drawn = box.grab().toImage();

    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator =
        box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    const QColor background = palette.color(QPalette::Window);
    // The best contrast along each side of the box: every side must show.
    const auto sideContrast = [&](QPoint from, QPoint step, int length) {
        double best = 1.0;
        for (int i = 0; i < length; ++i) {
            const QPoint point = from + step * i;
            best = std::max(best, ContrastRatio(drawn.pixelColor(point), background));
        }
        return best;
    };
    const int width = indicator.width();
    const int height = indicator.height();
    const double sides[] = {
        sideContrast(indicator.topLeft(), {1, 0}, width),
        sideContrast(indicator.bottomLeft(), {1, 0}, width),
        sideContrast(indicator.topLeft(), {0, 1}, height),
        sideContrast(indicator.topRight(), {0, 1}, height),
    };
    for (const double contrast : sides) {
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
    }
}

QTEST_MAIN(CheckBoxEdgeTest)
#include "CheckBoxEdgeTest.moc"
