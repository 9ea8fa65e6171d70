/*
 * Draws the editor's dialogs one at a time and measures the pixels of their texts, so that a text
 * cut off by its control or drawn with characters missing fails the test. The table pairs a name
 * with a function that builds the dialog. The loop shows that dialog alone, saves its picture and
 * hands the rectangle of a control or menu row, with its text, to the ink check. The same name
 * labels the failures and the saved picture.
 */
#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "support/TBFWEditorLib/UIHost.h"
#include "support/platform/Picture.h"

#include <functional>
#include <string>

namespace {

const auto kIsText = IsColor(255, 255, 255, {}, 60);

class EditorDialogs : public FileLayerTest {
protected:
    /// Shows the dialog alone at the top left of the window and draws it.
    image::Picture Alone(VUIDialog& dialog)
    {
        // Dialogs from earlier rounds may still be shown, so they are hidden first; otherwise
        // their pixels could lie in the rectangles measured next.
        for (VUIDialog* pShown : m_host.UI().GetShownDialogs())
            pShown->Show(false, false, false);
        dialog.SetPosEx(20, 20, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven);
        dialog.Show(true, false, true);
        return m_host.Frame();
    }

    /// The text's ink lies inside the rectangle, clear of its edges, and is about as wide as the font says.
    void ExpectReadable(const image::Picture& picture, const VRect& rect, std::u16string_view text,
                        const std::string& where)
    {
        // The cut-out starts at (0, 0), so the ink bounds below are relative to the rectangle and
        // are compared with its width and height, not with its right and bottom.
        const image::Picture inside = PartOf(picture, {rect.left, rect.top, rect.right, rect.bottom});
        const gpu::Rect ink = BoundsOfPixels(inside, kIsText);
        EXPECT_GT(ink.left, 0) << where;
        EXPECT_GT(ink.top, 0) << where;
        EXPECT_LT(ink.right, rect.Width()) << where;
        EXPECT_LT(ink.bottom, rect.Height()) << where;
        // Missing characters would narrow the ink. Two thirds leaves room for the blank space
        // around characters: a text measured at 90 pixels needs at least 60 pixels of ink.
        EXPECT_GE(ink.right - ink.left, m_host.UI().GetDefaultFont()->GetTextExtent(text).cx * 2 / 3) << where;
    }

    UIHost m_host{800, 600};
};

TEST_F(EditorDialogs, EveryDialogsChineseTextCanBeRead)
{
    FWVUIManager& ui = m_host.UI();
    const std::pair<const char*, std::function<VUIDialog*()>> dialogs[] = {
        {"Param", [&] { return FWCreateParamDialog(ui); }},
        {"Simple", [&] { return FWCreateFireworkDialog(ui, "FWDialogSimple"); }},
        {"Lanch", [&] { return FWCreateFireworkDialog(ui, "FWDialogLanch"); }},
        {"Graph", [&] { return FWCreateGraphDialog(ui); }},
        {"Text", [&] { return FWCreateTextDialog(ui); }},
        {"Custom", [&] { return FWCreateCustomDialog(ui); }},
        {"Tool", [&] { return FWCreateToolDialog(ui); }},
        {"Scale", [&] { return FWCreateScaleDialog(ui); }},
        {"Edit", [&] { return FWCreateEditDialog(ui); }},
        {"Main", [&] { return FWCreateMainDialog(ui); }},
        {"GraphMenu", [&] { return FWCreateGraphMenuDialog(ui); }},
        {"Play", [&] { return FWCreatePlayDialog(ui); }},
        {"PolygonMenu", [&] { return FWCreatePolygonMenu(ui); }},
        {"BezierMenu", [&] { return FWCreateBezierMenu(ui); }},
    };
    for (const auto& [szDialog, create] : dialogs) {
        VUIDialog& dialog = *create();
        const image::Picture picture = Alone(dialog);
        SavePng(picture, std::string("Dialog") + szDialog);
        int texts = 0;
        for (const std::unique_ptr<VUIObject>& pControl : dialog.GetControls()) {
            const std::u16string text = pControl->GetText();
            if (text.empty())
                continue;
            const VUIPoint at = pControl->GetPos();
            const VUISize size = pControl->GetSize();
            ExpectReadable(picture, {at.x, at.y, at.x + size.cx, at.y + size.cy}, text,
                           std::string(szDialog) + " " + pControl->GetName());
            ++texts;
        }
        const VRect rect = dialog.GetRect();
        for (std::size_t row = 0; row < dialog.GetMenuItems().size(); ++row) {
            // Row 0 starts one pixel below the dialog's top edge and the rows follow without a
            // gap, so row 2 starts at rect.top + 1 + 2 * kMenuRowHeight.
            const int top = rect.top + 1 + static_cast<int>(row) * VUIDialog::kMenuRowHeight;
            ExpectReadable(picture, {rect.left + 1, top, rect.right - 1, top + VUIDialog::kMenuRowHeight},
                           dialog.GetMenuItems()[row].strText, std::string(szDialog) + " row " + std::to_string(row));
            ++texts;
        }
        // Without this, a dialog that has no text at all would pass with nothing measured.
        EXPECT_GT(texts, 0) << szDialog;
    }
}

} // namespace
