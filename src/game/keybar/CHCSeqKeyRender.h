#pragma once

#include "game/play/DanceKeys.h"

#include <cstdint>
#include <memory>

class CHCModel;
class CHLEventProcessor;
class CHLInputController;
class V3DViewport;
namespace gpu {
struct Viewport;
}

/// The key bar: the open group's arrows on their board, and a slider whose ball crosses it once in a bar of music. Each
/// piece is a model whose actions fire 2D effects, so whoever calls Render draws the 2D layers afterwards. It is
/// ticked and drawn after the game, and released before it.
class CHCSeqKeyRender {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };

    CHCSeqKeyRender();
    virtual ~CHCSeqKeyRender();

    bool Init(CHLEventProcessor* pProcessor);
    void Release();
    /// See CHCScreenSize::GetInterfaceScale.
    void SetScale(float fScale);
    /// Takes the tempo of the run that is about to begin.
    bool Reset();

    void Tick(std::uint32_t dwDeltaTime);
    void Render(V3DViewport* pViewport);

    /// The row of the keys and their board, in pixels from the top of a view that high.
    static int GetKeyRowY(int iViewHeight);
    /// How far the board, with its glow, reaches below that row, at the interface's design size.
    static constexpr int kDesignBoardReach = 40;
    /// The row of the slider above the keys, likewise.
    static int GetSliderY(int iViewHeight);
    /// How far the slider, with the ball's glow, reaches above that row, at the interface's design size.
    static constexpr int kDesignSliderReach = 40;

    // In pixels, as last laid out.
    Point GetKeyOrigin() const { return m_keyOrigin; }
    int GetKeySpacing() const { return m_iKeySpacing; }
    Point GetBarPos() const { return m_barPos; }
    int GetBarWidth() const { return m_iBarWidth; }
    Point GetBallPos() const { return m_ballPos; }

private:
    enum Piece { kHighlight, kMovingHighlight, kBoard, kMovingBoard, kBar, kMovingBar, kBall, kPieceCount };

    static constexpr int kDesignBarWidth = 180;
    static constexpr int kDesignKeySpacing = 51;

    using KeyModels = std::array<std::unique_ptr<CHCModel>, kMaxSequenceKeys>;

    bool LoadModels();
    int GetKeyCount() const;

    void UpdateKeys(CHLInputController& input);
    void PlayKeyLook(const CHLInputController& input, int index);
    void LayoutKeys(std::uint32_t dwDeltaTime, int iKeyCount);
    void AnimatePieces(int iKeyCount);
    void PlayPiece(Piece piece, const char* szAction);

    int GetBallOffset() const;
    using PiecePlaces = std::array<Point, kPieceCount>;
    /// Where each piece goes in that view, or off the screen while it is hidden.
    PiecePlaces GetPiecePlaces(const gpu::Viewport& view) const;

    CHLEventProcessor* m_pProcessor = nullptr; ///< null until all models are loaded
    KeyModels m_aKeys;
    KeyModels m_aMovingKeys;
    std::array<std::unique_ptr<CHCModel>, kPieceCount> m_aPieces;

    float m_fScale = 1.0f;
    int m_iKeySpacing = kDesignKeySpacing;
    int m_iBarWidth = kDesignBarWidth;
    Point m_keyOrigin;
    Point m_barPos;
    Point m_ballPos;

    double m_dBarLength = 2000; ///< milliseconds
    float m_fAnimationSpeed = 1.0f;
    int m_iNextBarTrigger = 0; ///< the cell after which the pieces begin their actions anew
};
