#pragma once

#include "TBFWEditorLib/assembly/FWOutterPropertyList.h"
#include "TBFWEditorLib/assembly/FWPropertyRow.h"

#include <memory>

class FWArchive;
class FWAssemblyInfo;
class V3DGFXEx;
class VScriptFile;

/// One assembly as a firework content has tuned it: which assembly, the values of its outer properties and an
/// overall scale. It makes the content's effect and answers the document's quota questions.
class FWAssemblyProfile {
public:
    static constexpr int kNoAssembly = -1;

    FWAssemblyProfile() = default;
    FWAssemblyProfile(const FWAssemblyProfile&) = delete;
    FWAssemblyProfile& operator=(const FWAssemblyProfile&) = delete;
    virtual ~FWAssemblyProfile() = default;

    virtual std::unique_ptr<FWAssemblyProfile> Clone() const;
    /// Stored in place, without an object record: the identifier, the values of the outer properties and the scale.
    /// A stored assembly that is no longer there, or whose settings do not load, is refused with cause 4, since
    /// nobody can tell how many values follow.
    virtual void Serialize(FWArchive& ar);

    /// Points the profile at the assembly, with its default properties and the scale 1. False when there is no
    /// such assembly or its settings do not load.
    bool SetAssemblyID(int id);
    /// Takes over the other's assembly, properties and scale.
    void CopyFrom(const FWAssemblyProfile& other);
    bool LoadOutterProperties(VScriptFile& script) { return m_properties.Load(script); }

    /// The assembly's effect with the formulas run on these properties and this scale; null, with a log line, when
    /// a step fails. The caller owns it.
    std::unique_ptr<V3DGFXEx> CreateAssembly() const;

    // What the effects of this assembly cost, worked out by the first profile that asks and kept by the assembly.
    // 0 when there is no effect to look at.
    int GetParticleCount() const;
    int GetSoundCount() const;

    /// Appends a row for each outer property, then one for the scale.
    void FillPropertyRows(FWPropertyRows& rows) const;
    /// Takes the values back from rows that FillPropertyRows gave.
    void ReadPropertyRows(const FWPropertyRows& rows);

    int GetID() const { return m_iAssemblyID; }
    void SetID(int id) { m_iAssemblyID = id; }
    const FWOutterPropertyList& GetProperties() const { return m_properties; }
    FWOutterPropertyList& GetProperties() { return m_properties; }
    float GetScale() const { return m_fScale; }
    void SetScale(float scale) { m_fScale = scale; }

private:
    FWAssemblyInfo* FindInfo() const;
    /// The figure that the assembly keeps, worked out by `count` on a new effect the first time.
    int CountOnce(int (FWAssemblyInfo::*get)() const, void (FWAssemblyInfo::*set)(int),
                  int (*count)(const V3DGFXEx&)) const;

    int m_iAssemblyID = kNoAssembly;
    FWOutterPropertyList m_properties;
    float m_fScale = 1.0f;
};
