/*
 * Draws the arrows of the open key group and a slider whose ball follows the music, using models
 * that are placed, ticked and rendered here. Init loads the models, Reset reads the tempo of the
 * coming run, and Tick and Render then work from the event processor's position, play time and
 * input. Tick compares the input with a snapshot of what was last shown, so that unchanged keys
 * play on undisturbed. m_pProcessor is set after loading has succeeded, so a non-null value also
 * vouches for the models.
 */
#include "game/keybar/CHCSeqKeyRender.h"

#include "engine/camera/V3DViewport.h"
#include "foundation/log/VLogOutput.h"
#include "game/CHCGame.h"
#include "game/CHCGameHost.h"
#include "game/play/CHLEventProcessor.h"
#include "game/play/CHLInputController.h"
#include "models/CHCModel.h"
#include "models/data/CHCModelStaticData.h"
#include "platform/os/Gbk.h"
#include "skin/model/V3DSkinModel.h"

namespace {

constexpr const char* kKeyFile = "按键\\按键.hcm";

/// In the order of the pieces.
constexpr const char* kPieceFiles[] = {"highlight.hcm", "highlight_move.hcm", "backboard.hcm", "backboard_move.hcm",
                                       "bar.hcm",       "bar_move.hcm",       "ball.hcm"};

// The name of a key model's action is a direction and a look.
constexpr const char* kDirections[kDirectionKeyCount] = {"左", "右", "上", "下", "左上", "左下", "右上", "右下"};
constexpr const char* kPressedLook = "按下";
constexpr const char* kReversedLook = "反键";

// The most keys that fit on the short board and on the middle one.
constexpr int kShortBoardKeys = 10;
constexpr int kMiddleBoardKeys = 13;

// An x with this value marks a hidden piece, and Render skips the drawing of such a piece.
constexpr int kOffScreen = -10000;

// As parts of the way from the top to the middle of the view.
constexpr double kKeyRowHeight = 1.5;
constexpr double kSliderHeight = 1.33333;

/// The part of the slider that lies before the bar line, where the highlight is.
constexpr double kBarLinePlace = 0.75;

std::unique_ptr<CHCModel> LoadModel(const char* szFile)
{
    const VString path = VString::Formatted("Models\\interface\\%s", Gbk(szFile));
    auto pModel = std::make_unique<CHCModel>();
    if (pModel->Load(path))
        return pModel;
    VLogOutput(kLogError, "CHCSeqKeyRender::Init, failed to load %s!", path.c_str());
    return nullptr;
}

void Place(CHCModel& model, CHCSeqKeyRender::Point at)
{
    model.SetPos({static_cast<float>(at.x), static_cast<float>(at.y), 0});
}

// Works down through the children that follow their parent; the other children are left as they
// are.
void Show(CHCModel& model, bool bShow)
{
    model.SetActive(bShow);
    if (model.GetSkinModel())
        model.GetSkinModel()->SetHidden(!bShow);
    model.PlayCoGfx(bShow);
    for (const auto& [name, pChild] : model.GetChildModels()) {
        if (pChild->FollowsParent())
            Show(*pChild, bShow);
    }
}

/// Whether a key of a group that has been drawn before must begin its look anew.
bool NeedsNewLook(const CHLInputController& input, int index)
{
    const CHLInputController::Progress& now = input.GetProgress();
    const CHLInputController::Progress& drawn = input.GetSnapshot();
    // The key at the entered count has a look of its own, so a step of the count renews two keys:
    // from 2 to 3, index 2 leaves that place and index 3 takes it.
    return input.GetKeyRecord().GetKeys()[index] != input.GetKeyRecord().GetShownKeys()[index]
           || now.entered[index] != drawn.entered[index]
           || (index == now.iEnteredCount) != (index == drawn.iEnteredCount);
}

// Uses g_pGame untested, so the game and its viewport must exist.
const gpu::Viewport& MainView()
{
    return g_pGame->GetV3DViewport()->GetParam();
}

} // namespace

CHCSeqKeyRender::CHCSeqKeyRender() = default;

CHCSeqKeyRender::~CHCSeqKeyRender() = default;

