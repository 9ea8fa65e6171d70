/*
 * Gathers one frame's poses in two lists: those to average, and those to put on top afterwards. An
 * exclusive or absolute pose replaces the first list and so stands at its front, which is where
 * Add and GetAbsolute look for it. Clear must run between frames, or old poses would count again.
 */
#include "skin/skeleton/V3DPoseMixer.h"

void V3DPoseMixer::Add(const V3DPose& pose, float fWeight, V3DBlendMode mode)
{
    const State state{pose, fWeight, mode};
    switch (mode) {
    case V3DBlendMode::Blend:
        if (m_aBlended.empty() || m_aBlended.front().mode != V3DBlendMode::Exclusive)
            m_aBlended.push_back(state);
        break;
    case V3DBlendMode::Additive: m_aAdditive.push_back(state); break;
    case V3DBlendMode::Exclusive:
    case V3DBlendMode::Absolute: m_aBlended.assign(1, state); break;
    }
}

const V3DPose* V3DPoseMixer::GetAbsolute() const
{
    const bool bAbsolute = !m_aBlended.empty() && m_aBlended.front().mode == V3DBlendMode::Absolute;
    return bAbsolute ? &m_aBlended.front().pose : nullptr;
}

std::optional<V3DPose> V3DPoseMixer::Blend() const
{
    float fTotal = 0;
    for (const State& state : m_aBlended)
        fTotal += state.fWeight;
    // The shares below divide by this total.
    if (fTotal == 0)
        return std::nullopt;
    if (m_aBlended.size() == 1)
        return m_aBlended.front().pose;

    // The rotation starts at zero instead of identity, so that it adds nothing of its own and the
    // first pose keeps its sign. Weights of 1 and 3 give shares of 0.25 and 0.75.
    V3DPose sum{{}, {0, 0, 0, 0}};
    for (const State& state : m_aBlended) {
        const float fShare = state.fWeight / fTotal;
        // A quaternion and its negative are one rotation; take the one on the sum's side.
        const bool bOpposite = V3DDotProduct(sum.qRotation, state.pose.qRotation) < 0;
        sum.qRotation = sum.qRotation + state.pose.qRotation * (bOpposite ? -fShare : fShare);
        sum.vPos += state.pose.vPos * fShare;
    }
    return sum;
}

void V3DPoseMixer::ApplyAdditive(V3DPose& pose) const
{
    for (const State& state : m_aAdditive) {
        pose.qRotation = pose.qRotation * state.pose.qRotation;
        pose.vPos += state.pose.vPos * state.fWeight;
    }
}

void V3DPoseMixer::Clear()
{
    m_aBlended.clear();
    m_aAdditive.clear();
}
