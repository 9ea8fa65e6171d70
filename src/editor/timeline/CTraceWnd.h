#pragma once

#include "editor/timeline/CTraceEditor.h"

#include <QAbstractScrollArea>

#include <functional>

class QMenu;

/// The channel window: a floating tool window around the timeline, with its context menus and dialogs.
class CTraceWnd : public QAbstractScrollArea, public CTraceEditor {
public:
    explicit CTraceWnd(QWidget* pOwner);

    /// Makes the drawing area as large as the grid would like.
    void ResizeToIdeal();

    /// Asks for a song, loads and measures it, and shows its properties.
    void OnLoadSong();
    void OnSongProperties();
    void OnChannelProperties();
    void OnBlockProperties();

    /// The menu for the spot of the last press.
    void FillContextMenu(QMenu& menu);

    /// Gets the presses and releases of keys, which belong to the view.
    std::function<void(QKeyEvent&)> m_onKey;

    /// After a song has been decoded, or has failed to.
    std::function<void()> m_onSongLoaded;

protected:
    void Repaint() override;

    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override { m_onKey(*pEvent); }
    void keyReleaseEvent(QKeyEvent* pEvent) override { m_onKey(*pEvent); }

private:
    /// The window's size without cells or rows.
    QSize GetLeastBaseSize() const;
    /// Lets the window manager snap a drag of the border to whole cells of the present width.
    void StepSizeByCells();
    void AddChannelItems(QMenu& menu);

    // Nothing when the dialog was cancelled, else whether the track set took its values.
    std::optional<bool> EditChannel(CHLChannelKind kind, int channel);
    std::optional<bool> EditActionChannel(int channel);
    std::optional<bool> EditBlock(const CHLDataBlock& block, int channel, int index);
    void FinishEdit(std::optional<bool> stored, const char* szFailure);

    bool m_bSettingBars = false;
};
