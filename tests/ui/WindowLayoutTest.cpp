// The window as the user first sees it: every control where it belongs, with its text, its
// state, its place in the tab order, and a caption that fits; the preset boxes' lists as they
// first open; on an ordinary screen and on one of twice the density.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "ui/uMain.h"

namespace {

// The folder the path box starts with.
#ifdef _WIN32
const char* const kStartFolder = "C:\\TEMP\\RIP";
#else
const char* const kStartFolder = "/tmp/RIP";
#endif

// Walks the focus chain, which is a ring, from the window until it comes back to it. Position 0 in
// the result is the first Tab stop, which controls_data() gives as Edit2.
QStringList TabChain(QWidget* window, const QWidget* page) {
    QStringList chain;
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        // The parent check drops inner widgets, such as the line edit inside a combo box, which
        // would shift the numbers. The policy is tested as a bit, because StrongFocus and
        // WheelFocus contain TabFocus.
        if (widget->parentWidget() == page && (widget->focusPolicy() & Qt::TabFocus)) {
            chain << widget->objectName();
        }
    }
    return chain;
}

// Button texts keep the ampersand of their access key, as in "&Preview". Controls of other kinds,
// such as the bevels, the table and the list, give an empty string, which is what their rows
// expect.
QString TextOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        return box->currentText();
    }
    return {};
}

// A control that is not a combo box gives an empty list, which matches `none` in controls_data().
QStringList PresetsOf(QWidget* control) {
    QStringList presets;
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < box->count(); ++i) {
            presets << box->itemText(i);
        }
    }
    return presets;
}

// Where a caption's text is drawn, in the window's coordinates.
QRect CaptionRect(QWidget* control, const QString& text) {
    // The full width of the text, whatever the control's own width. A caption that is too long
    // therefore gives a rectangle that sticks out of its control, and captionsFit() sees it.
    const int textWidth = QFontMetrics(control->font()).horizontalAdvance(text);
    QRect room = control->rect();
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // The text of a check box starts to the right of its box, and the style decides how far,
        // so the style is asked for the content area.
        QStyleOptionButton option;
        option.initFrom(box);
        room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        room = label->contentsRect();
    }
    // The text is taken to start at the left edge of its room. mapToParent() gives coordinates on
    // the page, the same as geometry() of the controls there, so the two can be compared.
    return QRect(control->mapToParent(room.topLeft()), QSize(textWidth, room.height()));
}

}  // namespace

// All tests share one window, and QtTest runs them in the order declared here. window() checks the
// first focus and so must run before the tests that move it; a test that changes the window for
// later ones has to put it back, as growing() does with the size.
class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests, not before each of them, so the window is built a single time.
    void initTestCase();
    void window();
    void controls_data();
    void controls();
    void captionsFit_data();
    void captionsFit();
    void grid();
    void growing();
    void menuGroups();
    void aboutBox_data();
    void aboutBox();
    void presetLists_data();
    void presetLists();

private:
    // The controls stand on the window's page, which scrolls where the screen is too small.
    QWidget* Page() const { return m_form->findChild<QWidget*>("Page"); }
    // Looks among the direct children of the page and leaves out widgets nested inside other
    // controls. It gives null when there is no such name or the type does not match, so callers
    // check the result first.
    template <typename Control>
    Control* Find(const QString& name) const {
        return Page()->findChild<Control*>(name, Qt::FindDirectChildrenOnly);
    }

    std::unique_ptr<TForm1> m_form;
};

