/*
 * Publishes a table of game functions to Lua. RegisterDanceApi adds an entry point for each row
 * and then registers the library. When a script calls one, Dispatch collects the arguments, checks
 * them against the row's signature, runs the row's body and pushes what it returns. Bodies read
 * their arguments by position through Args and rely on that check, so a row's signature and its
 * body have to change together.
 */
#include "game/script/DanceApi.h"

#include "LuaWrapper/CLuaState.h"
#include "LuaWrapper/LuaFuncTable.h"
#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/values/LuaValues.h"
#include "foundation/math/VRounding.h"
#include "game/GameServices.h"
#include "game/play/CHLSequenceData.h"
#include "game/script/ScriptSignature.h"

#include <utility>

namespace {

constexpr const char* kLibrary = "DanceApi";
// GetPlayerLevel answers with this whatever id it is given.
constexpr int kPlayerLevel = 1;

using Values = vector<CScriptValue>;

/// The arguments of a call, whose types have been checked. The editor has one dancer, so most ignore her id.
struct Args {
    // Refers to the list in Dispatch, so an Args must not be kept beyond the call. Indexes count
    // from 0, one less than Lua's own positions.
    const Values& values;

    int Int(int index) const { return RoundToInt(values[index].GetNumber()); }
    float Float(int index) const { return static_cast<float>(values[index].GetNumber()); }
    bool Bool(int index) const { return values[index].GetBool(); }
    VString Text(int index) const { return values[index].GetString().GetAnsi(); }
    // Takes three numbers in a row: Vector(4) reads the values 4, 5 and 6.
    V3DVECTOR3 Vector(int first) const { return {Float(first), Float(first + 1), Float(first + 2)}; }
};

Values RandNormalRec(Args args)
{
    const CHLSequenceData* pTable = GameGetSequenceData();
    CHLRandom* pRandom = GameGetPlayerRandom();
    // Either may be null. The script then still gets one value, kNone, where an empty list would
    // reach it as nil.
    if (!pTable || !pRandom)
        return ScriptValues(CHLSequenceData::kNone);
    return ScriptValues(pTable->RandNormalRec(*pRandom, args.Int(1), args.Int(2)));
}

Values RandNormalBpmRec(Args args)
{
    const CHLSequenceData* pTable = GameGetSequenceData();
    CHLRandom* pRandom = GameGetPlayerRandom();
    if (!pTable || !pRandom)
        return ScriptValues(CHLSequenceData::kNone);
    return ScriptValues(pTable->RandNormalBpmRec(*pRandom, args.Int(1), args.Int(2), args.Float(3), args.Float(4)));
}

Values Play3DGfx(Args args)
{
    // Thirteen arguments, as many as the signature has letters: the name at 0, vectors from 1, 4
    // and 7, and single numbers at 10, 11 and 12.
    return ScriptValues(GamePlay3DGfx(args.Text(0), args.Vector(1), args.Vector(4), args.Vector(7), args.Float(10),
                                      args.Float(11), args.Float(12)));
}

Values Play2DGfx(Args args)
{
    return ScriptValues(
        GamePlay2DGfx(args.Text(0), args.Float(1), args.Float(2), args.Float(3), args.Float(4), args.Float(5)));
}

// A Lua function can return several values, so each component becomes a result of its own and the
// script needs no table to take them apart.
Values Spread(const V3DVECTOR3& v)
{
    return ScriptValues(double{v.x}, double{v.y}, double{v.z});
}

Values Spread(CHCScreenSize size)
{
    return ScriptValues(size.width, size.height);
}

Values Spread(CHCSeqKeyRender::Point point)
{
    return ScriptValues(point.x, point.y);
}

Values Spread(CHCBarPlace place)
{
    return ScriptValues(place.pos.x, place.pos.y, place.iWidth);
}

/// Scripts are not told whether a command had an effect.
Values Untold(bool)
{
    return {};
}

struct ApiFunction {
    const char* szName;
    const char* szSignature; ///< see MatchesSignature
    // A plain pointer, so a lambda in the table can't capture anything.
    Values (*body)(Args);
};

// Marks a row whose arguments go unchecked. Its body must not read them, since nothing vouches for
// their number or types.
constexpr const char* kAnyArgs = nullptr;

// clang-format off
constexpr ApiFunction kFunctions[] = {
    {"RandNormalRec",      "nnn",           RandNormalRec},
    {"RandNormalBpmRec",   "nnnnn",         RandNormalBpmRec},
    {"Play3DGfx",          "snnnnnnnnnnnn", Play3DGfx},
    {"Stop3DGfx",          "n",      [](Args a) { return Untold(GameStopGfx(a.Int(0))); }},
    {"PlaySceneGfx",       "sbn",    [](Args a) { return Untold(GamePlaySceneGfx(a.Text(0), a.Bool(1), a.Int(2))); }},
    {"Play2DGfx",          "snnnnn", Play2DGfx},
    {"GetScreenSize",      kAnyArgs, [](Args) { return Spread(GameGetScreenSize()); }},
    {"GetPlayerPos",       "n",      [](Args) { return Spread(GameGetPlayerPos()); }},
    {"PlayAction",         "nsn",    [](Args a) { return Untold(GamePlayAction(a.Int(0), a.Text(1), a.Float(2))); }},
    {"GetArrowPos",        kAnyArgs, [](Args) { return Spread(GameGetArrowPos()); }},
    {"GetSliderBarPos",    kAnyArgs, [](Args) { return Spread(GameGetSliderBarPos()); }},
    {"GetSliderBallPos",   kAnyArgs, [](Args) { return Spread(GameGetSliderBallPos()); }},
    {"GetMusicBpm",        "n",      [](Args) { return ScriptValues(GameGetMusicBpm()); }},
    {"GetPlayerLevel",     "n",      [](Args) { return ScriptValues(kPlayerLevel); }},
    {"GetMusicID",         kAnyArgs, [](Args) { return ScriptValues(GameGetMusicID()); }},
    {"PlaySfx",            "s",      [](Args a) { return Untold(GamePlaySfx(a.Text(0))); }},
    {"Stop2DGfx",          "n",      [](Args a) { return Untold(GameStopGfx(a.Int(0))); }},
    // The game's scripts call these two, but the preview reverses and turns no keys.
    {"SetRevNumber",       kAnyArgs, [](Args) { return Values(); }},
    {"SetTurnKeyNumber",   kAnyArgs, [](Args) { return Values(); }},
    {"HangPlayerEffect",   "nssnb",  [](Args a) {
        // The signature nssnb puts the id at 0, which leaves the texts at 1 and 2, the number at 3
        // and the boolean at 4.
        return Untold(GameHangPlayerEffect(a.Text(1), a.Text(2), a.Float(3), a.Bool(4))); }},
    {"RemovePlayerEffect", "nss",    [](Args a) { return Untold(GameRemovePlayerEffect(a.Text(1), a.Text(2))); }},
    {"PlayCameraRoute",    "sn",     [](Args a) { return ScriptValues(GamePlayCameraRoute(a.Text(0), a.Int(1))); }},
    {"StopCameraRoute",    kAnyArgs, [](Args) { return Untold(GameStopCameraRoute()); }},
};
// clang-format on

int Dispatch(lua_State* L, const ApiFunction& function)
{
    Values args;
    LuaGetResults(L, args, 1);
    // The null test has to come first, because MatchesSignature takes a string_view, which can't
    // be made from a null pointer. The match is exact in number as well as type: Stop3DGfx with
    // two numbers is refused.
    if (function.szSignature != kAnyArgs && !MatchesSignature(args, function.szSignature)) {
        LuaTraceFormat("%s, wrong args\n", function.szName);
        // Tells Lua that there are no results, so the script goes on with nil instead of being
        // stopped by an error.
        return 0;
    }

    const Values results = function.body({args});
    LuaPushValues(L, results);
    // Lua takes this many values from the top of the stack as the results: 3 for a vector from
    // Spread, 0 for a command.
    return static_cast<int>(results.size());
}

/// The interpreter takes bare function pointers, so each row of the table gets an entry point of its own.
template <std::size_t... kRows>
void AddFunctions(std::index_sequence<kRows...>)
{
    (LuaAddFunction(kLibrary, kFunctions[kRows].szName, [](lua_State* L) { return Dispatch(L, kFunctions[kRows]); }),
     ...);
}

} // namespace

void RegisterDanceApi(CLuaState& state)
{
    // The sequence follows the size of the table, so a new row is published without a change here.
    // Each index is a template argument, a constant that the row's lambda can use without
    // capturing it.
    AddFunctions(std::make_index_sequence<std::size(kFunctions)>());
    state.RegisterLibrary(kLibrary);
}
