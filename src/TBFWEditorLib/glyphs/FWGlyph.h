#pragma once

#include "TBFWEditorLib/base/FWObject.h"
#include "TBFWEditorLib/geometry/FWPoint.h"
#include "TBFWEditorLib/mesh/CharOutline.h"
#include "TBFWEditorLib/mesh/MeshRecord.h"
#include "TBFWEditorLib/view/FWViewHost.h"
#include "foundation/containers/VList2.h"
#include "foundation/math/V3DVector.h"
#include "foundation/math/VRect.h"
#include "foundation/text/VWString.h"

#include <memory>

class FWDialogPropBase;
class FWFirework;
class FWGlyph;
class FWView;

/// Glyphs in drawing order, each owned by the list.
using FWGlyphChain = VList2<std::unique_ptr<FWGlyph>>;
using FWGlyphPos = FWGlyphChain::Position;

/// One shape on the drawing board, with the firework that it launches, its name, its turn and the mesh that fills it.
/// Owns its firework and its mesh.
class FWGlyph : public FWObject {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr int kHandleReach = 3;

    ~FWGlyph() override;

    /// Its turn, its name and its firework; a glyph that is stored must have one.
    void Serialize(FWArchive& ar) override;

    /// Gets the firework ready to be launched from where the glyph stands, `fScale` world units to a pixel.
    virtual bool PrepareFirework(float fScale);

    virtual void InsertHandle(int index, const VList2<FWPoint>& points);
    virtual void RemoveHandle(int index, VList2<FWPoint>& removed);
    virtual void AddHandleBeside(int index);
    /// True for the shapes whose outline becomes a firework's surface.
    virtual bool IsGraphGlyph() const { return false; }
    /// Hands back the firework that it had, to be deleted or kept by the caller.
    virtual std::unique_ptr<FWFirework> Attach(std::unique_ptr<FWFirework> pFirework, const VWString& name);
    virtual void BeginHandleDrag(int handle);
    virtual void EndHandleDrag(int handle);
    virtual void BeginRotate() {}
    virtual void EndRotate() {}

    /// Fills the mesh from the outline; keeps the old mesh when there is no outline or a step fails.
    virtual void BuildFillMesh();
    /// Null for a shape without one.
    virtual std::unique_ptr<CharOutline> CreateOutline() const = 0;

    virtual VRect GetHandleRect(int handle) const;
    virtual void MoveHandle(int handle, int x, int y) = 0;
    /// The pointer over a handle.
    virtual FWCursor GetHandleCursor(int /*handle*/) const { return FWCursor::SizeAll; }

    /// The shape's own rectangle, by which it is laid out and moved.
    virtual VRect GetRect() const = 0;
    virtual void SetRect(int left, int top, int right, int bottom) = 0;
    /// Radians.
    virtual double GetAngle() const { return m_dAngle; }
    virtual void SetAngle(double angle) { m_dAngle = angle; }
    /// All that it covers when drawn.
    virtual VRect GetBoundingRect() const = 0;
    virtual void MoveCenterTo(int x, int y);
    /// The number of the first handle under the point, from 1; 0 for none.
    virtual int HitTestHandle(int x, int y) const;
    virtual int GetHandleCount() const = 0;
    /// Handles are numbered from 1.
    virtual FWPoint GetHandlePoint(int handle) const = 0;
    virtual FWPoint GetCenter() const;
    virtual bool HitTest(const FWPoint& point) const = 0;

    // The children, which only a composite has; asking any other glyph is a mistake.

    virtual FWGlyphPos GetHeadPosition() const;
    virtual FWGlyph* GetHead() const;
    virtual FWGlyphPos GetTailPosition() const;
    virtual FWGlyph* GetTail() const;
    virtual FWGlyph* GetNext(FWGlyphPos& position) const;
    virtual FWGlyph* GetPrev(FWGlyphPos& position) const;
    virtual FWGlyph* GetAt(FWGlyphPos position) const;
    /// Hands every child over to the caller and leaves the list empty.
    virtual FWGlyphChain RemoveAll();
    /// From `start`, or from the head when it is null.
    virtual FWGlyphPos Find(const FWGlyph* pGlyph, FWGlyphPos start = nullptr) const;
    virtual FWGlyphPos AddHead(std::unique_ptr<FWGlyph> pGlyph);
    virtual FWGlyphPos AddTail(std::unique_ptr<FWGlyph> pGlyph);
    virtual int GetCount() const;
    virtual bool HasChildren() const;
    /// Deletes the children of a composite; nothing in any other glyph.
    virtual void DeleteAll() {}

    virtual void SetFireworkParam(int index, float value);
    virtual void SetFireworkVector(int index, const V3DVECTOR3& value);
    /// The fill, half-transparent dark grey, on the board.
    virtual void Render(FWView& view) const;
    /// Every handle as a white square with a black border.
    virtual void RenderHandles(FWView& view) const;
    virtual const char* GetDialogName() const;
    /// Writes its name and start time into its property dialog, and its firework the rest.
    virtual void FillDialog(FWDialogPropBase& dialog) const;
    /// Reads them back from the dialog.
    virtual void ApplyDialog(const FWDialogPropBase& dialog);
    /// The context menu of its handles, or null.
    virtual const char* GetMenuName() const { return nullptr; }

    int GetParticleCount() const;
    int GetSoundCount() const;

    FWFirework* GetFirework() const { return m_pFirework.get(); }
    const VWString& GetName() const { return m_strName; }
    void SetName(const VWString& name) { m_strName = name; }
    const MeshRecord& GetFillMesh() const { return *m_pFillMesh; }

protected:
    FWGlyph();

    std::unique_ptr<MeshRecord> m_pFillMesh;
    std::unique_ptr<FWFirework> m_pFirework;
    VWString m_strName;
    double m_dAngle = 0.0;
};
