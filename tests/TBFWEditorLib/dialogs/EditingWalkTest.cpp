#include "BoardDialog.h"

#include "TBFWEditorLib/art/FWArtCreator.h"
#include "TBFWEditorLib/base/FWFontList.h"
#include "TBFWEditorLib/commands/FWCommandSnapshot.h"
#include "TBFWEditorLib/dialogs/FWDialogBezierMenu.h"
#include "TBFWEditorLib/dialogs/FWDialogCustom.h"
#include "TBFWEditorLib/dialogs/FWDialogEdit.h"
#include "TBFWEditorLib/dialogs/FWDialogGraph.h"
#include "TBFWEditorLib/dialogs/FWDialogGraphMenu.h"
#include "TBFWEditorLib/dialogs/FWDialogLanch.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "TBFWEditorLib/dialogs/FWDialogMain.h"
#include "TBFWEditorLib/dialogs/FWDialogParam.h"
#include "TBFWEditorLib/dialogs/FWDialogPlay.h"
#include "TBFWEditorLib/dialogs/FWDialogPolygonMenu.h"
#include "TBFWEditorLib/dialogs/FWDialogScale.h"
#include "TBFWEditorLib/dialogs/FWDialogSimple.h"
#include "TBFWEditorLib/dialogs/FWDialogText.h"
#include "TBFWEditorLib/dialogs/FWDialogTool.h"
#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"
#include "foundation/random/VRandom.h"
#include "gfx/resources/GfxResMan.h"
#include "support/TBFWEditorLib/FireworkTest.h"
#include "support/foundation/TestClock.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint32_t kShift = 4;
constexpr WPARAM kKeyLeft = 37;
constexpr WPARAM kKeyUp = 38;
constexpr WPARAM kKeyRight = 39;
/// A point of the board that no glyph of the walk reaches: a click there clears the selection.
constexpr FWPoint kEmpty{-185, 135};
/// The host draws a frame every 20 ms.
constexpr std::uint32_t kFrameMs = 20;
/// Long enough for the rise and the first sparks of the burst.
constexpr std::uint32_t kPastTheBurstMs = 2000;
/// A channel brighter than this is a particle's; the window behind the preview is dark grey.
constexpr int kLit = 0xA0;
/// A grey has its channels closer than this.
constexpr int kTint = 20;

/// The window's timers run on the program's clock, which only the test moves; their messages go through the user
/// interface, as the window's would.
class ClockedHost : public QuietHost {
public:
    void SetTimer(unsigned id, unsigned milliseconds) override { m_timers[id] = {Now() + milliseconds, milliseconds}; }
    bool KillTimer(unsigned id) override { return m_timers.erase(id) > 0; }

    /// Sends each timer that has fallen due by now, once.
    void SendDue(VUIManager& ui)
    {
        std::vector<unsigned> due;
        for (auto& [id, timer] : m_timers) {
            if (timer.dueMs <= Now()) {
                due.push_back(id);
                timer.dueMs += timer.periodMs;
            }
        }
        for (const unsigned id : due)
            ui.OnWindowMessage(kVUITimer, id, 0);
    }

private:
    struct Timer {
        std::uint64_t dueMs;
        unsigned periodMs;
    };
    static std::uint64_t Now() { return os::ClockNanoseconds() / os::kNanosecondsPerMillisecond; }

    std::map<unsigned, Timer> m_timers;
};

/// The effect manager draws on the window's device, as the editor's does, until the window goes.
class EffectsDrawnOn {
public:
    explicit EffectsDrawnOn(V3DDevice& device)
    {
        if (!GetGfxResMan()->Init(&device))
            throw std::runtime_error("the effect manager did not start on the window's device");
    }
    ~EffectsDrawnOn() { GetGfxResMan()->Release(); }
    EffectsDrawnOn(const EffectsDrawnOn&) = delete;
    EffectsDrawnOn& operator=(const EffectsDrawnOn&) = delete;
};

