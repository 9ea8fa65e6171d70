/*
 * Runs a modal file dialog around a CFolderBrowser, which holds the current folder and its entries
 * while the widgets mirror them. Navigation changes the browser and then calls Relist, which reads
 * the folder and refills the look-in box and the file list; Choose sets the chosen name, the name
 * box and the preview together. Row n of the file list is entry n of the browser, so whatever
 * changes the entries must refill the list. The library variant adds multiple selection, sorting,
 * a choice of type and a remembered folder.
 */
#include "filedialog/CSorvikDlg.h"

#include "engine/core/V3DEngine.h"
#include "filedialog/CFilePreview.h"
#include "filedialog/QtText.h"
#include "foundation/file/VSafeFile.h"
#include "foundation/record/Record.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Path.h"
#include "sound/engine/VMEngine.h"
#include "sound/engine/VMSoundEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr QSize kDialogSize(640, 520);
constexpr int kFolderBarWidth = 90;
constexpr int kBarIconSize = 24;
constexpr int kIndentChars = 3;
// Saving cuts the text to this length and restoring refuses a longer one, so both must use the
// same limit.
constexpr std::size_t kLongestRememberedFolder = 259;

const QStringList kUsualTypes = {"All Files (*.*)", "Sound Files (*.mp3, *.wav)", "Text Files(*.txt)",
                                 "Texture Files (*.bmp, *.tga, *.jpg, *.dds)"};

VMSoundBufferMan* SoundsOf(const V3DEngine* pEngine)
{
    // Any missing link gives null, which the preview accepts; the dialog then works without sound.
    const VMEngine* pMedia = pEngine ? pEngine->GetMediaEngine() : nullptr;
    return pMedia && pMedia->GetSoundEngine() ? pMedia->GetSoundEngine()->GetSoundBufferMan() : nullptr;
}

/// Named after the host program.
VString LastFolderFile()
{
    return FromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".dir");
}

DialogPicture PictureOf(const CFolderBrowser::Entry& entry)
{
    if (entry.bFolder)
        return DialogPicture::Folder;
    const std::string extension = ExtensionOf(entry.strName);
    return NamesTexture(extension) ? DialogPicture::Texture
           : NamesSound(extension) ? DialogPicture::Sound
                                   : DialogPicture::File;
}

} // namespace

CSorvikDlg::CSorvikDlg(V3DEngine* pEngine, std::string_view startFolder, std::string_view extension, QWidget* pParent,
                       Variant variant)
    : QDialog(pParent), m_variant(variant), m_browser(startFolder), m_strExtension(extension),
      m_pFolderBar(new QListWidget), m_pLookIn(new QComboBox), m_pFiles(new QListWidget), m_pName(new QLineEdit),
      m_pTypes(new QComboBox), m_pShowPreview(new QCheckBox("Preview")),
      m_pPreview(new CFilePreview(pEngine ? pEngine->GetV3DDevice() : nullptr, SoundsOf(pEngine)))
{
    setWindowTitle("SorvikDlg");
    m_pFolderBar->setObjectName("folders");
    m_pFolderBar->setViewMode(QListView::IconMode);
    m_pFolderBar->setMovement(QListView::Static);
    m_pFolderBar->setIconSize({kBarIconSize, kBarIconSize});
    // A cell is 90 - 24 / 2 = 78 wide and 48 high, which leaves 12 pixels of the bar's width free.
    m_pFolderBar->setGridSize({kFolderBarWidth - kBarIconSize / 2, 2 * kBarIconSize});
    m_pFolderBar->setFixedWidth(kFolderBarWidth);
    m_pFolderBar->setStyleSheet("QListWidget { background: #5F5F5F; color: white; }");
    m_pLookIn->setObjectName("lookIn");
    m_pFiles->setObjectName("files");
    m_pFiles->setWrapping(true);
    m_pFiles->setResizeMode(QListView::Adjust);
    m_pFiles->setSelectionMode(IsLibrary() ? QListView::ExtendedSelection : QListView::SingleSelection);
    m_pTypes->setObjectName("types");
    m_pTypes->setEnabled(IsLibrary());

    LayOut();
    ConnectLists();
    resize(kDialogSize);
}

