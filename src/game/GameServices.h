#pragma once

#include "foundation/math/V3DVector.h"
#include "game/CHCGameHost.h"
#include "game/keybar/CHCSeqKeyRender.h"

class CHLRandom;
class CHLSequenceData;

// What scripts, and the game's own parts, may ask of the one game. Each can be called at any time: while the game, or
// the part of it that is needed, does not exist, it gives false, null or zeros.

CHLSequenceData* GameGetSequenceData();
CHLRandom* GameGetPlayerRandom();
double GameGetMusicBpm();
int GameGetMusicID();

// These two give the effect's handle.
int GamePlay3DGfx(const char* szFile, const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp,
                  float fScale, float fAlpha, float fSpeed);
/// At a pixel. The effect grows and shrinks with the view.
int GamePlay2DGfx(const char* szFile, float x, float y, float fScale, float fAlpha, float fSpeed);
bool GameStopGfx(int hGfx);
bool GamePlaySfx(const char* szFile);

/// Fades the stage's effects of that name in or out, over so many cells.
bool GamePlaySceneGfx(const char* szName, bool bOn, int iFadeCells);
bool GamePlayCameraRoute(const char* szName, int iLoopMode);
bool GameStopCameraRoute();

V3DVECTOR3 GameGetPlayerPos();
/// Fits an action that was made for `fActionBPM` to the song's tempo.
bool GamePlayAction(int iPlayerId, const char* szAction, float fActionBPM);
bool GameHangPlayerEffect(const char* szFile, const char* szHook, float fScale, bool bFadeOut);
bool GameRemovePlayerEffect(const char* szFile, const char* szHook);

/// A place on the key bar, and the width of what stands there.
struct CHCBarPlace {
    CHCSeqKeyRender::Point pos;
    int iWidth = 0;
};

CHCScreenSize GameGetScreenSize();
CHCBarPlace GameGetArrowPos();
CHCBarPlace GameGetSliderBarPos();
CHCSeqKeyRender::Point GameGetSliderBallPos();
