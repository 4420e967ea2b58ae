#include "core/NewNameBuilder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/TextSubstitution.h"

namespace {

constexpr std::size_t kPlaceholderCount = kPlaceholders.size();

using Values = std::array<const std::string*, kPlaceholderCount>;

void FillPlaceholdersOneByOne(std::string& name, const Values& values) {
    for (std::size_t i = 0; i < kPlaceholderCount; ++i) {
        ReplaceAll(name, kPlaceholders[i], *values[i]);
    }
}

// What filling a template in comes to when no value holds a "%": the template's text cut into
// literal pieces and values, worked out once per template by playing the placeholder steps
// through with each value as an opaque token. Without a "%" in a value, a match can only start
// at a "%" of the template, so the steps come out the same for every row, unless a comparison
// would have to read into a value ("%ti" + value + "le%" might spell a placeholder): such a
// template is not Usable and every row is filled in step by step.
struct TemplatePlan {
    struct Piece {
        int Value;  // index into the values, or -1 for template text
        std::size_t Start;
        std::size_t Length;
    };

    std::string Template;
    bool Usable = false;
    std::string Literals;  // the template text the pieces point into
    std::vector<Piece> Pieces;
};

// A template character is its byte value; a value inserted by step i is the token -1 - i.
using Token = int;

enum class Comparison { Match, NoMatch, ReadsIntoValue };

Comparison CompareAt(const std::vector<Token>& tokens, std::size_t at, std::string_view text) {
    // A "%"-free value cannot start a match, whether empty or not.
    if (tokens[at] < 0) {
        return Comparison::NoMatch;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (at + i >= tokens.size()) {
            return Comparison::NoMatch;
        }
        const Token token = tokens[at + i];
        if (token < 0) {
            return Comparison::ReadsIntoValue;
        }
        if (token != static_cast<unsigned char>(text[i])) {
            return Comparison::NoMatch;
        }
    }
    return Comparison::Match;
}

TemplatePlan MakePlan(const std::string& templateText) {
    TemplatePlan plan;
    plan.Template = templateText;
    std::vector<Token> tokens;
    for (const char c : templateText) {
        tokens.push_back(static_cast<unsigned char>(c));
    }
    // The same scan as ReplaceAll's: leftmost match first, resuming after the inserted value.
    for (std::size_t step = 0; step < kPlaceholderCount; ++step) {
        std::vector<Token> next;
        std::size_t at = 0;
        while (at < tokens.size()) {
            switch (CompareAt(tokens, at, kPlaceholders[step])) {
                case Comparison::ReadsIntoValue:
                    return plan;
                case Comparison::Match:
                    next.push_back(-1 - static_cast<Token>(step));
                    at += kPlaceholders[step].size();
                    break;
                case Comparison::NoMatch:
                    next.push_back(tokens[at]);
                    ++at;
                    break;
            }
        }
        tokens = std::move(next);
    }
    for (const Token token : tokens) {
        if (token < 0) {
            plan.Pieces.push_back({-1 - token, 0, 0});
            continue;
        }
        if (plan.Pieces.empty() || plan.Pieces.back().Value >= 0) {
            plan.Pieces.push_back({-1, plan.Literals.size(), 0});
        }
        plan.Literals.push_back(static_cast<char>(token));
        ++plan.Pieces.back().Length;
    }
    plan.Usable = true;
    return plan;
}

// A window fills a whole Preview with one template, so the last plan is kept; thread_local so
// that builders on other threads never share it.
const TemplatePlan& PlanFor(const std::string& templateText) {
    thread_local TemplatePlan plan;
    if (plan.Template != templateText) {
        plan = MakePlan(templateText);
    }
    return plan;
}

std::string FillPlaceholders(const std::string& templateText, const Values& values) {
    const bool valuesHoldPercent = std::any_of(values.begin(), values.end(), [](const auto* v) {
        return v->find('%') != std::string::npos;
    });
    const TemplatePlan& plan = PlanFor(templateText);
    std::string name;
    if (valuesHoldPercent || !plan.Usable) {
        name = templateText;
        FillPlaceholdersOneByOne(name, values);
        return name;
    }
    std::size_t size = 0;
    for (const TemplatePlan::Piece& piece : plan.Pieces) {
        size += piece.Value < 0 ? piece.Length : values[piece.Value]->size();
    }
    name.reserve(size);
    for (const TemplatePlan::Piece& piece : plan.Pieces) {
        if (piece.Value < 0) {
            name.append(plan.Literals, piece.Start, piece.Length);
        } else {
            name.append(*values[piece.Value]);
        }
    }
    return name;
}

// ReplaceAll(name, "___", "__") and ReplaceAll(name, "__", "_") act on each run of underscores
// alone: their matches never reach past a run, and in a run of n they find n / 3 and n / 2 side
// by side. So the first keeps two of every three underscores in a row, two passes of the second
// keep one of every four, and one branch-free pass over the name does either.
void ThinUnderscoreRuns(std::string& name, unsigned period, unsigned keptPerPeriod) {
    char* const bytes = name.data();
    std::size_t write = 0;
    unsigned placeInPeriod = 0;  // of the current underscore, from 1; 0 after other bytes
    for (std::size_t read = 0; read < name.size(); ++read) {
        const char byte = bytes[read];
        const bool underscore = byte == '_';
        placeInPeriod = underscore ? placeInPeriod % period + 1 : 0;
        bytes[write] = byte;
        write += !underscore || placeInPeriod <= keptPerPeriod ? 1 : 0;
    }
    name.resize(write);
}

}  // namespace

std::string BuildNewName(const RowFields& fields, const NamingOptions& options) {
    std::string name = FillPlaceholders(
        options.Template,
        {&fields.Track, &fields.Artist, &fields.Title, &fields.Remix, &options.GroupId});
    if (options.c0) {
        // One byte for one byte, the same as ReplaceAll(name, " ", "_"), written as a
        // select so that the compiler makes it branch-free.
        for (char& byte : name) {
            byte = byte == ' ' ? '_' : byte;
        }
    }
    if (options.c1) {
        // "___" becomes "__" in one pass only: a run of four underscores ends as three.
        ThinUnderscoreRuns(name, 3, 2);
    }
    if (options.c2) {
        ReplaceAll(name, "()", "");
    }
    if (options.c3) {
        // "__" becomes "_" in exactly two passes: a run of five underscores ends as two.
        ThinUnderscoreRuns(name, 4, 1);
    }
    if (options.c4) {
        name = LowerAscii(name);
    }
    if (options.c5) {
        // After lower-casing, so that "_.MP3" also loses its underscore when c4 is on.
        ReplaceAll(name, "_.mp3", ".mp3");
    }
    return name;
}
