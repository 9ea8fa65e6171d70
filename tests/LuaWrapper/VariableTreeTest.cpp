/*
 * Collects a script's local variables into a tree, writes the tree as a message payload and reads
 * it back. LocalsAfter takes this whole path from inside a running chunk, while other tests build
 * trees by hand and compare bytes. A payload is a count of tables followed by the root node; a
 * node is a table index, or -1, then four texts with their lengths, a child count and the
 * children, newest first. Tests share m_tree and m_payload through the fixture, and the next read
 * replaces the tree.
 */
#include "LuaWrapper/debugger/CScriptDebugInspector.h"
#include "LuaWrapper/debugger/CScriptDebugPayload.h"
#include "support/LuaWrapper/ScriptHostTest.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"

#include <lua.hpp>

namespace {

class VariableTree : public ScriptHostTest {
protected:
    /// The locals at the end of the statements, as the debugger reads them from a message.
    const CScriptVarTree& LocalsAfter(const std::string& statements)
    {
        // Lua takes a plain function pointer, so the lambda cannot capture anything and hands its
        // bytes out through this static.
        static Bytes collected;
        lua_register(Game().GetInterpreter(), "Collect", [](lua_State* L) {
            CScriptDebugInspector inspector(L);
            // Level 0 is Collect itself; level 1 is the chunk that called it and owns the locals.
            inspector.SetLevel(1);
            inspector.CollectLocals();
            collected = Serialised(inspector.GetLocals());
            return 0;
        });
        // Collect is called as a statement. As "return Collect()" it would be a tail call, and the
        // chunk's locals would be gone before it ran.
        EXPECT_EQ(Evaluate(Game(), statements + " Collect()"), "");
        m_payload = collected;
        EXPECT_TRUE(Read(m_payload));
        return m_tree;
    }

    static Bytes Serialised(CScriptVarTree& tree)
    {
        CScriptDebugMessage message;
        tree.Serialise(message);
        return message.payload;
    }

    bool Read(ByteView payload)
    {
        CScriptDebugMessage message;
        message.payload.assign(payload.begin(), payload.end());
        return CScriptLocalsPayload(m_tree).Read(message);
    }

    /// The names, with children in braces.
    static std::string Outline(const CScriptVarTree& node)
    {
        std::string children;
        for (const CScriptVarTree& child : node.GetChildren())
            children.append(children.empty() ? "" : " ").append(Outline(child));
        // The root has no name, so an outline starts with a brace, as in "{b a{[2] [1]}}".
        return os::Utf16ToUtf8(node.GetStrings().name) + (children.empty() ? "" : '{' + children + '}');
    }

