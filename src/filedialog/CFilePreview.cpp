#include "filedialog/CFilePreview.h"

#include "platform/image/ImageFile.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Path.h"
#include "sound/buffer/VMSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr QSize kPictureSize(165, 156);

bool ContainsAny(std::string_view name, std::initializer_list<std::string_view> parts)
{
    return std::ranges::any_of(parts, [=](std::string_view part) { return name.find(part) != name.npos; });
}

} // namespace

bool NamesTexture(std::string_view name)
{
    return ContainsAny(name, {"bmp", "tga", "jpg", "dds"});
}

bool NamesSound(std::string_view name)
{
    return ContainsAny(name, {"mp3", "wav"});
}

CFilePreview::CFilePreview(VMSoundBufferMan* pSounds)
    : m_pSounds(pSounds), m_pPicture(new QLabel), m_pImageSize(new QLabel), m_pFileSize(new QLabel)
{
    m_pPicture->setObjectName("picture");
    m_pPicture->setFrameShape(QFrame::StyledPanel);
    m_pPicture->setFixedSize(kPictureSize);

    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins({});
    pLayout->addWidget(m_pPicture, 0, 0, 3, 1);
    pLayout->addWidget(m_pImageSize, 0, 1);
    pLayout->addWidget(m_pFileSize, 1, 1);
    pLayout->setRowStretch(2, 1);
    pLayout->setColumnStretch(1, 1);
}

void CFilePreview::ShowTexture(const std::string& path)
{
    const std::string file = os::ReadWholeFile(path).value_or("");
    const auto picture = image::LoadPicture({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
    if (!picture)
        return;

    const QSize area = m_pPicture->contentsRect().size();
    const image::Picture shown = image::Scale(*picture, area.width(), area.height(), image::Filter::Triangle);
    const QImage view(reinterpret_cast<const uchar*>(shown.texels.data()), shown.width, shown.height,
                      QImage::Format_ARGB32);
    m_pPicture->setPixmap(QPixmap::fromImage(view.convertToFormat(QImage::Format_RGB32)));
    m_pImageSize->setText(QString::asprintf("%d x %d", picture->width, picture->height));
    m_pFileSize->setText(QString::asprintf("File Size:%d byte", static_cast<int>(file.size())));
}

void CFilePreview::ClearPicture()
{
    for (QLabel* pLabel : {m_pPicture, m_pImageSize, m_pFileSize})
        pLabel->clear();
}

void CFilePreview::PlaySound(const std::string& path)
{
    ReleaseSound();

    // By its place on disk, because the library and its host may have different program folders.
    const std::optional<std::string> diskPath = os::ResolvePath(path);
    m_pSound = m_pSounds && diskPath ? m_pSounds->Load2DSoundFromDisk(diskPath->c_str()) : nullptr;
    if (m_pSound)
        m_pSound->Play(false);
}

void CFilePreview::ReleaseSound()
{
    if (m_pSound)
        m_pSounds->Release2DSound(m_pSound);
}
