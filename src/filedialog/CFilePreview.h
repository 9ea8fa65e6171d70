#pragma once

#include <QWidget>

#include <string>

class QLabel;
class VMSoundBuffer;
class VMSoundBufferMan;

// The kinds of file that have a preview, told by a part of the name, case and all.
bool NamesTexture(std::string_view name);
bool NamesSound(std::string_view name);

/// Shows a texture, stretched, with its sizes beside it, or plays a sound once. A file that does not load changes
/// nothing.
class CFilePreview : public QWidget {
public:
    /// The manager, which may be null, outlives the preview.
    explicit CFilePreview(VMSoundBufferMan* pSounds);
    ~CFilePreview() override { ReleaseSound(); }

    void ShowTexture(const std::string& path);
    void PlaySound(const std::string& path);
    void ClearPicture();
    void ReleaseSound();

private:
    VMSoundBufferMan* m_pSounds;
    VMSoundBuffer* m_pSound = nullptr;
    QLabel* m_pPicture;
    QLabel* m_pImageSize;
    QLabel* m_pFileSize;
};
