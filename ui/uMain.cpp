#include "ui/uMain.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

#include "core/Fields.h"
#include "core/JournalStore.h"
#include "core/NamingVocabulary.h"
#include "fileops/FileSystem.h"
#include "fileops/PathText.h"
#include "fileops/StateFolder.h"
#include "ui/AboutBox.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/ActionProgress.h"
#include "ui/ByteText.h"
#include "ui/CaptionFit.h"
#include "ui/CellEditDelegate.h"
#include "ui/CellNameEvents.h"
#include "ui/ContextMenuKey.h"
#include "ui/DriveNameAction.h"
#include "ui/FileGrid.h"
#include "ui/FileTableModel.h"
#include "ui/FillActions.h"
#include "ui/LeaveOutStep.h"
#include "ui/OutcomeWords.h"
#include "ui/ProgramLook.h"
#include "ui/ResultListCopy.h"
#include "ui/SubfolderAction.h"
#include "ui/SummaryLine.h"
#include "ui/TCheckBox95.h"
#include "ui/WholeTextTip.h"
#include "ui/WindowHistory.h"

namespace {

constexpr int kClientWidth = 692;
constexpr int kClientHeight = 515;
constexpr int kGridRowHeight = 17;
constexpr int kGridColumnWidths[] = {117, 21, 180, 201, 125};
constexpr int kOptionalColumnWidth = 90;
constexpr int kListIconSize = 11;

template <typename Control>
Control* Placed(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

QPushButton* ActionButton(QPushButton* button, bool bold) {
    // No button takes Enter from the boxes: Enter in the path box loads, elsewhere it does
    // nothing.
    button->setAutoDefault(false);
    if (bold) {
        QFont boldFont;
        boldFont.setBold(true);
        button->setFont(boldFont);
    }
    return button;
}

QFrame* Bevel(QFrame* frame) {
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    // Bevels only draw a frame; they stay beneath the controls they surround.
    frame->lower();
    frame->setProperty("beneath", true);
    return frame;
}

template <std::size_t Count>
QStringList TextsOf(const std::array<std::string_view, Count>& presets) {
    QStringList texts;
    for (const std::string_view preset : presets) {
        texts << QString::fromLatin1(preset.data(), static_cast<qsizetype>(preset.size()));
    }
    return texts;
}

QComboBox* PresetBox(QComboBox* box, const QStringList& presets) {
    // Made editable by handing it its line edit, as setEditable(true) does, but without the
    // drop-down list that setEditable builds at once: the box builds that on the first
    // opening, which saves the window's start the making of two lists nobody has opened.
    auto* edit = new QLineEdit(box);
    edit->setPalette(box->palette());
    // The typed text is used as it stands: nothing is completed or added to the list. A line
    // edit that comes with a completer keeps setLineEdit from building one over the list,
    // only to be dropped here.
    QCompleter placeholder;
    edit->setCompleter(&placeholder);
    box->setLineEdit(edit);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(presets);
    return box;
}

// The grid's look and behaviour: fixed rows, columns the user may widen from their starting
// widths, lines between cells, no row header, range selection, and editing in place that
// starts on typing, F2 or a double click.
void SetUpGrid(QTableView* grid) {
    grid->setItemDelegate(new CellEditDelegate(grid));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(kGridRowHeight);
    grid->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    grid->horizontalHeader()->setFixedHeight(kGridRowHeight);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < static_cast<int>(std::size(kGridColumnWidths)); ++column) {
        grid->setColumnWidth(column, kGridColumnWidths[column]);
    }
    // The other fields' columns wait, hidden, until the header's menu shows them; the program
    // keeps no settings, so each run starts with them hidden.
    QHeaderView* header = grid->horizontalHeader();
    header->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const FieldInfo& field : kFields) {
        if (field.ShownAtStart) {
            continue;
        }
        grid->setColumnHidden(field.Column, true);
        grid->setColumnWidth(field.Column, kOptionalColumnWidth);
        auto* show = new QAction(
            QString::fromUtf8(field.ColumnTitle.data(), static_cast<int>(field.ColumnTitle.size())),
            header);
        show->setObjectName(
            QStringLiteral("Show_") +
            QString::fromUtf8(field.Name.data(), static_cast<int>(field.Name.size())));
        show->setCheckable(true);
        QObject::connect(show, &QAction::toggled, grid, [grid, column = field.Column](bool shown) {
            grid->setColumnHidden(column, !shown);
        });
        header->addAction(show);
    }
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::EditKeyPressed);
    grid->setTabKeyNavigation(true);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Which way a key press takes the focus out of the grid, if it does. Tab and Shift+Tab go from
