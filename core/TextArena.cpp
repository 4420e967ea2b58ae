/*
 * Copies texts one after another into heap blocks that are neither resized nor freed while the
 * arena owns them, which is what keeps the views valid. Growing the block list moves only the
 * pointers to the blocks.
 */
#include "core/TextArena.h"

#include <cstring>
#include <iterator>
#include <utility>

std::string_view TextArena::Keep(std::string_view text) {
    if (text.empty()) {
        return std::string_view("", 0);
    }
    if (text.size() > m_left) {
        // A long text gets a block of its own, so the room left in the current one stays.
        if (text.size() > kBlockBytes / 4) {
            char* own =
                m_blocks.emplace_back(std::make_unique_for_overwrite<char[]>(text.size())).get();
            std::memcpy(own, text.data(), text.size());
            return {own, text.size()};
        }
        // The old block's leftover is given up; it is under 16 KiB, as the text did not fit and is
        // no longer than that.
        m_free = m_blocks.emplace_back(std::make_unique_for_overwrite<char[]>(kBlockBytes)).get();
        m_left = kBlockBytes;
    }
    std::memcpy(m_free, text.data(), text.size());
    const std::string_view kept(m_free, text.size());
    m_free += text.size();
    m_left -= text.size();
    return kept;
}

void TextArena::Take(TextArena&& other) {
    m_blocks.insert(m_blocks.end(), std::make_move_iterator(other.m_blocks.begin()),
                    std::make_move_iterator(other.m_blocks.end()));
    // Without this reset the next Keep on `other` would write into a block this arena now owns.
    other.m_blocks.clear();
    other.m_free = nullptr;
    other.m_left = 0;
}
