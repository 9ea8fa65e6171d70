#pragma once

#include <QWidget>

#include <string>

class QLabel;
class V3DDevice;
class VMSoundBuffer;
class VMSoundBufferMan;

// The kinds of file that have a preview, told by a part of the name, case and all.
bool NamesTexture(std::string_view name);
bool NamesSound(std::string_view name);

/// Shows a texture, stretched, with its sizes beside it, or plays a sound once, both through the host's engine. A file
/// that does not load changes nothing. Paths are relative to the base directory of the file layer.
class CFilePreview : public QWidget {
public:
    /// The device, which decodes the textures, and the manager, which plays the sounds, may be null; they outlive the
    /// preview.
    CFilePreview(V3DDevice* pDevice, VMSoundBufferMan* pSounds);
    ~CFilePreview() override { ReleaseSound(); }

    void ShowTexture(const std::string& path);
    void PlaySound(const std::string& path);
    void ClearPicture();
    void ReleaseSound();

private:
    V3DDevice* m_pDevice;
    VMSoundBufferMan* m_pSounds;
    VMSoundBuffer* m_pSound = nullptr;
    QLabel* m_pPicture;
    QLabel* m_pImageSize;
    QLabel* m_pFileSize;
};
