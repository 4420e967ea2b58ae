#include "fileops/NaturalOrder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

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

// Each run of other bytes is appended whole and lowered where it lies: a folder's keys are
// made for every load, and a byte at a time they cost as much as the sort.
void AppendNaturalKey(std::string& key, std::string_view name) {
    std::size_t i = 0;
    while (i < name.size()) {
        std::size_t runEnd = i;
        const bool digits = IsDigit(name[i]);
        while (runEnd < name.size() && IsDigit(name[runEnd]) == digits) {
            ++runEnd;
        }
        const std::string_view run = name.substr(i, runEnd - i);
        i = runEnd;
        if (digits) {
            AppendNumber(key, run);
            continue;
        }
        const std::size_t start = key.size();
        key += run;
        char* const lowered = key.data() + start;
        for (std::size_t at = 0; at < run.size(); ++at) {
            lowered[at] = LowerAsciiLetter(run[at]);
        }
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

// The first eight bytes of `key` as a number whose order is theirs, shorter keys padded with
// zero bytes: two keys whose heads differ compare as their heads do, and only keys with equal
// heads need comparing in full.
std::uint64_t HeadOf(std::string_view key) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    }
    return head;
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
    return KeyedLess(NaturalKey(a), a, NaturalKey(b), b);
}

std::vector<std::size_t> NaturalOrderOf(const std::vector<std::string>& names) {
    // All keys sit in one text and the sort moves small records, not strings: both keep the
    // memory traffic of a large folder low. A record carries its key's first bytes as a number
    // in their order, which settles most comparisons of a large folder without reading the key.
    struct KeyedIndex {
        std::uint64_t head;
        std::size_t keyStart;
        std::uint32_t keyLength;
        std::uint32_t index;  // four thousand million names would not fit in memory as strings
    };
    std::size_t nameBytes = 0;
    for (const std::string& name : names) {
        nameBytes += name.size();
    }
    std::string keys;
    // A key is rarely much longer than its name: only short numbers gain more than a byte.
    keys.reserve(nameBytes + nameBytes / 4 + 16);
    std::vector<KeyedIndex> order;
    order.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t keyStart = keys.size();
        AppendNaturalKey(keys, names[i]);
        const std::string_view key = std::string_view(keys).substr(keyStart);
        order.push_back({HeadOf(key), keyStart, static_cast<std::uint32_t>(key.size()),
                         static_cast<std::uint32_t>(i)});
    }
    const std::string_view allKeys(keys);
    std::sort(order.begin(), order.end(), [&](const KeyedIndex& a, const KeyedIndex& b) {
        if (a.head != b.head) {
            return a.head < b.head;
        }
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