/// What the composition holds: each glyph, known by its address, with its stored body (its shape, name and
/// firework, and a group's members), and the two totals.
struct Composition {
    std::map<const FWGlyph*, std::vector<std::uint8_t>> glyphs;
    int particles = 0;
    int sounds = 0;
    friend bool operator==(const Composition&, const Composition&) = default;
};

/// Where two compositions part: the glyphs that only one holds or that differ, and the totals.
std::string Difference(const Composition& a, const Composition& b)
{
    std::string out;
    for (const auto& [pGlyph, body] : a.glyphs) {
        const auto other = b.glyphs.find(pGlyph);
        const std::string name = pGlyph->GetRuntimeClass()->m_lpszClassName;
        if (other == b.glyphs.end()) {
            out += name + " only before; ";
        } else if (other->second != body) {
            const auto parted = std::ranges::mismatch(body, other->second);
            out += name + " differs at byte " + std::to_string(parted.in1 - body.begin()) + " of "
                   + std::to_string(body.size()) + "/" + std::to_string(other->second.size()) + "; ";
        }
    }
    for (const auto& [pGlyph, body] : b.glyphs) {
        if (!a.glyphs.contains(pGlyph))
            out += std::string(pGlyph->GetRuntimeClass()->m_lpszClassName) + " only after; ";
    }
    if (a.particles != b.particles || a.sounds != b.sounds)
        out += "totals " + std::to_string(a.particles) + "/" + std::to_string(a.sounds) + " and "
               + std::to_string(b.particles) + "/" + std::to_string(b.sounds);
    return out;
}

/// The whole editor round the board, over the test's assemblies, with the host's clock stopped: the main bar and its
/// graph menu above the board, the tool bar below it, the edit bar to its right, and every dialog that they open.
class EditingWalk : public FireworkTest, protected BoardView {
protected:
    EditingWalk()
    {
        FWVUIManager& ui = m_host.UI();
        VUIDialog* const pBoard = ui.CreateDialog(FWView::kBoardDialog, 401, 300);
        m_board.Init(pBoard);
        pBoard->SetPosEx(100, 50, 0, 0);
        pBoard->Show(true, false, true);
        ui.SetKeyDialog(pBoard);
        m_main.Init(FWCreateMainDialog(ui));
        m_menu.Init(FWCreateGraphMenuDialog(ui));
        m_tool.Init(FWCreateToolDialog(ui));
        m_scale.Init(FWCreateScaleDialog(ui));
        m_edit.Init(FWCreateEditDialog(ui));
        m_play.Init(FWCreatePlayDialog(ui));
        m_graph.Init(FWCreateGraphDialog(ui));
        m_text.Init(FWCreateTextDialog(ui));
        m_simple.Init(FWCreateFireworkDialog(ui, "FWDialogSimple"));
        m_custom.Init(FWCreateCustomDialog(ui));
        m_lanch.Init(FWCreateFireworkDialog(ui, "FWDialogLanch"));
        m_param.Init(FWCreateParamDialog(ui));
        m_polygonMenu.Init(FWCreatePolygonMenu(ui));
        m_bezierMenu.Init(FWCreateBezierMenu(ui));
        for (const auto& [name, pDialog] : {std::pair<const char*, FWDialogBase*>{"FWDialogBoard", &m_board},
                                            {"FWDialogMain", &m_main},
                                            {"FWDialogGraphMenu", &m_menu},
                                            {"FWDialogTool", &m_tool},
                                            {"FWDialogScale", &m_scale},
                                            {"FWDialogEdit", &m_edit},
                                            {"FWDialogPlay", &m_play},
                                            {"FWDialogGraph", &m_graph},
                                            {"FWDialogText", &m_text},
                                            {"FWDialogSimple", &m_simple},
                                            {"FWDialogCustom", &m_custom},
                                            {"FWDialogLanch", &m_lanch},
                                            {"FWDialogParam", &m_param},
                                            {"FWDialogPolygonMenu", &m_polygonMenu},
                                            {"FWDialogBezierMenu", &m_bezierMenu}})
            ui.RegisterDialog(name, pDialog);
        m_main.SetPosEx(0, 0, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven, nullptr);
        m_main.Show(true, false);
        m_tool.SetPosEx(0, 400, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven, nullptr);
        m_tool.Show(true, false);
        m_edit.SetPosEx(520, 0, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven, nullptr);
        m_edit.Show(true, false);

        OpenView(m_host, m_window, false);
        ui.Refresh();
    }

