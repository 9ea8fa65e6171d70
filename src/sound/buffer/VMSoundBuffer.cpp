/*
 * Decodes a whole wave or MP3 file into memory, thins it out at the lower quality settings and
 * plays it through one mixer voice. Load picks the reader, and LoadSamples makes the voice through
 * the virtual Init before filling it. m_state records what the owner asked for; it does not follow
 * the voice by itself, so CheckEnd compares the two. A fade moves the same level that SetVolume
 * sets, and both Play and Stop end it. Without an output there is no voice, and Load and Play
 * still report success.
 */
#include "sound/buffer/VMSoundBuffer.h"

#include "foundation/file/VFile.h"
#include "foundation/file/VFilePath.h"
#include "foundation/text/VStringFunctions.h"
#include "foundation/time/VTime.h"
#include "platform/audio/StaticVoice.h"
#include "sound/VMLog.h"
#include "sound/engine/VMConfig.h"
#include "sound/engine/VMEngine.h"
#include "sound/engine/VMSoundEngine.h"
#include "sound/engine/VMThrumlink.h"
#include "sound/reader/VMMp3File.h"
#include "sound/reader/VMWaveFile.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kMediumQuality = 1;
constexpr int kLowQuality = 2;
constexpr std::uint32_t kFullRate = 44'100;
constexpr std::uint32_t kHalfRate = 22'050;
/// At medium quality an MP3 file of 22050 Hz stays as it is, unlike a wave file.
constexpr std::uint32_t kMp3HalvingRate = 22'100;

/// How long after its computed end a sound counts as ended, whatever the mixer says.
constexpr std::uint64_t kEndGraceMs = 100;
constexpr int kExtensionLength = 4;

/// Of how many frames one is kept.
std::uint32_t ChooseDecimation(int quality, std::uint32_t rate, bool isMp3)
{
    if (quality == kMediumQuality)
        return rate >= (isMp3 ? kMp3HalvingRate : kHalfRate) ? 2 : 1;
    // At low quality 44100 Hz becomes 11025, 32000 becomes 16000, and 11025 stays.
    if (quality == kLowQuality)
        return rate >= kFullRate ? 4 : (rate >= kHalfRate ? 2 : 1);
    return 1;
}

void Decimate(std::vector<std::uint8_t>& pcm, std::size_t frameBytes, std::size_t decimation)
{
    if (decimation == 1 || pcm.empty())
        return;
    // The first frame is already in place. With 4-byte frames and a decimation of 2, bytes 8 to 11
    // move to 4, then 16 to 19 move to 8. Reading stays at least a frame ahead of writing, so the
    // copies never overlap.
    std::size_t kept = frameBytes;
    for (std::size_t from = frameBytes * decimation; from < pcm.size(); from += frameBytes * decimation) {
        std::copy_n(&pcm[from], frameBytes, &pcm[kept]);
        kept += frameBytes;
    }
    pcm.resize(kept);
}

} // namespace

VMSoundBuffer::VMSoundBuffer() = default;

VMSoundBuffer::~VMSoundBuffer()
{
    // A held effect is given back through the engine, which must therefore still exist here.
    VMSoundBuffer::Release();
}

bool VMSoundBuffer::Init(VMSoundEngine* pEngine, const VMSoundBufferDesc& desc)
{
    ReleaseBuffers();
    m_pSoundEngine = pEngine;
    m_desc = desc;
    if (!pEngine->GetOutput())
        return true;

    const auto format = desc.format.ToPlayable();
    if (!format || desc.bufferBytes == 0)
        return VMFail("VMSoundBuffer::Init, CreateSoundBuffer fail!");

    using Kind = audio::StaticVoice::Kind;
    m_pVoice =
        std::make_unique<audio::StaticVoice>(pEngine->GetOutput(), *format, desc.is3D ? Kind::Placed : Kind::Flat);
    // The engine's present speed applies from the start: a ratio of 1.5 plays a 22050 Hz sound at
    // 33075 Hz.
    m_pVoice->SetFrequency(VMSpeedToFrequency(pEngine->GetSpeedRatio(), desc.format.samplesPerSecond));
    SetVolume(pEngine->GetVolume());
    return true;
}

bool VMSoundBuffer::Release()
{
    ReleaseImmEffect();
    return ReleaseBuffers();
}

// Leaves the name, the level, the paused frame and the force-feedback effect alone; Reload relies
// on the name and the effect staying.
bool VMSoundBuffer::ReleaseBuffers()
{
    m_pVoice.reset();
    m_bLoaded = false;
    m_state = VMSoundState::Stopped;
    m_bLoop = false;
    return true;
}

