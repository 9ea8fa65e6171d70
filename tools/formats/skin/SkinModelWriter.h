#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The content of a skin-model file (".smd"). Its skeleton, skins and track folder lie beside it.
struct SkinModelDesc {
    struct Action {
        std::string name;
        float startFrame = 0;
        float endFrame = 0;
        std::string trackSet = {}; ///< a title in the track folder; from version 7
    };

    struct Hanger {
        enum Type : std::int32_t { kEffect, kModel };

        Type type = kModel;
        std::string name;
        bool onBone = false;
        std::string target;              ///< a bone or a hook
        std::string file;                ///< from the program folder on
        std::string connectionHook = {}; ///< of a model
    };

    std::uint32_t version = 8;
    std::string skeleton;
    std::vector<std::string> skins;
    std::string trackFolder; ///< from version 8; before, it is "tcks_" and the model's title
    std::vector<Action> actions;
    std::vector<Hanger> hangers;
    std::vector<std::pair<std::string, std::string>> properties;
};

/// The whole file, with its tag.
std::vector<std::uint8_t> EncodeSkinModel(const SkinModelDesc& model);
