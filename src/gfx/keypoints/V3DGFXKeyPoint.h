#pragma once

#include "engine/base/V3DObject.h"
#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

#include <span>
#include <vector>

/// One stretch of an element's time. Its state either moves toward the next key point or is driven by controllers.
class V3DGFXKeyPoint : public V3DObject, public GfxPropertyOwner {
public:
    static constexpr std::uint32_t kEndless = 0xFFFFFFFF;

    /// Any other number interpolates too, but leaves the direction alone.
    enum class Mode : int { Controllers = 0, Interpolate = 1 };

    enum PropertyId : int { kPosition = 100, kDirection, kColor, kScale, kRad2D, kIsEndless, kMode, kTimeSpan };

    V3DGFXKeyPoint() = default;
    V3DGFXKeyPoint(const GFX_KEY_POINT& value, std::uint32_t timeSpanMs, Mode mode = Mode::Controllers);
    /// Clones the controllers.
    V3DGFXKeyPoint(const V3DGFXKeyPoint& source);
    V3DGFXKeyPoint& operator=(const V3DGFXKeyPoint& source);
    V3DGFXKeyPoint(V3DGFXKeyPoint&&) noexcept = default;
    V3DGFXKeyPoint& operator=(V3DGFXKeyPoint&&) noexcept = default;

    bool Load(VFile* pFile, std::uint32_t version);
    bool Save(VFile* pFile) const;
    void Fields(Record& record);
    void Properties(GfxPropertyAccess& access) override;

    void ResetCtrls();
    void ProcessCtrls(GFX_CUR_KEY_POINT& state, std::uint32_t elapsedMs);

    const GFX_KEY_POINT& GetValue() const { return m_value; }
    std::uint32_t GetTimeSpan() const { return m_dwTimeSpan; }
    Mode GetMode() const { return m_mode; }
    std::span<const std::unique_ptr<V3DGFXKeyPointCtrl>> GetCtrls() const { return m_aCtrls; }
    /// The first of that type, or null.
    V3DGFXKeyPointCtrl* FindCtrl(GfxCtrlType type) const;
    void AddCtrl(std::unique_ptr<V3DGFXKeyPointCtrl> pCtrl) { m_aCtrls.push_back(std::move(pCtrl)); }

private:
    GFX_KEY_POINT m_value;
    std::uint32_t m_dwTimeSpan = 0; ///< milliseconds
    Mode m_mode = Mode::Controllers;
    std::vector<std::unique_ptr<V3DGFXKeyPointCtrl>> m_aCtrls;
};
