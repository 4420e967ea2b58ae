// How the window grows: the controls stand where they always did at its smallest size, which is
// also its starting size, and a larger window gives the extra width to the boxes, the table
// and the list, and the extra height to the table and the list.

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

#include "ui/GrowingPage.h"
#include "ui/SummaryLine.h"
#include "ui/TCheckBox95.h"
#include "ui/uMain.h"

void TForm1::LetTheWindowGrow(QSize smallest) {
    using Across = GrowingPage::Across;
    using Down = GrowingPage::Down;
    auto* page = new GrowingPage(this, smallest);
    const struct {
        QWidget* Control;
        Across AcrossRule;
        Down DownRule;
    } anchors[] = {
        {Bevel1, Across::Widens, Down::Stays},
        {Label4, Across::Moves, Down::Stays},
        {Edit4, Across::Moves, Down::Stays},
        {Edit1, Across::Widens, Down::Stays},
        {FolderStrip, Across::Widens, Down::Stays},
        {BrowseButton, Across::Moves, Down::Stays},
        {Button3, Across::Moves, Down::Stays},
        {sg, Across::Widens, Down::GrowsAbove},
        {Label5, Across::Stays, Down::BelowUpper},
        {Edit5, Across::Widens, Down::BelowUpper},
        {Bevel2, Across::Stays, Down::BelowUpper},
        {c0, Across::Stays, Down::BelowUpper},
        {c1, Across::Stays, Down::BelowUpper},
        {c2, Across::Stays, Down::BelowUpper},
        {c3, Across::Stays, Down::BelowUpper},
        {c4, Across::Stays, Down::BelowUpper},
        {c5, Across::Stays, Down::BelowUpper},
        {lf, Across::Widens, Down::GrowsBelow},
        {Button4, Across::Stays, Down::AtBottom},
        {MenuButton, Across::Stays, Down::AtBottom},
        {SummaryLabel, Across::Widens, Down::AtBottom},
        {Button1, Across::Moves, Down::AtBottom},
        {Button2, Across::Moves, Down::AtBottom},
    };
    for (const auto& [control, across, down] : anchors) {
        page->Anchor(control, across, down);
    }
    // The folder strip shortens its text to its width.
    page->OnResized([this] { ShowLoadedFolder(); });

    // On a screen too small for it, the window takes what the screen has, its frame included,
    // and scrolls: a smallest size of the screen's would leave no room for the title bar.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen != nullptr ? screen->availableGeometry().size() : smallest;
    if (room.width() < smallest.width() || room.height() < smallest.height()) {
        resize(smallest.boundedTo(room));
        setWindowState(Qt::WindowMaximized);
    } else {
        setMinimumSize(smallest);
        resize(smallest);
    }
}
