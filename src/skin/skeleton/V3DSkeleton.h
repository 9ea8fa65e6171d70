#pragma once

#include "skin/skeleton/V3DBone.h"
#include "skin/skeleton/V3DCoordinate.h"
#include "skin/skeleton/V3DJoint.h"
#include "skin/skeleton/V3DSkeletonHook.h"

#include <span>
#include <string_view>

class V3DSkinModel;
class V3DSklTrackSet;

/// The bone hierarchy of one skin model, with its joints and hooks. Models of one file each have a clone.
class V3DSkeleton : public V3DCoordinate {
public:
    /// Older files hold the model's animation themselves.
    static constexpr std::uint32_t kFirstVersionWithoutTracks = 6;
    static constexpr std::uint32_t kVersion = 6;
    static constexpr int kDefaultFrameRate = 15;

    V3DSkeleton() : V3DCoordinate(V3DClassID::Skeleton) {}
    ~V3DSkeleton() override { Release(); }

    // A failure leaves the skeleton empty.
    bool Load(std::string_view file);
    bool Load(VFile* pFile);

    /// The skeleton as it was loaded, unscaled and in its bind pose. Null on failure.
    std::unique_ptr<V3DSkeleton> Clone() const;
    void Release();

    int AddBone(std::unique_ptr<V3DBone> pBone);
    void AddJoint(std::unique_ptr<V3DJoint> pJoint) { m_aJoints.push_back(std::move(pJoint)); }
    void AddHook(std::unique_ptr<V3DSkeletonHook> pHook) { m_aHooks.push_back(std::move(pHook)); }

    int GetBoneNum() const { return static_cast<int>(m_aBones.size()); }
    int GetJointNum() const { return static_cast<int>(m_aJoints.size()); }
    int GetHookNum() const { return static_cast<int>(m_aHooks.size()); }

    // Null for an index out of range.
    V3DBone* GetBone(int index) const { return At(m_aBones, index); }
    V3DJoint* GetJoint(int index) const { return At(m_aJoints, index); }
    V3DSkeletonHook* GetHook(int index) const { return At(m_aHooks, index); }
    V3DBone* GetBoneOfJoint(int iJoint) const;

    // By name, in any case. `*piIndex` is tried first, and gets the index of what is found.
    V3DBone* GetBone(std::string_view name, int* piIndex = nullptr) const;
    V3DJoint* GetJoint(std::string_view name, int* piIndex = nullptr) const;
    V3DSkeletonHook* GetHook(std::string_view name, int* piIndex = nullptr) const;

    std::span<const int> GetRootBones() const { return m_aRootBones; }

    /// The indexes of all bones, depth first from the roots: each comes after its parent.
    std::span<const int> GetUpdateOrder();

    /// The bones have been given this frame's poses.
    bool Update(int iDeltaTime);
    std::uint32_t GetUpdateCount() const { return m_uUpdateCount; }

    // Every bone's matrix in skeleton space, without touching the bones: in the bind pose, or from one relative matrix
    // for each bone.
    void ComputeBonePose(std::vector<V3DMATRIX4>& aOut, bool bScaled);
    void ComputeBonePoseFromRelTMs(std::span<const V3DMATRIX4> aRelTMs, std::vector<V3DMATRIX4>& aOut, bool bScaled);

    // Scaling

    void SetRootScale(float fScale);
    float GetRootScale() const { return m_fRootScale; }
    void RefreshHooksOfBone(const V3DBone* pBone);
    void RefreshAllHooks();

    /// Finds how far scaling has lifted the foot off the ground. Without a bone of that name the lowest is the foot.
    void CalcFootOffset(std::string_view footBone);
    float GetFootOffset() const { return m_fFootOffset; }
    int GetFootBone() const { return m_iFootBone; }

    /// The bone that carries the model's box; -1 stands for bone 0.
    int GetRefBone() const { return m_iRefBone; }
    int GetAnimFPS() const { return m_iFrameRate; }
    std::uint32_t GetVersion() const { return m_uVersion; }
    const VString& GetFileName() const { return m_strFileName; }
    std::uint32_t GetFileNameID() const { return m_uFileNameID; }

    V3DSkinModel* GetOwnerModel() const { return m_pOwner; }
    void SetOwnerModel(V3DSkinModel* pOwner) { m_pOwner = pOwner; }

    /// Its place among the skin manager's skeletons of this file; -1 when it has none.
    int GetManagerSlot() const { return m_iManagerSlot; }
    void SetManagerSlot(int iSlot) { m_iManagerSlot = iSlot; }

private:
    struct FileHeader;

    template <class T>
    static T* At(const std::vector<std::unique_ptr<T>>& items, int index)
    {
        return static_cast<std::size_t>(index) < items.size() ? items[index].get() : nullptr;
    }

    bool LoadParts(VFile& file);
    bool LoadBones(VFile& file, int count);
    bool LoadJoints(VFile& file, const FileHeader& header);
    bool LoadJointRecords(VFile& file, std::span<const int> classIDs, V3DSklTrackSet* pTracks);
    bool LoadHooks(VFile& file, int count);
    bool HasSoundLinks() const;
    int FindRefBone() const;
    void AddTreeToOrder(int iTop, std::vector<bool>& aPlaced);
    V3DSklTrackSet* HoldTrackSet(bool* pbNew = nullptr);

    std::vector<std::unique_ptr<V3DBone>> m_aBones;
    std::vector<std::unique_ptr<V3DJoint>> m_aJoints;
    std::vector<std::unique_ptr<V3DSkeletonHook>> m_aHooks;
    std::vector<int> m_aRootBones;
    std::vector<int> m_aUpdateOrder; ///< empty until it is asked for

    V3DSkinModel* m_pOwner = nullptr;
    VString m_strFileName;
    std::uint32_t m_uFileNameID = 0;
    std::uint32_t m_uVersion = kVersion;
    std::uint32_t m_uUpdateCount = 0;
    int m_iFrameRate = kDefaultFrameRate;
    int m_iManagerSlot = -1;
    int m_iRefBone = -1;
    int m_iFootBone = -1;
    float m_fFootOffset = 0;
    float m_fRootScale = 1;
    bool m_bOwnsTrackSet = false;
};
