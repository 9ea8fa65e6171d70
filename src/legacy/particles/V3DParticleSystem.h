#pragma once

#include "legacy/particles/V3DFragmentBatches.h"
#include "legacy/particles/V3DParticleQuads.h"

class VFile;

/// The particle system of the legacy effects: it moves, ages and draws what a derived class emits, one frame for each
/// tick. Load it, create it for its type of particle, and start it.
class V3DParticleSystem : public V3DObject {
public:
    static constexpr std::size_t kMaxModels = 16;

    ~V3DParticleSystem() override;

    /// Sets the defaults.
    bool Init(V3DDevice* pDevice);
    void Release();

    // Only text files hold anything.
    bool Load(V3DDevice* pDevice, VFile* pFile);
    bool Save(VFile* pFile) const;

    /// Changes count from the next Create on.
    V3DParticleParams& Params() { return m_params; }
    const V3DParticleParams& Params() const { return m_params; }
    bool AddInstancedModel(const char* szFile);

    bool CreateStandard();
    bool CreateMeta();
    bool CreateInstancedModel();

    /// The way from the last place is the emitter's movement.
    void SetParentTM(const V3DMATRIX4& mat);
    /// Sizes follow it, and speeds its square root.
    void SetScale(float fScale);

    /// A positive frame replaces that of the record.
    bool Start(int iEmitEnd = -1, int iDisplayUntil = -1);
    /// Ends the emission, and with `bClear` the particles too.
    void Stop(bool bClear);
    bool TickAnimation();
    bool Render(V3DViewport* pViewport);

    bool IsFinished() const { return m_bFinished; }
    int GetCapacity() const { return m_iCapacity; }
    std::size_t GetParticleCount() const
    {
        return m_aParticles.size() + m_aFragments.size() + m_aModelParticles.size();
    }
    std::span<const V3DParticle> GetParticles() const { return m_aParticles; }
    std::span<const V3DFragmentParticle> GetFragments() const { return m_aFragments; }
    std::span<const V3DModelParticle> GetModelParticles() const { return m_aModelParticles; }

protected:
    explicit V3DParticleSystem(V3DClassID classID);

    virtual void Fields(Record& record) { m_params.Fields(record); }
    virtual bool EmitParticles() = 0;
    /// Whether the system knows how a particle of its type ends; one that does not logs why, and the particle goes
    /// all the same. It has a body since the destructor here, past the derived part, still ends what is held.
    virtual bool CanMakeDead() const { return true; }

    bool CreateObjectFragment(std::span<V3DTexture* const> textures);

    /// Draws the life, size, spin and bubble of a particle that has its direction.
    void InitParticle(V3DParticle& particle) const;
    float DrawSpeed() const { return m_params.speed.Draw() * m_fSpeedScale; }

    // A full system drops it.
    void AddParticle(const V3DParticle& particle);
    void AddParticle(V3DFragmentParticle&& fragment);
    void AddParticle(V3DModelParticle particle);

    V3DDevice* m_pDevice = nullptr;
    V3DParticleParams m_params;
    std::vector<std::unique_ptr<V3DModel>> m_aModels;
    V3DMATRIX4 m_matAbsolute = g_matIdentity;
    V3DVECTOR3 m_vMovement;
    int m_iFrame = 0;

private:
    bool IsFull() const { return GetParticleCount() >= static_cast<std::size_t>(m_iCapacity); }
    V3DVECTOR3 DrawSpinAxis(const V3DVECTOR3& vDir) const;

    template <class Particle>
    void UpdateParticles(std::vector<Particle>& aParticles);
    void UpdateParticle(V3DParticle& particle) const;

    // What each type does after the common motion; false ends the particle.
    bool Follow(V3DParticle&) { return true; }
    bool Follow(V3DFragmentParticle& fragment);
    bool Follow(V3DModelParticle& particle);
    void Collide(V3DModelParticle& particle) const;

    /// Meta particles are not built: a system of that type that still holds particles of another type logs that it
    /// will neither move nor draw them.
    bool RefusesItsParticles() const;

    void MakeDead(V3DParticle&) { CanMakeDead(); }
    void MakeDead(V3DFragmentParticle& fragment);
    void MakeDead(V3DModelParticle& particle);
    void RemoveAllParticles();

    std::vector<V3DParticle> m_aParticles;
    std::vector<V3DFragmentParticle> m_aFragments;
    std::vector<V3DModelParticle> m_aModelParticles;
    int m_iCapacity = 0;
    std::optional<V3DParticleQuads> m_quads;
    std::optional<V3DFragmentBatches> m_batches;

    float m_fSizeScale = 1.0f;
    float m_fSpeedScale = 1.0f;
    bool m_bEmitting = false;
    bool m_bFinished = true;
};
