#pragma once

class VUIDialog;
class VUIManager;

// The controls of the editor's dialogs, with their names, places and captions. Each function makes its dialog,
// hidden, under the name that the editor looks it up by, and returns it for a wrapper's Init.

/// "FWDialogParam": the list of values, the label and the edit box of the chosen one.
VUIDialog* FWCreateParamDialog(VUIManager& manager);
/// "FWDialogSimple" or "FWDialogLanch": name, time and profile.
VUIDialog* FWCreateFireworkDialog(VUIManager& manager, const char* szName);
/// "FWDialogGraph": also the thickness.
VUIDialog* FWCreateGraphDialog(VUIManager& manager);
/// "FWDialogText": also the letters, face, size, style and text art.
VUIDialog* FWCreateTextDialog(VUIManager& manager);
/// "FWDialogCustom": also the modifier and the number of shots.
VUIDialog* FWCreateCustomDialog(VUIManager& manager);
/// "FWDialogTool": a row of buttons, select, rotate, resize and grid push-like.
VUIDialog* FWCreateToolDialog(VUIManager& manager);
/// "FWDialogScale": the scale's edit box.
VUIDialog* FWCreateScaleDialog(VUIManager& manager);
/// "FWDialogEdit": the multi-selection list of glyphs, the two quota bars with their labels, and the buttons.
VUIDialog* FWCreateEditDialog(VUIManager& manager);
/// "FWDialogMain", "DLG_FW_GRAPH_MENU" and "FWDialogPlay": bars of buttons.
VUIDialog* FWCreateMainDialog(VUIManager& manager);
VUIDialog* FWCreateGraphMenuDialog(VUIManager& manager);
VUIDialog* FWCreatePlayDialog(VUIManager& manager);
/// "FWDialogPolygonMenu" and "FWDialogBezierMenu": pop-up menus of a shape's handles.
VUIDialog* FWCreatePolygonMenu(VUIManager& manager);
VUIDialog* FWCreateBezierMenu(VUIManager& manager);