bool CHCSeqKeyRender::Init(CHLEventProcessor* pProcessor)
{
    if (!LoadModels()) {
        // Drops the models that did load. m_pProcessor stays null, and Reset, Tick and Render then
        // do nothing.
        Release();
        return false;
    }
    m_pProcessor = pProcessor;
    SetScale(CHCScreenSize{MainView().width, MainView().height}.GetInterfaceScale());
    return true;
}

bool CHCSeqKeyRender::LoadModels()
{
    for (KeyModels* pRow : {&m_aKeys, &m_aMovingKeys}) {
        for (std::unique_ptr<CHCModel>& pKey : *pRow) {
            if (pKey = LoadModel(kKeyFile); !pKey)
                return false;
        }
    }
    for (int piece = 0; piece < kPieceCount; ++piece) {
        if (m_aPieces[piece] = LoadModel(kPieceFiles[piece]); !m_aPieces[piece])
            return false;
    }
    return true;
}

void CHCSeqKeyRender::Release()
{
    m_pProcessor = nullptr;
    m_aKeys = {};
    m_aMovingKeys = {};
    m_aPieces = {};
}

void CHCSeqKeyRender::SetScale(float fScale)
{
    // At a scale of 0.75 the bar is 135 pixels wide and the keys stand 38 apart, rounded from
    // 38.25.
    const auto scaled = [fScale](int pixels) { return TruncateToInt(std::round(static_cast<float>(pixels) * fScale)); };
    m_fScale = fScale;
    m_iBarWidth = std::max(scaled(kDesignBarWidth), 1);
    m_iKeySpacing = scaled(kDesignKeySpacing);
    for (const std::unique_ptr<CHCModel>& pPiece : m_aPieces) {
        // The pieces are null before Init and after Release. The keys get their scale in
        // LayoutKeys instead.
        if (pPiece)
            pPiece->SetGfxScale(fScale);
    }
}

bool CHCSeqKeyRender::Reset()
{
    if (!m_pProcessor)
        return false;

    const CHLTempoGrid& tempo = m_pProcessor->GetTempo();
    m_dBarLength = tempo.CellsToMs(kCellsPerBar);
    // This is the number of beats in a second: a beat of 500 ms gives a speed of 2.
    m_fAnimationSpeed = static_cast<float>(CHLTempoGrid::kMsPerSecond / tempo.CellsToMs(kCellsPerBeat));
    m_iNextBarTrigger = 0;
    for (const std::unique_ptr<CHCModel>& pPiece : m_aPieces)
        Place(*pPiece, {kOffScreen, 0});
    return true;
}

// Callers must have checked m_pProcessor; a missing input controller counts as no keys.
int CHCSeqKeyRender::GetKeyCount() const
{
    const CHLInputController* pInput = m_pProcessor->GetInputController();
    return pInput ? pInput->GetProgress().iKeyCount : 0;
}

void CHCSeqKeyRender::Tick(std::uint32_t dwDeltaTime)
{
    CHLInputController* pInput = m_pProcessor ? m_pProcessor->GetInputController() : nullptr;
    if (!pInput)
        return;

    const int keyCount = GetKeyCount();
    UpdateKeys(*pInput);
    LayoutKeys(dwDeltaTime, keyCount);
    pInput->ClearNewGroup();

    // With the tick of the layout, the keys' looks run at double speed.
    for (int i = 0; i < keyCount; ++i) {
        m_aKeys[i]->Tick(dwDeltaTime);
        m_aMovingKeys[i]->Tick(dwDeltaTime);
    }

    AnimatePieces(keyCount);
    // A piece's effects stand where its model stood at its last tick. Placed only as it is drawn, a piece that is
    // drawn before a tick has followed, as behind a message at the start while the loop rests, would show its effects
    // where it stood before: at the view's corner before its first frame.
    const PiecePlaces places = GetPiecePlaces(MainView());
    for (int piece = 0; piece < kPieceCount; ++piece) {
        Place(*m_aPieces[piece], places[piece]);
        m_aPieces[piece]->Tick(dwDeltaTime);
    }
}

