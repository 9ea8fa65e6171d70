#pragma once

#include "foundation/text/VString.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QString>

#include <optional>

class QWidget;

// Each question gives a path of the program that may be opened, or nothing when the user cancels. The folders lie
// below the program folder.

/// With the editor's own dialog, which does not lead out of the folder. The folder is made when it is missing.
std::optional<VString> AskForMusicFile(QWidget* pParent, const char* szFolder, const char* szPattern);

/// `filter` is such as "hcm files(*.hcm)", or empty; all files are offered as well.
std::optional<VString> AskForFileToOpen(QWidget* pParent, std::string_view folder, const QString& filter);

std::optional<VString> AskForFolder(QWidget* pParent, const QString& caption, std::string_view firstFolder);

/// A path as the user knows it: where the file lies on disk, or as given when it leads nowhere.
QString ShownPath(std::string_view path);

/// Appends ".rwm" where it is missing, and then asks before a file is replaced.
std::optional<VString> AskForBundleToSave(QWidget* pParent, std::string_view suggestion);

template <class Work>
auto WithWaitCursor(Work work)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    return work();
}
