/*
 * Shows the preview's options and applies each change as it is made, most of them to g_pGame and
 * the daylight to the settings. The switches work both ways: a toggle calls the game, and
 * ShowGameState then reads the switches back. The sliders and the model count only send their
 * values. Building the window does not touch the game, which may come later, but it must exist
 * before a control that calls it is used.
 */
#include "editor/frame/CFormOption.h"

#include "editor/CEditorSettings.h"
#include "game/CHCGame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QSlider>

namespace {

constexpr int kSliderSteps = 100;
constexpr int kSliderWidth = 160;
constexpr int kBlendMsPerStep = 10;
constexpr int kFirstBlendStep = 20;
// The starter scripts begin with this range, and the slider shows it until it is moved.
constexpr int kFirstBpmRange = 20;
constexpr int kModelCounts[] = {1, 3, 6};

} // namespace

CFormOption::CFormOption(QWidget* pOwner, CEditorSettings& settings)
    : QDialog(pOwner, Qt::Tool), m_pForm(new QFormLayout(this))
{
    setWindowTitle("选项");
    m_pForm->setSizeConstraint(QLayout::SetFixedSize);

    AddSwitch("显示影子", &CHCGame::EnableShadow, [] { return g_pGame->IsShadowOn(); });
    AddSwitch("显示射灯", &CHCGame::EnableSpotLight, [] { return g_pGame->IsSpotLightOn(); });
    AddSwitch("显示大屏幕", &CHCGame::EnableScreenRender, [] { return g_pGame->IsScreenRenderOn(); });
    AddSwitch("全屏泛光", &CHCGame::EnableFullGlow, [] { return g_pGame->IsFullGlowOn(); });
    AddModelCount();
    // The slider opens at step 20, a time of 200, and its 100 steps reach 1000.
    AddSlider("动作过渡时间", kFirstBlendStep, [](int step) { g_pGame->SetActionBlendTime(step * kBlendMsPerStep); });
    AddSlider("BPM范围", kFirstBpmRange, [](int step) { g_pGame->SetBpmRange(static_cast<float>(step)); });
    // Maps 0 to 1 onto the 100 steps: 0.35 opens at step 35, and moving to 40 writes 0.4 through
    // the captured reference.
    AddSlider("昼夜", qRound(settings.m_fDaylight * kSliderSteps),
              [&settings](int step) { settings.m_fDaylight = static_cast<float>(step) / kSliderSteps; });

    // The keys stay with the preview after a click here, or a space meant as a beat would flip an option.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    // Runs after the rows are added, since it reaches only the controls that exist by now.
    for (QWidget* pControl : findChildren<QWidget*>())
        pControl->setFocusPolicy(Qt::NoFocus);
}

void CFormOption::AddSwitch(const QString& label, void (CHCGame::*enable)(bool), std::function<bool()> isOn)
{
    auto* pBox = new QCheckBox(label);
    // A switch that the game cannot turn on stays off.
    connect(pBox, &QCheckBox::toggled, this, [this, enable](bool on) {
        (g_pGame->*enable)(on);
        // Reads back all switches, not just this one, so a change that the game makes to another
        // shows as well.
        ShowGameState();
    });
    m_pForm->addRow(pBox);
    m_aSwitches.push_back({pBox, std::move(isOn)});
}

void CFormOption::ShowGameState()
{
    if (!g_pGame)
        return;
    for (const Switch& option : m_aSwitches) {
        // Without the blocker, setChecked would emit toggled, whose handler calls the game and
        // then this method again.
        const QSignalBlocker quiet(option.pBox);
        option.pBox->setChecked(option.isOn());
    }
}

void CFormOption::showEvent(QShowEvent* pEvent)
{
    // The game may have changed while the window was hidden, so the boxes are brought up to date
    // before it appears.
    ShowGameState();
    QDialog::showEvent(pEvent);
}

void CFormOption::AddModelCount()
{
    auto* pCounts = new QComboBox;
    for (const int count : kModelCounts)
        pCounts->addItem(QString::number(count), count);
    // Connected after the filling, because the first item added changes the current index and
    // would call the game.
    connect(pCounts, &QComboBox::currentIndexChanged, this,
            [pCounts](int index) { g_pGame->SetModelCount(pCounts->itemData(index).toInt()); });
    m_pForm->addRow("角色数量", pCounts);
}

void CFormOption::AddSlider(const QString& label, int value, const std::function<void(int)>& apply)
{
    auto* pSlider = new QSlider(Qt::Horizontal);
    pSlider->setMaximum(kSliderSteps);
    // Set after the maximum, as a slider's default range ends at 99 and would cut off 100, and
    // before the connection, so that the opening value is not applied.
    pSlider->setValue(value);
    pSlider->setMinimumWidth(kSliderWidth);
    connect(pSlider, &QSlider::valueChanged, this, apply);
    m_pForm->addRow(label, pSlider);
}
