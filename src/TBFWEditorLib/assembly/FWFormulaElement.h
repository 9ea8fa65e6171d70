#pragma once

#include "foundation/text/VString.h"

#include <memory>
#include <string_view>

/// What a token of an expression is.
enum FWFormulaElementType : int {
    FE_TYPE_OPERATOR = 0,
    FE_TYPE_LEFT_BRACKET = 1,
    FE_TYPE_RIGHT_BRACKET = 2,
    FE_TYPE_OPERAND = 3,
};

/// A token of one character from "+-*/" is an operator, "[" and "]" are brackets, anything else an operand.
FWFormulaElementType GetFormulaElementType(const VString& raw);

/// One token of an expression. Brackets are plain elements; operators and operands have classes of their own.
class FWFormulaElement {
public:
    FWFormulaElement(const VString& text, FWFormulaElementType type) : m_strText(text), m_type(type) {}
    FWFormulaElement(const FWFormulaElement&) = default;
    FWFormulaElement& operator=(const FWFormulaElement&) = default;
    virtual ~FWFormulaElement() = default;

    virtual std::unique_ptr<FWFormulaElement> Clone() const { return std::make_unique<FWFormulaElement>(*this); }

    /// The element that the token makes: an operator, an operand or a bracket. An empty token is an operand.
    static std::unique_ptr<FWFormulaElement> Create(const VString& token);

    const VString& GetText() const { return m_strText; }
    FWFormulaElementType GetType() const { return m_type; }

private:
    VString m_strText;
    FWFormulaElementType m_type;
};
