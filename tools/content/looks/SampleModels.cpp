/*
 * Stores a square as a frame model, and a figure as a skin model made of a description, a
 * skeleton, a skin and two textures. These parts refer to each other by file name, so a name has
 * to change in both places.
 */
#include "content/looks/SampleModels.h"

#include "content/ContentSet.h"
#include "content/dancer/Figure.h"
#include "content/dancer/Move.h"
#include "content/dancer/Wardrobe.h"
#include "formats/engine/FrameWriter.h"
#include "formats/engine/TgaWriter.h"
#include "formats/skin/SkinModelWriter.h"

void AddSampleModels(ContentSet& content)
{
    FrameData square;
    square.meshes.push_back(SquareMesh(0.6f));
    content.Add("Models/samples/square.mox", EncodeFrame(square));

    const std::string folder = "Gfx/Models/samples/";
    SkinModelDesc statue;
    statue.skeleton = "statue.bon";
    statue.skins = {"statue.ski"};
    content.Add(folder + "statue.smd", EncodeSkinModel(statue));
    content.Add(folder + statue.skeleton, EncodeSkeleton(rig::MakeSkeleton()));
    // The skin names its textures without a folder; they are stored in "Textures" beside it.
    content.Add(folder + statue.skins.front(), EncodeSkin(MakeFigure("fabrics.tga", "face.tga")));
    content.Add(folder + "Textures/fabrics.tga", EncodeTga(PaintFabrics(Outfit::Pink), false));
    content.Add(folder + "Textures/face.tga", EncodeTga(PaintFace(), false));
}