QLayout* CSorvikDlg::MakeNavigationRow()
{
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(m_pLookIn, 1);
    const auto addButton = [&](DialogPicture picture, const char* szName, auto onClick) {
        auto* pButton = new QToolButton;
        pButton->setIcon(Picture(picture));
        pButton->setObjectName(szName);
        pButton->setToolTip(szName);
        connect(pButton, &QToolButton::clicked, this, onClick);
        pRow->addWidget(pButton);
    };
    addButton(DialogPicture::Back, "Back", [this] {
        // Going back must not pass through GoTo, which would record the step as a new visit.
        m_browser.GoBack();
        Relist();
    });
    addButton(DialogPicture::Up, "Up", [this] {
        // Going up is a visit like any other, so Back can undo it. In the start folder the button
        // does nothing.
        if (const std::size_t depth = m_browser.GetPlace().size(); depth > 0)
            GoUpTo(depth - 1);
    });
    if (IsLibrary()) {
        addButton(DialogPicture::Sort, "Sort", [this] {
            m_browser.SortByBytes();
            // Only the list is refilled: Relist would read the folder again and lose the new
            // order.
            FillFiles();
        });
    }
    return pRow;
}

QLayout* CSorvikDlg::MakeButtons()
{
    auto* pColumn = new QVBoxLayout;
    const auto addButton = [&](const char* szText, auto onClick) {
        auto* pButton = new QPushButton(szText);
        pButton->setObjectName(szText);
        connect(pButton, &QPushButton::clicked, this, onClick);
        pColumn->addWidget(pButton);
        return pButton;
    };
    // Calls this class's own accept, which may keep the dialog open. As the default button it also
    // answers the Enter key.
    addButton("Open", [this] { accept(); })->setDefault(true);
    addButton("Cancel", [this] { reject(); });
    if (IsLibrary()) {
        addButton("置空", [this] {
            m_bCleared = true;
            // The base class is called directly, so the folder is not saved. The flag tells this
            // result from an ordinary acceptance.
            QDialog::accept();
        });
    }
    pColumn->addStretch();
    return pColumn;
}

void CSorvikDlg::LayOut()
{
    auto* pGrid = new QGridLayout;
    pGrid->addWidget(new QLabel("History:"), 0, 0);
    pGrid->addWidget(new QComboBox, 0, 1, 1, 2);
    pGrid->addWidget(new QLabel("LookIn:"), 1, 0);
    pGrid->addLayout(MakeNavigationRow(), 1, 1, 1, 2);
    pGrid->addWidget(m_pFiles, 2, 0, 1, 3);
    pGrid->addWidget(new QLabel("File Name:"), 3, 0);
    pGrid->addWidget(m_pName, 3, 1);
    pGrid->addWidget(new QLabel("Files of Type:"), 4, 0);
    pGrid->addWidget(m_pTypes, 4, 1);
    pGrid->addWidget(m_pShowPreview, 5, 0, Qt::AlignTop);
    pGrid->addWidget(m_pPreview, 5, 1);
    // The buttons span rows 3 to 5, beside the name, the types and the preview.
    pGrid->addLayout(MakeButtons(), 3, 2, 3, 1);
    pGrid->setRowStretch(2, 1);
    pGrid->setColumnStretch(1, 1);

    auto* pLayout = new QHBoxLayout(this);
    pLayout->addWidget(m_pFolderBar);
    pLayout->addLayout(pGrid);
}

void CSorvikDlg::ConnectLists()
{
    // The item carries the folder's name as raw bytes, so it need not be converted back from the
    // label. A place of one name lies directly below the start folder.
    connect(m_pFolderBar, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* pItem) { GoTo({pItem->data(Qt::UserRole).toByteArray().toStdString()}); });
    // The index is the depth: item 0 is the start folder and item 2 lies two folders below it. The
    // activated signal comes from the user only, so refilling the box does not navigate.
    connect(m_pLookIn, &QComboBox::activated, this, [this](int depth) { GoUpTo(depth); });
    connect(m_pFiles, &QListWidget::doubleClicked, this,
            [this](const QModelIndex& item) { OnDoubleClick(item.row()); });
    if (IsLibrary())
        connect(m_pFiles, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    else {
        connect(m_pFiles, &QListWidget::clicked, this, [this](const QModelIndex& item) { Choose(item.row()); });
        // Picked by the arrow keys or by typing its first letters, a file is chosen as by a click.
        connect(m_pFiles, &QListWidget::itemSelectionChanged, this, [this] {
            const int row = m_pFiles->currentRow();
            // While a mouse button is down, the clicked signal will follow and choose the row.
            // Without this test one click would load the preview twice.
            if (row >= 0 && m_pFiles->currentItem()->isSelected() && QGuiApplication::mouseButtons() == Qt::NoButton)
                Choose(row);
        });
    }

    // Typing empties the choice and the box, so a name can only come from the list. The setText in
    // Choose does not raise textEdited, so this does not call itself.
    connect(m_pName, &QLineEdit::textEdited, this, [this] { Choose(-1); });
    connect(m_pShowPreview, &QCheckBox::clicked, this, [this] { UpdatePreview(true); });
    connect(m_pTypes, &QComboBox::activated, this, [this] {
        ApplyType();
        Relist();
    });
}