    Bytes m_payload;
    CScriptVarTree m_tree;
};

TEST_F(VariableTree, HasItsLayout)
{
    // The 20 zero bytes are four empty texts, 16 bytes of lengths, and a child count of 0.
    EXPECT_EQ(Serialised(m_tree), ByteBuilder().I32(0).I32(-1).Zeros(20).Build());

    m_tree.Add({u"n", u"v", u"", u"a"});
    // The second value is not stored: the bytes below still hold 'v' and one child.
    EXPECT_EQ(m_tree.Add({u"n", u"other", u"", u"a"}), CScriptVarTree::AddResult::Duplicate);
    ByteBuilder expected;
    expected.I32(0).I32(-1).Zeros(16).I32(1);
    // Lengths count bytes, so one character has length 2. The index is -1 although the fourth text
    // is set, since this node is not a table.
    expected.I32(-1).I32(2).U16('n').I32(2).U16('v').I32(0).I32(2).U16('a').I32(0);
    EXPECT_EQ(Serialised(m_tree), expected.Build());
}

TEST_F(VariableTree, ShowsEachTableOnceUnderItsShallowestNode)
{
    const std::tuple<const char*, const char*, std::uint32_t> cases[] = {
        {"local t = {} t.me = t", R"({t{"me"}})", 1},
        {"local a = {1, 2} local b = a", "{b a{[2] [1]}}", 1},
        {"local outer = {{{5}}} local inner = outer[1][1]", "{inner{[1]} outer{[1]{[1]}}}", 3},
        {"local t = {[true] = 1}", "{t{true}}", 1},
    };
    // In the third case the innermost table is reached at depth 1 through inner and at depth 3
    // through outer, so its entry stands under inner and the deeper node stays bare. At equal
    // depth, as with a and b, the first local declared gets the children.
    for (const auto& [statements, outline, tableCount] : cases) {
        EXPECT_EQ(Outline(LocalsAfter(statements)), outline);
        EXPECT_EQ(U32At(m_payload, 0), tableCount) << statements;
    }
}

TEST_F(VariableTree, WritesAndReadsATableShownTwiceByItsIndex)
{
    CScriptVarTree* pTable = nullptr;
    m_tree.Add({u"t", u"table: 1", u"table", u"1"}, &pTable);
    ASSERT_NE(pTable, nullptr);
    pTable->Add({u"x", u"5", u"number", u""});
    EXPECT_EQ(m_tree.Add({u"u", u"table: 1", u"table", u"1"}), CScriptVarTree::AddResult::Reference);

    const auto text = [](ByteBuilder& bytes, std::u16string_view characters) {
        // "table: 1" has 8 characters and so the length 16; no terminator follows.
        bytes.I32(static_cast<std::int32_t>(2 * characters.size()));
        for (const char16_t c : characters)
            bytes.U16(c);
    };
    const auto node = [&](ByteBuilder& bytes, std::int32_t table, std::initializer_list<std::u16string_view> strings,
                          std::int32_t children) {
        bytes.I32(table);
        for (const std::u16string_view string : strings)
            text(bytes, string);
        bytes.I32(children);
    };
    // One table; the root; the newest child first, both naming table 0; the number under the table's owner.
    ByteBuilder expected;
    expected.I32(1);
    node(expected, -1, {u"", u"", u"", u""}, 2);
    node(expected, 0, {u"u", u"table: 1", u"table", u"1"}, 0);
    node(expected, 0, {u"t", u"table: 1", u"table", u"1"}, 1);
    node(expected, -1, {u"x", u"5", u"number", u""}, 0);
    EXPECT_EQ(ToHex(Serialised(m_tree)), ToHex(expected.Build()));

    CScriptVarTree read;
    CScriptDebugMessage message;
    message.payload = expected.Build();
    ASSERT_TRUE(CScriptLocalsPayload(read).Read(message));
    EXPECT_EQ(Outline(read), "{u t{x}}");
    // Newest comes first, so back() is t, the node that owns the table, and front() would be u.
    const CScriptVarTree& number = read.GetChildren().back().GetChildren().front();
    EXPECT_EQ(number.GetStrings().value, u"5");
    EXPECT_EQ(number.GetStrings().type, u"number");
    // Writing the tree again gives the same bytes, so reading must keep the stored order and not
    // reverse it.
    EXPECT_EQ(ToHex(Serialised(read)), ToHex(expected.Build()));
}

TEST_F(VariableTree, CutsLongTextsTablesAndChains)
{
    EXPECT_EQ(LocalsAfter("local s = ('舞'):rep(1000)").GetChildren().front().GetStrings().value,
              std::u16string(259, u'舞'));

    const auto& entries =
        LocalsAfter("local t = {} for i = 1, 300 do t[i] = i end").GetChildren().front().GetChildren();
    // The "..." node takes one of the 256 places, which leaves 255 for the 300 entries. The
    // reference points into m_tree and must not be used after the next LocalsAfter.
    EXPECT_EQ(entries.size(), 256u);
    EXPECT_EQ(entries.front().GetStrings().name, u"...");

    LocalsAfter("local t = {} for i = 1, 100000 do t = {t} end");
    EXPECT_EQ(U32At(m_payload, 0), 201u);
}

TEST_F(VariableTree, IsReplacedByANoticeAboveThreeMegabytes)
{
    const auto bytesOfTree = [](std::size_t lastLength) {
        // 28 bytes for the empty tree, 24 for each node and 2 for each character.
        CScriptVarTree tree;
        // Names start at 1 and differ, so none is refused as a duplicate. Each node takes 24 + 2 *
        // (1 + 243) = 512 bytes, together 3,145,216.
        for (char16_t name = 1; name <= 6143; ++name)
            tree.Add({std::u16string(1, name), std::u16string(243, u'v')});
        tree.Add({std::u16string(lastLength, u'x')});
        return Serialised(tree);
    };
    // 28 + 3,145,216 + 24 + 2 * 230 is exactly 3 * 1024 * 1024, which still fits; one more
    // character adds two bytes and crosses the limit.
    EXPECT_EQ(bytesOfTree(230).size(), 3'145'728u);

    ASSERT_TRUE(Read(bytesOfTree(231)));
    EXPECT_EQ(Outline(m_tree), "{var_overflow}");
    EXPECT_EQ(m_tree.GetChildren().front().GetStrings().value, u"the varaible to send is too big,larger than 3M!");
}

TEST_F(VariableTree, RefusesDamagedPayloads)
{
    // The cycle and the shared table put repeated table indices into the payload, besides texts
    // and counts.
    LocalsAfter("local t = {{1}, 'a'} t[3] = t local u = t[1]");
    const Loader load = [this](ByteView bytes) { return Read(bytes); };
    EXPECT_TRUE(RefusesEveryTruncation(m_payload, load));
    // A changed byte may still leave a valid payload, such as another letter in a name, so this
    // asks for survival and not for refusal.
    EXPECT_TRUE(SurvivesCorruption(m_payload, load));
}

} // namespace