// cell to cell and leave past the last cell or before the first; with Ctrl they leave from any
// cell, so that the controls after a long table are one key press away.
enum class GridExit { None, Forward, Backward };

GridExit GridExitOf(const FileGrid* grid, const QKeyEvent* key) {
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
        return GridExit::None;
    }
    const bool backward =
        key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) != 0;
    const QModelIndex current = grid->currentIndex();
    const QAbstractItemModel* cells = grid->model();
    const bool atEdge = !current.isValid() ||
                        (backward ? current.row() == 0 && current.column() == 0
                                  : current.row() == cells->rowCount() - 1 &&
                                        current.column() == grid->ShownColumnsInOrder().back());
    if (!atEdge && (key->modifiers() & Qt::ControlModifier) == 0) {
        return GridExit::None;
    }
    return backward ? GridExit::Backward : GridExit::Forward;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_fileSystem(PlatformFileSystem()),
      m_model(m_fileSystem),
      m_tableAdapter(new FileTableModel(m_model, this)),
      m_resultAdapter(new ResultListModel(m_model, this)),
      m_history(new WindowHistory(this)),
      m_menu(nullptr),
      m_leaveOutAction(new QAction(tr("&Leave out or put back"), this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("mp3_vantrel____by_dj_kelmor____beta_1__"));
    setWindowIcon(ProgramIcon());
    setFont(WindowFont());
    setAcceptDrops(true);
    InstallAccessibleInterfaces();
    CreateControls();
    CreateMenu();
    FitCaptions();
    LetTheWindowGrow(QSize(kClientWidth, kClientHeight));
    SetTabOrder();
    NameControls();
    OpenJournals();
    FormCreate();
}

TForm1::~TForm1() {
    // Hiding closes an open cell editor, whose last commit writes into the model's table:
    // that has to happen while the model still exists.
    hide();
}

