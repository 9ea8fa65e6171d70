#pragma once

#include "gfx/controllers/GfxCtrlType.h"
#include "gfx/keypoints/GFX_KEY_POINT.h"
#include "gfx/property/GfxPropertyOwner.h"

#include <memory>

class Record;
class V3DGFXKeyPoint;
class VFile;

/// Changes the state of a track, or of a particle, a little on every tick within its window of time.
class V3DGFXKeyPointCtrl : public GfxPropertyOwner {
public:
    virtual ~V3DGFXKeyPointCtrl() = default;

    /// Null for an unknown type or a damaged record.
    static std::unique_ptr<V3DGFXKeyPointCtrl> LoadFromFile(VFile* pFile, std::uint32_t version);
    bool SaveToFile(VFile* pFile) const;
    /// Either of the two, within a larger record.
    static void Transfer(Record& record, std::unique_ptr<V3DGFXKeyPointCtrl>& pCtrl);

    // The keys of its own type, without the header.
    bool Load(VFile* pFile, std::uint32_t version);
    bool Save(VFile* pFile) const;
    virtual void Fields(Record& record) = 0;

    void Properties(GfxPropertyAccess& access) override;
    virtual std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const = 0;

    /// Forgets what it has kept of the run so far.
    virtual void Reset() {}
    /// A key point calls this before each `Process`.
    virtual void PreProcess(const V3DGFXKeyPoint& /*owner*/) {}
    void Process(GFX_CUR_KEY_POINT& state, float fSeconds)
    {
        if (IsActiveAt(state.fTime))
            Apply(state, fSeconds);
    }

    GfxCtrlType GetType() const { return m_type; }
    bool IsActiveAt(float fTime) const { return fTime >= m_fStartTime && (m_fEndTime < 0.0f || fTime <= m_fEndTime); }

    /// The point that it turns about or moves away from; the origin for the types that have none.
    virtual V3DVECTOR3 GetPivot() const { return g_vOrigin; }
    virtual bool HasPivot() const { return false; }
    virtual void TranslatePivot(const V3DVECTOR3& /*offset*/) {}

protected:
    explicit V3DGFXKeyPointCtrl(GfxCtrlType type) : m_type(type) {}
    V3DGFXKeyPointCtrl(const V3DGFXKeyPointCtrl&) = default;
    V3DGFXKeyPointCtrl& operator=(const V3DGFXKeyPointCtrl&) = default;

    /// `Clone` for every type.
    template <class Ctrl>
    static std::unique_ptr<V3DGFXKeyPointCtrl> FreshCopy(const Ctrl& source)
    {
        auto pCopy = std::make_unique<Ctrl>(source);
        pCopy->Reset();
        return pCopy;
    }

private:
    virtual void Apply(GFX_CUR_KEY_POINT& state, float fSeconds) = 0;
    void WindowAndFields(Record& record);

    GfxCtrlType m_type;
    float m_fStartTime = 0.0f; ///< seconds
    float m_fEndTime = -1.0f;  ///< when negative, the window never closes
};

/// Null for an unknown type.
std::unique_ptr<V3DGFXKeyPointCtrl> CreateKeyPointCtrl(GfxCtrlType type);