bool CSorvikDlg::DoModal()
{
    m_bCleared = false;
    m_pShowPreview->setChecked(true);
    // The types come first because they set the filter that the first listing uses.
    FillTypes();
    // A remembered folder that can no longer be listed also ends here, and the dialog falls back
    // to the start folder.
    if (!IsLibrary() || !RestoreLastFolder()) {
        m_browser.Restart();
        Relist();
    }

    m_pFolderBar->clear();
    const QIcon folder = Picture(DialogPicture::BarFolder);
    for (const std::string& name : m_browser.ListStartFolders())
        (new QListWidgetItem(folder, ToQString(name), m_pFolderBar))
            ->setData(Qt::UserRole, QByteArray::fromStdString(name));

    m_pFiles->setFocus();
    // The parent may delete the dialog while it is shown.
    const QPointer alive(this);
    const bool accepted = exec() == Accepted;
    if (!alive)
        return false;
    // The preview lives on after exec returns, so its sound would go on playing.
    m_pPreview->ReleaseSound();
    return accepted;
}

void CSorvikDlg::accept()
{
    // A cancelled dialog does not get here and leaves the remembered folder as it was.
    if (IsLibrary())
        SaveLastFolder();
    // The library variant accepts even with nothing chosen; the other stays open until there is a
    // file.
    if (IsLibrary() || !m_strChosen.empty())
        QDialog::accept();
}

void CSorvikDlg::FillTypes()
{
    m_pTypes->clear();
    const QString extension = ToQString(m_strExtension);
    // With the extension "*.abc", the library variant lists that one type, and the other lists
    // "Files(*.*)" and "Files(*.abc)" with the second selected. Without an extension both offer
    // the usual types.
    if (extension.isEmpty() || (!IsLibrary() && extension == CFolderBrowser::kAllFiles)) {
        m_pTypes->addItems(kUsualTypes);
    } else if (IsLibrary()) {
        m_pTypes->addItem(extension + "文件");
    } else {
        m_pTypes->addItems({"Files(*.*)", QString("Files(%1)").arg(extension)});
        m_pTypes->setCurrentIndex(1);
    }
    ApplyType();
}

void CSorvikDlg::ApplyType()
{
    // Takes the text between the first brackets: "Sound Files (*.mp3, *.wav)" gives "*.mp3,
    // *.wav". An extension given to the constructor overrides it, so a type without brackets does
    // no harm. The filter takes effect at the next listing.
    const QString patterns = m_pTypes->currentText().section('(', 1).section(')', 0, 0);
    m_browser.SetFilter(m_strExtension.empty() ? patterns.toStdString() : m_strExtension);
}

bool CSorvikDlg::RestoreLastFolder()
{
    VFile file;
    std::string text;
    CFolderBrowser::Place place;
    // The tests run in order, and each relies on those before it: the text is measured and matched
    // against the start folder only once it has been read.
    if (!os::IsFile(LastFolderFile()) || !file.Open(LastFolderFile(), VFOPEN_READ | VFOPEN_BINARY)
        || !BinaryReader(file).Read(text) || text.size() > kLongestRememberedFolder || !m_browser.Recall(text, place))
        return false;
    m_browser.Restart(std::move(place));
    return Relist();
}

void CSorvikDlg::SaveLastFolder() const
{
    const std::string text(os::Truncate(m_browser.Remember(), kLongestRememberedFolder));
    VSafeFile file;
    // Commit is reached only when the file was opened and the whole text written. A failure is
    // silent, as the folder is a mere convenience.
    if (file.Open(LastFolderFile(), VFOPEN_CREATE | VFOPEN_BINARY | VFOPEN_NOTAG) && BinaryWriter(file).Write(text))
        file.Commit();
}

void CSorvikDlg::GoTo(CFolderBrowser::Place place)
{
    m_browser.GoTo(std::move(place));
    Relist();
}