void TForm1::CreateControls() {
    Label1 = Placed(new QLabel(tr("MP3 Path:"), this), "Label1", 11, 56, 50, 13);
    Label5 = Placed(new QLabel(tr("File-Format:"), this), "Label5", 15, 277, 54, 13);
    Label2 = Placed(new QLabel(tr("Default Artist:"), this), "Label2", 28, 19, 63, 13);
    Label3 = Placed(new QLabel(tr("Default Song title:"), this), "Label3", 267, 19, 84, 13);
    Label4 = Placed(new QLabel(tr("Group-ID:"), this), "Label4", 535, 18, 46, 13);
    Bevel1 = Bevel(Placed(new QFrame(this), "Bevel1", 9, 10, 663, 33));
    Bevel2 = Bevel(Placed(new QFrame(this), "Bevel2", 50, 307, 587, 50));
    Edit1 = Placed(new QLineEdit(this), "Edit1", 58, 53, 456, 21);

    sg = Placed(new FileGrid(*m_tableAdapter, *m_history, this), "sg", 10, 88, 672, 174);
    SetUpGrid(sg);
    ReportCellChanges(sg);
    OpenContextMenuOnShiftF10(sg);
    sg->installEventFilter(this);

    Edit5 = PresetBox(Placed(new QComboBox(this), "Edit5", 76, 274, 590, 21),
                      TextsOf(kTemplatePresets));
    Button1 = ActionButton(
        Placed(new QPushButton(tr("&Preview"), this), "Button1", 475, 487, 89, 23), true);

    lf = Placed(new QListView(this), "lf", 49, 364, 589, 112);
    lf->setModel(m_resultAdapter);
    lf->setItemDelegate(new WholeTextTipDelegate(lf));
    lf->setUniformItemSizes(true);
    lf->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The marks of the lines that did not go through, within the list's 13-pixel lines.
    lf->setIconSize(QSize(kListIconSize, kListIconSize));
    lf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LetResultLinesBeCopied(lf);

    c1 = Placed(new TCheckBox95(tr("Change \"___\" to \"__\""), this), "c1", 233, 312, 148, 17);
    c2 = Placed(new TCheckBox95(tr("Change \"()\" to \"\""), this), "c2", 438, 312, 97, 17);
    c3 = Placed(new TCheckBox95(tr("Change \"__\" to \"_\""), this), "c3", 61, 336, 121, 17);
    Button2 = ActionButton(
        Placed(new QPushButton(tr("&Rename"), this), "Button2", 574, 487, 89, 23), true);
    c0 = Placed(new TCheckBox95(tr("Change \" \" to \"_\""), this), "c0", 61, 312, 120, 17);
    c4 = Placed(new TCheckBox95(tr("uppercase to lowercase"), this), "c4", 233, 336, 140, 17);
    c5 = Placed(new TCheckBox95(tr("Change \"_.mp3\" to \".mp3\""), this), "c5", 438, 336, 160, 17);
    Edit2 = Placed(new QLineEdit(this), "Edit2", 93, 16, 155, 21);
    Edit3 = Placed(new QLineEdit(this), "Edit3", 360, 16, 155, 21);
    Edit4 =
        PresetBox(Placed(new QComboBox(this), "Edit4", 584, 15, 69, 21), TextsOf(kGroupIdPresets));
    Button3 = ActionButton(
        Placed(new QPushButton(tr("&Load files"), this), "Button3", 535, 51, 119, 25), true);
    Button4 = ActionButton(Placed(new QPushButton(tr("&About"), this), "Button4", 25, 482, 75, 23),
                           false);

    BrowseButton = Placed(new QToolButton(this), "BrowseButton", 516, 53, 17, 21);
    BrowseButton->setText(QStringLiteral("..."));
    BrowseButton->setToolTip(tr("Choose the MP3 folder"));
    MenuButton = Placed(new QToolButton(this), "MenuButton", 110, 487, 52, 23);
    MenuButton->setText(tr("Menu"));
    MenuButton->setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(MenuButton);
    MenuButton->setMenu(m_menu);
    SummaryLabel = Placed(new SummaryLine(this), "SummaryLabel", 168, 487, 297, 23);
    FolderStrip = Placed(new QLabel(this), "FolderStrip", 58, 75, 456, 13);

    // A folder dropped on a box is meant for the window, not as text for the box.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->setAcceptDrops(false);
    }

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm1::Button3Click);
    connect(BrowseButton, &QToolButton::clicked, this, &TForm1::ChooseFolder);
    connect(lf->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TForm1::ShowCurrentLine);
}

// The menu's items stand in groups, in this order: fill, edit, folder, drive.
void TForm1::CreateMenu() {
    m_menu->setObjectName(QStringLiteral("WindowMenu"));
    Fills = new FillActions(
        {this, m_model, *m_tableAdapter, sg, SummaryLabel, *m_history, [this] { HandInputs(); }});
    AddWindowAction(Fills->FromTags);
    AddWindowAction(Fills->FromNames);
    m_menu->addSeparator();
    AddWindowAction(m_history->UndoAction());
    AddWindowAction(m_history->RedoAction());
    connect(m_history, &WindowHistory::Stepped, SummaryLabel,
            [this](const QString& words) { SummaryLabel->Add(words); });
    // Only while the focus is in the grid: elsewhere Ctrl+Space belongs to the focused control.
    m_leaveOutAction->setObjectName(QStringLiteral("LeaveOutAction"));
    m_leaveOutAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
    m_leaveOutAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_leaveOutAction, &QAction::triggered, this, &TForm1::ToggleLeftOut);
    sg->addAction(m_leaveOutAction);
    m_menu->addAction(m_leaveOutAction);
    m_menu->addSeparator();
    SubfolderAction = NewSubfolderAction(this);
    m_menu->addAction(SubfolderAction);
    m_menu->addSeparator();
    // Offered beside the rows it fixes too, in the grid's own menu.
    DriveNameAction = NewDriveNameAction(this, [this](bool on) {
        m_model.Options.ReplaceWhatDriveCannotHold = on;
        Button1Click();
    });
    AddWindowAction(DriveNameAction);
}

