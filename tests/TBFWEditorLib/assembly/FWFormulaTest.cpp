/*
 * Takes formulas from text to their effect on a graphic: a line such as "target = expression" is
 * parsed into postfix order, its operands are read as numbers, named properties or paths, and the
 * result is written to the parameter the target names. Parsing is tested on single formulas first,
 * then evaluation against a small effect, and last the counted list and the operands alone. Errors
 * fall into three groups that the tests keep apart: text that does not load, formulas that fail
 * when applied, and results without a value, which leave the parameter as it was.
 */
#include "TBFWEditorLib/assembly/FWFormulaList.h"
#include "TBFWEditorLib/assembly/FWInnerProperty.h"
#include "TBFWEditorLib/assembly/FWOperand.h"
#include "TBFWEditorLib/assembly/FWOutterPropertyList.h"
#include "foundation/file/VScriptFile.h"
#include "gfx/controllers/V3DGFXKeyPointCtrl.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "platform/os/Gbk.h"
#include "support/TBFWEditorLib/AssemblyTest.h"
#include "support/foundation/MemoryFile.h"

#include <gmock/gmock.h>

namespace {

std::unique_ptr<VScriptFile> OpenScript(std::string_view text)
{
    // The memory file is destroyed on return while the script lives on, so callers rely on Open()
    // having taken in the whole text.
    MemoryFile file(SettingsBytes(text));
    auto pScript = std::make_unique<VScriptFile>();
    EXPECT_TRUE(pScript->Open(&file));
    return pScript;
}

/// The expression of one formula line in postfix order, the tokens separated by spaces.
std::string Postfix(std::string_view line)
{
    FWFormula formula;
    // The script is a temporary that is gone after this statement, so the formula's elements have
    // to own their text to be listed below.
    EXPECT_TRUE(formula.Load(*OpenScript(line))) << line;
    std::string postfix;
    for (const auto& pElement : formula.GetExpression())
        postfix += (postfix.empty() ? "" : " ") + std::string(pElement->GetText());
    return postfix;
}

TEST(FWFormula, ParsesWithPrecedenceBracketsAndGroupingFromTheLeft)
{
    // "a b - c -" is (a - b) - c; grouping from the right would give "a b c - -". Brackets are
    // square and leave no trace in the result. A line that ends after the equals sign loads with
    // an empty expression, and only applying it fails.
    const struct {
        const char* line;
        const char* postfix;
    } cases[] = {
        {"t = a - b - c", "a b - c -"},
        {"t = a + b * c", "a b c * +"},
        {"t = a * b + c", "a b * c +"},
        {"t = [ a + b ] * c", "a b + c *"},
        {"t = a / [ b - [ c + d ] ]", "a b c d + - /"},
        {"t = -5", "-5"},
        {"t =", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Postfix(test.line), test.postfix) << test.line;
}

TEST(FWFormula, NeedsATargetAndAnEqualsSignOnItsLine)
{
    // The equals sign has to be a token of its own on the target's line: a sign on the next line
    // does not count, and neither does "==".
    for (const char* line : {"", "t a + b", "t\n= a", "t == a"}) {
        FWFormula formula;
        EXPECT_FALSE(formula.Load(*OpenScript(line))) << line;
    }
}

TEST(FWFormulaElement, ClassifiesTokens)
{
    // Only a token that is exactly one operator or bracket character counts as such. That is why
    // "-5" stays a single operand and "++" is not an operator.
    const struct {
        const char* token;
        FWFormulaElementType type;
    } cases[] = {{"+", FE_TYPE_OPERATOR},      {"/", FE_TYPE_OPERATOR}, {"[", FE_TYPE_LEFT_BRACKET},
                 {"]", FE_TYPE_RIGHT_BRACKET}, {"x", FE_TYPE_OPERAND},  {"-5", FE_TYPE_OPERAND},
                 {"++", FE_TYPE_OPERAND},      {"7", FE_TYPE_OPERAND}};
    for (const auto& test : cases)
        EXPECT_EQ(GetFormulaElementType(VString(test.token)), test.type) << test.token;
    // An empty token has no first character to judge, so the function requires at least one and
    // dies without it.
    EXPECT_DEATH(GetFormulaElementType(VString()), "raw.GetLength\\(\\) > 0.*TBFWEditorLib/assembly/FWFormulaElement");
}

/// An effect with the particle system "火花", the outer properties a = 1, b = 2, c = 4 (floats), n = 7 (int) and
/// name (a text), and what the formulas wrote.
class FWFormulaEvaluation : public AssemblyTest {
protected:
    FWFormulaEvaluation()
    {
        auto pScript = OpenScript("OutterPropertyCount = 4\n"
                                  "a FLOAT 1 0 9\nb FLOAT 2 0 9\nc FLOAT 4 0 9\nname STRING x\n");
        EXPECT_TRUE(m_properties.Load(*pScript));
        // The settings text has no type for integers, so the int property is added in code.
        auto pN = std::make_unique<FWOutterProperty>();
        pN->SetName("n");
        pN->SetValue(GFX_PROPERTY(7));
        m_properties.Add(std::move(pN));
        // The same kind of controller goes on the element and on its first key point, so that
        // paths to both can be tested.
        m_spark.AddAffector(GfxCtrlType::Move);
        V3DGFXKeyPoint& keyPoint = m_spark.GetKeyPointSet().GetKeyPoints().front();
        keyPoint.AddCtrl(CreateKeyPointCtrl(GfxCtrlType::Move));
    }

    /// Loads the formula section and runs it.
    bool Apply(std::string_view formulas)
    {
        // False can mean that the text did not load or that a formula failed. The effect is the
        // fixture's own, so what one call writes is still there for the next call in the same
        // test.
        FWFormulaList list;
        if (!list.Load(*OpenScript(formulas)))
            return false;
        return list.Apply(*m_pEffect, m_properties);
    }

    bool ApplyOne(std::string_view formula) { return Apply("InnerPropertyCount = 1\n" + std::string(formula)); }

    GFX_PROPERTY Width() const { return m_spark.GetProperty(V3DGFXParticleSystem::kParticleWidth); }
    GFX_PROPERTY Quota() const { return m_spark.GetProperty(V3DGFXParticleSystem::kQuota); }

    // Has to stay above m_spark: members are initialised in the order of declaration, and the
    // reference is taken from an element this effect owns.
    std::unique_ptr<V3DGFXEx> m_pEffect = MakeSparkEffect("火花");
    V3DGFXElement& m_spark = *m_pEffect->GetElement(0);
    FWOutterPropertyList m_properties;
};

TEST_F(FWFormulaEvaluation, WritesTheResultIntoTheElementsParameter)
{
    // With a = 1, b = 2 and c = 4 the three results are (1 + 2) * 4 = 12, 1 + 2 * 4 = 9 and 4 - 2
    // - 1 = 1. Grouping the last from the right would give 3.
    EXPECT_TRUE(ApplyOne("火花.粒子宽度 = [ a + b ] * c"));
    EXPECT_EQ(Width(), GFX_PROPERTY(12.0f));
    EXPECT_TRUE(ApplyOne("火花.粒子宽度 = a + b * c"));
    EXPECT_EQ(Width(), GFX_PROPERTY(9.0f));
    EXPECT_TRUE(ApplyOne("火花.粒子宽度 = c - b - a"));
    EXPECT_EQ(Width(), GFX_PROPERTY(1.0f));
    // Ints divide as ints, and one float makes the result a float.
    EXPECT_TRUE(ApplyOne("火花.粒子配额 = n / 2"));
    EXPECT_EQ(Quota(), GFX_PROPERTY(3));
    EXPECT_TRUE(ApplyOne("火花.粒子宽度 = n / 2.0"));
    EXPECT_EQ(Width(), GFX_PROPERTY(3.5f));
    // Of values left over, the last counts.
    EXPECT_TRUE(ApplyOne("火花.粒子配额 = 5 6"));
    EXPECT_EQ(Quota(), GFX_PROPERTY(6));
}

TEST_F(FWFormulaEvaluation, ReachesControllersAndKeyPoints)
{
    // A controller on the element is addressed by its name alone, one on a key point by its name
    // and a number that starts at 1.
    EXPECT_TRUE(Apply("InnerPropertyCount = 3\n"
                      "火花.平移.移动速度 = c\n"
                      "火花.Keypoint.比例 = b\n"
                      "火花.Keypoint.平移1.移动速度 = a + c\n"));
    EXPECT_EQ(m_spark.GetAffectorProperty(GfxCtrlType::Move, 10001), GFX_PROPERTY(4.0f));
    const V3DGFXKeyPoint& keyPoint = m_spark.GetKeyPointSet().GetKeyPoints().front();
    EXPECT_EQ(keyPoint.GetProperty(103), GFX_PROPERTY(2.0f));
    EXPECT_EQ(keyPoint.GetCtrls().front()->GetProperty(10001), GFX_PROPERTY(5.0f));

    // An operand may be a path too.
    EXPECT_TRUE(ApplyOne("火花.粒子宽度 = 火花.Keypoint.比例 * 3"));
    EXPECT_EQ(Width(), GFX_PROPERTY(6.0f));
}

TEST_F(FWFormulaEvaluation, RefusesMalformedExpressionsAndUnknownTargets)
{
    const GFX_PROPERTY before = Width();
    // Unbalanced brackets, missing operands and empty expressions come first, then targets that do
    // not resolve: an unknown element or parameter, an empty path part, a key point controller
    // without a number, with number 0 or of a kind the key point lacks, and a path that stops at a
    // controller.
    for (const char* formula :
         {"火花.粒子宽度 = [ a + b", "火花.粒子宽度 = a + b ]", "火花.粒子宽度 = a +", "火花.粒子宽度 = * a",
          "火花.粒子宽度 =", "火花.粒子宽度 = [ ]", "火星.粒子宽度 = a", "火花.宽 = a", "火花 = a",
          "火花..粒子宽度 = a", ".火花.粒子宽度 = a", "火花.Keypoint.平移.移动速度 = a",
          "火花.Keypoint.平移0.移动速度 = a", "火花.Keypoint.自转1.自转角速度 = a", "火花.平移 = a"}) {
        EXPECT_FALSE(ApplyOne(formula)) << formula;
        EXPECT_EQ(Width(), before) << formula;
    }
    // The loop has logged the same message already, so the log is emptied to count that of a
    // single failure.
    m_log.Clear();
    EXPECT_FALSE(ApplyOne("火星.粒子宽度 = a"));
    EXPECT_EQ(m_log.Count("FWInnerProperty::InitWithString(), error occur when parse the string."), 1) << m_log.Text();
}

TEST_F(FWFormulaEvaluation, LeavesTheParameterAloneWhenTheResultHasNoValue)
{
    // An unknown name or path as an operand is no error, unlike one as the target. It has no
    // value, nor does a division by zero or a sum with a text, so the formula succeeds and the
    // quota keeps its initial -1.
    for (const char* formula : {"火花.粒子配额 = missing", "火花.粒子配额 = n / 0", "火花.粒子配额 = name + 1",
                                "火花.粒子配额 = 火星.粒子宽度", "火花.粒子配额 = \"\""}) {
        EXPECT_TRUE(ApplyOne(formula)) << formula;
        EXPECT_EQ(Quota(), GFX_PROPERTY(-1)) << formula;
    }
}

TEST_F(FWFormulaEvaluation, StopsAtTheFirstFormulaThatFails)
{
    const GFX_PROPERTY width = Width();
    EXPECT_FALSE(Apply("InnerPropertyCount = 3\n"
                       "火花.粒子配额 = 5\n"
                       "火花.宽 = 1\n"
                       "火花.粒子宽度 = 9\n"));
    // The first formula's 5 stays, as nothing is rolled back, and the third formula never runs.
    EXPECT_EQ(Quota(), GFX_PROPERTY(5));
    EXPECT_EQ(Width(), width);
}

TEST_F(FWFormulaEvaluation, ReadsNoParameterThroughAPathThatDidNotResolve)
{
    FWInnerProperty property;
    EXPECT_FALSE(property.InitWithString(m_pEffect.get(), "火星.粒子宽度"));
    // Writing through an unresolved path has to return quietly; only reading through it dies.
    property.SetValue(GFX_PROPERTY(1.0f));
    EXPECT_DEATH(property.GetValue(), "IsValid\\(\\).*TBFWEditorLib/assembly/FWInnerProperty");
}

TEST(FWFormulaList, ReadsTheCountedFormulasAfterTheProperties)
{
    const struct {
        // Blank lines and // lines are passed over. A section fails when it is missing, when it
        // has fewer formulas than it counts, or when an equals sign is absent. Targets such as x.y
        // need not exist, because loading does not look them up.
        const char* settings;
        int count; ///< -1: it does not load
    } cases[] = {
        {"OutterPropertyCount = 0\n// notes\nInnerPropertyCount = 2\nx.y = 1\n\nx.z = 2\n", 2},
        {"OutterPropertyCount = 0\nInnerPropertyCount = 0\n", 0},
        {"OutterPropertyCount = 0\nInnerPropertyCount = 2\nx.y = 1\n", -1},
        {"OutterPropertyCount = 0\nInnerPropertyCount = 1\nx.y 1\n", -1},
        {"OutterPropertyCount = 0\nInnerPropertyCount 1\nx.y = 1\n", -1},
        {"OutterPropertyCount = 0\n", -1},
    };
    for (const auto& test : cases) {
        FWFormulaList list;
        EXPECT_EQ(list.Load(*OpenScript(test.settings)) ? list.GetCount() : -1, test.count) << test.settings;
        if (test.count < 0) {
            // In the case that counts two formulas and holds one, the first has been read before
            // the shortage shows, and it must not remain in the list.
            EXPECT_EQ(list.GetCount(), 0) << test.settings;
        }
    }
}

TEST(FWOperand, ReadsNumbersWithTheirSigns)
{
    // Numbers need neither properties nor an effect, and in this empty context a name finds
    // nothing and gives an empty value.
    const FWFormulaContext noContext;
    const struct {
        const char* text;
        GFX_PROPERTY value;
    } cases[] = {
        {"3", GFX_PROPERTY(3)},   {"-2.5", GFX_PROPERTY(-2.5f)}, {".5", GFX_PROPERTY(0.5f)},  {"+4", GFX_PROPERTY(4)},
        {"--4", GFX_PROPERTY(4)}, {"-", GFX_PROPERTY()},         {"missing", GFX_PROPERTY()},
    };
    for (const auto& test : cases) {
        const GFX_PROPERTY value = FWOperand(VString(test.text)).GetValue(noContext);
        EXPECT_EQ(value, test.value) << test.text;
        // A copy keeps the text as it was written, so "--4" stays "--4" although its value is 4.
        EXPECT_EQ(FWOperand(VString(test.text)).Clone()->GetText(), test.text);
    }
    EXPECT_EQ(FWOperand::MakeConstant(GFX_PROPERTY(8))->GetValue(noContext), GFX_PROPERTY(8));
}

} // namespace
