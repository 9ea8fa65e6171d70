/*
 * Adds one ornament and one box area to the small world and writes the files the ornament needs.
 */
#include "support/game/StandWorld.h"

#include "formats/engine/TgaWriter.h"
#include "formats/scene/collision/LitObjectWriter.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/TempProgramFolder.h"

namespace {

constexpr std::uint32_t kBoxAreaId = 8;

LitObjectData Stand()
{
    LitMeshData top;
    // This must be the name under which Write stores the texture.
    top.texture = "white.bmp";
    top.AddQuad({V3DVECTOR3(-2, 1, 2), {2, 1, 2}, {2, 1, -2}, {-2, 1, -2}}, 0xFF808080);
    LitObjectData stand;
    stand.hidden = false;
    stand.model.meshes = {top};
    // The mesh is only the top face at height 1; the solid box below it, from 0 to 1, is a brush.
    stand.brushes = {{BrushData::Box({-2, 0, -2}, {2, 1, 2})}};
    return stand;
}

} // namespace

StandWorld::StandWorld()
{
    // Where it lies, its three flags and a spare byte, and its model's name.
    scene.aObjects = {ByteBuilder().Floats({0, 0, 0, 0, 0, 1, 0, 1, 0}).Zeros(4).String("stand.lmd"),
                      EncodeBoxArea({}, scene.uCompanionVersion)};
    scene.aBlocks.resize(1);
    // Each entry pairs an id with an index into aObjects, so the stand must stay at 0 and the box
    // area at 1.
    scene.aBlocks[0].List(SceneList::Ornaments) = {{kStandId, 0}};
    scene.aBlocks[0].List(SceneList::BoxAreas) = {{kBoxAreaId, 1}};
}

void StandWorld::Write(const TempProgramFolder& folder) const
{
    SmallWorld::Write(folder);
    folder.Write("white.bmp", EncodeTga(image::Picture(4, 4, kColorWhite)));
    folder.Write("LitModels\\tiny\\stand.bmd", EncodeLitObject(Stand()));
}
