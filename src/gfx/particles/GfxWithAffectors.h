#pragma once

#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

#include <algorithm>
#include <vector>

/// Gives an element of the class `Base` controllers that work on each of its particles, in order. The editing
/// operations go to the first controller of a type.
template <class Base>
class GfxWithAffectors : public Base {
public:
    bool HasAffector(GfxCtrlType type) const override { return Find(type) != m_aAffectors.end(); }

    bool AddAffector(GfxCtrlType type) override
    {
        std::unique_ptr<V3DGFXKeyPointCtrl> pAffector = CreateKeyPointCtrl(type);
        return pAffector && m_aAffectors.emplace_back(std::move(pAffector));
    }

    bool RemoveAffector(GfxCtrlType type) override
    {
        if (!HasAffector(type))
            return false;
        m_aAffectors.erase(Find(type));
        return true;
    }

    bool SetAffectorProperty(GfxCtrlType type, int id, const GFX_PROPERTY& value) override
    {
        return HasAffector(type) && (*Find(type))->SetProperty(id, value);
    }

    GFX_PROPERTY GetAffectorProperty(GfxCtrlType type, int id) const override
    {
        return HasAffector(type) ? (*Find(type))->GetProperty(id) : GFX_PROPERTY();
    }

protected:
    using Base::Base;

    /// Also a copy of each of its affectors.
    void CopyFrom(const GfxWithAffectors& source)
    {
        Base::CopyFrom(source);
        for (const auto& pAffector : source.m_aAffectors)
            m_aAffectors.push_back(pAffector->Clone());
    }

    void ApplyAffectors(GFX_CUR_KEY_POINT& state, float fSeconds) const
    {
        for (const auto& pAffector : m_aAffectors)
            pAffector->Process(state, fSeconds);
    }

    std::vector<std::unique_ptr<V3DGFXKeyPointCtrl>> m_aAffectors;

private:
    auto Find(GfxCtrlType type) const { return std::ranges::find(m_aAffectors, type, &V3DGFXKeyPointCtrl::GetType); }
};
