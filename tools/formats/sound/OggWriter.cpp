/*
 * Encodes 16-bit samples as Ogg Vorbis in memory. EncodeOgg sets up the format and hands the sound
 * over in chunks; OggEncoder turns them into blocks, packets and then pages, gathered in m_aBytes.
 * The headers go out in the constructor, before any sound. Finish must be called once and last,
 * since it ends the stream and moves the bytes away.
 */
#include "formats/sound/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <memory>
#include <span>

namespace {

constexpr std::size_t kFramesAtOnce = 1024;
constexpr float kFullScale = 32768;

class OggEncoder {
public:
    // The analysis state keeps a pointer to info, which must therefore outlive the encoder.
    OggEncoder(vorbis_info& info, int serialNumber)
    {
        vorbis_analysis_init(&m_analysis, &info);
        vorbis_block_init(&m_analysis, &m_block);
        ogg_stream_init(&m_stream, serialNumber);
        WriteHeaders();
    }

    ~OggEncoder()
    {
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_analysis);
    }

    // The library states own memory that the destructor frees, so a copy would free it twice.
    OggEncoder(const OggEncoder&) = delete;
    OggEncoder& operator=(const OggEncoder&) = delete;

    // Spreads interleaved samples over one plane per channel: in stereo, sample 5 goes to
    // planes[1][2]. The span needs at least one whole frame, as 0 frames would end the sound.
    void Write(std::span<const std::int16_t> samples)
    {
        const auto channels = static_cast<std::size_t>(m_analysis.vi->channels);
        const int frames = static_cast<int>(samples.size() / channels);
        float** planes = vorbis_analysis_buffer(&m_analysis, frames);
        for (std::size_t i = 0; i < samples.size(); ++i)
            planes[i % channels][i / channels] = samples[i] / kFullScale;
        Encode(frames);
    }

    std::vector<std::uint8_t> Finish()
    {
        Encode(0);
        WritePages(ogg_stream_flush);
        return std::move(m_aBytes);
    }

private:
    void WriteHeaders()
    {
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        ogg_packet headers[3];
        vorbis_analysis_headerout(&m_analysis, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers)
            ogg_stream_packetin(&m_stream, &header);
        vorbis_comment_clear(&comment);

        // The sound must begin on a page of its own.
        WritePages(ogg_stream_flush);
    }

    /// No frames tell the encoder that the sound has ended.
    void Encode(int frames)
    {
        vorbis_analysis_wrote(&m_analysis, frames);
        while (vorbis_analysis_blockout(&m_analysis, &m_block) == 1) {
            // No packet is taken here, since the bitrate management hands them out below.
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&m_analysis, &packet) == 1;) {
                ogg_stream_packetin(&m_stream, &packet);
                WritePages(ogg_stream_pageout);
            }
        }
    }

    void WritePages(int (*nextPage)(ogg_stream_state*, ogg_page*))
    {
        // The page points into memory of the stream that the next call may reuse, so it is copied
        // at once. ogg_stream_pageout holds back a page that is not yet full; ogg_stream_flush
        // gives up whatever is left.
        for (ogg_page page; nextPage(&m_stream, &page) != 0;) {
            m_aBytes.insert(m_aBytes.end(), page.header, page.header + page.header_len);
            m_aBytes.insert(m_aBytes.end(), page.body, page.body + page.body_len);
        }
    }

    vorbis_dsp_state m_analysis{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
    std::vector<std::uint8_t> m_aBytes;
};

} // namespace

std::vector<std::uint8_t> EncodeOgg(const PcmSound& sound, const OggOptions& options)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Clears info on the early return too, and after the encoder's destructor, because it is
    // declared first.
    const std::unique_ptr<vorbis_info, void (*)(vorbis_info*)> clearInfo(&info, vorbis_info_clear);
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.sampleRate, options.quality) != 0)
        return {};

    OggEncoder encoder(info, options.serialNumber);
    const auto channels = static_cast<std::size_t>(sound.channels);
    for (std::size_t frame = 0; frame < sound.Frames(); frame += kFramesAtOnce) {
        // 2500 frames go in as 1024, 1024 and 452.
        const std::size_t frames = std::min(kFramesAtOnce, sound.Frames() - frame);
        encoder.Write(std::span(sound.samples).subspan(frame * channels, frames * channels));
    }
    return encoder.Finish();
}
