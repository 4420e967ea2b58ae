#include "core/CellReplace.h"

#include <re2/re2.h>

namespace {

// A plain replacement as RE2 writes it: backslashes doubled, so that none names a group.
std::string LiteralRewrite(std::string_view text) {
    std::string rewrite;
    rewrite.reserve(text.size());
    for (const char c : text) {
        if (c == '\\') {
            rewrite += '\\';
        }
        rewrite += c;
    }
    return rewrite;
}

}  // namespace

CellReplacer::CellReplacer(const ReplaceRequest& request) {
    if (request.From.empty()) {
        m_problem = ReplaceProblem::EmptySearch;
        return;
    }
    RE2::Options options;
    options.set_literal(!request.Regex);
    options.set_case_sensitive(!request.IgnoreCase);
    options.set_log_errors(false);
    // A long value with a pattern of many alternatives needs more than the 8 MiB default to
    // stay on the fast automaton; past this RE2 still finishes, only more slowly.
    options.set_max_mem(int64_t{64} << 20);
    m_expression = std::make_unique<RE2>(request.From, options);
    if (!m_expression->ok()) {
        m_problem = ReplaceProblem::BadExpression;
        m_detail = m_expression->error();
        return;
    }
    m_rewrite = request.Regex ? request.To : LiteralRewrite(request.To);
    if (!m_expression->CheckRewriteString(m_rewrite, &m_detail)) {
        m_problem = ReplaceProblem::BadGroupInReplacement;
    }
}

CellReplacer::~CellReplacer() = default;
CellReplacer::CellReplacer(CellReplacer&&) noexcept = default;

std::size_t CellReplacer::Replace(std::string& text) const {
    if (m_problem) {
        return 0;
    }
    return static_cast<std::size_t>(RE2::GlobalReplace(&text, *m_expression, m_rewrite));
}
