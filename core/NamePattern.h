#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NewNameBuilder.h"

// The texts an old name gives a row's cells: one per placeholder of a field the pattern holds.
struct NameCells {
    std::array<std::optional<std::string>, FileTable::ColumnCount> Texts;  // by column

    std::optional<std::string>& At(int column) { return Texts[static_cast<std::size_t>(column)]; }
    const std::optional<std::string>& At(int column) const {
        return Texts[static_cast<std::size_t>(column)];
    }
};

// A piece of a parsed pattern: text, or the placeholder kPlaceholders[Placeholder].
struct PatternPiece {
    int Placeholder;  // -1 for text
    std::string Text;

    bool operator==(const PatternPiece&) const = default;
};

// A naming template read backwards: which parts of an old file name are which fields. Text between
// placeholders matches exactly, ASCII case ignored in the extension; "%groupid%" matches the group
// tag and fills nothing; "%remix%" may match nothing, every other placeholder at least one
// character; braces are text, and each takes the fewest characters that let the rest match, left to
// right. A name this program made with an empty remix also matches: when the pattern as written
// does not, the text around an empty "%remix%" is shortened by the clean-up rules of `naming`, as
// the builder shortened it.
class NamePattern {
public:
    // With `underscoresAreSpaces`, every "_" of the pattern and of the names reads as " ", so
    // the cells get spaces.
    NamePattern(std::string_view pattern, const NamingOptions& naming, bool underscoresAreSpaces);

    std::optional<NameCells> Match(std::string_view name) const;

private:
    struct Reading {
        std::vector<PatternPiece> Pieces;
        bool RemixLeftEmpty;  // a shortened reading, which gives an empty remix

        bool operator==(const Reading&) const = default;
    };

    // The pattern as written, then each shortened reading.
    std::vector<Reading> m_readings;
    bool m_underscoresAreSpaces;
};
