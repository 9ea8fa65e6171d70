#pragma once

class V3DDevice;

/// Starts the fireworks library: its log "FWEditor.log", the assembly list, the modifiers, the fonts and the text-art
/// styles. False, with none of them left, when one cannot be made.
bool FWEditorInit(V3DDevice* pDevice);
/// Ends the library; safe when it was never started.
void FWEditorRelease();