void WindowLayoutTest::initTestCase() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void WindowLayoutTest::window() {
    QCOMPARE(m_form->objectName(), QString("Form1"));
    QCOMPARE(m_form->metaObject()->className(), "TForm1");
    QCOMPARE(m_form->windowTitle(), QString("mp3_vantrel____by_dj_kelmor____beta_1__"));
    // Its size is the smallest it takes, and it may grow.
    QCOMPARE(m_form->size(), QSize(692, 515));
    QCOMPARE(m_form->minimumSize(), QSize(692, 515));
    // QWIDGETSIZE_MAX is what Qt reports for a widget whose maximum size was not limited.
    QCOMPARE(m_form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // The window can be closed and maximized but has no minimize button.
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    // At that size nothing scrolls.
    auto* page = m_form->findChild<QScrollArea*>("GrowingPage");
    QVERIFY(page);
    QVERIFY(!page->horizontalScrollBar()->isVisible());
    QVERIFY(!page->verticalScrollBar()->isVisible());
    // The page starts at the window's own corner, so the positions in controls_data() count from
    // there as well.
    QCOMPARE(Page()->mapTo(m_form.get(), QPoint(0, 0)), QPoint(0, 0));

    // Centred, allowing for the title bar and borders that the window manager adds.
    const QPoint offCentre =
        m_form->geometry().center() - m_form->screen()->availableGeometry().center();
    // The height gets more room than the width, 40 pixels against 10, because a title bar moves
    // the content down while the side borders are thin and balanced.
    QVERIFY2(std::abs(offCentre.x()) <= 10 && std::abs(offCentre.y()) <= 40,
             qPrintable(QString("%1,%2 off centre").arg(offCentre.x()).arg(offCentre.y())));

    const QFontInfo font(m_form->font());
    // Which of these families is found depends on the system, so one of the three is enough, but
    // the size below is fixed.
    QVERIFY2(QStringList({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans"})
                 .contains(font.family()),
             qPrintable(font.family()));
    QCOMPARE(m_form->font().pointSize(), 8);

    // The run at QT_SCALE_FACTOR=2 checks every position and size below, which are logical
    // pixels, on a screen of twice the density.
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    // Without the variable the ratio must be exactly 1, so the ordinary run expects a screen
    // without scaling.
    QCOMPARE(m_form->devicePixelRatio(), scale);

    QVERIFY(m_form->windowIcon().availableSizes().contains(QSize(32, 32)));
    // The first Tab stop also has the focus when the window opens.
    QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Edit2"));

    // Escape closes ordinary dialogs; this one is the program itself.
    QTest::keyClick(m_form.get(), Qt::Key_Escape);
    QVERIFY(m_form->isVisible());
}

// Each row's name is the object name of the control, which controls() uses to find it. Renaming a
// control therefore means renaming its row.
void WindowLayoutTest::controls_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    // Where our font is wider, a caption may grow to the right up to this edge; 0: never.
    QTest::addColumn<int>("widensUpTo");
    QTest::addColumn<QString>("text");
    // These numbers are positions in the list from TabChain(). A new Tab stop in the middle moves
    // up each number after it.
    QTest::addColumn<int>("tabIndex");  // -1: not reached by Tab
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("checked");  // -1: not a check box
    QTest::addColumn<QStringList>("presets");

    const QStringList none;
    // The first template is also the starting text of Edit5, so changing it changes the expected
    // text there too.
    const QStringList templates = {
        "%track%_%artist%_-_%title%__%remix%_%groupid%.mp3",
        "(%artist%)-%title%_(%remix%)_%groupid%.mp3", "(%artist%)_%title%_(%remix%)_%groupid%.mp3",
        "%artist% - %title% (%remix%).mp3", "%artist% - %title%{ (%remix%)}.mp3"};
    const QStringList groups = {"kv71", "rqm", "qy", "qymax", "lune"};
    // clang-format off
    QTest::newRow("Label1") << "QLabel" << QRect(11, 56, 50, 13) << 58 << "MP3 Path:" << -1 << false << -1 << none;
    QTest::newRow("Label5") << "QLabel" << QRect(15, 277, 54, 13) << 76 << "File-Format:" << -1 << false << -1 << none;
    QTest::newRow("Label2") << "QLabel" << QRect(28, 19, 63, 13) << 93 << "Default Artist:" << -1 << false << -1 << none;
    QTest::newRow("Label3") << "QLabel" << QRect(267, 19, 84, 13) << 360 << "Default Song title:" << -1 << false << -1 << none;
    QTest::newRow("Label4") << "QLabel" << QRect(535, 18, 46, 13) << 584 << "Group-ID:" << -1 << false << -1 << none;
    QTest::newRow("Bevel1") << "QFrame" << QRect(9, 10, 663, 33) << 0 << "" << -1 << false << -1 << none;
    QTest::newRow("Bevel2") << "QFrame" << QRect(50, 307, 587, 50) << 0 << "" << -1 << false << -1 << none;
    QTest::newRow("Edit1") << "QLineEdit" << QRect(58, 53, 456, 21) << 0 << kStartFolder << 3 << false << -1 << none;
    // The grid takes one place in the Tab order, although Tab moves between cells once the grid
    // has the focus.
    QTest::newRow("sg") << "QTableView" << QRect(10, 88, 672, 174) << 0 << "" << 6 << false << -1 << none;
    QTest::newRow("Edit5") << "QComboBox" << QRect(76, 274, 590, 21) << 0 << templates[0] << 7 << false << -1 << templates;
    QTest::newRow("Button1") << "QPushButton" << QRect(475, 487, 89, 23) << 0 << "&Preview" << 14 << true << -1 << none;
    QTest::newRow("lf") << "QListView" << QRect(49, 364, 589, 112) << 0 << "" << 16 << false << -1 << none;
    QTest::newRow("c1") << "TCheckBox95" << QRect(233, 312, 148, 17) << 438 << "Change \"___\" to \"__\"" << 9 << false << 1 << none;
    QTest::newRow("c2") << "TCheckBox95" << QRect(438, 312, 97, 17) << 636 << "Change \"()\" to \"\"" << 10 << false << 1 << none;
    QTest::newRow("c3") << "TCheckBox95" << QRect(61, 336, 121, 17) << 233 << "Change \"__\" to \"_\"" << 11 << false << 0 << none;
    QTest::newRow("Button2") << "QPushButton" << QRect(574, 487, 89, 23) << 0 << "&Rename" << 15 << true << -1 << none;
    QTest::newRow("c0") << "TCheckBox95" << QRect(61, 312, 120, 17) << 233 << "Change \" \" to \"_\"" << 8 << false << 1 << none;
    QTest::newRow("c4") << "TCheckBox95" << QRect(233, 336, 140, 17) << 438 << "uppercase to lowercase" << 12 << false << 0 << none;
    QTest::newRow("c5") << "TCheckBox95" << QRect(438, 336, 160, 17) << 636 << "Change \"_.mp3\" to \".mp3\"" << 13 << false << 1 << none;
    QTest::newRow("Edit2") << "QLineEdit" << QRect(93, 16, 155, 21) << 0 << "Artist" << 0 << false << -1 << none;
    QTest::newRow("Edit3") << "QLineEdit" << QRect(360, 16, 155, 21) << 0 << "Title" << 1 << false << -1 << none;
    QTest::newRow("Edit4") << "QComboBox" << QRect(584, 15, 69, 21) << 0 << "kv71" << 2 << false << -1 << groups;
    QTest::newRow("Button3") << "QPushButton" << QRect(535, 51, 119, 25) << 0 << "&Load files" << 5 << true << -1 << none;
    QTest::newRow("Button4") << "QPushButton" << QRect(25, 482, 75, 23) << 0 << "&About" << 17 << false << -1 << none;
    QTest::newRow("BrowseButton") << "QToolButton" << QRect(516, 53, 17, 21) << 0 << "..." << 4 << false << -1 << none;
    QTest::newRow("MenuButton") << "QToolButton" << QRect(110, 487, 52, 23) << 0 << "Menu" << 18 << false << -1 << none;
    // Unlike the other labels this one can be reached with Tab, as the last stop.
    QTest::newRow("SummaryLabel") << "QLabel" << QRect(168, 487, 297, 23) << 0 << "" << 19 << false << -1 << none;
    QTest::newRow("FolderStrip") << "QLabel" << QRect(58, 75, 456, 13) << 0 << "No folder loaded yet" << -1 << false << -1 << none;
    // clang-format on
}

void WindowLayoutTest::controls() {
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(int, widensUpTo);
    QFETCH(QString, text);
    QFETCH(int, tabIndex);
    QFETCH(bool, bold);
    QFETCH(int, checked);
    QFETCH(QStringList, presets);

    // Finds any widget type by name; the class is compared separately, so a control of the wrong
    // type fails with both class names shown.
    QWidget* control = Find<QWidget>(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(control->metaObject()->className(), qPrintable(className));
    QVERIFY(control->isVisible());
    if (widensUpTo == 0) {
        QCOMPARE(control->geometry(), geometry);
    } else {
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        QVERIFY2(control->width() >= geometry.width(),
                 qPrintable(QString::number(control->width())));
        // The limit holds only for a caption that has actually been widened. c1 starts at 233 and
        // is 148 wide, so it may grow to 205, where it meets 438. Label1 ends at 11 + 50 = 61,
        // past its limit of 58, so it passes at its starting width but may not grow at all.
        if (control->width() > geometry.width()) {
            QVERIFY2(control->x() + control->width() <= widensUpTo,
                     qPrintable(QString::number(control->width())));
        }
    }
    QCOMPARE(TextOf(control), text);
    // indexOf() gives -1 for a name that is not in the chain, the same value the rows use for a
    // control that Tab does not reach.
    QCOMPARE(TabChain(m_form.get(), Page()).indexOf(control->objectName()), tabIndex);
    QCOMPARE(control->font().bold(), bold);
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        QCOMPARE(box->isChecked(), checked == 1);
        QVERIFY(!box->isTristate());
    } else {
        // Keeps the table honest: a row may give a checked state only if its control is a check
        // box.
        QCOMPARE(checked, -1);
    }
    QCOMPARE(PresetsOf(control), presets);
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        QVERIFY(box->isEditable());
    }
    // Compared by class name, because labels, tables and lists also derive from QFrame and a cast
    // would let them in.
    if (className == "QFrame") {
        auto* bevel = qobject_cast<QFrame*>(control);
        QCOMPARE(bevel->frameShape(), QFrame::Panel);
        QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
    }
}

void WindowLayoutTest::captionsFit_data() {
    QTest::addColumn<QString>("name");
    // The same eleven controls whose rows in controls_data() have a widensUpTo other than 0.
    for (const char* name :
         {"Label1", "Label5", "Label2", "Label3", "Label4", "c0", "c1", "c2", "c3", "c4", "c5"}) {
        QTest::newRow(name) << name;
    }
}

void WindowLayoutTest::captionsFit() {
    QFETCH(QString, name);
    QWidget* control = Find<QWidget>(name);
    QVERIFY(control);
    const QRect caption = CaptionRect(control, TextOf(control));
    // The text must lie wholly inside its own control, or its end would be cut off.
    QVERIFY2(control->geometry().contains(caption),
             qPrintable(QString("text needs %1 px").arg(caption.width())));
    // Checks the caption against each neighbour on the page, because a control that grew to fit
    // its text could still end up under another one.
    for (QWidget* other : Page()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The bevels lie beneath the controls they frame.
        if (other == control || other->metaObject() == &QFrame::staticMetaObject) {
            // The class is compared exactly, so plain frames are skipped while labels and item
            // views, which derive from QFrame, are still checked.
            continue;
        }
        QVERIFY2(!other->geometry().intersects(caption),
                 qPrintable("hidden under " + other->objectName()));
    }
}

void WindowLayoutTest::grid() {
    auto* sg = Find<QTableView>("sg");
    QVERIFY(sg);
    QAbstractItemModel* table = sg->model();
    // The columns of the other fields are there, hidden until the header's menu shows them.
    QCOMPARE(table->columnCount(), 12);
    for (int column = 0; column < table->columnCount(); ++column) {
        // Columns 0 to 4 are the visible ones, and 5 to 11 start hidden.
        QCOMPARE(sg->isColumnHidden(column), column >= 5);
    }
    // Eight empty rows stand in the grid although no folder has been loaded yet.
    QCOMPARE(table->rowCount(), 8);
    const QStringList headers = {"Old File", "#", "Artist", "Title", "Remix"};
    const int widths[] = {117, 21, 180, 201, 125};
    // The style leaves this margin on both sides of a header text, so it is counted twice below.
    // The "#" column is the tightest, with 21 pixels for the character and both margins.
    const int margin = sg->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, sg);
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(table->headerData(column, Qt::Horizontal).toString(), headers[column]);
        QCOMPARE(sg->columnWidth(column), widths[column]);
        QVERIFY(QFontMetrics(sg->horizontalHeader()->font()).horizontalAdvance(headers[column]) +
                    2 * margin <=
                widths[column]);
    }
    QVERIFY(!sg->verticalHeader()->isVisible());
    // Fixed, so the rows cannot be resized from their header and keep the 17 pixels checked below.
    QCOMPARE(sg->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    for (int row = 0; row < table->rowCount(); ++row) {
        QCOMPARE(sg->rowHeight(row), 17);
    }
    QCOMPARE(sg->horizontalHeader()->height(), 17);
    QVERIFY(sg->showGrid());
    QCOMPARE(sg->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(sg->selectionBehavior(), QAbstractItemView::SelectItems);
    QVERIFY(sg->tabKeyNavigation());
    QVERIFY(sg->editTriggers() & QAbstractItemView::AnyKeyPressed);
    QVERIFY(sg->editTriggers() & QAbstractItemView::DoubleClicked);
    QCOMPARE(sg->currentIndex(), table->index(0, 0));

    // The user may widen the columns from their starting widths.
    QCOMPARE(sg->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

    // Tab moves from cell to cell, and on to the next row's "#" cell after the last column.
    sg->setFocus();
    sg->setCurrentIndex(table->index(0, 3));
    QTest::keyClick(sg, Qt::Key_Tab);
    QCOMPARE(sg->currentIndex(), table->index(0, 4));
    QTest::keyClick(sg, Qt::Key_Tab);
    // The step from the last visible column passes over the hidden ones and over Old File in the
    // next row, and lands in column 1.
    QCOMPARE(sg->currentIndex(), table->index(1, 1));
    // Puts the current cell back to where the window had it at the start.
    sg->setCurrentIndex(table->index(0, 0));
}

// A larger window: the boxes, the table and the list take the extra width, the table and the
// list share the extra height, and the rest keeps its place beside the edge it stands at.
void WindowLayoutTest::growing() {
    // 100 pixels wider and 60 higher. sg and lf get 30 each, so they become 204 and 142 high. What
    // stands between them moves down by 30, as Edit5 from 274 to 304, and the bottom row by the
    // full 60, as Button1 from 487 to 547.
    m_form->resize(692 + 100, 515 + 60);
    // The new size reaches the page through events, so the test waits for it before it reads any
    // positions.
    QTRY_COMPARE(Page()->size(), QSize(792, 575));
    // The places are written out as full rectangles on the page rather than as differences, so
    // each can be compared directly with geometry().
    const struct {
        const char* Name;
        QRect Place;
    } places[] = {
        {"Bevel1", {9, 10, 763, 33}},        {"Label2", {28, 19, 63, 13}},
        {"Edit2", {93, 16, 155, 21}},        {"Edit3", {360, 16, 155, 21}},
        {"Edit4", {684, 15, 69, 21}},        {"Edit1", {58, 53, 556, 21}},
        {"BrowseButton", {616, 53, 17, 21}}, {"Button3", {635, 51, 119, 25}},
        {"FolderStrip", {58, 75, 556, 13}},  {"sg", {10, 88, 772, 204}},
        {"Edit5", {76, 304, 690, 21}},       {"Bevel2", {50, 337, 587, 50}},
        {"c0", {61, 342, 120, 17}},          {"c5", {438, 366, 160, 17}},
        {"lf", {49, 394, 689, 142}},         {"Button4", {25, 542, 75, 23}},
        {"MenuButton", {110, 547, 52, 23}},  {"SummaryLabel", {168, 547, 397, 23}},
        {"Button1", {575, 547, 89, 23}},     {"Button2", {674, 547, 89, 23}},
    };
    for (const auto& place : places) {
        QWidget* control = Find<QWidget>(place.Name);
        QVERIFY(control);
        // A caption may have been widened to fit its text.
        if (QString(place.Name).startsWith('c') || QString(place.Name).startsWith("Label")) {
            // Only the position is compared for these, as their width depends on the font.
            QCOMPARE(control->pos(), place.Place.topLeft());
            continue;
        }
        // The name is passed as the message, since a failure would otherwise not tell which entry
        // of the loop it was.
        QVERIFY2(control->geometry() == place.Place, place.Name);
    }

    // Back at its smallest, every control is where it started.
    m_form->resize(692, 515);
    QTRY_COMPARE(Page()->size(), QSize(692, 515));
    // One control that had been stretched and one that had been moved stand for the rest: both
    // must come back to the places given in controls_data().
    QCOMPARE(Find<QWidget>("sg")->geometry(), QRect(10, 88, 672, 174));
    QCOMPARE(Find<QWidget>("Button2")->geometry(), QRect(574, 487, 89, 23));
}

// The Menu button's items in their groups: fill, edit, folder, drive.
void WindowLayoutTest::menuGroups() {
    // The menu belongs to the button, so its items can be read without opening it.
    QMenu* menu = Find<QToolButton>("MenuButton")->menu();
    QVERIFY(menu);
    QStringList items;
    for (const QAction* action : menu->actions()) {
        // Actions are compared by object name, so a new wording does not matter here, but their
        // order and the places of the separators do.
        items << (action->isSeparator() ? QString("-") : action->objectName());
    }
    QCOMPARE(items,
             QStringList({"FillFromTags", "FillFromNames", "-", "UndoAction", "RedoAction",
                          "LeaveOutAction", "-", "SubfolderAction", "-", "DriveNameAction"}));
}

void WindowLayoutTest::aboutBox_data() {
    QTest::addColumn<bool>("byAccessKey");
    QTest::newRow("About clicked") << false;
    QTest::newRow("Alt+A") << true;
}

void WindowLayoutTest::aboutBox() {
    QFETCH(bool, byAccessKey);
    // Key presses and access keys need the active window, and the box of the previous row may have
    // taken that away.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    if (byAccessKey) {
        // The A comes from the ampersand in "&About"; moving the ampersand in the caption would
        // break this row.
        QTest::keyClick(m_form.get(), Qt::Key_A, Qt::AltModifier);
    } else {
        QTest::mouseClick(Find<QPushButton>("Button4"), Qt::LeftButton);
    }
    // The access key clicks the button a moment later, as a user would see it pressed.
    QPointer<QMessageBox> box;
    QTRY_VERIFY((box = m_form->findChild<QMessageBox*>("AboutBox")));
    // The test goes on while the box is still open, so the box must be shown without blocking the
    // code that opened it. This is why no timer is needed to answer it.
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QCOMPARE(box->windowTitle(), QString("MP3 Vantrel - Made in 30 minutes"));
    // The line breaks are compared as part of the text, so "\r\n" must not be turned into "\n".
    QCOMPARE(
        box->text(),
        QString("MP3 Vantrel\r\n"
                "beta 1\r\n"
                "\r\n"
                "Gives the MP3 files of one folder new names built from a naming template.\r\n"
                "\r\n"
                "I will make a better looking version when you want it!\r\n"
                "Write to vantrel@example.org or contact me in #vantrel on irc.example.net.\r\n"
                "Also gimme your suggestions and bugreports..."));
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);

    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    // The QPointer becomes null when the box is deleted, so this waits until the box is really
    // gone and not just hidden. Otherwise the next row could find the old box by its name.
    QTRY_VERIFY(box.isNull());
}