    ~EditingWalk() override
    {
        m_pView.reset();
        FWReleaseArtCreator();
        FWReleaseFontList();
    }

    // The mouse on the board, in board points.
    static VUIPoint Window(FWPoint at) { return {at.x + 300, at.y + 200}; }
    void Send(unsigned message, FWPoint at, std::uint32_t flags = 0)
    {
        const VUIPoint point = Window(at);
        m_host.Send(message, point.x, point.y, flags);
    }
    void Click(FWPoint at, std::uint32_t flags = 0)
    {
        Send(kVUILButtonDown, at, flags);
        Send(kVUILButtonUp, at, flags);
        Frame();
    }
    void RightClick(FWPoint at)
    {
        Send(kVUIRButtonDown, at);
        Send(kVUIRButtonUp, at);
        Frame();
    }
    void Wait(unsigned milliseconds)
    {
        m_clock.Advance(milliseconds);
        m_window.SendDue(m_host.UI());
    }
    /// Pressed, held for the hold time, moved there by way of the middle, and released.
    void Drag(FWPoint from, FWPoint to, std::uint32_t flags = 0)
    {
        Send(kVUILButtonDown, from, flags);
        Wait(FWState::kHoldMs);
        Send(kVUIMouseMove, {(from.x + to.x) / 2, (from.y + to.y) / 2}, flags);
        Send(kVUIMouseMove, to, flags);
        Send(kVUILButtonUp, to, flags);
        Frame();
    }
    void Key(WPARAM key)
    {
        m_host.Key(key);
        Frame();
    }
    void Press(const FWDialogBase& dialog, const char* szButton)
    {
        m_input.ClickOn(dialog, szButton);
        Frame();
    }
    /// The shape button of the graph menu, which the main bar opens.
    void Shape(const char* szButton)
    {
        Press(m_main, "BTN_GRAPH");
        Press(m_menu, szButton);
    }
    /// Clears the selection on the board, then picks the glyphs' rows of the edit bar's list.
    void Select(std::initializer_list<const FWGlyph*> glyphs)
    {
        Click(kEmpty);
        for (const FWGlyph* pGlyph : glyphs) {
            m_input.ClickRow(m_edit, "LIST_GLYPH", Row(*pGlyph));
            Frame();
        }
        ASSERT_EQ(m_glyphs.GetSelectedCount(), static_cast<int>(glyphs.size()));
    }
    /// A click on the open menu's item of that command.
    void Choose(const FWDialogBase& menu, const char* szCommand)
    {
        ASSERT_TRUE(menu.GetVUIDialog()->IsVisible());
        m_input.ChooseItem(menu, szCommand);
        Frame();
    }

    /// The host's frame: the refresh event, then the picture of the user interface and the board's glyphs. In the
    /// preview the composition plays on by a frame's time first, and is drawn where the board was.
    image::Picture Frame()
    {
        if (m_player.IsPreviewMode()) {
            m_clock.Advance(kFrameMs);
            m_group.Tick(kFrameMs);
        }
        m_host.UI().Refresh();
        return m_host.Rig().Frame([&] {
            if (m_player.IsPreviewMode())
                DrawPreview();
            m_host.UI().Render();
            if (m_board.GetVUIDialog()->IsVisible())
                m_pView->GetState()->Draw();
        });
    }
    void DrawPreview()
    {
        m_previewViewport.Active();
        m_group.QueueForRender(*GetGfxResMan());
        GetGfxResMan()->Render3DGfx(&m_previewViewport);
        m_host.Rig().viewport.Active();
    }

