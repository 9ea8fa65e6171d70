#pragma once

#include "sound/buffer/VMSoundFileCache.h"

#include <cstdint>
#include <memory>
#include <vector>

class VM3DSoundBuffer;
class VMSoundBuffer;
class VMSoundEngine;

/// Loads short sounds. It lends some out until they are given back, and plays others once and frees them itself.
/// Paths are relative to the base directory. For the user-interface thread only.
class VMSoundBufferMan {
public:
    struct Sound3D {
        std::unique_ptr<VM3DSoundBuffer> pBuffer;
        bool bAutoUpdate = false;
    };

    VMSoundBufferMan();
    virtual ~VMSoundBufferMan();

    bool Init(VMSoundEngine* pEngine);
    /// Frees the sounds that it plays itself. Those that are lent out live until the manager is destroyed.
    bool Release();
    bool Tick();

    // Null when the file cannot be loaded. Releasing clears the pointer, and does nothing for null.
    VMSoundBuffer* Load2DSound(const char* szPath);
    bool Release2DSound(VMSoundBuffer*& pSound);

    /// With `autoUpdate` the manager applies the sound's parameters at the configured interval.
    VM3DSoundBuffer* Load3DSound(const char* szPath, bool autoUpdate);
    bool Release3DSound(VM3DSoundBuffer*& pSound);

    /// Plays a sound once. When all slots are busy it takes the place of the oldest.
    bool Play2DAutoSound(const char* szPath, bool forceFeedback = false);

    /// A sound that is the caller's own; a VM3DSoundBuffer when `is3D`.
    std::unique_ptr<VMSoundBuffer> LoadSoundFromFile(const char* szPath, bool is3D);

    // Newest first.
    const std::vector<std::unique_ptr<VMSoundBuffer>>& Get2DSounds() const { return m_ap2DSounds; }
    const std::vector<Sound3D>& Get3DSounds() const { return m_a3DSounds; }

    /// The sounds in the auto-play slots.
    std::vector<const VMSoundBuffer*> GetAutoSounds() const;

private:
    struct Slot {
        std::unique_ptr<VMSoundBuffer> pBuffer;
        std::uint64_t uStartTime = 0;
    };
    using Slots = std::vector<Slot>;

    template <class Buffer>
    std::unique_ptr<Buffer> LoadSound(const char* szPath);
    static void FreeEndedSounds(Slots& slots);
    void Update3DSounds();

    VMSoundEngine* m_pSoundEngine = nullptr;
    VMSoundFileCache m_fileCache;
    int m_iUpdateInterval = 0; ///< milliseconds
    std::uint64_t m_uLast3DUpdate = 0;
    std::vector<std::unique_ptr<VMSoundBuffer>> m_ap2DSounds;
    std::vector<Sound3D> m_a3DSounds;
    Slots m_aAutoSlots;
    std::vector<Slots> m_a3DGroups;
};
