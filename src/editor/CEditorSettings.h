#pragma once

#include <string_view>

/// The user's settings. The last two are not stored.
struct CEditorSettings {
    static constexpr char kFile[] = "UserData\\Taktorin.ini";

    /// False, without a change, when the file does not open. Values out of range are kept, but for widths below one.
    bool Load(std::string_view path);
    bool Save(std::string_view path) const;

    /// Brings the timeline's values into their ranges, and the tempo to a whole number: the settings command's rule.
    void Clamp();
    /// Widens or narrows the cells, within their range.
    void ChangeCellWidth(int pixels);

    int m_iCellWidth = 6;          ///< in pixels
    int m_iMarkWidth = 1;          ///< the cells over which a block without a length is drawn
    int m_iMarkAlign = 1;          ///< blocks start on multiples of this many cells
    int m_iSequenceMarkWidth = 16; ///< the cells of a new key-sequence block
    float m_fMotionBPM = 110;      ///< of a new action block

    float m_fCameraSpeed = 0.6f; ///< for each tick
    float m_fDaylight = 0.9f;
};
