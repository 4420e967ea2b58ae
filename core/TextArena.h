#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// Keeps many short texts in a few large blocks, each one where it was first put: views of them
// stay valid as more are added and when the arena is moved, and a text costs its bytes alone,
// where a std::string of more than 15 bytes costs its object and an allocation of its own.
class TextArena {
public:
    // A copy of `text` that lives as long as the arena; never a null view, even when empty.
    std::string_view Keep(std::string_view text);
    // Takes over what `other` keeps, whose views stay valid; `other` is left empty.
    void Take(TextArena&& other);

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;  // in the block of kBlockBytes being filled
    std::size_t m_left = 0;
};
