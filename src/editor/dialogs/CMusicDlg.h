#pragma once

#include "chart/song/CHLSongRecord.h"
#include "editor/dialogs/CFormDlg.h"

#include <QTimer>

class CHLSongInfo;
class CWaveformCtrl;
class VMSoundBuffer;
class VMSoundEngine;

/// A song's tempo, beat start, idle bars and texts. It plays the song with a click on every beat, so that the first
/// two can be checked by ear. The song itself is left as it is.
class CMusicDlg : public CFormDlg {
public:
    /// Both outlive the dialog.
    CMusicDlg(QWidget* pParent, CHLSongInfo& song, VMSoundEngine* pSoundEngine);
    ~CMusicDlg() override;

    /// The song's record with what the user has entered.
    CHLSongRecord GetValues() const;

    /// Why the game would not take such a song, in UTF-8; null when it would.
    static const char* FindFault(double lengthMs, float bpm, int idleBars, double beatStartMs);

    /// The same for the song as it stands: what the dialog would refuse at OK.
    static const char* FindFault(const CHLSongInfo& song);

protected:
    void accept() override;
    /// Stops the beat, and on anything but OK the song too.
    void done(int result) override;

private:
    void AddWaveformRows();
    void AddTimingRows();
    void AddTextRows();
    QDialog* MakeHelpPanel();
    void PlaceHelpPanel(QDialog& panel);

    std::int64_t GetBeatStartMs() const;
    void SetTimeFields(std::int64_t milliseconds);
    void MoveBeatStartTo(std::int64_t milliseconds);
    void OnUpdate();
    void OnSpin(int milliseconds);
    void OnPreview();
    void OnStop();
    void OnTimer();

    CHLSongInfo& m_song;
    VMSoundEngine* m_pSoundEngine;
    VMSoundBuffer* m_pCymbal = nullptr;

    CHLSongRecord m_values;
    float m_fBPM;
    int m_iIdleBars;
    int m_iMinutes = 0;
    int m_iSeconds = 0;
    int m_iMilliseconds = 0;

    CWaveformCtrl* m_pWaveform;
    std::vector<QWidget*> m_aLockedWhilePlaying;
    QTimer m_timer{this};
    std::uint32_t m_uLastTickMs;
    std::uint64_t m_uPreviewStartUs = 0;
    std::optional<int> m_lastBeat; ///< set while the preview runs
};
