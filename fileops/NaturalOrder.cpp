#include "fileops/NaturalOrder.h"

#include <algorithm>
#include <cstddef>

#include "fileops/AsciiCase.h"

// The order is defined through a sort key: a text whose plain byte order is the natural
// order. Each byte that is not a digit stands for itself, ASCII letters lowered; each run of
// digits becomes a mark, the count of its significant digits and those digits, so that
// numbers of any length compare by value. A list is sorted on keys made once per name, which
// is several times faster than comparing the names character by character.

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// No character of a key is a digit, so a number placed where its first digit stood sorts
// above every character below '0' and below every character above '9', whatever its value.
constexpr char kNumberMark = '0';

void AppendNumber(std::string& key, std::string_view digits) {
    const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), digits.size());
    const std::string_view significant = digits.substr(firstSignificant);
    key += kNumberMark;
    // A count beyond one byte goes on in further bytes, each full byte before the rest, which
    // keeps longer counts after shorter ones.
    std::size_t count = significant.size();
    while (count >= 0xFF) {
        key += static_cast<char>(0xFF);
        count -= 0xFF;
    }
    key += static_cast<char>(count);
    key += significant;
}

void AppendNaturalKey(std::string& key, std::string_view name) {
    std::size_t i = 0;
    while (i < name.size()) {
        if (!IsDigit(name[i])) {
            key += LowerAsciiLetter(name[i]);
            ++i;
            continue;
        }
        const std::size_t runEnd = std::min(name.find_first_not_of("0123456789", i), name.size());
        AppendNumber(key, name.substr(i, runEnd - i));
        i = runEnd;
    }
}

std::string NaturalKey(std::string_view name) {
    std::string key;
    AppendNaturalKey(key, name);
    return key;
}

// Texts compare as unsigned bytes, the same on every platform.
bool KeyedLess(std::string_view keyA, std::string_view nameA, std::string_view keyB,
               std::string_view nameB) {
    if (const int natural = keyA.compare(keyB)) {
        return natural < 0;
    }
    return nameA < nameB;
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
    return KeyedLess(NaturalKey(a), a, NaturalKey(b), b);
}

std::vector<std::size_t> NaturalOrderOf(const std::vector<std::string>& names) {
    // All keys sit in one text and the sort moves small records, not strings: both keep the
    // memory traffic of a large folder low.
    struct KeyedIndex {
        std::size_t keyStart;
        std::size_t keyLength;
        std::size_t index;
    };
    std::string keys;
    std::vector<KeyedIndex> order;
    order.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t keyStart = keys.size();
        AppendNaturalKey(keys, names[i]);
        order.push_back({keyStart, keys.size() - keyStart, i});
    }
    const std::string_view allKeys(keys);
    std::sort(order.begin(), order.end(), [&](const KeyedIndex& a, const KeyedIndex& b) {
        return KeyedLess(allKeys.substr(a.keyStart, a.keyLength), names[a.index],
                         allKeys.substr(b.keyStart, b.keyLength), names[b.index]);
    });
    std::vector<std::size_t> indices;
    indices.reserve(order.size());
    for (const KeyedIndex& entry : order) {
        indices.push_back(entry.index);
    }
    return indices;
}

void SortNaturally(std::vector<std::string>& names) {
    const std::vector<std::size_t> order = NaturalOrderOf(names);
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const std::size_t index : order) {
        sorted.push_back(std::move(names[index]));
    }
    names = std::move(sorted);
}
