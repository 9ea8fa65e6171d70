#pragma once

#include "TBFWEditorLib/assembly/FWPropertyRow.h"
#include "TBFWEditorLib/base/FWObject.h"
#include "foundation/math/V3DVector.h"

#include <cstdint>
#include <memory>

/// Moves the shots of a firework: every tick it works out how far a shot goes in it. It begins to act once its delay
/// has passed.
class FWModifier : public FWObject {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// A new modifier of the same kind and settings, but neither its delay nor its time.
    virtual std::unique_ptr<FWModifier> Clone() const = 0;
    /// The modifier creator's identifier of the class.
    virtual int GetKind() const = 0;

    /// The settings of a new modifier.
    virtual void SetDefault() {}
    /// Before the shots of one firework are made.
    virtual void NewFirework() {}
    /// Before each shot.
    virtual void NextShot() {}

    /// Adds the time; true once the delay has passed.
    virtual bool Tick(std::uint32_t elapsedMs);
    /// Clears when asked to; true.
    virtual bool Reset(bool bClear);
    /// Back to the start: no step, no time. The delay stays. True.
    virtual bool Clear();

    /// Appends the settings that a dialog edits.
    virtual void FillParams(FWPropertyRows& rows) const { static_cast<void>(rows); }
    /// Takes the settings back from the rows that FillParams gave.
    virtual void TakeParams(const FWPropertyRows& rows) { static_cast<void>(rows); }

    /// The movement of the last tick.
    const V3DVECTOR3& GetStepOffset() const { return m_vStepOffset; }
    std::uint32_t GetDelay() const { return m_uDelay; }
    void SetDelay(std::uint32_t delayMs) { m_uDelay = delayMs; }
    std::uint32_t GetElapsed() const { return m_uElapsed; }

protected:
    void SetStepOffset(const V3DVECTOR3& offset) { m_vStepOffset = offset; }
    /// For Clone.
    void CopyStepOffset(const FWModifier& other) { m_vStepOffset = other.m_vStepOffset; }

private:
    V3DVECTOR3 m_vStepOffset{0.0f, 0.0f, 0.0f};
    std::uint32_t m_uDelay = 0;
    std::uint32_t m_uElapsed = 0;
};
