/*
 * Says why a search and replace cannot run, ending with the detail where the expression or the
 * replacement is at fault; an empty search has its cause in the words alone and ignores the
 * detail.
 */
#include "words/ToolWords.h"

std::string ReplaceProblemWords(ReplaceProblem problem, const std::string& detail) {
    switch (problem) {
        case ReplaceProblem::EmptySearch:
            return "the search is empty";
        case ReplaceProblem::BadExpression:
            return "the expression is not valid: " + detail;
        case ReplaceProblem::BadGroupInReplacement:
            return "the replacement names a group the expression lacks: " + detail;
    }
    return {};
}
