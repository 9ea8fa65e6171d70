#pragma once

#include <cstdint>
#include <string_view>

/// The mouse pointers that the board shows.
enum class FWCursor { Arrow, SizeAll };

/// What the window that holds the board gives the view: its timers, its mouse pointer and its clipboard.
class FWViewHost {
public:
    virtual ~FWViewHost() = default;

    /// The timer's message comes to the view every so many milliseconds, until it is killed.
    virtual void SetTimer(unsigned id, unsigned milliseconds) = 0;
    /// True when the timer was running.
    virtual bool KillTimer(unsigned id) = 0;
    virtual void SetCursor(FWCursor cursor) = 0;
    /// The id of the clipboard format of that name, registered when it is new; 0 when it cannot be had.
    virtual std::uint32_t RegisterClipboardFormat(std::u16string_view name) = 0;
};