    /// The frames of so many milliseconds, and the last of them.
    image::Picture Frames(std::uint32_t milliseconds)
    {
        image::Picture last = Frame();
        for (std::uint32_t ms = kFrameMs; ms < milliseconds; ms += kFrameMs)
            last = Frame();
        return last;
    }
    /// The pixels of the board's rectangle that a grid line or the cross tints.
    static int Grid(const image::Picture& picture) { return CountIn(picture, &IsTinted); }
    /// The pixels of the board's rectangle, or of its columns from `left` to `right`, that a particle lights.
    static int Lit(const image::Picture& picture, int left = kBoardLeft, int right = kBoardRight)
    {
        return CountIn(picture, &IsBright, left, right);
    }
    static bool IsTinted(int red, int green, int blue)
    {
        return std::abs(red - green) > kTint || std::abs(green - blue) > kTint;
    }
    static bool IsBright(int red, int green, int blue) { return std::min({red, green, blue}) > kLit; }
    static int CountIn(const image::Picture& picture, bool (*wanted)(int, int, int), int left = kBoardLeft,
                       int right = kBoardRight)
    {
        int count = 0;
        for (int y = kBoardTop; y < kBoardBottom; ++y) {
            for (int x = left; x < right; ++x) {
                const std::uint32_t pixel = picture.At(x, y);
                count += wanted((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
            }
        }
        return count;
    }
    /// The least rectangle round the pixels that differ by more than a rounding.
    static gpu::Rect ChangedArea(const image::Picture& a, const image::Picture& b)
    {
        gpu::Rect area{a.width, a.height, 0, 0};
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                if (!testing::Matches(IsColor(a.At(x, y)))(b.At(x, y)))
                    area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1), y + 1};
            }
        }
        return area;
    }

    int Row(const FWGlyph& glyph) const
    {
        int row = 0;
        for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs.GetGlyphs()) {
            if (pGlyph.get() == &glyph)
                return row;
            ++row;
        }
        ADD_FAILURE() << "not in the composition";
        return -1;
    }
    FWGlyph& Last() const { return *m_glyphs.GetGlyphs().GetTail(); }
    const char* StateName() const { return m_pView->GetState()->GetRuntimeClass()->m_lpszClassName; }

    Composition Now() const
    {
        Composition now{{}, m_doc.GetParticleTotal(), m_doc.GetSoundTotal()};
        for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs.GetGlyphs())
            now.glyphs[pGlyph.get()] = FWCommandSnapshot::Take(*pGlyph);
        return now;
    }

    /// One step of the walk: it must change the composition by exactly one command.
    void Step(const std::string& name, const std::function<void()>& act)
    {
        SCOPED_TRACE(name);
        const Composition before = Now();
        const int commands = m_doc.GetCommandList().GetCount();
        act();
        EXPECT_EQ(m_doc.GetCommandList().GetCount(), commands + 1);
        EXPECT_STREQ(StateName(), "FWStateSelect");
        m_steps.push_back({name, before});
    }

    struct Done {
        std::string name;
        Composition before;
    };

    UIHost m_host{860, 560};
    EffectsDrawnOn m_effects{m_host.Rig().Device()};
    DialogInput m_input{m_host};
    TestClock m_clock{1000};
    FWDialogBoard m_board;
    FWDialogMain m_main;
    FWDialogGraphMenu m_menu;
    FWDialogTool m_tool;
    FWDialogScale m_scale;
    FWDialogEdit m_edit;
    FWDialogPlay m_play;
    FWDialogGraph m_graph;
    FWDialogText m_text;
    FWDialogSimple m_simple;
    FWDialogCustom m_custom;
    FWDialogLanch m_lanch;
    FWDialogParam m_param;
    FWDialogPolygonMenu m_polygonMenu;
    FWDialogBezierMenu m_bezierMenu;
    ClockedHost m_window;
    std::vector<Done> m_steps;
};

