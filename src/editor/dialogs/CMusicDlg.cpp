#include "editor/dialogs/CMusicDlg.h"

#include "chart/song/CHLSongInfo.h"
#include "editor/dialogs/CWaveformCtrl.h"
#include "filedialog/QtText.h"
#include "foundation/time/VTime.h"
#include "sound/buffer/VMSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VMSoundEngine.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMsPerSecond = 1000;
constexpr int kMsPerMinute = 60 * kMsPerSecond;
constexpr int kTimerPeriodMs = 2;
constexpr int kMaxZoom = 100;
constexpr const char* kNoSong = "歌曲加载失败！";

constexpr const char* kHelpTexts[] = {
    "·节拍开始时刻：定义游戏中滚动球开始滚动的位置，影响游戏开始的时间点，也可通过鼠标点击音乐波形中的红色线段来确定开"
    "始的时间点，会影响歌曲节拍重音与Perfect点的准确性，数值进行更改后需要点击更新按钮才能刷新效果。",
    "·显示比率：可对音乐波形显示的比率进行缩放调节。",
    "·BPM：其数值为自动检测出来的歌曲BPM，可按需要进行更改。",
    "·空闲小节：从开始时间点到出KEY组之间的小节数。",
};

std::int64_t BeatStartMs(int beatStart, const CHLSongInfo& song)
{
    return std::int64_t{beatStart} * kMsPerSecond / std::max(song.GetSampleRate(), 1);
}

} // namespace

CMusicDlg::CMusicDlg(QWidget* pParent, CHLSongInfo& song, VMSoundEngine* pSoundEngine)
    : CFormDlg(pParent, "音乐属性"), m_song(song), m_pSoundEngine(pSoundEngine), m_values(song.GetRecord()),
      m_fBPM(static_cast<float>(song.GetBPM())), m_iIdleBars(song.GetIdleLength() / kCellsPerBar),
      m_pWaveform(new CWaveformCtrl(song.GetEnvelope())), m_uLastTickMs(VGetMilliSecond32())
{
    // A song that is still fading out would lock the fields.
    OnStop();
    if (m_pSoundEngine)
        m_pCymbal = m_pSoundEngine->GetSoundBufferMan()->Load2DSound("sfx\\cymbal.wav");
    m_pWaveform->SetBeatStart(song.GetBeatStart());
    SetTimeFields(GetBeatStartMs());

    AddWaveformRows();
    AddTimingRows();
    AddTextRows();
    QDialog* pHelp = MakeHelpPanel();
    const auto toggleHelp = [this, pHelp] {
        if (!pHelp->isVisible())
            PlaceHelpPanel(*pHelp);
        pHelp->setVisible(!pHelp->isVisible());
    };
    Buttons().addButton(MakeButton("帮助", toggleHelp), QDialogButtonBox::HelpRole);

    // The main loop rests while the dialog is open.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.callOnTimeout([this] { OnTimer(); });
    m_timer.start(kTimerPeriodMs);
}

CMusicDlg::~CMusicDlg()
{
    OnStop();
    if (m_pCymbal)
        m_pSoundEngine->GetSoundBufferMan()->Release2DSound(m_pCymbal);
}

void CMusicDlg::AddWaveformRows()
{
    m_pWaveform->m_onPicked = [this] {
        if (TakeValues()) {
            SetTimeFields(GetBeatStartMs());
            ShowValues();
        }
    };
    AddRow({}, m_pWaveform);

    auto* pZoom = new QSlider(Qt::Horizontal);
    auto* pZoomShown = new QLabel;
    pZoom->setRange(1, kMaxZoom);
    pZoom->setFocusPolicy(Qt::ClickFocus);
    connect(pZoom, &QSlider::valueChanged, this, [this, pZoomShown](int zoom) {
        m_pWaveform->SetZoom(zoom);
        pZoomShown->setNum(zoom);
    });
    pZoom->setValue(kMaxZoom / 2);
    AddRow("显示比率", pZoom, pZoomShown, MakeButton("试听", [this] { OnPreview(); }),
           MakeButton("停止", [this] { OnStop(); }));
}

