#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// The mouse pointers that the board shows.
enum class FWCursor { Arrow, SizeAll };

/// What the window that holds the board gives the view and its dialogs: its timers, its mouse pointer and its
/// clipboard.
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

    /// The clipboard is open between these two; false when it cannot be opened now.
    virtual bool OpenClipboard() = 0;
    virtual void CloseClipboard() = 0;
    /// Empties the open clipboard and gives it the block under the format.
    virtual void SetClipboardData(std::uint32_t format, std::vector<std::uint8_t> block) = 0;
    /// A copy of what the open clipboard holds under the format; nothing when it holds none.
    virtual std::optional<std::vector<std::uint8_t>> GetClipboardData(std::uint32_t format) = 0;
};