TEST_F(EditingWalk, EveryEditByMouseAndKeysIsUndoneStepByStepAndRedoneToTheSameGlyphs)
{
    // Each shape, a text and both kinds of firework.
    Step("rectangle", [&] {
        Shape("BTN_RECTANGLE");
        Drag({-170, -120}, {-120, -80});
    });
    FWGlyph& rectangle = Last();
    EXPECT_EQ(rectangle.GetRect(), (VRect{-170, -120, -120, -80}));
    Step("ellipse", [&] {
        Shape("BTN_ELLIPSE");
        Drag({-100, -120}, {-40, -80});
    });
    FWGlyph& ellipse = Last();
    Step("polygon", [&] {
        Shape("BTN_POLYGON");
        for (const FWPoint vertex : {FWPoint{20, -120}, FWPoint{80, -120}, FWPoint{50, -70}})
            Click(vertex);
        RightClick({50, -100});
    });
    auto& polygon = dynamic_cast<FWGlyphPolygon&>(Last());
    EXPECT_EQ(polygon.GetHandleCount(), 3);
    Step("curve", [&] {
        Shape("BTN_BEZIER");
        for (const FWPoint anchor : {FWPoint{100, -120}, FWPoint{140, -70}, FWPoint{180, -120}})
            Click(anchor);
        Key(kVUIKeyReturn);
    });
    auto& curve = dynamic_cast<FWGlyphBezier&>(Last());
    EXPECT_EQ(curve.GetHandleCount(), 9);
    Step("text", [&] {
        Press(m_main, "BTN_TEXT");
        Click({-120, 40});
    });
    auto& text = dynamic_cast<FWGlyphText&>(Last());
    Step("simple firework", [&] {
        Press(m_main, "BTN_SIMPLE");
        Click({0, 40});
    });
    FWGlyph& simple = Last();
    Step("custom firework", [&] {
        Press(m_main, "BTN_CUSTOM");
        Click({60, 40});
    });
    FWGlyph& custom = Last();
    const image::Picture drawn = Frame();
    SavePng(drawn, "WalkDrawn");

    // Held for the hold time and dragged; the handles of the shapes.
    Step("move", [&] { Drag({0, 40}, {0, 80}); });
    EXPECT_EQ(simple.GetCenter(), (FWPoint{0, 80}));
    Select({&polygon});
    const FWPoint third = polygon.GetHandlePoint(3);
    Step("polygon handle", [&] { Drag(third, {third.x, third.y + 20}); });
    EXPECT_EQ(polygon.GetHandlePoint(3), (FWPoint{third.x, third.y + 20}));
    Select({&curve});
    const FWPoint middle = curve.GetHandlePoint(5);
    Step("curve handle", [&] { Drag(middle, {middle.x, middle.y + 10}); });

    // Both handle menus, opened by a right click on a handle.
    Step("polygon menu", [&] {
        const FWPoint first = polygon.GetHandlePoint(1);
        RightClick({first.x + 2, first.y + 2});
        Choose(m_polygonMenu, "DuplicateHandle");
    });
    EXPECT_EQ(polygon.GetHandleCount(), 4);
    Step("curve menu", [&] {
        const FWPoint anchor = curve.GetHandlePoint(5);
        RightClick({anchor.x, anchor.y - 2});
        Choose(m_bezierMenu, "BezierHandle");
    });
    EXPECT_EQ(curve.GetMode(5), FWGlyphBezier::kBezier);
    const image::Picture handles = Frame();
    SavePng(handles, "WalkHandles");

    // Rotate and resize from the tool bar, one drag each.
    Select({&rectangle});
    Step("rotate", [&] {
        Press(m_tool, "BTN_ROTATE");
        ASSERT_STREQ(StateName(), "FWStateRotate");
        const FWPoint centre = rectangle.GetCenter();
        Send(kVUILButtonDown, {centre.x + 30, centre.y});
        Send(kVUIMouseMove, {centre.x + 20, centre.y - 20});
        Send(kVUIMouseMove, {centre.x, centre.y - 30});
        Send(kVUILButtonUp, {centre.x, centre.y - 30});
        Press(m_tool, "BTN_SELECT");
    });
    EXPECT_NEAR(rectangle.GetAngle(), std::acos(-1.0) / 2, 1e-9);
    Select({&ellipse});
    Step("resize", [&] {
        Press(m_tool, "BTN_RESIZE");
        ASSERT_STREQ(StateName(), "FWStateResize");
        Send(kVUILButtonDown, {0, 0});
        Send(kVUIMouseMove, {6, 4});
        Send(kVUILButtonUp, {6, 4});
        Press(m_tool, "BTN_SELECT");
    });
    EXPECT_EQ(ellipse.GetRect(), (VRect{-106, -124, -34, -76}));

    // Combined, the group's properties edited in its dialog, and split again.
    // The two picked on the board, the second with Shift.
    Click(rectangle.GetCenter());
    Click(ellipse.GetCenter(), kShift);
    ASSERT_EQ(m_glyphs.GetSelectedCount(), 2);
    Step("combine", [&] { Press(m_tool, "BTN_COMBINE"); });
    auto& group = dynamic_cast<FWGlyphComposite&>(Last());
    Select({&group});
    Step("group properties", [&] {
        Press(m_edit, "BTN_PROP");
        ASSERT_TRUE(m_graph.GetVUIDialog()->IsVisible());
        m_input.Retype(m_graph, "EDIT_NAME", u"两个");
        m_input.Retype(m_graph, "EDIT_THICKNESS", u"3");
        Press(m_graph, "BTN_OK");
    });
    EXPECT_EQ(group.GetName(), u"两个");
    Select({&text});
    Step("text properties", [&] {
        Press(m_edit, "BTN_PROP");
        ASSERT_TRUE(m_text.GetVUIDialog()->IsVisible());
        m_input.Retype(m_text, "EDIT_TEXT", u"快乐");
        Press(m_text, "BTN_OK");
    });
    EXPECT_EQ(text.GetText(), u"快乐");
    Select({&custom});
    Step("custom properties", [&] {
        Press(m_edit, "BTN_PROP");
        ASSERT_TRUE(m_custom.GetVUIDialog()->IsVisible());
        m_input.Retype(m_custom, "EDIT_COUNT", u"7");
        Press(m_custom, "BTN_OK");
    });
    EXPECT_EQ(static_cast<FWFireworkCustom*>(custom.GetFirework())->GetShotCount(), 7);
    Select({&group});
    Step("uncombine", [&] { Press(m_tool, "BTN_UNCOMBINE"); });

    // Cut, paste and delete.
    Select({&polygon});
    Step("cut", [&] { Press(m_edit, "BTN_CUT"); });
    Step("paste", [&] { Press(m_edit, "BTN_PASTE"); });
    Select({&curve});
    Step("delete", [&] { Press(m_edit, "BTN_DELETE"); });
    const Composition walked = Now();
    EXPECT_GT(walked.particles, 0);
    EXPECT_GT(walked.sounds, 0);
    SavePng(Frame(), "WalkEnd");

    // Undone step by step, each undo gives back the composition as it was before its step.
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
        Press(m_edit, "BTN_UNDO");
        EXPECT_TRUE(Now() == step->before) << "undoing " << step->name << ": " << Difference(step->before, Now());
    }
    EXPECT_EQ(m_glyphs.GetCount(), 0);
    EXPECT_EQ(m_doc.GetParticleTotal(), 0);
    EXPECT_EQ(m_doc.GetSoundTotal(), 0);

    for (std::size_t i = 0; i < m_steps.size(); ++i)
        Press(m_edit, "BTN_REDO");
    EXPECT_TRUE(Now() == walked) << Difference(walked, Now());
}

