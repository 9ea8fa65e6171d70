#pragma once

#include "skin/mesh/V3DSkinMan.h"
#include "skin/model/V3DSkinModel.h"
#include "support/engine/EngineRig.h"

class TempProgramFolder;

/// Puts "Configs\skinmodelvs.cfg" and the programs that it names into the program folder.
void InstallSkinPrograms(const TempProgramFolder& folder);

/// An engine with the two skin managers, ready to draw skins by any method. Models must go before it does.
class SkinRig : public EngineRig {
public:
    static constexpr char kProgramList[] = "Configs\\skinmodelvs.cfg";

    /// The device is made just able enough for the method; `options.prepare` runs after that.
    explicit SkinRig(const TempProgramFolder& folder, V3DSkinMethod method = V3DSkinMethod::VertexShader,
                     const Options& options = {});

    V3DSkinMan& SkinMan() const { return *engine.GetSkinMan(); }

    /// Lit by white ambient light alone, and updated once. Null when it does not load.
    std::unique_ptr<V3DSkinModel> LoadModel(std::string_view path);

    /// Both passes of the skin renderer, with blending on, over what has been queued.
    void DrawQueued();

    /// A frame of these models.
    image::Picture Show(std::initializer_list<V3DSkinModel*> models);
};
