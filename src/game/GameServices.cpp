/*
 * Passes requests from scripts and from the game's own parts to the one game behind g_pGame. A
 * function fetches the part it needs through PartOfGame and gives a neutral answer when that part
 * is absent. Parts are looked up anew at each call and none is kept here, so they may come and go
 * between calls. The handles that GamePlay3DGfx and GamePlay2DGfx return are the ones GameStopGfx
 * takes.
 */
#include "game/GameServices.h"

#include "engine/core/V3DEngine.h"
#include "game/CHCGame.h"
#include "game/CHCStage.h"
#include "game/effects/CHCGFXCaster.h"
#include "game/play/CHLTempoGrid.h"
#include "game/player/CHCPlayer.h"
#include "game/player/CHLPlayData.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VMSoundEngine.h"

namespace {

/// The editor knows one song at a time.
constexpr int kMusicId = 1;

// Takes the getter as a member pointer, so that the test for a missing game stands in one place.
// Null means either no game or no such part; the caller can't tell which.
template <class Part>
Part* PartOfGame(Part* (CHCGame::*getter)() const)
{
    return g_pGame ? (g_pGame->*getter)() : nullptr;
}

const CHCSeqKeyRender* KeyBar()
{
    return PartOfGame(&CHCGame::GetKeyBar);
}

} // namespace

CHLSequenceData* GameGetSequenceData()
{
    return PartOfGame(&CHCGame::GetSequenceData);
}

CHLRandom* GameGetPlayerRandom()
{
    const CHCPlayer* pPlayer = PartOfGame(&CHCGame::GetPlayer);
    return pPlayer && pPlayer->GetPlayData() ? &pPlayer->GetPlayData()->GetRandom() : nullptr;
}

double GameGetMusicBpm()
{
    const CHLSongInfo* pSong = PartOfGame(&CHCGame::GetSongInfo);
    return pSong ? pSong->GetBPM() : 0;
}

int GameGetMusicID()
{
    return kMusicId;
}

int GamePlay3DGfx(const char* szFile, const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp,
                  float fScale, float fAlpha, float fSpeed)
{
    CHCGFXCaster* pCaster = PartOfGame(&CHCGame::GetGFXCaster);
    if (!pCaster)
        return CHCGFXCaster::kNoGfx;

    // A failed load gives kNoGfx, for which PlayGFXEx finds no effect, so the caller gets kNoGfx
    // back without a test here. Playing must follow at once, since the caster's tick gives back an
    // effect that isn't running.
    const int hGfx = pCaster->LoadGFXEx(szFile);
    pCaster->PlayGFXEx(hGfx, vPos, vDir, vUp, fScale, fAlpha, fSpeed);
    return hGfx;
}

int GamePlay2DGfx(const char* szFile, float x, float y, float fScale, float fAlpha, float fSpeed)
{
    const float scale = fScale * GameGetScreenSize().GetInterfaceScale();
    return GamePlay3DGfx(szFile, {x, y, 0}, g_vAxisZ, g_vAxisY, scale, fAlpha, fSpeed);
}

bool GameStopGfx(int hGfx)
{
    CHCGFXCaster* pCaster = PartOfGame(&CHCGame::GetGFXCaster);
    if (!pCaster || hGfx == CHCGFXCaster::kNoGfx)
        return false;
    // True says that the request reached the caster, not that the effect was still there.
    pCaster->ReleaseGFXEx(hGfx, true);
    return true;
}

bool GamePlaySfx(const char* szFile)
{
    const V3DEngine* pEngine = PartOfGame(&CHCGame::GetV3DEngine);
    const VMSoundEngine* pSound = pEngine ? pEngine->GetSoundEngine() : nullptr;
    return pSound && pSound->GetSoundBufferMan() && pSound->GetSoundBufferMan()->Play2DAutoSound(szFile);
}

bool GamePlaySceneGfx(const char* szName, bool bOn, int iFadeCells)
{
    CHCStage* pWorld = PartOfGame(&CHCGame::GetWorld);
    if (!pWorld)
        return false;

    CHLTempoGrid tempo;
    // The world came from g_pGame, so the pointer needs no second test. Without a song the grid
    // keeps its default tempo.
    if (const CHLSongInfo* pSong = g_pGame->GetSongInfo())
        tempo.dBPM = pSong->GetBPM();
    // The fade lasts at least 1 ms: 0 cells, or a length that is cut to 0, becomes 1.
    pWorld->PlayScriptGfx(szName, bOn, std::max(TruncateToInt(tempo.CellsToMs(iFadeCells)), 1));
    return true;
}

bool GamePlayCameraRoute(const char* szName, int iLoopMode)
{
    CHCStage* pWorld = PartOfGame(&CHCGame::GetWorld);
    return pWorld && pWorld->PlayCameraRoute(szName, iLoopMode);
}

bool GameStopCameraRoute()
{
    CHCStage* pWorld = PartOfGame(&CHCGame::GetWorld);
    if (pWorld)
        pWorld->StopCameraRoute();
    return pWorld != nullptr;
}

V3DVECTOR3 GameGetPlayerPos()
{
    return g_pGame ? g_pGame->GetPlayerPos() : V3DVECTOR3();
}

bool GamePlayAction(int iPlayerId, const char* szAction, float fActionBPM)
{
    const CHLSongInfo* pSong = PartOfGame(&CHCGame::GetSongInfo);
    const auto speed = pSong ? CHLActionRecord{szAction, fActionBPM}.GetSpeedAt(pSong->GetBPM()) : std::nullopt;
    // A speed exists only if a song was found, and with it the game, so g_pGame can be used here.
    return speed && g_pGame->PlayAction(iPlayerId, szAction, *speed);
}

bool GameHangPlayerEffect(const char* szFile, const char* szHook, float fScale, bool bFadeOut)
{
    CHCPlayer* pPlayer = PartOfGame(&CHCGame::GetPlayer);
    return pPlayer && pPlayer->AddGfx(szFile, szHook, fScale, bFadeOut);
}

bool GameRemovePlayerEffect(const char* szFile, const char* szHook)
{
    CHCPlayer* pPlayer = PartOfGame(&CHCGame::GetPlayer);
    return pPlayer && pPlayer->RemoveGfx(szFile, szHook);
}

CHCScreenSize GameGetScreenSize()
{
    return g_pGame ? g_pGame->GetScreenSize() : CHCScreenSize{};
}

CHCBarPlace GameGetArrowPos()
{
    // The width given for the arrows is the distance from one key to the next, and the point is
    // that of the first key.
    return KeyBar() ? CHCBarPlace{KeyBar()->GetKeyOrigin(), KeyBar()->GetKeySpacing()} : CHCBarPlace{};
}

CHCBarPlace GameGetSliderBarPos()
{
    return KeyBar() ? CHCBarPlace{KeyBar()->GetBarPos(), KeyBar()->GetBarWidth()} : CHCBarPlace{};
}

CHCSeqKeyRender::Point GameGetSliderBallPos()
{
    return KeyBar() ? KeyBar()->GetBallPos() : CHCSeqKeyRender::Point{};
}