void CHCSeqKeyRender::UpdateKeys(CHLInputController& input)
{
    if (!input.IsChanged())
        return;

    const int keyCount = GetKeyCount();
    // A group is taken as new when its length differs. After a group of 6, one of 4 hides the
    // whole row, then starts and shows 4 keys; another of 6 renews just the keys that NeedsNewLook
    // picks.
    const bool bNewGroup = keyCount != input.GetSnapshot().iKeyCount;
    if (bNewGroup) {
        for (const std::unique_ptr<CHCModel>& pKey : m_aKeys)
            Show(*pKey, false);
    }
    for (int i = 0; i < keyCount; ++i) {
        if (bNewGroup || NeedsNewLook(input, i))
            PlayKeyLook(input, i);
        if (bNewGroup)
            Show(*m_aKeys[i], true);
    }
    // Taken last, because the comparisons above need the state that was shown before.
    input.TakeSnapshot();
}

void CHCSeqKeyRender::PlayKeyLook(const CHLInputController& input, int index)
{
    CHCModel& model = *m_aKeys[index];
    const int key = input.GetKeyRecord().GetKeys()[index];
    if (key < 1 || key > kDirectionKeyCount) {
        // A free-order group has no arrows until its first key is typed.
        model.StopChannelActs(0, true, true);
        return;
    }

    // The key at the entered count keeps its unpressed look even if its entered flag is set. For
    // the others, pressed wins over reversed.
    const bool bPressed = input.GetProgress().entered[index] && index != input.GetProgress().iEnteredCount;
    const char* szLook = bPressed ? kPressedLook : input.IsReversed(index) ? kReversedLook : "";
    // Keys count from 1 and the table from 0, so a pressed key 5 plays "左上按下". The transition of 0
    // ms switches looks without a blend.
    model.PlayActionByName(VString::Formatted("%s%s", Gbk(kDirections[key - 1]), Gbk(szLook)), 1.0f, true, 0);
}

int CHCSeqKeyRender::GetKeyRowY(int iViewHeight)
{
    // The height is halved as a whole number first: 768 gives 384 * 1.5 = 576.
    return static_cast<int>(iViewHeight / 2 * kKeyRowHeight);
}

int CHCSeqKeyRender::GetSliderY(int iViewHeight)
{
    // The result is cut, not rounded: 768 gives 384 * 1.33333 = 511.99872, and so 511.
    return static_cast<int>(iViewHeight / 2 * kSliderHeight);
}

void CHCSeqKeyRender::LayoutKeys(std::uint32_t dwDeltaTime, int iKeyCount)
{
    // Centres the row. Four keys 51 apart in a view 1024 wide start at 25 + 512 - 102 = 435 and
    // stand at 435, 486, 537 and 588.
    m_keyOrigin = {m_iKeySpacing / 2 + MainView().width / 2 - iKeyCount * m_iKeySpacing / 2,
                   GetKeyRowY(MainView().height)};
    for (int i = 0; i < iKeyCount; ++i) {
        CHCModel& key = *m_aKeys[i];
        Place(key, {m_keyOrigin.x + i * m_iKeySpacing, m_keyOrigin.y});
        key.SetGfxScale(m_fScale);
        key.Tick(dwDeltaTime);
    }
}

