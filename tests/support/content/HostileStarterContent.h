#pragma once

#include "formats/models/HcmWriter.h"

#include <string>
#include <vector>

// Copies of the starter stage and dancer whose models ask far more of the host than the starter's, written into the
// program folder in use, which holds the starter content. Paths are the program's.

/// The starter stage's bird as a composite model: its skinned model, and the actions that a flock plays, each made of
/// its one action.
HcmDesc StarterBird();

/// Writes each model to `folder`\bird00.hcm and so on, and gives their paths.
std::vector<std::string> WriteNumberedModels(const std::string& folder, const std::vector<HcmDesc>& models);

/// Copies the starter stage to Maps\`name`\starter.hcwld, with its flock showing the first of the models, and a flock
/// more like it for each of the others. Gives the path of its scene.
std::string WriteStarterStageShowing(const std::string& name, const std::vector<std::string>& models);

/// Writes the starter dancer in her second look to `path`, with `count` children that all name one file.
void WriteStarterDancerWithChildren(const std::string& path, const std::string& childPath, int count);
