/*
 * Asks the user for files and folders, and translates between the program's paths and those on
 * disk. A program path goes through OnDisk or FolderOnDisk before a QFileDialog sees it, and the
 * choice comes back through Admit, so callers receive program paths only. Ask runs these dialogs
 * and reports a cancelled one as an empty string, which the callers turn into nullopt.
 * AskForMusicFile takes another route, through CSorvikDlg and its relative file name.
 */
#include "editor/dialogs/FileQuestions.h"

#include "editor/CRenderWrapper.h"
#include "editor/dialogs/Prompts.h"
#include "filedialog/CSorvikDlg.h"
#include "filedialog/QtText.h"
#include "foundation/file/VFileModule.h"
#include "platform/os/Path.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace {

QString OnDisk(std::string_view path)
{
    // A path that does not resolve becomes the program folder.
    return QFile::decodeName(os::ResolvePath(path).value_or(os::ProgramFolderOnDisk()).c_str());
}

/// The folder on disk, or the nearest one above it that exists. Files in packages have no folder, and the system's
/// dialog would start in the working directory instead.
QString FolderOnDisk(std::string_view folder)
{
    const QString programFolder = QFile::decodeName(os::ProgramFolderOnDisk().c_str());
    QString place = OnDisk(folder);
    // Climbs one level at a time, and only below the program folder: if /app/a/b is missing but
    // /app/a exists, the result is /app/a. The added slash keeps a neighbour such as /app2 from
    // passing for a folder inside /app.
    while (!QFileInfo(place).isDir() && place.startsWith(programFolder + '/'))
        place = QFileInfo(place).absolutePath();
    return QFileInfo(place).isDir() ? place : programFolder;
}

VString Admit(const QString& diskPath)
{
    return VString(os::AdmitUserPath(QFile::encodeName(diskPath).toStdString()));
}

/// Wide enough for the columns of the detailed list.
constexpr QSize kFileDialogSize(800, 480);

/// The chosen file or folder, or nothing.
QString Ask(QFileDialog& dialog)
{
    // The name takes the width that is left; size, type and date are never cut.
    if (auto* pDetails = dialog.findChild<QTreeView*>()) {
        QHeaderView& header = *pDetails->header();
        header.setStretchLastSection(false);
        header.setSectionResizeMode(QHeaderView::ResizeToContents);
        // Has to follow the call for all columns, which would otherwise overwrite the mode of the
        // name column.
        header.setSectionResizeMode(0, QHeaderView::Stretch);
    }
    dialog.resize(kFileDialogSize);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

bool MayReplace(QWidget* pParent, const QString& diskPath)
{
    return AskYesNo(pParent, "另存为", QFileInfo(diskPath).fileName() + " 已存在。\n要替换它吗?") == Answer::Yes;
}

} // namespace

std::optional<VString> AskForMusicFile(QWidget* pParent, const char* szFolder, const char* szPattern)
{
    VCreateDirectoryPath(szFolder);
    CSorvikDlg dialog(g_Render.GetEngine(), szFolder, szPattern, pParent);
    return dialog.DoModal() ? std::optional(VString(dialog.GetRelativeFileName())) : std::nullopt;
}

std::optional<VString> AskForFileToOpen(QWidget* pParent, std::string_view folder, const QString& filter)
{
    // "hcm files(*.hcm)" becomes "hcm files(*.hcm);;All files(*)"; Qt separates filters by two
    // semicolons.
    const QString filters = (filter.isEmpty() ? "" : filter + ";;") + "All files(*)";
    QFileDialog dialog(pParent, "打开", FolderOnDisk(folder), filters);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString chosen = Ask(dialog);
    return chosen.isEmpty() ? std::nullopt : std::optional(Admit(chosen));
}

std::optional<VString> AskForFolder(QWidget* pParent, const QString& caption, std::string_view firstFolder)
{
    QFileDialog dialog(pParent, caption, FolderOnDisk(firstFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString chosen = Ask(dialog);
    return chosen.isEmpty() ? std::nullopt : std::optional(Admit(chosen));
}

QString ShownPath(std::string_view path)
{
    const std::optional<std::string> diskPath = os::ResolvePath(path);
    return diskPath ? QFile::decodeName(diskPath->c_str()) : ToQString(path);
}

std::optional<VString> AskForBundleToSave(QWidget* pParent, std::string_view suggestion)
{
    VCreateDirectoryPath("MyMusics");
    // Refusing to replace a file opens a new dialog; only cancelling or a usable name ends the
    // loop.
    for (;;) {
        QFileDialog dialog(pParent, "另存为", OnDisk(suggestion.empty() ? "MyMusics" : suggestion),
                           "Tembrol music files(*.rwm)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Qt would ask about the name as typed, before the extension is added: for "song" it would
        // miss an existing song.rwm. MayReplace asks about the final name instead.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        QString chosen = Ask(dialog);
        if (chosen.isEmpty())
            return std::nullopt;
        // Blind to case, so that "SONG.RWM" does not get a second extension.
        if (!chosen.endsWith(".rwm", Qt::CaseInsensitive))
            chosen += ".rwm";

        // Through the program's own path, which is blind to case.
        const VString path = Admit(chosen);
        if (!QFile::exists(OnDisk(path)) || MayReplace(pParent, OnDisk(path)))
            return path;
    }
}