void CHCSeqKeyRender::AnimatePieces(int iKeyCount)
{
    const int pos = m_pProcessor->GetLastPos();
    // The trigger starts at 0 and the test is strict, so the first bar's actions begin once the
    // position has passed cell 0.
    const bool bNewBar = pos > m_iNextBarTrigger;
    // Within a bar nothing is restarted. At a negative position the slider's pieces are kept
    // going, but the boards are left alone.
    if (pos >= 0 && !bNewBar)
        return;

    const auto keepPlaying = [&](Piece piece, const char* szAction) {
        // A new bar restarts the bar and highlight pieces even in mid-action. The ball is let run
        // and begins again only when it has stopped.
        if ((bNewBar && piece != kBall) || !m_aPieces[piece]->IsPlaying())
            PlayPiece(piece, szAction);
    };
    keepPlaying(kHighlight, Gbk("动作1"));
    keepPlaying(kMovingHighlight, Gbk("动作1"));
    keepPlaying(kBar, "bar");
    keepPlaying(kMovingBar, "bar_move");
    keepPlaying(kBall, "ball");
    if (!bNewBar)
        return;

    // Up to 10 keys take the first board and 11 to 13 the second. With 14 or more the board itself
    // takes the largest, while the moving board stays with the second. The choice holds until the
    // next bar, even if the group changes.
    const char* szBoard = iKeyCount > kShortBoardKeys ? "backboard_13" : "backboard_10";
    PlayPiece(kBoard, iKeyCount > kMiddleBoardKeys ? "backboard_20" : szBoard);
    PlayPiece(kMovingBoard, szBoard);
    // Moves on by one bar, not to the current position, so after a jump over several bars the
    // following ticks catch up one bar at a time.
    m_iNextBarTrigger += kCellsPerBar;
}

void CHCSeqKeyRender::PlayPiece(Piece piece, const char* szAction)
{
    CHCModel& model = *m_aPieces[piece];
    model.PlayActionByName(szAction, 1.0f, true, piece == kBall ? 0 : CHCModel::kDefaultTransitionMs);
    // The tempo's speed multiplies the model's own: 2 beats a second and a default speed of 0.5
    // give 1.
    model.SetPlaySpeed(m_fAnimationSpeed * model.GetStaticData()->GetDefSpeed());
}

int CHCSeqKeyRender::GetBallOffset() const
{
    // Adding 0.75 puts the ball on the highlight as a bar begins. With a width of 180 it is then
    // at 135 - 90 = 45 right of the middle; a quarter of a bar later the fraction wraps to 0 and
    // the ball is at -90. Using floor keeps the fraction from 0 up to 1 for negative times too.
    const double bars = CHLTempoGrid::TimeToMs(m_pProcessor->GetPlayTime()) / m_dBarLength + kBarLinePlace;
    return TruncateToInt(m_iBarWidth * (bars - std::floor(bars))) - m_iBarWidth / 2;
}

CHCSeqKeyRender::PiecePlaces CHCSeqKeyRender::GetPiecePlaces(const gpu::Viewport& view) const
{
    const bool bShow =
        m_pProcessor->GetState() != CHLEventProcessor::State::Stopped && m_pProcessor->GetLocalPlayData();
    const int sliderY = static_cast<int>((view.y + view.height / 2) * kSliderHeight);
    const auto onSlider = [&](int offset) {
        // Hiding changes x alone; the piece keeps its row.
        return Point{bShow ? view.x + view.width / 2 + offset : kOffScreen, sliderY};
    };

    PiecePlaces places;
    places[kBar] = places[kMovingBar] = onSlider(0);
    places[kHighlight] = places[kMovingHighlight] =
        onSlider(static_cast<int>(m_iBarWidth * kBarLinePlace) - m_iBarWidth / 2);
    places[kBall] = onSlider(GetBallOffset());
    // The boards also need an open group, and their row is the one LayoutKeys last set.
    places[kBoard] = places[kMovingBoard] =
        Point{bShow && GetKeyCount() > 0 ? MainView().width / 2 : kOffScreen, m_keyOrigin.y};
    return places;
}

void CHCSeqKeyRender::Render(V3DViewport* pViewport)
{
    if (!m_pProcessor)
        return;

    // Worked out again, since this viewport may differ from the main view that Tick used. The
    // stored bar and ball places serve the getters, and lie off the screen while the slider is
    // hidden.
    const PiecePlaces places = GetPiecePlaces(pViewport->GetParam());
    m_barPos = places[kBar];
    m_ballPos = places[kBall];
    for (const Piece piece : {kBar, kMovingBar, kHighlight, kMovingHighlight, kBall, kBoard, kMovingBoard}) {
        Place(*m_aPieces[piece], places[piece]);
        if (places[piece].x != kOffScreen)
            m_aPieces[piece]->Render(pViewport);
    }

    const int keyCount = GetKeyCount();
    for (int i = 0; i < keyCount; ++i)
        m_aKeys[i]->Render(pViewport, true);
}
