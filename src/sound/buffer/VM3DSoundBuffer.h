#pragma once

#include "foundation/math/V3DVector.h"
#include "platform/audio/Space.h"
#include "sound/buffer/VMSoundBuffer.h"

using VM3DSoundParams = audio::BasicPlacement<V3DVECTOR3>;

/// A short sound with a place. Its owner writes to Params() and then calls UpdateChanges, or lets the manager do so.
class VM3DSoundBuffer : public VMSoundBuffer {
public:
    VM3DSoundBuffer();

    bool Init(VMSoundEngine* pEngine, const VMSoundBufferDesc& desc) override { return Create(pEngine, desc); }
    bool Create(VMSoundEngine* pEngine, const VMSoundBufferDesc& desc);
    bool Reload(VFile* pFile) override;

    /// Beyond its maximum distance a sound grows no softer, so there it still counts as audible unless it has fallen
    /// below a tenth by then.
    bool IsAudible() const override;

    VM3DSoundParams& Params() { return m_params; }
    const VM3DSoundParams& Params() const { return m_params; }
    const V3DVECTOR3& GetPosition() const { return m_params.position; }

    /// Stores both, with the minimum kept above 0 and the maximum above the minimum; the old pair plays no part.
    void SetDistances(float minimum, float maximum);

    /// Hands the stored parameters to the mixer, unless the sound is forced to 2D.
    bool UpdateChanges();
    /// Reads the stored parameters back from the mixer.
    bool RetrieveParamsFromDS3DBuffer();

    /// Plays the sound in the centre, wherever it is.
    bool SetForce2D(bool force2D);
    bool IsForce2D() const { return m_bForce2D; }

private:
    bool SetMode(audio::PlacementMode mode);

    VM3DSoundParams m_params;
    bool m_bForce2D = false;
};
