#pragma once

#include <cstdio>
#include <string_view>

// Standard output as the run writes it: once a write has failed, nothing more is written, and
// whether the reader went away (a closed pipe, as `| head` leaves it) or the output itself
// failed (a full disk) is kept, since a run answers the two differently.
class OutputStream {
public:
    enum class State { Open, ReaderGone, Failed };

    explicit OutputStream(std::FILE* out) : m_out(out) {}

    void Write(std::string_view bytes);
    // Hands what the stream buffers to the system, so that a failure shows now.
    void Flush();
    State Now() const { return m_state; }
    bool Lost() const { return m_state != State::Open; }

private:
    void Check(bool failed);

    std::FILE* m_out;
    State m_state = State::Open;
};