void CMusicDlg::AddTimingRows()
{
    const auto locked = [this](QWidget* pWidget) { return m_aLockedWhilePlaying.emplace_back(pWidget); };
    const auto spinButton = [&](Qt::ArrowType arrow, int step) {
        auto* pButton = new QToolButton;
        pButton->setArrowType(arrow);
        pButton->setAutoRepeat(true);
        connect(pButton, &QToolButton::clicked, this, [this, step] { OnSpin(step); });
        return locked(pButton);
    };

    QWidget* pBpm = locked(Bind(m_fBPM));
    AddRow("BPM:", pBpm);
    pBpm->setFocus();

    QWidget* pMinutes = locked(Bind(m_iMinutes));
    QWidget* pSeconds = locked(Bind(m_iSeconds));
    AddRow("节拍开始时刻:", pMinutes, "分", pSeconds, "秒", locked(Bind(m_iMilliseconds)), "毫秒",
           spinButton(Qt::UpArrow, 1), spinButton(Qt::DownArrow, -1),
           locked(MakeButton("更新", [this] { OnUpdate(); })));
    AddRow("空闲小节:", locked(Bind(m_iIdleBars)));
}

void CMusicDlg::AddTextRows()
{
    AddRow("歌曲名称:", Bind(m_values.strName));
    AddRow("歌手:", Bind(m_values.strSinger));

    auto* pStyle = new QComboBox;
    pStyle->addItems({"嘻哈", "摇滚", "流行", "R&B", "舞曲", "爵士", "布鲁斯"});
    pStyle->setCurrentIndex(std::max(m_values.iStyle, 0) - 1);
    connect(pStyle, &QComboBox::currentIndexChanged, this, [this](int index) { m_values.iStyle = index + 1; });
    AddRow("歌曲风格:", pStyle);

    auto* pNotes = new QPlainTextEdit(ToQString(m_values.strRemarks));
    pNotes->setTabChangesFocus(true);
    pNotes->setFixedHeight(4 * fontMetrics().lineSpacing());
    connect(pNotes, &QPlainTextEdit::textChanged, this,
            [this, pNotes] { m_values.strRemarks = FromQString(pNotes->toPlainText().replace('\n', "\r\n")); });
    AddRow("备注:", pNotes);
}

QDialog* CMusicDlg::MakeHelpPanel()
{
    auto* pPanel = new QDialog(this, Qt::Tool);
    pPanel->setWindowTitle("帮助");
    pPanel->setMinimumWidth(m_pWaveform->minimumWidth());
    auto* pLayout = new QVBoxLayout(pPanel);
    for (const char* szText : kHelpTexts) {
        auto* pLabel = new QLabel(szText);
        pLabel->setWordWrap(true);
        pLayout->addWidget(pLabel);
    }
    return pPanel;
}

void CMusicDlg::PlaceHelpPanel(QDialog& panel)
{
    // The panel's frame is taken to be as thick as this dialog's, which the window manager has already drawn.
    const int titleHeight = geometry().top() - frameGeometry().top();
    const int bottomBorder = frameGeometry().bottom() - geometry().bottom();
    // As wide as the dialog, and only as high as its wrapped texts need.
    panel.resize(width(), std::max(panel.heightForWidth(width()), panel.minimumSizeHint().height()));
    const int panelHeight = titleHeight + panel.height() + bottomBorder;

    // Below the dialog rather than over its buttons; on a low screen the dialog moves up to make room.
    const QRect screenArea = screen()->availableGeometry();
    const bool bOverDialog = frameGeometry().height() + panelHeight > screenArea.height();
    // A window manager keeps a modal dialog above the windows that it owns, so a panel over this one would lie
    // behind it, out of sight, unless it is kept on top. The panel is hidden here, so the flag costs nothing.
    panel.setWindowFlag(Qt::WindowStaysOnTopHint, bOverDialog);
    if (bOverDialog) {
        // A screen too low for both, as a laptop's at 200 %, would push the panel past its bottom and over the
        // buttons: the panel lies over the top of the waveform instead, below the dialog's title bar, and leaves
        // every field and button free.
        panel.move(frameGeometry().left(), geometry().top());
        return;
    }
    const int overflow = frameGeometry().bottom() + 1 + panelHeight - (screenArea.bottom() + 1);
    if (overflow > 0)
        move(pos() - QPoint(0, std::min(overflow, std::max(0, frameGeometry().top() - screenArea.top()))));
    const int panelTop = std::min(frameGeometry().bottom() + 1, screenArea.bottom() + 1 - panelHeight);
    panel.move(frameGeometry().left(), std::max(panelTop, screenArea.top()));
}

CHLSongRecord CMusicDlg::GetValues() const
{
    CHLSongRecord values = m_values;
    values.dBPM = m_fBPM;
    values.iBeatStart = m_pWaveform->GetBeatStart();
    values.iIdleLength = m_iIdleBars * kCellsPerBar;
    return values;
}

std::int64_t CMusicDlg::GetBeatStartMs() const
{
    return BeatStartMs(m_pWaveform->GetBeatStart(), m_song);
}

