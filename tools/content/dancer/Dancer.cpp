/*
 * Writes the dancer's files into the content set, in two looks that differ only in their clothes'
 * texture. The moves are encoded first, since their names and lengths fill the action lists of
 * both skinned models and composites. The looks share the tracks, the skeleton and the face, which
 * are therefore added once, outside the loop over the looks.
 */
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
const std::string kFaceTexture = "face.tga";
const std::string kSkeleton = "dancer.bon";

/// One look of the dancer: her clothes' texture, and the skin and the skinned model that wear it.
struct Look {
    Outfit outfit;
    std::string skinModel;
    std::string skin;
    std::string fabricTexture;
};

const Look kLooks[] = {
    {Outfit::Pink, "dancer.smd", "dancer.ski", "fabrics.tga"},
    {Outfit::Blue, "dancer_blue.smd", "dancer_blue.ski", "fabrics_blue.tga"},
};

/// The second look lies loose where the editor's dialog for another dancer opens.
const std::string kLooseDancer = "Models/Players/形象/蓝裙.hcm";

std::string ProgramPath(const std::string& path)
{
    // The slashes can be replaced after the conversion because no two-byte GBK character has '/'
    // as its second byte.
    return os::Replace(os::Utf8ToGbk(path), '/', '\\');
}

} // namespace

void AddDancer(ContentSet& content)
{
    const std::string trackFolder = "tcks_dancer";
    std::vector<SkinModelDesc::Action> actions;
    std::vector<std::string> moves;
    for (const Move& move : MakeRepertoire()) {
        const TrackSetDesc tracks = move.MakeTracks();
        const std::string file = move.GetName() + ".stck";
        content.Add(kFolder + trackFolder + "/" + file, EncodeTrackSet(tracks));
        // The file has no folder here, since the model's trackFolder gives it. An action runs from
        // frame 0 to lastFrame, which is 8 beats * 15 frames = 120.
        actions.push_back({move.GetName(), 0, static_cast<float>(tracks.lastFrame), file});
        moves.push_back(move.GetName());
    }

    for (const Look& look : kLooks) {
        SkinModelDesc model;
        model.skeleton = kSkeleton;
        model.skins = {look.skin};
        model.trackFolder = trackFolder;
        model.actions = actions;
        HcmDesc composite{.skinModelPath = VString(ProgramPath(kFolder + look.skinModel))};
        // A combined action has the same name as the skinned model's action that it plays, so the
        // two lists must come from the same moves.
        for (const std::string& move : moves)
            composite.AddAction(move).AddBaseAct(move);

        if (look.outfit == Outfit::Pink)
            content.Add(kFolder + "女.hcm", EncodeHcm(composite));
        else
            content.AddLoose(kLooseDancer, EncodeHcm(composite));
        content.Add(kFolder + look.skinModel, EncodeSkinModel(model));
        content.Add(kFolder + look.skin, EncodeSkin(MakeFigure(look.fabricTexture, kFaceTexture)));
        content.Add(kFolder + "Textures/" + look.fabricTexture, EncodeTga(PaintFabrics(look.outfit), false));
    }
    content.Add(kFolder + kSkeleton, EncodeSkeleton(rig::MakeSkeleton()));
    content.Add(kFolder + "Textures/" + kFaceTexture, EncodeTga(PaintFace(), false));
}
