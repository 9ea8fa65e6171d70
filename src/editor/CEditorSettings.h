#pragma once

#include <string_view>

/// The user's settings. The last two are not stored.
struct CEditorSettings {
    static constexpr char kFile[] = "UserData\\Taktorin.ini";

    /// False, without a change, when the file does not open.
    bool Load(std::string_view path);
    bool Save(std::string_view path) const;

    /// Brings the timeline's values into their ranges.
    void Clamp();

    int m_iCellWidth = 6;          ///< in pixels
    int m_iMarkWidth = 1;          ///< the cells over which a block without a length is drawn
    int m_iMarkAlign = 1;          ///< blocks start on multiples of this many cells
    int m_iSequenceMarkWidth = 16; ///< the cells of a new key-sequence block
    float m_fMotionBPM = 110;      ///< of a new action block

    float m_fCameraSpeed = 0.6f; ///< for each tick
    float m_fDaylight = 0.9f;
};