void CMusicDlg::SetTimeFields(std::int64_t milliseconds)
{
    m_iMinutes = static_cast<int>(milliseconds / kMsPerMinute);
    m_iSeconds = static_cast<int>(milliseconds % kMsPerMinute / kMsPerSecond);
    m_iMilliseconds = static_cast<int>(milliseconds % kMsPerSecond);
}

void CMusicDlg::MoveBeatStartTo(std::int64_t milliseconds)
{
    milliseconds = std::clamp<std::int64_t>(milliseconds, 0, std::llround(m_song.GetLength()));
    m_pWaveform->SetBeatStart(milliseconds * m_song.GetSampleRate() / kMsPerSecond);
    SetTimeFields(milliseconds);
    ShowValues();
}

void CMusicDlg::OnUpdate()
{
    OnSpin(0);
}

void CMusicDlg::OnSpin(int milliseconds)
{
    if (TakeValues()) {
        MoveBeatStartTo(std::int64_t{m_iMinutes} * kMsPerMinute + std::int64_t{m_iSeconds} * kMsPerSecond
                        + m_iMilliseconds + milliseconds);
    }
}

void CMusicDlg::OnPreview()
{
    if (!TakeValues() || !m_song.Play(false))
        return;
    m_song.SetStartPos(m_pWaveform->GetBeatStart());
    m_uPreviewStartUs = VGetMicroSecond();
    m_lastBeat = -1;
}

void CMusicDlg::OnStop()
{
    m_song.Stop(false);
    m_lastBeat.reset();
}

void CMusicDlg::OnTimer()
{
    const std::uint32_t now = VGetMilliSecond32();
    m_song.UpdateMusic(static_cast<int>(now - std::exchange(m_uLastTickMs, now)));

    const bool playing = m_song.IsSongPlaying();
    for (QWidget* pWidget : m_aLockedWhilePlaying)
        pWidget->setEnabled(!playing);
    if (!m_lastBeat || !m_pCymbal)
        return;

    // By the clock since the press, as the preview keeps its play clock; the song itself starts with the next tick.
    // The beat goes on after the song has ended, until the preview is stopped.
    constexpr double kMicrosecondsPerMinute = 60e6;
    const double minutes = static_cast<double>(VGetMicroSecond() - m_uPreviewStartUs) / kMicrosecondsPerMinute;
    const int beat = static_cast<int>(std::clamp(minutes * m_fBPM, 0.0, 1e9));
    if (beat > std::exchange(*m_lastBeat, beat))
        m_pCymbal->Play(false);
}

const char* CMusicDlg::FindFault(double lengthMs, float bpm, int idleBars, double beatStartMs)
{
    constexpr int kMostIdleBars = 50;
    constexpr int kBeatsPerBar = kCellsPerBar / kCellsPerBeat;
    constexpr int kEndBeats = 20;
    constexpr float kSlowestBpm = 60;
    constexpr float kFastestBpm = 300;
    constexpr double kShortestPlayMs = 2 * kMsPerMinute;
    constexpr double kLongestSongMs = 10 * kMsPerMinute;
    constexpr const char* kBadBpm = "歌曲Bpm不能小于60或大于300！";

    if (idleBars < 1)
        return "空闲节拍必须大于0！";
    if (idleBars > kMostIdleBars)
        return "空闲节拍不能超过50！";
    if (bpm <= 0)
        return kBadBpm;

    const double withoutKeysMs = std::trunc((idleBars * kBeatsPerBar + kEndBeats) * double{kMsPerMinute} / bpm);
    if (std::trunc(lengthMs - withoutKeysMs - beatStartMs) < kShortestPlayMs)
        return "歌曲有效时间不能小于2分钟！";
    if (lengthMs > kLongestSongMs)
        return "歌曲时间不能超过10分钟！";
    return bpm < kSlowestBpm || bpm > kFastestBpm ? kBadBpm : nullptr;
}

void CMusicDlg::done(int result)
{
    // After OK the song plays on; only its clicks end with the dialog.
    if (result != Accepted)
        OnStop();
    m_timer.stop();
    CFormDlg::done(result);
}

const char* CMusicDlg::FindFault(const CHLSongInfo& song)
{
    if (!song.IsLoaded())
        return kNoSong;
    return FindFault(song.GetLength(), static_cast<float>(song.GetBPM()), song.GetIdleLength() / kCellsPerBar,
                     static_cast<double>(BeatStartMs(song.GetBeatStart(), song)));
}

void CMusicDlg::accept()
{
    if (!m_song.IsLoaded())
        return ShowMessageBox(this, kNoSong);
    if (!TakeValues())
        return;
    if (const char* szFault = FindFault(m_song.GetLength(), m_fBPM, m_iIdleBars, static_cast<double>(GetBeatStartMs())))
        return ShowMessageBox(this, szFault);
    QDialog::accept();
}
