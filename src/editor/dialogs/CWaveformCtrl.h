#pragma once

#include <QAbstractScrollArea>

#include <functional>
#include <span>

/// A stretch of a song's waveform, with the red line of the beat start, which the mouse moves. It counts in sample
/// frames.
class CWaveformCtrl : public QAbstractScrollArea {
public:
    /// The values outlive the control.
    explicit CWaveformCtrl(std::span<const float> values);

    /// The frames in a pixel.
    void SetZoom(int zoom);

    /// Kept within the song.
    void SetBeatStart(std::int64_t frame);
    int GetBeatStart() const { return m_iBeatStart; }

    /// After a press has moved the line, though not during the drag that follows.
    std::function<void()> m_onPicked;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;

private:
    int GetLastFrame() const { return std::max(static_cast<int>(m_values.size()) - 1, 0); }

    std::span<const float> m_values;
    int m_iZoom = 1;
    int m_iBeatStart = 0;
};