void WindowLayoutTest::presetLists_data() {
    QTest::addColumn<QString>("name");
    // The length of the full list, checked in the opened list or, for typed text, in the box
    // itself.
    QTest::addColumn<int>("presetCount");
    // Either the list is opened with F4 and a preset taken from it with Down and Enter, or
    // `typed` replaces the text, which must stay as typed: nothing is completed.
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("Group-ID, third preset") << "Edit4" << 5 << 2 << "" << "qy";
    // Downs count from the current preset, which is the first one at the start. One Down reaches
    // the second template, and two Downs in the group list lead from "kv71" over "rqm" to "qy".
    QTest::newRow("File-Format, second preset") << "Edit5" << 5 << 1 << "" << "(%artist%)-%title%_(%remix%)_%groupid%.mp3";
    // "qym" is the start of "qymax", so automatic completion would show up as extra letters.
    QTest::newRow("Group-ID, start of a preset typed") << "Edit4" << 5 << 0 << "qym" << "qym";
    QTest::newRow("File-Format, start of a preset typed") << "Edit5" << 5 << 0 << "(%art" << "(%art";
    // clang-format on
}

void WindowLayoutTest::presetLists() {
    QFETCH(QString, name);
    QFETCH(int, presetCount);
    QFETCH(int, downs);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    auto* box = Find<QComboBox>(name);
    QVERIFY(box);
    // Kept to be put back at the end, because the window is shared between the rows.
    const QString before = box->currentText();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    box->setFocus();
    // An empty `typed` marks a row that uses the list; `downs` has no effect on the other rows.
    if (typed.isEmpty()) {
        QTest::keyClick(box, Qt::Key_F4);
        // The list may take a moment to open, so the test waits before it reads the list or sends
        // keys to it.
        QTRY_VERIFY(box->view()->isVisible());
        QCOMPARE(box->view()->model()->rowCount(), presetCount);
        // As tall as the presets and no taller: every preset shows and none needs scrolling.
        QCOMPARE(box->view()->verticalScrollBar()->maximum(), 0);
        // The opened list is a widget of its own, so the arrow keys and Return are sent to it and
        // not to the box.
        for (int i = 0; i < downs; ++i) {
            QTest::keyClick(box->view(), Qt::Key_Down);
        }
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
    } else {
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box->lineEdit(), typed);
        // Typing must not add the text to the presets.
        QCOMPARE(box->count(), presetCount);
    }
    QCOMPARE(box->currentText(), text);
    // The text is read from the box and from its line edit, so that the value the program reads
    // and the one the user sees are both checked.
    QCOMPARE(box->lineEdit()->text(), text);
    box->setEditText(before);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
