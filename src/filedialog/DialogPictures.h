#pragma once

#include <QIcon>

enum class DialogPicture { Back, Up, Sort, BarFolder, RootFolder, Folder, File, Texture, Sound };

/// With `lookInRes`, from the bitmap in the folder "res" when there is one; otherwise the built-in picture.
QIcon LoadDialogPicture(DialogPicture picture, bool lookInRes);
