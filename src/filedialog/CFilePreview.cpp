/*
 * Decodes a texture file into a device surface that fits the picture label, copies it into a Qt
 * image and shows it with the file's sizes, or plays a sound through the host's sound manager.
 * ShowTexture is a chain whose steps can each come out empty; it touches the labels only after the
 * last has succeeded, so a failure leaves the earlier picture standing. A sound is held from
 * PlaySound until ReleaseSound, at most one at a time.
 */
#include "filedialog/CFilePreview.h"

#include "engine/device/V3DDevice.h"
#include "foundation/file/VFileImage.h"
#include "platform/gpu/Device.h"
#include "platform/image/ImageFile.h"
#include "sound/buffer/VMSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr QSize kPictureSize(165, 156);

/// The file's picture stretched over a new image surface of the device.
gpu::Surface Decode(gpu::Device& device, image::FileBytes file, QSize size)
{
    const image::LoadOptions options{.width = size.width(),
                                     .height = size.height(),
                                     .format = image::PixelFormat::A8R8G8B8,
                                     .filter = image::Filter::Triangle};
    gpu::Surface surface = device.CreateImageSurface(options.width, options.height, options.format);
    // The image is loaded at the surface's own size and format, so its first level can be written
    // as it is. An empty result stands for a failure at any step.
    const std::optional<image::Image> loaded = surface ? image::LoadImage(file, options) : std::nullopt;
    if (!loaded || !surface.Write(std::as_bytes(std::span(loaded->levels.front()))))
        return {};
    return surface;
}

/// A copy of the texels of a surface of A8R8G8B8.
QImage ImageOf(const gpu::Surface& surface)
{
    const gpu::SurfaceDesc desc = surface.GetDesc();
    const std::optional<gpu::LockedRect> locked = surface.Lock({}, gpu::Access::ReadOnly);
    if (!locked)
        return {};
    // The inner QImage only wraps the locked memory, with the surface's pitch as its row length.
    // The conversion makes the real copy, so it must come before Unlock; it also drops alpha, so
    // that transparent texels show their colour.
    QImage copy = QImage(reinterpret_cast<const uchar*>(locked->bits), desc.width, desc.height, locked->pitch,
                         QImage::Format_ARGB32)
                      .convertToFormat(QImage::Format_RGB32);
    surface.Unlock();
    return copy;
}

bool ContainsAny(std::string_view name, std::initializer_list<std::string_view> parts)
{
    // A part may lie anywhere in the name: "bmp_list.txt" contains "bmp" and so counts as a
    // texture.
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

CFilePreview::CFilePreview(V3DDevice* pDevice, VMSoundBufferMan* pSounds)
    : m_pDevice(pDevice), m_pSounds(pSounds), m_pPicture(new QLabel), m_pImageSize(new QLabel), m_pFileSize(new QLabel)
{
    m_pPicture->setObjectName("picture");
    m_pPicture->setFrameShape(QFrame::StyledPanel);
    m_pPicture->setFixedSize(kPictureSize);

    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins({});
    pLayout->addWidget(m_pPicture, 0, 0, 3, 1);
    pLayout->addWidget(m_pImageSize, 0, 1);
    pLayout->addWidget(m_pFileSize, 1, 1);
    // The empty third row takes the spare height and keeps the two size labels at the top.
    pLayout->setRowStretch(2, 1);
    pLayout->setColumnStretch(1, 1);
}

void CFilePreview::ShowTexture(const std::string& path)
{
    gpu::Device* pGpu = m_pDevice ? m_pDevice->GetD3DDevice() : nullptr;
    VFileImage file;
    if (!pGpu || !file.Open("", path, VFOPEN_READ | VFOPEN_BINARY))
        return;
    const std::optional<image::ImageInfo> info = image::ReadImageInfo(file.GetBytes());
    // The contents rectangle leaves out the label's frame, so the picture is not cut off at its
    // edges.
    const gpu::Surface surface =
        info ? Decode(*pGpu, file.GetBytes(), m_pPicture->contentsRect().size()) : gpu::Surface();
    const QImage picture = surface ? ImageOf(surface) : QImage();
    if (picture.isNull())
        return;

    m_pPicture->setPixmap(QPixmap::fromImage(picture));
    // These are the dimensions stored in the file, not those of the stretched picture. A picture
    // exists only if info does, so it can be read here.
    m_pImageSize->setText(QString::asprintf("%d x %d", info->width, info->height));
    m_pFileSize->setText(QString::asprintf("File Size:%d byte", static_cast<int>(file.GetBytes().size())));
}

void CFilePreview::ClearPicture()
{
    for (QLabel* pLabel : {m_pPicture, m_pImageSize, m_pFileSize})
        pLabel->clear();
}

void CFilePreview::PlaySound(const std::string& path)
{
    // The old sound goes before the new one is looked up, so none is held when the load fails.
    ReleaseSound();

    // This library's own sound code runs on the host's manager, and finds the file in this library's base directory.
    m_pSound = m_pSounds ? m_pSounds->Load2DSound(path.c_str()) : nullptr;
    if (m_pSound) {
        m_pSound->Stop();
        m_pSound->Play(false);
    }
}

void CFilePreview::ReleaseSound()
{
    // A sound can only have come from m_pSounds, so the manager is not null here.
    if (m_pSound)
        m_pSounds->Release2DSound(m_pSound);
}
