// The window as drawn in each look it may be given: light, the dark palette, a desktop that
// only says it is dark, and a dark style sheet. Measured on the rendered pixels, against the
// background each item is really drawn on: the failed, renamed and left-out lines of the result
// list and the left-out rows of the grid reach 4.5 to 1 with a margin of 0.3, selected text
// does, and a check box's focus ring reaches 3 to 1.

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QtTest>

#include <map>

#include "tests/support/TempFolder.h"
#include "tests/ui/WindowScript.h"
#include "ui/ByteText.h"
#include "ui/DarkPalette.h"
#include "ui/ReadableColour.h"
#include "ui/uMain.h"

namespace {

constexpr double kTextWanted = 4.5 + 0.3;
constexpr double kRingWanted = 3.0;

const char* const kDarkStyleSheet =
    "QWidget { background-color: #1e1e1e; color: #d4d4d4; }"
    "QAbstractItemView { background-color: #252526; selection-background-color: #264f78;"
    " selection-color: #ffffff; }";

// The colour most of `area` of `image` is, which is what its text is drawn on.
QColor BackgroundOf(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor::fromRgb(most->first);
}

// The contrast of the glyphs in `area` with its background: that of their fullest pixels,
// which have the text's colour itself.
double TextContrast(const QImage& image, const QRect& area) {
    const QColor background = BackgroundOf(image, area);
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), background));
        }
    }
    return best;
}

}  // namespace

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void readsInEachLook_data();
    void readsInEachLook();

private:
    TempFolder m_folder;
};

void ContrastTest::initTestCase() {
    QApplication::setStyle("Fusion");
}

void ContrastTest::cleanup() {
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void ContrastTest::readsInEachLook_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("styleSheet");
    const QPalette light = QApplication::style()->standardPalette();
    QTest::newRow("light") << ProgramPalette(light, false) << QString();
    QTest::newRow("dark palette") << ProgramPalette(DarkPalette(), false) << QString();
    QTest::newRow("desktop says dark") << ProgramPalette(light, true) << QString();
    QTest::newRow("dark style sheet") << ProgramPalette(light, false) << QString(kDarkStyleSheet);
}

void ContrastTest::readsInEachLook() {
    QFETCH(QPalette, palette);
    QFETCH(QString, styleSheet);
    QApplication::setPalette(palette);
    qApp->setStyleSheet(styleSheet);

    // A rename of four files: one renamed, one that fails on a name that is taken, one left out.
    TempFolder folder;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        folder.AddFile(name);
    }
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.LoadFolder(TextOfBytes(folder.Path()));
    folder.AddFile("02_Artist_-_Title__kv71.mp3", "taken");
    RunWindowScript(form, "at 2 2; key Ctrl+Space; click Button2");

    auto* list = FindControl<QListView>(form, "lf");
    auto* grid = FindControl<QTableView>(form, "sg");
    // The cursor stands in the grid, on a selected cell of a row that goes with the batch.
    RunWindowScript(form, "at 0 2");
    const auto textOf = [](const QAbstractItemView* view, int row, int column) {
        return view->visualRect(view->model()->index(row, column)).adjusted(16, 1, -1, -1);
    };
    // The list paints its new lines once the events of the rename are handled.
    QTest::qWait(50);
    const QImage listImage = list->viewport()->grab().toImage();
    const QImage gridImage = grid->viewport()->grab().toImage();
    // The words of a line or cell, right of its mark.
    const struct {
        const char* What;
        QImage Image;
        QRect Area;
        double Wanted;
    } measured[] = {
        {"renamed line", listImage, textOf(list, 0, 0), kTextWanted},
        {"failed line", listImage, textOf(list, 1, 0), kTextWanted},
        {"left-out line", listImage, textOf(list, 2, 0), kTextWanted},
        {"left-out row", gridImage, textOf(grid, 2, 2).adjusted(-14, 0, 0, 0), kTextWanted},
        {"selected cell", gridImage, textOf(grid, 0, 2).adjusted(-14, 0, 0, 0), kTextWanted},
    };
    for (const auto& [what, image, area, wanted] : measured) {
        const double contrast = TextContrast(image, area);
        qInfo("%s: %.2f on %s", what, contrast, qPrintable(BackgroundOf(image, area).name()));
        QVERIFY2(contrast >= wanted, qPrintable(QString("%1: %2").arg(what).arg(contrast)));
    }

    // The focus ring around a check box's caption.
    auto* box = FindControl<QCheckBox>(form, "c3");
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    const QImage boxImage = box->grab().toImage();
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect ring = box->style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, box);
    const QColor window = BackgroundOf(boxImage, boxImage.rect());
    double ringContrast = 1.0;
    for (int x = ring.left(); x <= ring.right(); ++x) {
        ringContrast =
            std::max(ringContrast, ContrastRatio(boxImage.pixelColor(x, ring.bottom()), window));
    }
    qInfo("focus ring: %.2f on %s", ringContrast, qPrintable(window.name()));
    QVERIFY2(ringContrast >= kRingWanted, qPrintable(QString::number(ringContrast)));
}

QTEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