TEST_F(EditingWalk, OfAHundredAndOneMovesByTheArrowKeysAHundredCanBeUndone)
{
    Press(m_main, "BTN_SIMPLE");
    Click({0, 0});
    FWGlyph& point = Last();
    Click({0, 0});
    ASSERT_EQ(m_glyphs.GetSelectedCount(), 1);
    // The first move goes up, the hundred after it right and left in turn.
    Key(kKeyUp);
    for (int i = 0; i < FWCommandList::kMaxCommands; ++i)
        Key(i % 2 == 0 ? kKeyRight : kKeyLeft);
    EXPECT_EQ(point.GetCenter(), (FWPoint{0, -2}));
    EXPECT_EQ(m_doc.GetCommandList().GetCount(), FWCommandList::kMaxCommands);

    Press(m_edit, "BTN_UNDO");
    EXPECT_EQ(point.GetCenter(), (FWPoint{2, -2}));
    for (int i = 0; i < FWCommandList::kMaxCommands; ++i)
        Press(m_edit, "BTN_UNDO");
    EXPECT_EQ(point.GetCenter(), (FWPoint{0, -2})) << "the first move and the placing are gone from the list";
    EXPECT_EQ(m_glyphs.GetCount(), 1);
    Press(m_edit, "BTN_REDO");
    EXPECT_EQ(point.GetCenter(), (FWPoint{2, -2}));
}