void TForm1::AddWindowAction(QAction* action) {
    addAction(action);
    m_menu->addAction(action);
    sg->addAction(action);
}

void TForm1::FitCaptions() {
    FitCaption(Label1, Edit1->x());
    FitCaption(Label5, Edit5->x());
    FitCaption(Label2, Edit2->x());
    FitCaption(Label3, Edit3->x());
    FitCaption(Label4, Edit4->x());
    const int insideBevel2 = Bevel2->x() + Bevel2->width() - Bevel2->frameWidth();
    FitCaption(c0, c1->x());
    FitCaption(c1, c2->x());
    FitCaption(c2, insideBevel2);
    FitCaption(c3, c4->x());
    FitCaption(c4, c5->x());
    FitCaption(c5, insideBevel2);
}

void TForm1::SetTabOrder() {
    // The window's own order, with each added control beside the one it stands by: "..." after
    // the path box, the menu after About and the summary after the menu.
    QWidget* const order[] = {Edit2,   Edit3,   Edit4, Edit1,   BrowseButton, Button3,     sg,
                              Edit5,   c0,      c1,    c2,      c3,           c4,          c5,
                              Button1, Button2, lf,    Button4, MenuButton,   SummaryLabel};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void TForm1::NameControls() {
    // Assistive tools name each box by the label beside it. The labels have no access keys, so
    // the pairing gives no shortcut; each box also carries its name itself, without the colon.
    const struct {
        QLabel* Label;
        QWidget* Box;
        QString Name;
    } labelled[] = {
        {Label1, Edit1, tr("MP3 Path")},       {Label5, Edit5, tr("File-Format")},
        {Label2, Edit2, tr("Default Artist")}, {Label3, Edit3, tr("Default Song title")},
        {Label4, Edit4, tr("Group-ID")},
    };
    for (const auto& [label, box, name] : labelled) {
        label->setBuddy(box);
        box->setAccessibleName(name);
        // The focus rests in an editable combo box's line edit, which a screen reader would
        // otherwise name by the text it holds.
        if (auto* combo = qobject_cast<QComboBox*>(box)) {
            combo->lineEdit()->setAccessibleName(name);
        }
    }
    sg->setAccessibleName(tr("Files"));
    lf->setAccessibleName(tr("Results"));
    BrowseButton->setAccessibleName(BrowseButton->toolTip());
    MenuButton->setAccessibleName(tr("Menu"));
    MenuButton->setToolTip(tr("Undo and more"));
    // Qt's AT-SPI bridge says a plain push button, with no hint of the menu it opens.
    MenuButton->setAccessibleDescription(tr("Opens a menu: undo and more"));
}

void TForm1::FormCreate() {
    Edit1->setText(TextOfBytes(m_model.FolderPath));
    Edit2->setText(TextOfBytes(m_model.DefaultArtist));
    Edit3->setText(TextOfBytes(m_model.DefaultTitle));
    Edit4->setEditText(TextOfBytes(m_model.Options.GroupId));
    Edit5->setEditText(TextOfBytes(m_model.Options.Template));
    c0->setChecked(m_model.Options.c0);
    c1->setChecked(m_model.Options.c1);
    c2->setChecked(m_model.Options.c2);
    c3->setChecked(m_model.Options.c3);
    c4->setChecked(m_model.Options.c4);
    c5->setChecked(m_model.Options.c5);
    m_resultAdapter->SetLineFont(lf->font());
    ShowLoadedFolder();
    sg->setCurrentIndex(m_tableAdapter->index(0, 0));
    Edit2->setFocus();
}

void TForm1::Button1Click() {
    HandInputs();
    m_model.Preview();
    ShowResults(ResultListModel::Lines::Planned);
    ShowMessages(PreviewWarnings() << RowSummaryText(m_model.Counts(), SummaryOf::Plan));
}

void TForm1::Button2Click() {
    HandInputs();
    if (!RenameInLoadedFolder()) {
        return;
    }
    {  // the progress closes before any word of the rename's own
        ActionProgress progress(this, tr("Renaming files..."), ActionProgress::Stop::Allowed);
        m_model.Rename(progress.Callback());
    }
    ShowResults(ResultListModel::Lines::Done);
    ShowMessages({RowSummaryText(m_model.Counts(), SummaryOf::Outcome)});
    KeepRenameForUndo();
}

void TForm1::Button3Click() {
    HandInputs();
    // The progress closes before the offer to finish a cut-off rename, which it would hide.
    // A walk down a large tree takes long, and stopping it changes nothing.
    const LoadOutcome outcome = [this] {
        ActionProgress progress(this, tr("Loading files..."),
                                m_model.IncludeSubfolders ? ActionProgress::Stop::Allowed
                                                          : ActionProgress::Stop::NotAllowed);
        return m_model.LoadFiles(progress.Callback());
    }();
    // Only a folder that was read replaces the table and the list.
    const bool read = outcome == LoadOutcome::Loaded || outcome == LoadOutcome::NoMp3Files;
    if (read) {
        m_history->DropRowSteps();
        ShowResults(ResultListModel::Lines::Planned);
        // A selection made in the last folder would silently narrow the next fill or paste.
        sg->selectionModel()->setCurrentIndex(m_tableAdapter->index(0, 0),
                                              QItemSelectionModel::ClearAndSelect);
    }
    // What the reading found comes first: why the folder cannot be read, or what an
    // interrupted rename left in it.
    QStringList messages;
    if (outcome == LoadOutcome::CannotRead && m_model.LoadFailure()) {
        messages << ListingFailureText(*m_model.LoadFailure());
    } else if (read && m_model.LeftoverCount() != 0) {
        messages << LeftoverText(m_model.LeftoverCount());
    }
    if (read) {
        for (const std::string& unreadable : m_model.UnreadableFolders()) {
            messages << UnreadableFolderText(unreadable);
        }
    }
    ShowMessages(messages << LoadOutcomeText(outcome, RemoveBackslash(m_model.FolderPath),
                                             m_model.FileCount()));
    if (read) {
        OfferRecoveryIn(m_model.RowFolders());
        OfferHiddenFilesIn();
        OfferStoredRenamesForUndo(m_model.RowFolders());
    }
}

void TForm1::Button4Click() {
    OpenAboutBox(this);
}

void TForm1::HandInputs() {
    // By its whole path, as the journal of a Rename names it for the next session, which may
    // start in another current folder.
    m_model.FolderPath = AbsolutePath(BytesOfText(Edit1->text()));
    m_model.DefaultArtist = BytesOfText(Edit2->text());
    m_model.DefaultTitle = BytesOfText(Edit3->text());
    m_model.Options.GroupId = BytesOfText(Edit4->currentText());
    m_model.Options.Template = BytesOfText(Edit5->currentText());
    m_model.Options.c0 = c0->isChecked();
    m_model.Options.c1 = c1->isChecked();
    m_model.Options.c2 = c2->isChecked();
    m_model.Options.c3 = c3->isChecked();
    m_model.Options.c4 = c4->isChecked();
    m_model.Options.c5 = c5->isChecked();
    m_model.IncludeSubfolders = SubfolderAction->isChecked();
}

void TForm1::ShowResults(ResultListModel::Lines lines) {
    m_tableAdapter->ShowTableChanges();
    m_resultAdapter->ShowResults(lines);
    ShowLoadedFolder();
}

void TForm1::ShowMessages(const QStringList& messages) {
    SummaryLabel->Tell(messages);
}

void TForm1::ShowCurrentLine(const QModelIndex& line) {
    SummaryLabel->ShowNote(line.data(Qt::ToolTipRole).toString());
}

void TForm1::ShowLoadedFolder() {
    const QString text = m_model.LoadedSubfolders()
                             ? LibraryFolderText(m_model.LoadedFolder(), m_model.FileCount(),
                                                 m_model.RowFolderCount())
                             : LoadedFolderText(m_model.LoadedFolder(), m_model.FileCount());
    FolderStrip->setText(
        FolderStrip->fontMetrics().elidedText(text, Qt::ElideMiddle, FolderStrip->width()));
    FolderStrip->setToolTip(text);
    FolderStrip->setAccessibleName(text);
}

// The most urgent first: a template mistake gives every row a wrong name.
QStringList TForm1::PreviewWarnings() const {
    QStringList warnings;
    for (const UnknownPlaceholder& unknown : UnknownPlaceholders(m_model.Options.Template)) {
        warnings << UnknownPlaceholderText(unknown);
    }
    for (const BraceWarning warning : BraceWarningsOf(m_model.Options.Template)) {
        warnings << BraceWarningText(warning);
    }
    for (const NameWarning warning :
         {NameWarning::SpacesOnly, NameWarning::Hidden, NameWarning::NoMp3Ending}) {
        const auto count =
            std::count(m_model.NameWarnings().begin(), m_model.NameWarnings().end(), warning);
        if (count != 0) {
            warnings << NameWarningCountText(warning, static_cast<int>(count));
        }
    }
    return warnings;
}

bool TForm1::RenameInLoadedFolder() {
    const std::string& loaded = m_model.LoadedFolder();
    if (m_model.FileCount() == 0 || RemoveBackslash(m_model.FolderPath) == loaded) {
        return true;
    }
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("Rename"),
        tr("The path box names another folder than the one loaded.\n\nRename the files loaded "
           "from %1?")
            .arg(TextOfBytes(loaded)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void TForm1::ToggleLeftOut() {
    std::vector<int> rows;
    for (const QModelIndex& index : sg->selectionModel()->selectedIndexes()) {
        const int row = index.row() + 1;
        if (row <= m_model.FileCount() && std::find(rows.begin(), rows.end(), row) == rows.end()) {
            rows.push_back(row);
        }
    }
    if (rows.empty()) {
        return;
    }
    // Leave out unless every row is out already: a mixed selection goes out as one.
    const bool leaveOut =
        !std::all_of(rows.begin(), rows.end(), [this](int row) { return m_model.IsLeftOut(row); });
    const int count = static_cast<int>(rows.size());
    m_history->Push(new LeaveOutStep(m_model, *m_tableAdapter, std::move(rows), leaveOut));
    ShowMessages({LeftOutCountText(count, leaveOut)});
}

void TForm1::LoadFolder(const QString& path) {
    Edit1->setText(QDir::toNativeSeparators(path));
    Button3Click();
}

void TForm1::ChooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, tr("MP3 folder"), Edit1->text());
    // The dialog's window manager does not always give the focus back to the window.
    activateWindow();
    BrowseButton->setFocus();
    if (!folder.isEmpty()) {
        LoadFolder(folder);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sg && event->type() == QEvent::KeyPress) {
        const GridExit exit =
            GridExitOf(static_cast<FileGrid*>(sg), static_cast<QKeyEvent*>(event));
        if (exit != GridExit::None) {
            focusNextPrevChild(exit == GridExit::Forward);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Escape would close a dialog; this one is the program's main window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Enter presses the focused button, as Space does; elsewhere it does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
            button->animateClick();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    LoadFolder(FolderOfDroppedPath(urls.first().toLocalFile()));
}

QString TForm1::FolderOfDroppedPath(const QString& path) const {
    const bool isFolder = m_fileSystem.DirExists(BytesOfText(path));
    return QDir::toNativeSeparators(isFolder ? path : QFileInfo(path).absolutePath());
}
