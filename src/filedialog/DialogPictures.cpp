/*
 * Looks a picture up in a fixed table, tries the bitmap that its row names when the caller allows
 * it, and otherwise takes the standard icon of the application's style. A bitmap that is absent,
 * unreadable or too narrow yields a null pixmap, which leads to the same fallback, so no failure
 * is reported.
 */
#include "filedialog/DialogPictures.h"

#include "platform/os/FileSystem.h"

#include <QApplication>
#include <QBitmap>
#include <QStyle>

namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr QRgb kWhite = 0xFFFFFFFF;

struct Source {
    QStyle::StandardPixmap builtIn;
    const char* szFile = nullptr;

    // In a strip of square icons.
    int index = -1;
    QRgb transparent = 0;
};

constexpr char kListStrip[] = "res\\listicon.bmp";

/// In the order of DialogPicture.
constexpr Source kSources[] = {
    {QStyle::SP_FileDialogBack, "res\\bitmap1.bmp"},
    {QStyle::SP_FileDialogToParent, "res\\selectfolder.bmp"},
    {QStyle::SP_FileDialogListView},
    {QStyle::SP_DirIcon, "res\\bitmap3.bmp", 1, kWhite},
    {QStyle::SP_DirHomeIcon, kListStrip, 1, kMagenta},
    {QStyle::SP_DirIcon, kListStrip, 2, kMagenta},
    {QStyle::SP_FileIcon, kListStrip, 8, kMagenta},
    {QStyle::SP_DesktopIcon, kListStrip, 9, kMagenta},
    {QStyle::SP_MediaVolume, kListStrip, 10, kMagenta},
};

QPixmap ReadFromRes(const Source& source)
{
    QPixmap bitmap;
    bitmap.loadFromData(QByteArray::fromStdString(os::ReadWholeFile(source.szFile).value_or("")));
    if (bitmap.isNull() || source.index < 0)
        return bitmap;

    const int side = bitmap.height();
    // In a strip 16 pixels high, icon 8 starts at x = 128 and needs a width of 144. Copying past
    // the edge would give a blank icon, not a null one, and so defeat the fallback.
    if ((source.index + 1) * side > bitmap.width())
        return {};
    QPixmap icon = bitmap.copy(source.index * side, 0, side, side);
    icon.setMask(icon.createMaskFromColor(source.transparent));
    return icon;
}

} // namespace

QIcon LoadDialogPicture(DialogPicture picture, bool lookInRes)
{
    const Source& source = kSources[static_cast<int>(picture)];
    const QPixmap own = lookInRes && source.szFile ? ReadFromRes(source) : QPixmap();
    return own.isNull() ? QApplication::style()->standardIcon(source.builtIn) : QIcon(own);
}