TEST_F(EditingWalk, ThePlacedFireworksPlayWhereTheBoardWasAndObeyThePlayBarUntilReturn)
{
    VSeedRand(7);
    VSeedRandInt(7);
    Press(m_main, "BTN_SIMPLE");
    Click({-80, 0});
    Press(m_main, "BTN_CUSTOM");
    Click({80, 0});
    ASSERT_EQ(m_glyphs.GetCount(), 2);
    const image::Picture board = Frame();
    ASSERT_GT(Grid(board), 10000);

    Press(m_main, "BTN_PREVIEW");
    ASSERT_TRUE(m_player.IsPreviewMode());
    // The launch and the two fireworks, one of them of several shots: each an effect of its own.
    EXPECT_GT(m_group.GetEffectCount(), 3);
    const image::Picture start = Frame();
    EXPECT_EQ(Grid(start), 0);
    EXPECT_EQ(Lit(start), 0) << "the effects' elements begin late";

    const image::Picture burst = Frames(kPastTheBurstMs);
    SavePng(burst, "PreviewBurst");
    EXPECT_GT(Lit(burst), 20);
    // The simple firework bursts left of the cross and the custom one right of it; the launch rises between them.
    EXPECT_GT(Lit(burst, kBoardLeft, kCrossX - 40), 0);
    EXPECT_GT(Lit(burst, kCrossX + 40, kBoardRight), 0);
    EXPECT_EQ(Grid(burst), 0);
    // Only the board's rectangle changed.
    const gpu::Rect changed = ChangedArea(start, burst);
    EXPECT_TRUE(changed.left >= kBoardLeft && changed.top >= kBoardTop && changed.right <= kBoardRight
                && changed.bottom <= kBoardBottom)
        << testing::PrintToString(changed);
    EXPECT_GT(CountDifferences(Frame(), burst), 0) << "playing, it moves from frame to frame";

    Press(m_play, "BTN_PAUSE");
    const image::Picture paused = Frame();
    EXPECT_GT(Lit(paused), 20);
    EXPECT_EQ(CountDifferences(Frames(500), paused), 0) << "paused, the picture holds still";
    // Played on from where it was: begun anew, the board would stay dark until the elements start.
    Press(m_play, "BTN_PLAY");
    const image::Picture resumed = Frames(200);
    EXPECT_GT(CountDifferences(resumed, paused), 0);
    EXPECT_GT(Lit(resumed), 20);

    Press(m_play, "BTN_STOP");
    const image::Picture stopped = Frames(200);
    SavePng(stopped, "PreviewStopped");
    EXPECT_EQ(Lit(stopped), 0);
    Press(m_play, "BTN_PLAY");
    EXPECT_EQ(Lit(Frame()), 0) << "begun anew, not played on";
    const image::Picture again = Frames(kPastTheBurstMs);
    SavePng(again, "PreviewAgain");
    EXPECT_GT(Lit(again), 20);

    Press(m_play, "BTN_RETURN");
    EXPECT_FALSE(m_player.IsPreviewMode());
    const image::Picture back = Frame();
    SavePng(back, "PreviewReturned");
    EXPECT_GT(Grid(back), 10000);
    EXPECT_EQ(Lit(back), 0);
}

} // namespace