bool VMSoundBuffer::Load(VMSoundEngine* pEngine, VFile* pFile, const char* szName)
{
    m_pSoundEngine = pEngine;
    // Name and id are set before the first return, so a sound on a pure server has them too.
    m_strName = os::ToLower(szName);
    m_uNameID = VStrCRC32(m_strName);
    if (!pEngine->GetOutput())
        return true;
    if (!pFile)
        return false;

    const char* szFile = pFile->GetFullName().c_str();
    const int quality = pEngine->GetMediaEngine()->GetConfig()->GetSoundQuality();
    if (VFCheckFileExt(m_strName, ".wav")) {
        VMWaveFile wave;
        if (!wave.Open(pFile))
            return VMFail("VMSoundBuffer::Load, open the file as a wave file fail!");
        return LoadSamples(wave, ChooseDecimation(quality, wave.GetFormat().samplesPerSecond, false));
    }
    if (VFCheckFileExt(m_strName, ".mp3")) {
        VMMp3File mp3;
        // Unlike the wave reader, this one gets the file's full name and not the open file.
        if (!mp3.Open(szFile))
            return VMFail("VMSoundBuffer::Load, open the file as a mp3 file fail!");
        return LoadSamples(mp3, ChooseDecimation(quality, mp3.GetFormat().samplesPerSecond, true));
    }
    return VMFail("VMSoundBuffer::Load, File [%s] Unsupported file extension", szFile);
}

bool VMSoundBuffer::LoadSamples(VMSoundReader& reader, std::uint32_t decimation)
{
    VMSoundBufferDesc desc{.format = reader.GetFormat()};
    // Rounded up to match Decimate: of 5 frames at a decimation of 2 it keeps frames 0, 2 and 4,
    // so 3.
    const std::size_t frames = (static_cast<std::size_t>(reader.GetTotalFrames()) + decimation - 1) / decimation;
    desc.bufferBytes = frames * desc.format.blockAlign;
    // Fewer frames at an equally lower rate keep the length and the pitch. blockAlign stays, as
    // whole frames are dropped.
    desc.format.samplesPerSecond /= decimation;
    desc.format.bytesPerSecond /= decimation;
    if (!Init(m_pSoundEngine, desc))
        return VMFail("VMSoundBuffer::Load, Call Create Fail!");

    // Load has returned already if there is no output, so Init has checked the format and made the
    // voice: both can be used without a test. Bytes that the reader does not fill stay silent.
    std::vector<std::uint8_t> pcm(reader.GetTotalBytes(), desc.format.ToPlayable()->SilentByte());
    VMSoundReader::ReadResult result;
    if (reader.ReadData(pcm, result)) {
        Decimate(pcm, desc.format.blockAlign, decimation);
        m_bLoaded = m_pVoice->SetData(pcm);
    }
    return m_bLoaded || VMFail("VMSoundBuffer::Load, Read data into buffer fail!");
}

bool VMSoundBuffer::Reload(VFile* pFile)
{
    if (!m_pSoundEngine)
        return false;
    // Taken before the release, which clears the state and the loop flag and drops the voice; Init
    // then sets the engine's volume.
    const VMSoundState state = m_state;
    const bool loop = m_bLoop;
    const int level = m_iLevel;
    const std::size_t frame = IsPlaying() ? m_pVoice->Position() : m_nPausedFrame;

    ReleaseBuffers();
    if (!Load(m_pSoundEngine, pFile, m_strName.c_str()))
        return false;

    SetVolume(level);
    m_nPausedFrame = frame;
    // StartVoice, unlike Play, neither starts the effect again nor ends a fade.
    if (state == VMSoundState::Playing && !StartVoice(loop, frame))
        return false;
    m_state = state;
    m_bLoop = loop;
    return true;
}

bool VMSoundBuffer::LoadImmEffect()
{
    ReleaseImmEffect();
    VMThrumlink* pThrumlink = m_pSoundEngine ? m_pSoundEngine->GetMediaEngine()->GetThrumlink() : nullptr;
    if (!pThrumlink)
        return true;

    VString name = VFGetFileTitle(m_strName);
    // The length counts the dot: hit.wav asks for the effect "hit". Failing to find one is no
    // error.
    name.CutRight(kExtensionLength);
    if (!pThrumlink->LoadImmEffect(name.c_str(), &m_pImmEffect))
        m_pImmEffect = nullptr;
    return true;
}

bool VMSoundBuffer::ReleaseImmEffect()
{
    if (VMImmEffect* pEffect = std::exchange(m_pImmEffect, nullptr))
        m_pSoundEngine->GetMediaEngine()->GetThrumlink()->ReleaseImmEffect(pEffect);
    return true;
}

