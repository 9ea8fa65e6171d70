#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIMessage.h"

class FWDialogBase;

/// Member handlers of the dialogs, in the base's terms: `FWEvent(&FWDialogBoard::OnLButtonDown)`, and for a command
/// map `FWCommandEntry(&FWDialogPolygonMenu::OnRemoveHandle)`.
using FWEventHandler = void (FWDialogBase::*)(WPARAM, LPARAM);
using FWCommandHandler = void (FWDialogBase::*)();

inline constexpr unsigned FW_EVENT_CLICK = 1125;
inline constexpr unsigned FW_EVENT_REFRESH = 1126;

/// One line of an event map: the control it listens to (null for messages without one), the message and the handler.
/// A table ends with a line whose handler is null.
struct FWEventMapEntry {
    const char* szObjectName;
    unsigned uMessage;
    FWEventHandler pfnHandler;
};

/// A class's events: its own table, searched before its base's map.
struct FWEventMap {
    const FWEventMap* pBaseMap;
    const FWEventMapEntry* pEntries;
};

struct FWCommandMapEntry {
    const char* szCommand;
    FWCommandHandler pfnHandler;
};

struct FWCommandMap {
    const FWCommandMap* pBaseMap;
    const FWCommandMapEntry* pEntries;
};

template <class Dialog>
constexpr FWEventHandler FWEvent(void (Dialog::*pfnHandler)(WPARAM, LPARAM))
{
    return static_cast<FWEventHandler>(pfnHandler);
}

template <class Dialog>
constexpr FWCommandHandler FWCommandEntry(void (Dialog::*pfnHandler)())
{
    return static_cast<FWCommandHandler>(pfnHandler);
}
