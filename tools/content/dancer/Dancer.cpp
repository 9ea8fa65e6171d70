#include "content/dancer/Dancer.h"

#include "content/ContentSet.h"
#include "content/dancer/Figure.h"
#include "content/dancer/Move.h"
#include "content/dancer/Wardrobe.h"
#include "formats/engine/TgaWriter.h"
#include "formats/models/HcmWriter.h"
#include "formats/skin/SkinModelWriter.h"

namespace {

const std::string kFolder = "Models/Players/形象/女/躯干/";
const std::string kSkinModel = "dancer.smd";
const std::string kFabricTexture = "fabrics.tga";
const std::string kFaceTexture = "face.tga";

} // namespace

void AddDancer(ContentSet& content)
{
    SkinModelDesc model;
    model.skeleton = "dancer.bon";
    model.skins = {"dancer.ski"};
    model.trackFolder = "tcks_dancer";
    HcmDesc composite{.skinModelPath = VString(os::Replace(os::Utf8ToGbk(kFolder + kSkinModel), '/', '\\'))};

    for (const Move& move : MakeRepertoire()) {
        const TrackSetDesc tracks = move.MakeTracks();
        const std::string file = move.GetName() + ".stck";
        content.Add(kFolder + model.trackFolder + "/" + file, EncodeTrackSet(tracks));
        model.actions.push_back({move.GetName(), 0, static_cast<float>(tracks.lastFrame), file});
        composite.AddAction(move.GetName()).AddBaseAct(move.GetName());
    }

    content.Add(kFolder + "女.hcm", EncodeHcm(composite));
    content.Add(kFolder + kSkinModel, EncodeSkinModel(model));
    content.Add(kFolder + model.skeleton, EncodeSkeleton(rig::MakeSkeleton()));
    content.Add(kFolder + model.skins.front(), EncodeSkin(MakeFigure(kFabricTexture, kFaceTexture)));
    content.Add(kFolder + "Textures/" + kFabricTexture, EncodeTga(PaintFabrics(), false));
    content.Add(kFolder + "Textures/" + kFaceTexture, EncodeTga(PaintFace(), false));
}
