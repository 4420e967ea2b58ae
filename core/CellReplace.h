#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

// What a search and replace looks for and writes instead.
struct ReplaceRequest {
    std::string From;
    std::string To;
    // From is a regular expression (RE2's syntax) and To may name its groups as \1 to \9 (\0
    // the whole match); otherwise both are plain text.
    bool Regex = false;
    bool IgnoreCase = false;
};

// Why a request cannot be used; the expression's own complaint is RE2's and is shown as it is.
enum class ReplaceProblem { EmptySearch, BadExpression, BadGroupInReplacement };

// A search and replace made ready once for all the cells it is run on. It matches in time
// linear in the text, whatever the pattern: RE2 runs no backtracking, so "(a+)+$" on a long
// value cannot hang the window. Values are matched as UTF-8, with "." one character.
class CellReplacer {
public:
    explicit CellReplacer(const ReplaceRequest& request);
    ~CellReplacer();
    CellReplacer(CellReplacer&&) noexcept;

    // Nothing when the replacer can be used.
    std::optional<ReplaceProblem> Problem() const { return m_problem; }
    // RE2's words for a BadExpression or BadGroupInReplacement.
    const std::string& ProblemDetail() const { return m_detail; }

    // Replaces every match in `text`; the number replaced. Nothing changes without matches.
    std::size_t Replace(std::string& text) const;

private:
    std::unique_ptr<re2::RE2> m_expression;
    std::string m_rewrite;
    std::optional<ReplaceProblem> m_problem;
    std::string m_detail;
};
