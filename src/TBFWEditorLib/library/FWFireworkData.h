#pragma once

#include <cstdint>
#include <memory>

class FWArchive;
class FWDoc;
class FWGlyphList;
class VFile;

/// A composition as a file holds it: a version, the glyphs and the launch glyph. Owns its glyph list and the
/// document over it.
class FWFireworkData {
public:
    /// The version that this system writes.
    static constexpr std::int32_t kVersion = 2;

    FWFireworkData();
    FWFireworkData(const FWFireworkData&) = delete;
    FWFireworkData& operator=(const FWFireworkData&) = delete;
    virtual ~FWFireworkData();

    /// Leaves the composition as it was when the file is bad. After a good load every glyph has its fill and its
    /// costs; the document, the glyph list and the launch glyph are the same objects, with their matrices, quotas and
    /// scale, but the undo history is gone.
    virtual bool Load(VFile* pFile);
    virtual bool Save(VFile* pFile);
    /// The glyphs, then the launch glyph's body without a record of its class.
    virtual void Serialize(FWArchive& ar);

    FWGlyphList& GetGlyphList() const { return *m_pGlyphs; }
    FWDoc& GetDoc() const { return *m_pDoc; }

private:
    std::unique_ptr<FWGlyphList> m_pGlyphs;
    std::unique_ptr<FWDoc> m_pDoc;
};