void CSorvikDlg::GoUpTo(std::size_t depth)
{
    const CFolderBrowser::Place& place = m_browser.GetPlace();
    // Keeps the first names: depth 1 in a\b\c gives a. It builds a new list, because GoTo replaces
    // the one that place refers to. The depth must not exceed the current one.
    GoTo({place.begin(), place.begin() + static_cast<std::ptrdiff_t>(depth)});
}

bool CSorvikDlg::Relist()
{
    const bool listed = m_browser.List();
    // The widgets are refilled even after a failure, so they show the place that could not be
    // read, with no files, and the user can leave it.
    FillLookIn();
    FillFiles();
    if (!listed && IsLibrary())
        QMessageBox::warning(this, windowTitle(), "No files found!");
    return listed;
}

void CSorvikDlg::FillLookIn()
{
    m_pLookIn->clear();
    // The user knows the start folder by where it lies on the disk, not by the name that the program gives it.
    const std::string start = m_browser.GetStartPath();
    const std::optional<std::string> startOnDisk = os::ResolvePath(start);
    // The resolved path is read as UTF-8, while the program's own names go through ToQString.
    m_pLookIn->addItem(Picture(DialogPicture::RootFolder),
                       startOnDisk ? QString::fromStdString(*startOnDisk) : ToQString(start));
    for (const std::string& name : m_browser.GetPlace())
        m_pLookIn->addItem(Picture(DialogPicture::Folder),
                           QString(m_pLookIn->count() * kIndentChars, ' ') + ToQString(name));
    m_pLookIn->setCurrentIndex(m_pLookIn->count() - 1);
}

void CSorvikDlg::FillFiles()
{
    // Clearing the list could raise a selection change and run handlers while rows and entries
    // differ. With the signals blocked, the selection and the choice are reset by hand at the end.
    const QSignalBlocker quiet(m_pFiles);
    m_pFiles->clear();
    std::map<DialogPicture, QIcon> icons;
    for (const CFolderBrowser::Entry& entry : m_browser.GetEntries()) {
        // Each kind of icon is made once per filling and then shared by its rows.
        const auto [icon, isNew] = icons.try_emplace(PictureOf(entry));
        if (isNew)
            icon->second = Picture(icon->first);
        new QListWidgetItem(icon->second, ToQString(entry.strName), m_pFiles);
    }
    m_aSelected.clear();
    Choose(-1);
}

void CSorvikDlg::OnDoubleClick(int row)
{
    const CFolderBrowser::Entry entry = m_browser.GetEntries()[row];
    if (entry.bFolder) {
        CFolderBrowser::Place place = m_browser.GetPlace();
        place.push_back(entry.strName);
        return GoTo(std::move(place));
    }
    // A double click on a file is a choice followed by Open.
    m_strChosen = entry.strName;
    accept();
}

void CSorvikDlg::OnSelectionChanged()
{
    m_aSelected.clear();
    // The names are gathered in list order, not in the order of the clicks, and include folders.
    for (int row = 0; row < m_pFiles->count(); ++row) {
        if (m_pFiles->item(row)->isSelected())
            m_aSelected.push_back(m_browser.GetEntries()[row].strName);
    }
    // The current row can outlast the selection, so an empty selection has to be passed on as -1.
    Choose(m_aSelected.empty() ? -1 : m_pFiles->currentRow());
}

/// A folder, or no row, empties the choice.
void CSorvikDlg::Choose(int row)
{
    const bool isFile = row >= 0 && !m_browser.GetEntries()[row].bFolder;
    m_strChosen = isFile ? m_browser.GetEntries()[row].strName : "";
    m_pName->setText(ToQString(m_strChosen));
    // The preview reads m_strChosen, so it must be updated after the new choice is stored.
    UpdatePreview(false);
}

void CSorvikDlg::UpdatePreview(bool bothKinds)
{
    const bool wanted = m_pShowPreview->isChecked() && !m_strChosen.empty();
    const bool isTexture = wanted && NamesTexture(m_strChosen);
    const bool isSound = wanted && NamesSound(m_strChosen);
    // A name can match both kinds, such as "wav_icon.bmp". The picture then wins, and the sound
    // plays as well only when bothKinds is set, which is when the user ticks the box. A file that
    // is only a sound leaves the last picture standing.
    if (isTexture)
        m_pPreview->ShowTexture(GetRelativeFileName());
    else if (!isSound)
        m_pPreview->ClearPicture();

    if (!wanted)
        m_pPreview->ReleaseSound();
    else if (isSound && (bothKinds || !isTexture))
        m_pPreview->PlaySound(GetRelativeFileName());
}
