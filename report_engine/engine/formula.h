#pragma once

#include "report_engine/engine/reporttemplate.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace frh {

// An expression written inside a text's brackets or as a visible= condition: numbers, 'texts',
// fields and variables, + - * / and & (joins texts), comparisons, AND OR NOT, IF and text,
// number and date functions, and the totals SUM COUNT AVG MIN MAX.
class Formula
{
public:
    // Null with problem when the text is not an expression.
    static std::shared_ptr<const Formula> parse(const QString& text, QString* problem);

    // The fields, variables, page values and totals the formula reads; evaluate() takes their
    // values in this order.
    const std::vector<Expression>& references() const { return m_references; }

    // Null value with problem set when a value does not suit its operation ('a' * 2).
    QVariant evaluate(const std::vector<QVariant>& values, QString* problem) const;

    const QString& text() const { return m_text; }

    // A condition's truth: false for null, false, zero and empty text.
    static bool isTrue(const QVariant& value);

private:
    struct Node
    {
        enum class Op { Constant, Reference, Negate, Not, Binary, And, Or, Call };
        Op op = Op::Constant;
        QVariant constant;
        int reference = -1;
        QString name; // operator ("+", "<=") or function name (upper case)
        std::vector<int> children;
    };
    class Parser;

    QVariant run(int node, const std::vector<QVariant>& values, QString* problem) const;
    QVariant call(const Node& node, const std::vector<QVariant>& values, QString* problem) const;

    QString m_text;
    std::vector<Node> m_nodes;
    int m_root = -1;
    std::vector<Expression> m_references;
};

} // namespace frh
