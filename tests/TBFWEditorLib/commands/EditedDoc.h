#pragma once

#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "support/TBFWEditorLib/BareFirework.h"
#include "support/foundation/Bytes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class FWGlyphBezier;

/// A firework that costs what it is told, and counts the copies of it that are alive.
class CostlyFirework : public BareFirework {
public:
    CostlyFirework(int particles, int sounds) : m_iParticles(particles), m_iSounds(sounds) { ++s_iAlive; }
    ~CostlyFirework() override { --s_iAlive; }

    int GetParticleCount() override { return m_iParticles; }
    int GetSoundCount() override { return m_iSounds; }

    static int Alive() { return s_iAlive; }

private:
    int m_iParticles;
    int m_iSounds;
    static inline int s_iAlive = 0;
};

/// An empty composition with its command list.
class EditedDoc : public testing::Test {
protected:
    /// A firework point centred on (x, y) that costs so many particles and sounds.
    static std::unique_ptr<FWGlyph> Point(int x, int y, int particles = 0, int sounds = 0);
    /// A closed curve through the anchors, every one Smooth, as the board draws it; without a firework yet.
    static std::unique_ptr<FWGlyphBezier> SmoothCurve(std::initializer_list<FWPoint> anchors);

    FWCommandList& Commands() { return m_doc.GetCommandList(); }
    /// The glyphs in the list's order.
    std::vector<FWGlyph*> Glyphs() const;
    std::vector<FWGlyph*> Selected() const;
    void Select(const FWGlyph& glyph);
    /// Adds it through a command and hands back where it stands.
    FWGlyph& Add(std::unique_ptr<FWGlyph> pGlyph);

    /// Every glyph's stored body by the glyph, and both totals: whatever a command changes shows in it, but not
    /// where a glyph stands in the list.
    struct DocPicture {
        std::map<const FWGlyph*, Bytes> glyphs;
        int particles = 0;
        int sounds = 0;

        friend bool operator==(const DocPicture&, const DocPicture&) = default;
    };
    DocPicture Picture();

    FWGlyphList m_glyphs;
    FWDoc m_doc{m_glyphs};
};