bool VMSoundBuffer::Play(bool loop)
{
    // With no samples there is nothing to start; the state stays as it is.
    if (!m_bLoaded)
        return true;
    const bool resuming = m_state == VMSoundState::Paused;
    if (!StartVoice(loop, resuming ? m_nPausedFrame : 0))
        return false;
    // The effect belongs to the beginning of the sound, so resuming does not start it.
    if (!resuming && m_pImmEffect && m_pSoundEngine->GetMediaEngine()->GetConfig()->GetForceFeedback())
        m_pImmEffect->Start();

    m_bLoop = loop;
    m_state = VMSoundState::Playing;
    // The level stays where the fade had brought it.
    m_fade = Fade::None;
    return true;
}

bool VMSoundBuffer::StartVoice(bool loop, std::size_t frame)
{
    if (!m_pVoice->Play(loop, frame))
        return VMFail("VMSoundBuffer::Play, Call IDirectSoundBuffer8::Play fail");
    m_uPlayStart = VGetMilliSecond32();
    return true;
}

// Leaves m_state to the caller, since Stop and Pause set different ones.
void VMSoundBuffer::Silence()
{
    if (m_pVoice)
        m_pVoice->Stop();
    if (m_pImmEffect)
        m_pImmEffect->Stop();
}

bool VMSoundBuffer::Stop()
{
    Silence();
    m_state = VMSoundState::Stopped;
    m_bLoop = false;
    // A fade that is cut short leaves the level partway, so it goes back to the engine's volume.
    if (std::exchange(m_fade, Fade::None) != Fade::None)
        SetVolume(EngineVolume());
    return true;
}

bool VMSoundBuffer::Pause()
{
    if (IsPlaying()) {
        // Read while the voice still runs; the next Play resumes from this frame.
        m_nPausedFrame = m_pVoice->Position();
        Silence();
        m_state = VMSoundState::Paused;
    }
    return true;
}

bool VMSoundBuffer::CheckEnd()
{
    // Without a voice the sound counts as ended at once. A loop ends only through Stop.
    if (!m_pVoice || (IsPlaying() && !m_bLoop && (!m_pVoice->IsPlaying() || IsOverdue())))
        Stop();
    return true;
}

bool VMSoundBuffer::IsOverdue() const
{
    const std::uint64_t frames = m_desc.bufferBytes / m_desc.format.blockAlign;
    // The voice's own frequency takes the speed into account: 44100 frames at 22050 Hz last 2000
    // ms, so the sound is overdue after 2100.
    const std::uint64_t lengthMs = frames * kVMMillisecondsPerSecond / m_pVoice->Frequency();
    return VGetMilliSecond32() - m_uPlayStart > lengthMs + kEndGraceMs;
}

void VMSoundBuffer::SetVolume(int percent)
{
    m_iLevel = std::clamp(percent, 0, kVMFullVolume);
    if (m_pVoice)
        m_pVoice->SetVolume(VMVolumeToAttenuation(m_iLevel));
}

int VMSoundBuffer::EngineVolume() const
{
    return m_pSoundEngine ? m_pSoundEngine->GetVolume() : kVMFullVolume;
}

void VMSoundBuffer::FadeIn(int milliseconds)
{
    StartFade(Fade::In, EngineVolume(), milliseconds);
}

void VMSoundBuffer::FadeOut(int milliseconds)
{
    StartFade(Fade::Out, 0, milliseconds);
}

void VMSoundBuffer::UpdateFade(int elapsedMs)
{
    if (m_fade == Fade::None)
        return;
    const int steps = m_fadeStepper.Advance(elapsedMs);
    // The last move goes to the target itself: at 95 with a target of 100, 7 due steps end at 100,
    // not 102.
    if (steps >= FadeStepsLeft())
        FinishFade();
    else if (steps > 0)
        SetVolume(m_iLevel + (IsFadingIn() ? steps : -steps));
}

void VMSoundBuffer::StartFade(Fade fade, int target, int milliseconds)
{
    m_fade = fade;
    m_iFadeTarget = target;
    // Needs the direction and the target set above. From 100 to 0 in 2000 ms is 100 * 1000 / 2000
    // = 50 steps a second.
    const int steps = FadeStepsLeft();
    if (steps <= 0 || milliseconds <= 0)
        FinishFade();
    else
        m_fadeStepper =
            VMFadeStepper(static_cast<float>(steps * kVMMillisecondsPerSecond) / static_cast<float>(milliseconds));
}

int VMSoundBuffer::FadeStepsLeft() const
{
    // Zero or less means that the target is reached or passed; a fade-in from above the engine's
    // volume thus finishes at once.
    return IsFadingIn() ? m_iFadeTarget - m_iLevel : m_iLevel - m_iFadeTarget;
}

void VMSoundBuffer::FinishFade()
{
    SetVolume(m_iFadeTarget);
    // The fade is cleared before Stop runs, so Stop does not raise the level again and it stays at
    // 0.
    if (std::exchange(m_fade, Fade::None) == Fade::Out)
        Stop();
}
