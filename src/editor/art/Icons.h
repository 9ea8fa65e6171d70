#pragma once

#include <QIcon>
#include <QPixmap>

// The editor's pictures, all drawn from a few strokes so that they are sharp at any size.

enum class Icon {
    Program,
    New,
    Open,
    Save,
    LoadSong,
    SongProperties,
    PlayAll,
    Play,
    Pause,
    Stop,
    BeatPoints,
    CheckedIn,
    CheckedOut
};

QIcon MakeIcon(Icon icon);

/// The arrow of a key code from 1 to 8; a ball for any other number.
QPixmap KeyPixmap(int code, int size);
